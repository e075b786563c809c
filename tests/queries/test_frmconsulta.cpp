// The query screen as an operator uses it: selections, the search box, the
// search and stop button, printing, the double click and the keys.
#include <sqlcipher/sqlite3.h>

#include <QAction>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMdiArea>

#include "ConsultaTeste.h"
#include "Dados.h"
#include "ModArquivoBanco.h"
#include "frmSaida.h"
#include "frmPrincipal.h"

using namespace DadosRelatorios;

namespace {
class TelaConsulta : public Consulta {
 protected:
  // Five stays from 01/12 on, of colours PRETO and PRATA.
  static void CincoEstadias() {
    for (int i = 1; i <= 5; ++i)
      InsereEstadia({.entrada = Em(2026, 12, i, 8), .ticket = i, .placa = QStringLiteral("ABC000%1").arg(i),
                     .cor = i % 2 ? "PRETO" : "PRATA"});
  }
  // Text arriving in one piece, as pasted or composed, not key by key.
  static void Cola(QLineEdit* caixa, const QString& texto) {
    QInputMethodEvent e;
    e.setCommitString(texto);
    QApplication::sendEvent(caixa, &e);
  }
  static QStringList Visiveis(frmConsulta* c) {
    QStringList v;
    const std::pair<const char*, QWidget*> controles[] = {
        {"cboSelecao", c->cboSelecao}, {"txtPesquisa", c->txtPesquisa}, {"CboMes", c->CboMes},
        {"cmdImprime", c->cmdImprime}, {"cmdBusca", c->cmdBusca},       {"cmdFecha", c->cmdFecha},
        {"GridConsulta", c->GridConsulta}, {"LblTotal", c->LblTotal}};
    for (const auto& [nome, w] : controles)
      if (w->isVisible()) v << nome;
    return v;
  }
  // The window listing one row per yield, selection sel chosen and texto
  // typed, before the search is clicked.
  frmConsulta* AbreListaAosPoucos(int sel, const char* texto) {
    frmConsulta::DefineLinhasPorVez(1);
    frmConsulta* c = Abre();
    Escolhe(c, sel);
    QTest::keyClicks(c->txtPesquisa, texto);
    return c;
  }
};

TEST_F(TelaConsulta, OpensOnTheYardList) {
  InsereEstadia({.entrada = Em(2026, 12, 14, 8), .ticket = 10, .placa = "AAA1111"});
  frmConsulta* c = Abre();
  EXPECT_EQ(c->windowTitle(), QString::fromUtf8("Consulta Geral  -> Listar por carros no pátio"));
  EXPECT_EQ(Visiveis(c), (QStringList{"cboSelecao", "cmdFecha", "GridConsulta"}));
  EXPECT_EQ(c->Grade->Quantidade(), 1);
  EXPECT_EQ(c->cboSelecao->count(), 14);
  EXPECT_EQ(c->CboMes->count(), 12);
  EXPECT_EQ(c->CboMes->itemText(11), "12");
  EXPECT_EQ(c->CboMes->currentText(), "1");
  EXPECT_EQ(QApplication::focusWidget(), c->cboSelecao);
  EXPECT_EQ(c->cmdBusca->text(), "&Buscar");
  EXPECT_EQ(c->cmdFecha->text(), "&Fechar");
  EXPECT_EQ(c->cmdImprime->text(), "&Imprimir");
}

TEST_F(TelaConsulta, EachSelectionShowsItsControlsLabelAndCaption) {
  InsereEstadia({.entrada = Em(2026, 12, 14, 8), .ticket = 10, .placa = "AAA1111"});
  struct Caso {
    int sel;
    QStringList visiveis;
  };
  const QStringList base = {"cboSelecao", "cmdFecha", "GridConsulta"};
  const Caso casos[] = {
      {0, base},
      {1, base + QStringList{"LblTotal"}},
      {2, base + QStringList{"LblTotal"}},
      {3, base},
      {4, base + QStringList{"LblTotal"}},
      {5, base + QStringList{"LblTotal"}},
      {6, {"cboSelecao", "txtPesquisa", "cmdBusca", "cmdFecha", "GridConsulta"}},
      {7, {"cboSelecao", "txtPesquisa", "cmdBusca", "cmdFecha", "GridConsulta"}},
      {8, {"cboSelecao", "txtPesquisa", "cmdBusca", "cmdFecha", "GridConsulta"}},
      {9, {"cboSelecao", "CboMes", "cmdBusca", "cmdFecha", "GridConsulta", "LblTotal"}},
      {10, {"cboSelecao", "CboMes", "cmdBusca", "cmdFecha", "GridConsulta", "LblTotal"}},
      {11, {"cboSelecao", "CboMes", "cmdBusca", "cmdFecha", "GridConsulta", "LblTotal"}},
      {12, {"cboSelecao", "cmdImprime", "cmdFecha", "GridConsulta", "LblTotal"}},
      {13, base + QStringList{"LblTotal"}},  // no monthly customer in the yard: no print button
  };
  frmConsulta* c = Abre();
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.sel);
    Escolhe(c, k.sel);
    EXPECT_EQ(Visiveis(c), k.visiveis);
    EXPECT_EQ(c->windowTitle(), "Consulta Geral  -> " + frmConsulta::Selecoes()[k.sel]);
    if (k.sel >= 6 && k.sel <= 8) {
      EXPECT_EQ(QApplication::focusWidget(), c->txtPesquisa);
      EXPECT_EQ(c->Grade->Rows(), 2);
    }
  }
  // Choosing a month selection keeps the previous list in the grid.
  Escolhe(c, 0);
  Escolhe(c, 10);
  EXPECT_EQ(c->Grade->Quantidade(), 1);
  EXPECT_TRUE(caixas->Mostradas().empty() ||
              caixas->Mostradas().back().texto == QString::fromUtf8("Não existe registros"));
}

TEST_F(TelaConsulta, SearchBoxRulesPerSelection) {
  frmConsulta* c = Abre();
  struct Caso {
    int sel;
    QString digitado, resultado;
  };
  const Caso casos[] = {
      {6, "abc-1234", "ABC1234"},  {8, "pre-to", "PRETO"},       {6, "a b", "A B"},
      {7, "15032026", "15/03/2026"}, {7, "1a5x0", "15/0"},       {7, "5/", "5//"},
      {7, "15 03", "15/ 0/3"},     {6, "abcdefghijkl", "ABCDEFGHIJ"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.digitado.toStdString());
    Escolhe(c, k.sel);
    QTest::keyClicks(c->txtPesquisa, k.digitado);
    EXPECT_EQ(c->txtPesquisa->text(), k.resultado);
  }
  // Backspace empties the whole date box; elsewhere it deletes one character.
  Escolhe(c, 7);
  QTest::keyClicks(c->txtPesquisa, "150320");
  QTest::keyClick(c->txtPesquisa, Qt::Key_Backspace);
  EXPECT_EQ(c->txtPesquisa->text(), "");
  Escolhe(c, 6);
  QTest::keyClicks(c->txtPesquisa, "ABC");
  QTest::keyClick(c->txtPesquisa, Qt::Key_Backspace);
  EXPECT_EQ(c->txtPesquisa->text(), "AB");

  // Pasted text passes the same rules.
  c->txtPesquisa->clear();
  QApplication::clipboard()->setText("xyz-9");
  QTest::keyClick(c->txtPesquisa, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(c->txtPesquisa->text(), "XYZ9");
  Escolhe(c, 7);
  // A paste is one change: the mask sees its whole length.
  QApplication::clipboard()->setText("3x-1");
  QTest::keyClick(c->txtPesquisa, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(c->txtPesquisa->text(), "31/");
  QApplication::clipboard()->setText("122026");
  QTest::keyClick(c->txtPesquisa, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(c->txtPesquisa->text(), "31/122026");
  // Text composed in one piece passes the key rules too.
  c->txtPesquisa->clear();
  Cola(c->txtPesquisa, "1/2/2026x");
  EXPECT_EQ(c->txtPesquisa->text(), "1/2/2026");
  // Leaving the box writes a date as dd/mm/yyyy; any other text stays.
  c->cmdFecha->setFocus();
  EXPECT_EQ(c->txtPesquisa->text(), "01/02/2026");
  c->txtPesquisa->setText("99/99");
  c->txtPesquisa->setFocus();
  c->cmdFecha->setFocus();
  EXPECT_EQ(c->txtPesquisa->text(), "99/99/");
}

TEST_F(TelaConsulta, SearchWithAnEmptyBoxDoesNothing) {
  CincoEstadias();
  frmConsulta* c = Abre();
  for (int sel : {6, 7, 8}) {
    Escolhe(c, sel);
    QTest::mouseClick(c->cmdBusca, Qt::LeftButton);
    EXPECT_EQ(c->Grade->Rows(), 2);
    EXPECT_EQ(c->cmdBusca->text(), "&Buscar");
  }
  EXPECT_TRUE(caixas->Mostradas().empty());
}

// "&Parar" ends a date or colour search between two rows; the rows listed
// stay, and a new click starts a new search.
TEST_F(TelaConsulta, StopEndsADateOrColourSearchKeepingItsRows) {
  CincoEstadias();
  frmConsulta::DefineLinhasPorVez(1);
  struct Caso {
    int sel;
    const char* texto;
    int paraNaVez;  // the yield at which the operator clicks "&Parar"
    int linhas;
  };
  const Caso casos[] = {{7, "01122026", 3, 2}, {7, "01122026", 1, 0}, {8, "PR", 2, 1}, {7, "01122026", 99, 5}};
  frmConsulta* c = Abre();
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.paraNaVez);
    Escolhe(c, k.sel);
    QTest::keyClicks(c->txtPesquisa, k.texto);
    int vez = 0;
    QString durante;
    frmConsulta::AoCeder = [&](frmConsulta* t) {
      durante = t->cmdBusca->text();
      if (++vez == k.paraNaVez) QTest::mouseClick(t->cmdBusca, Qt::LeftButton);
    };
    QTest::mouseClick(c->cmdBusca, Qt::LeftButton);
    frmConsulta::AoCeder = nullptr;
    EXPECT_EQ(durante, "&Parar");
    EXPECT_EQ(c->Grade->Quantidade(), k.linhas);
    EXPECT_EQ(c->cmdBusca->text(), "&Buscar");
    EXPECT_TRUE(c->Parar);
  }
  // A new click after a stop lists everything again.
  QTest::mouseClick(c->cmdBusca, Qt::LeftButton);
  EXPECT_EQ(c->Grade->Quantidade(), 5);
}

TEST_F(TelaConsulta, StopWithAnEmptyBoxDoesNothingAndTheSearchRunsOn) {
  CincoEstadias();
  frmConsulta* c = AbreListaAosPoucos(8, "P");
  int vez = 0;
  frmConsulta::AoCeder = [&](frmConsulta* t) {
    if (++vez == 2) {
      t->txtPesquisa->clear();
      QTest::mouseClick(t->cmdBusca, Qt::LeftButton);
    }
  };
  QTest::mouseClick(c->cmdBusca, Qt::LeftButton);
  EXPECT_EQ(c->Grade->Quantidade(), 5);
  EXPECT_EQ(c->cmdBusca->text(), "&Buscar");
}

// Another selection, or closing the window, while a list fills abandons it:
// it writes nothing more into the grid.
TEST_F(TelaConsulta, AnotherSelectionOrClosingAbandonsARunningList) {
  CincoEstadias();
  Periodo("ADMIN", Em(2026, 12, 14, 8), {}, R(100));
  frmConsulta* c = AbreListaAosPoucos(8, "P");
  int vez = 0;
  frmConsulta::AoCeder = [&](frmConsulta* t) {
    if (++vez == 2) Escolhe(t, 5);
  };
  QTest::mouseClick(c->cmdBusca, Qt::LeftButton);
  frmConsulta::AoCeder = nullptr;
  EXPECT_EQ(Titulos(c).value(0), "OPERADOR");
  EXPECT_EQ(Linhas(c), QStringList{"ADMIN|14/12/2026 08:00:00||R$ 1,00"});
  EXPECT_EQ(c->cmdBusca->text(), "&Buscar");
  EXPECT_FALSE(c->cmdBusca->isVisible());

  // A selection applied while the list of another selection fills sets the
  // window up for itself.
  vez = 0;
  frmConsulta::AoCeder = [&](frmConsulta* t) {
    if (++vez == 2) Escolhe(t, 4);
  };
  Escolhe(c, 3);
  frmConsulta::AoCeder = nullptr;
  EXPECT_TRUE(c->LblTotal->isVisible());
  EXPECT_EQ(c->windowTitle(), "Consulta Geral  -> Listar ultimos 5 dias caixa");
  EXPECT_EQ(Titulos(c).value(0), "OPERADOR");

  Escolhe(c, 7);
  QTest::keyClicks(c->txtPesquisa, "01122026");
  frmConsulta::AoCeder = [](frmConsulta* t) { t->close(); };
  QTest::mouseClick(c->cmdBusca, Qt::LeftButton);
  frmConsulta::AoCeder = nullptr;
  EXPECT_EQ(JanelaUnica<frmConsulta>::Atual(), nullptr);
}

// A window that reconnects, or writes a stay, while a list fills neither cuts
// the list short nor slips into it: the list reads one snapshot.
TEST_F(TelaConsulta, AReconnectDuringAListLeavesItWhole) {
  CincoEstadias();
  frmConsulta* c = AbreListaAosPoucos(7, "01122026");
  int vez = 0;
  frmConsulta::AoCeder = [&](frmConsulta*) {
    if (++vez != 2) return;
    ConectaADO::ConectaBanco();
    InsereEstadia({.entrada = Em(2026, 12, 14, 9, 59), .ticket = 99, .placa = "NOVA999"});
  };
  QTest::mouseClick(c->cmdBusca, Qt::LeftButton);
  frmConsulta::AoCeder = nullptr;
  EXPECT_EQ(c->Grade->Quantidade(), 5);
  EXPECT_TRUE(caixas->Mostradas().empty());
  QTest::mouseClick(c->cmdBusca, Qt::LeftButton);  // a new search sees it
  EXPECT_EQ(c->Grade->Quantidade(), 6);
}

// A long list shows its first screen as soon as it is read, before the rest
// is read; each later batch is painted once, not at every yield.
TEST_F(TelaConsulta, ALongListPaintsItsFirstScreenBeforeReadingTheRest) {
  for (int i = 0; i < 80; ++i)
    InsereEstadia({.entrada = Em(2026, 12, 1, 8 + i / 60, i % 60), .ticket = i + 1,
                   .placa = QStringLiteral("PRE%1").arg(i, 4, 10, QLatin1Char('0')), .cor = "PRETO"});
  frmConsulta* c = Abre();
  Escolhe(c, 8);
  QTest::keyClicks(c->txtPesquisa, "PRE");
  QApplication::processEvents();
  // The rows in the grid at each paint of the grid, and at each yield.
  struct Pinturas : QObject {
    frmConsulta* c;
    QList<int> linhas;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) linhas << c->Grade->Quantidade();
      return false;
    }
  } pinturas;
  pinturas.c = c;
  c->GridConsulta->viewport()->installEventFilter(&pinturas);
  QList<int> cedidas;
  frmConsulta::AoCeder = [&](frmConsulta* t) { cedidas << t->Grade->Quantidade(); };
  QTest::mouseClick(c->cmdBusca, Qt::LeftButton);
  frmConsulta::AoCeder = nullptr;
  QApplication::processEvents();
  c->GridConsulta->viewport()->removeEventFilter(&pinturas);

  ASSERT_EQ(c->Grade->Quantidade(), 80);
  EXPECT_EQ(c->Grade->TextMatrix(1, 1), "80");  // newest first
  const int tela = c->GridConsulta->rowAt(c->GridConsulta->viewport()->height() - 1) + 1;
  ASSERT_GT(tela, 1);
  // Two batches: one screen (and a row), then the rest.
  EXPECT_EQ(cedidas, (QList<int>{0, tela + 1})) << "yields";
  QList<int> comLinhas;
  for (int n : pinturas.linhas)
    if (n > 0) comLinhas << n;
  ASSERT_FALSE(comLinhas.isEmpty());
  EXPECT_EQ(comLinhas.first(), tela + 1) << "the first screen is painted before the rest is read";
  EXPECT_LE(pinturas.linhas.size(), 2 + 1) << "at most once per batch, and once at the end";
}

// The lists read through one connection that stays open, each inside a read
// transaction of its own that ends however the list ends.
TEST_F(TelaConsulta, ListsReadThroughOneKeptConnectionAndEndTheirReadTransaction) {
  CincoEstadias();
  frmConsulta* c = Abre();
  sqlite3* leitura = ConectaADO::Leitura().Handle();
  ASSERT_NE(leitura, Conexao.Handle());
  struct Caso {
    const char* como;
    std::function<void(frmConsulta*)> aoCeder;
  };
  const Caso casos[] = {
      {"to the end", nullptr},
      {"stopped", [](frmConsulta* t) { QTest::mouseClick(t->cmdBusca, Qt::LeftButton); }},
      {"another selection", [](frmConsulta* t) { Escolhe(t, 3); }},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.como);
    frmConsulta::DefineLinhasPorVez(1);
    Escolhe(c, 7);
    QTest::keyClicks(c->txtPesquisa, "01122026");
    int vez = 0;
    frmConsulta::AoCeder = [&](frmConsulta* t) {
      EXPECT_FALSE(sqlite3_get_autocommit(leitura)) << "the list reads inside its transaction";
      if (++vez == 2 && k.aoCeder) k.aoCeder(t);
    };
    QTest::mouseClick(c->cmdBusca, Qt::LeftButton);
    frmConsulta::AoCeder = nullptr;
    EXPECT_GE(vez, 2);
    EXPECT_EQ(ConectaADO::Leitura().Handle(), leitura) << "the same connection";
    EXPECT_TRUE(sqlite3_get_autocommit(leitura)) << "the read transaction ended";
  }
  // A booking made after a list is seen by the next one.
  InsereEstadia({.entrada = Em(2026, 12, 14, 9), .ticket = 99, .placa = "NOVA999"});
  Escolhe(c, 7);
  QTest::keyClicks(c->txtPesquisa, "01122026");
  QTest::mouseClick(c->cmdBusca, Qt::LeftButton);
  EXPECT_EQ(c->Grade->Quantidade(), 6);
  EXPECT_EQ(ConectaADO::Leitura().Handle(), leitura);
  EXPECT_TRUE(caixas->Mostradas().empty());
}

// The daily backup closes every connection, the lists' one included: a list
// filling meanwhile stops quietly with the rows it shows, and the copy is made.
TEST_F(TelaConsulta, ABackupDuringAListStopsTheListQuietlyAndCopies) {
  CincoEstadias();
  frmConsulta* c = AbreListaAosPoucos(7, "01122026");
  int vez = 0;
  bool copiou = false;
  frmConsulta::AoCeder = [&](frmConsulta*) {
    if (++vez == 3) copiou = ModArquivoBanco::FazBackupDiario();
  };
  QTest::mouseClick(c->cmdBusca, Qt::LeftButton);
  frmConsulta::AoCeder = nullptr;
  EXPECT_TRUE(copiou);
  EXPECT_EQ(vez, 3);
  EXPECT_EQ(c->Grade->Quantidade(), 2);
  EXPECT_TRUE(caixas->Mostradas().empty()) << caixas->Textos().join(" / ").toStdString();
  EXPECT_EQ(c->cmdBusca->text(), "&Buscar");
  // The next search lists everything again.
  QTest::mouseClick(c->cmdBusca, Qt::LeftButton);
  EXPECT_EQ(c->Grade->Quantidade(), 5);
}

TEST_F(TelaConsulta, DoubleClickHandsTheYardPlateToTheExitDeskAndCloses) {
  InsereEstadia({.entrada = Em(2026, 12, 14, 8), .ticket = 10, .placa = "AAA1111", .modelo = "GOL"});
  InsereEstadia({.entrada = Em(2026, 12, 14, 9), .ticket = 11, .placa = "BBB2222", .modelo = "CIVIC"});
  struct Caso {
    int sel, linha;
    QString placa;  // empty: the exit desk is not opened
  };
  const Caso casos[] = {{0, 2, "BBB2222"}, {0, 3, ""}, {3, 1, ""}, {12, 1, ""}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.sel * 10 + k.linha);
    frmConsulta* c = Abre();
    Escolhe(c, k.sel);
    // Another window reopens the shared stays cursor meanwhile: the plate
    // still comes from the row clicked.
    rsMovto.Open("Select * From Movto Where Placa = ?", Conexao, {"AAA1111"});
    const QRect r = c->GridConsulta->visualRect(c->Grade->index(k.linha - 1, 3));
    QTest::mouseClick(c->GridConsulta->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(c->GridConsulta->viewport(), Qt::LeftButton, {}, r.center());
    QApplication::processEvents();
    EXPECT_EQ(JanelaUnica<frmConsulta>::Atual(), nullptr);
    frmSaida* s = JanelaUnica<frmSaida>::Atual();
    if (k.placa.isEmpty()) {
      EXPECT_EQ(s, nullptr);
      continue;
    }
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(s->txtPlaca->text(), k.placa);
    EXPECT_EQ(s->txtModelo->text(), "CIVIC");  // the desk shows that vehicle's stay
    EXPECT_EQ(QApplication::focusWidget(), s->txtPlaca);
    s->close();
    QApplication::processEvents();
  }
}

TEST_F(TelaConsulta, PrintButtonPrintsTheYardListOfItsSelectionAndHides) {
  InsereEstadia({.entrada = Em(2026, 12, 14, 8), .ticket = 10, .placa = "AAA1111"});
  InsereEstadia({.entrada = Em(2026, 12, 14, 9), .ticket = 11, .placa = "MMM1111", .modalidade = "MENSALISTA"});
  frmConsulta* c = Abre();
  Escolhe(c, 12);
  QTest::mouseClick(c->cmdImprime, Qt::LeftButton);  // no printer: it says so and the button stays
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, QString::fromUtf8("Não existe impressora instalada"));
  EXPECT_TRUE(c->cmdImprime->isVisible());

  Dados::InstalaImpressora();
  QTest::mouseClick(c->cmdImprime, Qt::LeftButton);
  EXPECT_FALSE(c->cmdImprime->isVisible());
  QString impresso = QString::fromLatin1(Dados::Impresso());
  EXPECT_TRUE(impresso.contains("LISTA AVULSOS PATIO"));
  EXPECT_TRUE(impresso.contains("AAA1111"));
  EXPECT_FALSE(impresso.contains("MMM1111"));

  Escolhe(c, 13);
  EXPECT_TRUE(c->cmdImprime->isVisible());
  QTest::mouseClick(c->cmdImprime, Qt::LeftButton);
  EXPECT_FALSE(c->cmdImprime->isVisible());
  impresso = QString::fromLatin1(Dados::Impresso());
  EXPECT_TRUE(impresso.contains("LISTA MENSALISTAS PATIO"));
  EXPECT_TRUE(impresso.contains("MMM1111"));
  EXPECT_EQ(caixas->Mostradas().size(), 1u);

  // A screen closed while the next one opens does not take the next one's
  // button hiding with it.
  c->close();
  frmConsulta* d = JanelaUnica<frmConsulta>::Obtem();
  Janelas::MostraFilho(d);
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  Escolhe(d, 12);
  QTest::mouseClick(d->cmdImprime, Qt::LeftButton);
  EXPECT_FALSE(d->cmdImprime->isVisible());
}

TEST_F(TelaConsulta, EscClosesFromAnyControlAndEnterMovesOn) {
  frmConsulta* c = Abre();
  Escolhe(c, 6);
  c->cboSelecao->setFocus();
  QTest::keyClick(c->cboSelecao, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), c->txtPesquisa);
  QTest::keyClick(c->txtPesquisa, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), c->cmdBusca);
  c->GridConsulta->setFocus();
  QTest::keyClick(c->GridConsulta, Qt::Key_Escape);
  EXPECT_EQ(JanelaUnica<frmConsulta>::Atual(), nullptr);
  c = Abre();
  QTest::keyClick(c->cboSelecao, Qt::Key_Escape);
  EXPECT_EQ(JanelaUnica<frmConsulta>::Atual(), nullptr);
}

TEST_F(TelaConsulta, F6AndTheToolbarKeyShowTheScreenOnce) {
  frmPrincipal* p = JanelaUnica<frmPrincipal>::Obtem();
  p->show();
  p->mnuConsulta->trigger();
  frmConsulta* c = JanelaUnica<frmConsulta>::Atual();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(p->AreaMdi->subWindowList().size(), 1);
  Escolhe(c, 3);
  p->BotaoToolbar("Consulta")->trigger();
  EXPECT_EQ(JanelaUnica<frmConsulta>::Atual(), c);
  EXPECT_EQ(c->Selecao(), 3);  // brought forward unchanged
  EXPECT_EQ(p->AreaMdi->subWindowList().size(), 1);
}
}  // namespace

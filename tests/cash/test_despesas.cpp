// The expenses window typed as an operator would: the date mask, the
// required boxes, the numbering, last month's list and the cancel.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "Banco.h"
#include "ConectaADO.h"
#include "DadosPatio.h"
#include "AbreJanela.h"
#include "Fixture.h"
#include "Janelas.h"
#include "Relogio.h"
#include "frmDespesas.h"
#include "frmPrincipal.h"

using DadosPatio::Conta;
using DadosPatio::Linhas;

namespace {
class Despesas : public TesteBanco {
 protected:
  frmDespesas* Abre() { return AbreFilho<frmDespesas>(); }
  // Giving the focus to a box is what makes the previously focused box run its leaving rule, as it
  // does when a person moves on.
  static void Digita(QLineEdit* e, const QString& t) {
    e->setFocus();
    QTest::keyClicks(e, t);
  }
  // Fills in the description and the amount, then confirms; the date stays whatever the date box
  // holds.
  void Lanca(frmDespesas* w, const QString& desc, const QString& valor) {
    Digita(w->txtDesc, desc);
    Digita(w->txtValor, valor);
    QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);
  }
  // Writes a row straight into Despesa, bypassing the window. Desc is quoted because DESC is an
  // SQL keyword, and the amount goes in as a Moeda built from centavos.
  static void Insere(int cod, const QDate& d, const QString& desc, qint64 centavos) {
    Conexao.Execute("Insert Into Despesa (Codigo, DataMov, \"Desc\", Valor) Values (?, ?, ?, ?)",
                    {cod, d, desc, Moeda::DeCentavos(centavos)});
  }
  // A cell with no item reads as an empty string, so the trailing empty row compares as four
  // blanks.
  static QStringList Linha(QTableWidget* g, int r) {
    QStringList l;
    for (int c = 0; c < g->columnCount(); ++c) l << (g->item(r, c) ? g->item(r, c)->text() : QString());
    return l;
  }
  // Lists "code DESC" for every stored expense in rowid order, which shows the numbering and the
  // deletions in the order they happened.
  static QStringList Codigos() {
    QStringList l;
    Recordset rs;
    rs.Open("Select Codigo, \"Desc\" From Despesa Order By rowid", Conexao);
    for (; !rs.Eof(); rs.MoveNext()) l << rs.Fields("Codigo").Texto() + " " + rs.Fields("Desc").Texto();
    return l;
  }
  // Double-clicks a cell of the list as a person would.
  static void DuploClique(QTableWidget* g, int r, int c) {
    // Both clicks land at the center of the cell's visual rect, so the cell must be in view. The
    // single click comes first, as it does in a real double click.
    const QRect ret = g->visualRect(g->model()->index(r, c));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, ret.center());
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, ret.center());
  }
};

// The window opens on the fixture's today and on the first tab, with the total hidden because the
// list tab is not shown.
TEST_F(Despesas, OpensWithTodayOnTheFirstTab) {
  frmDespesas* w = Abre();
  EXPECT_EQ(w->windowTitle(), ".");
  EXPECT_EQ(w->lblFaixa->text(), "DESPESAS");
  EXPECT_EQ(w->txtDataMov->text(), "14/12/2026");
  EXPECT_EQ(w->SSTab1->currentIndex(), 0);
  EXPECT_EQ(w->SSTab1->tabText(0), QStringLiteral("Lançamentos"));
  EXPECT_EQ(w->SSTab1->tabText(1), "Movimento Mes Anterior");
  EXPECT_FALSE(w->LblTotal->isVisible());
  EXPECT_EQ(w->txtDesc->maxLength(), 35);
  EXPECT_EQ(w->txtValor->maxLength(), 20);
  EXPECT_EQ(w->GridDespesa->toolTip(), QStringLiteral("USE DUPLO CLICK NO CODIGO PARA CANCELAR LANÇAMENTO"));
}

TEST_F(Despesas, NumbersOneTwoAndAgainOneAfterTheWrap) {
  frmDespesas* w = Abre();
  Lanca(w, "papel", "12,5");
  // After the success box, the description and amount are cleared, the date is kept and the focus
  // goes back to the description.
  EXPECT_EQ(caixas->Textos(), QStringList{QStringLiteral("Dados lançados com sucesso !")});
  EXPECT_EQ(caixas->Mostradas()[0].titulo, QStringLiteral("Atenção"));
  EXPECT_EQ(w->txtDesc->text(), "");
  EXPECT_EQ(w->txtValor->text(), "");
  EXPECT_EQ(w->txtDataMov->text(), "14/12/2026");
  EXPECT_EQ(QApplication::focusWidget(), w->txtDesc);
  // The list shown in between does not change the numbering.
  w->SSTab1->setCurrentIndex(1);
  w->SSTab1->setCurrentIndex(0);
  Lanca(w, "luz", "100");
  // Descriptions are stored in upper case.
  EXPECT_EQ(Codigos(), (QStringList{"1 PAPEL", "2 LUZ"}));
  Recordset rs;
  rs.Open("Select * From Despesa Where Codigo = 1", Conexao);
  // The date is stored alone, without a time, and "12,5" is 1250 centavos.
  EXPECT_EQ(rs.Fields("DataMov").Bruto().toString(), "2026-12-14 00:00:00");
  EXPECT_EQ(rs.Fields("Valor").Dinheiro(), Moeda::DeCentavos(1250));

  // The start-up sets the last row's number 5000 to 0: the next one is 1.
  Conexao.Execute("Update Despesa Set Codigo = 0 Where Codigo = 2");
  Lanca(w, "agua", "1");
  // PAPEL still has the number 1, so the new number follows the last row inserted, not the largest
  // number, and two rows carry 1.
  EXPECT_EQ(Codigos(), (QStringList{"1 PAPEL", "0 LUZ", "1 AGUA"}));
}

TEST_F(Despesas, DateMaskAndTodayForAShortDate) {
  frmDespesas* w = Abre();
  w->txtDataMov->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(w->txtDataMov->selectedText(), "14/12/2026");
  QTest::keyClick(w->txtDataMov, Qt::Key_Backspace);
  EXPECT_EQ(w->txtDataMov->text(), "");
  // Only digits are kept, and slashes are inserted: "0a3-1" gives "03/1". The digit that completes
  // the month brings its slash at once, leaving the caret at 6.
  QTest::keyClicks(w->txtDataMov, "0a3-1");
  EXPECT_EQ(w->txtDataMov->text(), "03/1");
  QTest::keyClicks(w->txtDataMov, "2");
  EXPECT_EQ(w->txtDataMov->text(), "03/12/");
  EXPECT_EQ(w->txtDataMov->cursorPosition(), 6);
  EXPECT_EQ(w->txtDataMov->maxLength(), 10);
  // The fifth digit, 9, is dropped by the ten-character limit.
  QTest::keyClicks(w->txtDataMov, "20269");
  EXPECT_EQ(w->txtDataMov->text(), "03/12/2026");
  w->txtDesc->setFocus();
  EXPECT_EQ(w->txtDataMov->text(), "03/12/2026");
  // Two digits of the year: replaced by today's date on leaving.
  w->txtDataMov->setFocus();
  QTest::keyClick(w->txtDataMov, Qt::Key_Backspace);
  QTest::keyClicks(w->txtDataMov, "011226");
  EXPECT_EQ(w->txtDataMov->text(), "01/12/26");
  w->txtDesc->setFocus();
  EXPECT_EQ(w->txtDataMov->text(), "14/12/2026");
}

// The date box selects its whole text when a click gives it the focus; a
// drag across the year selects the year alone, and the year typed replaces it.
TEST_F(Despesas, ADragAcrossTheYearOfTheDateSelectsTheYearOnly) {
  frmDespesas* w = Abre();
  w->txtDesc->setFocus();
  // The click lands inside the year, yet focusing the box selects all of it.
  QTest::mouseClick(w->txtDataMov, Qt::LeftButton, {}, PontoDoCaractere(w->txtDataMov, 7));
  QApplication::processEvents();
  EXPECT_EQ(w->txtDataMov->selectedText(), "14/12/2026");
  // The focus leaves first, so the drag starts with a fresh focus-in. Characters 6 to 10 cover
  // exactly the year.
  w->txtDesc->setFocus();
  ArrastaSobre(w->txtDataMov, 6, 10);
  EXPECT_EQ(w->txtDataMov->selectedText(), "2026");
  QTest::keyClicks(w->txtDataMov, "2025");
  EXPECT_EQ(w->txtDataMov->text(), "14/12/2025");
}

// "&Confirma" reached by its access key from the date box: the box's leaving
// rule still applies, so a two-digit year gives today's date, the date the
// box shows afterwards.
TEST_F(Despesas, AccessKeyFromTheDateBoxStoresTheDateLeavingWouldGive) {
  frmDespesas* w = Abre();
  Digita(w->txtDesc, "x");
  Digita(w->txtValor, "1");
  w->txtDataMov->setFocus();
  QTest::keyClick(w->txtDataMov, Qt::Key_Backspace);
  QTest::keyClicks(w->txtDataMov, "011226");
  QTest::keyClick(w->txtDataMov, Qt::Key_C, Qt::AltModifier);
  QTest::qWait(200);  // the access key's click is animated
  EXPECT_EQ(caixas->Textos(), QStringList{QStringLiteral("Dados lançados com sucesso !")});
  EXPECT_EQ(w->txtDataMov->text(), "14/12/2026");
  // The date stored is the one the box shows after leaving, not the two-digit date typed.
  EXPECT_EQ(Conexao.Valor("Select DataMov From Despesa").toString(), "2026-12-14 00:00:00");
}

// Confirming with empty boxes points to the first one missing by putting the focus there: the
// description first, then, once that is filled, the amount.
TEST_F(Despesas, EachBoxIsRequiredAndUpperCaseAsTyped) {
  frmDespesas* w = Abre();
  QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);
  EXPECT_EQ(caixas->Textos(), QStringList{QStringLiteral("Campo obrigatório")});
  EXPECT_EQ(caixas->Mostradas()[0].titulo, QStringLiteral("Atenção"));
  EXPECT_EQ(caixas->Mostradas()[0].icone, Icone::Informacao);
  EXPECT_EQ(QApplication::focusWidget(), w->txtDesc);
  Digita(w->txtDesc, "cafezinho");
  // Letters are upper-cased as they are typed.
  EXPECT_EQ(w->txtDesc->text(), QStringLiteral("CAFEZINHO"));
  // The recorded boxes are cleared, so the next check sees only the second confirm's box.
  caixas->Limpa();
  QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);
  EXPECT_EQ(caixas->Textos(), QStringList{QStringLiteral("Campo obrigatório")});
  EXPECT_EQ(QApplication::focusWidget(), w->txtValor);
  EXPECT_EQ(Conta("Despesa"), 0);
}

// One rejected entry: the digits typed into the emptied date box, the amount, and the full error
// text expected.
struct Recusa {
  const char* nome;
  const char* data;
  const char* valor;
  const char* texto;
};
class RecusaDespesa : public Despesas, public ::testing::WithParamInterface<Recusa> {};

// An impossible date or an amount that is no money: "Erro tipo " and the
// reason; nothing stored, the boxes keep what was typed.
TEST_P(RecusaDespesa, NothingIsStored) {
  const Recusa& r = GetParam();
  frmDespesas* w = Abre();
  w->txtDataMov->setFocus();
  QTest::keyClick(w->txtDataMov, Qt::Key_Backspace);
  QTest::keyClicks(w->txtDataMov, r.data);
  Digita(w->txtDesc, "X");
  Digita(w->txtValor, r.valor);
  QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, QString::fromUtf8(r.texto));
  // The error box carries the application title, unlike the "Atenção" of the other boxes.
  EXPECT_EQ(caixas->Mostradas()[0].titulo, TituloAplicacao());
  EXPECT_EQ(Conta("Despesa"), 0);
  EXPECT_EQ(w->txtDesc->text(), "X");
  EXPECT_FALSE(w->txtValor->text().isEmpty());
}

// 31/02/2026 passes the date mask but is not a calendar date, and ",," passes the amount box but
// is not money.
INSTANTIATE_TEST_SUITE_P(
    Casos, RecusaDespesa,
    ::testing::Values(Recusa{"DataImpossivel", "31022026", "10",
                             "Erro tipo A data digitada não é uma data válida: 31/02/2026"},
                      Recusa{"SoVirgulas", "01122026", ",,", "Erro tipo O valor digitado não é um valor em dinheiro: ,,"}),
    [](const auto& info) { return std::string(info.param.nome); });

// With the clock on 10 January 2027, the rows are matched by month alone: December 2025 is listed
// along with December 2026, while January 2027 is left out. The total is 1500,00 + 0,50 = 1500,50.
TEST_F(Despesas, DecemberIsListedInJanuaryWithItsTotal) {
  Relogio::Fixa(QDateTime(QDate(2027, 1, 10), QTime(9, 0)));
  Insere(7, QDate(2026, 12, 5), "ALUGUEL", 150000);
  Insere(8, QDate(2027, 1, 2), "JANEIRO", 999);
  Insere(9, QDate(2025, 12, 20), "DEZEMBRO ANTERIOR", 50);
  frmDespesas* w = Abre();
  w->SSTab1->setCurrentIndex(1);
  EXPECT_TRUE(w->LblTotal->isVisible());
  QTableWidget* g = w->GridDespesa;
  ASSERT_EQ(g->rowCount(), 3);
  EXPECT_EQ(Linha(g, 0), (QStringList{"7", "05/12/2026", "ALUGUEL", "R$ 1.500,00"}));
  EXPECT_EQ(Linha(g, 1), (QStringList{"9", "20/12/2025", "DEZEMBRO ANTERIOR", "R$ 0,50"}));
  // An empty row follows the listed expenses.
  EXPECT_EQ(Linha(g, 2), (QStringList{"", "", "", ""}));
  // Code cells are centered across and aligned to the top.
  EXPECT_EQ(g->item(0, 0)->textAlignment(), int(Qt::AlignHCenter | Qt::AlignTop));
  EXPECT_EQ(w->LblTotal->text(), "Total : R$ 1.500,50");
  w->SSTab1->setCurrentIndex(0);
  EXPECT_FALSE(w->LblTotal->isVisible());
}

// With no expense, only the blank row remains, and the label reads "Total" without an amount.
TEST_F(Despesas, WithNoExpenseTheListShowsHeadingsAndTotal) {
  frmDespesas* w = Abre();
  w->SSTab1->setCurrentIndex(1);
  EXPECT_EQ(w->GridDespesa->rowCount(), 1);
  EXPECT_EQ(w->LblTotal->text(), "Total");
}

TEST_F(Despesas, CancelAsksAndDeletesTheVeryRowListed) {
  // Two expenses with the number 3: one of last year, one of last month.
  Insere(3, QDate(2025, 6, 1), "ANO PASSADO", 100);
  Insere(3, QDate(2026, 11, 5), "PINTURA", 20000);
  Insere(4, QDate(2026, 11, 6), "LIMPEZA", 3000);
  frmDespesas* w = Abre();
  w->SSTab1->setCurrentIndex(1);
  QTableWidget* g = w->GridDespesa;
  ASSERT_EQ(g->rowCount(), 3);
  // Only the November rows are listed, with the clock in December: 200,00 + 30,00 = 230,00. Row 0
  // is PINTURA.
  EXPECT_EQ(w->LblTotal->text(), "Total : R$ 230,00");

  // Outside the number column, or on the empty row: nothing.
  DuploClique(g, 0, 2);
  DuploClique(g, 2, 0);
  EXPECT_TRUE(caixas->Mostradas().empty());

  // Answering No leaves the table and the list as they were.
  caixas->Responde(Resposta::Nao);
  DuploClique(g, 0, 0);
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, QStringLiteral("Deseja cancelar o lançamento N. 3"));
  EXPECT_EQ(caixas->Mostradas()[0].icone, Icone::Pergunta);
  EXPECT_EQ(caixas->Mostradas()[0].botoes, Botoes::SimNao);
  EXPECT_EQ(Conta("Despesa"), 3);
  EXPECT_EQ(g->rowCount(), 3);

  // With Yes, only the row listed goes: the older row with the same number 3 stays, so the delete
  // is not by number alone.
  caixas->Responde(Resposta::Sim);
  DuploClique(g, 0, 0);
  EXPECT_EQ(Codigos(), (QStringList{"3 ANO PASSADO", "4 LIMPEZA"}));
  ASSERT_EQ(g->rowCount(), 2);
  EXPECT_EQ(Linha(g, 0).at(2), "LIMPEZA");
  // The list and total are rebuilt after the delete, leaving 30,00.
  EXPECT_EQ(w->LblTotal->text(), "Total : R$ 30,00");
}

TEST_F(Despesas, OpensFromTheMenuAndEscClosesIt) {
  frmPrincipal* p = JanelaUnica<frmPrincipal>::Obtem();
  p->show();
  p->mnuDespesas->trigger();
  frmDespesas* w = JanelaUnica<frmDespesas>::Atual();
  ASSERT_NE(w, nullptr);
  w->txtDesc->setFocus();
  // Esc in the description box closes the window.
  QTest::keyClick(w->txtDesc, Qt::Key_Escape);
  // Pending events run, so the close is complete before JanelaUnica is asked for the current
  // window.
  QApplication::processEvents();
  EXPECT_EQ(JanelaUnica<frmDespesas>::Atual(), nullptr);
}
}  // namespace

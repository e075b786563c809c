// The desks' panel on the status bar: which open desk it shows, when that
// desk's text is worked out again, and that nothing is worked out while no
// desk is open.
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <map>

#include "Banco.h"
#include "ConectaADO.h"
#include "Config.h"
#include "Fixture.h"
#include "Janelas.h"
#include "PainelPatio.h"

namespace {
class Painel : public TesteBanco {
 protected:
  // A desk: a window with two boxes whose panel text is its name and the yard
  // count as the table holds it; every working out of the text is counted.
  struct Balcao {
    QPointer<QWidget> janela;
    QLineEdit* a = nullptr;
    QLineEdit* b = nullptr;
  };
  Balcao Abre(const QString& nome) {
    Balcao d;
    d.janela = new QWidget;
    d.janela->setAttribute(Qt::WA_DeleteOnClose);
    d.janela->setWindowTitle(nome);
    auto* l = new QVBoxLayout(d.janela);
    d.a = new QLineEdit(d.janela);
    d.b = new QLineEdit(d.janela);
    l->addWidget(d.a);
    l->addWidget(d.b);
    d.janela->show();
    QApplication::processEvents();
    PainelPatio::Abre(d.janela, [this, nome] {
      ++lidos[nome];
      return nome + QStringLiteral(" ") +
             Conexao.Valor("Select VeiculosPatio From Contador Order By rowid Limit 1").toString();
    });
    return d;
  }
  // Changes the count outside any group of writes: nobody is told.
  static void PatioSemAviso(int n) { Conexao.Execute("Update Contador Set VeiculosPatio = ?", {n}); }
  // The count changed in a stored group of writes, as a booking does.
  static void PatioReservado(int n) {
    Transacao t(Conexao);
    Conexao.Execute("Update Contador Set VeiculosPatio = ?", {n});
    t.Confirma();
  }
  // A click into a box of another window, made the active one first.
  static void Clica(QLineEdit* caixa) {
    QApplication::setActiveWindow(caixa->window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(caixa->window()));
    QTest::mouseClick(caixa, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(caixa->hasFocus());
  }
  static void Fecha(const Balcao& d) {
    d.janela->close();
    QApplication::processEvents();
  }
  int Lidos() const {
    int n = 0;
    for (const auto& [nome, vezes] : lidos) n += vezes;
    return n;
  }
  std::map<QString, int> lidos;
};

TEST_F(Painel, ShowsTheDeskWorkedInLastAndWhenItClosesTheOneWorkedInBefore) {
  PatioSemAviso(3);
  Balcao a = Abre("A");
  EXPECT_EQ(Janelas::Painel(2), "A 3");
  Balcao b = Abre("B");
  EXPECT_EQ(Janelas::Painel(2), "B 3");

  // Back into A: its text with the tables as they are now.
  PatioSemAviso(4);
  Clica(a.a);
  EXPECT_EQ(Janelas::Painel(2), "A 4");
  // Moving about inside the desk works nothing out again.
  const int antes = Lidos();
  QTest::keyClick(a.a, Qt::Key_Tab);
  QApplication::processEvents();
  ASSERT_TRUE(a.b->hasFocus());
  QTest::mouseClick(a.a, Qt::LeftButton);
  EXPECT_EQ(Lidos(), antes);

  PatioSemAviso(5);
  Clica(b.b);
  EXPECT_EQ(Janelas::Painel(2), "B 5");
  // B closes: A, worked in before it, with the count as it is now.
  PatioSemAviso(6);
  PainelPatio::Fecha(b.janela);
  Fecha(b);
  EXPECT_EQ(Janelas::Painel(2), "A 6");
  // The last desk closes: the key hints.
  PainelPatio::Fecha(a.janela);
  Fecha(a);
  EXPECT_EQ(Janelas::Painel(2),
            "(Cadastra Clientes - F2) (Entrada - F3) (Saida - F4) (Caixa - F5) (Consulta - F6)");
}

TEST_F(Painel, EachStoredGroupOfWritesShowsTheCurrentDeskAfresh) {
  PatioSemAviso(3);
  Balcao a = Abre("A");
  Balcao b = Abre("B");
  Clica(a.a);
  ASSERT_EQ(Janelas::Painel(2), "A 3");
  const int lidosB = lidos["B"];
  PatioReservado(7);
  EXPECT_EQ(Janelas::Painel(2), "A 7");
  {
    // Undone: nothing to show.
    Transacao t(Conexao);
    Conexao.Execute("Update Contador Set VeiculosPatio = 8");
  }
  EXPECT_EQ(Janelas::Painel(2), "A 7");
  {
    // A group inside another is shown when the outer one is stored.
    Transacao fora(Conexao);
    Conexao.Execute("Update Contador Set VeiculosPatio = 9");
    Transacao dentro(Conexao);
    Conexao.Execute("Update Contador Set VeiculosPatio = 10");
    dentro.Confirma();
    EXPECT_EQ(Janelas::Painel(2), "A 7");
    fora.Confirma();
  }
  EXPECT_EQ(Janelas::Painel(2), "A 10");
  EXPECT_EQ(lidos["B"], lidosB) << "only the current desk is worked out";
}

TEST_F(Painel, NothingIsWorkedOutWhileNoDeskIsOpen) {
  Janelas::DefinePainel(2, "ANTES");
  PatioReservado(2);
  PainelPatio::Atualiza();
  EXPECT_EQ(Janelas::Painel(2), "ANTES");

  // One desk closed, another deleted without being closed (the program's end).
  Balcao a = Abre("A");
  Balcao b = Abre("B");
  PainelPatio::Fecha(a.janela);
  Fecha(a);
  delete b.janela.data();
  QApplication::processEvents();
  Janelas::DefinePainel(2, "ANTES");
  const int antes = Lidos();
  PatioReservado(3);
  PainelPatio::Atualiza();
  QWidget outra;
  auto* caixa = new QLineEdit(&outra);
  outra.show();
  Clica(caixa);
  EXPECT_EQ(Lidos(), antes);
  EXPECT_EQ(Janelas::Painel(2), "ANTES");
}

// Leaving the program closes the database before the boxes that come after
// it (the compaction's, a failed copy's message); the focus such a box hands
// back to a desk as it closes, or a click into another desk meanwhile, reads
// nothing: no error in the log, the panel as it was.
TEST_F(Painel, TheFocusComingIntoADeskWhileTheDatabaseIsClosedReadsNothing) {
  PatioSemAviso(3);
  Balcao a = Abre("A");
  Balcao b = Abre("B");
  Clica(a.a);
  ASSERT_EQ(Janelas::Painel(2), "A 3");
  const int antes = Lidos();
  ConectaADO::FechaBanco();
  ASSERT_FALSE(Conexao.Aberta());

  // A message box over the desk, answered: the desk is active again and its
  // box has the focus back.
  auto* caixa = new QMessageBox(QMessageBox::Critical, "Cantiluz", QStringLiteral("Falha na cópia!!!"),
                                QMessageBox::Ok);
  caixa->setAttribute(Qt::WA_DeleteOnClose);
  caixa->show();
  QApplication::setActiveWindow(caixa);
  ASSERT_TRUE(QTest::qWaitForWindowActive(caixa));
  ASSERT_FALSE(a.a->hasFocus());
  QTest::mouseClick(caixa->button(QMessageBox::Ok), Qt::LeftButton);
  QApplication::processEvents();
  a.janela->activateWindow();
  QApplication::setActiveWindow(a.janela);
  ASSERT_TRUE(QTest::qWaitForWindowActive(a.janela));
  QApplication::processEvents();
  ASSERT_TRUE(a.a->hasFocus());
  // And a click into the other desk.
  Clica(b.b);

  EXPECT_EQ(Lidos(), antes);
  EXPECT_EQ(Janelas::Painel(2), "A 3");
  QFile log(Config::CaminhoLogErros());
  EXPECT_FALSE(log.exists()) << (log.open(QIODevice::ReadOnly) ? log.readAll().toStdString() : std::string());

  // The database open again: the next desk the focus comes into is shown.
  ConectaADO::ConectaBanco();
  PatioSemAviso(4);
  Clica(a.b);
  EXPECT_EQ(Janelas::Painel(2), "A 4");
}

TEST_F(Painel, ATextThatCannotBeWorkedOutLeavesThePanelAndGoesToTheLog) {
  Janelas::DefinePainel(2, "ANTES");
  QWidget w;
  PainelPatio::Abre(&w, [] { return Conexao.Valor("Select Nada From TabelaQueNaoExiste").toString(); });
  EXPECT_EQ(Janelas::Painel(2), "ANTES");
  PatioReservado(4);
  EXPECT_EQ(Janelas::Painel(2), "ANTES");
  EXPECT_TRUE(caixas->Mostradas().empty());
  QFile log(Config::CaminhoLogErros());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromLatin1(log.readAll()).count(QStringLiteral("Painel de veículos no pátio")), 2);
  PainelPatio::Fecha(&w);
}
}  // namespace

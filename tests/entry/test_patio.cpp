// The yard-count editor: the count typed by hand, and 0 emptying the yard.
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <ostream>

#include "Config.h"
#include "ConectaADO.h"
#include "DadosPatio.h"
#include "AbreJanela.h"
#include "Fixture.h"
#include "Janelas.h"
#include "Relogio.h"
#include "frmCancelaTicket.h"
#include "frmPatio.h"

using namespace DadosPatio;

namespace {
// Patio fixture: three stays are entered and the third is closed, so only AAA1111 and BBB2222 stay
// open on spaces 1 and 2.
class Patio : public TesteBanco {
 protected:
  void SetUp() override {
    TesteBanco::SetUp();
    EntraVeiculo({.placa = "AAA1111", .ticket = 1, .vaga = 1});
    EntraVeiculo({.placa = "BBB2222", .ticket = 2, .vaga = 2});
    // Its key is kept so this stay can be closed below, with an exit time and a stay text of its
    // own, which sets it apart from the open ones in the empty-yard checks.
    const qint64 saiu = EntraVeiculo({.placa = "CCC3333", .ticket = 3, .vaga = 3});
    Conexao.Execute("Update Movto Set ControleSaida = 1, Saida = ?, Permanencia = ? Where CodMovto = ?",
                    {Relogio::Agora(), "0 Horas :30 Minutos", saiu});
    // Space 3 is freed to match the closed stay, so exactly two spaces are taken, and the
    // empty-yard cases expect both of them freed.
    Conexao.Execute("Update Vagas Set Status = 0 Where Vaga = 3");
    // 7 differs from the two open stays, so a 7 shown or kept can only come from this column and
    // not from a count of Movto.
    Conexao.Execute("Update Contador Set VeiculosPatio = 7");
  }

  frmPatio* Abre() { return AbreFilho<frmPatio>(); }

  // Deferred deletes are flushed first, so a window closed through deleteLater is gone and the
  // QPointer reads null; a window that is only hidden counts as closed too.
  static bool Fechou(QPointer<frmPatio>& p) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return p.isNull() || !p->isVisible();
  }
};

// The editor opens on the stored 7, fully selected. Of "4a-" only the digit is accepted, and
// because the selection is replaced the result is "4", not "74".
TEST_F(Patio, OpensWithTheCountSelected) {
  frmPatio* w = Abre();
  EXPECT_EQ(w->txtVeiculos->text(), "7");
  EXPECT_EQ(w->txtVeiculos->selectedText(), "7");
  QTest::keyClicks(w->txtVeiculos, "4a-");
  EXPECT_EQ(w->txtVeiculos->text(), "4");
}

// The count is selected whenever the box gets the focus, by a click too: the
// count typed next replaces it wherever the click fell.
TEST_F(Patio, AClickBackIntoTheBoxSelectsTheCount) {
  frmPatio* w = Abre();
  // The focus is moved away first, so the click has to bring it back into the box; the helper then
  // clicks, types 12 and expects 12 to replace the whole 7.
  w->cmdGravar->setFocus();
  ClicaEDigitaSobreProposta({{w->txtVeiculos, "12", "12"}});
}

// nome names the instance, digitado is typed into the cleared box, contagem is the value expected
// in Contador and esvazia says whether saving also empties the yard.
struct Caso {
  const char* nome;
  const char* digitado;
  int contagem;
  bool esvazia;
};
class EditaPatio : public Patio, public ::testing::WithParamInterface<Caso> {};

TEST_P(EditaPatio, StoresTheCountAndTellsTheOperator) {
  const Caso& c = GetParam();
  const QStringList movto = Linhas("Movto");
  QPointer<frmPatio> w = Abre();
  // The count opens selected, so a single Backspace removes the whole 7.
  QTest::keyClick(w->txtVeiculos, Qt::Key_Backspace);
  QTest::keyClicks(w->txtVeiculos, c.digitado);
  QTest::mouseClick(w->cmdGravar, Qt::LeftButton);

  EXPECT_EQ(Conexao.Valor("Select VeiculosPatio From Contador").toInt(), c.contagem);
  // Exactly one box, the confirmation; a second box would mean an error had also been reported.
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, "Numeros de veiculos no patio modificado");
  EXPECT_EQ(caixas->Mostradas()[0].titulo, "Atenção");
  EXPECT_EQ(caixas->Mostradas()[0].icone, Icone::Informacao);
  EXPECT_TRUE(Fechou(w));
  if (c.esvazia) {
    // Every stay is marked as left, with no exit time or stay text of its
    // own, and no space stays taken.
    EXPECT_EQ(Conta("Movto", "ControleSaida = 0"), 0);
    // Only the two open stays qualify; the stay closed in SetUp keeps its own Saida and
    // Permanencia, so it falls outside the 2.
    EXPECT_EQ(Conta("Movto", "Saida Is Null And Permanencia Is Null And Cancelados = 0"), 2);
    EXPECT_EQ(Conta("Vagas", "Status = 1"), 0);
  } else {
    // A nonzero count changes only Contador: the Movto rows are compared whole with those read
    // before the editor opened.
    EXPECT_EQ(Linhas("Movto"), movto);
    EXPECT_EQ(Conta("Vagas", "Status = 1"), 2);
  }
}

// "00" counts as zero like "0", blanks around the digits are accepted, and 32767 is the largest
// value stored, while 32768 is refused in the next test.
INSTANTIATE_TEST_SUITE_P(Casos, EditaPatio,
                         ::testing::Values(Caso{"Zero", "0", 0, true}, Caso{"DoisZeros", "00", 0, true},
                                           Caso{"Cinco", "5", 5, false}, Caso{"BrancosEmVolta", " 12 ", 12, false},
                                           Caso{"Maximo", "32767", 32767, false}),
                         [](const auto& info) { return std::string(info.param.nome); });

// An empty box makes the save do nothing at all: no message, and the window stays open.
TEST_F(Patio, EmptyOrInvalidBoxStoresNothingAndStaysOpen) {
  QPointer<frmPatio> w = Abre();
  QTest::keyClick(w->txtVeiculos, Qt::Key_Backspace);
  QTest::mouseClick(w->cmdGravar, Qt::LeftButton);
  EXPECT_TRUE(caixas->Mostradas().empty());
  // A text the count column cannot hold is reported by the error trap.
  for (const char* digitado : {"1 2", "   ", "32768", "99999999999"}) {
    caixas->Limpa();
    QTest::keyClick(w->txtVeiculos, Qt::Key_Backspace);
    QTest::keyClicks(w->txtVeiculos, digitado);
    QTest::mouseClick(w->cmdGravar, Qt::LeftButton);
    ASSERT_EQ(caixas->Mostradas().size(), 1u) << digitado;
    EXPECT_EQ(caixas->Mostradas()[0].texto, "Verifique evento editar veiculos patio") << digitado;
    EXPECT_EQ(caixas->Mostradas()[0].titulo, "Atenção!");
    EXPECT_EQ(caixas->Mostradas()[0].icone, Icone::Informacao);
  }
  QFile log(Config::CaminhoLogErros());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  // The error log gains one entry per refused text, four in all, so the empty box logged nothing.
  EXPECT_EQ(log.readAll().count("Origem         : Bot\xE3o editar na tela veiculos patio\r\n"), 4);
  // After every refusal the editor is still open, and neither the count nor the open stays have
  // changed.
  EXPECT_FALSE(Fechou(w));
  EXPECT_EQ(Conexao.Valor("Select VeiculosPatio From Contador").toInt(), 7);
  EXPECT_EQ(Conta("Movto", "ControleSaida = 0"), 2);
}

// A ticket cancelled in its own window while the editor is open lowers the
// count: the editor brought forward shows it unless a count was typed, and a
// count typed before the cancellation is refused rather than stored over it.
struct Cancelamento {
  const char* nome;
  const char* digitado;  // typed before the cancellation; nullptr: nothing
};
// Lets gtest print a case by its name in failure output.
void PrintTo(const Cancelamento& c, std::ostream* os) { *os << c.nome; }
class PatioComCancelamento : public Patio, public ::testing::WithParamInterface<Cancelamento> {};

TEST_P(PatioComCancelamento, TheCountShownIsTheStoredOneOrATypedOneIsRefused) {
  const Cancelamento& c = GetParam();
  QMainWindow* principal = PrincipalComAreaMdi(1000, 700);  // deleted with the other windows
  principal->show();
  QApplication::setActiveWindow(principal);
  // The main window must be active before the children open, or the focus checks on the editor
  // cannot hold.
  ASSERT_TRUE(QTest::qWaitForWindowActive(principal));
  QPointer<frmPatio> w = AbreFilho<frmPatio>();
  // The editor takes the focus on opening; later steps check that the focus comes back to it.
  ASSERT_TRUE(w->txtVeiculos->hasFocus());
  ASSERT_EQ(w->txtVeiculos->text(), "7");
  if (c.digitado) {
    QTest::keyClick(w->txtVeiculos, Qt::Key_Backspace);
    QTest::keyClicks(w->txtVeiculos, c.digitado);
  }

  // The menu opens the cancellation over it: the keyboard leaves the editor.
  frmCancelaTicket* t = AbreFilho<frmCancelaTicket>();
  ASSERT_TRUE(t->isAncestorOf(QApplication::focusWidget()));
  t->txtPesquisa->setFocus();
  // Searching for 2 finds the stay of ticket 2, plate BBB2222.
  QTest::keyClicks(t->txtPesquisa, "2");
  ASSERT_EQ(t->txtPlaca->text(), "BBB2222");
  QTest::mouseClick(t->cmdConfirma, Qt::LeftButton);
  // The cancellation lowers the stored count from 7 to 6 while the editor, still open, shows its
  // own text.
  ASSERT_EQ(Conexao.Valor("Select VeiculosPatio From Contador").toInt(), 6);

  // The editor brought forward again.
  AbreFilho<frmPatio>();
  // Bringing the editor forward gives its box the focus again.
  ASSERT_TRUE(w->txtVeiculos->hasFocus());
  // Boxes left from the cancellation are cleared, so only the editor's own boxes are counted.
  caixas->Limpa();
  if (!c.digitado) {
    // With nothing typed, the editor refreshes to the stored 6 and selects it.
    EXPECT_EQ(w->txtVeiculos->text(), "6") << "shown as stored";
    EXPECT_EQ(w->txtVeiculos->selectedText(), "6");
  } else {
    EXPECT_EQ(w->txtVeiculos->text(), c.digitado) << "a typed count stays";
    // Saving the 5 typed before the cancellation is refused, because the stored value changed from
    // the 7 the editor showed.
    QTest::mouseClick(w->cmdGravar, Qt::LeftButton);
    ASSERT_EQ(caixas->Mostradas().size(), 1u);
    EXPECT_EQ(caixas->Mostradas()[0].texto.toStdString(),
              "O campo Veiculos atuais no patio foi alterado em outra janela depois que este registro foi mostrado. "
              "Nada foi gravado: o valor gravado está na tela; confira e digite de novo o que deseja.");
    EXPECT_EQ(caixas->Mostradas()[0].titulo, "Atenção");
    EXPECT_EQ(caixas->Mostradas()[0].icone, Icone::Informacao);
    EXPECT_EQ(Conexao.Valor("Select VeiculosPatio From Contador").toInt(), 6);
    ASSERT_FALSE(Fechou(w));
    // Nothing was stored, and the editor stays open on the stored 6, focused and selected, so the
    // next count typed replaces it.
    EXPECT_EQ(w->txtVeiculos->text(), "6");
    EXPECT_TRUE(w->txtVeiculos->hasFocus());
    EXPECT_EQ(w->txtVeiculos->selectedText(), "6");
    // Counted again and typed again, it is stored.
    QTest::keyClicks(w->txtVeiculos, c.digitado);
    caixas->Limpa();
  }
  QTest::mouseClick(w->cmdGravar, Qt::LeftButton);
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, "Numeros de veiculos no patio modificado");
  // The stored value is the typed count when one was typed, or else the 6 shown.
  EXPECT_EQ(Conexao.Valor("Select VeiculosPatio From Contador").toInt(), c.digitado ? QString(c.digitado).toInt() : 6);
  EXPECT_TRUE(Fechou(w));
}

INSTANTIATE_TEST_SUITE_P(Casos, PatioComCancelamento,
                         ::testing::Values(Cancelamento{"NadaDigitado", nullptr}, Cancelamento{"CincoDigitado", "5"}),
                         [](const auto& info) { return std::string(info.param.nome); });

// Leaving by Sair discards a typed 0: nothing is stored, the yard is not emptied and no message is
// shown.
TEST_F(Patio, SairStoresNothing) {
  QPointer<frmPatio> w = Abre();
  QTest::keyClick(w->txtVeiculos, Qt::Key_Backspace);
  QTest::keyClicks(w->txtVeiculos, "0");
  QTest::mouseClick(w->cmdSair, Qt::LeftButton);
  EXPECT_TRUE(Fechou(w));
  EXPECT_EQ(Conexao.Valor("Select VeiculosPatio From Contador").toInt(), 7);
  EXPECT_EQ(Conta("Movto", "ControleSaida = 0"), 2);
  EXPECT_TRUE(caixas->Mostradas().empty());
}
}  // namespace

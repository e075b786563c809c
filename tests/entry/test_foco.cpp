// Keys and focus as an attendant meets them: Tab out of the price box of the
// services register, the customer box of the services window after a
// services-only entry, a click into that box, and where the entry desk starts.
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "Banco.h"
#include "ConectaADO.h"
#include "Dados.h"
#include "AbreJanela.h"
#include "Fixture.h"
#include "Janelas.h"
#include "Tela.h"
#include "frmAdServ.h"
#include "frmEntrada.h"
#include "frmServicos.h"

namespace {
std::string S(const QString& t) { return t.toStdString(); }

class Foco : public TesteBanco {
 protected:
  static void Ativa(QWidget* w) {
    w->show();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QApplication::processEvents();
  }
  static QWidget* Atual() { return QApplication::focusWidget(); }
  // The main window with its area, active, and the entry desk opened in it.
  frmEntrada* AbreEntrada() {
    principal_ = PrincipalComAreaMdi(1000, 700);  // deleted with the other windows
    Ativa(principal_);
    frmEntrada* e = JanelaUnica<frmEntrada>::Obtem();
    Janelas::MostraFilho(e);
    QApplication::processEvents();
    return e;
  }
  QMainWindow* principal_ = nullptr;
};

TEST_F(Foco, TabLeavesThePriceBoxOfTheServicesRegisterAndFormatsTheAmount) {
  frmServicos* w = JanelaUnica<frmServicos>::Obtem();
  Ativa(w);
  QTest::mouseClick(w->BT[0], Qt::LeftButton);
  QTest::keyClicks(w->txtServico, "polimento");
  w->txtValor->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(w->txtValor, "12,5");
  QTest::keyClick(w->txtValor, Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_NE(Atual(), w->txtValor);
  EXPECT_EQ(S(w->txtValor->text()), "R$ 12,50");
}

TEST_F(Foco, ServicesOnlyEntryLeavesTheCustomerPromptSelectedAndAClickSelectsItToo) {
  Dados::InsereModelo("GOL");
  frmEntrada* e = JanelaUnica<frmEntrada>::Obtem();
  Ativa(e);
  e->optAvulso->setFocus();
  QTest::keyClick(e->optAvulso, Qt::Key_Return);
  QTest::keyClick(Atual(), Qt::Key_Return);
  QTest::keyClicks(e->txtPlaca, "ABC1234");
  QTest::mouseClick(e->cmdConfirma, Qt::LeftButton);
  ASSERT_TRUE(e->cmdServicos->isEnabled());
  caixas->Responde(Resposta::Nao);  // parking is not charged: services only
  QTest::mouseClick(e->cmdServicos, Qt::LeftButton);

  frmAdServ* s = JanelaUnica<frmAdServ>::Atual();
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(s));
  QApplication::processEvents();
  EXPECT_EQ(Atual(), s->txtCliente);
  EXPECT_EQ(S(s->txtCliente->text()), "DIGITE O NOME DO CLIENTE");
  EXPECT_EQ(S(s->txtCliente->selectedText()), "DIGITE O NOME DO CLIENTE");

  // Elsewhere, then a click into the middle of the prompt: the whole prompt
  // is selected again, so typing replaces it.
  s->txtFone->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  QTest::mouseClick(s->txtCliente, Qt::LeftButton, {}, s->txtCliente->rect().center());
  QApplication::processEvents();
  EXPECT_EQ(S(s->txtCliente->selectedText()), "DIGITE O NOME DO CLIENTE");
  QTest::keyClicks(s->txtCliente, "jose");
  EXPECT_EQ(S(s->txtCliente->text()), "JOSE");
}

TEST_F(Foco, TheEntryDeskStartsWhereItsTabOrderStarts) {
  frmEntrada* e = AbreEntrada();
  EXPECT_EQ(Atual(), e->optAvulso) << (Atual() ? Atual()->metaObject()->className() : "nothing");
  EXPECT_EQ(S(e->LblMens->text()), "PRESSIONE ENTER PARA INICIAR A ENTRADA.");
  FechaJanelas();
  Janelas::DefineAreaMdi(nullptr);
}
// Enter moves on along the desk's order; the window then draws the focus
// frame on the control reached (a check box shows none otherwise), as after a
// Tab.
TEST_F(Foco, EnterAtTheEntryDeskShowsWhereTheFocusWent) {
  frmEntrada* e = AbreEntrada();
  QMainWindow* principal = principal_;
  ASSERT_EQ(Atual(), e->optAvulso);
  principal->setAttribute(Qt::WA_KeyboardFocusChange, false);
  QTest::keyClick(Atual(), Qt::Key_Return);
  EXPECT_EQ(Atual(), e->ChkDiarista);
  EXPECT_TRUE(principal->testAttribute(Qt::WA_KeyboardFocusChange));
  QTest::keyClick(Atual(), Qt::Key_Return);
  EXPECT_EQ(Atual(), e->txtPlaca);
  FechaJanelas();
  Janelas::DefineAreaMdi(nullptr);
}
// The desk opens with the focus on "&Avulso", and the option shows it; the
// first Enter takes the mark on to the "Diarista" check box, the next to the
// plate box, where the plate typed goes. The mark shows whatever moved the
// focus, a key or the program.
TEST_F(Foco, TheEntryDeskShowsTheFocusOnTheControlHoldingIt) {
  frmEntrada* e = AbreEntrada();
  ASSERT_EQ(Atual(), e->optAvulso);
  const QImage avulsoComFoco = e->optAvulso->grab().toImage();
  const QImage diaristaSemFoco = e->ChkDiarista->grab().toImage();
  QTest::keyClick(Atual(), Qt::Key_Return);
  ASSERT_EQ(Atual(), e->ChkDiarista);
  EXPECT_GE(PontosVistos(avulsoComFoco, e->optAvulso->grab().toImage()), 12);
  EXPECT_GE(PontosVistos(e->ChkDiarista->grab().toImage(), diaristaSemFoco), 12);
  QTest::keyClick(Atual(), Qt::Key_Return);
  EXPECT_EQ(Atual(), e->txtPlaca);
  QTest::keyClicks(Atual(), "abc1234");
  EXPECT_EQ(S(e->txtPlaca->text()), "ABC1234");
  EXPECT_FALSE(e->ChkDiarista->isChecked());
  FechaJanelas();
  Janelas::DefineAreaMdi(nullptr);
}
// A click into the plate box, which still shows the plate of the entry just
// confirmed, selects that plate, as Tab does: the plate typed next replaces
// it, whatever its length and wherever the click fell.
TEST_F(Foco, AClickIntoThePlateBoxSelectsThePlateItHolds) {
  Dados::InsereModelo("GOL");
  frmEntrada* e = AbreEntrada();
  struct Caso {
    const char* confirmada;
    int ondeClica;  // index of the character clicked
    const char* digitada;
  };
  for (const Caso& c : {Caso{"DEF123", 3, "xyz7777"}, Caso{"GHI4567", 7, "jkl8888"}}) {
    SCOPED_TRACE(c.confirmada);
    QTest::mouseClick(e->cmdNovaEntrada, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(Atual(), e->optAvulso);
    QTest::keyClick(Atual(), Qt::Key_Return);
    QTest::keyClick(Atual(), Qt::Key_Return);
    ASSERT_EQ(Atual(), e->txtPlaca);
    QTest::keyClicks(e->txtPlaca, c.confirmada);
    QTest::mouseClick(e->cmdConfirma, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(Conexao.Valor("Select Count(*) From Movto Where Placa = ?", {QString::fromLatin1(c.confirmada)}).toInt(), 1);
    ASSERT_EQ(S(e->txtPlaca->text()), c.confirmada);
    ASSERT_NE(Atual(), e->txtPlaca);

    QTest::mouseClick(e->txtPlaca, Qt::LeftButton, {}, PontoDoCaractere(e->txtPlaca, c.ondeClica));
    QApplication::processEvents();
    ASSERT_EQ(Atual(), e->txtPlaca);
    EXPECT_EQ(S(e->txtPlaca->selectedText()), c.confirmada);
    QTest::keyClicks(e->txtPlaca, c.digitada);
    EXPECT_EQ(S(e->txtPlaca->text()), QString::fromLatin1(c.digitada).toUpper().toStdString());
  }
  FechaJanelas();
  Janelas::DefineAreaMdi(nullptr);
}
// A window without a parent shown over the main window (the printer notice)
// hands the keyboard back when it closes: the desk opened next gets the keys.
TEST_F(Foco, AModalNoticeGivesTheKeyboardBackWhenItCloses) {
  QMainWindow* principal = PrincipalComAreaMdi(1000, 700);  // deleted with the other windows
  Ativa(principal);
  auto* aviso = new QWidget;
  aviso->setAttribute(Qt::WA_DeleteOnClose);
  aviso->resize(200, 80);
  QTimer::singleShot(0, aviso, [aviso] {
    QApplication::setActiveWindow(aviso);
    aviso->close();
  });
  Janelas::MostraModal(aviso);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), principal);
  FechaJanelas();
  Janelas::DefineAreaMdi(nullptr);
}
// Activating the services window's frame again (a click on its title bar)
// gives the focus back to the customer box: no new arrival, the typed name
// stays.
TEST_F(Foco, TheFrameTakingTheFocusBackKeepsTheTypedCustomer) {
  QMainWindow* principal = PrincipalComAreaMdi(1200, 900);  // deleted with the other windows
  Ativa(principal);
  frmAdServ* s = JanelaUnica<frmAdServ>::Obtem();
  Janelas::MostraFilho(s);
  QApplication::processEvents();
  s->txtCliente->setEnabled(true);
  QTest::mouseClick(s->txtCliente, Qt::LeftButton, {}, s->txtCliente->rect().center());
  QTest::keyClicks(s->txtCliente, "jose");
  ASSERT_EQ(S(s->txtCliente->text()), "JOSE");
  // What the frame does on a click of its title bar: it takes the focus, then
  // gives it back to the control that had it.
  QWidget* moldura = s->parentWidget();
  ASSERT_NE(moldura, nullptr);
  moldura->setFocus(Qt::OtherFocusReason);
  s->txtCliente->setFocus(Qt::OtherFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(S(s->txtCliente->text()), "JOSE");
}
}  // namespace

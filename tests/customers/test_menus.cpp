// The main window's commands that open the customer windows.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "ConectaADO.h"
#include "AbreJanela.h"
#include "Fixture.h"
#include "Janelas.h"
#include "ModGloboVar.h"
#include "frmBaixaConv.h"
#include "frmBaixaMens.h"
#include "frmMensagem.h"
#include "frmClientes.h"
#include "frmConvenios.h"
#include "frmPrincipal.h"
#include "frmSupervisor.h"

namespace {
// Fixture that starts each test on the one main window, shown and active; the modal hook closes
// each window it is handed, so no modal window opened by a command stalls a test.
class MenusClientes : public TesteBanco {
 protected:
  void SetUp() override {
    TesteBanco::SetUp();
    Janelas::DefineGanchoModal([](QWidget* w) { w->close(); });
    p = JanelaUnica<frmPrincipal>::Obtem();
    p->show();
    p->activateWindow();
    // Key clicks are sent to the main window, so the test stops here if it never becomes active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(p));
  }
  frmPrincipal* p = nullptr;
};

// The customer register opens from its menu item, from F2 and from the Clientes toolbar button,
// always as a child of the main window; triggering the menu while it is open gives back the same
// window.
TEST_F(MenusClientes, RegistersOpenFromTheirMenuItemsKeyAndToolbarButton) {
  p->mnuMensalistas->trigger();
  frmClientes* c = JanelaUnica<frmClientes>::Atual();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->isVisible());
  EXPECT_TRUE(p->isAncestorOf(c));
  p->mnuMensalistas->trigger();
  EXPECT_EQ(JanelaUnica<frmClientes>::Atual(), c) << "an open window is brought forward";
  c->close();
  // Lets the close be handled before F2 is pressed, so Atual then refers to a window opened by the
  // key.
  Processa();
  p->activateWindow();
  QTest::keyClick(p, Qt::Key_F2);
  Processa();
  ASSERT_NE(JanelaUnica<frmClientes>::Atual(), nullptr);
  JanelaUnica<frmClientes>::Atual()->close();
  Processa();
  auto* b = qobject_cast<QToolButton*>(p->Toolbar1->widgetForAction(p->BotaoToolbar("Clientes")));
  ASSERT_NE(b, nullptr);
  QTest::mouseClick(b, Qt::LeftButton);
  Processa();
  EXPECT_NE(JanelaUnica<frmClientes>::Atual(), nullptr);

  p->mnuConvenios->trigger();
  ASSERT_NE(JanelaUnica<frmConvenios>::Atual(), nullptr);
  EXPECT_TRUE(JanelaUnica<frmConvenios>::Atual()->isVisible());
}

// With full access the monthly payment window opens at once; once the operator's access is PARCIAL
// and the connection is made again, the command opens the supervisor login instead, with
// AbrirBaixaMens set, and a valid login clears the flag and opens the window.
TEST_F(MenusClientes, MonthlyPaymentOpensAtOnceForTotalAndThroughTheSupervisorForParcial) {
  p->mnuBaixarMens->trigger();
  ASSERT_NE(JanelaUnica<frmBaixaMens>::Atual(), nullptr);
  EXPECT_TRUE(JanelaUnica<frmBaixaMens>::Atual()->isVisible());
  JanelaUnica<frmBaixaMens>::Atual()->close();
  Processa();

  Conexao.Execute("Update Operador Set TipoAcesso = 'PARCIAL'");
  ConectaADO::ConectaBanco();
  p->mnuBaixarMens->trigger();
  EXPECT_EQ(JanelaUnica<frmBaixaMens>::Atual(), nullptr);
  EXPECT_TRUE(ModGloboVar::AbrirBaixaMens);
  frmSupervisor* s = JanelaUnica<frmSupervisor>::Atual();
  ASSERT_NE(s, nullptr);
  QTest::keyClicks(s->TX[0], kUsuario);
  QTest::keyClicks(s->TX[1], kSenha);
  QTest::mouseClick(s->cmdOK, Qt::LeftButton);
  Processa();
  EXPECT_FALSE(ModGloboVar::AbrirBaixaMens);
  ASSERT_NE(JanelaUnica<frmBaixaMens>::Atual(), nullptr);
  EXPECT_TRUE(JanelaUnica<frmBaixaMens>::Atual()->isVisible());
}
// With no company stored the settlement window stays closed and the notice is left in
// TextoMensagem; one stored company is enough for it to open as a child of the main window.
TEST_F(MenusClientes, AgreementSettlementOpensWhenACompanyIsRegistered) {
  p->mnuBaixaConv->trigger();
  Processa();
  EXPECT_EQ(JanelaUnica<frmBaixaConv>::Atual(), nullptr);
  EXPECT_EQ(ModGloboVar::TextoMensagem, QStringLiteral("NÃO EXISTE CONVENIO CADASTRADO"));
  Conexao.Execute("Insert Into Convenios (Empresa, Status) Values ('PADARIA', 'ATIVO')");
  p->mnuBaixaConv->trigger();
  Processa();
  ASSERT_NE(JanelaUnica<frmBaixaConv>::Atual(), nullptr);
  EXPECT_TRUE(JanelaUnica<frmBaixaConv>::Atual()->isVisible());
  EXPECT_TRUE(p->isAncestorOf(JanelaUnica<frmBaixaConv>::Atual()));
}
}  // namespace

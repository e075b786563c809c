// The supervisor dialog: requests served by a "TOTAL" login, the three tries
// and the one-time authorisation to cancel services.
#include <QPointer>

#include "AcessoTeste.h"
#include "frmSupervisor.h"

#include "frmCancelaTicket.h"
#include "frmPrincipal.h"

namespace {
// Each test starts with the restricted operator JOAO logged in, so a gated command needs a TOTAL
// login in the supervisor dialog; the ADMIN login the tests type is the one that succeeds.
class Supervisor : public TesteAcesso {
 protected:
  void SetUp() override {
    TesteAcesso::SetUp();
    // a restricted operator is working
    InsereUsuario("JOAO", "JJ", "PARCIAL");
    // The Operador row and OperadorAtual are both set because the first test checks that both
    // still read JOAO after the supervisor login.
    Conexao.Execute("Update Operador Set Operador = 'JOAO', TipoAcesso = 'PARCIAL'");
    ModGloboVar::OperadorAtual = "JOAO";
  }
  // As a gated command does: show the dialog, then set the request.
  frmSupervisor* Pede(bool& pedido) {
    auto* w = JanelaUnica<frmSupervisor>::Obtem();
    Janelas::MostraSemModal(w);
    pedido = true;
    if (!observado_.contains(w)) {
      msgs.Observa(w->LblMens);
      observado_ << w;
    }
    Ativa(w);
    return w;
  }
  // Return in the user box moves on as an operator would; the password is typed into TX[1] and
  // then OK is clicked.
  void Entra(frmSupervisor* w, const QString& usuario, const QString& senha) {
    Digita(w->TX[0], usuario);
    QTest::keyClick(w->TX[0], Qt::Key_Return);
    QTest::keyClicks(w->TX[1], senha);
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
  }
  Mensagens msgs;
  QList<QObject*> observado_;
};

// F8 from a PARCIAL session shows the supervisor dialog instead of the cancel window; only after
// the login does frmCancelaTicket open, with the request flag consumed and the try counter back at
// 3.
TEST_F(Supervisor, ParcialOperatorsTicketCancellationOpensAfterATotalLogin) {
  using namespace ModGloboVar;
  frmPrincipal* p = JanelaUnica<frmPrincipal>::Obtem();
  Ativa(p);
  QTest::keyClick(p, Qt::Key_F8);  // "Cancelar Ticket"

  // QPointer because the dialog may be deleted when it closes; the later check accepts either
  // deleted or hidden.
  QPointer<frmSupervisor> w = JanelaUnica<frmSupervisor>::Atual();
  ASSERT_TRUE(w && w->isVisible());
  EXPECT_TRUE(AbrirCancelaTicket);
  EXPECT_EQ(JanelaUnica<frmCancelaTicket>::Atual(), nullptr);
  EXPECT_EQ(S(w->windowTitle()), "Controle de Acesso");
  EXPECT_EQ(S(w->LblMens->text()), "Mensagem");
  EXPECT_EQ(S(w->TX[0]->text()), "");
  for (QLineEdit* t : w->TX) EXPECT_EQ(t->echoMode(), QLineEdit::Password);

  // Observed here rather than through Pede because F8, not the fixture, opened this dialog.
  msgs.Observa(w->LblMens);
  Ativa(w);
  // The name is typed in lower case and still succeeds.
  Entra(w, "admin", "senha1");

  EXPECT_EQ(S(msgs.lista), "Login obteve sucesso!! | Seja Bem-Vindo..");
  EXPECT_TRUE(!w || !w->isVisible());
  EXPECT_FALSE(AbrirCancelaTicket);
  EXPECT_TRUE(AutorizadoSupervisor);
  EXPECT_EQ(frmSupervisor::Tentativas, 3);
  frmCancelaTicket* cancela = JanelaUnica<frmCancelaTicket>::Atual();
  ASSERT_NE(cancela, nullptr);
  EXPECT_TRUE(cancela->isVisible());
  EXPECT_TRUE(p->isAncestorOf(cancela));  // a child of the main window
  // nobody was logged in or out
  EXPECT_EQ(S(Operador("Operador")), "JOAO");
  EXPECT_EQ(S(ModGloboVar::OperadorAtual), "JOAO");
  EXPECT_EQ(S(Janelas::Painel(3)), "JOAO");
}

TEST_F(Supervisor, RequestsMadeWhileOpenAddUpAndOneLoginServesThemAll) {
  using namespace ModGloboVar;
  // Typing in upper case here shows the login also takes the name as typed this way.
  frmSupervisor* w = Pede(AbrirCancelaTicket);
  Digita(w->TX[0], "AD");
  EXPECT_EQ(Pede(AbrirSangria), w);
  EXPECT_EQ(Pede(AbrirBaixaMens), w);
  EXPECT_EQ(S(w->TX[0]->text()), "AD");  // brought to the front as it was
  // Appended to the kept "AD", this makes "ADMIN".
  QTest::keyClicks(w->TX[0], "MIN");
  QTest::keyClicks(w->TX[1], "SENHA1");
  QTest::mouseClick(w->cmdOK, Qt::LeftButton);
  EXPECT_FALSE(AbrirCancelaTicket);
  EXPECT_FALSE(AbrirSangria);
  EXPECT_FALSE(AbrirBaixaMens);
  EXPECT_TRUE(AutorizadoSupervisor);
}

// Tentativas starts at 3 and loses one per failed press: two wrong passwords leave 1, and the
// third press fails whatever is typed, clears every request flag and sets the counter back to 3.
TEST_F(Supervisor, TwoWrongTriesThenTheThirdPressGivesUpAndDropsEveryRequest) {
  using namespace ModGloboVar;
  QPointer<frmSupervisor> w = Pede(AbrirCancelaTicket);
  // Set directly, without showing the dialog, to show that giving up drops this flag as well.
  AbrirSangria = true;

  for (int i = 0; i < 2; ++i) {
    msgs.lista.clear();
    Entra(w, "ADMIN", "ERRADA");
    EXPECT_EQ(S(msgs.lista), "Senha inválida... | Tente novamente... | Bem-Vindo..");
    EXPECT_EQ(S(w->TX[0]->text()), "");
    EXPECT_EQ(S(w->TX[1]->text()), "");
    // After each failure both boxes are emptied and focus returns to the user box for the next
    // try.
    EXPECT_EQ(QApplication::focusWidget(), w->TX[0]);
    EXPECT_TRUE(w->isVisible());
  }
  EXPECT_EQ(frmSupervisor::Tentativas, 1);

  msgs.lista.clear();
  Entra(w, "ADMIN", "SENHA1");  // whatever is typed now
  EXPECT_EQ(S(msgs.lista), "Foi a terceira tentativa... | Contate o supervisor... | Até mais....");
  EXPECT_TRUE(!w || !w->isVisible());
  EXPECT_FALSE(AbrirCancelaTicket);
  EXPECT_FALSE(AbrirSangria);
  EXPECT_FALSE(AutorizadoSupervisor);
  EXPECT_EQ(JanelaUnica<frmCancelaTicket>::Atual(), nullptr);
  EXPECT_EQ(frmSupervisor::Tentativas, 3);
}

// JOAO's password is right, but a PARCIAL account cannot authorise: no message, the name stays,
// the request stays pending, and the press still costs a try (3 to 2).
TEST_F(Supervisor, ParcialUserCannotAuthoriseAndTheTryCounts) {
  using namespace ModGloboVar;
  frmSupervisor* w = Pede(AbrirCancelaTicket);
  msgs.lista.clear();
  Entra(w, "JOAO", "JJ");
  EXPECT_TRUE(msgs.lista.isEmpty());
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(S(w->TX[0]->text()), "JOAO");
  EXPECT_TRUE(AbrirCancelaTicket);
  EXPECT_FALSE(AutorizadoSupervisor);
  EXPECT_EQ(frmSupervisor::Tentativas, 2);
}

// No request flag is set here, so a correct TOTAL login has nothing to serve and still takes the
// counter from 3 to 2; the preset AutorizadoSupervisor is left true.
TEST_F(Supervisor, GoodLoginThatServesNothingCostsATry) {
  ModGloboVar::AutorizadoSupervisor = true;
  auto* w = JanelaUnica<frmSupervisor>::Obtem();
  Ativa(w);
  Entra(w, "ADMIN", "SENHA1");
  EXPECT_EQ(frmSupervisor::Tentativas, 2);
  EXPECT_TRUE(ModGloboVar::AutorizadoSupervisor);
}
}  // namespace

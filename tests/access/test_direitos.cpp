// Rights are checked when a restricted action runs: a window opened by a
// "TOTAL" operator and still open after a change to a "PARCIAL" one writes
// nothing for the new operator. A supervisor's authorisation holds for the
// operator it was given to.
#include <QComboBox>
#include <QListWidget>
#include <QPointer>

#include "AcessoTeste.h"
#include "DadosPatio.h"
#include "Dados.h"
#include "frmAltSenha.h"
#include "frmBaixaMens.h"
#include "frmCancelaTicket.h"
#include "frmSupervisor.h"
#include "frmUsuario.h"

namespace {
class Direitos : public TesteAcesso {
 protected:
  void SetUp() override {
    TesteAcesso::SetUp();
    // The status panel starts on ADMIN, the fixture's first operator; PassaPara later sets it to
    // each new name.
    Janelas::DefinePainel(3, "ADMIN");
    InsereUsuario("JOAO", "JJ", "PARCIAL");
    InsereUsuario("MARIA", "MM", "PARCIAL");
  }
  // The operator change as it writes the operator record.
  static void PassaPara(const QString& nome, const QString& nivel) {
    // Sets the three things a good login is checked to set (operator record, OperadorAtual, panel
    // 3) without any dialog, so a window already open faces a new operator.
    ModAcesso::GravaOperador(nome, nivel);
    ModGloboVar::OperadorAtual = nome;
    Janelas::DefinePainel(3, nome);
  }
  // Checks for exactly one refusal box with this text and title, then empties the list so the next
  // check starts from no boxes.
  void Recusado(const QString& acao) {
    ASSERT_EQ(caixas->Mostradas().size(), 1u);
    EXPECT_EQ(S(caixas->Mostradas()[0].texto), S("Somente um usuário com nível de acesso TOTAL pode " + acao + "."));
    EXPECT_EQ(S(caixas->Mostradas()[0].titulo), "Atenção!");
    caixas->Limpa();
  }
  // The first value of the query as an int, used for counts.
  static int Conta(const QString& sql, const Params& p = {}) { return Conexao.Valor(sql, p).toInt(); }
};

// One window, opened while ADMIN is the operator, is used under JOAO and then under ADMIN again:
// the check follows the operator at each click, not the one who opened the window.
TEST_F(Direitos, UsersWindowLeftOpenAddsAndDeletesNothingForAPartialOperator) {
  QPointer<frmUsuario> w = JanelaUnica<frmUsuario>::Obtem();
  Ativa(w);
  PassaPara("JOAO", "PARCIAL");

  Digita(w->TX[0], "novo");
  w->cboTipoAcesso->setCurrentText("TOTAL");
  Digita(w->TX[1], "n1");
  QTest::mouseClick(w->BT[0], Qt::LeftButton);
  Recusado("cadastrar usuários");
  // The name is typed in lower case but looked up in upper case, the form the last part of the
  // test finds stored.
  EXPECT_EQ(Conta("Select Count(*) From Acesso Where Usuario = 'NOVO'"), 0);

  w->TX[0]->clear();
  w->TX[1]->clear();
  Digita(w->TX[0], "maria");
  Digita(w->TX[1], "mm");
  QTest::mouseClick(w->BT[2], Qt::LeftButton);
  Recusado("excluir usuários");
  EXPECT_EQ(Conta("Select Count(*) From Acesso Where Usuario = 'MARIA'"), 1);

  // Back to a "TOTAL" operator, the same window adds.
  PassaPara("ADMIN", "TOTAL");
  w->TX[0]->clear();
  w->TX[1]->clear();
  Digita(w->TX[0], "novo");
  Digita(w->TX[1], "n1");
  QTest::mouseClick(w->BT[0], Qt::LeftButton);
  // No box at all: the add went through without any message.
  EXPECT_TRUE(caixas->Mostradas().empty());
  EXPECT_EQ(Conta("Select Count(*) From Acesso Where Usuario = 'NOVO'"), 1);
}

TEST_F(Direitos, PasswordWindowLeftOpenChangesNothingForAPartialOperator) {
  // The stored password is read beforehand, so the check compares with whatever form it is kept
  // in.
  const QString antes = Conexao.Valor("Select Senha From Acesso Where Usuario = 'ADMIN'").toString();
  QPointer<frmAltSenha> w = JanelaUnica<frmAltSenha>::Obtem();
  Ativa(w);
  PassaPara("JOAO", "PARCIAL");
  Digita(w->TX[0], "admin");
  Digita(w->TX[1], "outra");
  QTest::mouseClick(w->BT, Qt::LeftButton);
  Recusado("alterar senhas");
  EXPECT_EQ(S(Conexao.Valor("Select Senha From Acesso Where Usuario = 'ADMIN'")), S(antes));
}

// Two vehicles in the yard under tickets 15 and 16: one to cancel under JOAO's authorisation, one
// to try again under MARIA.
TEST_F(Direitos, TicketCancellationFollowsTheOperatorAtTheMomentOfCancelling) {
  using DadosPatio::EntraVeiculo;
  EntraVeiculo({.placa = "AAA1111", .ticket = 15, .vaga = 1});
  EntraVeiculo({.placa = "BBB2222", .ticket = 16, .vaga = 2});
  // One open movement row (ControleSaida 0) means the vehicle is still in the yard; a cancelled
  // ticket leaves the count at 0.
  auto aberta = [](const QString& placa) {
    return Conta("Select Count(*) From Movto Where Placa = ? And ControleSaida = 0", {placa});
  };
  auto cancela = [](frmCancelaTicket* w, const QString& ticket) {
    w->txtPesquisa->clear();
    w->txtPesquisa->setFocus();
    QTest::keyClicks(w->txtPesquisa, ticket);
    ASSERT_TRUE(w->cmdConfirma->isEnabled());
    QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);
  };

  // Opened by the "TOTAL" operator, then the operator changes.
  QPointer<frmCancelaTicket> w = JanelaUnica<frmCancelaTicket>::Obtem();
  Ativa(w);
  PassaPara("JOAO", "PARCIAL");
  cancela(w, "15");
  Recusado("cancelar tickets");
  EXPECT_EQ(aberta("AAA1111"), 1);

  // A supervisor of level "TOTAL" logs in for JOAO: JOAO cancels.
  ModGloboVar::AbrirCancelaTicket = true;
  // The flag set above marks what the supervisor dialog is asked to authorise; the dialog is shown
  // modeless so the test can drive it.
  frmSupervisor* s = JanelaUnica<frmSupervisor>::Obtem();
  Janelas::MostraSemModal(s);
  Ativa(s);
  Digita(s->TX[0], "admin");
  Digita(s->TX[1], "senha1");
  QTest::mouseClick(s->cmdOK, Qt::LeftButton);
  Descarta();
  // The supervisor's login must leave the same cancellation window current, so the rights it
  // grants are checked in that window.
  ASSERT_EQ(JanelaUnica<frmCancelaTicket>::Atual(), w.data());
  Ativa(w);
  cancela(w, "15");
  EXPECT_TRUE(caixas->Mostradas().empty());
  EXPECT_EQ(aberta("AAA1111"), 0);

  // The authorisation was JOAO's, not the next operator's.
  PassaPara("MARIA", "PARCIAL");
  cancela(w, "16");
  Recusado("cancelar tickets");
  EXPECT_EQ(aberta("BBB2222"), 1);
}

// The monthly-payment window is opened under ADMIN, then its payment and its cancellation are
// tried under JOAO, under JOAO with a supervisor's authorisation, and under MARIA.
TEST_F(Direitos, MonthlyPaymentAndCancellationFollowTheOperatorAtTheClick) {
  // A cash record, an open cash period for ADMIN holding 40 and ANA's monthly fee of 150 give the
  // payment something to book.
  Dados::InsereCaixa(Moeda::DeReais(100), Moeda::DeReais(50));
  Conexao.Execute("Insert Into MovCaixa (Operador, Abertura, Movto, Status) Values ('ADMIN', ?, ?, 0)",
                  {QDateTime(QDate(2026, 12, 14), QTime(8, 0)), Moeda::DeReais(40)});
  Conexao.Execute("Insert Into Mensalidades (Nome, Fone, Placa, DataVencto, Pago, ValorMens, Status) "
                  "Values ('ANA', '3333-4444', 'AAA1111', ?, 'SIM', ?, 'ATIVO')",
                  {QDate(2026, 12, 20), Moeda::DeReais(150)});
  // Joins the due date, the cash movement, every period's movement and the history count into one
  // string, so a write to any of these tables shows as a difference.
  auto estado = [] {
    return S(Conexao.Valor("Select DataVencto From Mensalidades").toString() + "|" +
             Conexao.Valor("Select Movimento From Caixa").toString() + "|" +
             Conexao.Valor("Select group_concat(Movto) From MovCaixa").toString() + "|" +
             Conexao.Valor("Select Count(*) From HistMensalistas").toString());
  };
  // Typing the client's name must fill the name box with ANA before any button is clicked.
  auto escolhe = [](frmBaixaMens* w) {
    w->txtCliente->clear();
    Digita(w->txtCliente, "ana");
    ASSERT_EQ(S(w->txtNome->text()), "ANA");
  };

  // Opened by the "TOTAL" operator, then the operator changes.
  QPointer<frmBaixaMens> w = JanelaUnica<frmBaixaMens>::Obtem();
  Ativa(w);
  PassaPara("JOAO", "PARCIAL");
  escolhe(w);
  const std::string antes = estado();
  QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);
  Recusado("baixar mensalidades");
  QTest::mouseClick(w->cmdCancelaLancto, Qt::LeftButton);
  Recusado("cancelar mensalidades");
  EXPECT_EQ(estado(), antes);

  // A supervisor of level "TOTAL" logs in for JOAO: JOAO books the payment.
  ModGloboVar::AbrirBaixaMens = true;
  frmSupervisor* s = JanelaUnica<frmSupervisor>::Obtem();
  Janelas::MostraSemModal(s);
  Ativa(s);
  Digita(s->TX[0], "admin");
  Digita(s->TX[1], "senha1");
  QTest::mouseClick(s->cmdOK, Qt::LeftButton);
  Descarta();
  ASSERT_EQ(JanelaUnica<frmBaixaMens>::Atual(), w.data());
  Ativa(w);
  // Answers yes to the confirmation asked before the payment is booked.
  caixas->Responde(Resposta::Sim);
  QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(S(caixas->Mostradas()[0].texto), "Deseja baixar mensalidade de ANA?");
  caixas->Limpa();
  EXPECT_EQ(Conta("Select Count(*) From HistMensalistas Where Valor > 0"), 1);
  // The due date moves on one month once the payment is booked.
  EXPECT_EQ(S(Conexao.Valor("Select DataVencto From Mensalidades")), "2027-01-20 00:00:00");

  // The authorisation was JOAO's, not the next operator's.
  PassaPara("MARIA", "PARCIAL");
  // The state after JOAO's payment, which MARIA's refused clicks must leave unchanged.
  const std::string depois = estado();
  QTest::mouseClick(w->cmdCancelaLancto, Qt::LeftButton);
  Recusado("cancelar mensalidades");
  escolhe(w);
  QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);
  Recusado("baixar mensalidades");
  EXPECT_EQ(estado(), depois);
}
}  // namespace

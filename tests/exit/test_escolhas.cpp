// The services choice and the agreement choice, reached from the exit desk as
// an attendant reaches them.
#include <QGroupBox>
#include <QRadioButton>
#include <QTimer>

#include "BaseSaida.h"
#include "FechaEstadia.h"
#include "frmOpcaoPagto.h"
#include "frmPagto.h"
#include "frmSaidaConv.h"
#include "frmSelConvenio.h"

using namespace DadosPatio;

namespace {

// With a pending service order for MMM3333, "&Avulso" on that plate opens the services choice; the
// sound file and switch let a debit play Saida.wav.
class Servicos : public BaseSaida {
 protected:
  void SetUp() override {
    BaseSaida::SetUp();
    CriaPedido("MMM3333", 17, 4, {{1, "LAVAGEM", Moeda::DeRaw(250049)}});
    EscreveSom();
    Conexao.Execute("Update Empresa Set AtivarSom = 1");
  }

  // Presses "&Avulso" for the monthly customer; the services choice comes up
  // modally and the action drives it.
  void Avulso(std::function<void(frmOpcaoPagto*)> acao) {
    // Runs when the choice opens modally. It records the window's texts before the action, since
    // the action may close the window, and it starts a recorder on LblMensagem for the messages
    // shown while processing.
    Janelas::DefineGanchoModal([this, acao](QWidget* w) {
      auto* o = qobject_cast<frmOpcaoPagto*>(w);
      ASSERT_NE(o, nullptr);
      opcao = o;
      msgs = std::make_unique<GravadorMensagens>(o->LblMensagem);
      lblMens = o->LblMens->text();
      mensagem = o->LblMensagem->text();
      titulo = o->windowTitle();
      acao(o);
    });
    Mostra("MMM");
    QTest::mouseClick(desk->cmdConfirma, Qt::LeftButton);
    QApplication::processEvents();
  }

  // A QPointer, so the tests can see whether the choice was deleted or only hidden.
  QPointer<frmOpcaoPagto> opcao;
  std::unique_ptr<GravadorMensagens> msgs;
  QString lblMens, mensagem, titulo;
};

// Voltar, and Esc after it, leave every table, every payment and the desk's stay as they were.
TEST_F(Servicos, ShowsThePendingAmountAndVoltaChangesNothing) {
  const QStringList antes = Tudo();
  Avulso([](frmOpcaoPagto* o) {
    // Receber is the option checked by default.
    EXPECT_TRUE(o->OptReceber->isChecked());
    QTest::mouseClick(o->cmdVolta, Qt::LeftButton);
  });
  EXPECT_EQ(titulo, "Serviços");
  EXPECT_EQ(lblMens, QStringLiteral("EXISTE SERVIÇOS PENDENTES NO VALOR DE R$ 25,00"));
  EXPECT_EQ(mensagem, QStringLiteral("ESCOLHA UMA OPÇÃO"));
  EXPECT_TRUE(opcao.isNull() || !opcao->isVisible());
  EXPECT_EQ(Tudo(), antes);
  EXPECT_TRUE(pagamentos.isEmpty());
  EXPECT_EQ(desk->txtPlaca->text(), "MMM3333");
  EXPECT_EQ(SaidaAtual::Le().codMovto, mens);
  // Esc closes it the same way.
  Avulso([](frmOpcaoPagto* o) { QTest::keyClick(o->OptReceber, Qt::Key_Escape); });
  EXPECT_TRUE(opcao.isNull() || !opcao->isVisible());
  EXPECT_EQ(Tudo(), antes);
}

// The flag is up while the payment opener runs (the recorder sees 1) and is cleared once it
// returns.
TEST_F(Servicos, ReceberAgoraOpensThePaymentForTheServicesOnlyAndTheFlagEndsWithIt) {
  const QStringList antes = Tudo();
  Avulso([](frmOpcaoPagto* o) { QTest::mouseClick(o->cmdConfirma, Qt::LeftButton); });
  EXPECT_EQ(pagamentos, QStringList{"modal cobrarServicos=1 convenio=0"});
  EXPECT_FALSE(ModGloboVar::CobrarServicosMensalista);
  // MMM3333 entered at 08:00:00 and the clock reads 10:00:30, giving 2 hours and 0 minutes, with
  // the 30 seconds dropped.
  EXPECT_EQ(ModGloboVar::HorasPermanencia, 2);
  EXPECT_EQ(ModGloboVar::MinutosPermanencia, 0);
  EXPECT_EQ(Tudo(), antes);  // the payment dialog books, not this choice
}

TEST_F(Servicos, DebitarEmContaClosesTheStayAndLeavesServicesAndCash) {
  const QStringList caixa = Linhas("Caixa"), movCaixa = Linhas("MovCaixa"), saldo = Linhas("SaldoServico"),
                    itens = Linhas("ItensServicos");
  // The clock is 20 s past the display moment, so the stored exit time of 10:00:50 shows that
  // Saida is taken at confirmation.
  Relogio::Fixa(Mostrada().addSecs(20));
  Avulso([](frmOpcaoPagto* o) {
    o->OptDebitar->setChecked(true);
    QTest::mouseClick(o->cmdConfirma, Qt::LeftButton);
  });
  EXPECT_EQ(msgs->textos,
            (QStringList{"USUARIO MENSALISTA", "PROCESSANDO SAIDA...", "CONCLUIDO", "DIGITE A PLACA DO VEICULO"}));
  Recordset rs;
  rs.Open("Select Saida, Modalidade, VeiculosPatio, ValorCobrado, Permanencia, ControleSaida, Cancelados From Movto "
          "Where CodMovto = ?",
          Conexao, {mens});
  EXPECT_EQ(rs.Fields(0).Bruto().toString(), "2026-12-14 10:00:50");
  EXPECT_EQ(rs.Fields(1).Texto(), "MENSALISTA");
  // The stay's VeiculosPatio matches the Contador after the exit: 3 less this car.
  EXPECT_EQ(rs.Fields(2).Int(), 2);
  // Debited to the account, so nothing is charged now.
  EXPECT_EQ(rs.Fields(3).Bruto().toLongLong(), 0);
  EXPECT_EQ(rs.Fields(4).Texto(), "2 Horas :0 Minutos");
  EXPECT_TRUE(rs.Fields(5).Logico());
  EXPECT_FALSE(rs.Fields(6).Logico());
  // Space 3 is freed, while spaces 2 and 4 stay taken.
  EXPECT_EQ(Conta("Vagas", "Vaga = 3 And Status = 0"), 1);
  EXPECT_EQ(Conta("Vagas", "Status = 1"), 2);
  EXPECT_EQ(Conexao.Valor("Select VeiculosPatio From Contador").toInt(), 2);
  // A debit books no cash and leaves the service balance and items untouched.
  EXPECT_EQ(Linhas("Caixa"), caixa);
  EXPECT_EQ(Linhas("MovCaixa"), movCaixa);
  EXPECT_EQ(Linhas("SaldoServico"), saldo);
  EXPECT_EQ(Linhas("ItensServicos"), itens);
  EXPECT_FALSE(ModGloboVar::CobrarServicosMensalista);
  EXPECT_EQ(sons, QStringList{"Saida.wav"});
  EXPECT_TRUE(pagamentos.isEmpty());
  EXPECT_TRUE(opcao.isNull() || !opcao->isVisible());
  // The desk is empty and its list stays empty.
  for (QLineEdit* e : {desk->txtPlaca, desk->txtHoraEntrada, desk->txtHoraSaida, desk->txtTipo, desk->txtModelo,
                       desk->txtCor})
    EXPECT_EQ(e->text(), "");
  EXPECT_EQ(desk->List1->count(), 0);
  EXPECT_EQ(SaidaAtual::Le().codMovto, 0);
  EXPECT_TRUE(caixas->Mostradas().empty());
}

// The stay is closed by another writer while the choice is open, so the check at confirmation
// refuses it: no count changes, no sound, no CONCLUIDO.
TEST_F(Servicos, DebitarEmContaOfAStayNoLongerOpenIsRefused) {
  Avulso([](frmOpcaoPagto* o) {
    Conexao.Execute("Update Movto Set ControleSaida = 1, Permanencia = 'CANCELADO' Where Placa = 'MMM3333'");
    o->OptDebitar->setChecked(true);
    QTest::mouseClick(o->cmdConfirma, Qt::LeftButton);
  });
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, FechaEstadia::MensagemNaoAberta());
  EXPECT_FALSE(msgs->textos.contains("CONCLUIDO"));
  EXPECT_EQ(Conexao.Valor("Select VeiculosPatio From Contador").toInt(), 3);
  EXPECT_EQ(Conta("Vagas", "Status = 1"), 3);
  EXPECT_TRUE(sons.isEmpty());
}

TEST_F(Servicos, ReceberAgoraPricesTheServicesOnlyInThePaymentDialog) {
  UsaPagtoReal();
  const QStringList antes = Tudo();
  QString tituloPagto;
  bool flagNaCarga = false;
  Janelas::DefineGanchoModal([&](QWidget* w) {
    if (auto* o = qobject_cast<frmOpcaoPagto*>(w)) {
      QTest::mouseClick(o->cmdConfirma, Qt::LeftButton);
    } else if (auto* d = qobject_cast<frmPagto*>(w)) {
      tituloPagto = d->windowTitle();
      // Read while the dialog loads, which shows the flag is up during pricing.
      flagNaCarga = ModGloboVar::CobrarServicosMensalista;
      // Only the pending services are priced, at R$ 25,00.
      EXPECT_EQ(d->txtAPagar->text(), "R$ 25,00");
      d->cmdVolta->click();
    }
  });
  Mostra("MMM");
  QTest::mouseClick(desk->cmdConfirma, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(tituloPagto, QStringLiteral("Pagamento tipo:SERVIÇOS MENSALISTA"));
  EXPECT_TRUE(flagNaCarga);
  EXPECT_FALSE(ModGloboVar::CobrarServicosMensalista);  // cleared when the dialog closed
  EXPECT_EQ(Tudo(), antes);
}

// The parameter names the table whose updates are made to fail.
class FalhaDebitar : public Servicos, public ::testing::WithParamInterface<const char*> {};

TEST_P(FalhaDebitar, WritesNothingAndIsLoggedAndShown) {
  // The trigger aborts every update of the named table, so the debit fails at that step; an
  // unchanged Tudo shows that the earlier updates did not remain.
  Conexao.Execute(
      QStringLiteral("Create Trigger falha Before Update On %1 Begin Select Raise(Abort, 'falha'); End").arg(GetParam()));
  const QStringList antes = Tudo();
  Avulso([](frmOpcaoPagto* o) {
    o->OptDebitar->setChecked(true);
    QTest::mouseClick(o->cmdConfirma, Qt::LeftButton);
    // The choice is closed here, so the modal call returns even if the failed confirm left it
    // shown.
    o->close();
  });
  EXPECT_EQ(Tudo(), antes);
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, QStringLiteral("Verifique confirma em tela opção de pagamento"));
  EXPECT_TRUE(Log().contains("confirma em tela op"));
  EXPECT_TRUE(sons.isEmpty());
  EXPECT_EQ(SaidaAtual::Le().codMovto, mens);  // the desk keeps the stay
}

// Each of the three tables the debit updates fails in turn.
INSTANTIATE_TEST_SUITE_P(Passos, FalhaDebitar, ::testing::Values("Movto", "Vagas", "Contador"));

// ---------------------------------------------------------------- agreement choice

class Convenio : public BaseSaida {
 protected:
  // Shows the stay and presses C&onvenio. EXPECT is used instead of ASSERT because the helper
  // returns a value; callers get null when the choice did not open.
  frmSelConvenio* Escolha(const QString& placa) {
    Mostra(placa);
    QTest::mouseClick(desk->cmdConv, Qt::LeftButton);
    frmSelConvenio* s = JanelaUnica<frmSelConvenio>::Atual();
    EXPECT_NE(s, nullptr);
    EXPECT_TRUE(s && s->isVisible());
    return s;
  }
};

// Creditar (optEmpresa) is the default; the flag is raised when the choice opens and stays raised
// into the agreement exit, with no payment opened.
TEST_F(Convenio, CreditarOpensTheAgreementExitWithTheFlagRaised) {
  frmSelConvenio* s = Escolha("AAA");
  EXPECT_EQ(s->windowTitle(), ".");
  EXPECT_TRUE(s->optEmpresa->isChecked());
  EXPECT_TRUE(ModGloboVar::SaidaConvenio);
  QTest::mouseClick(s->cmdConfirma, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(JanelaUnica<frmSelConvenio>::Atual(), nullptr);
  frmSaidaConv* c = JanelaUnica<frmSaidaConv>::Atual();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->isVisible());
  // The frame shows the full plate although only AAA was typed.
  EXPECT_EQ(c->fraPlaca->title(), "Placa : AAA2222");
  EXPECT_TRUE(ModGloboVar::SaidaConvenio);
  EXPECT_TRUE(pagamentos.isEmpty());
}

// Whatever TarifaConvenio is, charging the user opens the modeless payment with the flag at 1 and
// lowers it afterwards; the desk is closed each round.
TEST_F(Convenio, CobrarDoUsuarioOpensThePaymentWhileTheFlagIsRaisedAndLowersItAfter) {
  for (bool tarifaConvenio : {true, false}) {
    Conexao.Execute("Update Empresa Set TarifaConvenio = ?", {tarifaConvenio});
    pagamentos.clear();
    frmSelConvenio* s = Escolha("AAA");
    s->optUsuario->setChecked(true);
    QTest::mouseClick(s->cmdConfirma, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(pagamentos, QStringList{"semModal convenio=1"});
    EXPECT_FALSE(ModGloboVar::SaidaConvenio);
    EXPECT_EQ(JanelaUnica<frmSelConvenio>::Atual(), nullptr);
    EXPECT_EQ(JanelaUnica<frmSaidaConv>::Atual(), nullptr);
    desk->close();
    QApplication::processEvents();
  }
}

TEST_F(Convenio, CobrarDoUsuarioPricesTheAgreementTariffOnlyWithTheSwitchOn) {
  UsaPagtoReal();
  for (bool tarifaConvenio : {true, false}) {
    Conexao.Execute("Update Empresa Set TarifaConvenio = ?", {tarifaConvenio});
    frmSelConvenio* s = Escolha("AAA");
    s->optUsuario->setChecked(true);
    QTest::mouseClick(s->cmdConfirma, Qt::LeftButton);
    QApplication::processEvents();
    frmPagto* d = JanelaUnica<frmPagto>::Atual();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    // With TarifaConvenio on the dialog prices as CONVENIO, and with it off as an ordinary casual
    // stay.
    EXPECT_EQ(d->windowTitle(), tarifaConvenio ? QStringLiteral("Pagamento tipo:CONVENIO")
                                               : QStringLiteral("Pagamento tipo:AVULSO HORA ADICIONAL ATIVA"))
        << tarifaConvenio;
    EXPECT_FALSE(ModGloboVar::SaidaConvenio);
    d->cmdVolta->click();
    QApplication::processEvents();
    desk->close();
    QApplication::processEvents();
  }
}

// Voltar leaves the agreement flag up, yet Avulso still prices with the ordinary tariffs even with
// the agreement switch on.
TEST_F(Convenio, VoltarThenAvulsoIsPricedWithTheOrdinaryTariffs) {
  UsaPagtoReal();
  Conexao.Execute("Update Empresa Set TarifaConvenio = 1");
  frmSelConvenio* s = Escolha("AAA");
  QTest::mouseClick(s->cmdVolta, Qt::LeftButton);
  QApplication::processEvents();
  QString titulo;
  Janelas::DefineGanchoModal([&](QWidget* w) {
    if (auto* d = qobject_cast<frmPagto*>(w)) {
      titulo = d->windowTitle();
      d->cmdVolta->click();
    }
  });
  desk->activateWindow();
  QTest::mouseClick(desk->cmdConfirma, Qt::LeftButton);
  EXPECT_EQ(titulo, QStringLiteral("Pagamento tipo:AVULSO HORA ADICIONAL ATIVA"));
}

TEST_F(Convenio, APaymentLeftOpenIsNotUsedForAnotherVehicle) {
  UsaPagtoReal();
  frmSelConvenio* s = Escolha("AAA");
  s->optUsuario->setChecked(true);
  QTest::mouseClick(s->cmdConfirma, Qt::LeftButton);
  QApplication::processEvents();
  QPointer<frmPagto> d = JanelaUnica<frmPagto>::Atual();  // modeless, priced for AAA2222
  ASSERT_TRUE(d);
  ASSERT_TRUE(d->isVisible());
  const QString titulo = d->windowTitle();
  // A pending order for MMM3333, so its "&Avulso" goes through the services choice.
  CriaPedido("MMM3333", 17, 4, {{1, "LAVAGEM", Moeda::DeRaw(250049)}});
  const QStringList antes = Tudo();
  QStringList modais;
  Janelas::DefineGanchoModal([&](QWidget* j) {
    modais << QString::fromLatin1(j->metaObject()->className());
    // The services choice takes "Receber Agora"; anything else is closed.
    if (auto* o = qobject_cast<frmOpcaoPagto*>(j)) QTest::mouseClick(o->cmdConfirma, Qt::LeftButton);
    else j->close();
  });
  // The desk goes on to other vehicles: "&Avulso" for a casual one and
  // "Receber Agora" for a monthly customer's services both ask for a payment
  // dialog, and both are refused.
  const QString recusa = QStringLiteral(
      "Existe um pagamento aberto para a placa AAA2222. Conclua ou feche esse pagamento antes de outra saída.");
  // MMM asks for a payment through the services choice and BBB asks directly; both are refused
  // while the AAA payment is open.
  for (const char* placa : {"MMM", "BBB"}) {
    SCOPED_TRACE(placa);
    caixas->Limpa();
    modais.clear();
    desk->activateWindow();
    QApplication::processEvents();
    // The box is cleared so each typed beginning starts a new search.
    desk->txtPlaca->clear();
    QTest::keyClicks(desk->txtPlaca, placa);
    ASSERT_EQ(SaidaAtual::Le().codMovto, QLatin1String(placa) == "BBB" ? curto : mens);
    QTest::mouseClick(desk->cmdConfirma, Qt::LeftButton);
    ASSERT_EQ(caixas->Mostradas().size(), 1u);
    EXPECT_EQ(caixas->Mostradas()[0].texto, recusa);
    // BBB opens no modal window, and MMM opens only the services choice before the refusal.
    EXPECT_EQ(modais, QLatin1String(placa) == "BBB" ? QStringList() : QStringList{"frmOpcaoPagto"});
    // The open dialog is the same object and is still priced for AAA2222.
    EXPECT_EQ(JanelaUnica<frmPagto>::Atual(), d.data());
    EXPECT_EQ(d->windowTitle(), titulo);
    EXPECT_EQ(Tudo(), antes);
    EXPECT_TRUE(desk->cmdConfirma->isEnabled());  // the refusal leaves "&Avulso" usable
    EXPECT_FALSE(ModGloboVar::CobrarServicosMensalista);
  }
  Janelas::DefineGanchoModal(nullptr);

  // The open dialog still books its own vehicle, with its own stay text; the
  // desk keeps BBB3333.
  caixas->Responde(Resposta::Nao);
  PagaEmDinheiro(d, "100");
  EXPECT_TRUE(d.isNull() || !d->isVisible());
  // From 06:50:00 to 10:00:30 is 3 h 10 min: the AAA stay's own duration, not BBB's.
  EXPECT_EQ(Conta("Movto", "CodMovto = ? And ControleSaida = 1 And Permanencia = '3 Horas :10 Minutos'", {avulso}),
            1);
  EXPECT_EQ(Conta("Movto", "CodMovto = ? And ControleSaida = 0", {curto}), 1);
  EXPECT_EQ(SaidaAtual::Le().codMovto, curto);
  // The desk still holds what was typed for BBB.
  EXPECT_EQ(desk->txtPlaca->text(), "BBB");
  EXPECT_EQ(desk->txtModelo->text(), "UNO");
  EXPECT_TRUE(desk->cmdConfirma->isEnabled());
  EXPECT_FALSE(desk->Timer1->isActive());  // no reload appending to the list it keeps
}

// Voltar leaves SaidaConvenio up, yet the next "&Avulso" lowers it before the opener runs, which
// records convenio=0.
TEST_F(Convenio, VoltarThenAvulsoPricesTheStayAsACasualOne) {
  frmSelConvenio* s = Escolha("AAA");
  QTest::mouseClick(s->cmdVolta, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(JanelaUnica<frmSelConvenio>::Atual(), nullptr);
  EXPECT_TRUE(ModGloboVar::SaidaConvenio);  // until the next "&Avulso"
  desk->activateWindow();
  QTest::mouseClick(desk->cmdConfirma, Qt::LeftButton);
  EXPECT_EQ(pagamentos, QStringList{"modal cobrarServicos=0 convenio=0"});
  // Esc closes the choice as "&Voltar" does.
  s = Escolha("AAA");
  // Esc closes the choice as "&Voltar" does, and no agreement exit opens.
  QTest::keyClick(s->optEmpresa, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(JanelaUnica<frmSelConvenio>::Atual(), nullptr);
  EXPECT_EQ(JanelaUnica<frmSaidaConv>::Atual(), nullptr);
}

}  // namespace

// Windows left open beside each other: the payment dialog opened without
// being modal by the agreement choice, the agreement exit window and the
// services window, each acting on a vehicle another one changed since it
// loaded. A booking checks what it priced is still stored, and otherwise
// books nothing and says so.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "AbreJanela.h"
#include "BaseSaida.h"
#include "Dados.h"
#include "frmAdServ.h"
#include "frmIncluiServ.h"
#include "frmSaidaConv.h"
#include "frmSelConvenio.h"

using namespace DadosPatio;

namespace {

// The payment's refusal when the plate's services changed after it was priced.
const QString kMudaram = QStringLiteral(
    "Os serviços da placa BBB3333 mudaram depois que o pagamento foi calculado (serviço incluído, pago ou cancelado "
    "em outra tela). Nada foi registrado: confira os novos valores e confirme de novo.");

class JanelasAbertas : public BaseSaida {
 protected:
  void SetUp() override {
    BaseSaida::SetUp();
    UsaPagtoReal();
    lavagem = CadastraServico("LAVAGEM SIMPLES", Moeda::DeCentavos(1500));
    // The convenience row of an order paid long ago, of another plate.
    CriaPedido("AAA2222", 16, 7, {{lavagem, "LAVAGEM SIMPLES", Moeda::DeCentavos(1500)}});
    Conexao.Execute("Update Contador Set UltimoPedido = 41");
  }

  // The desk shows the plate, "C&onvenio" and the choice given: the payment
  // dialog ("Cobrar do usuario valor de convenio", not modal) or the
  // agreement exit window ("Creditar para convenio empresa").
  QWidget* Convenio(const QString& placa, bool usuario) {
    Mostra(placa);
    QTest::mouseClick(desk->cmdConv, Qt::LeftButton);
    frmSelConvenio* s = JanelaUnica<frmSelConvenio>::Atual();
    if (!s) return nullptr;
    ClicaOpcao(usuario ? s->optUsuario : s->optEmpresa);
    QTest::mouseClick(s->cmdConfirma, Qt::LeftButton);
    Processa();
    if (usuario) return JanelaUnica<frmPagto>::Atual();
    return JanelaUnica<frmSaidaConv>::Atual();
  }

  // The services window, opened beside the others, with the plate chosen.
  static frmAdServ* Servicos(const QString& placa) {
    frmAdServ* s = AbreFilho<frmAdServ>();
    s->txtPesquisa->setFocus();
    s->txtPesquisa->clear();
    QTest::keyClicks(s->txtPesquisa, placa);
    return s;
  }

  // "I&ncluir Serviços" in the services window: the item dialog takes the
  // code, "&Confirma", "&Voltar". False when no item dialog opened. The
  // customer's name, when given, is typed first.
  bool IncluiServico(const QString& placa, const QString& cliente = {}) {
    frmAdServ* s = Servicos(placa);
    if (!cliente.isEmpty()) {
      s->txtCliente->setFocus();
      QTest::keyClicks(s->txtCliente, cliente);
    }
    bool abriu = false;
    Janelas::DefineGanchoModal([&](QWidget* j) {
      auto* d = qobject_cast<frmIncluiServ*>(j);
      ASSERT_NE(d, nullptr);
      abriu = true;
      d->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(d));
      d->txtCodigo->setFocus();
      QTest::keyClick(d->txtCodigo, Qt::Key_Backspace);
      QTest::keyClicks(d->txtCodigo, QString::number(lavagem));
      QTest::keyClick(d->txtCodigo, Qt::Key_Return);
      QTest::mouseClick(d->cmdConfirma, Qt::LeftButton);
      QTest::mouseClick(d->cmdVolta, Qt::LeftButton);
    });
    QTest::mouseClick(s->cmdIncServ, Qt::LeftButton);
    Janelas::DefineGanchoModal(nullptr);
    Processa();
    return abriu;
  }

  // The plate's order cancelled in the services window ("Sim" to its question).
  void CancelaServicos(const QString& placa) {
    frmAdServ* s = Servicos(placa);
    caixas->Responde(Resposta::Sim);
    QTest::mouseClick(s->cmdCancela, Qt::LeftButton);
    Processa();
  }

  // Back in the payment dialog: 30,00 in cash, Enter through the boxes, "&Confirma".
  static void Confirma(frmPagto* d) {
    d->activateWindow();
    Processa();
    d->txtDinheiro->setFocus();
    d->txtDinheiro->selectAll();
    QTest::keyClicks(d->txtDinheiro, "30");
    for (QLineEdit* c : {d->txtDinheiro, d->txtCheque, d->txtDesconto, d->txtRecebido, d->txtTroco})
      QTest::keyClick(c, Qt::Key_Return);
    QTest::mouseClick(d->cmdConfirma, Qt::LeftButton);
    Processa();
  }

  static QStringList ServicosDe(const QString& placa) {
    QStringList l = Linhas("SaldoServico").filter("|" + placa + "|");
    l << Linhas("ItensServicos").filter("|" + placa + "|");
    return l;
  }
  static QString Estadia(qint64 cod) {
    return Conexao
        .Valor("Select ControleSaida || '|' || Coalesce(ValorCobrado, '') From Movto Where CodMovto = ?", {cod})
        .toString();
  }

  qint64 lavagem = 0;
};

// ---------------------------------------------------------------- the payment dialog

TEST_F(JanelasAbertas, AServiceAddedWhileThePaymentIsOpenIsRefusedAndChargedAtTheNextConfirmation) {
  QPointer<frmPagto> d = qobject_cast<frmPagto*>(Convenio("BBB", true));
  ASSERT_TRUE(d);
  ASSERT_FALSE(d->isModal());
  EXPECT_EQ(d->txtServicos->text(), "R$ 0,00");
  const QString parque = d->txtAPagar->text();
  EXPECT_EQ(parque, "R$ 7,00");

  // With the dialog open, the services window adds "LAVAGEM SIMPLES" to the plate.
  ASSERT_TRUE(IncluiServico("BBB"));
  const QStringList servicos = ServicosDe("BBB3333");
  ASSERT_EQ(servicos.size(), 2);
  const QStringList antes = Tudo();

  Confirma(d);
  // Nothing is booked: the stay open, the cash as it was, the service still owed.
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, kMudaram);
  EXPECT_EQ(caixas->Mostradas()[0].icone, Icone::Exclamacao);
  EXPECT_EQ(Tudo(), antes);
  EXPECT_EQ(Estadia(curto), "0|");
  // The dialog shows the payment priced again, the service included; the
  // amounts typed are cleared.
  ASSERT_TRUE(d);
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(d->txtServicos->text(), "R$ 15,00");
  EXPECT_EQ(d->txtEstaciona->text(), "R$ 7,00");
  EXPECT_EQ(d->txtAPagar->text(), "R$ 22,00");
  EXPECT_EQ(d->txtDinheiro->text(), "0,0");
  EXPECT_TRUE(d->cmdConfirma->isEnabled());

  // Confirmed again, the service is charged and only then deleted.
  caixas->Responde(Resposta::Nao);  // no receipt
  Confirma(d);
  ASSERT_EQ(caixas->Mostradas().size(), 2u);
  EXPECT_EQ(caixas->Mostradas()[1].texto, "Deseja imprimir boleto de saida ?");
  EXPECT_EQ(Estadia(curto), "1|220000");
  EXPECT_EQ(Conexao.Valor("Select Movimento From Caixa").toLongLong(), 1500000 + 220000);
  EXPECT_EQ(Conexao.Valor("Select Movto From MovCaixa Where Status = 0").toLongLong(), 1500000 + 220000);
  EXPECT_TRUE(ServicosDe("BBB3333").isEmpty());
  EXPECT_EQ(Conta("HistServicos", "Placa = 'BBB3333' And Valor = 150000"), 1);
  EXPECT_EQ(ServicosDe("AAA2222").size(), 2);  // another plate's order stays
  EXPECT_TRUE(d.isNull() || !d->isVisible());
}

TEST_F(JanelasAbertas, AnOrderCancelledWhileThePaymentIsOpenIsNotChargedNorDeletedTwice) {
  QPointer<frmPagto> d = qobject_cast<frmPagto*>(Convenio("BBB", true));
  ASSERT_TRUE(d);
  ASSERT_TRUE(IncluiServico("BBB"));
  Confirma(d);  // refused: priced again with the service
  ASSERT_TRUE(d);
  ASSERT_EQ(d->txtAPagar->text(), "R$ 22,00");
  // The services window cancels the order while the dialog shows it.
  CancelaServicos("BBB");
  ASSERT_TRUE(ServicosDe("BBB3333").isEmpty());
  const QStringList antes = Tudo();
  caixas->Limpa();
  Confirma(d);
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, kMudaram);
  EXPECT_EQ(Tudo(), antes);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->txtServicos->text(), "R$ 0,00");
  EXPECT_EQ(d->txtAPagar->text(), "R$ 7,00");
  caixas->Responde(Resposta::Nao);
  Confirma(d);
  EXPECT_EQ(Estadia(curto), "1|70000");
  EXPECT_EQ(Conexao.Valor("Select Movimento From Caixa").toLongLong(), 1500000 + 70000);
}

// ---------------------------------------------------------------- the agreement exit

TEST_F(JanelasAbertas, AServiceAddedWhileTheAgreementExitIsOpenRefusesItsBooking) {
  Conexao.Execute("Insert Into Convenios (Empresa, DataCadastro, Periodo, ValorPeriodo, Status) "
                  "Values ('EMPRESA A', ?, '02:00', 100000, 'ATIVO')",
                  {QDate(2026, 1, 5)});
  QPointer<frmSaidaConv> w = qobject_cast<frmSaidaConv*>(Convenio("BBB", false));
  ASSERT_TRUE(w);
  w->lstConv->setCurrentRow(0);
  ASSERT_TRUE(w->cmdConfirma->isEnabled());

  ASSERT_TRUE(IncluiServico("BBB"));
  const QStringList antes = Tudo();
  w->activateWindow();
  Processa();
  QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);
  Processa();
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto,
            QStringLiteral("USUARIO COM SERVIÇOS PENDENTES: a placa BBB3333 tem serviços a pagar, incluídos em outra "
                           "tela. A saída de convênio não foi registrada. USE SAIDA COMO AVULSO, USE O DESCONTO DO "
                           "CONVENIO."));
  // Nothing booked: the stay still open, no agreement rows, the service owed.
  EXPECT_EQ(Tudo(), antes);
  EXPECT_EQ(Estadia(curto), "0|");
  EXPECT_EQ(Conta("MovConvenios") + Conta("HistConvenio"), 0);
  EXPECT_EQ(ServicosDe("BBB3333").size(), 2);
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(SaidaAtual::Le().codMovto, curto);  // the desk keeps the stay for "&Avulso"
}

// ---------------------------------------------------------------- the services window

// The services window shows the plate's order; the exit desk's "&Avulso"
// payment charges and deletes it; back in the services window, a button that
// acts on the order shown finds it gone: it does nothing, says so and shows
// what is stored.
struct BotaoServicos {
  const char* nome;
  QPushButton* frmAdServ::*botao;
};
void PrintTo(const BotaoServicos& b, std::ostream* os) { *os << b.nome; }

class PedidoPago : public JanelasAbertas, public ::testing::WithParamInterface<BotaoServicos> {};

TEST_P(PedidoPago, TheServicesWindowDoesNothingOnAnOrderPaidMeanwhile) {
  Dados::InstalaImpressora();
  ASSERT_TRUE(IncluiServico("BBB", "joao"));
  frmAdServ* s = JanelaUnica<frmAdServ>::Atual();
  ASSERT_EQ(s->txtPedido->text(), "42");
  ASSERT_EQ(s->txtTotal->text(), "R$ 15,00");
  ASSERT_EQ(s->txtCliente->text(), "JOAO");

  // The exit desk: "&Avulso", the payment dialog (modal) charges the service.
  bool pagou = false;
  Janelas::DefineGanchoModal([&](QWidget* j) {
    auto* d = qobject_cast<frmPagto*>(j);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->txtAPagar->text(), "R$ 22,00");
    caixas->Responde(Resposta::Nao);
    Confirma(d);
    pagou = true;
  });
  Mostra("BBB");
  QTest::mouseClick(desk->cmdConfirma, Qt::LeftButton);
  Janelas::DefineGanchoModal(nullptr);
  Processa();
  ASSERT_TRUE(pagou);
  ASSERT_EQ(Estadia(curto), "1|220000");
  ASSERT_TRUE(ServicosDe("BBB3333").isEmpty());
  const QStringList antes = Tudo() + Linhas("HistServicos");
  const QByteArray impresso = Dados::Impresso();

  // Back in the services window, which still shows order 42.
  s->activateWindow();
  Processa();
  ASSERT_EQ(s->txtPedido->text(), "42");
  caixas->Limpa();
  bool dialogo = false;
  Janelas::DefineGanchoModal([&](QWidget* j) {
    dialogo = true;
    j->close();
  });
  QTest::mouseClick(s->*GetParam().botao, Qt::LeftButton);
  Janelas::DefineGanchoModal(nullptr);
  Processa();

  const QString aviso = QStringLiteral(
      "O pedido 42 da placa BBB3333 mudou em outra tela (foi pago, cancelado ou teve serviços incluídos). Nada foi "
      "feito: a tela mostra agora o que está gravado.");
  // Only that is said: no question to cancel an order no longer owed.
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, aviso);
  EXPECT_EQ(caixas->Mostradas()[0].icone, Icone::Exclamacao);
  // The paid order's history stays, nothing is printed, no item dialog.
  EXPECT_EQ(Tudo() + Linhas("HistServicos"), antes);
  EXPECT_EQ(Conta("HistServicos", "Placa = 'BBB3333' And Pedido = 42"), 1);
  EXPECT_EQ(Dados::Impresso(), impresso);
  EXPECT_FALSE(dialogo);
  // The vehicle has left: the window shows no order, and no more BBB3333.
  // Nor the customer of the order that left with it.
  for (QLineEdit* e : {s->txtPlaca, s->txtPedido, s->txtTotal, s->txtCliente, s->txtFone}) EXPECT_EQ(e->text(), "");
  EXPECT_EQ(s->LblMens->text(), "Digite a placa...");
  EXPECT_TRUE(s->List1->findItems("BBB3333", Qt::MatchExactly).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Botoes, PedidoPago,
                         ::testing::Values(BotaoServicos{"Cancelar", &frmAdServ::cmdCancela},
                                           BotaoServicos{"Imprimir", &frmAdServ::cmdImpServ},
                                           BotaoServicos{"Incluir", &frmAdServ::cmdIncServ}),
                         [](const auto& i) { return std::string(i.param.nome); });

}  // namespace

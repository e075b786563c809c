// Windows left open beside each other: the payment dialog opened without
// being modal by the agreement choice, the agreement exit window, the
// services window, the monthly payment and the agreement settlement, each
// acting on a row another window changed or removed since it showed it. A
// booking checks what it priced is still stored, and otherwise books nothing,
// says so plainly and shows what is stored now.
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
#include "FechaEstadia.h"
#include "ModArquivoBanco.h"
#include "frmAdServ.h"
#include "frmBaixaConv.h"
#include "frmBaixaMens.h"
#include "frmCancelaTicket.h"
#include "frmClientes.h"
#include "frmConvenios.h"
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

// ---------------------------------------------------------------- refusals, then what the message asks

// A window shows a row; another window changes or removes it; the booking is
// refused with a plain sentence (never the error trap, nothing logged,
// nothing written), and the window shows what is stored now: doing what the
// sentence asks books the stored values, and a row that is gone is no longer
// shown nor offered.
enum class Onde {
  Mensalidade,    // "Baixar Mensalidade": ANA SILVA, fee R$ 150,50, "&Confirma"
  Estorno,        // the same window, "C&ancelar Lançamento"
  Fatura,         // "Movimento Convenio": company 1, one stay of R$ 10,00, "Baixar Débitos"
  Pagamento,      // the counter payment ("Cobrar do usuario valor de convenio") of BBB3333
  SaidaConvenio,  // the agreement exit ("Creditar para convenio empresa") of BBB3333
};
enum class Mudanca {
  Valor,            // the customer register stores the fee 160,00
  Vencto,           // the register moves the due date (or the payment date) to 20/01/2027
  Exclusao,         // "&Excluir" in the register: the customer's (monthly payment), else the company's
  TicketCancelado,  // "Cancela Ticket" cancels ticket 18 (BBB3333)
  ValorCadastrado,  // ANA SILVA stored without a fee; the customer register stores 160,00
  VenctoCadastrado, // ANA SILVA stored without a due date; the register stores 20/01/2027
  Periodo,          // the company register stores PADARIA's allowance 01:00
  ValorConvenio,    // the company register stores PADARIA's price 12,00
  Inativa,          // the company register sets PADARIA "INATIVO"
};
struct Recusada {
  const char* nome;
  Onde onde;
  Mudanca mudanca;
  bool removida;  // the row shown is gone
};
void PrintTo(const Recusada& c, std::ostream* os) { *os << c.nome; }
const Recusada kRecusadas[] = {
    {"MonthlyPaymentAfterTheFeeChanged", Onde::Mensalidade, Mudanca::Valor, false},
    {"MonthlyPaymentAfterTheDueDateMoved", Onde::Mensalidade, Mudanca::Vencto, false},
    {"MonthlyPaymentOfACustomerDeletedInTheRegister", Onde::Mensalidade, Mudanca::Exclusao, true},
    {"CancellationAfterTheFeeChanged", Onde::Estorno, Mudanca::Valor, false},
    {"CancellationOfACustomerDeletedInTheRegister", Onde::Estorno, Mudanca::Exclusao, true},
    {"SettlementAfterThePaymentDateMoved", Onde::Fatura, Mudanca::Vencto, false},
    {"SettlementOfACompanyDeletedInItsRegister", Onde::Fatura, Mudanca::Exclusao, true},
    {"CounterPaymentOfACancelledTicket", Onde::Pagamento, Mudanca::TicketCancelado, true},
    {"AgreementExitOfACancelledTicket", Onde::SaidaConvenio, Mudanca::TicketCancelado, true},
    {"MonthlyPaymentAfterAFeeWasStored", Onde::Mensalidade, Mudanca::ValorCadastrado, false},
    {"MonthlyPaymentAfterADueDateWasStored", Onde::Mensalidade, Mudanca::VenctoCadastrado, false},
    {"CancellationAfterAFeeWasStored", Onde::Estorno, Mudanca::ValorCadastrado, false},
    {"AgreementExitOfACompanyDeletedInItsRegister", Onde::SaidaConvenio, Mudanca::Exclusao, true},
    {"AgreementExitOfACompanySetInactive", Onde::SaidaConvenio, Mudanca::Inativa, true},
    {"AgreementExitAfterTheAllowanceChanged", Onde::SaidaConvenio, Mudanca::Periodo, false},
    {"AgreementExitAfterTheCompanysPriceChanged", Onde::SaidaConvenio, Mudanca::ValorConvenio, false},
};

class RecusaSemSaida : public JanelasAbertas, public ::testing::WithParamInterface<Recusada> {
 protected:
  void SetUp() override {
    JanelasAbertas::SetUp();
    // A customer of an older file may lack the fee or the due date the
    // register now asks for.
    Param vencto(QDate(2026, 12, 20)), valor(Moeda::DeCentavos(15050));
    if (GetParam().mudanca == Mudanca::VenctoCadastrado) vencto = Param(nullptr);
    if (GetParam().mudanca == Mudanca::ValorCadastrado) valor = Param(nullptr);
    Conexao.Execute("Insert Into Mensalidades (Nome, DataCadastro, Endereco, Bairro, Fone, Placa, DataVencto, Pago, "
                    "ValorMens, Modalidade, Status) Values ('ANA SILVA', ?, 'RUA B', 'CENTRO', '3333-4444', 'ANA1234', "
                    "?, 'SIM', ?, 'MENSAL', 'ATIVO')",
                    {QDate(2026, 12, 1), vencto, valor});
    for (const char* nome : {"PADARIA", "QUITANDA"})
      Conexao.Execute("Insert Into Convenios (Empresa, DataCadastro, Endereco, Bairro, Fone, Celular, DataVencto, "
                      "Periodo, ValorPeriodo, Observacao, Status) Values (?, ?, 'RUA X', 'CENTRO', '3333-4444', '', ?, "
                      "'02:00', ?, '', 'ATIVO')",
                      {nome, QDate(2026, 1, 1), QDate(2027, 1, 1), Moeda::DeReais(10)});
    Conexao.Execute("Insert Into MovConvenios (DataMov, Empresa, Periodo, Valor, NTicket, Placa, Modelo, Entrada, Saida, "
                    "Permanencia, Excedente, CodConvenio, Status) Values (?, 'PADARIA', '02:00', ?, 101, 'ABC1234', "
                    "'GOL', ?, ?, '01:30', '00:00', 1, 0)",
                    {QDate(2026, 12, 10), Moeda::DeReais(10), QDateTime(QDate(2026, 12, 10), QTime(8, 5)),
                     QDateTime(QDate(2026, 12, 10), QTime(9, 35))});
  }

  static void Clica(QPushButton* b) {
    ASSERT_TRUE(b->isEnabled()) << b->text().toStdString();
    QTest::mouseClick(b, Qt::LeftButton);
    Processa();
  }
  static void Entra(QWidget* c) {
    c->setFocus();
    Processa();
  }
  // The customer's name typed in the search box of the monthly payment, over
  // what it held.
  static void DigitaCliente(frmBaixaMens* m, const QString& nome) {
    m->activateWindow();
    Processa();
    Entra(m->txtCliente);
    m->txtCliente->selectAll();
    QTest::keyClick(m->txtCliente, Qt::Key_Delete);
    QTest::keyClicks(m->txtCliente, nome);
    Processa();
  }
  // The company's code chosen in the settlement's list with a click.
  static void EscolheEmpresa(frmBaixaConv* b, const QString& codigo) {
    const QList<QListWidgetItem*> itens = b->lstConv->findItems(codigo, Qt::MatchExactly);
    ASSERT_EQ(itens.size(), 1);
    QTest::mouseClick(b->lstConv->viewport(), Qt::LeftButton, {}, b->lstConv->visualItemRect(itens[0]).center());
    Processa();
  }
  // "&Excluir" in the register, on the row it shows (`nome`), answered "Sim".
  template <class T>
  void ExcluiNoCadastro(const char* nome) {
    T* r = AbreFilho<T>();
    ASSERT_EQ(r->TX[1]->text(), nome);
    caixas->Responde(Resposta::Sim);
    Clica(r->BT[2]);
  }
  // The change another window makes.
  void Muda(Mudanca m) {
    caixas->Limpa();
    switch (m) {
      case Mudanca::Periodo:
      case Mudanca::ValorConvenio:
      case Mudanca::Inativa: {
        // The company register: "A&lterar", the allowance, the price or the
        // status, "&Gravar".
        frmConvenios* r = AbreFilho<frmConvenios>();
        ASSERT_EQ(r->TX[1]->text(), "PADARIA");
        Clica(r->BT[1]);
        if (m == Mudanca::Inativa) {
          Entra(r->cboStatus);
          r->cboStatus->lineEdit()->selectAll();
          QTest::keyClicks(r->cboStatus->lineEdit(), "INATIVO");
        } else {
          QLineEdit* caixa = r->TX[m == Mudanca::Periodo ? 8 : 9];
          Entra(caixa);
          caixa->selectAll();
          QTest::keyClicks(caixa, m == Mudanca::Periodo ? "0100" : "12");
        }
        Clica(r->BT[3]);
        ASSERT_EQ(caixas->Textos().join('|'), "Os dados foram gravados com sucesso ! ");
        ASSERT_EQ(Linhas("Convenios").value(0).section('|', 8, 11),
                  m == Mudanca::Periodo         ? "01:00|100000||ATIVO"
                  : m == Mudanca::ValorConvenio ? "02:00|120000||ATIVO"
                                                : "02:00|100000||INATIVO");
        break;
      }
      case Mudanca::Valor:
      case Mudanca::Vencto:
      case Mudanca::ValorCadastrado:
      case Mudanca::VenctoCadastrado: {
        if (GetParam().onde == Onde::Fatura) {
          // The company register: "A&lterar", Data Pagto 20/01/2027, "&Gravar".
          frmConvenios* r = AbreFilho<frmConvenios>();
          ASSERT_EQ(r->TX[1]->text(), "PADARIA");
          Clica(r->BT[1]);
          Entra(r->TX[7]);
          QTest::keyClicks(r->TX[7], "20012027");
          Clica(r->BT[3]);
          ASSERT_EQ(Conexao.Valor("Select DataVencto From Convenios Where CodConv = 1").toString(),
                    "2027-01-20 00:00:00");
          break;
        }
        // The customer register (F2): "A&lterar", the fee or the due date, "&Gravar".
        frmClientes* r = AbreFilho<frmClientes>();
        ASSERT_EQ(r->TX[1]->text(), "ANA SILVA");
        Clica(r->BT[1]);
        if (m == Mudanca::Valor || m == Mudanca::ValorCadastrado) {
          Entra(r->TX[13]);
          QTest::keyClick(r->TX[13], Qt::Key_Backspace);
          QTest::keyClicks(r->TX[13], "160");
        } else {
          Entra(r->TX[11]);
          QTest::keyClicks(r->TX[11], "20012027");
        }
        Clica(r->BT[3]);
        ASSERT_EQ(caixas->Textos().join('|'), "Os dados foram gravados com sucesso ! ");
        if (m == Mudanca::Valor || m == Mudanca::ValorCadastrado)
          ASSERT_EQ(Moeda::DeRaw(Conexao.Valor("Select ValorMens From Mensalidades").toLongLong()),
                    Moeda::DeReais(160));
        else
          ASSERT_EQ(Conexao.Valor("Select DataVencto From Mensalidades").toString(), "2027-01-20 00:00:00");
        break;
      }
      case Mudanca::Exclusao: {
        if (GetParam().onde == Onde::Mensalidade || GetParam().onde == Onde::Estorno) {
          // The register keeps its last row: another customer is stored.
          Conexao.Execute("Insert Into Mensalidades (Nome, DataCadastro, Endereco, Bairro, Fone, Placa, DataVencto, "
                          "Pago, ValorMens, Modalidade, Status) Values ('BEATRIZ LIMA', ?, 'RUA C', 'CENTRO', "
                          "'3333-5555', 'BEA1234', ?, 'SIM', ?, 'MENSAL', 'ATIVO')",
                          {QDate(2026, 12, 1), QDate(2026, 12, 20), Moeda::DeReais(100)});
          ExcluiNoCadastro<frmClientes>("ANA SILVA");
          ASSERT_EQ(Conta("Mensalidades", "Nome = 'ANA SILVA'"), 0);
          break;
        }
        ExcluiNoCadastro<frmConvenios>("PADARIA");
        ASSERT_EQ(Conta("Convenios", "CodConv = 1"), 0);
        break;
      }
      case Mudanca::TicketCancelado: {
        frmCancelaTicket* c = AbreFilho<frmCancelaTicket>();
        c->txtPesquisa->setText("18");
        ASSERT_EQ(c->txtPlaca->text(), "BBB3333");
        Clica(c->cmdConfirma);
        ASSERT_EQ(Conta("Movto", "CodMovto = ? And Permanencia = 'CANCELADO'", {curto}), 1);
        c->close();
        Processa();
        break;
      }
    }
    caixas->Limpa();
  }
  QStringList Estado() {
    QStringList l = Tudo();
    for (const char* t : {"Mensalidades", "Convenios", "HistMensalistas"}) l << DadosPatio::Linhas(t);
    return l;
  }
};

TEST_P(RecusaSemSaida, TheRefusalIsPlainAndWhatItAsksBooksTheStoredValues) {
  const Recusada& c = GetParam();
  QPointer<frmBaixaMens> m;
  QPointer<frmBaixaConv> b;
  QPointer<QWidget> janela;
  QPushButton* botao = nullptr;
  QString mensagem;
  switch (c.onde) {
    case Onde::Mensalidade:
    case Onde::Estorno:
      m = AbreFilho<frmBaixaMens>();
      DigitaCliente(m, "ANA");
      ASSERT_EQ(m->txtNome->text(), "ANA SILVA");
      ASSERT_EQ(m->txtValor->text(), c.mudanca == Mudanca::ValorCadastrado ? "" : "R$ 150,50");
      ASSERT_EQ(m->txtDataVencto->text(), c.mudanca == Mudanca::VenctoCadastrado ? "" : "20/12/2026");
      ASSERT_TRUE(caixas->Mostradas().empty()) << caixas->Textos().join(" | ").toStdString();
      janela = m.data();
      botao = c.onde == Onde::Mensalidade ? m->cmdConfirma : m->cmdCancelaLancto;
      mensagem = c.removida ? "Mensalista não encontrado, escolha o cliente novamente"
                            : "Os valores do mensalista mudaram, escolha o cliente novamente";
      break;
    case Onde::Fatura:
      b = AbreFilho<frmBaixaConv>();
      b->Timer1_Timer();  // 300 ms after opening: company 1 chosen
      Processa();
      ASSERT_EQ(b->txtEmpresa->text(), "PADARIA");
      ASSERT_EQ(b->txtTotal->text(), "R$ 10,00");
      janela = b.data();
      botao = b->cmdBaixar;
      mensagem = c.removida ? "Esta empresa conveniada não existe mais: foi excluída em outra janela. Nada foi baixado."
                            : "Os valores do convênio mudaram em outra janela. Nada foi baixado: confira a empresa "
                              "mostrada novamente.";
      break;
    case Onde::Pagamento:
    case Onde::SaidaConvenio:
      janela = Convenio("BBB", c.onde == Onde::Pagamento);
      ASSERT_TRUE(janela);
      ASSERT_FALSE(janela->isModal());
      if (c.onde == Onde::SaidaConvenio) {
        auto* w = static_cast<frmSaidaConv*>(janela.data());
        w->lstConv->setCurrentRow(0);
        ASSERT_EQ(w->txtEmpresa->text(), "PADARIA");
        ASSERT_EQ(w->txtExcede->text(), "00:00");  // 1 h 55 min within 02:00
        botao = w->cmdConfirma;
      } else {
        botao = static_cast<frmPagto*>(janela.data())->cmdConfirma;
      }
      switch (c.mudanca) {
        case Mudanca::Exclusao:
          mensagem = "Esta empresa conveniada não existe mais: foi excluída em outra janela. A saída de convênio não "
                     "foi registrada: escolha outra empresa na lista.";
          break;
        case Mudanca::Inativa:
          mensagem = "A empresa conveniada PADARIA não está mais ativa: o cadastro dela foi alterado em outra janela. "
                     "A saída de convênio não foi registrada: escolha outra empresa na lista.";
          break;
        case Mudanca::Periodo:
        case Mudanca::ValorConvenio:
          mensagem = "Os dados da empresa conveniada PADARIA mudaram em outra janela. A saída de convênio não foi "
                     "registrada: confira o período e o valor mostrados agora e confirme a saída de novo.";
          break;
        default: mensagem = FechaEstadia::MensagemNaoAberta(); break;
      }
      break;
  }
  Muda(c.mudanca);
  const QStringList antes = Estado();
  QFile::remove(Config::CaminhoLogErros());

  // Back in the window, the booking: "Sim" to its question where it asks one.
  janela->activateWindow();
  Processa();
  if (c.onde == Onde::Pagamento) {
    Confirma(static_cast<frmPagto*>(janela.data()));
  } else {
    caixas->Responde(Resposta::Sim);
    Clica(botao);
  }
  ASSERT_FALSE(caixas->Mostradas().empty());
  EXPECT_EQ(caixas->Mostradas().back().texto, mensagem) << caixas->Textos().join(" | ").toStdString();
  for (const CaixaMostrada& x : caixas->Mostradas()) EXPECT_FALSE(x.texto.startsWith("Verifique")) << x.texto.toStdString();
  EXPECT_EQ(Estado(), antes) << "nothing written";
  EXPECT_TRUE(Log().isEmpty()) << "no error logged: " << Log().toStdString();
  Processa();

  caixas->Limpa();
  caixas->Responde(Resposta::Sim);
  switch (c.onde) {
    case Onde::Mensalidade:
    case Onde::Estorno: {
      ASSERT_TRUE(m);
      if (c.removida) {
        // No longer shown nor listed: typed again, the name finds nobody,
        // and the buttons have nothing to book.
        for (QLineEdit* e : {m->txtCod, m->txtNome, m->txtValor, m->txtDataVencto, m->txtTotalPagar})
          EXPECT_EQ(e->text(), "") << e->objectName().toStdString();
        EXPECT_TRUE(m->List1->findItems("ANA SILVA", Qt::MatchExactly).isEmpty());
        DigitaCliente(m, "ANA");
        EXPECT_EQ(m->txtNome->text(), "");
        QTest::mouseClick(botao, Qt::LeftButton);
        Processa();
        EXPECT_TRUE(caixas->Mostradas().empty()) << caixas->Textos().join(" | ").toStdString();
        EXPECT_EQ(Estado(), antes);
        break;
      }
      const bool valor = c.mudanca == Mudanca::Valor || c.mudanca == Mudanca::ValorCadastrado;
      // Refused, the window shows the customer as stored now.
      EXPECT_EQ(m->txtValor->text(), valor ? "R$ 160,00" : "R$ 150,50");
      EXPECT_EQ(m->txtDataVencto->text(), valor ? "20/12/2026" : "20/01/2027");
      // What the sentence asks: the customer chosen again by typing the name.
      DigitaCliente(m, "ANA");
      EXPECT_EQ(m->txtValor->text(), valor ? "R$ 160,00" : "R$ 150,50");
      EXPECT_EQ(m->txtDataVencto->text(), valor ? "20/12/2026" : "20/01/2027");
      Clica(botao);
      ASSERT_EQ(caixas->Mostradas().size(), 1u) << caixas->Textos().join(" | ").toStdString();
      const Moeda taxa = valor ? Moeda::DeReais(160) : Moeda::DeCentavos(15050);
      const Moeda lancado = c.onde == Onde::Mensalidade ? taxa : Moeda() - taxa;
      EXPECT_EQ(Conta("HistMensalistas", "Mensalidade = ? And Valor = ?", {taxa.Raw(), lancado.Raw()}), 1);
      EXPECT_EQ(Conexao.Valor("Select DataVencto From Mensalidades").toString(),
                c.onde == Onde::Mensalidade ? (valor ? "2027-01-20 00:00:00" : "2027-02-20 00:00:00")
                                            : (valor ? "2026-11-20 00:00:00" : "2026-12-20 00:00:00"));
      EXPECT_EQ(Moeda::DeRaw(Conexao.Valor("Select Movimento From Caixa").toLongLong()),
                Moeda::DeReais(150) + lancado);
      break;
    }
    case Onde::Fatura: {
      ASSERT_TRUE(b);
      if (c.removida) {
        // No longer shown nor listed; "Baixar Débitos" has nothing to settle.
        for (QLineEdit* e : {b->txtEmpresa, b->txtVencto, b->txtTotal}) EXPECT_EQ(e->text(), "");
        EXPECT_TRUE(b->lstConv->findItems("1", Qt::MatchExactly).isEmpty());
        EXPECT_EQ(b->GridConv->item(0, 0), nullptr);
        QTest::mouseClick(b->cmdBaixar, Qt::LeftButton);
        Processa();
        EXPECT_TRUE(caixas->Mostradas().empty()) << caixas->Textos().join(" | ").toStdString();
        EXPECT_EQ(Estado(), antes);
        break;
      }
      // What the sentence asks: the company looked at again, chosen in the list.
      EscolheEmpresa(b, "2");
      EscolheEmpresa(b, "1");
      EXPECT_EQ(b->txtVencto->text(), "20/01/2027");
      EXPECT_EQ(b->txtTotal->text(), "R$ 10,00");
      Clica(b->cmdBaixar);
      ASSERT_EQ(caixas->Mostradas().size(), 1u) << caixas->Textos().join(" | ").toStdString();
      EXPECT_EQ(Conta("MovConvenios"), 0);
      EXPECT_EQ(Conexao.Valor("Select DataVencto From Convenios Where CodConv = 1").toString(), "2027-02-20 00:00:00");
      EXPECT_EQ(Conexao.Valor("Select Movto From MovCaixa Where Status = 0").toLongLong(), 1500000 + 100000);
      break;
    }
    case Onde::SaidaConvenio:
      if (c.mudanca != Mudanca::TicketCancelado) {
        // The stay is still open: the window stays, showing what is stored now.
        auto* w = static_cast<frmSaidaConv*>(janela.data());
        ASSERT_TRUE(janela);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(SaidaAtual::Le().codMovto, curto);
        EXPECT_EQ(Estadia(curto), "0|");
        if (c.removida) {
          // PADARIA no longer shown nor offered; what the sentence asks:
          // another company chosen in the list, and the exit booked to it.
          for (QLineEdit* e : {w->txtEmpresa, w->txtPeriodo, w->txtValorCusto}) EXPECT_EQ(e->text(), "");
          EXPECT_FALSE(w->cmdConfirma->isEnabled());
          ASSERT_EQ(w->lstConv->count(), 1);
          EXPECT_EQ(w->lstConv->item(0)->text(), "2");
          EXPECT_EQ(w->lstConv->currentItem(), nullptr);
          QTest::mouseClick(w->lstConv->viewport(), Qt::LeftButton, {},
                            w->lstConv->visualItemRect(w->lstConv->item(0)).center());
          Processa();
          EXPECT_EQ(w->txtEmpresa->text(), "QUITANDA");
          Clica(w->cmdConfirma);
          EXPECT_EQ(Conexao.Valor("Select Empresa || '|' || Periodo || '|' || Valor || '|' || CodConvenio || '|' || "
                                  "Excedente From MovConvenios Where Placa = 'BBB3333'")
                        .toString(),
                    "QUITANDA|02:00|100000|2|00:00");
          EXPECT_EQ(Estadia(curto), "1|0");
        } else {
          // PADARIA shown as stored now, its excess priced again; "&Confirmar
          // Saida" books the stored allowance and price.
          const bool periodo = c.mudanca == Mudanca::Periodo;
          EXPECT_EQ(w->txtEmpresa->text(), "PADARIA");
          EXPECT_EQ(w->txtPeriodo->text(), periodo ? "01:00" : "02:00");
          EXPECT_EQ(w->txtValorCusto->text(), periodo ? "R$ 10,00" : "R$ 12,00");
          EXPECT_EQ(w->txtExcede->text(), periodo ? "00:55" : "00:00");
          EXPECT_EQ(w->txtPagar->text(), periodo ? "R$ 2,50" : "R$ 0,00");
          EXPECT_EQ(w->optCobrar->isChecked(), true);
          Clica(w->cmdConfirma);
          EXPECT_EQ(Conexao.Valor("Select Empresa || '|' || Periodo || '|' || Valor || '|' || CodConvenio || '|' || "
                                  "Excedente From MovConvenios Where Placa = 'BBB3333'")
                        .toString(),
                    periodo ? "PADARIA|01:00|100000|1|00:55" : "PADARIA|02:00|120000|1|00:00");
          EXPECT_EQ(Estadia(curto), periodo ? "1|25000" : "1|0");
          EXPECT_EQ(Conexao.Valor("Select Movto From MovCaixa Where Status = 0").toLongLong(),
                    1500000 + (periodo ? 25000 : 0));
        }
        EXPECT_EQ(Conta("HistConvenio", "Placa = 'BBB3333'"), 1);
        // The receipt asked for finds no printer here: that is all that is said.
        EXPECT_EQ(caixas->Textos().join(" | "), "Não existe impressora instalada");
        EXPECT_TRUE(janela.isNull() || !janela->isVisible());
        break;
      }
      [[fallthrough]];
    case Onde::Pagamento: {
      // The stay is gone: the window has closed, the desk shows no stay and
      // reads its list again without the plate; a new search finds nothing.
      EXPECT_TRUE(janela.isNull() || !janela->isVisible());
      EXPECT_EQ(desk->txtPlaca->text(), "");
      EXPECT_EQ(SaidaAtual::Le().codMovto, 0);
      desk->Timer1_Timer();  // the reload armed, 500 ms later
      EXPECT_TRUE(desk->List1->findItems("BBB3333", Qt::MatchExactly).isEmpty());
      EXPECT_FALSE(desk->List1->findItems("AAA2222", Qt::MatchExactly).isEmpty());
      desk->activateWindow();
      Processa();
      desk->txtPlaca->setFocus();
      QTest::keyClicks(desk->txtPlaca, "BBB");
      Processa();
      EXPECT_EQ(SaidaAtual::Le().codMovto, 0);
      EXPECT_EQ(desk->txtModelo->text(), "");
      EXPECT_EQ(desk->txtHoraEntrada->text(), "");
      EXPECT_EQ(Estado(), antes);
      break;
    }
  }
  EXPECT_TRUE(Log().isEmpty()) << Log().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, RecusaSemSaida, ::testing::ValuesIn(kRecusadas),
                         [](const ::testing::TestParamInfo<Recusada>& i) { return std::string(i.param.nome); });

// ---------------------------------------------------------------- "Recuperar Backup" beside the desk

// The payment dialog ("Cobrar do usuario valor de convenio") or the agreement
// exit ("Creditar para convenio empresa"), both opened without waiting beside
// the exit desk, while "Recuperar Backup" is asked for: they name the stay
// priced from the file the restore would replace. The restore names them and
// the desk, asks to close them and changes nothing; the stay is then booked as
// shown. Closed, the restore runs, and the desk opened again shows the stay as
// restored: open again.
struct JanelaDaSaida {
  const char* nome;
  bool usuario;  // the payment dialog; otherwise the agreement exit
  const char* mensagem;
};
void PrintTo(const JanelaDaSaida& c, std::ostream* os) { *os << c.nome; }
class RestauroComSaida : public JanelasAbertas, public ::testing::WithParamInterface<JanelaDaSaida> {};

TEST_P(RestauroComSaida, TheRestoreWaitsUntilTheDeskAndItsDialogAreClosed) {
  const JanelaDaSaida& c = GetParam();
  Conexao.Execute("Insert Into Convenios (Empresa, DataCadastro, Periodo, ValorPeriodo, Status) "
                  "Values ('EMPRESA A', ?, '02:00', 100000, 'ATIVO')",
                  {QDate(2026, 1, 5)});
  ASSERT_TRUE(ModArquivoBanco::FazBackupDiario());
  ConectaADO::ConectaBanco();
  QPointer<QWidget> janela = Convenio("BBB", c.usuario);
  ASSERT_TRUE(janela);
  ASSERT_FALSE(janela->isModal());
  ASSERT_EQ(JanelaUnica<frmSelConvenio>::Atual(), nullptr);

  const QStringList antes = Tudo();
  RestauroRecusado(c.mensagem);
  EXPECT_EQ(Tudo(), antes) << "nothing changed";
  EXPECT_TRUE(ModArquivoBanco::CopiasSeguranca().isEmpty());

  // The stay is booked as the window shows it.
  caixas->Limpa();
  if (c.usuario) {
    caixas->Responde(Resposta::Nao);  // no receipt
    Confirma(static_cast<frmPagto*>(janela.data()));
    EXPECT_EQ(Estadia(curto), "1|70000");
  } else {
    auto* w = static_cast<frmSaidaConv*>(janela.data());
    w->lstConv->setCurrentRow(0);
    w->activateWindow();
    Processa();
    caixas->Responde(Resposta::Nao);
    QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);
    Processa();
    EXPECT_EQ(Conta("MovConvenios", "Placa = 'BBB3333'"), 1);
  }
  EXPECT_TRUE(janela.isNull() || !janela->isVisible()) << "the dialog closes with its booking";

  // The desk closed too: the restore runs.
  desk->activateWindow();
  Processa();
  QTest::mouseClick(desk->cmdFecha, Qt::LeftButton);
  Processa();
  ASSERT_EQ(JanelaUnica<frmSaida>::Atual(), nullptr);
  RestauraBackup();
  EXPECT_EQ(Estadia(curto), "0|");
  EXPECT_EQ(Conta("MovConvenios"), 0);
  Mostra("BBB");
  EXPECT_EQ(SaidaAtual::Le().codMovto, curto);
  EXPECT_EQ(desk->txtModelo->text(), "UNO");
  EXPECT_TRUE(Log().isEmpty()) << Log().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Casos, RestauroComSaida,
    ::testing::Values(
        JanelaDaSaida{"ThePaymentDialog", true,
                      "Para recuperar o backup, feche antes as janelas \"Pagamento tipo:AVULSO HORA ADICIONAL "
                      "ATIVA\" e \"SAIDA\".\r\nNada foi alterado."},
        JanelaDaSaida{"TheAgreementExit", false,
                      "Para recuperar o backup, feche antes as janelas \"SAIDA\" e \"SAIDA CONVENIO\".\r\nNada foi "
                      "alterado."}),
    [](const ::testing::TestParamInfo<JanelaDaSaida>& i) { return std::string(i.param.nome); });

}  // namespace

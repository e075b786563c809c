// The monthly-customer and partner-company registers left open in the main
// window while a payment or a settlement is booked in another window: the
// register brought forward shows the row as stored, and a save writes the
// fields the operator changed without putting back the due date or the paid
// flag the booking left, or plainly refuses a change the booking overtook. A
// customer deleted meanwhile is no longer shown. The other way round, the
// monthly payment and the settlement refuse what the registers changed since
// they showed it; and a register, the services catalogue or the settings
// editor editing a row that is removed meanwhile ends the edit plainly. A
// backup is restored only once these windows are closed.
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <ostream>
#include <string>
#include <utility>

#include "AbreJanela.h"
#include "ConectaADO.h"
#include "Dados.h"
#include "DadosPatio.h"
#include "Fixture.h"
#include "Janelas.h"
#include "ModArquivoBanco.h"
#include "ModImp.h"
#include "Relogio.h"
#include "frmBaixaConv.h"
#include "frmBaixaMens.h"
#include "frmClientes.h"
#include "frmConvenios.h"
#include "frmSelServicos.h"
#include "frmServicos.h"
#include "frmSistema.h"

namespace {
std::string S(const QString& t) { return t.toStdString(); }

class RegistrosAbertos : public TesteBanco {
 protected:
  void SetUp() override {
    TesteBanco::SetUp();
    ModImp::Reinicia();
    // A cash row and an open cash period, as every booking needs.
    Dados::InsereCaixa(Moeda::DeReais(100), Moeda::DeReais(50));
    Conexao.Execute("Insert Into MovCaixa (Operador, Abertura, Movto, Status) Values ('ADMIN', ?, ?, 0)",
                    {QDateTime(QDate(2026, 12, 14), QTime(8, 0)), Moeda::DeReais(40)});
    principal_ = PrincipalComAreaMdi(1200, 900);  // deleted with the other windows
    principal_->show();
    QApplication::setActiveWindow(principal_);
    ASSERT_TRUE(QTest::qWaitForWindowActive(principal_));
  }
  void TearDown() override {
    ModImp::Reinicia();
    TesteBanco::TearDown();
    Janelas::DefineAreaMdi(nullptr);
  }

  // What the menu and its function key do: opens the window, or brings it
  // forward when it is open; the keyboard is then in it.
  template <class T>
  static T* Traz() {
    T* w = JanelaUnica<T>::Obtem();
    Janelas::MostraFilho(w);
    Processa();
    EXPECT_TRUE(w->isAncestorOf(QApplication::focusWidget())) << w->metaObject()->className();
    return w;
  }
  static void Clica(QPushButton* b) {
    ASSERT_TRUE(b->isEnabled()) << S(b->text());
    QTest::mouseClick(b, Qt::LeftButton);
    Processa();
  }
  static void Entra(QWidget* c) {
    c->setFocus();
    Processa();
  }
  // A phone typed over the one shown (Backspace empties the box).
  static void DigitaFone(QLineEdit* caixa) {
    Entra(caixa);
    QTest::keyClick(caixa, Qt::Key_Backspace);
    QTest::keyClicks(caixa, "99998888");
    ASSERT_EQ(S(caixa->text()), "9999-8888");
  }
  // A date typed over the one shown (entering the box selects it whole).
  static void DigitaData(QLineEdit* caixa, const char* digitos) {
    Entra(caixa);
    ASSERT_EQ(caixa->selectedText(), caixa->text());
    QTest::keyClicks(caixa, digitos);
  }
  // MARIA SOUZA, due 10/12/2026, not paid, a fee of 200,00.
  static void InsereMaria() {
    Conexao.Execute(
        "Insert Into Mensalidades (Nome, DataCadastro, Endereco, Bairro, Fone, Placa, DataVencto, Pago, ValorMens, "
        "Modalidade, Status) Values ('MARIA SOUZA', ?, 'RUA B', 'CENTRO', '3333-4444', 'MAR1234', ?, 'NÃO', ?, "
        "'MENSAL', 'ATIVO')",
        {QDate(2026, 12, 1), QDate(2026, 12, 10), Moeda::DeReais(200)});
  }
  // A paid customer due 10/01/2027 with a fee of 200,00.
  static void InsereCliente(const char* nome, const char* placa) {
    Conexao.Execute("Insert Into Mensalidades (Nome, DataCadastro, Endereco, Bairro, Fone, Placa, DataVencto, Pago, "
                    "ValorMens, Modalidade, Status) Values (?, ?, 'RUA B', 'CENTRO', '3333-4444', ?, ?, 'SIM', ?, "
                    "'MENSAL', 'ATIVO')",
                    {nome, QDate(2026, 12, 1), placa, QDate(2027, 1, 10), Moeda::DeReais(200)});
  }
  // PADARIA DO ZE, due 01/01/2027, 10,00 for two hours; gives its code.
  static qint64 InsereEmpresa() {
    Conexao.Execute(
        "Insert Into Convenios (Empresa, DataCadastro, Endereco, Bairro, Fone, Celular, DataVencto, Periodo, "
        "ValorPeriodo, Observacao, Status) Values ('PADARIA DO ZE', ?, 'RUA X', 'CENTRO', '3333-4444', '', ?, "
        "'02:00', ?, '', 'ATIVO')",
        {QDate(2026, 1, 1), QDate(2027, 1, 1), Moeda::DeReais(10)});
    return Conexao.Valor("Select last_insert_rowid()").toLongLong();
  }
  // An agreement stay of PADARIA DO ZE, 10,00, not settled.
  static void Estadia(qint64 empresa, int ticket, const char* placa) {
    Conexao.Execute("Insert Into MovConvenios (DataMov, Empresa, Periodo, Valor, NTicket, Placa, Modelo, Entrada, "
                    "Saida, Permanencia, Excedente, CodConvenio, Status) Values (?, 'PADARIA DO ZE', '02:00', ?, ?, ?, "
                    "'GOL', ?, ?, '01:30', '00:00', ?, 0)",
                    {QDate(2026, 12, 10), Moeda::DeReais(10), ticket, placa,
                     QDateTime(QDate(2026, 12, 10), QTime(8, 5)), QDateTime(QDate(2026, 12, 10), QTime(9, 35)),
                     empresa});
  }
  static std::string Valor(const QString& sql, const Params& p = {}) { return S(Conexao.Valor(sql, p).toString()); }
  const CaixaMostrada& Ultima() { return caixas->Mostradas().back(); }

  QMainWindow* principal_ = nullptr;
};

// When the booking is made, and what the operator types into the register.
struct Caso {
  const char* nome;
  bool editando;     // the register was already in edit mode (phone typed)
  const char* data;  // a date typed too, over the one the booking moves
};
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }
const Caso kCasos[] = {
    {"BrowsingThenOnlyThePhone", false, nullptr},
    {"EditingThePhone", true, nullptr},
    {"EditingThePhoneAndTheDate", true, "15122026"},
};

class ComRegistroAberto : public RegistrosAbertos, public ::testing::WithParamInterface<Caso> {};

// A customer four days overdue pays in "Baixar Mensalidade" while the
// register shows him.
TEST_P(ComRegistroAberto, AMonthlyPaymentSurvivesTheCustomerRegister) {
  const Caso& c = GetParam();
  InsereMaria();
  frmClientes* r = Traz<frmClientes>();
  ASSERT_EQ(S(r->TX[1]->text()), "MARIA SOUZA");
  ASSERT_EQ(S(r->TX[11]->text()), "10/12/2026");
  ASSERT_EQ(S(r->TX[12]->text()), "NÃO");
  if (c.editando) {
    Clica(r->BT[1]);
    DigitaFone(r->TX[7]);
    if (c.data) DigitaData(r->TX[11], c.data);
  }
  const QString digitada = r->TX[11]->text();

  // Movimento > "Baixar Mensalidade": "MA", "Confirma", "Sim".
  frmBaixaMens* m = Traz<frmBaixaMens>();
  QTest::keyClicks(m->txtCliente, "MA");
  ASSERT_EQ(S(m->txtNome->text()), "MARIA SOUZA");
  caixas->Responde(Resposta::Sim);
  Clica(m->cmdConfirma);
  ASSERT_EQ(Valor("Select DataVencto From Mensalidades"), "2027-01-10 00:00:00");
  ASSERT_EQ(Valor("Select Pago From Mensalidades"), "SIM");
  ASSERT_EQ(Valor("Select Count(*) From HistMensalistas Where Mensalidade = ?", {Moeda::DeReais(200)}), "1");

  // F2 brings the register forward.
  r = Traz<frmClientes>();
  if (!c.editando) {
    EXPECT_EQ(S(r->TX[11]->text()), "10/01/2027") << "shown as stored";
    EXPECT_EQ(S(r->TX[12]->text()), "SIM");
    Clica(r->BT[1]);
    EXPECT_EQ(S(r->TX[11]->text()), "10/01/2027");
    DigitaFone(r->TX[7]);
  } else {
    // Nothing the operator is editing changes under his hands.
    EXPECT_EQ(S(r->TX[7]->text()), "9999-8888");
    EXPECT_EQ(r->TX[11]->text(), digitada);
    EXPECT_EQ(S(r->TX[12]->text()), "NÃO");
  }
  caixas->Limpa();
  Clica(r->BT[3]);
  ASSERT_EQ(caixas->Mostradas().size(), 1u) << S(caixas->Textos().join(" | "));
  if (!c.data) {
    EXPECT_EQ(S(Ultima().texto), "Os dados foram gravados com sucesso ! ");
    EXPECT_EQ(Valor("Select Fone From Mensalidades"), "9999-8888");
    EXPECT_EQ(Valor("Select DataVencto From Mensalidades"), "2027-01-10 00:00:00");
    EXPECT_EQ(Valor("Select Pago From Mensalidades"), "SIM");
    EXPECT_EQ(S(r->TX[11]->text()), "10/01/2027");
    EXPECT_EQ(S(r->TX[12]->text()), "SIM");
  } else {
    // Refused: nothing written, the stored date on screen, the edit open.
    EXPECT_EQ(S(Ultima().texto),
              "O campo Data Vencto foi alterado em outra janela depois que este registro foi mostrado. Nada foi "
              "gravado: o valor gravado está na tela; confira e digite de novo o que deseja.");
    EXPECT_EQ(S(Ultima().titulo), "Atenção");
    EXPECT_EQ(Ultima().icone, Icone::Informacao);
    EXPECT_EQ(Valor("Select Fone From Mensalidades"), "3333-4444");
    EXPECT_EQ(Valor("Select DataVencto From Mensalidades"), "2027-01-10 00:00:00");
    EXPECT_EQ(Valor("Select Pago From Mensalidades"), "SIM");
    EXPECT_EQ(S(r->TX[11]->text()), "10/01/2027");
    EXPECT_EQ(S(r->TX[12]->text()), "SIM") << "a box left alone shows the stored value";
    EXPECT_EQ(S(r->TX[7]->text()), "9999-8888") << "what was typed stays";
    EXPECT_TRUE(r->BT[3]->isEnabled());
    EXPECT_TRUE(r->TX[11]->hasFocus());
    // Typed again, the date is saved with the phone.
    DigitaData(r->TX[11], "15012027");
    caixas->Limpa();
    Clica(r->BT[3]);
    ASSERT_EQ(caixas->Mostradas().size(), 1u);
    EXPECT_EQ(S(Ultima().texto), "Os dados foram gravados com sucesso ! ");
    EXPECT_EQ(Valor("Select Fone From Mensalidades"), "9999-8888");
    EXPECT_EQ(Valor("Select DataVencto From Mensalidades"), "2027-01-15 00:00:00");
    EXPECT_EQ(Valor("Select Pago From Mensalidades"), "SIM");
  }
  EXPECT_EQ(Valor("Select Count(*) From HistMensalistas"), "1");
}

// The refusal answered with Enter in its real box: the keyboard is back in
// the date box, its stored date selected, and the date typed at once
// replaces it.
TEST_F(RegistrosAbertos, AfterTheRefusalTheDateTypedAtOnceReplacesTheStoredOne) {
  InsereMaria();
  frmClientes* r = Traz<frmClientes>();
  Clica(r->BT[1]);
  DigitaData(r->TX[11], "15122026");
  // Another window moves the due date meanwhile.
  Conexao.Execute("Update Mensalidades Set DataVencto = ?", {QDate(2027, 1, 10)});
  caixas.reset();  // the real box, answered by the keyboard
  QString mensagem;
  RespondeComEnter(&mensagem);
  Clica(r->BT[3]);
  caixas = std::make_unique<RoteiroCaixas>();
  EXPECT_TRUE(mensagem.startsWith(QStringLiteral("O campo Data Vencto foi alterado em outra janela")))
      << S(mensagem);
  ASSERT_EQ(QApplication::focusWidget(), r->TX[11]);
  EXPECT_EQ(S(r->TX[11]->selectedText()), "10/01/2027");
  QTest::keyClicks(QApplication::focusWidget(), "15012027");
  EXPECT_EQ(S(r->TX[11]->text()), "15/01/2027");
}

// A company's agreement stays are settled in "Movimento Convenios" while the
// register shows the company.
TEST_P(ComRegistroAberto, AnAgreementSettlementSurvivesTheCompanyRegister) {
  const Caso& c = GetParam();
  const qint64 empresa = InsereEmpresa();
  Conexao.Execute("Insert Into MovConvenios (DataMov, Empresa, Periodo, Valor, NTicket, Placa, Modelo, Entrada, Saida, "
                  "Permanencia, Excedente, CodConvenio, Status) Values (?, 'PADARIA DO ZE', '02:00', ?, 101, "
                  "'ABC1234', 'GOL', ?, ?, '01:30', '00:00', ?, 0)",
                  {QDate(2026, 12, 10), Moeda::DeReais(10), QDateTime(QDate(2026, 12, 10), QTime(8, 5)),
                   QDateTime(QDate(2026, 12, 10), QTime(9, 35)), empresa});
  frmConvenios* r = Traz<frmConvenios>();
  ASSERT_EQ(S(r->TX[1]->text()), "PADARIA DO ZE");
  ASSERT_EQ(S(r->TX[7]->text()), "01/01/2027");
  if (c.editando) {
    Clica(r->BT[1]);
    DigitaFone(r->TX[5]);
    if (c.data) DigitaData(r->TX[7], c.data);
  }
  const QString digitada = r->TX[7]->text();

  // "Movimento Convenio": the company's stays settled, "Sim".
  frmBaixaConv* b = Traz<frmBaixaConv>();
  b->Timer1_Timer();  // 300 ms after opening
  Processa();
  ASSERT_EQ(S(b->txtEmpresa->text()), "PADARIA DO ZE");
  caixas->Responde(Resposta::Sim);
  Clica(b->cmdBaixar);
  ASSERT_EQ(Valor("Select DataVencto From Convenios"), "2027-02-01 00:00:00");
  ASSERT_EQ(Valor("Select Count(*) From MovConvenios"), "0");

  r = Traz<frmConvenios>();
  if (!c.editando) {
    EXPECT_EQ(S(r->TX[7]->text()), "01/02/2027") << "shown as stored";
    Clica(r->BT[1]);
    EXPECT_EQ(S(r->TX[7]->text()), "01/02/2027");
    DigitaFone(r->TX[5]);
  } else {
    EXPECT_EQ(S(r->TX[5]->text()), "9999-8888");
    EXPECT_EQ(r->TX[7]->text(), digitada);
  }
  caixas->Limpa();
  Clica(r->BT[3]);
  ASSERT_EQ(caixas->Mostradas().size(), 1u) << S(caixas->Textos().join(" | "));
  if (!c.data) {
    EXPECT_EQ(S(Ultima().texto), "Os dados foram gravados com sucesso ! ");
    EXPECT_EQ(Valor("Select Fone From Convenios"), "9999-8888");
    EXPECT_EQ(Valor("Select DataVencto From Convenios"), "2027-02-01 00:00:00");
    EXPECT_EQ(S(r->TX[7]->text()), "01/02/2027");
  } else {
    EXPECT_EQ(S(Ultima().texto),
              "O campo Data Pagto foi alterado em outra janela depois que este registro foi mostrado. Nada foi "
              "gravado: o valor gravado está na tela; confira e digite de novo o que deseja.");
    EXPECT_EQ(S(Ultima().titulo), "Atenção");
    EXPECT_EQ(Ultima().icone, Icone::Informacao);
    EXPECT_EQ(Valor("Select Fone From Convenios"), "3333-4444");
    EXPECT_EQ(Valor("Select DataVencto From Convenios"), "2027-02-01 00:00:00");
    EXPECT_EQ(S(r->TX[7]->text()), "01/02/2027");
    EXPECT_EQ(S(r->TX[5]->text()), "9999-8888");
    EXPECT_TRUE(r->BT[3]->isEnabled());
    EXPECT_TRUE(r->TX[7]->hasFocus());
    DigitaData(r->TX[7], "15022027");
    caixas->Limpa();
    Clica(r->BT[3]);
    ASSERT_EQ(caixas->Mostradas().size(), 1u);
    EXPECT_EQ(S(Ultima().texto), "Os dados foram gravados com sucesso ! ");
    EXPECT_EQ(Valor("Select Fone From Convenios"), "9999-8888");
    EXPECT_EQ(Valor("Select DataVencto From Convenios"), "2027-02-15 00:00:00");
  }
}

// Every customer deleted by another writer while the register shows one:
// brought forward, the register shows where it stands, not the customer who
// is gone (empty boxes, the navigation off, when none is left), and an edit
// acts on that one. (A restored backup no longer comes under an open
// register: see RestauroComJanelas.)
struct ClienteSumido {
  const char* nome;
  const char* seguinte;  // the customer shown afterwards ("": none)
};
void PrintTo(const ClienteSumido& c, std::ostream* os) { *os << c.nome; }
const ClienteSumido kClientesSumidos[] = {{"EveryCustomerDeleted", ""}};
class ComClienteSumido : public RegistrosAbertos, public ::testing::WithParamInterface<ClienteSumido> {};

TEST_P(ComClienteSumido, ACustomerGoneIsNoLongerShownWhenTheRegisterIsBroughtForward) {
  const ClienteSumido& c = GetParam();
  InsereCliente("CAIO", "CAI3333");
  frmClientes* r = Traz<frmClientes>();
  Clica(r->BT[10]);
  ASSERT_EQ(S(r->TX[1]->text()), "CAIO");

  Conexao.Execute("Delete From Mensalidades");
  caixas->Limpa();
  Traz<frmBaixaMens>();
  r = Traz<frmClientes>();
  EXPECT_TRUE(caixas->Mostradas().empty()) << S(caixas->Textos().join(" | "));
  EXPECT_FALSE(QFile::exists(Pasta() + "/Erros.log"));
  EXPECT_EQ(S(r->TX[1]->text()), c.seguinte);
  if (!*c.seguinte) {
    for (int i : {0, 1, 7, 8, 11, 13}) EXPECT_EQ(S(r->TX[i]->text()), "") << i;
    for (int i : {7, 8, 9, 10}) EXPECT_FALSE(r->BT[i]->isEnabled()) << i;
    return;
  }
  Clica(r->BT[1]);
  DigitaFone(r->TX[7]);
  Clica(r->BT[3]);
  ASSERT_EQ(caixas->Mostradas().size(), 1u) << S(caixas->Textos().join(" | "));
  EXPECT_EQ(S(Ultima().texto), "Os dados foram gravados com sucesso ! ");
  EXPECT_EQ(Valor("Select Fone From Mensalidades Where Nome = 'BIA'"), "9999-8888");
  EXPECT_EQ(Valor("Select Count(*) From Mensalidades"), "2");
}

INSTANTIATE_TEST_SUITE_P(Casos, ComClienteSumido, ::testing::ValuesIn(kClientesSumidos),
                         [](const ::testing::TestParamInfo<ClienteSumido>& i) { return std::string(i.param.nome); });

INSTANTIATE_TEST_SUITE_P(Casos, ComRegistroAberto, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

// How the due date moves while "Baixar Mensalidade" shows the customer, and
// which booking is then asked for.
struct VenctoMovido {
  const char* nome;
  bool naPausa;   // moved by another writer during the booking's own pauses
  bool cancela;   // "Cancelar Lançamento" instead of "Confirma"
};
void PrintTo(const VenctoMovido& c, std::ostream* os) { *os << c.nome; }
const VenctoMovido kVenctosMovidos[] = {
    {"ByTheRegisterBeforeThePayment", false, false},
    {"DuringThePaymentsPauses", true, false},
    {"ByTheRegisterBeforeTheCancellation", false, true},
    {"DuringTheCancellationsPauses", true, true},
};
class ComVenctoMovido : public RegistrosAbertos, public ::testing::WithParamInterface<VenctoMovido> {};

// "Baixar Mensalidade" shows MARIA due 10/12/2026; the register moves her due
// date to 20/01/2027. The booking is refused plainly, with nothing written or
// printed; chosen again, she pays (or has cancelled) the month now stored, and
// the receipt names the month the payment settled.
TEST_P(ComVenctoMovido, AMonthlyBookingRefusesADueDateMovedSinceTheCustomerWasShown) {
  const VenctoMovido& c = GetParam();
  InsereMaria();
  Dados::DefineEmpresaRecibo("");
  Dados::InstalaImpressora();
  frmBaixaMens* m = Traz<frmBaixaMens>();
  QTest::keyClicks(m->txtCliente, "MA");
  ASSERT_EQ(S(m->txtDataVencto->text()), "10/12/2026");
  m->ChkRecibo->click();
  ASSERT_TRUE(m->ChkRecibo->isChecked());
  bool movido = false;
  if (c.naPausa) {
    // After the window's own check, before its group of writes.
    DefineGanchoPausa([&](int) {
      EXPECT_FALSE(Conexao.EmTransacao()) << "a pause inside the group of writes";
      if (!std::exchange(movido, true))
        Conexao.Execute("Update Mensalidades Set DataVencto = ?", {QDate(2027, 1, 20)});
    });
  } else {
    // F2, "Alterar", Data Vencto 20/01/2027, "Gravar".
    frmClientes* r = Traz<frmClientes>();
    Clica(r->BT[1]);
    DigitaData(r->TX[11], "20012027");
    caixas->Limpa();
    Clica(r->BT[3]);
    ASSERT_EQ(S(caixas->Textos().join(" | ")), "Os dados foram gravados com sucesso ! ");
    m = Traz<frmBaixaMens>();
    ASSERT_EQ(S(m->txtDataVencto->text()), "10/12/2026") << "as read when the customer was chosen";
  }
  const std::string antes = Valor(
      "Select group_concat(ValorDinheiro || ';' || Movimento) From Caixa") + Valor("Select Movto From MovCaixa");
  caixas->Limpa();
  caixas->Responde(Resposta::Sim);
  Clica(c.cancela ? m->cmdCancelaLancto : m->cmdConfirma);
  if (c.naPausa) DefineGanchoPausa(nullptr);
  ASSERT_EQ(caixas->Mostradas().size(), 2u) << S(caixas->Textos().join(" | "));
  EXPECT_EQ(S(Ultima().texto), "Os valores do mensalista mudaram, escolha o cliente novamente");
  EXPECT_EQ(S(Ultima().titulo), "Atenção");
  EXPECT_EQ(Ultima().icone, Icone::Informacao);
  EXPECT_EQ(Valor("Select DataVencto From Mensalidades"), "2027-01-20 00:00:00");
  EXPECT_EQ(Valor("Select Count(*) From HistMensalistas"), "0");
  EXPECT_EQ(Valor("Select group_concat(ValorDinheiro || ';' || Movimento) From Caixa") +
                Valor("Select Movto From MovCaixa"),
            antes);
  EXPECT_TRUE(Dados::Impresso().isEmpty());
  EXPECT_FALSE(QFile::exists(Pasta() + "/Erros.log"));

  // The customer chosen again in the list shows the stored due date.
  QListWidgetItem* item = m->List1->currentItem();
  ASSERT_NE(item, nullptr);
  QTest::mouseClick(m->List1->viewport(), Qt::LeftButton, {}, m->List1->visualItemRect(item).center());
  ASSERT_EQ(S(m->txtDataVencto->text()), "20/01/2027");
  caixas->Limpa();
  caixas->Responde(Resposta::Sim);
  Clica(c.cancela ? m->cmdCancelaLancto : m->cmdConfirma);
  ASSERT_EQ(caixas->Mostradas().size(), 1u) << S(caixas->Textos().join(" | "));
  EXPECT_EQ(Valor("Select Count(*) From HistMensalistas"), "1");
  if (c.cancela) {
    EXPECT_EQ(Valor("Select DataVencto From Mensalidades"), "2026-12-20 00:00:00");
    return;
  }
  EXPECT_EQ(Valor("Select DataVencto From Mensalidades"), "2027-02-20 00:00:00");
  const QByteArray recibo = Dados::Impresso();
  EXPECT_TRUE(recibo.contains("Vencto      : 20/01/2027")) << recibo.toStdString();
  EXPECT_FALSE(recibo.contains("10/12/2026")) << recibo.toStdString();
  EXPECT_TRUE(recibo.contains("Total       : R$ 200,00")) << recibo.toStdString();
  EXPECT_EQ(S(m->txtDataVencto->text()), "20/02/2027");
}

INSTANTIATE_TEST_SUITE_P(Casos, ComVenctoMovido, ::testing::ValuesIn(kVenctosMovidos),
                         [](const ::testing::TestParamInfo<VenctoMovido>& i) { return std::string(i.param.nome); });

// "Movimento Convenios" lists a company's stays while another window changes
// what it shows: the register moves the payment date. The settlement is
// refused plainly with nothing written, the company is shown afresh, and
// settled then as stored. (A backup is no longer restored under the open
// window: see RestauroComJanelas.)
struct FaturaMudada {
  const char* nome;
};
void PrintTo(const FaturaMudada& c, std::ostream* os) { *os << c.nome; }
const FaturaMudada kFaturasMudadas[] = {{"PaymentDateMovedInTheRegister"}};
class ComFaturaMudada : public RegistrosAbertos, public ::testing::WithParamInterface<FaturaMudada> {};

TEST_P(ComFaturaMudada, ASettlementRefusesWhatChangedSinceTheStaysWereListed) {
  const qint64 empresa = InsereEmpresa();
  Estadia(empresa, 101, "ABC1234");
  Estadia(empresa, 102, "DEF5678");
  frmBaixaConv* b = Traz<frmBaixaConv>();
  b->Timer1_Timer();  // 300 ms after opening
  Processa();
  ASSERT_EQ(S(b->txtTotal->text()), "R$ 20,00");
  ASSERT_EQ(S(b->txtVencto->text()), "01/01/2027");
  // F-key to the register: "A&lterar", Data Pagto 15/01/2027, "&Gravar".
  frmConvenios* r = Traz<frmConvenios>();
  Clica(r->BT[1]);
  DigitaData(r->TX[7], "15012027");
  Clica(r->BT[3]);
  ASSERT_EQ(Valor("Select DataVencto From Convenios"), "2027-01-15 00:00:00");
  b = Traz<frmBaixaConv>();
  const std::string caixa = Valor("Select ValorDinheiro || ';' || Movimento From Caixa") +
                            Valor("Select Movto From MovCaixa Where Status = 0");
  const std::string vencto = Valor("Select DataVencto From Convenios");
  caixas->Limpa();
  caixas->Responde(Resposta::Sim);
  Clica(b->cmdBaixar);
  ASSERT_EQ(caixas->Mostradas().size(), 2u) << S(caixas->Textos().join(" | "));
  EXPECT_EQ(S(Ultima().texto),
            "Os valores do convênio mudaram em outra janela. Nada foi baixado: confira a empresa mostrada novamente.");
  EXPECT_EQ(S(Ultima().titulo), "Atenção");
  EXPECT_EQ(Ultima().icone, Icone::Informacao);
  EXPECT_EQ(Valor("Select ValorDinheiro || ';' || Movimento From Caixa") +
                Valor("Select Movto From MovCaixa Where Status = 0"),
            caixa);
  EXPECT_EQ(Valor("Select DataVencto From Convenios"), vencto);
  EXPECT_EQ(Valor("Select Count(*) From MovConvenios"), "2");
  // Shown afresh: the stays and the payment date as stored.
  EXPECT_EQ(S(b->txtTotal->text()), "R$ 20,00");
  EXPECT_EQ(S(b->txtVencto->text()), "15/01/2027");
  caixas->Limpa();
  caixas->Responde(Resposta::Sim);
  Clica(b->cmdBaixar);
  ASSERT_EQ(caixas->Mostradas().size(), 1u) << S(caixas->Textos().join(" | "));
  EXPECT_EQ(Valor("Select Count(*) From MovConvenios"), "0");
  EXPECT_EQ(Valor("Select DataVencto From Convenios"), "2027-02-15 00:00:00");
  EXPECT_EQ(Moeda::DeRaw(Conexao.Valor("Select Movto From MovCaixa Where Status = 0").toLongLong()),
            Moeda::DeReais(60));
}

INSTANTIATE_TEST_SUITE_P(Casos, ComFaturaMudada, ::testing::ValuesIn(kFaturasMudadas),
                         [](const ::testing::TestParamInfo<FaturaMudada>& i) { return std::string(i.param.nome); });

// A register, the services catalogue or the settings editor in edit mode
// while the row it shows is removed by another writer; then "&Gravar" or
// "&Cancelar".
enum class Janela { Clientes, Convenios, Servicos, Sistema };
struct Removido {
  const char* nome;
  Janela janela;
  bool gravar;           // "&Gravar"; otherwise "&Cancelar"
  const char* remove;    // the statement that removes the row
  const char* mostrado;  // the row shown before: removed
  const char* seguinte;  // the stored row shown afterwards ("": none left, empty boxes; nullptr: the settings)
};
void PrintTo(const Removido& c, std::ostream* os) { *os << c.nome; }
const Removido kRemovidos[] = {
    {"CustomerDeletedThenSave", Janela::Clientes, true, "Delete From Mensalidades Where Nome = 'PEDRO'", "PEDRO",
     "BIA"},
    {"CustomerDeletedThenCancel", Janela::Clientes, false, "Delete From Mensalidades Where Nome = 'PEDRO'", "PEDRO",
     "BIA"},
    {"CompanyDeletedThenSave", Janela::Convenios, true, "Delete From Convenios Where Empresa = 'PADARIA'", "PADARIA",
     "QUITANDA"},
    {"EveryCompanyDeletedThenCancel", Janela::Convenios, false, "Delete From Convenios", "QUITANDA", ""},
    {"ServiceDeletedThenSave", Janela::Servicos, true, "Delete From Servicos Where Servico = 'POLIMENTO'", "POLIMENTO",
     "LAVAGEM"},
    {"ServiceDeletedThenCancel", Janela::Servicos, false, "Delete From Servicos Where Servico = 'POLIMENTO'",
     "POLIMENTO", "LAVAGEM"},
    {"SettingsRowDeletedThenSave", Janela::Sistema, true, "Delete From Empresa", "ESTACIONAMENTO SÃO JOSÉ", nullptr},
};
class ComLinhaRemovida : public RegistrosAbertos, public ::testing::WithParamInterface<Removido> {
 protected:
  // The window, its "A&lterar", "&Gravar" and "&Cancelar" (none in the
  // settings) and the box that names the row shown.
  struct Editor {
    QWidget* janela = nullptr;
    QPushButton *alterar = nullptr, *gravar = nullptr, *cancelar = nullptr;
    QLineEdit* nome = nullptr;
  };
  template <class T>
  static Editor DoRegistro(T* w, QLineEdit* nome) {
    return {w, w->BT[1], w->BT[3], w->BT[5], nome};
  }
  // The rows of the case, then its window brought forward on the row to be
  // removed.
  Editor Prepara(Janela j) {
    switch (j) {
      case Janela::Clientes: {
        InsereCliente("ANA", "ANA1111");
        InsereCliente("BIA", "BIA2222");
        InsereCliente("PEDRO", "PED3333");
        frmClientes* w = Traz<frmClientes>();
        Clica(w->BT[10]);  // ">|"
        return DoRegistro(w, w->TX[1]);
      }
      case Janela::Convenios: {
        for (const char* nome : {"PADARIA", "QUITANDA"})
          Conexao.Execute(
              "Insert Into Convenios (Empresa, DataCadastro, Endereco, Bairro, Fone, Celular, DataVencto, Periodo, "
              "ValorPeriodo, Observacao, Status) Values (?, ?, 'RUA X', 'CENTRO', '3333-4444', '', ?, '02:00', ?, "
              "'', 'ATIVO')",
              {nome, QDate(2026, 1, 1), QDate(2027, 1, 1), Moeda::DeReais(10)});
        frmConvenios* w = Traz<frmConvenios>();
        if (GetParam().gravar) Clica(w->BT[9]);  // "|<": a row follows it
        else Clica(w->BT[10]);                   // ">|": the last one
        return DoRegistro(w, w->TX[1]);
      }
      case Janela::Servicos: {
        for (const char* nome : {"LAVAGEM", "POLIMENTO"})
          Conexao.Execute("Insert Into Servicos (Servico, Valor) Values (?, ?)", {nome, Moeda::DeReais(15)});
        frmServicos* w = Traz<frmServicos>();
        Clica(w->BT[10]);
        return DoRegistro(w, w->txtServico);
      }
      case Janela::Sistema: {
        Dados::DefineEmpresaRecibo();
        frmSistema* w = Traz<frmSistema>();
        return {w, w->BT[0], w->BT[1], nullptr, w->TX[0]};
      }
    }
    return {};
  }
};

TEST_P(ComLinhaRemovida, AnEditOnARowNoLongerStoredEndsPlainlyAndTheWindowBrowsesAgain) {
  const Removido& c = GetParam();
  const Editor e = Prepara(c.janela);
  ASSERT_NE(e.janela, nullptr);
  ASSERT_EQ(S(e.nome->text()), c.mostrado);
  Clica(e.alterar);
  Entra(e.nome);
  QTest::keyClick(e.nome, Qt::Key_End);
  QTest::keyClicks(e.nome, " NOVO");
  Conexao.Execute(c.remove);
  const std::string linhas = Valor("Select Count(*) From Mensalidades") + Valor("Select Count(*) From Convenios") +
                             Valor("Select Count(*) From Servicos") + Valor("Select Count(*) From Empresa");
  caixas->Limpa();
  QFile::remove(Pasta() + "/Erros.log");
  Clica(c.gravar ? e.gravar : e.cancelar);
  if (c.gravar) {
    ASSERT_EQ(caixas->Mostradas().size(), 1u) << S(caixas->Textos().join(" | "));
    EXPECT_EQ(S(Ultima().texto),
              "Este registro não existe mais: foi excluído em outra janela. Nada foi gravado.");
    EXPECT_EQ(S(Ultima().titulo), "Atenção");
    EXPECT_EQ(Ultima().icone, Icone::Informacao);
  } else {
    EXPECT_TRUE(caixas->Mostradas().empty()) << S(caixas->Textos().join(" | "));
  }
  EXPECT_FALSE(QFile::exists(Pasta() + "/Erros.log")) << "no error of the program";
  EXPECT_EQ(Valor("Select Count(*) From Mensalidades") + Valor("Select Count(*) From Convenios") +
                Valor("Select Count(*) From Servicos") + Valor("Select Count(*) From Empresa"),
            linhas)
      << "nothing written";
  // Edit mode has ended.
  EXPECT_FALSE(e.gravar->isEnabled());
  EXPECT_TRUE(e.alterar->isEnabled());
  if (!c.seguinte) return;
  // Browsing again, on a stored row, which the next edit saves.
  EXPECT_EQ(S(e.nome->text()), c.seguinte);
  EXPECT_FALSE(e.cancelar->isEnabled());
  if (!*c.seguinte) return;
  Clica(e.alterar);
  Entra(e.nome);
  QTest::keyClick(e.nome, Qt::Key_End);
  QTest::keyClicks(e.nome, " NOVO");
  caixas->Limpa();
  Clica(e.gravar);
  ASSERT_EQ(caixas->Mostradas().size(), 1u) << S(caixas->Textos().join(" | "));
  EXPECT_EQ(S(Ultima().texto), "Os dados foram gravados com sucesso ! ");
  EXPECT_EQ(S(e.nome->text()), std::string(c.seguinte) + " NOVO");
  EXPECT_FALSE(QFile::exists(Pasta() + "/Erros.log"));
}

INSTANTIATE_TEST_SUITE_P(Casos, ComLinhaRemovida, ::testing::ValuesIn(kRemovidos),
                         [](const ::testing::TestParamInfo<Removido>& i) { return std::string(i.param.nome); });

// ---------------------------------------------------------------- "Recuperar Backup" and the open windows

// The backup of the day before holds ANA (code 1) and CAIO MOTA (code 2),
// and one stay of PADARIA DO ZE; since then CAIO left, BRUNO COSTA took code
// 2 and PADARIA DO ZE parked once more.
class Restauro : public RegistrosAbertos {
 protected:
  void DiaAnteriorEHoje() {
    InsereCliente("ANA", "ANA1111");
    InsereCliente("CAIO MOTA", "CAI3333");
    const qint64 empresa = InsereEmpresa();
    Estadia(empresa, 101, "ABC1234");
    ASSERT_TRUE(ModArquivoBanco::FazBackupDiario());
    ConectaADO::ConectaBanco();
    Conexao.Execute("Delete From Mensalidades Where CodMens = 2");
    InsereCliente("BRUNO COSTA", "BRU4444");
    Conexao.Execute("Update Mensalidades Set CodMens = 2 Where Nome = 'BRUNO COSTA'");
    Estadia(empresa, 102, "DEF5678");
  }
  static QStringList Estado() {
    QStringList l;
    for (const char* t : {"Mensalidades", "Convenios", "MovConvenios", "HistMensalistas", "Caixa", "MovCaixa"})
      l << DadosPatio::Linhas(t);
    return l;
  }
  // "Recuperar Backup", "Sim" ready for its question: only the refusal is
  // shown, and nothing changes.
  void Recusado(const std::string& mensagem) {
    const QStringList antes = Estado();
    const QStringList copias = ModArquivoBanco::CopiasSeguranca();
    RestauroRecusado(QString::fromStdString(mensagem));
    EXPECT_EQ(Estado(), antes) << "nothing changed";
    EXPECT_EQ(ModArquivoBanco::CopiasSeguranca(), copias) << "no safety copy made";
  }
  // A child window of the main window brought to the front and closed by
  // its button.
  static void Fecha(QWidget* janela, QPushButton* botao) {
    Janelas::MostraFilho(janela);
    Processa();
    Clica(botao);
  }
};

// "Recuperar Backup" while windows of the program are open. Each works on rows
// it read from the file the restore would replace, where code 2 is another
// customer: an edit of BRUNO COSTA would be saved onto CAIO MOTA, "Baixar
// Mensalidade" would go on offering BRUNO, the settlement would list a stay
// the backup lacks. The restore names the windows, asks to close them and
// changes nothing, so the windows go on with the stored rows; once they are
// closed, as it asks, it runs, and a window opened afterwards shows the rows
// restored.
enum class Abertas { EdicaoDoCliente, BaixaDeMensalidade, BaixaDeConvenio, Varias };
struct ComJanelas {
  const char* nome;
  Abertas abertas;
  const char* mensagem;
};
void PrintTo(const ComJanelas& c, std::ostream* os) { *os << c.nome; }
const ComJanelas kComJanelas[] = {
    {"ACustomerInEditWhoseCodeTheBackupGivesAnother", Abertas::EdicaoDoCliente,
     "Para recuperar o backup, feche antes a janela \"Cadastro de Mensalistas\".\r\nNada foi alterado."},
    {"AMonthlyPaymentShowingACustomerTheBackupLacks", Abertas::BaixaDeMensalidade,
     "Para recuperar o backup, feche antes a janela \"Baixar Mensalidade\".\r\nNada foi alterado."},
    {"ASettlementListingAStayTheBackupLacks", Abertas::BaixaDeConvenio,
     "Para recuperar o backup, feche antes a janela \"Movimento Convenios\".\r\nNada foi alterado."},
    {"SeveralWindowsInsideAndOnTopOfTheMainWindow", Abertas::Varias,
     "Para recuperar o backup, feche antes as janelas \"Cadastro de Mensalistas\", \"Baixar Mensalidade\", "
     "\"Movimento Convenios\" e \"Listar Serviços\".\r\nNada foi alterado."},
};
class RestauroComJanelas : public Restauro, public ::testing::WithParamInterface<ComJanelas> {};

TEST_P(RestauroComJanelas, TheRestoreWaitsUntilTheOtherWindowsAreClosed) {
  const ComJanelas& c = GetParam();
  const bool varias = c.abertas == Abertas::Varias;
  DiaAnteriorEHoje();
  QPointer<frmClientes> r;
  QPointer<frmBaixaMens> m;
  QPointer<frmBaixaConv> b;
  QPointer<frmSelServicos> s;
  if (c.abertas == Abertas::EdicaoDoCliente || varias) {
    // F2, ">|", "A&lterar", "vip" typed in "Observação".
    r = Traz<frmClientes>();
    Clica(r->BT[10]);
    ASSERT_EQ(S(r->TX[0]->text()), "2");
    ASSERT_EQ(S(r->TX[1]->text()), "BRUNO COSTA");
    if (!varias) {
      Clica(r->BT[1]);
      Entra(r->TX[15]);
      QTest::keyClicks(r->TX[15], "vip");
      ASSERT_EQ(S(r->TX[15]->text()), "VIP");
    }
  }
  if (c.abertas == Abertas::BaixaDeMensalidade || varias) {
    m = Traz<frmBaixaMens>();
    QTest::keyClicks(m->txtCliente, "BR");
    ASSERT_EQ(S(m->txtNome->text()), "BRUNO COSTA");
  }
  if (c.abertas == Abertas::BaixaDeConvenio || varias) {
    b = Traz<frmBaixaConv>();
    b->Timer1_Timer();  // 300 ms after opening
    Processa();
    ASSERT_EQ(S(b->txtTotal->text()), "R$ 20,00");
  }
  if (varias) {
    // A report's prompt, on top of the main window.
    s = JanelaUnica<frmSelServicos>::Obtem();
    Janelas::MostraSemModal(s);
    Processa();
  }

  Recusado(c.mensagem);
  if (HasFatalFailure()) return;

  // The windows go on with the rows stored.
  switch (c.abertas) {
    case Abertas::EdicaoDoCliente:
      Clica(r->BT[3]);
      EXPECT_EQ(S(caixas->Textos().join(" | ")), "Os dados foram gravados com sucesso ! ");
      EXPECT_EQ(Valor("Select Nome || ' ' || Observacao From Mensalidades Where CodMens = 2"), "BRUNO COSTA VIP");
      break;
    case Abertas::BaixaDeMensalidade:
      caixas->Responde(Resposta::Sim);
      Clica(m->cmdConfirma);
      EXPECT_EQ(Valor("Select DataVencto From Mensalidades Where CodMens = 2"), "2027-02-10 00:00:00");
      EXPECT_EQ(Valor("Select Count(*) From HistMensalistas"), "1");
      break;
    case Abertas::BaixaDeConvenio:
      caixas->Responde(Resposta::Sim);
      Clica(b->cmdBaixar);
      EXPECT_EQ(Valor("Select Count(*) From MovConvenios"), "0");
      break;
    case Abertas::Varias:
      break;
  }

  // Closed, as the sentence asks, each brought to the front and closed by
  // its own button: the restore runs.
  if (s) {
    s->activateWindow();
    Processa();
    Clica(s->cmdSair);
  }
  if (r) Fecha(r, r->BT[6]);
  if (m) Fecha(m, m->cmdFecha);
  if (b) Fecha(b, b->cmdFechar);
  ASSERT_TRUE(!r && !m && !b && !s) << "closed";
  // "Recuperar Backup" in the main window's menu: the click brings it to the
  // front.
  QApplication::setActiveWindow(principal_);
  RestauraBackup();
  EXPECT_EQ(Valor("Select group_concat(CodMens || ' ' || Nome, ', ') From Mensalidades"), "1 ANA, 2 CAIO MOTA");
  EXPECT_EQ(Valor("Select Count(*) From Mensalidades Where Observacao = 'VIP'"), "0");
  EXPECT_EQ(Valor("Select Count(*) From MovConvenios"), "1");
  EXPECT_EQ(Valor("Select Count(*) From HistMensalistas"), "0");

  // A window opened now shows the rows restored.
  switch (c.abertas) {
    case Abertas::EdicaoDoCliente:
    case Abertas::Varias:
      r = Traz<frmClientes>();
      Clica(r->BT[10]);
      EXPECT_EQ(S(r->TX[0]->text()), "2");
      EXPECT_EQ(S(r->TX[1]->text()), "CAIO MOTA");
      EXPECT_EQ(S(r->TX[15]->text()), "");
      break;
    case Abertas::BaixaDeMensalidade:
      m = Traz<frmBaixaMens>();
      EXPECT_TRUE(m->List1->findItems("BRUNO COSTA", Qt::MatchExactly).isEmpty());
      EXPECT_EQ(m->List1->findItems("CAIO MOTA", Qt::MatchExactly).size(), 1);
      QTest::keyClicks(m->txtCliente, "BR");
      EXPECT_EQ(S(m->txtNome->text()), "");
      m->txtCliente->clear();
      QTest::keyClicks(m->txtCliente, "CA");
      EXPECT_EQ(S(m->txtNome->text()), "CAIO MOTA");
      EXPECT_EQ(S(m->txtCod->text()), "2");
      break;
    case Abertas::BaixaDeConvenio:
      b = Traz<frmBaixaConv>();
      b->Timer1_Timer();
      Processa();
      EXPECT_EQ(S(b->txtTotal->text()), "R$ 10,00");
      break;
  }
  EXPECT_TRUE(caixas->Mostradas().empty()) << S(caixas->Textos().join(" | "));
  EXPECT_FALSE(QFile::exists(Pasta() + "/Erros.log"));
}

INSTANTIATE_TEST_SUITE_P(Casos, RestauroComJanelas, ::testing::ValuesIn(kComJanelas),
                         [](const ::testing::TestParamInfo<ComJanelas>& i) { return std::string(i.param.nome); });

// The customer register open while a backup without customers would be
// restored, and then one with them: each restore waits until the register is
// closed, and the register opened after each shows the file restored, empty
// (nothing to browse) and then full again (browsed, and an edit saved).
TEST_F(Restauro, ARegisterOpenedAfterEachRestoreShowsItsRows) {
  InsereCliente("ANA", "ANA1111");
  InsereCliente("BIA", "BIA2222");
  ASSERT_TRUE(ModArquivoBanco::FazBackupDiario());
  const QString cheia = Pasta() + "/cheia.db";
  ASSERT_TRUE(QFile::copy(ModArquivoBanco::CaminhoBackup(), cheia));
  ConectaADO::ConectaBanco();
  Conexao.Execute("Delete From Mensalidades");
  ASSERT_TRUE(ModArquivoBanco::FazBackupDiario());  // the backup without customers
  ConectaADO::ConectaBanco();
  InsereCliente("ANA", "ANA1111");
  InsereCliente("BIA", "BIA2222");
  const std::string refusal =
      "Para recuperar o backup, feche antes a janela \"Cadastro de Mensalistas\".\r\nNada foi alterado.";

  frmClientes* r = Traz<frmClientes>();
  ASSERT_EQ(S(r->TX[1]->text()), "ANA");
  Recusado(refusal);
  Clica(r->BT[7]);  // ">"
  EXPECT_EQ(S(r->TX[1]->text()), "BIA");
  Clica(r->BT[6]);
  RestauraBackup();
  ASSERT_EQ(Valor("Select Count(*) From Mensalidades"), "0");
  r = Traz<frmClientes>();
  EXPECT_EQ(S(r->TX[1]->text()), "");
  for (int i : {7, 8, 9, 10}) EXPECT_FALSE(r->BT[i]->isEnabled()) << i;

  // The backup with the customers put back in place, the register still open.
  ASSERT_TRUE(QFile::remove(ModArquivoBanco::CaminhoBackup()));
  ASSERT_TRUE(QFile::copy(cheia, ModArquivoBanco::CaminhoBackup()));
  Recusado(refusal);
  Clica(r->BT[6]);
  RestauraBackup();
  ASSERT_EQ(Valor("Select Count(*) From Mensalidades"), "2");
  r = Traz<frmClientes>();
  EXPECT_EQ(S(r->TX[1]->text()), "ANA");
  for (int i : {7, 8, 9, 10}) EXPECT_TRUE(r->BT[i]->isEnabled()) << i;
  Clica(r->BT[7]);
  ASSERT_EQ(S(r->TX[1]->text()), "BIA");
  Clica(r->BT[1]);
  DigitaFone(r->TX[7]);
  Clica(r->BT[3]);
  EXPECT_EQ(S(caixas->Textos().join(" | ")), "Os dados foram gravados com sucesso ! ");
  EXPECT_EQ(Valor("Select Fone From Mensalidades Where Nome = 'BIA'"), "9999-8888");
}
}  // namespace

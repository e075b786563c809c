// The monthly-customer and partner-company registers left open in the main
// window while a payment or a settlement is booked in another window: the
// register brought forward shows the row as stored, and a save writes the
// fields the operator changed without putting back the due date or the paid
// flag the booking left, or plainly refuses a change the booking overtook. A
// customer gone with a restored backup is no longer shown.
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <ostream>
#include <string>

#include "AbreJanela.h"
#include "ConectaADO.h"
#include "Dados.h"
#include "Fixture.h"
#include "Janelas.h"
#include "ModArquivoBanco.h"
#include "ModImp.h"
#include "frmBaixaConv.h"
#include "frmBaixaMens.h"
#include "frmClientes.h"
#include "frmConvenios.h"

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
  Conexao.Execute(
      "Insert Into Convenios (Empresa, DataCadastro, Endereco, Bairro, Fone, Celular, DataVencto, Periodo, "
      "ValorPeriodo, Observacao, Status) Values ('PADARIA DO ZE', ?, 'RUA X', 'CENTRO', '3333-4444', '', ?, '02:00', "
      "?, '', 'ATIVO')",
      {QDate(2026, 1, 1), QDate(2027, 1, 1), Moeda::DeReais(10)});
  const qint64 empresa = Conexao.Valor("Select last_insert_rowid()").toLongLong();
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

// A backup restored from the main window while the register shows a customer
// the backup does not hold: brought forward, the register shows where it
// stands, not the customer who is gone, and an edit acts on that one.
TEST_F(RegistrosAbertos, ACustomerGoneWithARestoredBackupIsNoLongerShown) {
  auto insere = [](const char* nome, const char* placa) {
    Conexao.Execute("Insert Into Mensalidades (Nome, DataCadastro, Endereco, Bairro, Fone, Placa, DataVencto, Pago, "
                    "ValorMens, Modalidade, Status) Values (?, ?, 'RUA B', 'CENTRO', '3333-4444', ?, ?, 'SIM', ?, "
                    "'MENSAL', 'ATIVO')",
                    {nome, QDate(2026, 12, 1), placa, QDate(2027, 1, 10), Moeda::DeReais(200)});
  };
  insere("ANA", "ANA1111");
  insere("BIA", "BIA2222");
  ASSERT_TRUE(ModArquivoBanco::FazBackupDiario());
  ConectaADO::ConectaBanco();
  insere("CAIO", "CAI3333");
  frmClientes* r = Traz<frmClientes>();
  Clica(r->BT[10]);
  ASSERT_EQ(S(r->TX[1]->text()), "CAIO");

  caixas->Responde(Resposta::Sim);
  ModArquivoBanco::RecuperarBackup();
  ASSERT_EQ(Valor("Select Count(*) From Mensalidades"), "2");
  Traz<frmBaixaMens>();
  r = Traz<frmClientes>();
  EXPECT_EQ(S(r->TX[1]->text()), "BIA") << "the last customer";
  Clica(r->BT[1]);
  DigitaFone(r->TX[7]);
  caixas->Limpa();
  Clica(r->BT[3]);
  ASSERT_EQ(caixas->Mostradas().size(), 1u) << S(caixas->Textos().join(" | "));
  EXPECT_EQ(S(Ultima().texto), "Os dados foram gravados com sucesso ! ");
  EXPECT_EQ(Valor("Select Fone From Mensalidades Where Nome = 'BIA'"), "9999-8888");
  EXPECT_EQ(Valor("Select Count(*) From Mensalidades"), "2");
}

INSTANTIATE_TEST_SUITE_P(Casos, ComRegistroAberto, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });
}  // namespace

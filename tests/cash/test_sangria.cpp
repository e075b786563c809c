// Withdrawal and supply, typed as an operator would: the amount box, the
// confirmation, the messages, the rows of Caixa and MovCaixa and the receipt.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "Banco.h"
#include "ConectaADO.h"
#include "Config.h"
#include "Dados.h"
#include "DadosPatio.h"
#include "AbreJanela.h"
#include "Fixture.h"
#include "Janelas.h"
#include "ModGloboVar.h"
#include "ModImp.h"
#include "Relogio.h"
#include "frmPrincipal.h"
#include "frmSangria.h"
#include "frmSupervisor.h"
#include "frmSuprimento.h"

using DadosPatio::Linhas;

namespace {
// Drives withdrawal (frmSangria) and supply (frmSuprimento) by typing into the amount box and
// clicking Confirma, then reads back the Caixa totals row, the MovCaixa periods and the captured
// receipt. SetUp seeds one totals row with a balance of 1000000 ten-thousandths (R$ 100,00), a
// closed period for VELHO and an open one for ANTIGO. It also makes ADMIN the current operator and
// fixes the clock at 14/12/2026 10:20:30, so every booking time is known. Caixa and Periodo read
// single columns, and DefineSaldo overwrites the balance. Parameterised suites cover withdrawal
// amounts and failures that must leave both tables untouched.
class Sangria : public TesteBanco {
 protected:
  void SetUp() override {
    TesteBanco::SetUp();
    ModImp::Reinicia();
    Dados::InstalaImpressora();
    // The float of 50,00 and 50,00 taken: balance 100,00.
    Conexao.Execute("Insert Into Caixa (DataCaixa, Operador, ValorDinheiro, ValorCheque, ValorRecebido, ValorTroco, "
                    "Movimento, FundoCaixa, ValorRetirada) Values (?, 'ANTIGO', 500000, 0, 500000, 0, 1000000, 500000, 0)",
                    {QDate(2026, 12, 13)});
    // A closed period (Status 1) that no booking may touch; it is checked after each accepted
    // withdrawal.
    Conexao.Execute("Insert Into MovCaixa (Operador, Abertura, Fechamento, Movto, Status) Values ('VELHO', ?, ?, 70000, 1)",
                    {QDateTime(QDate(2026, 12, 13), QTime(8, 0)), QDateTime(QDate(2026, 12, 13), QTime(18, 0))});
    // The open period (Status 0) that each booking updates.
    Conexao.Execute("Insert Into MovCaixa (Operador, Abertura, Movto, Status) Values ('ANTIGO', ?, 1000000, 0)",
                    {QDateTime(QDate(2026, 12, 14), QTime(8, 0))});
    ModGloboVar::OperadorAtual = "ADMIN";
    // Fixed clock: an accepted booking rewrites the open period's Abertura to this time.
    Relogio::Fixa(QDateTime(QDate(2026, 12, 14), QTime(10, 20, 30)));
  }
  void TearDown() override {
    ModImp::Reinicia();
    TesteBanco::TearDown();
  }

  template <class T>
  T* Abre() {
    return AbreFilho<T>();
  }
  // Gives the box focus first, so it behaves as when an operator types into it.
  static void Digita(QLineEdit* e, const QString& t) {
    e->setFocus();
    QTest::keyClicks(e, t);
  }
  static void Confirma(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

  // The first Caixa row and the open period, column by column.
  static QVariant Caixa(const char* coluna) {
    // Order By CodCaixa Limit 1 picks the oldest totals row, the one seeded in SetUp.
    return Conexao.Valor(QStringLiteral("Select %1 From Caixa Order By CodCaixa Limit 1").arg(coluna));
  }
  static QVariant Periodo(const char* coluna) {
    // Reads the period with Status 0, the one SetUp left open.
    return Conexao.Valor(QStringLiteral("Select %1 From MovCaixa Where Status = 0").arg(coluna));
  }
  // No Where clause, so every totals row gets the new balance.
  void DefineSaldo(qint64 raw) { Conexao.Execute("Update Caixa Set Movimento = ?", {static_cast<long long>(raw)}); }
};

// One withdrawal case: the typed text, whether it is accepted, and the values expected afterwards.
struct CasoRetirada {
  const char* nome;
  const char* digitado;
  bool aceita;
  qint64 saldoDepois;     // Caixa.Movimento, ten-thousandths
  qint64 retiradoDepois;  // Caixa.ValorRetirada
  qint64 periodoDepois;   // MovCaixa.Movto of the open period
  const char* impresso;   // the amount on the receipt
};

// Runs the Sangria fixture once for each CasoRetirada.
class Retirada : public Sangria, public ::testing::WithParamInterface<CasoRetirada> {};

TEST_P(Retirada, IsBookedOnlyBelowTheBalance) {
  const CasoRetirada& c = GetParam();
  const QStringList antesCaixa = Linhas("Caixa"), antesPeriodo = Linhas("MovCaixa");
  frmSangria* w = Abre<frmSangria>();
  EXPECT_EQ(w->windowTitle(), "Retirada");
  // Withdrawals print a receipt unless it is unticked, and Confirma stays disabled while the box
  // is empty.
  EXPECT_TRUE(w->ChkImprime->isChecked());
  EXPECT_FALSE(w->cmdConfirma->isEnabled());
  Digita(w->txtValor, c.digitado);
  EXPECT_TRUE(w->cmdConfirma->isEnabled());
  Confirma(w->cmdConfirma);

  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  // Accepted or refused, one Atenção box appears and the amount box is cleared.
  EXPECT_EQ(caixas->Mostradas()[0].texto, c.aceita ? "Retirada confirmada" : "Valor indisponivel");
  EXPECT_EQ(caixas->Mostradas()[0].titulo, QStringLiteral("Atenção"));
  EXPECT_EQ(caixas->Mostradas()[0].icone, Icone::Informacao);
  EXPECT_EQ(w->txtValor->text(), "");
  EXPECT_FALSE(w->cmdConfirma->isEnabled());
  if (!c.aceita) {
    // The box has the keyboard again, so the next amount is typed at once
    // (it did not pass to "&Sair" with the button disabled).
    EXPECT_EQ(QApplication::focusWidget(), w->txtValor);
    // Typing into whatever has focus proves that keys land in the box without clicking it.
    QTest::keyClicks(QApplication::focusWidget(), "5");
    EXPECT_EQ(w->txtValor->text(), "5");
    EXPECT_TRUE(w->cmdConfirma->isEnabled());
    EXPECT_EQ(Linhas("Caixa"), antesCaixa);
    EXPECT_EQ(Linhas("MovCaixa"), antesPeriodo);
    EXPECT_TRUE(Dados::Impresso().isEmpty());
    return;
  }
  // 99,99 becomes 999900, and 1000000 - 999900 leaves 100 in both the balance and the open period,
  // while ValorRetirada grows by the amount.
  EXPECT_EQ(Caixa("Movimento").toLongLong(), c.saldoDepois);
  EXPECT_EQ(Caixa("ValorRetirada").toLongLong(), c.retiradoDepois);
  // The other columns of the totals row stay as they were.
  EXPECT_EQ(Caixa("DataCaixa").toString(), "2026-12-13 00:00:00");
  EXPECT_EQ(Caixa("Operador").toString(), "ANTIGO");
  EXPECT_EQ(Caixa("ValorDinheiro").toLongLong(), 500000);
  EXPECT_EQ(Caixa("ValorRecebido").toLongLong(), 500000);
  EXPECT_EQ(Caixa("FundoCaixa").toLongLong(), 500000);
  EXPECT_EQ(Periodo("Movto").toLongLong(), c.periodoDepois);
  // The open period takes the current operator and the fixed clock time, replacing ANTIGO and
  // 08:00.
  EXPECT_EQ(Periodo("Operador").toString(), "ADMIN");
  EXPECT_EQ(Periodo("Abertura").toString(), "2026-12-14 10:20:30");
  // The closed period of VELHO keeps its 70000.
  EXPECT_EQ(DadosPatio::Conta("MovCaixa", "Status = 1 And Movto = 70000 And Operador = 'VELHO'"), 1);
  const QByteArray p = Dados::Impresso();
  // The receipt begins with the centred title, then has the fixed time and the amount on one line.
  EXPECT_TRUE(p.startsWith("               RETIRADA\r\n")) << p.left(40).toStdString();
  EXPECT_TRUE(p.contains(QByteArray("14/12/2026 10:20:30            ") + c.impresso + "\r\n")) << p.toStdString();
}

// Only an amount strictly below the balance is booked: 100 equals the balance and is refused,
// 99,99 leaves 100, and 0 books nothing but still prints R$ 0,00.
INSTANTIATE_TEST_SUITE_P(
    Valores, Retirada,
    ::testing::Values(CasoRetirada{"TodoOSaldo", "100", false, 0, 0, 0, ""},
                      CasoRetirada{"UmCentavoAMenos", "99,99", true, 100, 999900, 100, "R$ 99,99"},
                      CasoRetirada{"Zero", "0", true, 1000000, 0, 1000000, "R$ 0,00"},
                      CasoRetirada{"AcimaDoSaldo", "150,00", false, 0, 0, 0, ""}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(Sangria, WithNoBalanceEveryWithdrawalIsRefused) {
  // With a balance of zero, even 0 is not below it, so it is refused.
  DefineSaldo(0);
  frmSangria* w = Abre<frmSangria>();
  Digita(w->txtValor, "0");
  Confirma(w->cmdConfirma);
  EXPECT_EQ(caixas->Textos(), QStringList{"Valor indisponivel"});
}

// An amount above the balance is refused as unavailable even when no cash
// period is open: the refusal comes before the period is looked for.
TEST_F(Sangria, UnavailableAmountIsRefusedAsSuchWithoutAnOpenPeriod) {
  // Closes every period, yet an amount above the balance must still get the unavailable message
  // rather than a period error.
  Conexao.Execute("Update MovCaixa Set Status = 1");
  const QStringList antesCaixa = Linhas("Caixa"), antesPeriodo = Linhas("MovCaixa");
  frmSangria* w = Abre<frmSangria>();
  Digita(w->txtValor, "150");
  Confirma(w->cmdConfirma);
  EXPECT_EQ(caixas->Textos(), QStringList{"Valor indisponivel"});
  EXPECT_EQ(w->txtValor->text(), "");
  EXPECT_FALSE(w->cmdConfirma->isEnabled());
  EXPECT_EQ(Linhas("Caixa"), antesCaixa);
  EXPECT_EQ(Linhas("MovCaixa"), antesPeriodo);
}

TEST_F(Sangria, AmountBoxDropsMinusAndLettersAndBackspaceEmptiesIt) {
  frmSangria* w = Abre<frmSangria>();
  // Minus signs and letters are dropped as they are typed; digits and the comma are kept.
  Digita(w->txtValor, "-1a2,5x");
  EXPECT_EQ(w->txtValor->text(), "12,5");
  EXPECT_TRUE(w->cmdConfirma->isEnabled());
  // A single Backspace empties the whole box and disables Confirma again.
  QTest::keyClick(w->txtValor, Qt::Key_Backspace);
  EXPECT_EQ(w->txtValor->text(), "");
  EXPECT_FALSE(w->cmdConfirma->isEnabled());
  // Esc does nothing: only "&Sair" closes the window.
  QTest::keyClick(w->txtValor, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(JanelaUnica<frmSangria>::Atual(), w);
  EXPECT_TRUE(w->isVisible());
  // Leaving the box shows the amount in the currency format.
  Digita(w->txtValor, "1234,5");
  // Moving focus away formats 1234,5 as R$ 1.234,50.
  w->ChkImprime->setFocus();
  EXPECT_EQ(w->txtValor->text(), "R$ 1.234,50");
  QTest::mouseClick(w->cmdSair, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(JanelaUnica<frmSangria>::Atual(), nullptr);
}

TEST_F(Sangria, ReceiptOnlyWhenTicked) {
  frmSangria* w = Abre<frmSangria>();
  w->ChkImprime->setChecked(false);
  Digita(w->txtValor, "10");
  Confirma(w->cmdConfirma);
  EXPECT_EQ(caixas->Textos(), QStringList{"Retirada confirmada"});
  EXPECT_TRUE(Dados::Impresso().isEmpty());
  // R$ 10,00 is 100000 ten-thousandths: 1000000 - 100000 = 900000.
  EXPECT_EQ(Caixa("Movimento").toLongLong(), 900000);
  // Several withdrawals in one opening.
  Digita(w->txtValor, "5");
  Confirma(w->cmdConfirma);
  // A second withdrawal of 5 takes 50000 more, and ValorRetirada adds up to 150000.
  EXPECT_EQ(Caixa("Movimento").toLongLong(), 850000);
  EXPECT_EQ(Caixa("ValorRetirada").toLongLong(), 150000);
}

// A failing receipt is reported; the booking stands.
TEST_F(Sangria, FailingReceiptIsReportedAndTheWithdrawalStands) {
  // Writes to /dev/full fail, so the receipt cannot be printed.
  Config::DefineDispositivoImpressora("/dev/full");
  frmSangria* w = Abre<frmSangria>();
  Digita(w->txtValor, "10");
  Confirma(w->cmdConfirma);
  // The print error comes first, then the confirmation; the balance is still reduced by 100000.
  EXPECT_EQ(caixas->Textos(),
            (QStringList{QStringLiteral("Erro de impressão, verifique a impressora..."), "Retirada confirmada"}));
  EXPECT_EQ(Caixa("Movimento").toLongLong(), 900000);
}

TEST_F(Sangria, PartialOperatorGoesThroughTheSupervisor) {
  // No Where clause, so every operator row becomes JOAO with partial access.
  Conexao.Execute("Update Operador Set Operador = 'JOAO', TipoAcesso = 'PARCIAL'");
  frmPrincipal* p = JanelaUnica<frmPrincipal>::Obtem();
  p->show();
  p->mnuSangria->trigger();
  QApplication::processEvents();
  // A partial operator gets no window from the menu; instead the flag is raised and the supervisor
  // login opens.
  EXPECT_EQ(JanelaUnica<frmSangria>::Atual(), nullptr);
  EXPECT_TRUE(ModGloboVar::AbrirSangria);
  frmSupervisor* s = JanelaUnica<frmSupervisor>::Atual();
  ASSERT_NE(s, nullptr);
  s->activateWindow();
  Digita(s->TX[0], kUsuario);
  Digita(s->TX[1], kSenha);
  // Accepted supervisor credentials open the withdrawal window and lower the flag.
  QTest::mouseClick(s->cmdOK, Qt::LeftButton);
  QApplication::processEvents();
  frmSangria* w = JanelaUnica<frmSangria>::Atual();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(ModGloboVar::AbrirSangria);
  // The authorised operator withdraws.
  ModGloboVar::OperadorAtual = "JOAO";
  w->activateWindow();
  Digita(w->txtValor, "10");
  caixas->Limpa();
  Confirma(w->cmdConfirma);
  EXPECT_EQ(caixas->Textos(), QStringList{"Retirada confirmada"});
  // The open period records the operator who withdrew.
  EXPECT_EQ(Periodo("Operador").toString(), "JOAO");

  // A "TOTAL" operator gets the window at once; the supply opens for anyone.
  w->close();
  QApplication::processEvents();
  Conexao.Execute("Update Operador Set TipoAcesso = 'TOTAL'");
  ConectaADO::ConectaBanco();  // as the operator change leaves the shared cursors
  p->mnuSangria->trigger();
  // A TOTAL operator gets the window directly, with no supervisor login.
  EXPECT_NE(JanelaUnica<frmSangria>::Atual(), nullptr);
  EXPECT_EQ(JanelaUnica<frmSupervisor>::Atual(), nullptr);
  Conexao.Execute("Update Operador Set TipoAcesso = 'PARCIAL'");
  ConectaADO::ConectaBanco();
  // Supply opens even for the partial operator.
  p->mnuSuprimento->trigger();
  EXPECT_NE(JanelaUnica<frmSuprimento>::Atual(), nullptr);
}

// The rights are checked when the withdrawal runs: after an operator change
// to a "PARCIAL" operator, the window opened earlier books nothing.
TEST_F(Sangria, RightsAreCheckedAtConfirmation) {
  frmSangria* w = Abre<frmSangria>();
  Conexao.Execute("Update Operador Set Operador = 'JOAO', TipoAcesso = 'PARCIAL'");
  // The window was opened as ADMIN; only the operator changes afterwards.
  ModGloboVar::OperadorAtual = "JOAO";
  const QStringList antesCaixa = Linhas("Caixa"), antesPeriodo = Linhas("MovCaixa");
  Digita(w->txtValor, "10");
  Confirma(w->cmdConfirma);
  EXPECT_EQ(caixas->Textos(), QStringList{QStringLiteral("Retirada não autorizada: peça a autorização do supervisor.")});
  EXPECT_EQ(Linhas("Caixa"), antesCaixa);
  EXPECT_EQ(Linhas("MovCaixa"), antesPeriodo);
  // The refused amount stays in the box, already in currency format because focus left it for the
  // button.
  EXPECT_EQ(w->txtValor->text(), "R$ 10,00");
  // A supervisor's authorisation for another operator does not count.
  w->AutorizaSupervisor("MARIA");
  caixas->Limpa();
  Confirma(w->cmdConfirma);
  EXPECT_EQ(caixas->Textos(), QStringList{QStringLiteral("Retirada não autorizada: peça a autorização do supervisor.")});
  // An authorisation naming the current operator lets the same amount through.
  w->AutorizaSupervisor("JOAO");
  caixas->Limpa();
  Confirma(w->cmdConfirma);
  EXPECT_EQ(caixas->Textos(), QStringList{"Retirada confirmada"});
}

// ---------------------------------------------------------------- supply

TEST_F(Sangria, SupplyRefusedOnAZeroBalance) {
  // Supply is refused on a zero balance, with no question asked.
  DefineSaldo(0);
  const QStringList antesCaixa = Linhas("Caixa"), antesPeriodo = Linhas("MovCaixa");
  frmSuprimento* w = Abre<frmSuprimento>();
  EXPECT_EQ(w->windowTitle(), "Suprimento");
  // Supply leaves the receipt unticked by default.
  EXPECT_FALSE(w->ChkImprime->isChecked());
  Digita(w->txtValor, "20");
  Confirma(w->cmdConfirma);
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, QStringLiteral("Transação negada, não houve movimento no caixa."));
  EXPECT_EQ(caixas->Mostradas()[0].titulo, QStringLiteral("Atenção"));
  EXPECT_EQ(w->txtValor->text(), "");
  EXPECT_FALSE(w->cmdConfirma->isEnabled());
  // After this refusal, focus goes to Sair, unlike after a refused withdrawal.
  EXPECT_EQ(QApplication::focusWidget(), w->cmdSair);
  EXPECT_EQ(Linhas("Caixa"), antesCaixa);
  EXPECT_EQ(Linhas("MovCaixa"), antesPeriodo);
}

TEST_F(Sangria, SupplyAskedNoChangesNothingAndYesBooksIt) {
  const QStringList antesCaixa = Linhas("Caixa"), antesPeriodo = Linhas("MovCaixa");
  frmSuprimento* w = Abre<frmSuprimento>();
  Digita(w->txtValor, "25,5");
  // The next box answer is No: the question appears and nothing is written.
  caixas->Responde(Resposta::Nao);
  Confirma(w->cmdConfirma);
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, QStringLiteral("Confirma o valor da reposição?"));
  EXPECT_EQ(caixas->Mostradas()[0].botoes, Botoes::SimNao);
  EXPECT_EQ(caixas->Mostradas()[0].icone, Icone::Nenhum);
  EXPECT_EQ(caixas->Mostradas()[0].titulo, QStringLiteral("Atenção"));
  // The box keeps the amount, formatted, so Yes can follow with the same value.
  EXPECT_EQ(w->txtValor->text(), "R$ 25,50");
  EXPECT_TRUE(w->cmdConfirma->isEnabled());
  EXPECT_EQ(Linhas("Caixa"), antesCaixa);
  EXPECT_EQ(Linhas("MovCaixa"), antesPeriodo);

  caixas->Limpa();
  caixas->Responde(Resposta::Sim);
  Confirma(w->cmdConfirma);
  EXPECT_EQ(caixas->Textos(), (QStringList{QStringLiteral("Confirma o valor da reposição?"), "Suprimento confirmado"}));
  // Supply rewrites the totals row to today's date and the current operator.
  EXPECT_EQ(Caixa("DataCaixa").toString(), "2026-12-14 00:00:00");
  EXPECT_EQ(Caixa("Operador").toString(), "ADMIN");
  // 25,50 is 255000: 500000 + 255000 = 755000 in cash and received, and 1000000 + 255000 = 1255000
  // in the balance and the open period.
  EXPECT_EQ(Caixa("ValorDinheiro").toLongLong(), 755000);
  EXPECT_EQ(Caixa("ValorRecebido").toLongLong(), 755000);
  EXPECT_EQ(Caixa("Movimento").toLongLong(), 1255000);
  EXPECT_EQ(Caixa("ValorRetirada").toLongLong(), 0);
  EXPECT_EQ(Caixa("FundoCaixa").toLongLong(), 500000);
  EXPECT_EQ(Periodo("Movto").toLongLong(), 1255000);
  EXPECT_EQ(Periodo("Operador").toString(), "ADMIN");
  EXPECT_EQ(Periodo("Abertura").toString(), "2026-12-14 10:20:30");
  EXPECT_EQ(w->txtValor->text(), "");
  EXPECT_FALSE(w->cmdConfirma->isEnabled());
  EXPECT_TRUE(Dados::Impresso().isEmpty());  // not ticked by default
}

TEST_F(Sangria, SupplyOnANegativeBalanceIsAcceptedAndPrintedWhenTicked) {
  // Supply is allowed on a negative balance: -10000 + 12345600 = 12335600.
  DefineSaldo(-10000);
  frmSuprimento* w = Abre<frmSuprimento>();
  w->ChkImprime->setChecked(true);
  Digita(w->txtValor, "1234,56");
  Confirma(w->cmdConfirma);
  EXPECT_EQ(Caixa("Movimento").toLongLong(), 12335600);
  const QByteArray p = Dados::Impresso();
  EXPECT_TRUE(p.startsWith("              SUPRIMENTO\r\n"));
  EXPECT_TRUE(p.contains("R$ 1.234,56\r\n"));
  EXPECT_TRUE(p.contains("               OPERADOR\r\n"));
}

// ---------------------------------------------------------------- refusals and failures

struct Falha {
  const char* nome;
  bool suprimento;
  // Runs before the window opens and before the tables are snapshotted.
  std::function<void()> prepara;
  const char* digitado;
  QString mensagem;
};

class FalhaCaixa : public Sangria, public ::testing::WithParamInterface<Falha> {};

// Nothing is written; the box keeps its text and "&Confirma" stays enabled.
TEST_P(FalhaCaixa, ShowsTheFailureAndWritesNothing) {
  const Falha& f = GetParam();
  f.prepara();
  const QStringList antesCaixa = Linhas("Caixa"), antesPeriodo = Linhas("MovCaixa");
  // Both windows share JanelaValorCaixa, so one body tests withdrawal and supply alike.
  JanelaValorCaixa* w = f.suprimento ? static_cast<JanelaValorCaixa*>(Abre<frmSuprimento>())
                                     : static_cast<JanelaValorCaixa*>(Abre<frmSangria>());
  Digita(w->txtValor, f.digitado);
  const QString mostrado = w->txtValor->text();
  Confirma(w->cmdConfirma);
  ASSERT_FALSE(caixas->Mostradas().empty());
  EXPECT_EQ(caixas->Mostradas().back().texto, f.mensagem);
  // Failures carry the application title rather than Atenção.
  EXPECT_EQ(caixas->Mostradas().back().titulo, TituloAplicacao());
  EXPECT_EQ(Linhas("Caixa"), antesCaixa);
  EXPECT_EQ(Linhas("MovCaixa"), antesPeriodo);
  // The typed amount survives the failure, so it can be confirmed again.
  EXPECT_FALSE(w->txtValor->text().isEmpty());
  EXPECT_TRUE(w->cmdConfirma->isEnabled());
  EXPECT_TRUE(Dados::Impresso().isEmpty());
  (void)mostrado;
}

// Closes every period, leaving none open.
void SemPeriodo() { Conexao.Execute("Update MovCaixa Set Status = 1"); }
// Removes every totals row.
void SemCaixa() { Conexao.Execute("Delete From Caixa"); }
// The period's update fails inside the database.
void PeriodoFalha() {
  // A trigger that aborts any MovCaixa update; the snapshots show that the Caixa change from the
  // same booking must not stay either.
  Conexao.Execute("Create Trigger falha Before Update On MovCaixa Begin Select Raise(Abort, 'disco cheio'); End");
}

const QString kSemPeriodo = QStringLiteral("Erro em MovCaixa: não há período de caixa aberto");
const QString kNaoDinheiro = QStringLiteral("Erro em txtValor: o valor digitado não é um valor em dinheiro");

// Text made only of commas or only of blanks gets past the box but is no money amount; with the
// trigger in place, the database error is reported under SQLCipher.
INSTANTIATE_TEST_SUITE_P(
    Casos, FalhaCaixa,
    ::testing::Values(Falha{"RetiradaSemPeriodo", false, SemPeriodo, "10", kSemPeriodo},
                      Falha{"SuprimentoSemPeriodo", true, SemPeriodo, "10", kSemPeriodo},
                      Falha{"RetiradaSemCaixa", false, SemCaixa, "10", QStringLiteral("Erro em Caixa: não há caixa aberto")},
                      Falha{"RetiradaSoVirgulas", false, [] {}, ",,", kNaoDinheiro},
                      Falha{"SuprimentoSoBrancos", true, [] {}, "  ", kNaoDinheiro},
                      Falha{"RetiradaPeriodoFalha", false, PeriodoFalha, "10", QStringLiteral("Erro em SQLCipher")},
                      Falha{"SuprimentoPeriodoFalha", true, PeriodoFalha, "10", QStringLiteral("Erro em SQLCipher")}),
    [](const auto& info) { return std::string(info.param.nome); });
}  // namespace

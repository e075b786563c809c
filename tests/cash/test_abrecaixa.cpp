// The cash opening and the splash that hands over to it: the float box, the
// Caixa row of the operator and the open MovCaixa period.
#include <QFile>
#include <QPointer>

#include "AcessoTeste.h"
#include "Config.h"

namespace {
class AbreCaixa : public TesteAcesso {
 protected:
  // Gets the single cash-opening window after calling Descarta, starts recording into msgs every
  // text the window puts in LblMens, then activates the window. The label is watched before
  // activation, so messages set while the window gains the focus are recorded too.
  frmAbreCaixa* Abre() {
    Descarta();
    auto* w = JanelaUnica<frmAbreCaixa>::Obtem();
    msgs.Observa(w->LblMens);
    Ativa(w);
    return w;
  }
  // The column name is pasted into the SQL text, while the operator is bound as a parameter, so
  // only fixed column names from the tests belong here.
  static QVariant Caixa(const QString& operador, const QString& coluna) {
    return Conexao.Valor("Select " + coluna + " From Caixa Where Operador = ?", {operador});
  }
  // Turns whole reais into the raw integer that Moeda stores, so money columns are compared as
  // stored and not through a scale guessed by the test.
  static qint64 Reais(qint64 r) { return Moeda::DeReais(r).Raw(); }
  // Holds the successive LblMens texts in order; the record test expects updating, done and
  // closing, joined with " | ".
  Mensagens msgs;
};

// The operator box shows the current operator and cannot be edited. The float box starts with the
// focus and its "0,0" fully selected, so the first digit typed replaces it.
TEST_F(AbreCaixa, OpensWithTheFloatBoxSelectedAndShowsTheFloatAsMoneyOnLeaving) {
  ModGloboVar::OperadorAtual = "ADMIN";
  auto* w = Abre();
  EXPECT_EQ(S(w->windowTitle()), "Abertura do Caixa");
  EXPECT_EQ(S(w->LblMens->text()), "Digite o valor para fundo de caixa");
  EXPECT_EQ(S(w->txtOperador->text()), "ADMIN");
  EXPECT_TRUE(w->txtOperador->isReadOnly());
  EXPECT_EQ(QApplication::focusWidget(), w->txtTroco);
  EXPECT_EQ(S(w->txtTroco->text()), "0,0");
  EXPECT_EQ(S(w->txtTroco->selectedText()), "0,0");

  QTest::keyClicks(w->txtTroco, "50");
  EXPECT_EQ(S(w->txtTroco->text()), "50");
  QTest::keyClick(w->txtTroco, Qt::Key_Return);  // Enter acts as Tab
  EXPECT_EQ(QApplication::focusWidget(), w->cmdConfirma);
  // Leaving the box rewrites the typed 50 as currency.
  EXPECT_EQ(S(w->txtTroco->text()), "R$ 50,00");

  // coming back starts again from "0,0"
  QTest::mouseClick(w->txtTroco, Qt::LeftButton);
  // Pending events run before the checks, so the focus-in reset and its selection are in effect
  // when they are read.
  QApplication::processEvents();
  EXPECT_EQ(S(w->txtTroco->text()), "0,0");
  EXPECT_EQ(S(w->txtTroco->selectedText()), "0,0");

  // leaving it empty gives zero
  w->txtTroco->clear();
  // Moving the focus from code also triggers the leaving rule, so an emptied box becomes "R$
  // 0,00", not blank.
  w->cmdConfirma->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(S(w->txtTroco->text()), "R$ 0,00");

  // Esc in the float box does not close the window.
  QTest::keyClick(w->txtTroco, Qt::Key_Escape);
  EXPECT_TRUE(w->isVisible());
}

TEST_F(AbreCaixa, FloatBoxTakesOnlyDigitsCommaMinusAndBlank) {
  auto* w = Abre();
  struct Caso {
    const char* digitado;
    const char* fica;
  };
  // "1.5a0" keeps "150" because the dot and the letter are dropped. A blank is kept. The
  // eleven-digit entry stops at ten characters.
  const Caso casos[] = {{"1.5a0", "150"}, {"12,5", "12,5"}, {"-3", "-3"}, {"1 2x", "1 2"}, {"12345678901", "1234567890"}};
  for (const Caso& c : casos) {
    w->txtTroco->clear();
    QTest::keyClicks(w->txtTroco, c.digitado);
    EXPECT_EQ(S(w->txtTroco->text()), c.fica) << c.digitado;
  }
  // Backspace empties the whole box wherever the caret stands
  w->txtTroco->setText("1234");
  w->txtTroco->setCursorPosition(2);
  QTest::keyClick(w->txtTroco, Qt::Key_Backspace);
  EXPECT_EQ(S(w->txtTroco->text()), "");
}

// The other operator's row and closed period stay as they were. The new row and the open period go
// to ADMIN, which also becomes the current operator in place of OUTRO.
TEST_F(AbreCaixa, NewPeriodAndNewCaixaRowForTheOperatorOfTheRecord) {
  ModGloboVar::OperadorAtual = "OUTRO";
  InsereCaixa("MARIA", Moeda::DeReais(15));
  InserePeriodo("MARIA", Moeda::DeReais(99), true);  // closed: not taken over
  QPointer<frmAbreCaixa> w = Abre();
  QTest::keyClicks(w->txtTroco, "50");
  QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);

  EXPECT_EQ(S(msgs.lista), "ATUALIZANDO.... | CONCLUIDO... | FECHANDO....");
  EXPECT_TRUE(!w || !w->isVisible());
  EXPECT_EQ(S(ModGloboVar::OperadorAtual), "ADMIN");

  EXPECT_EQ(S(Caixa("ADMIN", "DataCaixa")), "2026-12-14 00:00:00");  // the date alone
  for (const char* zero : {"ValorDinheiro", "ValorCheque", "ValorRecebido", "ValorTroco", "ValorRetirada"})
    EXPECT_EQ(Caixa("ADMIN", zero).toLongLong(), 0) << zero;
  // ValorRetirada must be a stored zero and not NULL: toLongLong on NULL also gives 0, so the loop
  // above alone would not catch it.
  EXPECT_FALSE(Caixa("ADMIN", "ValorRetirada").isNull());
  EXPECT_EQ(Caixa("ADMIN", "Movimento").toLongLong(), Reais(50));
  EXPECT_EQ(Caixa("ADMIN", "FundoCaixa").toLongLong(), Reais(50));
  EXPECT_EQ(Caixa("MARIA", "FundoCaixa").toLongLong(), Reais(15));  // untouched

  // Two periods: the closed one inserted before, plus the new one, which is found by Status = 0.
  EXPECT_EQ(Conexao.Valor("Select Count(*) From MovCaixa").toInt(), 2);
  const QString aberto = "Select %1 From MovCaixa Where Status = 0";
  EXPECT_EQ(S(Conexao.Valor(aberto.arg("Operador"))), "ADMIN");
  // Abertura keeps the time of day, unlike DataCaixa.
  EXPECT_EQ(S(Conexao.Valor(aberto.arg("Abertura"))), Agora());
  EXPECT_EQ(Conexao.Valor(aberto.arg("Movto")).toLongLong(), Reais(50));
  EXPECT_TRUE(Conexao.Valor(aberto.arg("Fechamento")).isNull());
}

// No new period is created. The other operator's open period passes to ADMIN, and its Movto grows
// by the float: 20 + 30,50 = 50,50 reais. ADMIN's existing row keeps its CodCaixa, and its
// FundoCaixa of 80 is replaced by 30,50, not added to.
TEST_F(AbreCaixa, ExistingRowAndOpenPeriodAreTakenOverWithTheFloatAdded) {
  const int caixa = InsereCaixa("ADMIN", Moeda::DeReais(80));
  InsereCaixa("MARIA", Moeda::DeReais(15));
  const int periodo = InserePeriodo("MARIA", Moeda::DeReais(20));
  auto* w = Abre();
  QTest::keyClicks(w->txtTroco, "30,5");
  QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);

  EXPECT_EQ(Conexao.Valor("Select Count(*) From Caixa Where Operador = 'ADMIN'").toInt(), 1);
  EXPECT_EQ(Conexao.Valor("Select CodCaixa From Caixa Where Operador = 'ADMIN'").toInt(), caixa);
  for (const char* zero : {"ValorDinheiro", "ValorCheque", "ValorRecebido", "ValorTroco", "ValorRetirada"})
    EXPECT_EQ(Caixa("ADMIN", zero).toLongLong(), 0) << zero;
  EXPECT_EQ(Caixa("ADMIN", "Movimento").toLongLong(), Moeda::DeCentavos(3050).Raw());
  EXPECT_EQ(Caixa("ADMIN", "FundoCaixa").toLongLong(), Moeda::DeCentavos(3050).Raw());
  EXPECT_EQ(S(Caixa("ADMIN", "DataCaixa")), "2026-12-14 00:00:00");  // the date alone
  EXPECT_EQ(Caixa("MARIA", "Movimento").toLongLong(), Reais(22));

  EXPECT_EQ(Conexao.Valor("Select Count(*) From MovCaixa").toInt(), 1);
  EXPECT_EQ(S(Periodo(periodo, "Operador")), "ADMIN");
  EXPECT_EQ(S(Periodo(periodo, "Abertura")), Agora());
  EXPECT_EQ(Periodo(periodo, "Movto").toLongLong(), Moeda::DeCentavos(5050).Raw());
  EXPECT_EQ(Periodo(periodo, "Status").toInt(), 0);
}

// The currency text shown on leaving may be longer than the ten characters
// the operator can type; it must show, and book, the whole amount.
TEST_F(AbreCaixa, LongFloatsShowAndBookTheWholeAmount) {
  struct Caso {
    const char* digitado;
    const char* mostrado;
    qint64 centavos;
  };
  // "1234567890" fills the ten characters that can be typed, yet it shows nineteen once formatted.
  // Its 123456789000 centavos are beyond 32-bit range, so the booking needs 64-bit amounts.
  // Negatives show as "-R$".
  const Caso casos[] = {
      {"1000", "R$ 1.000,00", 100000},
      {"123456,78", "R$ 123.456,78", 12345678},
      {"1234567890", "R$ 1.234.567.890,00", 123456789000},
      {"-99999,99", "-R$ 99.999,99", -9999999},
  };
  for (const Caso& c : casos) {
    // Both tables are emptied, so each case books a fresh row and period, and the unfiltered
    // Select Movto reads that case's own period.
    Conexao.Execute("Delete From Caixa");
    Conexao.Execute("Delete From MovCaixa");
    QPointer<frmAbreCaixa> w = Abre();
    QTest::keyClicks(w->txtTroco, c.digitado);
    QTest::keyClick(w->txtTroco, Qt::Key_Return);
    EXPECT_EQ(S(w->txtTroco->text()), c.mostrado) << c.digitado;
    QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);
    EXPECT_TRUE(!w || !w->isVisible()) << c.digitado;
    EXPECT_EQ(Caixa("ADMIN", "FundoCaixa").toLongLong(), Moeda::DeCentavos(c.centavos).Raw()) << c.digitado;
    EXPECT_EQ(Conexao.Valor("Select Movto From MovCaixa").toLongLong(), Moeda::DeCentavos(c.centavos).Raw())
        << c.digitado;
  }
  // None of the long amounts raised a message box.
  EXPECT_TRUE(caixas->Mostradas().empty()) << S(caixas->Textos());
}

// A negative float is accepted: "-5" is stored as minus five reais in both Caixa and MovCaixa.
TEST_F(AbreCaixa, NegativeFloatIsBookedAsTyped) {
  auto* w = Abre();
  QTest::keyClicks(w->txtTroco, "-5");
  QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);
  EXPECT_EQ(Caixa("ADMIN", "FundoCaixa").toLongLong(), -Reais(5));
  EXPECT_EQ(Conexao.Valor("Select Movto From MovCaixa").toLongLong(), -Reais(5));
}

// A lone minus passes the box's character filter but is not an amount. Confirming shows the
// information box, logs the origin, writes no row and leaves the window open with the button
// enabled for another try.
TEST_F(AbreCaixa, FloatThatIsNotMoneyGetsTheErrorBoxAndWritesNothing) {
  QPointer<frmAbreCaixa> w = Abre();
  QTest::keyClicks(w->txtTroco, "-");
  QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);

  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(S(caixas->Mostradas()[0].texto), "Verifique confirma em abrecaixa");
  EXPECT_EQ(S(caixas->Mostradas()[0].titulo), "Atenção!");
  EXPECT_EQ(caixas->Mostradas()[0].icone, Icone::Informacao);
  QFile log(Config::CaminhoLogErros());
  // The log is read as Latin-1, so the accented origin text compares as written.
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromLatin1(log.readAll()).contains("Origem         : Botão confirma em AbreCaixa"));
  EXPECT_EQ(Conexao.Valor("Select Count(*) From Caixa").toInt(), 0);
  EXPECT_EQ(Conexao.Valor("Select Count(*) From MovCaixa").toInt(), 0);
  ASSERT_TRUE(w && w->isVisible());
  EXPECT_TRUE(w->cmdConfirma->isEnabled());

  // the operator corrects the float and confirms again
  QTest::mouseClick(w->txtTroco, Qt::LeftButton);
  QApplication::processEvents();
  QTest::keyClicks(w->txtTroco, "10");
  QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);
  EXPECT_EQ(Caixa("ADMIN", "FundoCaixa").toLongLong(), Reais(10));
  EXPECT_TRUE(!w || !w->isVisible());
}

TEST_F(AbreCaixa, CaixaRowAndPeriodAreWrittenTogetherOrNotAtAll) {
  // The trigger aborts every insert into MovCaixa, so writing the period fails. Registra then
  // throws ErroBanco, and no Caixa row remains without its period.
  Conexao.Execute("CREATE TRIGGER PeriodoPreso BEFORE INSERT ON MovCaixa BEGIN SELECT RAISE(ABORT, 'preso'); END");
  EXPECT_THROW(AberturaCaixa::Registra("ADMIN", Moeda::DeReais(10)), ErroBanco);
  EXPECT_EQ(Conexao.Valor("Select Count(*) From Caixa").toInt(), 0);

  // Through the window, the same failure shows the generic error box and keeps the window open.
  auto* w = Abre();
  QTest::keyClicks(w->txtTroco, "10");
  QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);
  EXPECT_EQ(S(caixas->Textos()), "Verifique confirma em abrecaixa");
  EXPECT_EQ(Conexao.Valor("Select Count(*) From Caixa").toInt(), 0);
  EXPECT_TRUE(w->isVisible());
}

TEST_F(AbreCaixa, SplashHandsOverToTheCashOpeningOnce) {
  int aberturas = 0;
  // The modal hook counts each cash-opening window shown modally.
  Janelas::DefineGanchoModal([&](QWidget* w) {
    if (qobject_cast<frmAbreCaixa*>(w)) ++aberturas;
  });
  QPointer<frmSplash> s = JanelaUnica<frmSplash>::Obtem();
  s->show();
  EXPECT_TRUE(s->Timer1->isActive());
  EXPECT_EQ(s->Timer1->interval(), 1500);
  // The first tick closes the splash and opens the cash opening. A second tick, made only if the
  // splash still exists, must open nothing more.
  s->Timer1_Timer();
  EXPECT_TRUE(!s || !s->isVisible());
  EXPECT_EQ(aberturas, 1);
  if (s) s->Timer1_Timer();
  EXPECT_EQ(aberturas, 1);
}
}  // namespace

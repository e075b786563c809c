// The operator change: the countdown, the refusal of the operator logged in,
// a completed change with the cash opening, and a change that fails halfway
// changing nothing.
#include <QAbstractButton>
#include <QFile>
#include <QMessageBox>
#include <QPointer>

#include "AcessoTeste.h"
#include "Config.h"
#include "frmTrocaUsuario.h"

namespace {
// ADMIN (TOTAL) is the outgoing operator; JOAO is added as the incoming PARCIAL user, and Caixa
// and open periods are created for ADMIN (40 reais) and a third operator MARIA (15 reais). The
// period ids are kept for the assertions.
class Troca : public TesteAcesso {
 protected:
  void SetUp() override {
    TesteAcesso::SetUp();
    InsereUsuario("JOAO", "JJ", "PARCIAL");
    caixaAdmin = InsereCaixa("ADMIN", Moeda::DeReais(40));
    InsereCaixa("MARIA", Moeda::DeReais(15));
    periodoAdmin = InserePeriodo("ADMIN", Moeda::DeReais(40));
    periodoOutro = InserePeriodo("MARIA", Moeda::DeReais(15));
  }
  // The label is observed before the first tick, so msgs captures every countdown message.
  frmTrocaUsuario* Abre() {
    auto* w = JanelaUnica<frmTrocaUsuario>::Obtem();
    msgs.Observa(w->LblMens);
    Ativa(w);
    return w;
  }
  // BT is the confirm button of this dialog.
  void Entra(frmTrocaUsuario* w, const QString& usuario, const QString& senha) {
    Digita(w->TX[0], usuario);
    QTest::keyClick(w->TX[0], Qt::Key_Return);
    QTest::keyClicks(w->TX[1], senha);
    QTest::mouseClick(w->BT, Qt::LeftButton);
  }
  // Nothing of the outgoing operator's shift has changed.
  void NadaMudou() {
    EXPECT_EQ(S(Operador("Operador")), "ADMIN");
    EXPECT_EQ(S(Operador("TipoAcesso")), "TOTAL");
    EXPECT_EQ(S(ModGloboVar::OperadorAtual), "ADMIN");
    EXPECT_EQ(Conexao.Valor("Select Count(*) From Caixa").toInt(), 2);
    EXPECT_EQ(Periodo(periodoAdmin, "Status").toInt(), 0);
    EXPECT_TRUE(Periodo(periodoAdmin, "Fechamento").isNull());
    for (const QString& item : ModAcesso::ItensTroca()) EXPECT_TRUE(ItensDeTeste::Habilitado(item));
  }
  Mensagens msgs;
  int caixaAdmin = 0, periodoAdmin = 0, periodoOutro = 0;
};

TEST_F(Troca, NobodyConfirmsAndTheDialogClosesAfterFifteenSecondsChangingNothing) {
  bool modal = false;
  // The hook flags any modal window shown, so the test can check that closing on timeout shows
  // nothing.
  Janelas::DefineGanchoModal([&](QWidget*) { modal = true; });
  QPointer<frmTrocaUsuario> w = Abre();
  EXPECT_EQ(S(w->windowTitle()), "Troca de Usuario");
  EXPECT_TRUE(w->Timer1->isActive());
  EXPECT_EQ(w->Timer1->interval(), 1000);
  EXPECT_EQ(S(w->LblMens->text()), "");

  QStringList esperadas;
  for (int n = 14; n >= 2; --n) esperadas << QString("tempo Restante %1 segundo(s)").arg(n);
  esperadas << "tempo Restante 1 segundo" << "tempo Restante 0 segundo";
  // Ticks are driven directly rather than waiting on the 1000 ms timer. Fourteen ticks show 14
  // down to 1, and the dialog is still open; the fifteenth shows 0 and closes it, 15 messages in
  // all. The plural "segundo(s)" appears only from 2 up.
  for (int tique = 0; tique < 14; ++tique) w->Timer1_Timer();
  EXPECT_TRUE(w->isVisible());
  w->Timer1_Timer();

  EXPECT_EQ(S(msgs.lista), S(esperadas));
  EXPECT_TRUE(!w || !w->isVisible());
  EXPECT_FALSE(modal);
  NadaMudou();
}

TEST_F(Troca, TheOperatorAlreadyLoggedInIsRefusedWhateverThePassword) {
  bool modal = false;
  Janelas::DefineGanchoModal([&](QWidget*) { modal = true; });
  auto* w = Abre();
  // ADMIN is the logged-in operator, so it is refused even with its right password and in lower
  // case; the dialog and its countdown stay.
  Entra(w, "admin", "SENHA1");
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(S(caixas->Mostradas()[0].texto), "Usuario já está logado");
  EXPECT_EQ(S(caixas->Mostradas()[0].titulo), "Atenção");
  EXPECT_EQ(caixas->Mostradas()[0].icone, Icone::Informacao);
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(w->Timer1->isActive());
  EXPECT_FALSE(modal);
  NadaMudou();
}

TEST_F(Troca, WrongPasswordEmptiesTheBoxesAndTheCountdownGoesOn) {
  auto* w = Abre();
  // Three ticks take the count to 12; the wrong password neither stops nor restarts it, so the
  // next tick shows 11.
  for (int i = 0; i < 3; ++i) w->Timer1_Timer();
  msgs.lista.clear();
  Entra(w, "JOAO", "ERRADA");
  EXPECT_EQ(S(msgs.lista), "Senha inválida... | Tente novamente... | Bem-Vindo..");
  EXPECT_EQ(S(w->TX[0]->text()), "");
  EXPECT_EQ(S(w->TX[1]->text()), "");
  EXPECT_EQ(QApplication::focusWidget(), w->TX[0]);
  EXPECT_TRUE(w->Timer1->isActive());
  w->Timer1_Timer();
  EXPECT_EQ(S(w->LblMens->text()), "tempo Restante 11 segundo(s)");
  NadaMudou();
}

TEST_F(Troca, AnAccountWithoutAKnownLevelChangesNothing) {
  // The trailing space makes the level match neither PARCIAL nor TOTAL, so a correct password
  // produces no message and no change.
  InsereUsuario("ZECA", "ZZ", "PARCIAL ");
  auto* w = Abre();
  Entra(w, "ZECA", "ZZ");
  EXPECT_TRUE(msgs.lista.isEmpty());
  EXPECT_TRUE(w->Timer1->isActive());
  NadaMudou();
}

// The lower-case login succeeds. ADMIN's period is closed with Fechamento now and Movto of 40
// reais, Caixa is left holding only JOAO's row, and the cash opening is shown with JOAO. JOAO is
// PARCIAL, so every ItensTroca item is disabled while mnuSangria and mnuTrocaUsuario stay enabled.
TEST_F(Troca, ChangeClosesTheOutgoingPeriodEmptiesCaixaAndOpensTheCashOfTheNewOperator) {
  Abertura abertura;
  abertura.fundo = "25";
  DirigeAbertura(abertura);
  QPointer<frmTrocaUsuario> w = Abre();
  Entra(w, "joao", "jj");

  EXPECT_EQ(S(msgs.lista), "Login obteve sucesso!! | Seja Bem-Vindo..");
  EXPECT_TRUE(!w || !w->isVisible());
  EXPECT_EQ(S(abertura.vistas), "frmAbreCaixa");
  EXPECT_EQ(abertura.caixaAoAbrir, 0);  // Caixa emptied before the cash opening
  EXPECT_EQ(S(abertura.operadorMostrado), "JOAO");

  EXPECT_EQ(S(Operador("Operador")), "JOAO");
  EXPECT_EQ(S(Operador("TipoAcesso")), "PARCIAL");
  // DataAcesso is stamped with the current time of the change.
  EXPECT_EQ(S(Operador("DataAcesso")), Agora());
  EXPECT_EQ(S(ModGloboVar::OperadorAtual), "JOAO");
  EXPECT_EQ(S(Janelas::Painel(3)), "JOAO");

  EXPECT_EQ(Periodo(periodoAdmin, "Status").toInt(), 1);
  EXPECT_EQ(S(Periodo(periodoAdmin, "Fechamento")), Agora());
  EXPECT_EQ(Periodo(periodoAdmin, "Movto").toLongLong(), Moeda::DeReais(40).Raw());
  // the third operator's open period stays open and the cash opening takes it over
  EXPECT_EQ(Periodo(periodoOutro, "Status").toInt(), 0);
  EXPECT_EQ(S(Periodo(periodoOutro, "Operador")), "JOAO");
  EXPECT_EQ(Periodo(periodoOutro, "Movto").toLongLong(), Moeda::DeReais(40).Raw());
  EXPECT_EQ(S(Conexao.Valor("Select Group_Concat(Operador) From Caixa")), "JOAO");

  for (const QString& item : ModAcesso::ItensTroca()) EXPECT_FALSE(ItensDeTeste::Habilitado(item)) << qPrintable(item);
  EXPECT_TRUE(ItensDeTeste::Habilitado("mnuSangria"));
  EXPECT_TRUE(ItensDeTeste::Habilitado("mnuTrocaUsuario"));
}

TEST_F(Troca, ChangeToATotalUserEnablesTheTwelveItems) {
  InsereUsuario("CHEFE", "CC", "TOTAL");
  // Everything starts disabled, so enabling by the TOTAL change is visible.
  ItensDeTeste::DefineTodos(false);
  Abertura abertura;
  DirigeAbertura(abertura);
  Entra(Abre(), "CHEFE", "CC");
  for (const QString& item : ModAcesso::ItensTroca()) EXPECT_TRUE(ItensDeTeste::Habilitado(item)) << qPrintable(item);
  EXPECT_FALSE(ItensDeTeste::Habilitado("mnuSangria"));  // not in the list
  EXPECT_EQ(S(Operador("TipoAcesso")), "TOTAL");
}

TEST_F(Troca, AFailureHalfwayLogsShowsTheErrorAndTheOutgoingOperatorStays) {
  // The trigger aborts any delete on Caixa, so the change fails at the emptying step. The test
  // expects an error box and a log entry naming the button and carrying the SQLite message, with
  // NadaMudou showing no earlier step left a trace.
  Conexao.Execute("CREATE TRIGGER CaixaPresa BEFORE DELETE ON Caixa BEGIN SELECT RAISE(ABORT, 'caixa presa'); END");
  bool modal = false;
  Janelas::DefineGanchoModal([&](QWidget*) { modal = true; });
  auto* w = Abre();
  Entra(w, "JOAO", "JJ");

  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(S(caixas->Mostradas()[0].texto), "Verifique confirma em TrocaUsuario");
  EXPECT_EQ(S(caixas->Mostradas()[0].titulo), "Atenção!");
  QFile log(Config::CaminhoLogErros());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  // The log is read as Latin-1 for the comparison with the accented origin text.
  const QString registro = QString::fromLatin1(log.readAll());
  EXPECT_TRUE(registro.contains("Origem         : Botão confirma em TrocaUsuario")) << S(registro);
  EXPECT_TRUE(registro.contains("caixa presa")) << S(registro);

  EXPECT_FALSE(modal);
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(w->Timer1->isActive());
  // The status panel is not written when the change fails.
  EXPECT_EQ(S(Janelas::Painel(3)), "");
  NadaMudou();
}
// The countdown ends while the refusal's real box is still open: the dialog
// closes under the box but lives until the box is answered, and the program
// goes on.
TEST_F(Troca, CountdownEndingUnderTheOpenRefusalBoxDestroysNothingUnderIt) {
  // With real boxes the refusal runs its own modal loop. TempoRestante 1 with a 5 ms interval
  // makes the countdown end while that box is still open.
  caixas.reset();  // real boxes
  QPointer<frmTrocaUsuario> w = Abre();
  w->TempoRestante = 1;
  w->Timer1->setInterval(5);
  Digita(w->TX[0], "ADMIN");
  QTest::keyClicks(w->TX[1], "SENHA1");

  QString texto;
  bool fechadaSobACaixa = false;
  int depois = 0;
  QTimer vigia;
  vigia.setInterval(5);
  // Polls every 5 ms for the modal box and records its text. Once the dialog is no longer visible
  // it waits ten more polls (about 50 ms), records whether the dialog object still exists, then
  // answers the box.
  QObject::connect(&vigia, &QTimer::timeout, [&]() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    texto = box->text();
    // Answered a while after the countdown has closed the dialog.
    if (w && w->isVisible()) return;
    if (++depois < 10) return;
    fechadaSobACaixa = !w.isNull();
    vigia.stop();
    box->buttons().first()->click();
  });
  vigia.start();
  // Shown modally as the menu command shows it, with its own loop.
  QTimer::singleShot(0, w, [&]() { QTest::mouseClick(w->BT, Qt::LeftButton); });
  Janelas::MostraModal(w);
  vigia.stop();

  EXPECT_EQ(S(texto), "Usuario já está logado");
  EXPECT_TRUE(fechadaSobACaixa);
  // Only after Descarta is the dialog object gone, and the shift is unchanged.
  Descarta();
  EXPECT_TRUE(w.isNull());
  NadaMudou();
}
}  // namespace

// The login dialog: the three tries, the shared key handling of the password
// dialogs, the menu rights by level, the previous operator's cash period, the
// operator record and the hand-over to the splash and the cash opening.
#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

#include "AcessoTeste.h"
#include "frmPrincipal.h"
#include "frmSenha.h"
#include "frmTrocaUsuario.h"

namespace {
// Each test opens the login dialog through Abre, which also starts collecting the message label's
// texts into msgs.
class Login : public TesteAcesso {
 protected:
  frmSenha* Abre() {
    auto* w = JanelaUnica<frmSenha>::Obtem();
    // Every text the label shows is kept in order; the checks compare the list joined with " | ".
    msgs.Observa(w->LblMens);
    Ativa(w);
    return w;
  }
  void Entra(frmSenha* w, const QString& usuario, const QString& senha) {
    QTest::keyClicks(w->TX[0], usuario);
    // Enter in the user box moves the focus to the password box, as the good-login test checks.
    QTest::keyClick(w->TX[0], Qt::Key_Return);
    QTest::keyClicks(w->TX[1], senha);
    QTest::mouseClick(w->BT, Qt::LeftButton);
  }
  Mensagens msgs;
};

// The last operator's 14-character name OPERADORLONGO1 shows cut to its first ten, OPERADORLO;
// three tries are left at the start.
TEST_F(Login, OpensWithFocusInUserBoxAndTheLastOperatorCutToTenCharacters) {
  Conexao.Execute("Update Operador Set Operador = ?", {"OPERADORLONGO1"});
  auto* w = Abre();
  EXPECT_EQ(S(w->windowTitle()), "Entre com o login e a senha");
  EXPECT_EQ(S(w->LblMens->text()), "ULTIMO OPERADOR : OPERADORLO");
  EXPECT_EQ(QApplication::focusWidget(), w->TX[0]);
  EXPECT_EQ(w->TX[1]->echoMode(), QLineEdit::Password);
  EXPECT_EQ(w->Tentativas, 3);
}

TEST_F(Login, GoodParcialLoginClosesThePreviousPeriodRecordsTheOperatorAndOpensTheCash) {
  InsereUsuario("JOAO", "SEGREDO", "PARCIAL");
  // Three periods: ADMIN's open one with 30, ADMIN's closed one with 10 and MARIA's open one with
  // 20.
  const int anterior = InserePeriodo("ADMIN", Moeda::DeReais(30));
  const int fechado = InserePeriodo("ADMIN", Moeda::DeReais(10), true);
  const int outro = InserePeriodo("MARIA", Moeda::DeReais(20));
  // A fixed clock lets DataAcesso and the closing time be compared with Agora().
  Relogio::Fixa(MomentoInicial());
  Abertura abertura;
  DirigeAbertura(abertura);

  QPointer<frmSenha> w = Abre();
  // Typed in lower case, the user name shows in upper case at once.
  QTest::keyClicks(w->TX[0], "joao");
  EXPECT_EQ(S(w->TX[0]->text()), "JOAO");
  QTest::keyClick(w->TX[0], Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), w->TX[1]);
  QTest::keyClicks(w->TX[1], "segredo");
  QTest::mouseClick(w->BT, Qt::LeftButton);

  EXPECT_EQ(S(msgs.lista), "Login obteve sucesso!! | Seja Bem-Vindo..");
  EXPECT_TRUE(!w || !w->isVisible());
  EXPECT_EQ(S(abertura.vistas), "frmSplash | frmAbreCaixa");
  EXPECT_EQ(S(abertura.operadorMostrado), "JOAO");

  // operator record, public name and status panel
  EXPECT_EQ(S(Operador("Operador")), "JOAO");
  EXPECT_EQ(S(Operador("DataAcesso")), Agora());
  EXPECT_EQ(S(Operador("TipoAcesso")), "PARCIAL");
  EXPECT_EQ(S(ModGloboVar::OperadorAtual), "JOAO");
  EXPECT_EQ(S(Janelas::Painel(3)), "JOAO");

  // the previous operator's open period is closed now; the closed one is untouched
  EXPECT_EQ(Periodo(anterior, "Status").toInt(), 1);
  EXPECT_EQ(S(Periodo(anterior, "Fechamento")), Agora());
  EXPECT_EQ(S(Periodo(anterior, "Operador")), "ADMIN");
  EXPECT_EQ(S(Periodo(fechado, "Fechamento")), "2026-12-13 18:00:00");
  // another operator's open period stays open, and the cash opening takes it over
  EXPECT_EQ(Periodo(outro, "Status").toInt(), 0);
  EXPECT_EQ(S(Periodo(outro, "Operador")), "JOAO");
  // 70 is MARIA's 20 plus the 50 recorded as JOAO's cash fund.
  EXPECT_EQ(Periodo(outro, "Movto").toLongLong(), Moeda::DeReais(70).Raw());
  EXPECT_EQ(Conexao.Valor("Select FundoCaixa From Caixa Where Operador = 'JOAO'").toLongLong(),
            Moeda::DeReais(50).Raw());

  // menu rights of a restricted operator; no other item is touched
  for (const QString& item : ModAcesso::ItensLogin()) EXPECT_FALSE(ItensDeTeste::Habilitado(item)) << qPrintable(item);
  for (const QString& item : {"mnuBaixarMens", "mnuConsulta", "mnuCancelaTicket", "mnuRecuperarBackup",
                              "mnuAbrePasta", "mnuRelatoriosGeral", "mnuSangria", "mnuTrocaUsuario"})
    EXPECT_TRUE(ItensDeTeste::Habilitado(item)) << qPrintable(item);
}

TEST_F(Login, SameOperatorAgainAfterARunWithoutLeavingClosesOwnPeriodAndGetsANewOne) {
  // the main window's items all disabled, so the login must enable its six
  JanelaUnica<frmPrincipal>::Obtem();
  ItensDeTeste::DefineTodos(false);
  // ADMIN's own open period from a run that ended without leaving: logging in again closes it with
  // its 30 and opens a new one.
  const int proprio = InserePeriodo("ADMIN", Moeda::DeReais(30));
  Abertura abertura;
  // The fund typed with a decimal comma, 12,5, becomes 1250 cents in the new period.
  abertura.fundo = "12,5";
  DirigeAbertura(abertura);

  auto* w = Abre();
  Entra(w, "admin", "senha1");

  for (const QString& item : ModAcesso::ItensLogin()) EXPECT_TRUE(ItensDeTeste::Habilitado(item)) << qPrintable(item);
  EXPECT_FALSE(ItensDeTeste::Habilitado("mnuConsulta"));  // not the login's
  EXPECT_EQ(S(Operador("TipoAcesso")), "TOTAL");
  EXPECT_EQ(Periodo(proprio, "Status").toInt(), 1);
  EXPECT_EQ(Periodo(proprio, "Movto").toLongLong(), Moeda::DeReais(30).Raw());
  EXPECT_EQ(Conexao.Valor("Select Count(*) From MovCaixa Where Status = 0 And Operador = 'ADMIN'").toInt(), 1);
  EXPECT_EQ(Conexao.Valor("Select Movto From MovCaixa Where Status = 0").toLongLong(), Moeda::DeCentavos(1250).Raw());
}

TEST_F(Login, ThreeFailedTriesEndTheProgramWithoutChangingAnything) {
  InsereUsuario("ZECA", "ZZ", "total");  // a level the system does not know
  const int aberto = InserePeriodo("ADMIN", Moeda::DeReais(30));
  // The hook records whether any modal window opens; none may open during the failed tries.
  bool modal = false;
  Janelas::DefineGanchoModal([&](QWidget*) { modal = true; });
  auto* w = Abre();

  // A wrong password empties both boxes, puts the focus back in the user box and uses one try.
  Entra(w, "ADMIN", "ERRADA");
  EXPECT_EQ(S(msgs.lista), "Senha inválida... | Tente novamente...");
  EXPECT_EQ(S(w->TX[0]->text()), "");
  EXPECT_EQ(S(w->TX[1]->text()), "");
  EXPECT_EQ(QApplication::focusWidget(), w->TX[0]);
  EXPECT_EQ(w->Tentativas, 2);

  msgs.lista.clear();
  // ZECA's password is right, but the lower-case level total is refused as unknown and still costs
  // a try.
  Entra(w, "ZECA", "ZZ");
  EXPECT_EQ(S(msgs.lista), "Nível de acesso inválido... | Tente novamente...");
  EXPECT_EQ(w->Tentativas, 1);

  msgs.lista.clear();
  // The third failure ends the program, which reaches the test as FimDoPrograma with code 0; a
  // normal return fails the test.
  try {
    Entra(w, "NINGUEM", "X");
    ADD_FAILURE() << "the program did not end";
  } catch (const FimDoPrograma& f) {
    EXPECT_EQ(f.codigo, 0);
  }
  EXPECT_EQ(S(msgs.lista), "Foi a terceira tentativa... | O Programa vai ser encerrado... | Até mais....");

  EXPECT_FALSE(modal);
  // Nothing the login writes has changed: the operator record, ADMIN's open period and the menu
  // items are as before.
  EXPECT_EQ(S(Operador("Operador")), "ADMIN");
  EXPECT_EQ(Periodo(aberto, "Status").toInt(), 0);
  for (const QString& item : ModAcesso::ItensLogin()) EXPECT_TRUE(ItensDeTeste::Habilitado(item));
}

TEST_F(Login, PasswordIsComparedInUpperCaseWhateverTheCaseTyped) {
  Abertura abertura;
  DirigeAbertura(abertura);
  auto* w = Abre();
  // Mixed-case user and password still log in: two windows seen means the splash and the cash
  // opening both followed.
  Entra(w, "Admin", "SeNhA1");
  EXPECT_EQ(abertura.vistas.size(), 2);
  EXPECT_EQ(S(Operador("Operador")), "ADMIN");
}

// ---------------------------------------------------------------------------
// The key handling shared by the three password dialogs.

struct DialogoSenha {
  // The name used in failure messages and in the instantiated test names.
  const char* nome;
  std::function<QWidget*()> abre;
  // The dialog's user box and password box, in that order.
  std::function<std::array<QLineEdit*, 2>(QWidget*)> caixas;
};

// The parameter is the dialog's index in Dialogos(), from 0 to 2.
class TeclasDosDialogos : public TesteAcesso, public ::testing::WithParamInterface<int> {
 public:
  static std::vector<DialogoSenha> Dialogos() {
    return {
        {"frmSenha", [] { return static_cast<QWidget*>(JanelaUnica<frmSenha>::Obtem()); },
         [](QWidget* w) { return static_cast<frmSenha*>(w)->TX; }},
        {"frmSupervisor", [] { return static_cast<QWidget*>(JanelaUnica<frmSupervisor>::Obtem()); },
         [](QWidget* w) { return static_cast<frmSupervisor*>(w)->TX; }},
        {"frmTrocaUsuario",
         [] {
           auto* t = JanelaUnica<frmTrocaUsuario>::Obtem();
           // The dialog's Timer1 is stopped at once, so only the test's keys act on it.
           t->Timer1->stop();
           return static_cast<QWidget*>(t);
         },
         [](QWidget* w) { return static_cast<frmTrocaUsuario*>(w)->TX; }},
    };
  }
};

TEST_P(TeclasDosDialogos, BoxesDropForbiddenCharactersTurnToUpperCaseAndStopAtFifteen) {
  const DialogoSenha d = Dialogos()[GetParam()];
  QWidget* w = d.abre();
  Ativa(w);
  const auto tx = d.caixas(w);
  struct Caso {
    QString digitado;
    QString fica;
  };
  // The apostrophe is dropped, é is kept and shown as É while character 180 is dropped, input
  // stops at fifteen, and digits, space and hyphen are kept.
  const Caso casos[] = {
      {"abc'de", "ABCDE"},
      {QString("jos") + QChar(0xE9) + QChar(180) + "x", QString("JOS") + QChar(0xC9) + "X"},
      {"abcdefghijklmnopq", "ABCDEFGHIJKLMNO"},
      {"a1 b-2", "A1 B-2"},
  };
  // Every case runs in both boxes of the dialog.
  for (QLineEdit* caixa : tx)
    for (const Caso& c : casos) {
      caixa->clear();
      Digita(caixa, c.digitado);
      EXPECT_EQ(S(caixa->text()), S(c.fica)) << d.nome << " " << qPrintable(c.digitado);
    }
}

TEST_P(TeclasDosDialogos, ClipboardKeysHaveNoEffectEnterActsAsTabEscDoesNothing) {
  const DialogoSenha d = Dialogos()[GetParam()];
  QWidget* w = d.abre();
  Ativa(w);
  const auto tx = d.caixas(w);
  QGuiApplication::clipboard()->setText("XYZ");
  // an ordinary box pastes with Ctrl+V here, so the keys do reach the boxes
  QLineEdit comum;
  QTest::keyClick(&comum, Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(comum.text(), "XYZ");

  for (QLineEdit* caixa : tx) {
    caixa->clear();
    Digita(caixa, "ab");
    // Paste, cut of the whole text and an apostrophe each leave AB as typed.
    QTest::keyClick(caixa, Qt::Key_V, Qt::ControlModifier);
    caixa->selectAll();
    QTest::keyClick(caixa, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(caixa, Qt::Key_Apostrophe);
    EXPECT_EQ(S(caixa->text()), "AB") << d.nome;
  }
  tx[0]->setFocus();
  QTest::keyClick(tx[0], Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), tx[1]) << d.nome;
  // Escape must not close the dialog.
  QTest::keyClick(tx[1], Qt::Key_Escape);
  EXPECT_TRUE(w->isVisible()) << d.nome;
}

// Each instance is named after its dialog instead of its number.
INSTANTIATE_TEST_SUITE_P(TresDialogos, TeclasDosDialogos, ::testing::Values(0, 1, 2),
                         [](const auto& info) { return std::string(TeclasDosDialogos::Dialogos()[info.param].nome); });
}  // namespace

namespace {
// The look-up shared by the three dialogs and the users window.
TEST_F(Login, AccountIsFoundByWholeNameAndVerifiedPassword) {
  // The fixture's ADMIN with SENHA1 and JOAO with JJ give one good login per level.
  InsereUsuario("JOAO", "JJ", "PARCIAL");
  struct Caso {
    QString usuario, senha;
    std::optional<QString> nivel;
  };
  // Only the exact whole name with its password gives the level: a shorter name, a % in the name,
  // a wrong or empty password and empty boxes give nothing.
  const Caso casos[] = {
      {"ADMIN", "SENHA1", QString("TOTAL")}, {"JOAO", "JJ", QString("PARCIAL")},
      {"ADMIN", "JJ", std::nullopt},          {"ADMI", "SENHA1", std::nullopt},
      {"AD%", "SENHA1", std::nullopt},         {"ADMIN", "", std::nullopt},
      {"", "", std::nullopt},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(ModAcesso::ConfereUsuario(c.usuario, c.senha), c.nivel) << S(c.usuario) << " " << S(c.senha);
  // None of these look-ups shows a message box.
  EXPECT_TRUE(caixas->Mostradas().empty());

  // a character that cannot be stored says so and matches nothing
  EXPECT_EQ(ModAcesso::ConfereUsuario("ADMIN", QString("SENHA") + QChar(0x20AC)), std::nullopt);
  // The warning about the password's number is the only box shown.
  EXPECT_EQ(S(caixas->Textos()), "O número para criptografar a senha excedeu o tamanho permitido, VERIFIQUE!!!");
}
}  // namespace

// The users window and the password window: adding, deleting and changing
// passwords, and how passwords are stored.
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QPointer>

#include "AcessoTeste.h"
#include "Tela.h"
#include "frmAltSenha.h"
#include "frmUsuario.h"

namespace {
// Panel 3 names the logged-in operator; the deletion checks compare against it, and one test sets
// it to JOAO instead.
class Usuarios : public TesteAcesso {
 protected:
  void SetUp() override {
    TesteAcesso::SetUp();
    Janelas::DefinePainel(3, "ADMIN");  // the operator logged in
  }
  // Each open calls Descarta first; the password-storage test relies on this to open the users
  // window twice and then the password window.
  frmUsuario* AbreUsuario() {
    Descarta();
    auto* w = JanelaUnica<frmUsuario>::Obtem();
    msgs.Observa(w->LblMens);
    Janelas::MostraFilho(w);
    Ativa(w);
    return w;
  }
  frmAltSenha* AbreAltSenha() {
    Descarta();
    auto* w = JanelaUnica<frmAltSenha>::Obtem();
    msgs.Observa(w->LblMens);
    Janelas::MostraFilho(w);
    Ativa(w);
    return w;
  }
  // Both boxes are cleared before typing, so text from an earlier case never carries into the
  // next.
  void Preenche(const std::array<QLineEdit*, 2>& tx, const QString& nome, const QString& senha) {
    for (QLineEdit* t : tx) t->clear();
    Digita(tx[0], nome);
    Digita(tx[1], senha);
  }
  // Returns the raw stored value, for checking how passwords are kept rather than whether they
  // verify.
  static QString SenhaGuardada(const QString& usuario) {
    return Conexao.Valor("Select Senha From Acesso Where Usuario = ?", {usuario}).toString();
  }
  static int NumUsuarios() { return Conexao.Valor("Select Count(*) From Acesso").toInt(); }
  Mensagens msgs;
};

// Three refusals leave the window open and add no user (count stays 1): an empty name focuses the
// name box; an empty password focuses the password box and keeps the name, now upper-cased; an
// existing name, typed in lower case, clears the name box.
TEST_F(Usuarios, AddingChecksNameAndPasswordAndRefusesANameThatExists) {
  auto* w = AbreUsuario();
  EXPECT_EQ(S(w->windowTitle()), "Cadastro de Usuario do sistema");
  EXPECT_EQ(S(w->LblMens->text()), "CADASTRE SEUS DADOS");
  EXPECT_EQ(S(w->cboTipoAcesso->currentText()), "TOTAL");
  EXPECT_EQ(w->cboTipoAcesso->count(), 2);

  struct Caso {
    QString nome, senha, mensagens;
    QLineEdit* foco;
    // The text the name box must hold after the refusal.
    QString nomeFica;
  };
  const Caso casos[] = {
      {"", "ABC", "FAVOR DIGITAR O NOME DE USUARIO", w->TX[0], ""},
      {"maria", "", "FAVOR DIGITAR A SENHA", w->TX[1], "MARIA"},
      {"admin", "x", "JÁ EXISTE ESSE NOME DE USUARIO | TENTE OUTRO NOME | DIGITE O USUARIO", w->TX[0], ""},
  };
  for (const Caso& c : casos) {
    msgs.lista.clear();
    Preenche(w->TX, c.nome, c.senha);
    QTest::mouseClick(w->BT[0], Qt::LeftButton);
    EXPECT_EQ(S(msgs.lista), S(c.mensagens));
    EXPECT_EQ(QApplication::focusWidget(), c.foco) << S(c.mensagens);
    EXPECT_EQ(S(w->TX[0]->text()), S(c.nomeFica));
    EXPECT_TRUE(w->isVisible());
  }
  EXPECT_EQ(NumUsuarios(), 1);
}

TEST_F(Usuarios, NewUserGetsTheChosenLevelAndCanLogInTypingAnyCase) {
  QPointer<frmUsuario> w = AbreUsuario();
  Digita(w->TX[0], "maria");
  QTest::keyClick(w->TX[0], Qt::Key_Return);
  // Return in the name box moves focus to the level combo. Down then picks its second entry,
  // PARCIAL, and Return moves on to the password.
  ASSERT_EQ(QApplication::focusWidget(), w->cboTipoAcesso);
  QTest::keyClick(w->cboTipoAcesso, Qt::Key_Down);
  QTest::keyClick(w->cboTipoAcesso, Qt::Key_Return);
  ASSERT_EQ(QApplication::focusWidget(), w->TX[1]);
  // The apostrophe is dropped and the letters upper-cased, so "FLOR23" is stored.
  QTest::keyClicks(w->TX[1], "flor'23");
  QTest::mouseClick(w->BT[0], Qt::LeftButton);

  EXPECT_EQ(S(msgs.lista), "O CADASTRO OBTEVE SUCESSO.. | BOM TRABALHO !!");
  EXPECT_TRUE(!w || !w->isVisible());
  EXPECT_EQ(S(Conexao.Valor("Select TipoAcesso From Acesso Where Usuario = 'MARIA'")), "PARCIAL");
  EXPECT_EQ(ModAcesso::ConfereUsuario("MARIA", "FLOR23"), std::optional<QString>("PARCIAL"));
  // The password check is case-sensitive on the stored form, so the lower-case spelling fails.
  EXPECT_FALSE(ModAcesso::ConfereUsuario("MARIA", "flor23"));
}

// A name pasted in is stored as the login lets one type it: the apostrophes
// and acute accents dropped first, then 15 characters kept.
TEST_F(Usuarios, APastedNameIsStoredAsTheLoginTakesItTyped) {
  QPointer<frmUsuario> w = AbreUsuario();
  QGuiApplication::clipboard()->setText(QStringLiteral("d'arc\u00B4abcdefghijklmnop"));
  w->TX[0]->setFocus();
  QTest::keyClick(w->TX[0], Qt::Key_V, Qt::ControlModifier);
  // Removing the apostrophe and the accent leaves 20 letters, "darcabcdefghijklmnop"; the first 15
  // upper-cased give this text.
  EXPECT_EQ(S(w->TX[0]->text()), "DARCABCDEFGHIJK");
  Digita(w->TX[1], "s1");
  QTest::mouseClick(w->BT[0], Qt::LeftButton);
  EXPECT_EQ(S(Conexao.Valor("Select Group_Concat(Usuario) From Acesso Where Usuario <> 'ADMIN'")),
            "DARCABCDEFGHIJK");
  // No level was picked, so the default TOTAL is stored.
  EXPECT_EQ(ModAcesso::ConfereUsuario("DARCABCDEFGHIJK", "S1"), std::optional<QString>("TOTAL"));
}

// The same password is stored for three accounts through both windows.
TEST_F(Usuarios, StoredPasswordIsASaltedHashNeverTheTypedText) {
  auto* w = AbreUsuario();
  Preenche(w->TX, "ana", "mesma");
  QTest::mouseClick(w->BT[0], Qt::LeftButton);
  auto* w2 = AbreUsuario();
  Preenche(w2->TX, "bia", "mesma");
  QTest::mouseClick(w2->BT[0], Qt::LeftButton);
  auto* a = AbreAltSenha();
  Preenche(a->TX, "admin", "mesma");
  QTest::mouseClick(a->BT, Qt::LeftButton);

  QStringList guardadas;
  for (const QString& u : {"ANA", "BIA", "ADMIN"}) {
    const QString h = SenhaGuardada(u);
    EXPECT_TRUE(h.startsWith("$argon2id$")) << S(h);
    EXPECT_FALSE(h.contains("MESMA", Qt::CaseInsensitive)) << S(h);
    // "MESMA" because both windows upper-case the typed "mesma".
    EXPECT_TRUE(CriptoSenha::ConfereSenha("MESMA", h));
    guardadas << h;
  }
  guardadas.removeDuplicates();
  // Three distinct values for one password show each hash carries its own salt.
  EXPECT_EQ(guardadas.size(), 3);  // the same password never gives the same text
}

TEST_F(Usuarios, OnlyUserCannotBeDeleted) {
  auto* w = AbreUsuario();
  Preenche(w->TX, "ADMIN", "SENHA1");
  // BT[2] is delete; ADMIN, the only user, is refused with a box and the name stays.
  QTest::mouseClick(w->BT[2], Qt::LeftButton);
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(S(caixas->Mostradas()[0].texto), "Não é possível excluir o registro.");
  EXPECT_EQ(S(caixas->Mostradas()[0].titulo), "Atenção");
  EXPECT_EQ(S(w->TX[0]->text()), "ADMIN");
  EXPECT_EQ(NumUsuarios(), 1);
}

TEST_F(Usuarios, DeletionRefusals) {
  InsereUsuario("JOAO", "JJ", "PARCIAL");
  InsereUsuario("CHEFE", "CC", "TOTAL");
  auto* w = AbreUsuario();
  struct Caso {
    QString nome, senha, mensagens;
  };
  // The checks run in this order: empty name, empty password, the name in panel 3, then a wrong
  // password and an unknown name, which give the same message. None shows a box or deletes
  // anything.
  const Caso casos[] = {
      {"", "", "DIGITE O USUARIO"},
      {"JOAO", "", "DIGITE A SENHA"},
      {"ADMIN", "SENHA1", "USUARIO ESTÁ LOGADO | NÃO PODE SER EXCLUIDO | CONSULTE O ADMINISTRADOR | DIGITE O USUARIO"},
      {"JOAO", "ERRADA", "USUARIO INEXISTENTE | DIGITE O NOME DO USUARIO"},
      {"NINGUEM", "JJ", "USUARIO INEXISTENTE | DIGITE O NOME DO USUARIO"},
  };
  for (const Caso& c : casos) {
    msgs.lista.clear();
    Preenche(w->TX, c.nome, c.senha);
    QTest::mouseClick(w->BT[2], Qt::LeftButton);
    EXPECT_EQ(S(msgs.lista), S(c.mensagens));
  }
  EXPECT_TRUE(caixas->Mostradas().empty());
  EXPECT_EQ(NumUsuarios(), 3);
  EXPECT_TRUE(w->isVisible());
}

TEST_F(Usuarios, DeletionAsksAndNoKeepsTheUserYesDeletesIt) {
  InsereUsuario("JOAO", "JJ", "PARCIAL");
  auto* w = AbreUsuario();
  // Answering No keeps the user, and the boxes keep the upper-cased name and password, so the
  // second click can reuse them.
  caixas->Responde(Resposta::Nao);
  Preenche(w->TX, "joao", "jj");
  QTest::mouseClick(w->BT[2], Qt::LeftButton);
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(S(caixas->Mostradas()[0].texto), "Deseja excluir o usuario JOAO");
  EXPECT_EQ(S(caixas->Mostradas()[0].titulo), "Exclusão");
  EXPECT_EQ(caixas->Mostradas()[0].botoes, Botoes::SimNao);
  EXPECT_EQ(NumUsuarios(), 2);
  EXPECT_EQ(S(w->TX[0]->text()), "JOAO");
  EXPECT_EQ(S(w->TX[1]->text()), "JJ");

  msgs.lista.clear();
  caixas->Responde(Resposta::Sim);
  // Yes deletes JOAO, empties both boxes and leaves the window open for another deletion.
  QTest::mouseClick(w->BT[2], Qt::LeftButton);
  EXPECT_EQ(S(msgs.lista), "EXCLUSÃO FEITA COM SUCESSO ! | DIGITE O NOME DO USUARIO");
  EXPECT_EQ(NumUsuarios(), 1);
  EXPECT_EQ(S(w->TX[0]->text()), "");
  EXPECT_EQ(S(w->TX[1]->text()), "");
  EXPECT_TRUE(w->isVisible());
  QTest::keyClick(w->TX[0], Qt::Key_Escape);  // Esc does nothing here
  EXPECT_TRUE(w->isVisible());
}

TEST_F(Usuarios, TheLastTotalUserCannotBeDeleted) {
  InsereUsuario("JOAO", "JJ", "PARCIAL");
  // With JOAO in panel 3, ADMIN is not the logged-in user, so the refusal comes from ADMIN being
  // the last TOTAL account; its login still works.
  Janelas::DefinePainel(3, "JOAO");
  auto* w = AbreUsuario();
  Preenche(w->TX, "ADMIN", "SENHA1");
  QTest::mouseClick(w->BT[2], Qt::LeftButton);
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(S(caixas->Mostradas()[0].texto), "Não é possível excluir o último usuario de acesso TOTAL.");
  EXPECT_EQ(NumUsuarios(), 2);
  EXPECT_TRUE(ModAcesso::ConfereUsuario("ADMIN", "SENHA1"));
}

TEST_F(Usuarios, PasswordChangeApplies) {
  // another window left the shared cursor on a query of its own
  rsAcesso.Open("Select * From Acesso Where Usuario = ?", Conexao, {"NINGUEM"});
  QPointer<frmAltSenha> w = AbreAltSenha();
  EXPECT_EQ(S(w->windowTitle()), "Alterar Senha");
  EXPECT_EQ(S(w->LblMens->text()), "ENTRE COM OS DADOS");
  // Repeated after the window opens, so the cursor points at a query that matches no row when
  // confirm is pressed.
  rsAcesso.Open("Select * From Acesso Where Usuario = ?", Conexao, {"NINGUEM"});
  Digita(w->TX[0], "admin");
  QTest::keyClick(w->TX[0], Qt::Key_Return);
  QTest::keyClicks(w->TX[1], "nova'senha1234567");
  // Of the 17 typed characters the apostrophe is dropped, leaving 16, and the limit keeps the
  // first 15.
  EXPECT_EQ(S(w->TX[1]->text()), "NOVASENHA123456");  // the login's keys and limit
  QTest::mouseClick(w->BT, Qt::LeftButton);

  EXPECT_EQ(S(msgs.lista), "ALTERAÇÃO CONCLUIDA");
  EXPECT_TRUE(!w || !w->isVisible());
  EXPECT_EQ(ModAcesso::ConfereUsuario("ADMIN", "NOVASENHA123456"), std::optional<QString>("TOTAL"));
  // The old password stops working once the change is saved.
  EXPECT_FALSE(ModAcesso::ConfereUsuario("ADMIN", "SENHA1"));
}

TEST_F(Usuarios, PasswordChangeOfAnUnknownNameGreysTheButtonsAndStartsAgain) {
  auto* w = AbreAltSenha();
  const QString antes = SenhaGuardada("ADMIN");
  bool cinzaDuranteAviso = false;
  // Samples both buttons at the moment "USUARIO INEXISTENTE" appears, to show they are disabled
  // while it is on screen.
  QObject::connect(w->LblMens, &RotuloMensagem::Mostrou, w, [&](const QString& t) {
    if (t == "USUARIO INEXISTENTE") cinzaDuranteAviso = !w->BT->isEnabled() && !w->BT1->isEnabled();
  });
  struct Caso {
    QString nome, senha, mensagens;
  };
  const Caso casos[] = {
      {"", "X", "DIGITE O NOME DE USUARIO"},
      {"ADMIN", "", "FAVOR DIGITAR A SENHA"},
      {"ADMINX", "NOVA", "USUARIO INEXISTENTE | DIGITE O USUARIO"},
  };
  for (const Caso& c : casos) {
    msgs.lista.clear();
    Preenche(w->TX, c.nome, c.senha);
    QTest::mouseClick(w->BT, Qt::LeftButton);
    EXPECT_EQ(S(msgs.lista), S(c.mensagens));
  }
  EXPECT_TRUE(cinzaDuranteAviso);
  // During the pauses the screen shows the buttons off, then the message.
  msgs.lista.clear();
  QStringList vistos;
  // The hook is called with each pause's length and records the label, the button state and
  // whether label and buttons are on screen at that moment.
  DefineGanchoPausa([&](int ms) {
    vistos << QStringLiteral("%1 %2 %3 %4")
                  .arg(ms)
                  .arg(w->LblMens->text())
                  .arg(w->BT->isEnabled() ? QStringLiteral("ligados") : QStringLiteral("desligados"))
                  .arg(NaTela(w->LblMens) && NaTela(w->BT) && NaTela(w->BT1) ? QStringLiteral("na tela")
                                                                           : QStringLiteral("FORA DA TELA"));
  });
  Preenche(w->TX, "ADMINX", "NOVA");
  QTest::mouseClick(w->BT, Qt::LeftButton);
  // Cleared so no later pause calls the lambda, which holds references to this test's locals.
  DefineGanchoPausa(nullptr);
  EXPECT_EQ(S(vistos), S(QStringList({"500 DIGITE O USUARIO desligados na tela",
                                      "1200 USUARIO INEXISTENTE desligados na tela"})));
  // After the pauses the buttons are enabled again, both boxes are emptied and focused for a new
  // try, and ADMIN's stored hash is unchanged.
  EXPECT_TRUE(w->BT->isEnabled());
  EXPECT_EQ(S(w->TX[0]->text()), "");
  EXPECT_EQ(S(w->TX[1]->text()), "");
  EXPECT_EQ(QApplication::focusWidget(), w->TX[0]);
  EXPECT_EQ(SenhaGuardada("ADMIN"), antes);

  QTest::keyClick(w->TX[0], Qt::Key_Escape);  // Esc closes this one
  EXPECT_FALSE(w->isVisible());
}
}  // namespace

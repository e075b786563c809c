/*
 * Changes a user's password. The window takes a user name and a new password with the same key
 * handling as the login. It looks the name up in the Acesso table and stores the password's hash
 * in the Senha field. Form_Load connects to the database while the window is built. Messages
 * appear in the label under the buttons, and Esc or FECHA closes the window, which deletes itself
 * on close.
 */
#include "frmAltSenha.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "Banco.h"
#include "ConectaADO.h"
#include "CriptoSenha.h"
#include "GravaErros.h"
#include "ModAcesso.h"
#include "Relogio.h"
#include "TeclasSenha.h"

frmAltSenha::frmAltSenha() {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle("Alterar Senha");

  TX[0] = new QLineEdit;
  TX[1] = new QLineEdit;
  TX[1]->setEchoMode(QLineEdit::Password);
  for (QLineEdit* t : TX) Dialogos::PintaVerde(t);
  auto* quadro = new QGroupBox("Entre com os dados");
  auto* campos = new QFormLayout(quadro);
  campos->addRow(new QLabel("Usuario"), TX[0]);
  campos->addRow(new QLabel("Nova Senha"), TX[1]);
  BT = new QPushButton("&CONFIRMA");
  BT1 = new QPushButton("&FECHA");
  auto* botoes = new QHBoxLayout;
  botoes->addWidget(BT);
  botoes->addWidget(BT1);
  LblMens = new RotuloMensagem;
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(quadro);
  layout->addLayout(botoes);
  layout->addWidget(LblMens);
  setTabOrder(TX[0], TX[1]);
  setTabOrder(TX[1], BT);
  setTabOrder(BT, BT1);

  // The login's key handling, so the new password can be typed at the login.
  TeclasSenha::Instala(this, TX[0], TX[1], LblMens);
  // These filters are installed on every focusable child after TeclasSenha's, so Esc closes the
  // window from any control.
  for (QWidget* w : findChildren<QWidget*>())
    if (w->focusPolicy() != Qt::NoFocus) w->installEventFilter(this);
  connect(BT, &QPushButton::clicked, this, &frmAltSenha::BT_Click);
  connect(BT1, &QPushButton::clicked, this, &frmAltSenha::BT1_Click);
  Form_Load();
}

void frmAltSenha::Form_Load() {
  Dialogos::Posiciona(this, 2000, 3600, 3615, 3855);
  LblMens->Mostra("ENTRE COM OS DADOS");
  ConectaADO::ConectaBanco();
  TX[0]->setFocus();
}

// Esc closes the window.
bool frmAltSenha::eventFilter(QObject* alvo, QEvent* e) {
  if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
    close();
    return true;
  }
  return QWidget::eventFilter(alvo, e);
}

void frmAltSenha::BT1_Click() { close(); }

// Empty boxes are checked in order, user first, and each check sends the focus to the box that
// needs filling.
void frmAltSenha::BT_Click() {
  const QString nome = TX[0]->text();
  if (nome.isEmpty()) {
    LblMens->Mostra("DIGITE O NOME DE USUARIO");
    TX[0]->setFocus();
    return;
  }
  if (TX[1]->text().isEmpty()) {
    LblMens->Mostra("FAVOR DIGITAR A SENHA");
    TX[1]->setFocus();
    return;
  }
  try {
    // Every user, whatever another window left in the shared cursor.
    if (rsAcesso.Aberto()) rsAcesso.Close();
    rsAcesso.Open("Select * From Acesso Order By CodAcesso", Conexao);
    // Only a found user gets the new password: the hash replaces the Senha field, and Update
    // writes it before the window closes after a short pause.
    if (rsAcesso.Find("Usuario", nome)) {
      // A password that cannot be stored: the password module has said why;
      // nothing is written and the boxes stay as typed.
      const QString hash = CriptoSenha::CriptografaSenha(TX[1]->text());
      if (hash.isEmpty()) return;
      rsAcesso.Define("Senha", hash);
      rsAcesso.Update();
      LblMens->Mostra("ALTERAÇÃO CONCLUIDA");
      Pausa(1200);
      close();
      return;
    }
  } catch (const ErroBanco&) {
    GravaErros::TrataErro("Botão confirma em AltSenha", "Verifique confirma em AltSenha");
    ModAcesso::ReabreCursores();
    return;
  }
  // Unknown user: both buttons stay disabled while the messages show, so no click is taken in the
  // middle of the sequence. Then both boxes are emptied and typing starts again at the user box.
  BT->setEnabled(false);
  BT1->setEnabled(false);
  Pausa(500);
  LblMens->Mostra("USUARIO INEXISTENTE");
  Pausa(1200);
  LblMens->Mostra("DIGITE O USUARIO");
  TX[0]->clear();
  TX[1]->clear();
  BT->setEnabled(true);
  BT1->setEnabled(true);
  TX[0]->setFocus();
}

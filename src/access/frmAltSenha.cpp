/*
 * Replaces the stored password of an existing user. The constructor builds the dialog from the
 * shared password-dialog parts, makes Esc close it from any focusable child, wires both buttons
 * and runs Form_Load, which connects to the database. BT_Click needs both boxes filled and
 * ModAcesso::ConfereTotal's consent. It then reopens the shared rsAcesso cursor over every user,
 * finds the typed name and writes the encrypted new password there. An unknown name briefly locks
 * the buttons, says so and clears both boxes.
 */
#include "frmAltSenha.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "Banco.h"
#include "ConectaADO.h"
#include "CriptoSenha.h"
#include "DialogoSenha.h"
#include "GravaErros.h"
#include "ModAcesso.h"
#include "Relogio.h"

frmAltSenha::frmAltSenha() {
  // The login's key handling, so the new password can be typed at the login.
  const DialogoSenha::Partes p = DialogoSenha::Monta(this, {.titulo = "Alterar Senha",
                                                            .quadro = "Entre com os dados",
                                                            .rotulos = {"Usuario", "Nova Senha"},
                                                            .botoes = {"&CONFIRMA", "&FECHA"},
                                                            .botaoFechar = true});
  TX = p.TX;
  BT = p.botoes[0];
  BT1 = p.botoes[1];
  LblMens = p.LblMens;
  // The children only exist once Monta has run, so this loop must follow it; skipping unfocusable
  // widgets leaves labels and frames unfiltered.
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
  // Only Esc is consumed; every other event goes on to the base filter untouched.
  if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
    close();
    return true;
  }
  return QWidget::eventFilter(alvo, e);
}

void frmAltSenha::BT1_Click() { close(); }

void frmAltSenha::BT_Click() {
  // The name is checked before the password, so an empty name is reported even when both boxes are
  // empty.
  if (!Dialogos::Preenchido(TX[0], LblMens, "DIGITE O NOME DE USUARIO") ||
      !Dialogos::Preenchido(TX[1], LblMens, "FAVOR DIGITAR A SENHA"))
    return;
  const QString nome = TX[0]->text();
  try {
    if (!ModAcesso::ConfereTotal(QStringLiteral("alterar senhas"))) return;
    // Every user, whatever another window left in the shared cursor.
    if (rsAcesso.Aberto()) rsAcesso.Close();
    rsAcesso.Open("Select * From Acesso Order By CodAcesso", Conexao);
    // Find leaves the cursor on the matching row, which is the row Define and Update then write.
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
  } catch (const ProgramaEncerrado&) {
    throw;
  } catch (...) {
    GravaErros::TrataErro("Botão confirma em AltSenha", "Verifique confirma em AltSenha");
    ModAcesso::ReabreCursores();
    return;
  }
  // Reached only when the name was not found, since a found name always returns above.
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

/*
 * Adds users to the Acesso table and deletes them. It is a tool window freed on closing. Three
 * buttons share BT_Click by index, which runs the step and traps its errors, logging them and
 * reopening the shared cursors. Adiciona needs ModAcesso::ConfereTotal's consent and both boxes
 * filled. It refuses a name already stored, then inserts the normalised name, the encrypted
 * password and the chosen level. Exclui refuses while only one user exists, and refuses the
 * operator shown as logged in. It also refuses a name whose password does not match, and the last
 * user of level kTotal. It then asks before deleting through rsAcesso.
 */
#include "frmUsuario.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "Banco.h"
#include "Caixas.h"
#include "ConectaADO.h"
#include "CriptoSenha.h"
#include "GravaErros.h"
#include "Janelas.h"
#include "ModAcesso.h"
#include "Relogio.h"
#include "TeclasSenha.h"

frmUsuario::frmUsuario() {
  // Each close destroys the window, so every showing needs a new frmUsuario.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle("Cadastro de Usuario do sistema");

  TX[0] = new QLineEdit;
  // The name is capped at the same TeclasSenha limit used for typing at the login.
  TX[0]->setMaxLength(TeclasSenha::kLimite);
  TX[1] = new QLineEdit;
  TX[1]->setEchoMode(QLineEdit::Password);
  for (QLineEdit* t : TX) Dialogos::PintaVerde(t);
  cboTipoAcesso = new QComboBox;
  cboTipoAcesso->setEditable(false);

  auto* quadro = new QGroupBox("Digite os dados");
  auto* campos = new QFormLayout(quadro);
  campos->addRow(new QLabel("Usuario"), TX[0]);
  campos->addRow(new QLabel("Tipo Acesso"), cboTipoAcesso);
  campos->addRow(new QLabel("Senha"), TX[1]);
  BT[0] = new QPushButton("&ADICIONAR");
  BT[1] = new QPushButton("&FECHA");
  BT[2] = new QPushButton("&EXCLUIR");
  auto* botoes = new QHBoxLayout;
  for (QPushButton* b : BT) botoes->addWidget(b);
  LblMens = new RotuloMensagem;
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(quadro);
  layout->addLayout(botoes);
  layout->addWidget(LblMens);
  setTabOrder(TX[0], cboTipoAcesso);
  setTabOrder(cboTipoAcesso, TX[1]);
  setTabOrder(TX[1], BT[0]);
  setTabOrder(BT[0], BT[1]);
  setTabOrder(BT[1], BT[2]);

  // The name and the password take what the login takes, so they can always
  // be typed there.
  TeclasSenha::Maiusculas(TX[0], TeclasSenha::Descartados());
  TeclasSenha::ProtegeCaixa(TX[1], LblMens);
  // Enter moves to the next field in the tab order set above, instead of pressing a button.
  Dialogos::EnterComoTab(this);
  for (int i = 0; i < static_cast<int>(BT.size()); ++i)
    connect(BT[i], &QPushButton::clicked, this, [this, i]() { BT_Click(i); });
  Form_Load();
}

void frmUsuario::Form_Load() {
  Dialogos::Posiciona(this, 30, 3000, 3990, 5250);
  cboTipoAcesso->clear();
  // Refilled on every load, with kTotal first and preselected.
  cboTipoAcesso->addItems({ModAcesso::kTotal, ModAcesso::kParcial});
  cboTipoAcesso->setCurrentIndex(0);
  LblMens->Mostra("CADASTRE SEUS DADOS");
  TX[0]->setFocus();
}

// Only indexes 0 and 2 can reach the trap; any index other than 0 is logged with the delete's
// texts.
void frmUsuario::BT_Click(int Index) {
  try {
    switch (Index) {
      case 0: Adiciona(); break;
      case 1: close(); break;
      case 2: Exclui(); break;
      default: break;
    }
  } catch (const ProgramaEncerrado&) {
    throw;
  } catch (...) {
    GravaErros::TrataErro(Index == 0 ? "Botão adicionar em Usuario" : "Botão excluir em Usuario",
                          Index == 0 ? "Verifique adicionar em Usuario" : "Verifique excluir em Usuario");
    ModAcesso::ReabreCursores();
  }
}

void frmUsuario::Limpa() {
  TX[0]->clear();
  TX[1]->clear();
}

void frmUsuario::Adiciona() {
  if (!ModAcesso::ConfereTotal(QStringLiteral("cadastrar usuários"))) return;
  if (!Dialogos::Preenchido(TX[0], LblMens, "FAVOR DIGITAR O NOME DE USUARIO", 1200) ||
      !Dialogos::Preenchido(TX[1], LblMens, "FAVOR DIGITAR A SENHA"))
    return;
  // Stored as the login lets one type it.
  const QString nome = TeclasSenha::ComoNaSenha(TX[0]->text());
  if (rsAcesso.Aberto()) rsAcesso.Close();
  // The duplicate check uses the normalised name, the same value that would be stored.
  rsAcesso.Open("Select * From Acesso Where Usuario = ?", Conexao, {nome});
  // Any row means the name is taken; the boxes are cleared for a new try.
  if (!rsAcesso.Eof()) {
    LblMens->Mostra("JÁ EXISTE ESSE NOME DE USUARIO");
    Pausa(1000);
    LblMens->Mostra("TENTE OUTRO NOME");
    Pausa(800);
    LblMens->Mostra("DIGITE O USUARIO");
    Limpa();
    TX[0]->setFocus();
    return;
  }
  // A password that cannot be stored: the password module has said why;
  // nothing is written and the boxes stay as typed.
  const QString hash = CriptoSenha::CriptografaSenha(TX[1]->text());
  // An empty hash means the password module refused it; no row is added.
  if (hash.isEmpty()) return;
  // The new row goes through the cursor just opened for the check, which held no rows.
  rsAcesso.AddNew();
  rsAcesso.Define("Usuario", nome);
  rsAcesso.Define("Senha", hash);
  rsAcesso.Define("TipoAcesso", cboTipoAcesso->currentText());
  rsAcesso.Update();
  LblMens->Mostra("O CADASTRO OBTEVE SUCESSO..");
  Pausa(800);
  LblMens->Mostra("BOM TRABALHO !!");
  Pausa(500);
  close();
}

void frmUsuario::Exclui() {
  ConectaADO::ConectaBanco();
  if (!ModAcesso::ConfereTotal(QStringLiteral("excluir usuários"))) return;
  if (!Dialogos::Preenchido(TX[0], LblMens, "DIGITE O USUARIO") ||
      !Dialogos::Preenchido(TX[1], LblMens, "DIGITE A SENHA"))
    return;
  const QString nome = TX[0]->text();
  // Counts every user, whatever the level.
  const int usuarios = Conexao.Valor("Select Count(*) From Acesso").toInt();
  if (usuarios == 1) {
    MsgBox("Não é possível excluir o registro.", Icone::Informacao, "Atenção");
    return;
  }
  // Panel 3 holds the logged-in operator's name, as set by the login and operator-change dialogs.
  if (nome == Janelas::Painel(3)) {
    LblMens->Mostra("USUARIO ESTÁ LOGADO");
    Pausa(800);
    LblMens->Mostra("NÃO PODE SER EXCLUIDO");
    Pausa(800);
    LblMens->Mostra("CONSULTE O ADMINISTRADOR");
    Pausa(800);
    LblMens->Mostra("DIGITE O USUARIO");
    Limpa();
    TX[0]->setFocus();
    return;
  }
  if (usuarios < 2) {
    LblMens->Mostra("O REGISTRO NÃO PODE SER EXCLUIDO");
    Pausa(1200);
    LblMens->Mostra("A TELA VAI SER FECHADA");
    Pausa(500);
    LblMens->Mostra("- - - - - - - - - - - - - - - - -");
    Pausa(400);
    LblMens->Mostra("- - - - - - - - - - ");
    Pausa(300);
    LblMens->Mostra("- - - - - - -");
    Pausa(100);
    LblMens->Mostra("- - -");
    close();
    return;
  }
  // Deleting a user needs that user's password.
  const std::optional<QString> nivel = ModAcesso::ConfereUsuario(nome, TX[1]->text());
  if (!nivel) {
    LblMens->Mostra("USUARIO INEXISTENTE");
    Pausa(1200);
    LblMens->Mostra("DIGITE O NOME DO USUARIO");
    Limpa();
    TX[0]->setFocus();
    return;
  }
  // Somebody must still be able to reach this window.
  if (*nivel == ModAcesso::kTotal &&
      Conexao.Valor("Select Count(*) From Acesso Where TipoAcesso = ?", {ModAcesso::kTotal}).toInt() <= 1) {
    MsgBox("Não é possível excluir o último usuario de acesso TOTAL.", Icone::Informacao, "Atenção");
    return;
  }
  // Any answer but Sim leaves the user in place.
  if (MsgBox("Deseja excluir o usuario " + nome, Icone::Pergunta, "Exclusão", Botoes::SimNao) != Resposta::Sim)
    return;
  rsAcesso.Delete();
  TX[0]->clear();
  LblMens->Mostra("EXCLUSÃO FEITA COM SUCESSO !");
  Pausa(1200);
  LblMens->Mostra("DIGITE O NOME DO USUARIO");
  Limpa();
  TX[0]->setFocus();
}

/*
 * A login dialog: ModAcesso checks the login and password typed. A good login with a valid level
 * records the operator change in one transaction, sets the access rights and the status panel,
 * closes the dialog, and shows the main window and then the splash. Three failed tries end the
 * program, and until a login succeeds the window system cannot close the dialog. Tentativas counts
 * the tries left and goes back to 3 whenever the dialog closes.
 */
#include "frmSenha.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "Banco.h"
#include "ConectaADO.h"
#include "GravaErros.h"
#include "Janelas.h"
#include "ModAcesso.h"
#include "ModGloboVar.h"
#include "Relogio.h"
#include "TeclasSenha.h"
#include "frmSplash.h"

#include "frmPrincipal.h"

frmSenha::frmSenha() {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowTitle("Entre com o login e a senha");

  auto* quadro = new QGroupBox("Digite a senha");
  auto* campos = new QFormLayout(quadro);
  TX[0] = new QLineEdit;
  TX[1] = new QLineEdit;
  TX[1]->setEchoMode(QLineEdit::Password);
  for (QLineEdit* t : TX) Dialogos::PintaVerde(t);
  campos->addRow(new QLabel("Login do usuario"), TX[0]);
  campos->addRow(new QLabel("Senha"), TX[1]);
  BT = new QPushButton("&CONFIRMA");
  LblMens = new RotuloMensagem;
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(quadro);
  layout->addWidget(BT);
  layout->addWidget(LblMens);
  setTabOrder(TX[0], TX[1]);
  setTabOrder(TX[1], BT);

  TeclasSenha::Instala(this, TX[0], TX[1], LblMens);
  connect(BT, &QPushButton::clicked, this, &frmSenha::BT_Click);

  Tentativas = 3;
  // The connection is made before Form_Load, which reads the last operator from rsOperador.
  ConectaADO::ConectaBanco();
  Form_Load();
  TX[0]->setFocus();
}

void frmSenha::Form_Load() {
  Dialogos::Posiciona(this, 2000, 3600, 3770, 4180);
  QString ultimo;
  // The last operator's name is shown only when rsOperador is open and on a row; otherwise the
  // label shows an empty name.
  if (rsOperador.Aberto() && !rsOperador.Eof()) ultimo = rsOperador.Fields("Operador").Texto();
  // Only the first 10 characters of the name are shown.
  LblMens->Mostra("ULTIMO OPERADOR : " + ultimo.left(10));
}

void frmSenha::closeEvent(QCloseEvent* e) {
  // Without a good login nothing of the program may be used: the window
  // system cannot close the dialog.
  if (e->spontaneous() && !confirmado_) {
    // Only spontaneous closes are refused. The close() in BT_Click is not spontaneous, so it
    // always gets through.
    e->ignore();
    return;
  }
  Tentativas = 3;
  QWidget::closeEvent(e);
}

// A failed try: the first two say so and let the operator type again; the
// third ends the program.
void frmSenha::TentativaFalhou(const QString& motivo) {
  // Tentativas starts at 3, and the first two failures take it to 2 and then 1. The third failure
  // finds 1 and ends the program instead.
  if (Tentativas <= 1) {
    LblMens->Mostra("Foi a terceira tentativa...");
    Pausa(500);
    LblMens->Mostra("O Programa vai ser encerrado...");
    Pausa(500);
    LblMens->Mostra("Até mais....");
    Pausa(500);
    EncerraPrograma(0);
  }
  --Tentativas;
  LblMens->Mostra(motivo);
  Pausa(500);
  LblMens->Mostra("Tente novamente...");
  TX[0]->clear();
  TX[1]->clear();
  TX[0]->setFocus();
}

void frmSenha::BT_Click() {
  using namespace ModGloboVar;
  std::optional<QString> nivel;
  try {
    nivel = ModAcesso::ConfereUsuario(TX[0]->text(), TX[1]->text());
  } catch (const ErroBanco&) {
    GravaErros::TrataErro("Botão confirma em Senha", "Verifique confirma em Senha");
    return;
  }
  // An empty result means the login or password did not match. A level that is given must still
  // pass NivelValido.
  if (!nivel) return TentativaFalhou("Senha inválida...");
  if (!ModAcesso::NivelValido(*nivel)) return TentativaFalhou("Nível de acesso inválido...");

  LblMens->Mostra("Login obteve sucesso!!");
  Pausa(500);
  LblMens->Mostra("Seja Bem-Vindo..");
  Pausa(500);

  // The first use of the main window creates it and runs its load.
  frmPrincipal* principal = JanelaUnica<frmPrincipal>::Obtem();

  const QString nome = TX[0]->text();
  try {
    // The previous operator is the one the operator record still names.
    Transacao t(Conexao);
    // The operator still recorded has its open period closed before the new operator is written.
    // t.Confirma is reached only when both writes succeed.
    ModAcesso::FechaPeriodoAberto(ModAcesso::OperadorRegistrado());
    ModAcesso::GravaOperador(nome, *nivel);
    t.Confirma();
  } catch (const ErroBanco&) {
    GravaErros::TrataErro("Botão confirma em Senha", "Verifique confirma em Senha");
    // After a database error the shared cursors are opened again. The dialog stays open, and this
    // does not use up a try.
    ModAcesso::ReabreCursores();
    return;
  }
  // The rights are set only after the transaction is confirmed, so a failed write leaves them
  // unchanged.
  ModAcesso::DefineDireitos(ModAcesso::ItensLogin(), *nivel);
  OperadorAtual = nome;
  Janelas::DefinePainel(3, OperadorAtual);

  confirmado_ = true;
  close();
  // An already visible main window is left as it is, not maximised again.
  if (!principal->isVisible()) principal->showMaximized();
  Janelas::MostraModal(JanelaUnica<frmSplash>::Obtem());
}

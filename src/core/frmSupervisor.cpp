/*
 * A supervisor authorisation dialog: ModAcesso checks a masked login and password, and only a user
 * whose level is kTotal authorises. A success closes the dialog, opens the requests flagged in
 * ModGloboVar (the cancel-ticket window), clears their flags and sets AutorizadoSupervisor.
 * Tentativas counts the tries left. Once it reaches 1, the next press drops all pending requests
 * and closes the dialog without checking the boxes.
 */
#include "frmSupervisor.h"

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

#include "frmCancelaTicket.h"

frmSupervisor::frmSupervisor() {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowTitle("Controle de Acesso");

  TX[0] = new QLineEdit;
  TX[1] = new QLineEdit;
  for (QLineEdit* t : TX) {
    t->setEchoMode(QLineEdit::Password);
    Dialogos::PintaVerde(t);
  }
  auto* campos = new QFormLayout;
  campos->addRow(new QLabel("Supervisor"), TX[0]);
  campos->addRow(new QLabel("Senha"), TX[1]);
  cmdOK = new QPushButton("&OK");
  LblMens = new RotuloMensagem;
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(campos);
  layout->addWidget(cmdOK);
  layout->addWidget(LblMens);
  setTabOrder(TX[0], TX[1]);
  setTabOrder(TX[1], cmdOK);

  TeclasSenha::Instala(this, TX[0], TX[1], LblMens);
  connect(cmdOK, &QPushButton::clicked, this, &frmSupervisor::cmdOK_Click);

  // The connection and the reset of Tentativas happen only while conectado_ is false, and it is
  // set before connecting.
  if (!conectado_) {
    conectado_ = true;
    Tentativas = 3;
    ConectaADO::ConectaBanco();
  }
  Form_Load();
}

void frmSupervisor::Form_Load() {
  Dialogos::Centraliza(this, 3405, 3915);
  TX[0]->clear();
  TX[1]->clear();
  LblMens->Mostra("Mensagem");
  TX[0]->setFocus();
}

void frmSupervisor::cmdOK_Click() {
  using namespace ModGloboVar;
  // This is checked before the boxes are read. For example, starting from 3, two wrong passwords
  // leave 1, and the third press gives up here.
  if (Tentativas <= 1) {
    // Give up: every pending request is dropped.
    LblMens->Mostra("Foi a terceira tentativa...");
    Pausa(500);
    LblMens->Mostra("Contate o supervisor...");
    Pausa(500);
    LblMens->Mostra("Até mais....");
    Pausa(500);
    Tentativas = 3;
    AbrirCancelaTicket = false;
    AbrirBaixaMens = false;
    AbrirSangria = false;
    close();
    return;
  }

  std::optional<QString> nivel;
  // A database error is reported and leaves Tentativas unchanged.
  try {
    nivel = ModAcesso::ConfereUsuario(TX[0]->text(), TX[1]->text());
  } catch (const ErroBanco&) {
    GravaErros::TrataErro("Botão OK em Supervisor", "Verifique OK em Supervisor");
    return;
  }

  if (!nivel) {
    LblMens->Mostra("Senha inválida...");
    Pausa(500);
    LblMens->Mostra("Tente novamente...");
    Pausa(500);
    LblMens->Mostra("Bem-Vindo..");
    TX[0]->clear();
    TX[1]->clear();
    TX[0]->setFocus();
    // A wrong login or password costs one try.
    --Tentativas;
    return;
  }
  if (*nivel != ModAcesso::kTotal) {
    // Only a "TOTAL" user authorises; the try counts.
    --Tentativas;
    return;
  }

  LblMens->Mostra("Login obteve sucesso!!");
  Pausa(500);
  LblMens->Mostra("Seja Bem-Vindo..");
  Pausa(500);
  // The dialog closes before any requested window is opened.
  close();

  // serviu records whether this login served a request. A good login that served nothing still
  // costs a try.
  bool serviu = false;
  if (AbrirCancelaTicket) {
    Janelas::MostraFilho(JanelaUnica<frmCancelaTicket>::Obtem());
    AbrirCancelaTicket = false;
    serviu = true;
  }
  if (AbrirBaixaMens) {
    // The monthly-payment window belongs to the customers subsystem, not yet
    // part of the program: the request is consumed all the same.
    AbrirBaixaMens = false;
    serviu = true;
  }
  if (AbrirSangria) {
    // The withdrawal window belongs to the cash subsystem, not yet part of
    // the program: the request is consumed all the same.
    AbrirSangria = false;
    serviu = true;
  }
  // The first success that finds AutorizadoSupervisor unset counts as having served something.
  if (!AutorizadoSupervisor) {
    AutorizadoSupervisor = true;
    serviu = true;
  }
  if (serviu)
    Tentativas = 3;
  else
    --Tentativas;
}

/*
 * Lets a user of level kTotal authorise, on the spot, a request pending elsewhere. The try counter
 * and the connect flag are static, so they outlive each dialog. Only the first dialog of a run
 * connects and sets three tries. cmdOK_Click checks the typed name and password, and each bad
 * password or a level other than kTotal costs a try. A good login closes the dialog and hands the
 * current operator to Passagens::AposAutorizacao.
 */
#include "frmSupervisor.h"

#include <QLineEdit>
#include <QPushButton>

#include "Banco.h"
#include "ConectaADO.h"
#include "DialogoSenha.h"
#include "GravaErros.h"
#include "Janelas.h"
#include "ModAcesso.h"
#include "ModGloboVar.h"
#include "Passagens.h"
#include "Relogio.h"

frmSupervisor::frmSupervisor() {
  const DialogoSenha::Partes p = DialogoSenha::Monta(this, {.titulo = "Controle de Acesso",
                                                            .rotulos = {"Supervisor", "Senha"},
                                                            .botoes = {"&OK"},
                                                            .ocultaNome = true});
  TX = p.TX;
  cmdOK = p.botoes[0];
  LblMens = p.LblMens;
  connect(cmdOK, &QPushButton::clicked, this, &frmSupervisor::cmdOK_Click);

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
  // The count is checked before the credentials. From 3, two failures leave 1, so the third click
  // gives up without checking anything.
  if (Tentativas <= 1) {
    // Give up: every pending request is dropped.
    LblMens->Mostra("Foi a terceira tentativa...");
    Pausa(500);
    LblMens->Mostra("Contate o supervisor...");
    Pausa(500);
    LblMens->Mostra("Até mais....");
    Pausa(500);
    // Reset so the next request starts with all three tries.
    Tentativas = 3;
    AbrirCancelaTicket = false;
    AbrirBaixaMens = false;
    AbrirSangria = false;
    close();
    return;
  }

  std::optional<QString> nivel;
  try {
    nivel = ModAcesso::ConfereUsuario(TX[0]->text(), TX[1]->text());
  } catch (const ProgramaEncerrado&) {
    throw;
  } catch (...) {
    GravaErros::TrataErro("Botão OK em Supervisor", "Verifique OK em Supervisor");
    return;
  }

  if (!nivel) {
    DialogoSenha::SenhaInvalida(TX, LblMens);
    --Tentativas;
    return;
  }
  if (*nivel != ModAcesso::kTotal) {
    // Only a "TOTAL" user authorises; the try counts.
    --Tentativas;
    return;
  }

  DialogoSenha::BoasVindas(LblMens);
  close();

  // The caller that asked for the authorisation opens its window.
  bool serviu = Passagens::AposAutorizacao && Passagens::AposAutorizacao(OperadorAtual);
  // The first grant of the one-time flag counts as served even without a callback.
  if (!AutorizadoSupervisor) {
    AutorizadoSupervisor = true;
    serviu = true;
  }
  // A good login that served nothing still costs a try.
  if (serviu)
    Tentativas = 3;
  else
    --Tentativas;
}

/*
 * Wires the program's start. InstalaPassagens fills the Passagens hooks with lambdas that open
 * windows through JanelaUnica. Executa installs those hooks, then hands ConectaADO::Main a
 * callback that shows the login modally and then the main window. AbreAutorizadas checks the three
 * request flags of ModGloboVar, opens each window that was requested and clears its flag.
 */
#include "Inicio.h"

#include "ConectaADO.h"
#include "Janelas.h"
#include "ModGloboVar.h"
#include "Passagens.h"
#include "frmAbreCaixa.h"
#include "frmBaixaMens.h"
#include "frmCancelaTicket.h"
#include "frmPrincipal.h"
#include "frmSangria.h"
#include "frmSenha.h"
#include "frmSplash.h"

namespace Inicio {
namespace {
// Shows the window maximized only while it is hidden, so repeated calls leave a window already on
// screen as it is.
void MostraPrincipal() {
  frmPrincipal* principal = JanelaUnica<frmPrincipal>::Obtem();
  if (!principal->isVisible()) principal->showMaximized();
}

// The restricted windows a supervisor authorised, for the operator he
// authorised; each request is answered once.
bool AbreAutorizadas(const QString& operador) {
  using namespace ModGloboVar;
  // All three flags are checked, so one call may open several windows; the result is true when at
  // least one opened.
  bool abriu = false;
  if (AbrirCancelaTicket) {
    frmCancelaTicket* cancela = JanelaUnica<frmCancelaTicket>::Obtem();
    cancela->AutorizaSupervisor(operador);
    Janelas::MostraFilho(cancela);
    AbrirCancelaTicket = false;
    abriu = true;
  }
  if (AbrirBaixaMens) {
    frmBaixaMens* baixa = JanelaUnica<frmBaixaMens>::Obtem();
    baixa->AutorizaSupervisor(operador);
    Janelas::MostraFilho(baixa);
    AbrirBaixaMens = false;
    abriu = true;
  }
  if (AbrirSangria) {
    frmSangria* sangria = JanelaUnica<frmSangria>::Obtem();
    sangria->AutorizaSupervisor(operador);
    Janelas::MostraFilho(sangria);
    AbrirSangria = false;
    abriu = true;
  }
  return abriu;
}
}  // namespace

void InstalaPassagens() {
  // The first use of the main window creates it and runs its load.
  Passagens::PreparaPrincipal = [] { JanelaUnica<frmPrincipal>::Obtem(); };
  Passagens::AposLogin = [] {
    MostraPrincipal();
    Janelas::MostraModal(JanelaUnica<frmSplash>::Obtem());
  };
  Passagens::AposTroca = [] { Janelas::MostraModal(JanelaUnica<frmAbreCaixa>::Obtem()); };
  // The function itself is handed over; its result tells the caller whether any window opened.
  Passagens::AposAutorizacao = AbreAutorizadas;
}

int Executa() {
  // Runs first, so the hooks are in place before the login window can call them.
  InstalaPassagens();
  return ConectaADO::Main([] {
    Janelas::MostraModal(JanelaUnica<frmSenha>::Obtem());
    MostraPrincipal();
  });
}
}  // namespace Inicio

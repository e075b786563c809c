#include "frmSenha.h"

#include <QCloseEvent>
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

frmSenha::frmSenha() {
  const DialogoSenha::Partes p = DialogoSenha::Monta(this, {.titulo = "Entre com o login e a senha",
                                                            .quadro = "Digite a senha",
                                                            .rotulos = {"Login do usuario", "Senha"},
                                                            .botoes = {"&CONFIRMA"}});
  TX = p.TX;
  BT = p.botoes[0];
  LblMens = p.LblMens;
  connect(BT, &QPushButton::clicked, this, &frmSenha::BT_Click);

  Tentativas = 3;
  ConectaADO::ConectaBanco();
  Form_Load();
  TX[0]->setFocus();
}

void frmSenha::Form_Load() {
  Dialogos::Posiciona(this, 2000, 3600, 3770, 4180);
  QString ultimo;
  if (rsOperador.Aberto() && !rsOperador.Eof()) ultimo = rsOperador.Fields("Operador").Texto();
  LblMens->Mostra("ULTIMO OPERADOR : " + ultimo.left(10));
}

void frmSenha::closeEvent(QCloseEvent* e) {
  // Without a good login nothing of the program may be used: the window
  // system cannot close the dialog.
  if (e->spontaneous() && !confirmado_) {
    e->ignore();
    return;
  }
  Tentativas = 3;
  QWidget::closeEvent(e);
}

// A failed try: the first two say so and let the operator type again; the
// third ends the program.
void frmSenha::TentativaFalhou(const QString& motivo) {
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

// A step of the confirmation failed. At start-up the dialog says so and stays
// open. After a restore the file in place cannot start a session: the program
// ends as a start-up that cannot connect ends, never leaving the main window
// in use without a login.
void frmSenha::Falhou() {
  if (!Reinicio) {
    GravaErros::TrataErro("Botão confirma em Senha", "Verifique confirma em Senha");
    return;
  }
  GravaErros::TrataErro("Botão confirma em Senha");
  ConectaADO::FalhaNoInicio();
}

void frmSenha::BT_Click() {
  using namespace ModGloboVar;
  std::optional<QString> nivel;
  try {
    nivel = ModAcesso::ConfereUsuario(TX[0]->text(), TX[1]->text());
  } catch (const ProgramaEncerrado&) {
    throw;
  } catch (...) {
    return Falhou();
  }
  if (!nivel) return TentativaFalhou("Senha inválida...");
  if (!ModAcesso::NivelValido(*nivel)) return TentativaFalhou("Nível de acesso inválido...");

  DialogoSenha::BoasVindas(LblMens);

  // The first use of the main window creates it and runs its load; at a
  // restart it has loaded again on the restored file before the login.
  if (!Reinicio && Passagens::PreparaPrincipal) Passagens::PreparaPrincipal();

  const QString nome = TX[0]->text();
  try {
    // The shift before ends here: the operator the operator record still
    // names. Its cash totals go with it, as at an operator change: a run that
    // did not end through leaving (a power cut, a killed program) or a
    // restored copy made mid-shift leaves them behind, and every booking of
    // the new shift would go into them.
    Transacao t(Conexao);
    ModAcesso::EncerraTurno(ModAcesso::OperadorRegistrado());
    ModAcesso::GravaOperador(nome, *nivel);
    t.Confirma();
  } catch (const ProgramaEncerrado&) {
    throw;
  } catch (...) {
    ModAcesso::ReabreCursores();
    return Falhou();
  }
  // At start-up the items the login does not set are as designed; at a
  // restart an earlier operator change may have set them, so the change's
  // whole list follows the new level.
  ModAcesso::DefineDireitos(Reinicio ? ModAcesso::ItensTroca() : ModAcesso::ItensLogin(), *nivel);
  OperadorAtual = nome;
  Janelas::DefinePainel(3, OperadorAtual);

  confirmado_ = true;
  close();
  const auto& seguinte = Reinicio ? Passagens::AposTroca : Passagens::AposLogin;
  if (seguinte) seguinte();
}

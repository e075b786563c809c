#include "frmTrocaUsuario.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "Banco.h"
#include "Caixas.h"
#include "ConectaADO.h"
#include "DialogoSenha.h"
#include "Foco.h"
#include "GravaErros.h"
#include "Janelas.h"
#include "ModAcesso.h"
#include "ModGloboVar.h"
#include "Passagens.h"

frmTrocaUsuario::frmTrocaUsuario() {
  const DialogoSenha::Partes p = DialogoSenha::Monta(
      this, {.titulo = "Troca de Usuario", .rotulos = {"Login do usuario", "Senha"}, .botoes = {"&CONFIRMA"}});
  TX = p.TX;
  BT = p.botoes[0];
  LblMens = p.LblMens;
  for (QLineEdit* t : TX) t->installEventFilter(this);  // selects the text on entering
  connect(BT, &QPushButton::clicked, this, &frmTrocaUsuario::BT_Click);
  Timer1 = new QTimer(this);
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this, &frmTrocaUsuario::Timer1_Timer);

  if (!conectado_) {
    conectado_ = true;
    ConectaADO::ConectaBanco();
  }
  Form_Load();
}

void frmTrocaUsuario::Form_Load() {
  Dialogos::Posiciona(this, 2000, 3600, 3770, 4180);
  TempoRestante = 15;
  TX[0]->clear();
  TX[1]->clear();
  LblMens->setText({});
  TX[0]->setFocus();
  Timer1->start();
}

bool frmTrocaUsuario::eventFilter(QObject* alvo, QEvent* e) {
  // Entering a box selects its text; the window coming back (after another
  // window or a message box) leaves the caret and the selection as they were.
  if (e->type() == QEvent::FocusIn && Foco::Chegada(e))
    for (QLineEdit* t : TX)
      if (alvo == t) {
        GravaErros::SelecionaTexto(t);  // by a click too
      }
  return QWidget::eventFilter(alvo, e);
}

void frmTrocaUsuario::Timer1_Timer() {
  --TempoRestante;
  LblMens->Mostra("tempo Restante " + QString::number(TempoRestante) +
                  (TempoRestante > 1 ? " segundo(s)" : " segundo"));
  if (TempoRestante <= 0) {
    // Nobody completed a change: nothing changes.
    Timer1->stop();
    close();
  }
}

void frmTrocaUsuario::BT_Click() {
  using namespace ModGloboVar;
  const QString nome = TX[0]->text();
  std::optional<QString> nivel;
  try {
    // The operator already logged in is refused, whatever the password.
    if (Conexao.Valor("Select Count(*) From Operador Where Operador = ?", {nome}).toInt() > 0) {
      MsgBox("Usuario já está logado", Icone::Informacao, "Atenção");
      return;
    }
    nivel = ModAcesso::ConfereUsuario(nome, TX[1]->text());
  } catch (const ProgramaEncerrado&) {
    throw;
  } catch (...) {
    GravaErros::TrataErro("Botão confirma em TrocaUsuario", "Verifique confirma em TrocaUsuario");
    return;
  }

  if (!nivel) {
    Timer1->stop();
    DialogoSenha::SenhaInvalida(TX, LblMens);
    Timer1->start();
    return;
  }
  if (!ModAcesso::NivelValido(*nivel)) return;  // no level: the countdown goes on

  // The change completes or changes nothing.
  Timer1->stop();
  try {
    Transacao t(Conexao);
    ModAcesso::EncerraTurno(OperadorAtual);
    ModAcesso::GravaOperador(nome, *nivel);
    t.Confirma();
  } catch (const ProgramaEncerrado&) {
    throw;
  } catch (...) {
    GravaErros::TrataErro("Botão confirma em TrocaUsuario", "Verifique confirma em TrocaUsuario");
    ModAcesso::ReabreCursores();
    Timer1->start();
    return;
  }
  OperadorAtual = nome;

  DialogoSenha::BoasVindas(LblMens);
  Janelas::DefinePainel(3, OperadorAtual);
  ModAcesso::DefineDireitos(ModAcesso::ItensTroca(), *nivel);
  close();
  if (Passagens::AposTroca) Passagens::AposTroca();
}

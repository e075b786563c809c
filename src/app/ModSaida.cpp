#include "ModSaida.h"

#include "Banco.h"
#include "Caixas.h"
#include "ConectaADO.h"
#include "GravaErros.h"
#include "ModAcesso.h"
#include "ModArquivoBanco.h"
#include "ModGloboVar.h"
#include "Relogio.h"
#include "Janelas.h"
#include "frmNotePad.h"

namespace {
// The report-folder viewer closes before the program ends, taking its tray
// icon with it.
void FechaVisualizador() {
  if (frmNotePad* v = JanelaUnica<frmNotePad>::Atual()) v->close();
}
}  // namespace

namespace ModSaida {
bool DeveFazerBackup(Via via, int diaSemana, const QString& hora) {
  // The time of day is compared as text: "17:00:01" is after "17:00:00".
  switch (diaSemana) {
    case 1:
      if (via == Via::mnuSair) return hora > QLatin1String("09:00:00");
      return via != Via::FechaJanela && hora > QLatin1String("17:00:00");
    case 3:
    case 4:
    case 5:
    case 6:
      return via != Via::FechaJanela && hora > QLatin1String("17:00:00");
    default:
      return false;
  }
}

bool DeveCompactar(const QDate& dia) { return dia.isValid() && dia.day() == 15 && dia.month() % 2 == 0; }

bool ConfirmaSaida() {
  if (!Conexao.Aberta() || !rsOperador.Aberto() || !rsCaixa.Aberto()) ConectaADO::ConectaBanco();
  if (rsOperador.Bof() || rsOperador.Eof()) rsOperador.MoveFirst();
  if (!rsOperador.Eof()) ModGloboVar::OperadorAtual = rsOperador.Fields(0).Texto();

  QString texto = QStringLiteral("Deseja fechar o programa ?");
  QString titulo = QStringLiteral("Não houve movimento no caixa");
  rsCaixa.MoveFirst();
  if (!rsCaixa.Eof()) {
    texto = QStringLiteral("O movimento do caixa vai ser zerado, continua ?");
    titulo = QStringLiteral("Saldo do caixa : ") + rsCaixa.Fields(7).Dinheiro().FormatoMoeda();
  }
  return MsgBox(texto, Icone::Pergunta, titulo, Botoes::SimNao) == Resposta::Sim;
}

void FechaCaixa() {
  if (!Conexao.Aberta()) ConectaADO::ConectaBanco();
  Transacao t(Conexao);
  ModAcesso::EncerraTurno(ModGloboVar::OperadorAtual);
  t.Confirma();
}

}  // namespace ModSaida

namespace {
// Cash closing and the database closed: the part all four ways share. A
// failing cash closing is logged and shown, and the leaving goes on.
void FechaCaixaEBanco() {
  try {
    ModSaida::FechaCaixa();
  } catch (...) {
    GravaErros::TrataErro(QStringLiteral("Fechamento do caixa ao sair do programa"),
                          QStringLiteral("Verifique fechamento do caixa ao sair"));
  }
  ConectaADO::FechaBanco();
}
}  // namespace

namespace ModSaida {
void Sair(Via via) {
  if (!ConfirmaSaida()) return;
  FechaCaixaEBanco();
  if (DeveFazerBackup(via, Relogio::DiaDaSemana(), Relogio::Hora().toString(QStringLiteral("HH:mm:ss"))))
    ModArquivoBanco::FazBackupDiario();
  if (DeveCompactar(Relogio::Hoje())) ModArquivoBanco::CompactaBanco();
  FechaVisualizador();
  EncerraPrograma(0);
}

bool FechaPrincipal() {
  if (!ConfirmaSaida()) return false;
  FechaCaixaEBanco();
  FechaVisualizador();
  EncerraPrograma(0);
}
}  // namespace ModSaida

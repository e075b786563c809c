/*
 * Asks a monthly customer with pending services how to settle them at exit. Confirming takes the
 * exit moment again and stores the measured stay in ModGloboVar. Then it either opens the payment
 * dialog with the services-only flag raised, or closes the stay without payment. The debit road
 * closes the stay in a transaction and shows progress on the message line. It then clears the exit
 * desk and may play the exit sound.
 */
#include "frmOpcaoPagto.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "Banco.h"
#include "Caixas.h"
#include "ConectaADO.h"
#include "Config.h"
#include "FechaEstadia.h"
#include "GravaErros.h"
#include "Janelas.h"
#include "ModGloboVar.h"
#include "Relogio.h"
#include "SaidaAtual.h"
#include "Som.h"
#include "frmSaida.h"

frmOpcaoPagto::frmOpcaoPagto() {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Serviços"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  fraMensalista = new QGroupBox(QStringLiteral("Usuario Mensalista"), this);
  LblMens = new QLabel(QStringLiteral("EXISTE SERVIÇOS PENDENTES A COBRAR NO VALOR DE "), fraMensalista);
  LblMens->setWordWrap(true);
  LblMens->setAlignment(Qt::AlignCenter);
  OptReceber = new QRadioButton(QStringLiteral("Receber Agora"), fraMensalista);
  OptDebitar = new QRadioButton(QStringLiteral("Debitar em conta"), fraMensalista);
  // Preselected, so confirming without a choice takes the payment road.
  OptReceber->setChecked(true);
  auto* lf = new QVBoxLayout(fraMensalista);
  lf->addWidget(LblMens);
  lf->addWidget(OptReceber);
  lf->addWidget(OptDebitar);
  LblMensagem = new RotuloMensagem(QStringLiteral("Mensagem"), this);
  cmdConfirma = new QPushButton(QStringLiteral("&Confirma"), this);
  cmdVolta = new QPushButton(QStringLiteral("&Volta"), this);
  auto* botoes = new QHBoxLayout;
  botoes->addWidget(cmdConfirma);
  botoes->addWidget(cmdVolta);
  auto* tudo = new QVBoxLayout(this);
  tudo->addWidget(fraMensalista, 1);
  tudo->addWidget(LblMensagem);
  tudo->addLayout(botoes);

  connect(cmdConfirma, &QPushButton::clicked, this, [this] { cmdConfirma_Click(); });
  connect(cmdVolta, &QPushButton::clicked, this, [this] { close(); });
  // Lets eventFilter see keys first, so Esc closes the window.
  AuxJanelas::PreVisualizaTeclas(this, this);
  Form_Load();
}

void frmOpcaoPagto::Form_Load() {
  Dialogos::Centraliza(this, 3465, 5880);
  // The fixed size is never smaller than the layout needs.
  setFixedSize(size().expandedTo(minimumSizeHint()));
  ConectaADO::ConectaBanco();
  // Replaces the constructor's text with the amount held in ValorServicos when the window loads.
  LblMens->setText(QStringLiteral("EXISTE SERVIÇOS PENDENTES NO VALOR DE ") +
                   ModGloboVar::ValorServicos.FormatoMoeda());
  LblMensagem->Mostra(QStringLiteral("ESCOLHA UMA OPÇÃO"));
}

void frmOpcaoPagto::cmdConfirma_Click() {
  // The vehicle leaves as the option is confirmed, not when "&Avulso" was
  // pressed: the desk takes the exit moment again.
  SaidaAtual::TomaMomento(SaidaAtual::Via::Avulso);
  const SaidaAtual::Dados estadia = SaidaAtual::Le();
  const FechaEstadia::Medida m = FechaEstadia::Mede(estadia.entrada, estadia.saida);
  ModGloboVar::TotalHorasPermanencia = m.totalHoras;
  ModGloboVar::HorasPermanencia = m.horas;
  ModGloboVar::MinutosPermanencia = m.minutos;
  // The window closes before the payment dialog opens. frmPagto's load copies the flag, so
  // lowering it afterwards leaves that dialog's price unchanged.
  if (OptReceber->isChecked()) {
    close();
    ModGloboVar::CobrarServicosMensalista = true;
    // With no handler registered, nothing opens but the flag is still lowered.
    if (frmSaida::AbrePagto) frmSaida::AbrePagto();
    // The services-only charge lasts for that one payment dialog.
    ModGloboVar::CobrarServicosMensalista = false;
    return;
  }
  DebitaEmConta();
}

void frmOpcaoPagto::DebitaEmConta() {
  // Lowered so nothing after this road prices services only.
  ModGloboVar::CobrarServicosMensalista = false;
  SaidaAtual::SegueVia(SaidaAtual::Via::Avulso);
  const SaidaAtual::Dados estadia = SaidaAtual::Le();
  try {
    const FechaEstadia::Medida m = FechaEstadia::Mede(estadia.entrada, estadia.saida);
    bool fechada = false;
    {
      Transacao t(Conexao);
      // A codMovto of 0 skips Fecha and leaves fechada false, so the transaction ends without
      // Confirma.
      fechada = estadia.codMovto != 0 &&
                FechaEstadia::Fecha(Conexao, {.codMovto = estadia.codMovto,
                                                .saida = estadia.saida,
                                                .permanencia = FechaEstadia::TextoPermanencia(m)});
      if (fechada) t.Confirma();
    }
    // The group has ended (rolled back when nothing was closed) before the box.
    if (!fechada) {
      // No stay was closed: the desk is cleared and the window closes without the progress
      // messages or sound.
      MsgBox(FechaEstadia::MensagemNaoAberta(), Icone::Exclamacao, QStringLiteral("Atenção!"));
      SaidaAtual::LimpaDesk();
      close();
      return;
    }
  } catch (...) {
    // On any exception the error is logged and the window stays open, with the desk left as it
    // was.
    GravaErros::TrataErro(QStringLiteral("Botão confirma em tela opção de pagamento"),
                          QStringLiteral("Verifique confirma em tela opção de pagamento"));
    return;
  }
  LblMensagem->Mostra(QStringLiteral("USUARIO MENSALISTA"));
  Pausa(500);
  LblMensagem->Mostra(QStringLiteral("PROCESSANDO SAIDA..."));
  Pausa(500);
  LblMensagem->Mostra(QStringLiteral("CONCLUIDO"));
  Pausa(500);
  LblMensagem->Mostra(QStringLiteral("DIGITE A PLACA DO VEICULO"));
  SaidaAtual::LimpaDesk();
  try {
    const QString arquivo = QDir(Config::PastaPrograma()).filePath(QStringLiteral("Saida.wav"));
    // The sound plays only when the file exists and AtivarSom in the first Empresa row is nonzero.
    if (QFileInfo(arquivo).isFile() &&
        Conexao.Valor(QStringLiteral("Select AtivarSom From Empresa Order By rowid Limit 1")).toLongLong() != 0)
      Som::Toca(arquivo);
  } catch (...) {
  }
  // An error reading the setting is swallowed, so the window still closes.
  close();
}

bool frmOpcaoPagto::eventFilter(QObject* obj, QEvent* e) {
  if (AuxJanelas::EscFecha(this, e)) return true;
  return QWidget::eventFilter(obj, e);
}

#include "frmAbreCaixa.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

#include "Banco.h"
#include "ConectaADO.h"
#include "EntradaTexto.h"
#include "Foco.h"
#include "GravaErros.h"
#include "ModAcesso.h"
#include "ModGloboVar.h"
#include "Relogio.h"

namespace AberturaCaixa {
void Registra(const QString& operador, Moeda fundo) {
  Transacao t(Conexao);
  rsCaixa.Open("Select * From Caixa", Conexao);
  if (!rsCaixa.Find("Operador", operador)) {
    rsCaixa.AddNew();
  }
  rsCaixa.Define("DataCaixa", Relogio::Hoje());
  rsCaixa.Define("Operador", operador);
  rsCaixa.Define("ValorDinheiro", Moeda());
  rsCaixa.Define("ValorCheque", Moeda());
  rsCaixa.Define("ValorRecebido", Moeda());
  rsCaixa.Define("ValorTroco", Moeda());
  rsCaixa.Define("Movimento", fundo);
  rsCaixa.Define("FundoCaixa", fundo);
  rsCaixa.Define("ValorRetirada", Moeda());
  rsCaixa.Update();

  rsMovCaixa.Open("Select * From MovCaixa", Conexao);
  // The first open period in table order (Status is never null), found
  // through the index on Status.
  const bool aberto = rsMovCaixa.Find("Status", false);
  if (aberto) {
    const Moeda movto = rsMovCaixa.Fields("Movto").Dinheiro() + fundo;
    rsMovCaixa.Define("Operador", operador);
    rsMovCaixa.Define("Abertura", Relogio::Agora());
    rsMovCaixa.Define("Movto", movto);
  } else {
    rsMovCaixa.AddNew();
    rsMovCaixa.Define("Operador", operador);
    rsMovCaixa.Define("Abertura", Relogio::Agora());
    rsMovCaixa.Define("Movto", fundo);
    rsMovCaixa.Define("Status", false);
  }
  rsMovCaixa.Update();
  t.Confirma();
}
}  // namespace AberturaCaixa

frmAbreCaixa::frmAbreCaixa() {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowTitle("Abertura do Caixa");

  // At most ten characters typed (see the key filter): the currency text
  // shown on leaving the box may be longer and must not be cut.
  txtTroco = new QLineEdit;
  txtTroco->setContextMenuPolicy(Qt::NoContextMenu);
  txtTroco->setAcceptDrops(false);
  // Only typed keys reach the float, as the key filter counts them.
  EntradaTexto::Aplica(txtTroco, {.semColar = true});
  cmdConfirma = new QPushButton("&Confirma");
  txtOperador = new QLineEdit;
  txtOperador->setReadOnly(true);
  txtOperador->setMaxLength(20);
  Dialogos::PintaVerde(txtTroco);
  Dialogos::PintaVerde(txtOperador);
  LblMens = new RotuloMensagem("Mensagem");

  auto* campos = new QFormLayout;
  campos->addRow(new QLabel("Fundo/Caixa"), txtTroco);
  campos->addRow(new QLabel("Operador"), txtOperador);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(campos);
  layout->addWidget(cmdConfirma);
  layout->addWidget(LblMens);
  setTabOrder(txtTroco, cmdConfirma);
  setTabOrder(cmdConfirma, txtOperador);

  txtTroco->installEventFilter(this);
  Dialogos::EnterComoTab(this);
  connect(cmdConfirma, &QPushButton::clicked, this, &frmAbreCaixa::cmdConfirma_Click);
  Form_Load();
}

void frmAbreCaixa::Form_Load() {
  Dialogos::Posiciona(this, 100, 3000, 3120, 4700);
  ConectaADO::ConectaBanco();
  txtOperador->setText(ModGloboVar::OperadorAtual);
  LblMens->Mostra("Digite o valor para fundo de caixa");
  txtTroco->setFocus();
  txtTroco_GotFocus();
}

void frmAbreCaixa::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (!concluido_) txtTroco->setFocus();
}

void frmAbreCaixa::closeEvent(QCloseEvent* e) {
  // No cancel: the window system cannot close the dialog before the float is
  // booked.
  if (e->spontaneous() && !concluido_) {
    e->ignore();
    return;
  }
  QWidget::closeEvent(e);
}

// Coming into the box always starts again from "0,0", selected.
void frmAbreCaixa::txtTroco_GotFocus() {
  txtTroco->setText("0,0");
  GravaErros::SelecionaTexto(txtTroco);
}

// Leaving the box shows the float in the currency format.
void frmAbreCaixa::txtTroco_LostFocus() {
  if (txtTroco->text().isEmpty()) txtTroco->setText("0");
  if (const auto valor = Moeda::Converte(txtTroco->text())) txtTroco->setText(valor->FormatoMoeda());
}

namespace {
constexpr int kMaxDigitado = 10;
}

bool frmAbreCaixa::eventFilter(QObject* alvo, QEvent* e) {
  if (alvo != txtTroco) return QWidget::eventFilter(alvo, e);
  switch (e->type()) {
    case QEvent::FocusIn: {
      // Only the operator's moves count, not the window coming back to the
      // front (after a message box, for instance).
      if (Foco::Chegada(e)) txtTroco_GotFocus();
      break;
    }
    case QEvent::FocusOut: {
      if (Foco::Saida(e)) txtTroco_LostFocus();
      break;
    }
    case QEvent::KeyPress: {
      auto* k = static_cast<QKeyEvent*>(e);
      if (k->key() == Qt::Key_Backspace) {
        txtTroco->clear();
        return false;
      }
      const QString t = k->text();
      if (t.isEmpty()) return false;  // moving keys, Delete, Tab: as usual
      if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Tab ||
          k->key() == Qt::Key_Backtab)
        return false;
      for (QChar c : t)
        if (!(c.isDigit() && c.unicode() < 128) && c != u',' && c != u'-' && c != u' ') return true;
      return txtTroco->text().size() - txtTroco->selectedText().size() + t.size() > kMaxDigitado;
    }
    default:
      break;
  }
  return QWidget::eventFilter(alvo, e);
}

void frmAbreCaixa::cmdConfirma_Click() {
  using namespace ModGloboVar;
  try {
    const auto fundo = Moeda::Converte(txtTroco->text());
    if (!fundo) throw std::invalid_argument("Tipos incompatíveis: " + txtTroco->text().toStdString());
    OperadorAtual = ModAcesso::OperadorRegistrado();
    LblMens->Mostra("ATUALIZANDO....");
    Pausa(500);
    AberturaCaixa::Registra(OperadorAtual, *fundo);
    LblMens->Mostra("CONCLUIDO...");
    Pausa(500);
    cmdConfirma->setEnabled(false);
    LblMens->Mostra("FECHANDO....");
    Pausa(300);
    concluido_ = true;
    close();
  } catch (const std::exception&) {
    GravaErros::TrataErro("Botão confirma em AbreCaixa", "Verifique confirma em abrecaixa");
    ModAcesso::ReabreCursores();
  }
}

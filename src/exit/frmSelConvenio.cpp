#include "frmSelConvenio.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "AuxJanelas.h"
#include "Janelas.h"
#include "ModGloboVar.h"
#include "SaidaAtual.h"
#include "frmSaida.h"
#include "frmSaidaConv.h"

frmSelConvenio::frmSelConvenio() {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("."));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

  fraOpcao = new QGroupBox(QStringLiteral("Escolha a opção"), this);
  Janelas::DefineFaixa(this, fraOpcao);  // named by its frame
  optEmpresa = new QRadioButton(QStringLiteral("Creditar para convenio empresa"), fraOpcao);
  optUsuario = new QRadioButton(QStringLiteral("Cobrar do usuario valor de convenio"), fraOpcao);
  optEmpresa->setChecked(true);
  auto* lf = new QVBoxLayout(fraOpcao);
  lf->addWidget(optEmpresa);
  lf->addWidget(optUsuario);
  cmdConfirma = new QPushButton(QStringLiteral("&Confirma"), this);
  cmdVolta = new QPushButton(QStringLiteral("&Voltar"), this);
  auto* botoes = new QHBoxLayout;
  botoes->addWidget(cmdConfirma);
  botoes->addWidget(cmdVolta);
  auto* tudo = new QVBoxLayout(this);
  tudo->addWidget(fraOpcao, 1);
  tudo->addLayout(botoes);

  connect(cmdConfirma, &QPushButton::clicked, this, [this] { cmdConfirma_Click(); });
  connect(cmdVolta, &QPushButton::clicked, this, [this] { close(); });
  AuxJanelas::PreVisualizaTeclas(this, this);
  Form_Load();
}

void frmSelConvenio::Form_Load() {
  Dialogos::Centraliza(this, 2940, 4650);
  setFixedSize(size().expandedTo(minimumSizeHint()));
}

void frmSelConvenio::cmdConfirma_Click() {
  const bool empresa = optEmpresa->isChecked();
  close();
  // The choice may have waited, open beside the desk: the stay on display is
  // measured up to now, or to the moment a window of the same choice open for
  // it priced. A window of the other choice open for it is closed once this
  // one goes ahead (the payment dialog closes it when it can take the
  // payment).
  SaidaAtual::TomaMomento(empresa ? SaidaAtual::Via::CreditarConvenio : SaidaAtual::Via::CobrarConvenio);
  if (empresa) {
    // The agreement exit books the stay it was loaded for. One left open for
    // another vehicle (nothing booked there) is closed, and the window comes
    // up afresh for the stay the desk shows; for the same stay it is only
    // brought back.
    if (frmSaidaConv* aberta = JanelaUnica<frmSaidaConv>::Atual();
        aberta && aberta->CodMovto() != SaidaAtual::Le().codMovto)
      aberta->close();
    SaidaAtual::SegueVia(SaidaAtual::Via::CreditarConvenio);
    Janelas::MostraSemModal(JanelaUnica<frmSaidaConv>::Obtem());
    ModGloboVar::SaidaConvenio = true;
    return;
  }
  // The payment dialog prices the stay while it opens, with the agreement
  // flag raised (a payment dialog closed just above lowered it); later
  // payment dialogs see it lowered.
  ModGloboVar::SaidaConvenio = true;
  if (frmSaida::AbrePagtoSemModal) frmSaida::AbrePagtoSemModal();
  ModGloboVar::SaidaConvenio = false;
}

bool frmSelConvenio::eventFilter(QObject* obj, QEvent* e) {
  if (AuxJanelas::EscFecha(this, e)) return true;
  return QWidget::eventFilter(obj, e);
}

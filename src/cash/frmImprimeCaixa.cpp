/*
 * Runs the "Extrato movimento caixa" window, which prints one of five cash and expense reports
 * chosen with radio buttons. Clicking either period option enables the date frame, and clicking
 * the day option or the previous-month movement option disables it; Form_Load disables it to match
 * the day option checked at start. cmdImprime_Click rewrites both date boxes, then hands the
 * chosen report to ModImp, reading and checking the dates through LeDatas only for the two period
 * reports. The printer dialog and the previous-month movement report can be replaced through two
 * static setters, held in function-local statics shared by every window.
 */
#include "frmImprimeCaixa.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "AuxJanelas.h"
#include "Caixas.h"
#include "Config.h"
#include "ConectaADO.h"
#include "Datas.h"
#include "Foco.h"
#include "ModFormata.h"
#include "ModImpExtratos.h"
#include "ModImpMovimento.h"

namespace {
// Built on first use and shared by every frmImprimeCaixa; while it tests false, cmdImprime_Click
// uses the Qt print dialog.
frmImprimeCaixa::DialogoImpressora& Dialogo() {
  static frmImprimeCaixa::DialogoImpressora d;
  return d;
}
// While it tests false, cmdImprime_Click prints with ModImp::ImpMovimentoMes.
frmImprimeCaixa::RelatorioMovimento& Relatorio() {
  static frmImprimeCaixa::RelatorioMovimento r;
  return r;
}

void DataInvalida() { MsgBox(QStringLiteral("Digite uma data valida"), Icone::Informacao, QStringLiteral("Atenção")); }
}  // namespace

// A replacement takes effect at the next print in any open window, because the static is shared.
void frmImprimeCaixa::DefineDialogoImpressora(DialogoImpressora d) { Dialogo() = std::move(d); }
void frmImprimeCaixa::DefineRelatorioMovimento(RelatorioMovimento r) { Relatorio() = std::move(r); }

frmImprimeCaixa::frmImprimeCaixa() {
  AuxJanelas::Moldura(this, QStringLiteral("Extrato movimento caixa"), true);

  fraOpcoes = new QGroupBox(QStringLiteral("Selecione a opção"), this);
  fraOpcoes->setToolTip(QStringLiteral("OUTROS RELATORIOS SÃO GERADOS EM ") + Config::PastaArquivos());
  optExtratoDia = new QRadioButton(QStringLiteral("Imprimir movimento do caixa de hoje"), fraOpcoes);
  optExtratoPeriodo = new QRadioButton(QStringLiteral("Imprimir movimento do caixa por periodo"), fraOpcoes);
  optDespesa = new QRadioButton(QStringLiteral("Imprimir despesas por periodo"), fraOpcoes);
  OptImpMovto = new QRadioButton(QStringLiteral("Imprimir Movimento dos mes anterior."), fraOpcoes);
  OptExtratoMesAnterior = new QRadioButton(QStringLiteral("Imprimir Movimento do caixa mes anterior."), fraOpcoes);
  auto* lo = new QVBoxLayout(fraOpcoes);
  // The five options one under the other with little room between, so the
  // frame, the dates and the buttons fit the window's height with lines
  // tall enough for the accents.
  lo->setSpacing(2);
  for (QRadioButton* o : {optExtratoDia, optExtratoPeriodo, optDespesa, OptImpMovto, OptExtratoMesAnterior})
    lo->addWidget(o);
  optExtratoDia->setChecked(true);

  fraDatas = new QGroupBox(QStringLiteral("Entre com as datas"), this);
  lblDataInicial = new QLabel(QStringLiteral("Data Inicial"), fraDatas);
  lblDataFinal = new QLabel(QStringLiteral("Data Final"), fraDatas);
  txtDataInicial = new QLineEdit(fraDatas);
  txtDataFinal = new QLineEdit(fraDatas);
  for (QLineEdit* e : {txtDataInicial, txtDataFinal}) {
    e->setAlignment(Qt::AlignCenter);
    Dialogos::PintaVerde(e);
    ModFormata::FiltraTeclas(e, QStringLiteral("/-"));
    ModFormata::InsereBarraData(e);
  }
  auto* ld = new QGridLayout(fraDatas);
  ld->addWidget(lblDataInicial, 0, 0);
  ld->addWidget(lblDataFinal, 0, 1);
  ld->addWidget(txtDataInicial, 1, 0);
  ld->addWidget(txtDataFinal, 1, 1);

  cmdImprime = new QPushButton(QStringLiteral("&Imprimir"), this);
  cmdSair = new QPushButton(QStringLiteral("&Sair"), this);
  auto* botoes = new QHBoxLayout;
  botoes->addWidget(cmdImprime);
  botoes->addWidget(cmdSair);
  auto* tudo = new QVBoxLayout(this);
  tudo->addWidget(fraOpcoes);
  tudo->addWidget(fraDatas);
  tudo->addLayout(botoes);

  setTabOrder(txtDataInicial, txtDataFinal);
  setTabOrder(txtDataFinal, cmdImprime);
  setTabOrder(cmdImprime, cmdSair);

  connect(optExtratoDia, &QRadioButton::clicked, this, [this] { Desabilita(); });
  connect(OptImpMovto, &QRadioButton::clicked, this, [this] { Desabilita(); });
  connect(optExtratoPeriodo, &QRadioButton::clicked, this, [this] { Habilita(); });
  connect(optDespesa, &QRadioButton::clicked, this, [this] { Habilita(); });
  connect(cmdImprime, &QPushButton::clicked, this, [this] { cmdImprime_Click(); });
  connect(cmdSair, &QPushButton::clicked, this, [this] { close(); });
  AuxJanelas::PreVisualizaTeclas(this, this);
  Form_Load();
}

void frmImprimeCaixa::Form_Load() {
  Dialogos::Posiciona(this, 100, 3000, 4695, 5535);
  ConectaADO::ConectaBanco();
  // Matches the starting choice, optExtratoDia, which needs no dates.
  Desabilita();
}

void frmImprimeCaixa::Desabilita() {
  for (QWidget* w : std::initializer_list<QWidget*>{fraDatas, txtDataInicial, txtDataFinal, lblDataInicial, lblDataFinal})
    w->setEnabled(false);
}

// Reverses Desabilita, then puts the focus on the initial date so the operator can type at once.
void frmImprimeCaixa::Habilita() {
  for (QWidget* w : std::initializer_list<QWidget*>{fraDatas, txtDataInicial, txtDataFinal, lblDataInicial, lblDataFinal})
    w->setEnabled(true);
  txtDataInicial->setFocus();
}

// The box's text is replaced by what ModFormata::RefazData makes of it, even when the box is
// disabled.
void frmImprimeCaixa::FormataData(QLineEdit* caixa) { caixa->setText(ModFormata::RefazData(caixa->text())); }

// Fills inicio and fim only when both boxes hold readable dates. Otherwise it shows one message,
// puts the focus on the box at fault and returns false, leaving the outputs untouched.
bool frmImprimeCaixa::LeDatas(QDate& inicio, QDate& fim) {
  for (QLineEdit* caixa : {txtDataInicial, txtDataFinal}) {
    // The first empty box, checking the initial date before the final one, gets the focus.
    if (caixa->text().isEmpty()) {
      DataInvalida();
      caixa->setFocus();
      return false;
    }
  }
  // A text that does not read as a date is refused the same way, before the
  // printer is touched.
  const std::optional<QDate> i = Datas::LeDataCurta(txtDataInicial->text());
  const std::optional<QDate> f = Datas::LeDataCurta(txtDataFinal->text());
  if (!i || !f) {
    DataInvalida();
    (i ? txtDataFinal : txtDataInicial)->setFocus();
    return false;
  }
  inicio = *i;
  fim = *f;
  return true;
}

void frmImprimeCaixa::cmdImprime_Click() {
  // The access key clicks without the date box losing the focus first: the
  // boxes are written as leaving them writes them, so the statement prints
  // the dates as the boxes show them afterwards.
  FormataData(txtDataInicial);
  FormataData(txtDataFinal);
  // The day report and the previous-month statement take no dates, even if the boxes hold some.
  if (optExtratoDia->isChecked()) {
    ImpExtratoDia();
  } else if (optExtratoPeriodo->isChecked()) {
    ImpExtrato();
  } else if (optDespesa->isChecked()) {
    ImpDespesa();
  } else if (OptExtratoMesAnterior->isChecked()) {
    ImpExtratoMes();
  } else if (OptImpMovto->isChecked()) {
    // Previous-month movement: a printer is chosen first, through the replacement dialog when one
    // is set, otherwise through the Qt print dialog.
    QPrinter impressora;
    const bool escolhida = Dialogo() ? Dialogo()(impressora) : [&] {
      QPrintDialog dlg(&impressora, this);
      return dlg.exec() == QDialog::Accepted;
    }();
    // A refused or cancelled printer choice prints nothing.
    if (!escolhida) {
      MsgBox(QStringLiteral("Alguma data inválida,ou foi cancelada a impressão"), Icone::Informacao,
             QStringLiteral("Atenção"));
      return;
    }
    // A replacement report, when set, prints on the chosen printer; otherwise ModImp prints the
    // month's movement on it.
    if (Relatorio())
      Relatorio()(impressora);
    else
      ModImp::ImpMovimentoMes(impressora);
  }
}

void frmImprimeCaixa::ImpExtratoDia() { ModImp::ImpExtratoDia(); }

void frmImprimeCaixa::ImpExtrato() {
  QDate inicio, fim;
  if (!LeDatas(inicio, fim)) return;
  // Both the parsed dates and the box texts, as rewritten at the click, go to ModImp.
  ModImp::ImpExtrato(inicio, fim, txtDataInicial->text(), txtDataFinal->text());
}

void frmImprimeCaixa::ImpDespesa() {
  QDate inicio, fim;
  if (!LeDatas(inicio, fim)) return;
  ModImp::ImpDespesa(inicio, fim, txtDataInicial->text(), txtDataFinal->text());
}

void frmImprimeCaixa::ImpExtratoMes() { ModImp::ImpExtratoMes(); }

// Escape closes the window and is consumed; a date box is rewritten only when Foco::Saida accepts
// the leaving.
bool frmImprimeCaixa::eventFilter(QObject* obj, QEvent* ev) {
  if (ev->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(ev)->key() == Qt::Key_Escape) {
    close();
    return true;
  }
  // A date is rewritten on a leaving inside the window: going over to another
  // window and back leaves a half-typed date as it was.
  if (ev->type() == QEvent::FocusOut && (obj == txtDataInicial || obj == txtDataFinal) && Foco::Saida(ev))
    FormataData(static_cast<QLineEdit*>(obj));
  return QWidget::eventFilter(obj, ev);
}

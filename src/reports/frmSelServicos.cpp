/*
 * Builds the services prompt: a choice of date or plate and one field whose key filter, mask and
 * length follow the checked choice. Every key pressed in any control or in the window goes first
 * through eventFilter to Form_KeyDown, which takes Enter and Esc and lets the rest through. OK
 * rewrites a date, puts the field in ModGloboVar::PesquisaRelatorio and runs the matching report;
 * with neither choice checked it runs none. Each path through OK closes the window, which deletes
 * it.
 */
#include "frmSelServicos.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "Dialogos.h"
#include "Datas.h"
#include "FiltroPesquisa.h"
#include "ModFormata.h"
#include "ModGloboVar.h"
#include "ModRelatorios.h"
#include "Twips.h"

frmSelServicos::frmSelServicos() {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("Listar Serviços"));
  Frame1 = new QGroupBox(this);
  Frame1->setObjectName("Frame1");
  OptPorData = new QRadioButton(QStringLiteral("Listar serviços por data"), Frame1);
  OptPorData->setObjectName("OptPorData");
  OptPorPlaca = new QRadioButton(QStringLiteral("Listar serviços por placa"), Frame1);
  OptPorPlaca->setObjectName("OptPorPlaca");
  txtPesq = new QLineEdit(Frame1);
  txtPesq->setObjectName("txtPesq");
  txtPesq->setAlignment(Qt::AlignCenter);
  QFont f = txtPesq->font();
  f.setPointSize(12);
  f.setBold(true);
  txtPesq->setFont(f);
  Picture1 = new QLabel(this);
  Picture1->setObjectName("Picture1");
  cmdOK = new QPushButton(QStringLiteral("&OK"), this);
  cmdOK->setObjectName("cmdOK");
  cmdSair = new QPushButton(QStringLiteral("&Sair"), this);
  cmdSair->setObjectName("cmdSair");
  cmdOK->setAutoDefault(false);
  cmdSair->setAutoDefault(false);

  auto* dentro = new QVBoxLayout(Frame1);
  dentro->addWidget(OptPorData);
  dentro->addWidget(OptPorPlaca);
  dentro->addWidget(txtPesq);
  auto* botoes = new QHBoxLayout;
  botoes->addWidget(Picture1);
  botoes->addStretch();
  botoes->addWidget(cmdOK);
  botoes->addWidget(cmdSair);
  auto* col = new QVBoxLayout(this);
  col->addWidget(Frame1);
  col->addLayout(botoes);
  setTabOrder(OptPorData, OptPorPlaca);
  setTabOrder(OptPorPlaca, txtPesq);
  setTabOrder(txtPesq, cmdOK);
  setTabOrder(cmdOK, cmdSair);

  // Asked at each key, so changing the choice changes the filter at once; with neither choice
  // checked it is the free filter.
  FiltroPesquisa::Instala(txtPesq, [this] {
    if (OptPorData->isChecked()) return FiltroPesquisa::Tipo::Data;
    if (OptPorPlaca->isChecked()) return FiltroPesquisa::Tipo::Placa;
    return FiltroPesquisa::Tipo::Livre;
  });
  // The window sees every key first (Enter moves on, Esc closes).
  for (QWidget* w : {static_cast<QWidget*>(OptPorData), static_cast<QWidget*>(OptPorPlaca),
                     static_cast<QWidget*>(txtPesq), static_cast<QWidget*>(cmdOK), static_cast<QWidget*>(cmdSair),
                     static_cast<QWidget*>(this)})
    w->installEventFilter(this);
  connect(OptPorData, &QRadioButton::clicked, this, [this] { OptPorData_Click(); });
  connect(OptPorPlaca, &QRadioButton::clicked, this, [this] { OptPorPlaca_Click(); });
  connect(txtPesq, &QLineEdit::textChanged, this, [this] { txtPesq_Change(); });
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdSair, &QPushButton::clicked, this, [this] { cmdSair_Click(); });
  Form_Load();
}

void frmSelServicos::Form_Load() {
  // Only the left edge is set, 3000 twips from the left; the vertical position stays where it was.
  move(Twips(3000), y());
  resize(Twips(5565), Twips(4605));
}

void frmSelServicos::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // The focus goes to the first control, "Listar serviços por data", which
  // selects that choice.
  if (!OptPorData->isChecked() && !OptPorPlaca->isChecked()) {
    OptPorData->setChecked(true);
    OptPorData->setFocus();
  }
}

bool frmSelServicos::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    bool tratada = false;
    // A key Form_KeyDown took is swallowed and never reaches the control; every other key goes on
    // to it.
    Form_KeyDown(static_cast<QKeyEvent*>(e), &tratada);
    if (tratada) return true;
  }
  return QWidget::eventFilter(o, e);
}

void frmSelServicos::Form_KeyDown(QKeyEvent* k, bool* tratada) {
  if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
    Dialogos::FocoPorTeclado(this);
    // Moves through the tab order set in the constructor (data, plate, field, OK, Sair); Enter on
    // OK is swallowed here, so it moves on rather than pressing it.
    focusNextChild();
    *tratada = true;
  } else if (k->key() == Qt::Key_Escape) {
    close();
    *tratada = true;
  }
}

// Clearing the field stops a half-typed date from being read as a plate, or the reverse.
void frmSelServicos::OptPorData_Click() { txtPesq->clear(); }
void frmSelServicos::OptPorPlaca_Click() { txtPesq->clear(); }

void frmSelServicos::txtPesq_Change() {
  if (OptPorData->isChecked()) {
    int limite = 0;
    // When MascaraData reports a positive limit the field is capped to it; setText fires
    // textChanged again and this method runs once more on the new text.
    if (const auto novo = ModFormata::MascaraData(txtPesq->text(), &limite)) {
      if (limite > 0) txtPesq->setMaxLength(limite);
      txtPesq->setText(*novo);
      txtPesq->setCursorPosition(static_cast<int>(novo->size()));
    }
  } else if (OptPorPlaca->isChecked()) {
    // Plates are cut at 8 characters.
    txtPesq->setMaxLength(8);
  }
}

void frmSelServicos::cmdOK_Click() {
  if (OptPorData->isChecked()) {
    // Written back month/day/year; a text that is no date stays as typed.
    if (const auto d = ModFormata::LeData(txtPesq->text())) {
      // The typing limit is lifted first so the rewritten date is not cut; for example 25 December
      // 2024 is written "12/25/2024".
      txtPesq->setMaxLength(32767);
      txtPesq->setText(d->toString(QStringLiteral("MM/dd/yyyy")));
    }
    // The field as it now reads: the rewritten date, or the text as typed when it is no date.
    ModGloboVar::PesquisaRelatorio = txtPesq->text();
    ModRelatorios::RelServicosPorData();
  } else if (OptPorPlaca->isChecked()) {
    ModGloboVar::PesquisaRelatorio = txtPesq->text();
    ModRelatorios::RelServicosPorPlaca();
  }
  close();
}

void frmSelServicos::cmdSair_Click() { close(); }

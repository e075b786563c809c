/*
 * Builds the one-field report prompt and runs the report chosen by ModGloboVar::OpcaoRelatorio
 * when OK is pressed. The constructor lays out the controls, installs a key filter that asks
 * OpcaoRelatorio for its kind at each key, wires the buttons and calls Form_Load, which sets the
 * captions once. txtPesq_Change and cmdOK_Click read OpcaoRelatorio again at each call. Any way of
 * closing (OK, Sair or the close box) passes through closeEvent, which puts it back to 0.
 */
#include "frmSelRelat.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "FiltroPesquisa.h"
#include "ModFormata.h"
#include "ModGloboVar.h"
#include "ModRelatorios.h"
#include "Twips.h"

// Deleted once closed, so each prompt serves a single request and a new one is built for the next.
frmSelRelat::frmSelRelat() {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  Frame1 = new QGroupBox(this);
  Frame1->setObjectName("Frame1");
  txtPesq = new QLineEdit(Frame1);
  txtPesq->setObjectName("txtPesq");
  txtPesq->setAlignment(Qt::AlignCenter);
  QFont f = txtPesq->font();
  f.setPointSize(12);
  f.setBold(true);
  txtPesq->setFont(f);
  cmdOK = new QPushButton(QStringLiteral("&OK"), this);
  cmdOK->setObjectName("cmdOK");
  cmdSair = new QPushButton(QStringLiteral("&Sair"), this);
  cmdSair->setObjectName("cmdSair");
  // No default or cancel button: Enter and Esc do nothing of their own.
  cmdOK->setAutoDefault(false);
  cmdSair->setAutoDefault(false);

  auto* dentro = new QVBoxLayout(Frame1);
  dentro->addWidget(txtPesq);
  auto* botoes = new QHBoxLayout;
  botoes->addWidget(cmdOK);
  botoes->addWidget(cmdSair);
  auto* col = new QVBoxLayout(this);
  col->addWidget(Frame1);
  col->addLayout(botoes);
  // Twips turns the twip sizes into pixels; the window cannot be resized.
  setFixedSize(Twips(3600), Twips(2100));
  setTabOrder(txtPesq, cmdOK);
  setTabOrder(cmdOK, cmdSair);

  // The lambda runs at each key, so the filter follows OpcaoRelatorio as it is then; 0 or any
  // value beyond 3 gives the free filter.
  FiltroPesquisa::Instala(txtPesq, [] {
    switch (ModGloboVar::OpcaoRelatorio) {
      case 1: return FiltroPesquisa::Tipo::Numero;
      case 2: return FiltroPesquisa::Tipo::Data;
      case 3: return FiltroPesquisa::Tipo::Placa;
      default: return FiltroPesquisa::Tipo::Livre;
    }
  });
  connect(txtPesq, &QLineEdit::textChanged, this, [this] { txtPesq_Change(); });
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdSair, &QPushButton::clicked, this, [this] { cmdSair_Click(); });
  Form_Load();
}

void frmSelRelat::Form_Load() {
  switch (ModGloboVar::OpcaoRelatorio) {
    case 1:
      setWindowTitle(QStringLiteral("DIGITE O NR. DO MES"));
      Frame1->setTitle(QStringLiteral("Ex: Janeiro = 1, etc.."));
      break;
    case 2: setWindowTitle(QStringLiteral("DIGITE A DATA")); break;
    case 3: setWindowTitle(QStringLiteral("DIGITE A PLACA")); break;
    default: break;
  }
  txtPesq->setFocus();
}

void frmSelRelat::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  txtPesq->setFocus();
  // Focus goes to the field on every show, but the prompt is centred on its screen's working area
  // only the first time, so a later show keeps it where the operator moved it.
  if (posicionada_) return;
  posicionada_ = true;
  if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

// In the date mode "/" is appended whenever the text reaches 2 or 5
// characters, whatever they are; a "/" typed after it is that same "/".
void frmSelRelat::txtPesq_Change() {
  // Only the date mode masks the text; month and plate are left to the key filter.
  if (ModGloboVar::OpcaoRelatorio != 2) return;
  // setText fires textChanged again, so this method runs once more on the new text; the cursor
  // goes to the end so typing continues after the added "/".
  if (const auto novo = ModFormata::MascaraData(txtPesq->text())) {
    txtPesq->setText(*novo);
    txtPesq->setCursorPosition(static_cast<int>(novo->size()));
  }
}

void frmSelRelat::cmdOK_Click() {
  // An empty field makes OK do nothing, and the prompt stays open.
  if (txtPesq->text().isEmpty()) return;
  switch (ModGloboVar::OpcaoRelatorio) {
    case 1: ModRelatorios::RelFaturaMensMes(); break;
    case 2:
      // Written back as dd/mm/yyyy; a text that is no date stays as typed.
      txtPesq->setText(ModFormata::RefazData(txtPesq->text()));
      ModRelatorios::RelPatioPorData();
      break;
    case 3: ModRelatorios::RelPatioPorPlaca(); break;
    default: break;
  }
  // Closing after the report resets OpcaoRelatorio through closeEvent.
  close();
}

void frmSelRelat::cmdSair_Click() { close(); }

void frmSelRelat::Form_Unload() { ModGloboVar::OpcaoRelatorio = 0; }

void frmSelRelat::closeEvent(QCloseEvent* e) {
  Form_Unload();
  QWidget::closeEvent(e);
}

#include "frmFormataData.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include "AvisoRegional.h"
#include "Caixas.h"
#include "Config.h"
#include "Datas.h"
#include "Twips.h"

frmFormataData::frmFormataData() {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Configurações regionais"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);

  Label1 = new QLabel(QStringLiteral("Formato da data abreviada:"), this);
  Label1->setObjectName("Label1");
  Text1 = new QLineEdit(this);
  Text1->setObjectName("Text1");
  Command1 = new QPushButton(QStringLiteral("&Aplicar"), this);
  Command1->setObjectName("Command1");
  connect(Command1, &QPushButton::clicked, this, &frmFormataData::Command1_Click);

  auto* g = new QGridLayout(this);
  g->setContentsMargins(8, 6, 8, 6);
  g->addWidget(Label1, 0, 0, 1, 2);
  g->addWidget(Text1, 1, 0);
  g->addWidget(Command1, 1, 1);
  resize(Twips(3870), Twips(1245));

  Form_Load();
}

void frmFormataData::Form_Load() { Text1->setText(Config::FormatoDataCurta()); }

void frmFormataData::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (posicionada_) return;
  posicionada_ = true;
  if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

// A pattern the program can use (day, month and year, no time of day) becomes
// the setting and is announced to the open windows; any other is refused and
// the setting stays as it was. The window stays open either way.
void frmFormataData::Command1_Click() {
  const QString formato = Text1->text();
  if (!Datas::FormatoCurtoValido(formato)) {
    MsgBox(QStringLiteral("Não foi possível completar a operação!"), Icone::Informacao, QStringLiteral("Erro"));
    return;
  }
  // A settings file that cannot be written is a failure too: the format stays
  // as it was.
  if (!Config::DefineFormatoDataCurta(formato)) {
    MsgBox(QStringLiteral("Não foi possível completar a operação!"), Icone::Informacao, QStringLiteral("Erro"));
    return;
  }
  AvisoRegional::Anuncia();
}

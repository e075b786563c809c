/*
 * A frameless tool window shows a fixed printer warning in bold, centred, word-wrapped text. It
 * centres itself on its screen when shown, and closes and deletes itself (WA_DeleteOnClose) when
 * its single-shot timer fires.
 */
#include "frmAviso.h"

#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "Twips.h"

frmAviso::frmAviso() {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
  setFixedSize(Twips(6210), Twips(1410));
  setAutoFillBackground(true);

  Label1 = new QLabel(
      QStringLiteral("Atenção !!! Verifique se a impressora está ligada, antes de imprimir ticket."), this);
  Label1->setObjectName("Label1");
  QFont f(QStringLiteral("Tahoma"));
  f.setPointSizeF(15.75);
  f.setBold(true);
  Label1->setFont(f);
  Label1->setWordWrap(true);
  Label1->setAlignment(Qt::AlignCenter);
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(8, 4, 8, 4);
  l->addWidget(Label1);

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(3000);
  Timer1->setSingleShot(true);
  connect(Timer1, &QTimer::timeout, this, &frmAviso::Timer1_Timer);
}

void frmAviso::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // The window's own centre is moved onto the centre of the screen's available area. With no
  // screen, the window stays where it is.
  if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
  // A second show while the countdown runs does not restart it.
  if (!Timer1->isActive()) Timer1->start();
}

void frmAviso::Timer1_Timer() {
  Timer1->stop();
  close();
}

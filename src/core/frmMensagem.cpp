/*
 * A frameless tool window shows ModGloboVar::TextoMensagem as it was when the window was built. It
 * paints light cyan bands at top and bottom inside a dark blue rounded border, centres itself when
 * shown, and closes and deletes itself when its single-shot timer fires.
 */
#include "frmMensagem.h"

#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "ModGloboVar.h"
#include "Twips.h"

namespace {
const QColor kCianoClaro(192, 255, 255);
constexpr int kFaixa = Twips(495);
constexpr int kBorda = 10;
}  // namespace

frmMensagem::frmMensagem() {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
  setFixedSize(Twips(7620), Twips(2805));

  // The label takes the text once, so a later change to TextoMensagem does not reach an open
  // window.
  LblMens = new QLabel(ModGloboVar::TextoMensagem, this);
  LblMens->setObjectName("LblMens");
  QFont f(QStringLiteral("MS Serif"));
  f.setStyleHint(QFont::Serif);
  f.setPointSizeF(13.5);
  f.setBold(true);
  LblMens->setFont(f);
  LblMens->setWordWrap(true);
  LblMens->setAlignment(Qt::AlignCenter);
  auto* l = new QVBoxLayout(this);
  // The margins keep the text clear of the painted bands (kFaixa plus 4 at top and bottom) and of
  // the border (kBorda plus 6 at the sides).
  l->setContentsMargins(kBorda + 6, kFaixa + 4, kBorda + 6, kFaixa + 4);
  l->addWidget(LblMens);

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(2500);
  Timer1->setSingleShot(true);
  connect(Timer1, &QTimer::timeout, this, &frmMensagem::Timer1_Timer);
}

void frmMensagem::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
  if (!Timer1->isActive()) Timer1->start();
}

void frmMensagem::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The whole window is filled first, and the bands and border are drawn over it.
  p.fillRect(rect(), palette().window());
  p.fillRect(QRect(0, 0, width(), kFaixa), kCianoClaro);
  p.fillRect(QRect(0, height() - kFaixa, width(), kFaixa), kCianoClaro);
  QPen caneta(QColor(0, 0, 128), kBorda);
  p.setPen(caneta);
  p.setBrush(Qt::NoBrush);
  // A pen is centred on its path, so insetting the rectangle by half the pen width (10 / 2 = 5 px)
  // keeps the whole border inside the widget.
  const qreal m = kBorda / 2.0;
  p.drawRoundedRect(QRectF(rect()).adjusted(m, m, -m, -m), 18, 18);
}

void frmMensagem::Timer1_Timer() {
  Timer1->stop();
  close();
}

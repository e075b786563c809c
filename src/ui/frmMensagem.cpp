/*
 * Builds the timed message from TextoMensagem and paints its frame: light-cyan bands at top and
 * bottom and a navy rounded border.
 */
#include "frmMensagem.h"

#include <QLabel>
#include <QPainter>

#include "ModGloboVar.h"
#include "Twips.h"

namespace {
const QColor kCianoClaro(192, 255, 255);
// (495 + 7) / 15 = 33 pixels, the height of each band.
constexpr int kFaixa = Twips(495);
constexpr int kBorda = 10;
}  // namespace

frmMensagem::frmMensagem() : AvisoTemporizado(7620, 2805, 2500) {
  // Vertical margins of 37 pixels keep the text off the bands.
  LblMens = CriaTexto(ModGloboVar::TextoMensagem, QStringLiteral("MS Serif"), QFont::Serif, 13.5,
                      QMargins(kBorda + 6, kFaixa + 4, kBorda + 6, kFaixa + 4));
  LblMens->setObjectName("LblMens");
}

void frmMensagem::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), palette().window());
  p.fillRect(QRect(0, 0, width(), kFaixa), kCianoClaro);
  p.fillRect(QRect(0, height() - kFaixa, width(), kFaixa), kCianoClaro);
  QPen caneta(QColor(0, 0, 128), kBorda);
  p.setPen(caneta);
  p.setBrush(Qt::NoBrush);
  // The 10-pixel pen is centred on the outline, so insetting by half keeps the whole stroke
  // inside.
  const qreal m = kBorda / 2.0;
  p.drawRoundedRect(QRectF(rect()).adjusted(m, m, -m, -m), 18, 18);
}

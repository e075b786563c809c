/*
 * A derived notice calls the protected constructor with its size and tick, puts its text on with
 * CriaTexto, and is shown. showEvent then centres it on its screen's working area and starts the
 * single-shot timer; the tick closes the notice, and WA_DeleteOnClose deletes it.
 */
#include "AvisoTemporizado.h"

#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "Twips.h"

AvisoTemporizado::AvisoTemporizado(int largura, int altura, int intervalo) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
  // Twips turns the twip sizes into pixels; the notice cannot be resized.
  setFixedSize(Twips(largura), Twips(altura));

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(intervalo);
  Timer1->setSingleShot(true);
  connect(Timer1, &QTimer::timeout, this, &AvisoTemporizado::Timer1_Timer);
}

QLabel* AvisoTemporizado::CriaTexto(const QString& texto, const QString& fonte, QFont::StyleHint tipo,
                                    qreal pontos, const QMargins& margens) {
  auto* rotulo = new QLabel(texto, this);
  QFont f(fonte);
  f.setStyleHint(tipo);
  f.setPointSizeF(pontos);
  f.setBold(true);
  rotulo->setFont(f);
  rotulo->setWordWrap(true);
  rotulo->setAlignment(Qt::AlignCenter);
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(margens);
  l->addWidget(rotulo);
  return rotulo;
}

void AvisoTemporizado::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
  // A second show while the timer runs does not restart it, so the notice lasts the interval
  // counted from its first show.
  if (!Timer1->isActive()) Timer1->start();
}

void AvisoTemporizado::Timer1_Timer() {
  Timer1->stop();
  close();
}

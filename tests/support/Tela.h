#pragma once
// What the screen shows of a widget, for the tests of the pauses.
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

// Whether the screen shows the widget as it would paint itself now: the
// pixels of its window under the widget (what was painted and sent to the
// screen) equal the widget drawn afresh.
inline bool NaTela(QWidget* w) {
  QWidget* janela = w->window();
  QScreen* tela = janela->screen();
  if (!tela || !w->isVisible()) return false;
  const QPoint p = w->mapTo(janela, QPoint(0, 0));
  const QImage visto = tela->grabWindow(janela->winId(), p.x(), p.y(), w->width(), w->height()).toImage();
  const QImage desenhado = w->grab().toImage().convertToFormat(visto.format());
  return !visto.isNull() && visto == desenhado;
}

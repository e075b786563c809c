#pragma once
// What the screen shows of a widget, for the tests of the pauses and of the
// focus marks.
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <cstdlib>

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

// The pixels where two pictures of a widget differ so much that a person
// sees it at once (some colour channel at least `contraste` apart): a mark
// drawn on one of them, not a faint tint or a blended edge.
inline int PontosVistos(const QImage& a, const QImage& b, int contraste = 160) {
  if (a.size() != b.size()) return a.width() * a.height() + b.width() * b.height();
  const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
  int n = 0;
  for (int i = 0; i < x.height(); ++i)
    for (int j = 0; j < x.width(); ++j) {
      const QRgb p = x.pixel(j, i), q = y.pixel(j, i);
      if (std::abs(qRed(p) - qRed(q)) >= contraste || std::abs(qGreen(p) - qGreen(q)) >= contraste ||
          std::abs(qBlue(p) - qBlue(q)) >= contraste)
        ++n;
    }
  return n;
}

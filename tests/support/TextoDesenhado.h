#pragma once
// A text drawn black on white, in grey levels, with room to spare around it,
// for tests that measure the ink a face lays down.
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

inline QImage TextoDesenhado(const QFont& fonte, const QString& texto) {
  QImage i(600, 80, QImage::Format_Grayscale8);
  i.fill(Qt::white);
  QPainter p(&i);
  p.setFont(fonte);
  p.setPen(Qt::black);
  p.drawText(10, 50, texto);
  return i;
}

/*
 * Paints the program's pictures with QPainter instead of loading them. Desenha paints a
 * transparent 32-pixel square for one of a fixed set of keys, using Carro and Seta for the entry,
 * exit and leave pictures. An unknown key gives a null pixmap, which Botao turns into an empty
 * QIcon. Fundo paints a separate 800×500 picture: a rounded gradient panel with a parking sign, a
 * title and a subtitle.
 */
#include "Figuras.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {
// Every coordinate in Desenha assumes this side in pixels.
constexpr int kLado = 32;

QPixmap Tela() {
  QPixmap p(kLado, kLado);
  // The transparent fill lets only the painted shapes show on the button.
  p.fill(Qt::transparent);
  return p;
}

// A small car seen from the side, in the given colour.
void Carro(QPainter& g, const QRectF& r, const QColor& cor) {
  g.setPen(QPen(Qt::black, 1));
  g.setBrush(cor);
  QPainterPath corpo;
  // Every point is a fraction of r, so the car scales to any rectangle. With r = (10, 12, 21, 16)
  // the roof runs from x = 16.72 to 24.7 at y = 13.92.
  const qreal x = r.x(), y = r.y(), l = r.width(), a = r.height();
  corpo.moveTo(x, y + a * 0.75);
  corpo.lineTo(x, y + a * 0.45);
  corpo.lineTo(x + l * 0.2, y + a * 0.4);
  corpo.lineTo(x + l * 0.32, y + a * 0.12);
  corpo.lineTo(x + l * 0.7, y + a * 0.12);
  corpo.lineTo(x + l * 0.85, y + a * 0.4);
  corpo.lineTo(x + l, y + a * 0.48);
  corpo.lineTo(x + l, y + a * 0.75);
  corpo.closeSubpath();
  g.drawPath(corpo);
  g.setBrush(QColor(200, 230, 255));
  g.drawRect(QRectF(x + l * 0.36, y + a * 0.18, l * 0.3, a * 0.2));
  g.setBrush(Qt::black);
  const qreal rr = a * 0.16;
  g.drawEllipse(QPointF(x + l * 0.25, y + a * 0.78), rr, rr);
  g.drawEllipse(QPointF(x + l * 0.75, y + a * 0.78), rr, rr);
}

void Seta(QPainter& g, QPointF de, QPointF para, const QColor& cor) {
  g.setPen(QPen(cor, 3, Qt::SolidLine, Qt::RoundCap));
  g.drawLine(de, para);
  // The head's two back corners lie 6 pixels behind the tip, turned 0.6 radians each side of the
  // line. For a level arrow to (14, 8) they fall at about (9.05, 11.39) and (9.05, 4.61).
  const qreal ang = std::atan2(para.y() - de.y(), para.x() - de.x());
  const qreal t = 6;
  QPolygonF ponta;
  ponta << para << QPointF(para.x() - t * std::cos(ang - 0.6), para.y() - t * std::sin(ang - 0.6))
        << QPointF(para.x() - t * std::cos(ang + 0.6), para.y() - t * std::sin(ang + 0.6));
  // No pen, so the head is a solid triangle without a 3-pixel outline.
  g.setPen(Qt::NoPen);
  g.setBrush(cor);
  g.drawPolygon(ponta);
}

QPixmap Desenha(const QString& chave) {
  QPixmap p = Tela();
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  if (chave == "Entrada") {
    Carro(g, QRectF(10, 12, 21, 16), QColor(40, 120, 220));
    Seta(g, QPointF(1, 8), QPointF(14, 8), QColor(0, 150, 0));
  } else if (chave == "Saida") {
    Carro(g, QRectF(1, 12, 21, 16), QColor(220, 60, 40));
    Seta(g, QPointF(17, 8), QPointF(30, 8), QColor(200, 0, 0));
  } else if (chave == "Caixa") {
    g.setPen(QPen(Qt::black, 1));
    g.setBrush(QColor(120, 120, 130));
    g.drawRect(QRectF(3, 16, 26, 12));
    g.setBrush(QColor(170, 210, 170));
    g.drawRect(QRectF(8, 6, 16, 9));
    g.setPen(QPen(QColor(0, 100, 0), 1));
    g.setFont(QFont(QStringLiteral("Sans"), 7, QFont::Bold));
    g.drawText(QRectF(8, 6, 16, 9), Qt::AlignCenter, QStringLiteral("R$"));
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(230, 230, 230));
    for (int i = 0; i < 3; ++i) g.drawRect(QRectF(7 + i * 7, 19, 5, 3));
  } else if (chave == "Clientes") {
    g.setPen(QPen(Qt::black, 1));
    g.setBrush(QColor(250, 210, 160));
    g.drawEllipse(QPointF(16, 9), 6, 6);
    g.setBrush(QColor(60, 90, 170));
    // Qt angles are in sixteenths of a degree, so this is the upper half of an ellipse centred at
    // y = 28: the shoulders.
    g.drawChord(QRectF(5, 16, 22, 24), 0, 180 * 16);
  } else if (chave == "Consulta") {
    g.setPen(QPen(QColor(90, 60, 20), 4, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(QPointF(19, 19), QPointF(28, 28));
    g.setPen(QPen(Qt::black, 2));
    g.setBrush(QColor(210, 235, 255));
    g.drawEllipse(QPointF(13, 13), 9, 9);
  } else if (chave == "Servicos") {
    g.setPen(QPen(QColor(110, 110, 120), 5, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(QPointF(9, 23), QPointF(22, 10));
    g.setPen(QPen(QColor(110, 110, 120), 3));
    g.setBrush(Qt::NoBrush);
    // A 240-degree arc starting at -30 degrees leaves a gap, drawing an open wrench head.
    g.drawArc(QRectF(18, 2, 12, 12), -30 * 16, 240 * 16);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(40, 160, 230));
    g.drawEllipse(QPointF(7, 26), 4, 4);
  } else if (chave == "Cancela") {
    g.setPen(QPen(Qt::black, 1));
    g.setBrush(QColor(255, 250, 200));
    g.drawRect(QRectF(5, 3, 20, 26));
    g.setPen(QPen(QColor(150, 150, 150), 1));
    for (int i = 0; i < 4; ++i) g.drawLine(QPointF(8, 8 + i * 5), QPointF(22, 8 + i * 5));
    g.setPen(QPen(QColor(210, 0, 0), 4, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(QPointF(14, 14), QPointF(29, 29));
    g.drawLine(QPointF(29, 14), QPointF(14, 29));
  } else if (chave == "Configura") {
    // Moving the origin to the centre makes each rotation turn about the middle. Eight turns of 45
    // degrees make a full circle, so the painter ends unrotated.
    g.translate(16, 16);
    g.setPen(QPen(Qt::black, 1));
    g.setBrush(QColor(150, 150, 160));
    for (int i = 0; i < 8; ++i) {
      g.drawRect(QRectF(-2.5, -14, 5, 6));
      g.rotate(45);
    }
    g.drawEllipse(QPointF(0, 0), 10, 10);
    g.setBrush(QColor(240, 240, 240));
    g.drawEllipse(QPointF(0, 0), 4, 4);
  } else if (chave == "Sair") {
    g.setPen(QPen(Qt::black, 1));
    g.setBrush(QColor(150, 90, 40));
    g.drawRect(QRectF(4, 2, 16, 28));
    g.setBrush(QColor(230, 190, 60));
    g.drawEllipse(QPointF(16, 17), 1.5, 1.5);
    Seta(g, QPointF(16, 17), QPointF(30, 17), QColor(200, 0, 0));
  } else {
    // Any other key gives a null pixmap, which callers test for.
    return QPixmap();
  }
  return p;
}
}  // namespace

namespace Figuras {
QIcon Botao(const QString& chave) {
  const QPixmap p = Desenha(chave);
  // A null pixmap becomes an empty icon rather than a blank image.
  return p.isNull() ? QIcon() : QIcon(p);
}

QPixmap Fundo() {
  QPixmap p(800, 500);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  // The gradient runs top to bottom over the full 500-pixel height.
  QLinearGradient grad(0, 0, 0, 500);
  grad.setColorAt(0, QColor(20, 60, 120));
  grad.setColorAt(1, QColor(10, 25, 55));
  g.setPen(Qt::NoPen);
  g.setBrush(grad);
  // The corners outside the 24-pixel rounding stay transparent.
  g.drawRoundedRect(QRectF(0, 0, 800, 500), 24, 24);
  // The parking sign.
  g.setBrush(QColor(255, 255, 255));
  // The white plate is 15 pixels larger each side than the blue face drawn over it, leaving a
  // white border.
  g.drawRoundedRect(QRectF(60, 110, 240, 280), 30, 30);
  g.setBrush(QColor(0, 90, 190));
  g.drawRoundedRect(QRectF(75, 125, 210, 250), 22, 22);
  g.setPen(Qt::white);
  QFont f(QStringLiteral("Sans"), 140, QFont::Black);
  g.setFont(f);
  g.drawText(QRectF(75, 125, 210, 250), Qt::AlignCenter, QStringLiteral("P"));
  QFont t(QStringLiteral("Sans"), 44, QFont::Bold);
  g.setFont(t);
  g.drawText(QRectF(330, 170, 440, 80), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("CANTILUZ"));
  QFont s(QStringLiteral("Sans"), 18);
  g.setFont(s);
  g.setPen(QColor(200, 220, 255));
  g.drawText(QRectF(330, 250, 440, 40), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("Controle de estacionamento"));
  return p;
}
}  // namespace Figuras

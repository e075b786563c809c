#pragma once
// A timed notice: a borderless window, outside the task bar, centred on the
// screen, that closes itself at the first tick of its timer. The printer
// notice and the message window are both such notices; each puts its own text
// on it.
#include <QFont>
#include <QWidget>

class QLabel;
class QMargins;
class QTimer;

class AvisoTemporizado : public QWidget {
  Q_OBJECT
 public:
  QTimer* Timer1;  // single tick, started when the window is shown

  // Closes the notice, which also ends its timer.
  void Timer1_Timer();

 protected:
  // Size in twips; the interval of the timer in milliseconds.
  AvisoTemporizado(int largura, int altura, int intervalo);
  // The notice's one text: a bold label, centred and wrapped, filling the
  // window within the margins (in pixels). The kind of typeface stands in
  // when the named one is missing.
  QLabel* CriaTexto(const QString& texto, const QString& fonte, QFont::StyleHint tipo, qreal pontos,
                    const QMargins& margens);
  void showEvent(QShowEvent* e) override;
};

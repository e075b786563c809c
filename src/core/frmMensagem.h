#pragma once
// The timed message window: shows TextoMensagem and closes itself after two
// and a half seconds. Whoever shows it sets TextoMensagem first.
#include <QWidget>

class QLabel;
class QTimer;

class frmMensagem : public QWidget {
  Q_OBJECT
 public:
  frmMensagem();

  QLabel* LblMens;
  QTimer* Timer1;  // 2500 ms, started when the window is shown

  void Timer1_Timer();

 protected:
  void showEvent(QShowEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
};

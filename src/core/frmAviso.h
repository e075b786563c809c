#pragma once
// The printer notice shown before the entry desk while the ticket numbering
// is new: it closes itself after three seconds.
#include <QWidget>

class QLabel;
class QTimer;

class frmAviso : public QWidget {
  Q_OBJECT
 public:
  frmAviso();

  QLabel* Label1;
  QTimer* Timer1;  // 3000 ms, started when the window is shown

  void Timer1_Timer();

 protected:
  void showEvent(QShowEvent* e) override;
};

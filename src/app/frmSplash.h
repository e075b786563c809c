#pragma once
// The splash between the login and the cash opening: shown modally for 1.5
// seconds, then it closes itself and opens the cash opening.
#include <QWidget>

class QLabel;
class QTimer;

class frmSplash : public QWidget {
  Q_OBJECT
 public:
  frmSplash();

  QLabel* Image1 = nullptr;
  QTimer* Timer1 = nullptr;

  void Form_Load();
  void Timer1_Timer();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  bool entregue_ = false;
};

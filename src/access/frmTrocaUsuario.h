#pragma once
// The operator change: hands the running program over to another operator.
// The outgoing operator's open cash period is closed, the cash totals are
// emptied, the operator record takes the new operator, the menu rights follow
// the new level and the cash opening starts the new shift. The dialog closes
// by itself after 15 seconds, changing nothing, when nobody completes a
// change.
#include <QWidget>
#include <array>

#include "Dialogos.h"

class QLineEdit;
class QPushButton;
class QTimer;

class frmTrocaUsuario : public QWidget {
  Q_OBJECT
 public:
  frmTrocaUsuario();

  std::array<QLineEdit*, 2> TX{};  // 0 new operator's name, 1 password
  QPushButton* BT = nullptr;      // "&CONFIRMA"
  RotuloMensagem* LblMens = nullptr;
  QTimer* Timer1 = nullptr;       // the countdown, every second
  int TempoRestante = 15;

  void Form_Load();
  void Timer1_Timer();
  void BT_Click();

 protected:
  bool eventFilter(QObject* alvo, QEvent* e) override;

 private:
  static inline bool conectado_ = false;  // the first showing of a run reconnects
};

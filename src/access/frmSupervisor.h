#pragma once
// The supervisor dialog: a user of level "TOTAL" authorises, on the spot,
// what an operator of level "PARCIAL" may not do alone. A good login opens
// every requested window (ticket cancellation, monthly payment, withdrawal)
// and grants the one-time authorisation to cancel services. Shown modelessly;
// nobody is logged in or out.
#include <QWidget>
#include <array>

#include "Dialogos.h"

class QLineEdit;
class QPushButton;

class frmSupervisor : public QWidget {
  Q_OBJECT
 public:
  frmSupervisor();

  std::array<QLineEdit*, 2> TX{};  // 0 supervisor's name, 1 password (both hidden)
  QPushButton* cmdOK = nullptr;    // "&OK"
  RotuloMensagem* LblMens = nullptr;

  // Tries left; kept for the whole session, across closings of the dialog.
  static inline int Tentativas = 3;
  // A new session (on a restored database file): the tries start again.
  static void Reinicia() { Tentativas = 3; }

  void Form_Load();
  void cmdOK_Click();

 private:
  static inline bool conectado_ = false;  // the first showing of a run reconnects
};

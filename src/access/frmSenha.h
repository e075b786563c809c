#pragma once
// The login dialog: the gate of every run. A good login sets the menu rights
// by access level, closes the previous operator's open cash period, records
// the new operator and hands over to the main window, the splash and the cash
// opening.
#include <QWidget>
#include <array>

#include "Dialogos.h"

class QLineEdit;
class QPushButton;

class frmSenha : public QWidget {
  Q_OBJECT
 public:
  frmSenha();

  std::array<QLineEdit*, 2> TX{};  // 0 user name, 1 password
  QPushButton* BT = nullptr;      // "&CONFIRMA"
  RotuloMensagem* LblMens = nullptr;
  int Tentativas = 3;              // tries left in this run

  void Form_Load();
  void BT_Click();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void TentativaFalhou(const QString& motivo);
  bool confirmado_ = false;
};

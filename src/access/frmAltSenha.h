#pragma once
// The password window: gives an existing user a new password.
#include <QWidget>
#include <array>

#include "Dialogos.h"

class QLineEdit;
class QPushButton;

class frmAltSenha : public QWidget {
  Q_OBJECT
 public:
  frmAltSenha();

  std::array<QLineEdit*, 2> TX{};  // 0 name, 1 new password
  QPushButton* BT = nullptr;      // "&CONFIRMA"
  QPushButton* BT1 = nullptr;     // "&FECHA"
  RotuloMensagem* LblMens = nullptr;

  void Form_Load();
  void BT_Click();
  void BT1_Click();

 protected:
  bool eventFilter(QObject* alvo, QEvent* e) override;
};

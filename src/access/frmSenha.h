#pragma once
// The login dialog: the gate of every run. A good login sets the menu rights
// by access level, ends the previous operator's shift (his open cash period
// closed, the cash totals emptied), records the new operator and hands over
// to the main window, the splash and the cash opening.
//
// It is also the gate of the session that starts again on a database file
// just put in place (Reinicio): the operator the restored file names is the
// outgoing one and every right the operator change sets follows the new
// level, so that nothing of the replaced session stays; the cash opening
// follows at once. A failure there ends the program.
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
  // The session starts again on a restored database file (set before the
  // dialog is shown).
  bool Reinicio = false;

  void Form_Load();
  void BT_Click();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void TentativaFalhou(const QString& motivo);
  void Falhou();
  bool confirmado_ = false;
};

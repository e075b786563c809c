#pragma once
// The users window: adds a user with name, password and access level, and
// deletes a user (who must give the password).
#include <QWidget>
#include <array>

#include "Dialogos.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class frmUsuario : public QWidget {
  Q_OBJECT
 public:
  frmUsuario();

  std::array<QLineEdit*, 2> TX{};    // 0 name, 1 password
  QComboBox* cboTipoAcesso = nullptr;
  std::array<QPushButton*, 3> BT{};  // 0 add, 1 close, 2 delete
  RotuloMensagem* LblMens = nullptr;

  void Form_Load();
  void BT_Click(int Index);

 private:
  void Adiciona();
  void Exclui();
  void Limpa();
};

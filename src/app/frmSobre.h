#pragma once
// The about window: the program's name and version on a raised panel. It
// closes only by its "&Ok" button (no close box, Esc does nothing).
#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;

class frmSobre : public QWidget {
  Q_OBJECT
 public:
  frmSobre();

  QFrame* Frame1;
  QLabel* LblTitulo;
  QLabel* LblSombra;  // dark red shadow of the title
  QLabel* LblEmpresa;
  QLabel* LblLinha1;
  QLabel* LblLinha2;
  QLabel* LblLinha3;
  QPushButton* cmdOk;
  QLabel* LblSombraOk;  // black shadow of the button

  void Form_Load();
  void cmdOk_Click();

  // "<program file name> <major>.<minor>"
  static QString TituloPrograma();

 protected:

 private:
};

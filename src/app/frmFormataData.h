#pragma once
// The date-format tool: shows and changes the program's short-date format,
// which every date shown or printed follows, and tells the open windows.
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

class frmFormataData : public QWidget {
  Q_OBJECT
 public:
  frmFormataData();

  QLabel* Label1;
  QLineEdit* Text1;
  QPushButton* Command1;

  void Form_Load();
  void Command1_Click();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  bool posicionada_ = false;
};

#pragma once
// The one-field report prompt: the month number of the monthly-customer
// payments, the date or the plate of the yard movement. The mode is
// OpcaoRelatorio (1 month, 2 date, 3 plate), set by the menu before the
// prompt is shown; the captions follow the mode the prompt was opened in,
// while the key filter, the date slashes and OK follow the current one.
// Closing the prompt puts OpcaoRelatorio back to 0.
#include <QWidget>

class QGroupBox;
class QLineEdit;
class QPushButton;

class frmSelRelat : public QWidget {
  Q_OBJECT
 public:
  frmSelRelat();

  QGroupBox* Frame1;
  QLineEdit* txtPesq;
  QPushButton* cmdOK;
  QPushButton* cmdSair;

  void Form_Load();
  void Form_Unload();
  void txtPesq_Change();
  void cmdOK_Click();
  void cmdSair_Click();

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  bool posicionada_ = false;
};

#pragma once
// The services report prompt ("Listar Serviços"): the services of a date or
// of a plate. The value goes to the report in PesquisaRelatorio (a date
// written month/day/year, or the plate as typed).
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmSelServicos : public QWidget {
  Q_OBJECT
 public:
  frmSelServicos();

  QGroupBox* Frame1;
  QRadioButton* OptPorData;
  QRadioButton* OptPorPlaca;
  QLineEdit* txtPesq;
  QLabel* Picture1;
  QPushButton* cmdOK;
  QPushButton* cmdSair;

  void Form_Load();
  void Form_KeyDown(QKeyEvent* k, bool* tratada);
  void OptPorData_Click();
  void OptPorPlaca_Click();
  void txtPesq_Change();
  void cmdOK_Click();
  void cmdSair_Click();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void showEvent(QShowEvent* e) override;
};

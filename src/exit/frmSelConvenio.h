#pragma once
// The agreement choice: the stay on the exit desk is credited to its partner
// company (the agreement exit window) or the driver pays the agreement tariff
// at the counter (the payment dialog).
#include <QWidget>

class QGroupBox;
class QPushButton;
class QRadioButton;

class frmSelConvenio : public QWidget {
  Q_OBJECT
 public:
  frmSelConvenio();

  QGroupBox* fraOpcao = nullptr;  // "Escolha a opção"
  QRadioButton* optEmpresa = nullptr;
  QRadioButton* optUsuario = nullptr;
  QPushButton* cmdConfirma = nullptr;
  QPushButton* cmdVolta = nullptr;

  void Form_Load();
  void cmdConfirma_Click();

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override;
};

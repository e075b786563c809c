#pragma once
// "Incluir Serviço": adds service items, one at a time, to the pending order
// of the plate loaded in the services window frmAdServ. Shown modally.
#include <QWidget>

#include "AuxJanelas.h"
#include "Moeda.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmIncluiServ : public QWidget {
  Q_OBJECT
 public:
  frmIncluiServ();

  QLabel* lblTitulo = nullptr;
  QLineEdit* txtCodigo = nullptr;   // service code, digits only
  QLineEdit* txtServico = nullptr;  // service name, read-only
  QLineEdit* txtValor = nullptr;    // price, read-only
  QPushButton* cmdConfirma = nullptr;
  QPushButton* cmdCancelar = nullptr;
  QPushButton* cmdVolta = nullptr;
  RotuloMensagem* LblMens = nullptr;

  void Form_Load();
  void txtCodigo_GotFocus();
  void txtCodigo_LostFocus();
  void txtValor_LostFocus();
  void cmdConfirma_Click();
  void cmdCancelar_Click();

 protected:
  bool eventFilter(QObject* obj, QEvent* ev) override;
  void keyPressEvent(QKeyEvent* ev) override;

 private:
  bool TeclaCodigo(QKeyEvent* k);
  // Writes one item of the order in one transaction.
  void GravaItem();

  QString codigoConsultado_;  // code of the last look-up
  bool encontrado_ = false;
  // The code was looked up by the Tab (or Enter) that is moving the focus on.
  bool consultadoNaTecla_ = false;
  Moeda valor_;
};

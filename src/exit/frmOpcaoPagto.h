#pragma once
// "Serviços": a monthly customer with pending services is leaving. The
// services are taken now through the payment dialog ("Receber Agora"), which
// then charges them only, or left on the customer's account ("Debitar em
// conta"): the stay is closed without payment and the services wait for the
// next monthly payment.
#include <QWidget>

#include "AuxJanelas.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

class frmOpcaoPagto : public QWidget {
  Q_OBJECT
 public:
  frmOpcaoPagto();

  QGroupBox* fraMensalista = nullptr;  // "Usuario Mensalista"
  QLabel* LblMens = nullptr;           // the pending amount
  QRadioButton* OptReceber = nullptr;
  QRadioButton* OptDebitar = nullptr;
  RotuloMensagem* LblMensagem = nullptr;
  QPushButton* cmdConfirma = nullptr;
  QPushButton* cmdVolta = nullptr;

  void Form_Load();
  void cmdConfirma_Click();

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override;

 private:
  void DebitaEmConta();
};

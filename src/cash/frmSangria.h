#pragma once
// "Retirada": takes an amount out of the cash drawer. The amount must be
// below the balance of the cash totals; the receipt prints by default.
#include "JanelaValorCaixa.h"

class frmSangria : public JanelaValorCaixa {
  Q_OBJECT
 public:
  frmSangria();
  void cmdConfirma_Click() override;

  // The supervisor dialog opened the window for this operator's request.
  void AutorizaSupervisor(const QString& operador);
  // The rights are checked again at each confirmation: an operator of level
  // "TOTAL" may withdraw; any other only through the supervisor's
  // authorisation, given to that same operator while this window is open.
  bool Autorizado() const;

 private:
  QString autorizadoPara_;
};

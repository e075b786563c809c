#pragma once
// "Retirada": takes an amount out of the cash drawer. The amount must be
// below the balance of the cash totals; the receipt prints by default.
#include "JanelaValorCaixa.h"

class frmSangria : public JanelaValorCaixa {
  Q_OBJECT
 public:
  frmSangria();
  void cmdConfirma_Click() override;
};

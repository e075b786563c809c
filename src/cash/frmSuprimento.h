#pragma once
// "Suprimento": puts an amount into the cash drawer, counted as cash taken
// and as an amount received of the shift. Refused while the balance is 0;
// the receipt prints only when asked for.
#include "JanelaValorCaixa.h"

class frmSuprimento : public JanelaValorCaixa {
  Q_OBJECT
 public:
  frmSuprimento();
  void cmdConfirma_Click() override;
};

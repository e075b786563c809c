#include "frmSangria.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "Caixas.h"
#include "ModCaixa.h"
#include "ModGloboVar.h"
#include "ModImp.h"
#include "Relogio.h"

frmSangria::frmSangria() : JanelaValorCaixa(QStringLiteral("Retirada"), true, 2715) {}

void frmSangria::cmdConfirma_Click() {
  FormataValor();
  bool confirmada = false;
  try {
    const Moeda v = ModCaixa::LeValor(txtValor->text());
    confirmada = ModCaixa::Retirada(v, ModGloboVar::OperadorAtual, Relogio::Agora());
  } catch (...) {
    MostraFalha();
    return;
  }
  if (confirmada) {
    cmdConfirma->setEnabled(false);
    if (ChkImprime->isChecked()) ModImp::ImpRetirada(txtValor->text());
    MsgBox(QStringLiteral("Retirada confirmada"), Icone::Informacao, QStringLiteral("Atenção"));
  } else {
    MsgBox(QStringLiteral("Valor indisponivel"), Icone::Informacao, QStringLiteral("Atenção"));
  }
  txtValor->clear();
}

/*
 * Confirms a supply into the cash drawer. It is refused while the first cash total shows no
 * movement; otherwise the amount is read, the open period is checked, the operator confirms, and
 * ModCaixa::Suprimento books it with the current operator and clock. Any exception on that path
 * goes to MostraFalha and leaves the button and the box as they were.
 */
#include "frmSuprimento.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "Caixas.h"
#include "ModCaixa.h"
#include "ModGloboVar.h"
#include "ModImp.h"
#include "Relogio.h"

frmSuprimento::frmSuprimento() : JanelaValorCaixa(QStringLiteral("Suprimento"), false, 2730) {}

void frmSuprimento::cmdConfirma_Click() {
  FormataValor();
  try {
    // A refusal empties the box and sends the focus to the close button.
    if (ModCaixa::PrimeiroCaixa().movimento.EhZero()) {
      MsgBox(QStringLiteral("Transação negada, não houve movimento no caixa."), Icone::Informacao,
             QStringLiteral("Atenção"));
      txtValor->clear();
      cmdSair->setFocus();
      return;
    }
    const Moeda v = ModCaixa::LeValor(txtValor->text());
    // Checked before the question, so a supply that cannot be booked is not
    // confirmed first.
    ModCaixa::PeriodoAberto();
    // Any answer other than Yes returns with the typed amount still in the box and nothing booked.
    if (MsgBox(QStringLiteral("Confirma o valor da reposição?"), Icone::Nenhum, QStringLiteral("Atenção"),
               Botoes::SimNao) != Resposta::Sim)
      return;
    ModCaixa::Suprimento(v, ModGloboVar::OperadorAtual, Relogio::Agora());
  } catch (...) {
    MostraFalha();
    return;
  }
  cmdConfirma->setEnabled(false);
  // The receipt takes the text before the box is cleared on the next line.
  if (ChkImprime->isChecked()) ModImp::ImpSuprimento(txtValor->text());
  txtValor->clear();
  MsgBox(QStringLiteral("Suprimento confirmado"), Icone::Informacao, QStringLiteral("Atenção"));
}

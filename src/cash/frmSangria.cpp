/*
 * Confirms a withdrawal from the cash drawer. The amount box is formatted and the operator's
 * rights are checked. ModCaixa::Retirada then books the amount with the current operator and
 * clock, and on success the receipt may print. A failure of the rights query or of the booking
 * goes to MostraFalha and stops the confirmation.
 */
#include "frmSangria.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "Caixas.h"
#include "ConectaADO.h"
#include "ModAcesso.h"
#include "ModCaixa.h"
#include "ModGloboVar.h"
#include "ModImp.h"
#include "Relogio.h"

frmSangria::frmSangria() : JanelaValorCaixa(QStringLiteral("Retirada"), true, 2715) {}

void frmSangria::AutorizaSupervisor(const QString& operador) { autorizadoPara_ = operador; }

// The access level is read anew on each call, so a change made while the window is open counts at
// the next confirmation. A supervisor authorisation counts only while it names the operator now
// logged in.
bool frmSangria::Autorizado() const {
  const QString nivel = Conexao.Valor(QStringLiteral("Select TipoAcesso From Operador")).toString();
  if (nivel == ModAcesso::kTotal) return true;
  return !autorizadoPara_.isEmpty() && autorizadoPara_ == ModGloboVar::OperadorAtual;
}

void frmSangria::cmdConfirma_Click() {
  FormataValor();
  try {
    if (!Autorizado()) {
      MsgBox(QStringLiteral("Retirada não autorizada: peça a autorização do supervisor."), Icone::Informacao,
             QStringLiteral("Atenção"));
      return;
    }
  } catch (...) {
    MostraFalha();
    return;
  }
  // A false result from Retirada means the amount was refused, which is handled apart from a
  // thrown failure: only a throw reaches MostraFalha.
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
    // The receipt reads the box before it is cleared two lines below, so it shows the amount as
    // FormataValor left it.
    if (ChkImprime->isChecked()) ModImp::ImpRetirada(txtValor->text());
    MsgBox(QStringLiteral("Retirada confirmada"), Icone::Informacao, QStringLiteral("Atenção"));
    txtValor->clear();
    return;
  }
  MsgBox(QStringLiteral("Valor indisponivel"), Icone::Informacao, QStringLiteral("Atenção"));
  txtValor->clear();
  // The box emptied disables "&Confirma", which the focus then leaves for
  // "&Sair": the other amount is typed into the box, not at the button that
  // closes the window.
  txtValor->setFocus();
}

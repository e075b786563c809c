#pragma once
// Withdrawals and supplies of the cash drawer: the checks and the bookings,
// without windows. Each booking first makes sure there is a cash totals row
// (the first Caixa row) and an open cash period (the first MovCaixa row whose
// Status is false), then writes both in one transaction, so the totals never
// change without their period.
#include <QDateTime>
#include <QString>

#include "Banco.h"
#include "Moeda.h"

namespace ModCaixa {
// The first Caixa row: its key and its running balance (Movimento).
struct LinhaCaixa {
  qint64 codCaixa = 0;
  Moeda movimento;
};
// Throws ErroBanco (source "Caixa: ...") when the table has no row.
LinhaCaixa PrimeiroCaixa();
// Key of the open cash period; throws ErroBanco (source "MovCaixa: ...") when
// no period is open.
qint64 PeriodoAberto();
// The amount typed in a money box (currency format or a plain number with a
// decimal comma); throws ErroBanco (source "txtValor: ...") when the text is
// no amount of money or is negative.
Moeda LeValor(const QString& texto);

// A withdrawal of v: refused (false, nothing written) unless v is below the
// balance, before the open period is looked for; otherwise the balance falls
// by v, the withdrawals rise by v and the open period takes the operator, the
// moment and minus v.
bool Retirada(Moeda v, const QString& operador, const QDateTime& agora);
// A supply of v: the totals row gets today's date and the operator, and v is
// added to cash, received and balance; the open period takes the operator,
// the moment and plus v. The caller has refused a zero balance before.
void Suprimento(Moeda v, const QString& operador, const QDateTime& agora);
}  // namespace ModCaixa

#pragma once
// The monthly payment of a monthly customer and its cancellation, and the
// lines of the monthly-fee receipt: plain functions over values, used by the
// monthly-payment window.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "Moeda.h"

namespace ModMensalidade {
// What the window shows of the customer and books: the boxes' values.
struct Lancamento {
  qint64 codMens = 0;
  QString nome;
  QString placa;
  QString placa2;
  QDate vencto;    // due date, as read with the customer (null: none)
  Moeda valor;     // monthly fee (zero when the window shows none)
  bool semValor = false;  // the window shows no fee: the customer was read without one
  Moeda servicos;  // pending services
  Moeda total;     // fee plus services, as shown
  QString operador;
  QDateTime agora;
};

// Pending services of a customer: the sum of the open orders of either
// plate (an empty plate counts for nothing).
Moeda ServicosPendentes(const QString& placa, const QString& placa2);

// Checks made before a payment or a cancellation writes anything: the
// customer is still stored under its code, with a fee and a due date (the
// booking moves it a month); a cash-totals row exists; the plates, the due
// date, the fee and the pending orders read again are those shown (a fee or
// a due date stored since the window showed none counts as changed). Gives
// the message that refuses the booking, or nothing.
std::optional<QString> Confere(const Lancamento& l);

// What a booking did: refused, with the message (nothing written), or booked,
// with the due date as stored when it was booked (the month a payment
// settles), which the receipt names.
struct Resultado {
  std::optional<QString> recusa;
  QDate vencto;
};
// Books a payment in one transaction, after the checks of Confere made again
// inside it (another window may have changed the customer since it was
// shown): due date one month on (from the stored date), the amount into the
// first Caixa row and the open cash period (a period opened when none is),
// one history row, the orders and items of both plates deleted, the paid
// flags refreshed. Nothing is written when a step fails (the error goes on to
// the caller).
Resultado GravaPagamento(const Lancamento& l);
// Books a cancellation in one transaction, after the same checks: due date
// one month back, the amount taken out of Caixa and the open period (a period
// opened with minus the amount when none is), one history row with minus the
// amount.
Resultado GravaCancelamento(const Lancamento& l);

// The receipt's values: what the payment booked.
struct Recibo {
  QString codigo, nome, placa, vencto, valor, servicos, total;
  QString mensagem, mensagem2;  // the two ticket messages of the settings
};
// The receipt of a booked payment: the customer, fee, services and total it
// booked and the due date it settled, in the currency and short-date forms
// the window shows; the messages are left to the caller.
Recibo ReciboDe(const Lancamento& l, const QDate& vencto);
// The named lines of the receipt.
QString LinhaServicos(const Recibo& r);  // "Servicos    : ..."
QString LinhaTotal(const Recibo& r);     // "Total       : ..."
// The whole receipt as printed: fifteen centred lines (title, 40-dash
// separators, code, name, plate, due date, fee, services, total and the two
// messages) and the seven closing empty lines.
QStringList TextoRecibo(const Recibo& r);
}  // namespace ModMensalidade

// The settlement of a partner company's agreement stays.
namespace ModConvenio {
// Refusal of a settlement before any change: a cash-totals row and an open
// cash period are needed (the settlement never opens one). Nothing when it
// may go on.
std::optional<QString> ConfereBaixa();
// What the settlement window showed of a company when it listed its stays.
struct Fatura {
  qint64 codConv = 0;
  std::vector<qint64> codMovs;  // the stays listed (MovConvenios.CodMov)
  Moeda total;                  // their total, as shown
  QDate vencto;                 // the payment date shown (null: none)
};
// Settles exactly the stays listed, in one transaction: their amounts summed
// and added to the first Caixa row's cash and balance and to the open period,
// the company's payment date moved one month on from the stored date, the
// rows deleted. Inside the transaction, before any write, the stays listed
// must all be stored still with the total shown, and the payment date must be
// the one shown (another window may have changed either since the window read
// them): otherwise nothing is written and the message that refuses the
// settlement is given. Nothing is written when a step fails either.
// A company no longer stored refuses the settlement with
// MensagemEmpresaRemovida().
std::optional<QString> Baixa(const Fatura& f);
// The refusal of a settlement, or of a choice in the list, whose company is
// no longer stored.
QString MensagemEmpresaRemovida();
}  // namespace ModConvenio

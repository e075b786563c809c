#pragma once
// The database side of the payment dialog, apart from the window: what its
// load reads to price the stay, and the booking of a payment. Both take and
// return plain values.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

#include "ModTarifa.h"
#include "Moeda.h"
#include "SaidaAtual.h"

class Recordset;

namespace ModPagto {

// The tariff columns of the settings row, read by position (#6 to #34).
ModTarifa::Tarifas LeTarifas(Recordset& empresa);

// The pending services of a plate as stored: every row of its order
// (SaldoServico) and of its items (ItensServicos), each with its row id and
// all its columns, in row-id order. Two readings are equal only when no
// service was added, removed or changed between them, and no order was
// deleted and opened again.
struct Servicos {
  QStringList linhas;
  friend bool operator==(const Servicos&, const Servicos&) = default;
};
Servicos LeServicos(const QString& placa);

// What the payment dialog's load works out for the stay on display.
struct Carga {
  bool estadiaAberta = false;  // the stay (by its key) is still open
  ModTarifa::Resultado calculo;
  Servicos servicos;  // the plate's pending services the price includes
};

// Reads the settings row, the stay by its key (open stays only), and the
// plate's pending services, and prices the stay as at the moment agora. When
// the stay is not open nothing is priced. Throws ErroBanco on a database
// error.
Carga Carrega(const SaidaAtual::Dados& saida, bool cobrarServicosMensalista, bool saidaConvenio,
              const QDateTime& agora);

// A payment as the dialog confirms it.
struct Pagamento {
  qint64 codMovto = 0;
  QString placa;
  QDateTime saida;     // the exit moment the dialog priced the stay to
  qint32 horas = 0;    // hours part of the stay (modulo 24)
  qint32 minutos = 0;  // minutes part (modulo 60)
  Moeda dinheiro;  // D: cash handed over
  Moeda cheque;    // C
  Moeda recebido;  // R = D + C
  Moeda troco;     // T = R - V
  Moeda total;     // V: amount charged
  Servicos servicos;  // the plate's pending services as the dialog priced them
};

// Books a payment in one transaction: closes the stay (still open, found by
// its key) with the amount charged, freeing its space and lowering the yard
// count (FechaEstadia, at the exit moment priced),
// adds the amounts to the first cash-totals row and the total to the first
// open cash period, and deletes the plate's pending services, which are then
// exactly those priced. Everything is checked before the first write: the
// stay still open, the plate's pending services still those priced
// (p.servicos), a cash-totals row, an open cash period.
//
// Gives nothing once booked. Refuses, writing nothing, with the sentence the
// dialog shows when the stay is no longer open (FechaEstadia::
// MensagemNaoAberta(): closed or cancelled in another window) or the plate's
// pending services are no longer those priced (MensagemServicosMudaram(): a
// service added, or the order paid or cancelled, by another window while the
// dialog was open). Any other failure (no cash row or open period, a write
// that fails) throws and leaves every table as it was.
[[nodiscard]] std::optional<QString> Baixa(const Pagamento& p);

// The refusal of a payment whose plate's pending services changed after the
// dialog priced them.
QString MensagemServicosMudaram(const QString& placa);

}  // namespace ModPagto

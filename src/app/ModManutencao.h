#pragma once
// The housekeeping of the tables that the main window does when it loads:
// the wrap of the ticket, services-order and expense numbers, and the purge
// of old movement rows with the recomputed paid flags of the monthly
// customers.
#include <QDateTime>
#include <QString>
#include <vector>

#include "Banco.h"

namespace ModManutencao {
// On the one row of rsContador: a last ticket above 10000 goes back to 1;
// otherwise a last services order above 10000 goes back to 1 (never both in
// one call). Returns the column reset, or an empty text.
QString QuebraContadores();

// On the last row of rsDespesa (table order): a number of 5000 or more goes
// back to 0, so the next expense is numbered 1. Returns true when it did.
bool QuebraDespesas();

// The ten statements of the load, in order, with the moment bound as
// parameters: the rows of year Y - 2 of the movement, closed cash periods,
// expenses and the three histories; the paid flags by due date; cancelled
// stays older than three days; stays numbered 0.
struct Comando {
  QString sql;
  Params parametros;
};
std::vector<Comando> Limpeza(const QDateTime& agora);
}  // namespace ModManutencao

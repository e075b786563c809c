#pragma once
// The rows of a month in any year ("the November rows of every year kept")
// through a date index: a list of ranges, one per year, joined with the
// table, so the index finds each year's rows instead of the whole table
// being read. The years 1900 to 2199 are covered.
#include <QString>

#include "Banco.h"

namespace CondicaoMes {
// "With faixas(inicio, fim) As (Values (?, ?), ...) ", to put before the
// Select: inicio and fim are the first day of the month and the first day
// of the next one, as date texts; a stored moment "YYYY-MM-DD HH:MM:SS" (or a
// date alone) of the month sorts at or after inicio and before fim. Join
// faixas with "col >= faixas.inicio And col < faixas.fim".
QString Faixas();
// Its values, in order, for month mes (1 to 12).
Params Valores(int mes);
}  // namespace CondicaoMes

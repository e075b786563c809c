#pragma once
// The rows of a month in any year ("the November rows of every year kept")
// through a date index: a list of ranges, one per year from 1900 to 2199,
// joined with the table, so the index finds each year's rows instead of the
// whole table being read; two more ranges take the years before and after,
// where the month is read from the stored text. Month 1 never matches 10 to
// 12; an empty date matches no month.
#include <QString>

#include "Banco.h"

namespace CondicaoMes {
// "With faixas(inicio, fim, mes) As (Values ...) ", to put before the
// Select. A stored moment "YYYY-MM-DD HH:MM:SS" (or a date alone) of the
// month sorts at or after inicio and before fim. Join it with Juncao(col).
QString Faixas();
// "col >= faixas.inicio And col < faixas.fim And (...)".
QString Juncao(const QString& coluna);
// The values of Faixas, in order, for month mes (1 to 12).
Params Valores(int mes);
}  // namespace CondicaoMes

#pragma once
// "The rows whose date column falls in month m, in any year", as a condition
// the column's index can serve: one range of the column for each year between
// its first and last stored values. A column holding something else than
// stored dates falls back to comparing each row's month number.
#include <QString>
#include <vector>

#include "Banco.h"

namespace SelecaoMes {
struct Filtro {
  QString sql;  // a condition for the Where clause, with "?" marks
  Params parametros;
};
// tabela and coluna are names of the program's own tables, never typed text.
Filtro DoMes(ConexaoBD& c, const QString& tabela, const QString& coluna, int mes);
// The same, one condition for each year in order (one condition for the
// fallback, none when the column holds no value).
std::vector<Filtro> DoMesPorAno(ConexaoBD& c, const QString& tabela, const QString& coluna, int mes);
}  // namespace SelecaoMes

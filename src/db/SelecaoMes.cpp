/*
 * Builds Where conditions for "month mes of any year" over a date column. The column's min and max
 * give the first and last years, and each year between them gets its own half-open date range;
 * DoMes joins those ranges with Or into one condition. When the bounds are not usable dates, the
 * span is too wide or mes is out of range, a single strftime month comparison is used instead.
 */
#include "SelecaoMes.h"

#include <QStringList>
#include <vector>

#include "Datas.h"

namespace SelecaoMes {
std::vector<Filtro> DoMesPorAno(ConexaoBD& c, const QString& tabela, const QString& coluna, int mes) {
  const QString menor = c.Valor(QStringLiteral("Select min(%1) From %2").arg(coluna, tabela)).toString();
  const QString maior = c.Valor(QStringLiteral("Select max(%1) From %2").arg(coluna, tabela)).toString();
  if (menor.isEmpty() || maior.isEmpty()) return {};  // no dates at all
  bool ok1 = false, ok2 = false;
  // The year is the first four characters of the stored text, as in "2024-03-15" giving 2024.
  const int de = menor.left(4).toInt(&ok1), ate = maior.left(4).toInt(&ok2);
  // The 300-year limit bounds how many conditions are built.
  if (!ok1 || !ok2 || ate < de || ate - de > 300 || !Datas::DoBanco(menor) || !Datas::DoBanco(maior) || mes < 1 ||
      mes > 12)
    return {{QStringLiteral("CAST(strftime('%m', %1) AS INTEGER) = ?").arg(coluna), {mes}}};
  std::vector<Filtro> r;
  for (int ano = de; ano <= ate; ++ano) {
    const QDate inicio(ano, mes, 1);
    // addMonths rolls into the next year: mes 12 of 2023 gives ">= 2023-12-01 And < 2024-01-01".
    r.push_back({QStringLiteral("%1 >= ? And %1 < ?").arg(coluna),
                 {inicio.toString(QStringLiteral("yyyy-MM-dd")), inicio.addMonths(1).toString(QStringLiteral("yyyy-MM-dd"))}});
  }
  return r;
}

Filtro DoMes(ConexaoBD& c, const QString& tabela, const QString& coluna, int mes) {
  const std::vector<Filtro> partes = DoMesPorAno(c, tabela, coluna, mes);
  // "0 = 1" matches no row, so a column with no values selects nothing instead of leaving the
  // Where clause empty.
  if (partes.empty()) return {QStringLiteral("0 = 1"), {}};
  Filtro f;
  QStringList c2;
  for (const Filtro& p : partes) {
    // Each range is parenthesised so its And binds before the Or, and the parameters are appended
    // in the same order as their "?" marks.
    c2 << QLatin1Char('(') + p.sql + QLatin1Char(')');
    f.parametros.insert(f.parametros.end(), p.parametros.begin(), p.parametros.end());
  }
  f.sql = c2.join(QStringLiteral(" Or "));
  return f;
}
}  // namespace SelecaoMes

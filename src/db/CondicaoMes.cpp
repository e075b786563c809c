#include "CondicaoMes.h"

#include <QDate>

namespace CondicaoMes {
namespace {
constexpr int kPrimeiroAno = 1900;
constexpr int kUltimoAno = 2199;
QString Dia(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }
}  // namespace

QString Faixas() {
  // One range per year (no month to check), then the years before and after
  // (the month checked on the stored text).
  QString s = QStringLiteral("With faixas(inicio, fim, mes) As (Values ");
  for (int ano = kPrimeiroAno; ano <= kUltimoAno; ++ano) s += QStringLiteral("(?, ?, Null), ");
  return s + QStringLiteral("(?, ?, ?), (?, ?, ?)) ");
}

QString Juncao(const QString& coluna) {
  return QStringLiteral("%1 >= faixas.inicio And %1 < faixas.fim And "
                        "(faixas.mes Is Null Or CAST(strftime('%m', %1) AS INTEGER) = faixas.mes)")
      .arg(coluna);
}

Params Valores(int mes) {
  Params p;
  p.reserve(2 * (kUltimoAno - kPrimeiroAno + 1) + 6);
  for (int ano = kPrimeiroAno; ano <= kUltimoAno; ++ano) {
    const QDate inicio(ano, mes, 1);
    p.emplace_back(Dia(inicio));
    p.emplace_back(Dia(inicio.addMonths(1)));
  }
  // "" sorts before every date text and "~" after.
  p.emplace_back(QString(""));
  p.emplace_back(Dia(QDate(kPrimeiroAno, 1, 1)));
  p.emplace_back(mes);
  p.emplace_back(Dia(QDate(kUltimoAno + 1, 1, 1)));
  p.emplace_back(QStringLiteral("~"));
  p.emplace_back(mes);
  return p;
}
}  // namespace CondicaoMes

#include "CondicaoMes.h"

#include <QDate>

namespace CondicaoMes {
namespace {
constexpr int kPrimeiroAno = 1900;
constexpr int kUltimoAno = 2199;
QString Dia(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }
}  // namespace

QString Faixas() {
  QString s = QStringLiteral("With faixas(inicio, fim) As (Values ");
  for (int ano = kPrimeiroAno; ano <= kUltimoAno; ++ano) {
    if (ano > kPrimeiroAno) s += QStringLiteral(", ");
    s += QStringLiteral("(?, ?)");
  }
  return s + QStringLiteral(") ");
}

Params Valores(int mes) {
  Params p;
  p.reserve(2 * (kUltimoAno - kPrimeiroAno + 1));
  for (int ano = kPrimeiroAno; ano <= kUltimoAno; ++ano) {
    const QDate inicio(ano, mes, 1);
    p.emplace_back(Dia(inicio));
    p.emplace_back(Dia(inicio.addMonths(1)));
  }
  return p;
}
}  // namespace CondicaoMes

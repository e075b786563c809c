/*
 * Due-date arithmetic and the refresh of Mensalidades.Pago. PassoMes moves a date one month
 * forward or back. ComandosPago builds two parameterised updates against a moment in time, and
 * AtualizaPago runs them in order on a connection, either at a given moment or at
 * Relogio::Agora().
 */
#include "ModVencimento.h"

#include "Relogio.h"

namespace ModVencimento {
QDate PassoMes(const QDate& data, Sentido sentido) {
  // An invalid date gives an invalid date, so a missing due date stays missing.
  if (!data.isValid()) return {};
  // addMonths keeps the day, or takes the last day of a shorter month.
  return data.addMonths(sentido == Sentido::Adiante ? 1 : -1);
}

std::vector<Comando> ComandosPago(const QDateTime& agora) {
  // Due dates before the moment become 'NÃO' and those after it become 'SIM'. Empty due dates and
  // a date equal to the moment are left alone, as are rows that already hold the value.
  return {
      {QStringLiteral("Update Mensalidades Set Pago = 'NÃO' Where DataVencto <> '' And DataVencto < ? And Pago Is Not 'NÃO'"), {agora}},
      {QStringLiteral("Update Mensalidades Set Pago = 'SIM' Where DataVencto <> '' And DataVencto > ? And Pago Is Not 'SIM'"), {agora}},
  };
}

void AtualizaPago(ConexaoBD& conexao, const QDateTime& agora) {
  for (const Comando& c : ComandosPago(agora)) conexao.Execute(c.sql, c.parametros);
}

void AtualizaPago(ConexaoBD& conexao) { AtualizaPago(conexao, Relogio::Agora()); }
}  // namespace ModVencimento

#include "ModManutencao.h"

#include <QDate>

#include "ConectaADO.h"
#include "ModVencimento.h"

namespace ModManutencao {
QString QuebraContadores() {
  if (rsContador.Bof() || rsContador.Eof()) return {};
  if (rsContador.Fields("UltimoTicket").Inteiro() > 10000) {
    rsContador.Define("UltimoTicket", 1);
    rsContador.Update();
    return QStringLiteral("UltimoTicket");
  }
  if (rsContador.Fields("UltimoPedido").Inteiro() > 10000) {
    rsContador.Define("UltimoPedido", 1);
    rsContador.Update();
    return QStringLiteral("UltimoPedido");
  }
  return {};
}

bool QuebraDespesas() {
  // The last row found by its row id: no count of the whole table.
  rsDespesa.MoveLast();
  if (rsDespesa.Eof()) return false;
  if (rsDespesa.Fields("Codigo").Inteiro() < 5000) return false;
  rsDespesa.Define("Codigo", 0);
  rsDespesa.Update();
  return true;
}

std::vector<Comando> Limpeza(const QDateTime& agora) {
  // A year as the half-open range [1 January, 1 January of the next year),
  // bound as date texts so that stored values with or without a time of day
  // both fall inside it.
  const int ano = agora.date().year() - 2;
  const QString inicio = QDate(ano, 1, 1).toString(Qt::ISODate);
  const QString fim = QDate(ano + 1, 1, 1).toString(Qt::ISODate);
  auto doAno = [&](const char* tabela, const char* coluna) {
    return Comando{QStringLiteral("Delete From %1 Where %2 >= ? And %2 < ?").arg(tabela, coluna), {inicio, fim}};
  };
  std::vector<Comando> comandos = {
      doAno("Movto", "DataMov"),
      doAno("MovCaixa", "Fechamento"),
      doAno("Despesa", "DataMov"),
      doAno("HistServicos", "DataMov"),
      doAno("HistMensalistas", "DataMov"),
      doAno("HistConvenio", "DataMov"),
  };
  // The paid flags, by the monthly customers' own rule.
  for (const ModVencimento::Comando& c : ModVencimento::ComandosPago(agora)) comandos.push_back({c.sql, c.parametros});
  comandos.push_back({QStringLiteral("Delete From Movto Where DataMov < ? And Cancelados = 1"), {agora.addDays(-3)}});
  comandos.push_back({QStringLiteral("Delete From Movto Where NTicket = 0"), {}});
  return comandos;
}
}  // namespace ModManutencao

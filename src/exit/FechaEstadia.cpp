/*
 * Closes stays in the yard. Mede narrows the fee engine's measure, and TextoPermanencia formats
 * the stay text. Fecha reads the open row, then writes with the open flag as a guard, then frees
 * the space and lowers the counter. Aberta counts matching open rows.
 */
#include "FechaEstadia.h"

#include "Banco.h"
#include "ConectaADO.h"
#include "ModTarifa.h"
#include "Relogio.h"

namespace FechaEstadia {

Medida Mede(const QDateTime& entrada, const QDateTime& saida) {
  const ModTarifa::Medida m = ModTarifa::Mede(entrada, saida);
  // The total hours are narrowed to 32 bits with static_cast.
  return {static_cast<qint32>(m.totalHoras), m.horas, m.minutos};
}

QString TextoPermanencia(qint32 horas, qint32 minutos) {
  // No zero padding: 2 hours and 5 minutes give "2 Horas :5 Minutos".
  return QString::number(horas) + QStringLiteral(" Horas ") + QLatin1Char(':') + QString::number(minutos) +
         QStringLiteral(" Minutos");
}

bool Fecha(ConexaoBD& conexao, const Pedido& pedido, Fechada* fechada) {
  // The shared stay cursor is left on the stay being closed. A reconnect
  // leaves it over the whole table, which a write to Movto would make it read
  // in full first.
  if (&conexao == &Conexao) {
    rsMovto.Close();
    rsMovto.Open(QStringLiteral("Select * From Movto Where CodMovto = ?"), conexao, {pedido.codMovto});
  }
  Recordset rs;
  rs.Open(QStringLiteral("Select Vaga, NTicket From Movto Where CodMovto = ? And ControleSaida = ?"), conexao,
          {pedido.codMovto, false});
  // A missing or already closed stay returns false before any write.
  if (rs.Eof()) return false;
  Fechada f;
  f.vaga = rs.Fields(0).Inteiro();
  f.ticket = rs.Fields(1).Inteiro();
  rs.Close();

  QString sql = QStringLiteral("Update Movto Set Saida = ?");
  Params p{pedido.saida};
  if (pedido.convenio) {
    sql += QStringLiteral(", Modalidade = ?");
    p.emplace_back(QStringLiteral("CONVENIO"));
  }
  // Lowers the yard count kept in this stay's own row.
  sql += QStringLiteral(", VeiculosPatio = VeiculosPatio - 1");
  if (pedido.valorCobrado) {
    sql += QStringLiteral(", ValorCobrado = ?");
    p.emplace_back(*pedido.valorCobrado);
  }
  sql += QStringLiteral(", Permanencia = ?, ControleSaida = ? Where CodMovto = ? And ControleSaida = ?");
  p.emplace_back(pedido.permanencia);
  p.emplace_back(true);
  p.emplace_back(pedido.codMovto);
  p.emplace_back(false);
  if (conexao.Execute(sql, p) != 1) return false;

  // The subquery picks the lowest rowid for that number, so a number stored twice frees only one
  // space.
  conexao.Execute(QStringLiteral("Update Vagas Set Status = ? Where rowid = "
                                 "(Select rowid From Vagas Where Vaga = ? Order By rowid Limit 1)"),
                  {false, f.vaga});
  conexao.Execute(QStringLiteral("Update Contador Set VeiculosPatio = VeiculosPatio - 1 Where rowid = "
                                 "(Select rowid From Contador Order By rowid Limit 1)"));
  if (fechada) *fechada = f;
  return true;
}

bool Aberta(ConexaoBD& conexao, qint64 codMovto) {
  // A key of 0 counts as not open without running the query.
  return codMovto != 0 &&
         conexao
                 .Valor(QStringLiteral("Select Count(*) From Movto Where CodMovto = ? And ControleSaida = ?"),
                        {static_cast<long long>(codMovto), false})
                 .toLongLong() > 0;
}

QString MensagemNaoAberta() {
  return QStringLiteral("Este veiculo não está mais no pátio: a estadia foi encerrada ou cancelada em outra tela. "
                        "Faça nova pesquisa.");
}

}  // namespace FechaEstadia

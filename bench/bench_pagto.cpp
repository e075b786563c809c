// The payment dialog's work on databases of two and eight years of traffic
// (GeraTrafego): its load (reconnect, settings, the stay, the plate's
// services, the fee engine) and its booking (stay, space, yard count, cash
// totals, cash period, services, in one transaction), the booking beside a
// raw SQLite transaction doing the same writes.
#include <benchmark/benchmark.h>

#include <sqlcipher/sqlite3.h>

#include <QDateTime>
#include <QString>
#include <functional>
#include <map>

#include "Banco.h"
#include "ConectaADO.h"
#include "CopiasTrabalho.h"
#include "Config.h"
#include "FechaEstadia.h"
#include "GeraTrafego.h"
#include "ModPagto.h"
#include "Relogio.h"
#include "SaidaAtual.h"

namespace {
using SqliteDireto::Executa;

// One working copy per size, removed when the benchmarks end.
CopiasTrabalho copias;

// Points the program at the copy of that many days and connects.
void Usa(int dias) { copias.Usa(dias); }

// A stay of the yard, as the exit desk shows it.
SaidaAtual::Dados NoPatio() {
  Recordset rs;
  rs.Open(QStringLiteral("Select CodMovto, Placa, Entrada From Movto Where ControleSaida = ? Order By CodMovto "
                         "Limit 1"),
          Conexao, {false});
  SaidaAtual::Dados d;
  d.codMovto = rs.Fields(0).Inteiro();
  d.placa = rs.Fields(1).Texto();
  d.entrada = rs.Fields(2).DataHora();
  d.saida = Relogio::Agora();
  return d;
}

// A vehicle brought into the yard with a pending services order of two items,
// for one booking to let out.
ModPagto::Pagamento NovaEstadia(int n) {
  const QString placa = QStringLiteral("PG%1").arg(n, 5, 10, QLatin1Char('0'));
  const QDateTime entrada = Relogio::Agora().addSecs(-7200);
  Transacao t(Conexao);
  Conexao.Execute(QStringLiteral("Insert Into Movto (DataMov, NTicket, Operador, Placa, Entrada, Modalidade, "
                                 "VeiculosPatio, Modelo, Cor, Vaga, ControleSaida, ModoCobranca) "
                                 "Values (?, ?, 'ADMIN', ?, ?, 'AVULSO', 41, 'GOL', 'PRATA', 7, ?, 'AVULSO')"),
                  {entrada, n, placa, entrada, false});
  const qint64 cod = Conexao.Valor(QStringLiteral("Select last_insert_rowid()")).toLongLong();
  for (int i = 0; i < 2; ++i)
    Conexao.Execute(QStringLiteral("Insert Into ItensServicos (Pedido, NTicket, Placa, IdServ, Servico, Valor, "
                                   "ClienteMensalista, Status) Values (?, ?, ?, 1, 'LAVAGEM', ?, ?, ?)"),
                    {n, n, placa, Moeda::DeReais(20), false, false});
  Conexao.Execute(QStringLiteral("Insert Into SaldoServico (NTicket, Pedido, Placa, Total, ClienteMensalista, "
                                 "Status) Values (?, ?, ?, ?, ?, ?)"),
                  {n, n, placa, Moeda::DeReais(40), false, false});
  t.Confirma();
  ModPagto::Pagamento p;
  p.codMovto = cod;
  p.placa = placa;
  p.horas = 2;
  p.minutos = 0;
  p.total = Moeda::DeReais(50);
  p.dinheiro = Moeda::DeReais(50);
  p.recebido = p.dinheiro;
  return p;
}

// The dialog's load for the stay about to be paid: the reconnect (which
// reopens the database file) and the pricing.
void CarregaPara(const ModPagto::Pagamento& p) {
  SaidaAtual::Dados d;
  d.codMovto = p.codMovto;
  d.placa = p.placa;
  d.entrada = Relogio::Agora().addSecs(-7200);
  d.saida = Relogio::Agora();
  ConectaADO::ConectaBanco();
  benchmark::DoNotOptimize(ModPagto::Carrega(d, false, false, Relogio::Agora()));
}

void BM_CargaPagto(benchmark::State& st) {
  Usa(static_cast<int>(st.range(0)));
  const SaidaAtual::Dados d = NoPatio();
  for (auto _ : st) {
    ConectaADO::ConectaBanco();
    const ModPagto::Carga c = ModPagto::Carrega(d, false, false, Relogio::Agora());
    benchmark::DoNotOptimize(c.calculo.aPagar);
  }
  st.counters["movto"] = static_cast<double>(Conexao.Valor(QStringLiteral("Select Count(*) From Movto")).toLongLong());
}
BENCHMARK(BM_CargaPagto)->Arg(730)->Arg(2920)->Unit(benchmark::kMillisecond);

// The booking as the dialog makes it: after its load (reconnect, prices).
void BM_BaixaPagto(benchmark::State& st) {
  Usa(static_cast<int>(st.range(0)));
  int n = 0;
  for (auto _ : st) {
    st.PauseTiming();
    const ModPagto::Pagamento p = NovaEstadia(++n);
    CarregaPara(p);
    st.ResumeTiming();
    benchmark::DoNotOptimize(ModPagto::Baixa(p));
  }
}
BENCHMARK(BM_BaixaPagto)->Arg(730)->Arg(2920)->Unit(benchmark::kMillisecond);

// The same reads and writes straight on SQLite, with prepared statements, in
// the same place: after the dialog's load.
void BM_BaixaSqliteDireto(benchmark::State& st) {
  Usa(static_cast<int>(st.range(0)));
  int n = 0;
  for (auto _ : st) {
    st.PauseTiming();
    const ModPagto::Pagamento p = NovaEstadia(++n);
    CarregaPara(p);
    sqlite3* db = Conexao.Handle();
    const QByteArray placa = p.placa.toUtf8();
    const QByteArray agora = Relogio::Agora().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
    st.ResumeTiming();
    auto codigo = [&](sqlite3_stmt* s) { sqlite3_bind_int64(s, 1, p.codMovto); };
    auto texto = [&](sqlite3_stmt* s) { sqlite3_bind_text(s, 1, placa.constData(), -1, SQLITE_STATIC); };
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    Executa(db, "SELECT Vaga FROM Movto WHERE CodMovto = ? AND ControleSaida = 0", codigo);
    Executa(db, "SELECT CodCaixa, ValorDinheiro, ValorCheque, ValorRecebido, ValorTroco, Movimento FROM Caixa "
                "ORDER BY CodCaixa LIMIT 1", {});
    Executa(db, "SELECT CodMovCaixa, Movto FROM MovCaixa WHERE Status = 0 ORDER BY CodMovCaixa LIMIT 1", {});
    Executa(db, "UPDATE Movto SET Saida = ?, VeiculosPatio = VeiculosPatio - 1, ValorCobrado = 500000, "
                "Permanencia = '2 Horas :0 Minutos', ControleSaida = 1 WHERE CodMovto = ? AND ControleSaida = 0",
            [&](sqlite3_stmt* s) {
              sqlite3_bind_text(s, 1, agora.constData(), -1, SQLITE_STATIC);
              sqlite3_bind_int64(s, 2, p.codMovto);
            });
    Executa(db, "UPDATE Vagas SET Status = 0 WHERE rowid = (SELECT rowid FROM Vagas WHERE Vaga = 7 ORDER BY rowid "
                "LIMIT 1)", {});
    Executa(db, "UPDATE Contador SET VeiculosPatio = VeiculosPatio - 1 WHERE rowid = (SELECT rowid FROM Contador "
                "ORDER BY rowid LIMIT 1)", {});
    Executa(db, "UPDATE Caixa SET ValorDinheiro = ValorDinheiro + 500000, ValorRecebido = ValorRecebido + 500000, "
                "Movimento = Movimento + 500000 WHERE CodCaixa = (SELECT CodCaixa FROM Caixa ORDER BY CodCaixa "
                "LIMIT 1)", {});
    Executa(db, "UPDATE MovCaixa SET Movto = Movto + 500000 WHERE CodMovCaixa = (SELECT CodMovCaixa FROM MovCaixa "
                "WHERE Status = 0 ORDER BY CodMovCaixa LIMIT 1)", {});
    Executa(db, "DELETE FROM ItensServicos WHERE Placa = ?", texto);
    Executa(db, "DELETE FROM SaldoServico WHERE Placa = ?", texto);
    Executa(db, "SELECT VeiculosPatio FROM Contador ORDER BY rowid LIMIT 1", {});
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
}
BENCHMARK(BM_BaixaSqliteDireto)->Arg(730)->Arg(2920)->Unit(benchmark::kMillisecond);
}  // namespace

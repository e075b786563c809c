// The cash register at two and eight years of traffic (GeraTrafego): the cash
// view's load, a withdrawal against a raw SQLite transaction doing the same
// writes, and the selections of the month statement and of the monthly
// movement report.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <QMap>
#include <cstdio>

#include "Datas.h"
#include "Banco.h"
#include "ConectaADO.h"
#include "Config.h"
#include "GeraTrafego.h"
#include "ModCaixa.h"
#include "ModImpMovimento.h"
#include "Relogio.h"
#include "frmCaixa.h"

namespace {
// A working copy of the generated database of that many days, the program
// pointed at it and the clock at the generator's "now".
void Pasta(int dias) {
  static QMap<int, QString> pastas;
  if (!pastas.contains(dias)) {
    pastas[dias] = GeraTrafego::CopiaDeTrabalho(dias);
    ConexaoBD c;
    c.Abre(Config::CaminhoBanco(), Config::SenhaBanco());
    std::fprintf(stderr, "%d days: %lld Movto rows, %lld cancelled, %lld MovCaixa, %lld Despesa\n", dias,
                 c.Valor("SELECT count(*) FROM Movto").toLongLong(),
                 c.Valor("SELECT count(*) FROM Movto WHERE Cancelados = 1").toLongLong(),
                 c.Valor("SELECT count(*) FROM MovCaixa").toLongLong(),
                 c.Valor("SELECT count(*) FROM Despesa").toLongLong());
  }
  Config::DefinePastaPrograma(pastas[dias]);
  Relogio::Fixa(GeraTrafego::Agora());
}

void BM_CaixaCarrega(benchmark::State& st) {
  Pasta(static_cast<int>(st.range(0)));
  for (auto _ : st) {
    auto* w = new frmCaixa();
    benchmark::DoNotOptimize(w);
    delete w;
  }
  ConectaADO::FechaBanco();
}
BENCHMARK(BM_CaixaCarrega)->Arg(730)->Arg(2920)->Unit(benchmark::kMillisecond);

void BM_Retirada(benchmark::State& st) {
  Pasta(static_cast<int>(st.range(0)));
  ConectaADO::ConectaBanco();
  const QDateTime agora = Relogio::Agora();
  for (auto _ : st) benchmark::DoNotOptimize(ModCaixa::Retirada(Moeda::DeCentavos(1), "ADMIN", agora));
  ConectaADO::FechaBanco();
}
BENCHMARK(BM_Retirada)->Arg(730)->Arg(2920)->Unit(benchmark::kMillisecond);

// The same two writes in one transaction straight through SQLite, with the
// keys already known: the floor a withdrawal is measured against.
void BM_RetiradaSQLite(benchmark::State& st) {
  Pasta(static_cast<int>(st.range(0)));
  ConectaADO::ConectaBanco();
  const qint64 caixa = ModCaixa::PrimeiroCaixa().codCaixa;
  const qint64 periodo = ModCaixa::PeriodoAberto();
  sqlite3* db = Conexao.Handle();
  sqlite3_stmt *a = nullptr, *b = nullptr;
  sqlite3_prepare_v2(db, "UPDATE Caixa SET Movimento = Movimento - ?, ValorRetirada = ValorRetirada + ? WHERE CodCaixa = ?",
                     -1, &a, nullptr);
  sqlite3_prepare_v2(db,
                     "UPDATE MovCaixa SET Operador = ?, Abertura = ?, Movto = Movto - ? WHERE CodMovCaixa = ?", -1, &b,
                     nullptr);
  const QByteArray agora = GeraTrafego::Momento(Relogio::Agora()).toUtf8();
  for (auto _ : st) {
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_bind_int64(a, 1, 100);
    sqlite3_bind_int64(a, 2, 100);
    sqlite3_bind_int64(a, 3, caixa);
    sqlite3_step(a);
    sqlite3_reset(a);
    sqlite3_bind_text(b, 1, "ADMIN", -1, SQLITE_STATIC);
    sqlite3_bind_text(b, 2, agora.constData(), -1, SQLITE_STATIC);
    sqlite3_bind_int64(b, 3, 100);
    sqlite3_bind_int64(b, 4, periodo);
    sqlite3_step(b);
    sqlite3_reset(b);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
  sqlite3_finalize(a);
  sqlite3_finalize(b);
  ConectaADO::FechaBanco();
}
BENCHMARK(BM_RetiradaSQLite)->Arg(730)->Arg(2920)->Unit(benchmark::kMillisecond);

// The month statement's selection: the periods closed last month, any year.
void BM_ExtratoMesSelecao(benchmark::State& st) {
  Pasta(static_cast<int>(st.range(0)));
  ConectaADO::ConectaBanco();
  const QString mes = QStringLiteral("%1").arg(Datas::MesAnterior(Relogio::Hoje()), 2, 10, QLatin1Char('0'));
  for (auto _ : st) {
    Recordset rs;
    rs.Open("Select Operador, Abertura, Fechamento, Movto From MovCaixa Where Fechamento Is Not Null And "
            "substr(Fechamento, 6, 2) = ? Order By Abertura, CodMovCaixa",
            Conexao, {mes});
    int n = 0;
    for (; !rs.Eof(); rs.MoveNext(), ++n) benchmark::DoNotOptimize(rs.Fields("Movto").Dinheiro());
    st.counters["linhas"] = n;
  }
  ConectaADO::FechaBanco();
}
BENCHMARK(BM_ExtratoMesSelecao)->Arg(730)->Arg(2920)->Unit(benchmark::kMillisecond);

// The monthly movement report's selection: the stays that left last month,
// any year, every row read as the report reads it.
void BM_MovimentoMesSelecao(benchmark::State& st) {
  Pasta(static_cast<int>(st.range(0)));
  ConectaADO::ConectaBanco();
  for (auto _ : st) {
    Recordset rs;
    rs.Open("Select * From Movto Where CAST(strftime('%m', Saida) AS INTEGER) = ? Order By Saida", Conexao,
            {Datas::MesAnterior(Relogio::Hoje())});
    int n = 0;
    for (; !rs.Eof(); rs.MoveNext(), ++n) benchmark::DoNotOptimize(ModImp::LeEstadiaMovimento(rs));
    st.counters["linhas"] = n;
  }
  ConectaADO::FechaBanco();
}
BENCHMARK(BM_MovimentoMesSelecao)->Arg(730)->Arg(2920)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace

// Benchmarks of the database layer on a database of two years of traffic
// (GeraTrafego): 300 stays a day, two cash periods a day, the services
// history, 200 monthly customers and today's yard.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "Banco.h"
#include "ConectaADO.h"
#include "Config.h"
#include "Balcao.h"
#include "GeraTrafego.h"

namespace {
const QDate kInicio = GeraTrafego::Agora().date().addDays(-730);

void Pasta() { Balcao::Prepara(730); }

void BM_ConectaBanco(benchmark::State& st) {
  Pasta();
  for (auto _ : st) ConectaADO::ConectaBanco();
  ConectaADO::FechaBanco();
}
BENCHMARK(BM_ConectaBanco)->Unit(benchmark::kMillisecond);

// A window's reconnect followed by the first-row reads of the one-row tables.
void BM_ConectaBancoELeConfiguracao(benchmark::State& st) {
  Pasta();
  for (auto _ : st) {
    ConectaADO::ConectaBanco();
    benchmark::DoNotOptimize(rsEmpresa.Fields("Nome").Texto());
    benchmark::DoNotOptimize(rsContador.Fields(0).Int());
    benchmark::DoNotOptimize(rsOperador.Fields(0).Texto());
  }
  ConectaADO::FechaBanco();
}
BENCHMARK(BM_ConectaBancoELeConfiguracao)->Unit(benchmark::kMillisecond);

// Opening a cursor on one day's stays and reading every row.
void BM_CursorDeUmDia(benchmark::State& st) {
  Pasta();
  ConectaADO::ConectaBanco();
  const QDate dia = kInicio.addDays(400);
  for (auto _ : st) {
    rsMovto.Open("Select * From Movto Where DataMov >= ? And DataMov < ? Order By DataMov", Conexao,
                 {QDateTime(dia, QTime()), QDateTime(dia.addDays(1), QTime())});
    int n = 0;
    while (!rsMovto.Eof()) {
      benchmark::DoNotOptimize(rsMovto.Fields("Placa").Texto());
      ++n;
      rsMovto.MoveNext();
    }
    st.counters["linhas"] = n;
  }
  ConectaADO::FechaBanco();
}
BENCHMARK(BM_CursorDeUmDia)->Unit(benchmark::kMillisecond);

// Finding a plate's open stay, what every entry does, on today's yard (the
// plate is one of the vehicles in it).
void BM_PlacaNoPatio(benchmark::State& st) {
  Pasta();
  ConectaADO::ConectaBanco();
  st.counters["no_patio"] = Conexao.Valor("Select Count(*) From Movto Where ControleSaida = ?", {false}).toLongLong();
  for (auto _ : st) {
    rsMovto.Open("Select * From Movto Where Placa = ? And ControleSaida = ?", Conexao, {"PAT0005", false});
    if (rsMovto.Eof()) st.SkipWithError("o veículo não está no pátio");
    benchmark::DoNotOptimize(rsMovto.Fields("NTicket").Inteiro());
  }
  ConectaADO::FechaBanco();
}
BENCHMARK(BM_PlacaNoPatio)->Unit(benchmark::kMicrosecond);
}  // namespace


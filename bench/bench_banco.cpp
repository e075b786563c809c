// Benchmarks of the database layer on a database of two years of traffic
// (GeraTrafego): 300 stays a day, two cash periods a day, the services
// history, 200 monthly customers and today's yard.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

#include "Banco.h"
#include "ConectaADO.h"
#include "Config.h"
#include "CriaBancoDados.h"
#include "CriptoSenha.h"
#include "GeraTrafego.h"

namespace {
const QDate kInicio = GeraTrafego::Agora().date().addDays(-730);

void Pasta() {
  static const QString pasta = [] {
    const QString p = GeraTrafego::CopiaDeTrabalho(730);
    ConexaoBD c;
    c.Abre(Config::CaminhoBanco(), Config::SenhaBanco());
    std::fprintf(stderr, "database: %lld Movto rows\n", c.Valor("SELECT count(*) FROM Movto").toLongLong());
    return p;
  }();
}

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

// Finding a plate's open stay, what every entry does.
void BM_PlacaNoPatio(benchmark::State& st) {
  Pasta();
  ConectaADO::ConectaBanco();
  for (auto _ : st) {
    rsMovto.Open("Select * From Movto Where Placa = ? And ControleSaida = ?", Conexao, {"AB12345", false});
    benchmark::DoNotOptimize(rsMovto.Eof());
  }
  ConectaADO::FechaBanco();
}
BENCHMARK(BM_PlacaNoPatio)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv) {
  // Windows are measured too (the cash view): a widget application on the
  // offscreen platform unless another one is asked for.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

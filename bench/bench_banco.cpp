// Benchmarks of the database layer on a database of two years of traffic:
// about 300 stays a day (~220,000 Movto rows), two cash periods a day, the
// services history and 200 monthly customers.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

#include "Banco.h"
#include "ConectaADO.h"
#include "Config.h"
#include "CriaBancoDados.h"
#include "CriptoSenha.h"

namespace {
const QDate kInicio(2024, 12, 15);
constexpr int kDias = 730;
constexpr int kPorDia = 300;

void Gera(ConexaoBD& c) {
  Transacao t(c);
  int ticket = 0;
  for (int d = 0; d < kDias; ++d) {
    const QDate dia = kInicio.addDays(d);
    for (int i = 0; i < kPorDia; ++i) {
      const QDateTime entrada(dia, QTime(6, 0).addSecs(i * 180));
      const QDateTime saida = entrada.addSecs(3600 + (i % 7) * 900);
      ++ticket;
      c.Execute(
          "INSERT INTO Movto (DataMov, NTicket, Operador, Placa, Entrada, Saida, Modalidade, VeiculosPatio, "
          "ValorCobrado, Permanencia, ControleSaida, Modelo, Cor, Vaga, ModoCobranca) "
          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, 'AVULSO')",
          {entrada, ticket % 10000 + 1, "OPERADOR", QStringLiteral("AB%1").arg(ticket % 100000, 5, 10, QChar('0')),
           entrada, saida, i % 10 == 0 ? "MENSALISTA" : "AVULSO", i % 40, Moeda::DeReais(5 + i % 7),
           "1 Horas :0 Minutos", "GOL", "BRANCO", i % 40 + 1});
      if (i % 10 == 0)
        c.Execute(
            "INSERT INTO HistServicos (DataMov, NTicket, Pedido, Placa, IdServ, Servico, Valor, Cliente, Fone) "
            "VALUES (?, ?, ?, ?, 1, 'LAVAGEM', ?, 'CLIENTE', '3333-4444')",
            {QDateTime(dia, QTime(0, 0)), ticket, ticket, "ABC1234", Moeda::DeReais(20)});
    }
    for (int p = 0; p < 2; ++p)
      c.Execute("INSERT INTO MovCaixa (Operador, Abertura, Fechamento, Movto, Status) VALUES (?, ?, ?, ?, 1)",
                {"OPERADOR", QDateTime(dia, QTime(6 + p * 8, 0)), QDateTime(dia, QTime(14 + p * 8, 0)), Moeda::DeReais(900)});
  }
  for (int m = 0; m < 200; ++m)
    c.Execute(
        "INSERT INTO Mensalidades (Nome, DataCadastro, Placa, Placa2, DataVencto, Pago, ValorMens, Modalidade, Status) "
        "VALUES (?, ?, ?, '', ?, 'SIM', ?, 'MENSAL', 'ATIVO')",
        {QStringLiteral("CLIENTE %1").arg(m), QDateTime(kInicio, QTime()), QStringLiteral("MEN%1").arg(m, 4, 10, QChar('0')),
         QDateTime(kInicio.addMonths(25), QTime()), Moeda::DeReais(150)});
  t.Confirma();
}

QTemporaryDir* Pasta() {
  static QTemporaryDir* dir = [] {
    auto* d = new QTemporaryDir;
    Config::DefinePastaPrograma(d->path());
    CriptoSenha::DefineCustoMinimo(true);
    QString erro;
    if (!CriaBancoDados::Cria(d->path(), "ADMIN", "SENHA1", &erro)) std::fprintf(stderr, "%s\n", qPrintable(erro));
    ConexaoBD c;
    c.Abre(Config::CaminhoBanco(), Config::SenhaBanco());
    Gera(c);
    std::fprintf(stderr, "database: %lld Movto rows\n", c.Valor("SELECT count(*) FROM Movto").toLongLong());
    return d;
  }();
  return dir;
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
  // Fonts and painting (the report benchmarks) need a GUI application.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

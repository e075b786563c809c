// The cash register at two and eight years of traffic (GeraTrafego): the cash
// view's load and the selections of the month statement and of the monthly
// movement report.
#include <benchmark/benchmark.h>

#include <QMap>
#include <cstdio>

#include "Datas.h"
#include "Banco.h"
#include "ConectaADO.h"
#include "Config.h"
#include "GeraTrafego.h"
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

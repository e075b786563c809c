// Benchmarks of the monthly payment's booking and of the settlement of a
// hundred agreement stays, on databases of two and eight years of traffic
// (GeraTrafego).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

#include "ConectaADO.h"
#include "Config.h"
#include "GeraTrafego.h"
#include "ModGloboVar.h"
#include "ModMensalidade.h"
#include "Relogio.h"

namespace {
// The working copy of the database of that many days, connected.
void Base(int dias) {
  static std::map<int, QString> pastas;
  auto it = pastas.find(dias);
  const bool nova = it == pastas.end();
  if (nova) it = pastas.emplace(dias, GeraTrafego::CopiaDeTrabalho(dias)).first;
  Config::DefinePastaPrograma(it->second);
  ConectaADO::ConectaBanco();
  if (nova)
    std::fprintf(stderr, "database of %d days: %lld Movto, %lld HistMensalistas, %lld HistConvenio, %lld MovConvenios rows\n",
                 dias, Conexao.Valor("Select Count(*) From Movto").toLongLong(),
                 Conexao.Valor("Select Count(*) From HistMensalistas").toLongLong(),
                 Conexao.Valor("Select Count(*) From HistConvenio").toLongLong(),
                 Conexao.Valor("Select Count(*) From MovConvenios").toLongLong());
  Relogio::Fixa(GeraTrafego::Agora());
  ModGloboVar::OperadorAtual = GeraTrafego::kOperador;
}

ModMensalidade::Lancamento Cliente(qint64 cod) {
  Recordset rs;
  rs.Open("Select * From Mensalidades Where CodMens = ?", Conexao, {static_cast<long long>(cod)});
  ModMensalidade::Lancamento l;
  l.codMens = cod;
  l.nome = rs.Fields("Nome").Texto();
  l.placa = rs.Fields("Placa").Texto();
  l.placa2 = rs.Fields("Placa2").Texto();
  l.valor = rs.Fields("ValorMens").Dinheiro();
  l.servicos = ModMensalidade::ServicosPendentes(l.placa, l.placa2);
  l.total = l.valor + l.servicos;
  l.operador = ModGloboVar::OperadorAtual;
  l.agora = Relogio::Agora();
  return l;
}

// The booking of one monthly payment: the checks and the transaction (due
// date, cash, period, history, orders, paid flags).
void BM_BaixaMensalidade(benchmark::State& st) {
  Base(static_cast<int>(st.range(0)));
  const qint64 clientes = Conexao.Valor("Select Count(*) From Mensalidades").toLongLong();
  qint64 n = 0;
  for (auto _ : st) {
    st.PauseTiming();
    const ModMensalidade::Lancamento l = Cliente(n++ % clientes + 1);
    st.ResumeTiming();
    if (auto recusa = ModMensalidade::Confere(l)) st.SkipWithError(recusa->toStdString().c_str());
    ModMensalidade::GravaPagamento(l);
  }
  ConectaADO::FechaBanco();
}
BENCHMARK(BM_BaixaMensalidade)->Arg(730)->Arg(2920)->Unit(benchmark::kMillisecond);

// The same booking right after the window's load reconnected: the shared
// cursors over the tables it writes have not read their rows yet.
void BM_BaixaMensalidadeAposConectar(benchmark::State& st) {
  Base(static_cast<int>(st.range(0)));
  const qint64 clientes = Conexao.Valor("Select Count(*) From Mensalidades").toLongLong();
  qint64 n = 0;
  for (auto _ : st) {
    st.PauseTiming();
    ConectaADO::ConectaBanco();
    const ModMensalidade::Lancamento l = Cliente(n++ % clientes + 1);
    st.ResumeTiming();
    if (auto recusa = ModMensalidade::Confere(l)) st.SkipWithError(recusa->toStdString().c_str());
    ModMensalidade::GravaPagamento(l);
  }
  ConectaADO::FechaBanco();
}
BENCHMARK(BM_BaixaMensalidadeAposConectar)->Arg(730)->Arg(2920)->Unit(benchmark::kMillisecond);

// The settlement of a hundred open stays of one company (with a second argument of 1,
// right after the window's reconnect).
void BM_BaixaConvenioCemEstadias(benchmark::State& st) {
  Base(static_cast<int>(st.range(0)));
  const bool reconecta = st.range(1) != 0;
  const qint64 conv = GeraTrafego::kConvenioSemEstadias;
  const QDateTime agora = GeraTrafego::Agora();
  for (auto _ : st) {
    st.PauseTiming();
    std::vector<qint64> cods;
    {
      Transacao t(Conexao);
      for (int i = 0; i < 100; ++i) {
        Conexao.Execute("Insert Into MovConvenios (DataMov, Empresa, Periodo, Valor, NTicket, Placa, Modelo, Entrada, "
                        "Saida, Permanencia, Excedente, CodConvenio, Status) "
                        "Values (?, 'EMPRESA', '02:00', ?, ?, 'BEN0001', 'GOL', ?, ?, '01:00', '00:00', ?, 0)",
                        {agora.date(), Moeda::DeReais(10), 9000 + i, agora.addSecs(-3600), agora,
                         static_cast<long long>(conv)});
        cods.push_back(Conexao.Valor("Select last_insert_rowid()").toLongLong());
      }
      t.Confirma();
    }
    if (reconecta) ConectaADO::ConectaBanco();
    st.ResumeTiming();
    if (auto recusa = ModConvenio::ConfereBaixa()) st.SkipWithError(recusa->toStdString().c_str());
    ModConvenio::Baixa(conv, cods);
  }
  if (Conexao.Valor("Select Count(*) From MovConvenios Where CodConvenio = ?", {static_cast<long long>(conv)}).toLongLong() != 0)
    st.SkipWithError("stays left after the settlement");
  ConectaADO::FechaBanco();
}
BENCHMARK(BM_BaixaConvenioCemEstadias)
    ->Args({730, 0})
    ->Args({2920, 0})
    ->Args({730, 1})
    ->Args({2920, 1})
    ->Unit(benchmark::kMillisecond);
}  // namespace

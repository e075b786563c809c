// The data reports and the monthly movement report on two and eight years of
// traffic (GeraTrafego): from the procedure's selection to its first page
// laid out and painted, as the report window shows it.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "ConectaADO.h"
#include "GeraTrafego.h"
#include "ModGloboVar.h"
#include "ModImpMovimento.h"
#include "ModRelatorios.h"
#include "Relogio.h"

namespace {
using ModRelatorios::Definicao;

// One working copy per size, kept for the whole run.
void Base(int dias) {
  // Size and folder of the copy in use. Since atual starts at 0, the first call always makes a
  // copy, and a repeat call with the same size returns at once.
  static int atual = 0;
  static QString pasta;
  if (atual == dias) return;
  // The connection is closed before the previous copy's folder is removed. It is reopened only
  // after the clock is fixed.
  ConectaADO::FechaBanco();
  if (!pasta.isEmpty()) GeraTrafego::RemoveCopia(pasta);
  pasta = GeraTrafego::CopiaDeTrabalho(dias);
  atual = dias;
  // The clock is fixed at the generated traffic's present, so the definitions built from
  // Relogio::Hoje in Def select the same period of that copy on every run.
  Relogio::Fixa(GeraTrafego::Agora());
  DefinePausas(false);
  ConectaADO::ConectaBanco();
}

// Maps the second benchmark argument to one report definition. Each of 0 to 12 picks its own case,
// and 13 (or any other value) falls to the expenses report.
Definicao Def(int n) {
  const QDate hoje = Relogio::Hoje();
  switch (n) {
    case 0: return ModRelatorios::DefMensAtivos();
    case 1: return ModRelatorios::DefMensInativos();
    case 2: return ModRelatorios::DefMensAtraso(hoje);
    case 3: return ModRelatorios::DefFaturaMensMes(QStringLiteral("5"));
    case 4: return ModRelatorios::DefCaixaMesAnterior(hoje);
    case 5: return ModRelatorios::DefPatioMesAnterior(hoje);
    case 6: return ModRelatorios::DefPatioPorData(hoje.addDays(-3).toString(QStringLiteral("dd/MM/yyyy")));
    case 7: return ModRelatorios::DefPatioPorPlaca(GeraTrafego::PlacaConhecida());
    case 8: return ModRelatorios::DefServicosMesAnterior(hoje);
    case 9: return ModRelatorios::DefServicosPorData(hoje.addDays(-3).toString(QStringLiteral("MM/dd/yyyy")));
    case 10: return ModRelatorios::DefServicosPorPlaca(GeraTrafego::PlacaConhecida());
    case 11: return ModRelatorios::DefConveniosMesAnterior(hoje);
    case 12: return ModRelatorios::DefConvenioPorEmpresa(QStringLiteral("A"));
    default: return ModRelatorios::DefDespesasMesAnterior(hoje);
  }
}

void BM_RelatorioPrimeiraPagina(benchmark::State& st) {
  Base(static_cast<int>(st.range(0)));
  const Definicao d = Def(static_cast<int>(st.range(1)));
  st.SetLabel(d.procedimento.toStdString());
  QImage tela(794, 1123, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : st) {
    ModRelatorios::Relatorio r = ModRelatorios::Monta(d);
    // Usable height in twips: an A4 page of 16838 twips less the layout's top and bottom margins.
    const int util = 16838 - r.layout.margens.topo - r.layout.margens.base;
    const auto plano = MotorRelatorio::Planeja(r.layout, r.dados.NumLinhas(), util);
    const auto pagina = MotorRelatorio::MontaPagina(r.layout, r.dados, plano, 1, util, Relogio::Hoje());
    tela.fill(Qt::white);
    QPainter p(&tela);
    // Converts twips to pixels at 96 per inch: the page's 16838 twips become about 1122.5 pixels,
    // which fit in the 1123-pixel-high image.
    p.scale(96.0 / 1440, 96.0 / 1440);
    ModeloPagina::Desenha(p, pagina);
    p.end();
    st.counters["linhas"] = r.dados.NumLinhas();
  }
}
// Runs every pair of database size and report number: 2 sizes times 14 definitions gives 28 runs.
BENCHMARK(BM_RelatorioPrimeiraPagina)
    ->ArgsProduct({{730, 2920}, benchmark::CreateDenseRange(0, 13, 1)})
    ->Unit(benchmark::kMillisecond);

// The monthly movement report: reconnection, selection and every page composed.
void BM_MovimentoMes(benchmark::State& st) {
  Base(static_cast<int>(st.range(0)));
  for (auto _ : st) {
    const auto doc = ModImp::MontaMovimentoMes(11338, 16271, ModeloPagina::MedidasReais());
    st.counters["paginas"] = static_cast<double>(doc.paginas.size());
  }
}
BENCHMARK(BM_MovimentoMes)->Arg(730)->Arg(2920)->Unit(benchmark::kMillisecond);
}  // namespace

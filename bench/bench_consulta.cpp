// The six text reports the clock writes at 17:00 (each within 200 ms, since
// the attendant works meanwhile) and the fourteen selections of the query
// screen, query run and rows read into the grid's model (each within 50 ms),
// on databases of two and eight years of traffic.
#include <benchmark/benchmark.h>

#include <QDir>
#include <map>

#include "ConectaADO.h"
#include "Config.h"
#include "GeraTrafego.h"
#include "GradeConsulta.h"
#include "ListasConsulta.h"
#include "ModRelTexto.h"
#include "Relogio.h"

namespace {
namespace L = ListasConsulta;

// A working copy per database size, connected, the clock at the generator's
// "now" and the reports folder inside the copy.
// The working copies, removed when the program ends.
struct Copias : std::map<int, QString> {
  ~Copias() {
    for (const auto& [dias, pasta] : *this) GeraTrafego::RemoveCopia(pasta);
  }
};

void Usa(int dias) {
  static Copias copias;
  static int atual = -1;
  if (atual == dias) return;
  if (!copias.count(dias)) {
    GeraTrafego::Opcoes o;
    o.dias = dias;
    copias[dias] = GeraTrafego::CopiaDeTrabalho(o);
  }
  Config::DefinePastaPrograma(copias[dias]);
  const QString pasta = QDir(copias[dias]).filePath("ArqCantiluz");
  QDir().mkpath(pasta);
  Config::DefinePastaArquivos(pasta);
  Relogio::Fixa(GeraTrafego::Agora());
  ConectaADO::FechaBanco();
  ConectaADO::ConectaBanco();
  atual = dias;
}

// ------------------------------------------------------------ text reports
const std::pair<const char*, void (*)()> kRelatorios[] = {
    {"ListaClienteNao", &ModRelTexto::ListaClienteNao}, {"ListaClienteSim", &ModRelTexto::ListaClienteSim},
    {"MovCaixaMes", &ModRelTexto::MovCaixaMes},         {"RelDespesas", &ModRelTexto::RelDespesas},
    {"RelServicos", &ModRelTexto::RelServicos},         {"RelMensalistas", &ModRelTexto::RelMensalistas},
};

void BM_RelatorioTexto(benchmark::State& st) {
  Usa(static_cast<int>(st.range(1)));
  const auto& r = kRelatorios[st.range(0)];
  st.SetLabel(r.first);
  for (auto _ : st) r.second();
}
BENCHMARK(BM_RelatorioTexto)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {730, 2920}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// ------------------------------------------------------------ query lists
// Each selection with ordinary search values: the generator's frequent
// plate, a week back, a colour beginning, the previous month.
L::Lista Selecao(int sel) {
  const QDateTime agora = GeraTrafego::Agora();
  const int mes = agora.date().month() == 1 ? 12 : agora.date().month() - 1;
  switch (sel) {
    case 0: return L::ListaCarro();
    case 1: return L::HistoricoCaixa(agora);
    case 2: return L::MensalidadesAtraso(agora);
    case 3: return L::MovtoGeral(agora);
    case 4: return L::CaixaUltimos5Dias(agora);
    case 5: return L::CaixaHoje(agora.date());
    case 6: return L::ListarPorPlaca(GeraTrafego::PlacaConhecida());
    case 7: return L::ListarPorData(agora.date().addDays(-7));
    case 8: return L::ListarPorCor(QStringLiteral("PRE"));
    case 9: return L::FaturamentoServicos(mes);
    case 10: return L::FaturamentoMensalistas(mes);
    case 11: return L::FaturamentoAvulsos(mes);
    case 12: return L::AvulsosPatio();
    default: return L::MensalistasPatio();
  }
}

void BM_ListaConsulta(benchmark::State& st) {
  Usa(static_cast<int>(st.range(1)));
  const L::Lista l = Selecao(static_cast<int>(st.range(0)));
  st.SetLabel(l.nome.toStdString());
  int linhas = 0;
  for (auto _ : st) {
    GradeConsulta g;
    g.Reinicia(l.colunas);
    L::Resultado r = L::Le(l);
    g.Acrescenta(r.linhas.begin(), r.linhas.end());
    linhas = g.Quantidade();
  }
  st.counters["linhas"] = linhas;
}
BENCHMARK(BM_ListaConsulta)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 13, 1), {730, 2920}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
}  // namespace

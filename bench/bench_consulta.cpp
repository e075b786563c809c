// The six text reports the clock writes at 17:00 (each within 200 ms, since
// the attendant works meanwhile), on databases of two and eight years of
// traffic. The query screen's lists are timed through the window
// (bench_janelas).
#include <benchmark/benchmark.h>

#include <QDir>
#include <map>

#include "ConectaADO.h"
#include "Config.h"
#include "GeraTrafego.h"
#include "ModRelTexto.h"
#include "Relogio.h"

namespace {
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

}  // namespace

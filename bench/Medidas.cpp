/*
 * Keeps the desk benchmarks' figures in three function-local tables (actions, lists, memory),
 * keyed by name and size in days, and prints them as Markdown at the end. Mede drives each
 * iteration through Alterna, timing the program's run (steady-clock wall and thread CPU) and the
 * raw transaction. The program's run ends at its last MarcaFim mark, if it made one. Each
 * benchmark's totals become milliseconds per iteration and go in through Registra. FimDoBenchmark
 * must follow each benchmark so that what it registered can be flagged as an error. ImprimeTabela
 * puts one CPU column per size seen, then detail columns for the largest size only.
 */
#include "Medidas.h"

#include <time.h>

#include <QStringList>

#include "Balcao.h"
#include "Banco.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace Medidas {
namespace {
// Figures per name and size: a second figure for the same pair replaces the first, and the pair is
// noted again in `novas`.
template <class F>
struct Tabela {
  std::vector<QString> ordem;
  std::map<QString, std::map<int, F>> figuras;
  std::set<std::pair<QString, int>> novas, comErro;  // since the last benchmark ended; of a failed one
  void Guarda(const QString& nome, int dias, const F& f) {
    // `ordem` gives the rows in first-registration order, not the map's alphabetical one; a name
    // enters it only once.
    if (!figuras.count(nome)) ordem.push_back(nome);
    figuras[nome][dias] = f;
    novas.insert({nome, dias});
  }
  // `novas` is emptied either way, so the next benchmark starts with none; a pair once put in
  // `comErro` stays there.
  void Fim(bool erro) {
    if (erro) comErro.insert(novas.begin(), novas.end());
    novas.clear();
  }
  bool Erro(const QString& nome, int dias) const { return comErro.count({nome, dias}) > 0; }
};
// Function-local statics, built on first use, so the tables exist whichever translation unit
// registers first.
Tabela<Figura>& Acoes() {
  static Tabela<Figura> t;
  return t;
}
Tabela<FiguraLista>& Listas() {
  static Tabela<FiguraLista> t;
  return t;
}
std::map<int, double>& Memoria() {
  static std::map<int, double> m;
  return m;
}
// 730 gives "2 anos", 2920 gives "8 anos", 30 gives "1 mês" and 45 gives "45 dias".
QString Tamanho(int dias) {
  if (dias % 365 == 0) return QStringLiteral("%1 anos").arg(dias / 365);
  if (dias == 30) return QStringLiteral("1 mês");
  return QStringLiteral("%1 dias").arg(dias);
}
// A figure of a benchmark that stopped with an error.
const QString kErro = QStringLiteral("erro");
// Two decimals below 10 ms, one from 10 up: 3.14159 prints "3.14" and 12.345 prints "12.3".
QString Ms(double ms) { return ms >= 10 ? QString::number(ms, 'f', 1) : QString::number(ms, 'f', 2); }
QString Linha(const QStringList& celulas) { return QStringLiteral("| ") + celulas.join(QStringLiteral(" | ")) + QStringLiteral(" |\n"); }
// Separador(3) gives "|---|---|---|" and a newline, one cell per header column.
QString Separador(int colunas) {
  QString s = QStringLiteral("|");
  for (int i = 0; i < colunas; ++i) s += QStringLiteral("---|");
  return s + QLatin1Char('\n');
}
}  // namespace

// CPU of the calling thread only: time spent blocked and other threads' work are not counted.
double Cpu() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
// Seconds since the steady clock's epoch, so only differences are meaningful.
double Parede() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

namespace {
struct Fim {
  double parede = 0, cpu = 0;
};
// Empty unless MarcaFim ran during the current program run; Mede clears it before and after each
// run, so a mark never carries into the next one.
std::optional<Fim> g_fim;
}  // namespace

// A later call overwrites an earlier one, so the last mark of a run wins.
void MarcaFim() { g_fim = Fim{Parede(), Cpu()}; }

void Registra(const QString& acao, int dias, const Figura& f) { Acoes().Guarda(acao, dias, f); }
void FimDoBenchmark(bool comErro) {
  Acoes().Fim(comErro);
  Listas().Fim(comErro);
}
void RegistraLista(const QString& lista, int dias, const FiguraLista& f) { Listas().Guarda(lista, dias, f); }
void RegistraMemoria(int dias, double mb) { Memoria()[dias] = mb; }

// The timed part of a run, in a frame of its own so that a profiler can
// collect it alone (valgrind --toggle-collect='Medidas::Cronometrado*').
__attribute__((noinline)) void Cronometrado(const std::function<void()>& f) { f(); }
// The raw transaction's timed part, likewise ('Medidas::CronometradoBruto*').
__attribute__((noinline)) void CronometradoBruto(const std::function<void()>& f) { f(); }

// Each side goes first in half the iterations (the program in one more when the count is odd). For
// three iterations the order is program/raw, raw/program, program/raw.
int Alterna(benchmark::State& st, const std::function<void()>& programa, const std::function<void()>& bruto) {
  int n = 0;
  for (auto _ : st) {
    if (n % 2 == 0) {
      programa();
      bruto();
    } else {
      bruto();
      programa();
    }
    ++n;
  }
  return n;
}

void Mede(benchmark::State& st, const QString& nome, int dias, const Acao& a) {
  Figura soma;
  std::int64_t n = 0;
  // With BANCADA_RASTREIO set, the statements of the program's first run of
  // each action go to the error output: what the raw transaction has to do as
  // well; then those of the first raw run on the raw connection, to compare.
  // (Those runs' times then include the printing: for reading only.)
  static std::set<QString> rastreadas, brutasRastreadas;
  // `rastreadas` and `brutasRastreadas` are static, so a name is traced once per process, at its
  // first size only.
  const bool rastreia = !qEnvironmentVariableIsEmpty("BANCADA_RASTREIO");
  bool rastreado = rastreadas.count(nome) > 0;
  bool brutoRastreado = brutasRastreadas.count(nome) > 0;
  auto programa = [&] {
    if (a.antes) a.antes();
    const bool agora = rastreia && !rastreado;
    if (agora) {
      std::fprintf(stderr, "-- %s: statements of one run\n", qPrintable(nome));
      ConexaoBD::DefineRastreio([](const QString& sql) { std::fprintf(stderr, "   %s\n", qPrintable(sql)); });
    }
    // Cleared right before timing, so only marks made by this run shorten it.
    g_fim.reset();
    const double c0 = Cpu(), w0 = Parede();
    Cronometrado(a.programa);
    double w1 = Parede(), c1 = Cpu();
    // With a mark, wall and CPU both end at the mark rather than after the run returned.
    if (g_fim) {
      w1 = g_fim->parede;
      c1 = g_fim->cpu;
      g_fim.reset();
    }
    if (agora) {
      ConexaoBD::DefineRastreio(nullptr);
      rastreado = true;
      rastreadas.insert(nome);
    }
    // In seconds, as UseManualTime expects; only the program's wall time is the benchmark's own
    // time.
    st.SetIterationTime(w1 - w0);
    soma.parede += w1 - w0;
    soma.cpu += c1 - c0;
    soma.maisLenta = std::max(soma.maisLenta, w1 - w0);
  };
  auto bruto = [&] {
    // Without `bruto` the raw totals stay 0; ImprimeTabela and the counters read 0 as "no raw
    // transaction".
    if (!a.bruto) return;
    if (a.antesBruto) a.antesBruto();
    const bool agora = rastreia && !brutoRastreado;
    if (agora) {
      std::fprintf(stderr, "-- %s: statements of one raw run (raw connection)\n", qPrintable(nome));
      Balcao::Raw().Rastreia(true);
    }
    const double c0 = Cpu(), w0 = Parede();
    CronometradoBruto(a.bruto);
    const double w1 = Parede(), c1 = Cpu();
    if (agora) {
      Balcao::Raw().Rastreia(false);
      brutoRastreado = true;
      brutasRastreadas.insert(nome);
    }
    soma.brutoParede += w1 - w0;
    soma.brutoCpu += c1 - c0;
  };
  n = Alterna(st, programa, bruto);
  // No iterations: nothing is registered, and the division below is never reached.
  if (n == 0) return;
  // Seconds totals become ms per iteration: 0.5 s over n = 100 gives 0.5 × 10 = 5 ms. `maisLenta`
  // is a single run's time, so it is only multiplied by 1000.
  const double k = 1000.0 / static_cast<double>(n);
  const Figura f{soma.parede * k, soma.cpu * k, soma.brutoParede * k, soma.brutoCpu * k, soma.maisLenta * 1000};
  st.counters["cpu_ms"] = f.cpu;
  if (a.bruto) {
    st.counters["bruto_ms"] = f.brutoParede;
    st.counters["bruto_cpu_ms"] = f.brutoCpu;
    if (f.brutoCpu > 0) st.counters["razao_cpu"] = f.cpu / f.brutoCpu;
  }
  Registra(nome, dias, f);
}

// The sizes are collected from all three tables, each distinct size once, then sorted ascending.
void ImprimeTabela() {
  std::vector<int> tamanhos;
  auto nota = [&](int d) {
    if (std::find(tamanhos.begin(), tamanhos.end(), d) == tamanhos.end()) tamanhos.push_back(d);
  };
  for (const auto& [acao, porDias] : Acoes().figuras)
    for (const auto& [d, f] : porDias) nota(d);
  for (const auto& [lista, porDias] : Listas().figuras)
    for (const auto& [d, f] : porDias) nota(d);
  for (const auto& [d, mb] : Memoria()) nota(d);
  if (tamanhos.empty()) return;
  std::sort(tamanhos.begin(), tamanhos.end());
  // The detail columns hold figures from the largest size only.
  const int maior = tamanhos.back();
  const QString M = Tamanho(maior);
  QString t;
  // The actions table is also printed when only memory was registered, so the memory row has a
  // place.
  if (!Acoes().ordem.empty() || !Memoria().empty()) {
    QStringList cab{QStringLiteral("ação (ms)")};
    for (int d : tamanhos) cab << QStringLiteral("CPU, ") + Tamanho(d);
    cab << QStringLiteral("parede, ") + M << QStringLiteral("bruto CPU, ") + M << QStringLiteral("razão CPU, ") + M
        << QStringLiteral("mais lenta (parede), ") + M;
    t += QLatin1Char('\n') + Linha(cab) + Separador(static_cast<int>(cab.size()));
    for (const QString& acao : Acoes().ordem) {
      const auto& porDias = Acoes().figuras[acao];
      QStringList l{acao};
      for (int d : tamanhos)
        l << (Acoes().Erro(acao, d) ? kErro : porDias.count(d) ? Ms(porDias.at(d).cpu) : QStringLiteral("-"));
      if (Acoes().Erro(acao, maior)) {
        // Four cells, one under each of the four detail headers after the CPU columns.
        l << kErro << kErro << kErro << kErro;
      } else if (porDias.count(maior)) {
        const Figura& f = porDias.at(maior);
        // `brutoParede` 0 means no raw transaction, so the raw CPU cell shows "-" instead of 0.
        l << Ms(f.parede) << (f.brutoParede > 0 ? Ms(f.brutoCpu) : QStringLiteral("-"))
          << (f.brutoCpu > 0 ? QString::number(f.cpu / f.brutoCpu, 'f', 1) + QLatin1Char('x') : QStringLiteral("-"))
          << Ms(f.maisLenta);
      } else {
        l << QStringLiteral("-") << QStringLiteral("-") << QStringLiteral("-") << QStringLiteral("-");
      }
      t += Linha(l);
    }
    if (!Memoria().empty()) {
      QStringList l{QStringLiteral("memória após o login (MB)")};
      for (int d : tamanhos) l << (Memoria().count(d) ? QString::number(Memoria()[d], 'f', 0) : QStringLiteral("-"));
      // Empty cells pad the memory row to the header's width.
      l << QString() << QString() << QString() << QString();
      t += Linha(l);
    }
  }
  if (!Listas().ordem.empty()) {
    QStringList cab{QStringLiteral("lista (ms): primeiras linhas / total")};
    for (int d : tamanhos) cab << QStringLiteral("CPU, ") + Tamanho(d);
    cab << QStringLiteral("parede, ") + M << QStringLiteral("bruto CPU (primeira tela / todas), ") + M
        << QStringLiteral("linhas, ") + M;
    t += QLatin1Char('\n') + Linha(cab) + Separador(static_cast<int>(cab.size()));
    for (const QString& lista : Listas().ordem) {
      const auto& porDias = Listas().figuras[lista];
      QStringList l{lista};
      // Each cell is first rows / whole list, for example "1.20 / 15.3".
      for (int d : tamanhos)
        l << (Listas().Erro(lista, d) ? kErro
              : porDias.count(d)
                  ? Ms(porDias.at(d).primeirasCpu) + QStringLiteral(" / ") + Ms(porDias.at(d).totalCpu)
                  : QStringLiteral("-"));
      if (Listas().Erro(lista, maior)) {
        l << kErro << kErro << kErro;
      } else if (porDias.count(maior)) {
        const FiguraLista& f = porDias.at(maior);
        l << Ms(f.primeirasParede) + QStringLiteral(" / ") + Ms(f.totalParede)
          << Ms(f.brutoPrimeirasCpu) + QStringLiteral(" / ") + Ms(f.brutoTotalCpu) << QString::number(f.linhas);
      } else {
        l << QStringLiteral("-") << QStringLiteral("-") << QStringLiteral("-");
      }
      t += Linha(l);
    }
  }
  // The whole text is written at once as UTF-8 and flushed.
  std::fputs(t.toUtf8().constData(), stdout);
  std::fflush(stdout);
}
}  // namespace Medidas

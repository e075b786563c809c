#pragma once
// Figures of the desk benchmarks: each action's time in the program beside the
// time of a raw SQLCipher transaction doing the same reads and writes, by
// database size, printed as tables at the end of the run. Wall time and the
// thread's CPU time are both kept: on a shared machine the wall time moves
// with the load, the CPU time much less.
#include <benchmark/benchmark.h>

#include <QString>
#include <chrono>
#include <functional>

namespace Medidas {
// The sizes every desk benchmark runs at: 1 month, 2 years, 8 years.
inline constexpr int kTamanhos[] = {30, 730, 2920};

// A desk benchmark at every size, its time kept by hand (Mede), in ms, each
// size run for at least 0.2 s.
inline void Tamanhos(benchmark::internal::Benchmark* b) {
  for (int d : kTamanhos) b->Arg(d);
  b->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.2);
}

// Seconds of CPU this thread used so far; seconds of the steady clock.
double Cpu();
double Parede();

// Marks the end of the program's timed run from inside it: the moment the
// window the attendant waits for has been painted (AtePintar marks it). The
// run's time goes up to its last mark, or to its end when it made none: what
// Qt does after the paint in the same turn of the event loop (deleting a
// window closed before it, say) is not waited for.
void MarcaFim();

// Milliseconds per run of an action at a size.
struct Figura {
  double parede = 0;       // the program, wall
  double cpu = 0;          // the program, thread CPU
  double brutoParede = 0;  // the raw transaction, wall (0: none)
  double brutoCpu = 0;
  double maisLenta = 0;    // the program's slowest run, wall
};
void Registra(const QString& acao, int dias, const Figura& f);

// A list of the query screen: until its first rows are painted and until the
// whole list is in (wall and CPU), beside the same query read raw in the same
// state (as many rows as the program's first paint showed, and all).
struct FiguraLista {
  double primeirasParede = 0, primeirasCpu = 0;
  double totalParede = 0, totalCpu = 0;
  double brutoPrimeirasCpu = 0, brutoTotalCpu = 0;
  int linhas = 0;
  int brutoLinhas = 0;
};
void RegistraLista(const QString& lista, int dias, const FiguraLista& f);

// A benchmark ended: the figures it registered are shown as errors in the
// tables when it stopped with one.
void FimDoBenchmark(bool comErro);

// Memory after the login at a size, in MB.
void RegistraMemoria(int dias, double mb);
// The tables of every action, list and size, in Markdown.
void ImprimeTabela();

// One timed action: `antes` and `antesBruto` prepare (not timed), `programa`
// is the action as the attendant starts it, `bruto` the raw transaction. Both
// run in every iteration; the order alternates (even iterations the program
// first, odd ones the raw transaction first), each right after its own
// preparation. The benchmark's time is the program's wall time; the counters
// give its CPU time, the raw times and the CPU ratio.
struct Acao {
  std::function<void()> antes;
  std::function<void()> programa;
  std::function<void()> antesBruto;
  std::function<void()> bruto;
};
void Mede(benchmark::State& st, const QString& nome, int dias, const Acao& a);

// The benchmark's loop: both runs in every iteration, the program first in
// the even ones and the raw transaction first in the odd ones. Returns the
// number of iterations.
int Alterna(benchmark::State& st, const std::function<void()>& programa, const std::function<void()>& bruto);
}  // namespace Medidas

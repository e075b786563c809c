#pragma once
// Figures of the desk benchmarks: each action's time in the program beside the
// time of a raw SQLCipher transaction doing the same reads and writes, by
// database size, printed as one table at the end of the run.
#include <benchmark/benchmark.h>

#include <QString>
#include <chrono>
#include <functional>

namespace Medidas {
// The sizes every desk benchmark runs at: 1 month, 2 years, 8 years.
inline constexpr int kTamanhos[] = {30, 730, 2920};

// Keeps the last figures of an action at a size (milliseconds per run).
void Registra(const QString& acao, int dias, double programaMs, double brutoMs);
// Memory after the login at a size, in MB.
void RegistraMemoria(int dias, double mb);
// The table of every action and size, in Markdown.
void ImprimeTabela();

// One timed action: `antes` and `antesBruto` prepare (not timed), `programa`
// is the action as the window runs it, `bruto` the raw transaction. The
// benchmark's time is the program's; the counters give the raw time and the
// ratio.
struct Acao {
  std::function<void()> antes;
  std::function<void()> programa;
  std::function<void()> antesBruto;
  std::function<void()> bruto;
};
void Mede(benchmark::State& st, const QString& nome, int dias, const Acao& a);
}  // namespace Medidas

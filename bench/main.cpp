// The benchmarks' program: Qt's offscreen platform (the desk benchmarks drive
// real windows), message boxes answered by a script, then the figures table.
// A benchmark that stopped with an error (a booking that did not happen, a
// box that came up, a window not painted) is listed at the end and the run
// exits with 1.
//   bench_cantiluz [Google Benchmark options]
//   bench_cantiluz --gera-dias=N     only makes (or finds) the cached database of N days
//   bench_cantiluz --memoria-dias=N  logs in on N days and prints the memory then in use
//   bench_cantiluz --sem-memoria     skips the memory measures at the end
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "Aparencia.h"
#include "Balcao.h"
#include "Caixas.h"
#include "Foco.h"
#include "GeraTrafego.h"
#include "Inicio.h"
#include "Janelas.h"
#include "Medidas.h"

namespace {
// Resident memory of this process, in MB.
double MemoriaMb() {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& l : f.readAll().split('\n'))
    if (l.startsWith("VmRSS:")) return l.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
  return 0;
}

// The console's report, keeping the benchmarks that stopped with an error
// (their figures are marked in the tables).
class Relato : public benchmark::ConsoleReporter {
 public:
  Relato() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Color : OO_None) {}
  std::vector<std::string> falhas;
  void ReportRuns(const std::vector<Run>& runs) override {
    bool erro = false;
    for (const Run& r : runs)
      if (r.error_occurred) {
        falhas.push_back(r.benchmark_name() + ": " + r.error_message);
        erro = true;
      }
    Medidas::FimDoBenchmark(erro);
    ConsoleReporter::ReportRuns(runs);
  }
};

// In a process of its own, so that nothing else measured stays in memory.
void MedeMemoria(const char* programa) {
  for (int dias : Medidas::kTamanhos) {
    QProcess p;
    p.start(QString::fromLocal8Bit(programa), {QStringLiteral("--memoria-dias=%1").arg(dias)});
    p.waitForFinished(-1);
    const QByteArray saida = p.readAllStandardOutput();
    const int i = saida.indexOf("MEMORIA ");
    if (i >= 0) Medidas::RegistraMemoria(dias, saida.mid(i + 8).split('\n').value(0).toDouble());
  }
}
}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  Aparencia::Prepara();  // the program's fonts: the windows measured are those it shows
  Janelas::InstalaEstilo();
  Foco::Instala();  // as the program installs it at start-up
  RoteiroCaixas caixas;  // no box waits for a click
  Inicio::InstalaPassagens();
  bool memoria = true;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--gera-dias=", 12) == 0) {
      std::printf("%s\n", qPrintable(GeraTrafego::PastaGerada(std::atoi(argv[i] + 12))));
      return 0;
    }
    if (std::strncmp(argv[i], "--memoria-dias=", 15) == 0) {
      Balcao::Prepara(std::atoi(argv[i] + 15));
      Balcao::Principal();
      std::printf("MEMORIA %.1f\n", MemoriaMb());
      Balcao::Encerra();
      return 0;
    }
    if (std::strcmp(argv[i], "--sem-memoria") == 0) {
      memoria = false;
      for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
      --argc;
      --i;
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Relato relato;
  benchmark::RunSpecifiedBenchmarks(&relato);
  benchmark::Shutdown();
  Balcao::Encerra();
  if (memoria) MedeMemoria(argv[0]);
  Medidas::ImprimeTabela();
  if (relato.falhas.empty()) return 0;
  std::fprintf(stderr, "\n%zu benchmark(s) com erro:\n", relato.falhas.size());
  for (const std::string& f : relato.falhas) std::fprintf(stderr, "  %s\n", f.c_str());
  return 1;
}

#include "Medidas.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace Medidas {
namespace {
struct Figura {
  double programa = 0;
  double bruto = 0;
};
std::vector<QString>& Ordem() {
  static std::vector<QString> o;
  return o;
}
std::map<QString, std::map<int, Figura>>& Figuras() {
  static std::map<QString, std::map<int, Figura>> f;
  return f;
}
std::map<int, double>& Memoria() {
  static std::map<int, double> m;
  return m;
}
QString Tamanho(int dias) {
  if (dias % 365 == 0) return QStringLiteral("%1 anos").arg(dias / 365);
  if (dias == 30) return QStringLiteral("1 mês");
  return QStringLiteral("%1 dias").arg(dias);
}
QString Ms(double ms) { return ms >= 10 ? QString::number(ms, 'f', 1) : QString::number(ms, 'f', 2); }
}  // namespace

void Registra(const QString& acao, int dias, double programaMs, double brutoMs) {
  if (!Figuras().count(acao)) Ordem().push_back(acao);
  Figuras()[acao][dias] = {programaMs, brutoMs};
}

void RegistraMemoria(int dias, double mb) { Memoria()[dias] = mb; }

void Mede(benchmark::State& st, const QString& nome, int dias, const Acao& a) {
  using Relogio = std::chrono::steady_clock;
  double programa = 0, bruto = 0;
  std::int64_t n = 0;
  for (auto _ : st) {
    if (a.antes) a.antes();
    const auto t0 = Relogio::now();
    a.programa();
    const auto t1 = Relogio::now();
    if (a.antesBruto) a.antesBruto();
    const auto t2 = Relogio::now();
    if (a.bruto) a.bruto();
    const auto t3 = Relogio::now();
    const double p = std::chrono::duration<double>(t1 - t0).count();
    st.SetIterationTime(p);
    programa += p;
    bruto += std::chrono::duration<double>(t3 - t2).count();
    ++n;
  }
  if (n == 0) return;
  const double pm = programa * 1000 / n, bm = a.bruto ? bruto * 1000 / n : 0;
  if (bm > 0) {
    st.counters["bruto_ms"] = bm;
    st.counters["razao"] = pm / bm;
  }
  Registra(nome, dias, pm, bm);
}

void ImprimeTabela() {
  if (Ordem().empty() && Memoria().empty()) return;
  std::vector<int> tamanhos;
  for (const auto& [acao, porDias] : Figuras())
    for (const auto& [d, f] : porDias)
      if (std::find(tamanhos.begin(), tamanhos.end(), d) == tamanhos.end()) tamanhos.push_back(d);
  for (const auto& [d, mb] : Memoria())
    if (std::find(tamanhos.begin(), tamanhos.end(), d) == tamanhos.end()) tamanhos.push_back(d);
  std::sort(tamanhos.begin(), tamanhos.end());
  const int maior = tamanhos.empty() ? 0 : tamanhos.back();
  QString t = QStringLiteral("\n| ação (ms) |");
  for (int d : tamanhos) t += QLatin1Char(' ') + Tamanho(d) + QStringLiteral(" |");
  t += QStringLiteral(" bruto, %1 | razão, %1 |\n|---|").arg(Tamanho(maior));
  for (size_t i = 0; i < tamanhos.size() + 2; ++i) t += QStringLiteral("---|");
  t += QLatin1Char('\n');
  for (const QString& acao : Ordem()) {
    const auto& porDias = Figuras()[acao];
    t += QStringLiteral("| ") + acao + QStringLiteral(" |");
    for (int d : tamanhos) t += QLatin1Char(' ') + (porDias.count(d) ? Ms(porDias.at(d).programa) : QStringLiteral("-")) + QStringLiteral(" |");
    if (porDias.count(maior) && porDias.at(maior).bruto > 0)
      t += QStringLiteral(" %1 | %2x |").arg(Ms(porDias.at(maior).bruto), QString::number(porDias.at(maior).programa / porDias.at(maior).bruto, 'f', 1));
    else
      t += QStringLiteral(" - | - |");
    t += QLatin1Char('\n');
  }
  if (!Memoria().empty()) {
    t += QStringLiteral("| memória após o login (MB) |");
    for (int d : tamanhos) t += QLatin1Char(' ') + (Memoria().count(d) ? QString::number(Memoria()[d], 'f', 0) : QStringLiteral("-")) + QStringLiteral(" |");
    t += QStringLiteral(" | |\n");
  }
  std::fputs(t.toUtf8().constData(), stdout);
  std::fflush(stdout);
}
}  // namespace Medidas

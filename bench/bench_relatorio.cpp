// Benchmarks of the page printer's page model: pagination of a long data
// report and painting of its first page, as the report window shows it.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "DRPatio.h"
#include "MotorRelatorio.h"

namespace {
using namespace MotorRelatorio;

// A yard report of n stays, with every heading and binding set.
struct Relatorio {
  Layout l;
  Tabela t;
};
Relatorio Patio(int n) {
  Relatorio r{DRPatio::Layout(), {}};
  const char* colunas[] = {"Operador", "Placa", "Entrada", "Saida", "Modalidade", "Permanencia", "Modelo", "Cor"};
  r.l.Ctl("Label1").legenda = QStringLiteral("MOVIMENTO PATIO MES 11");
  r.l.Ctl("Label10").legenda = QStringLiteral("ESTACIONAMENTO MODELO");
  for (int i = 0; i < 8; ++i) {
    r.l.Ctl(QStringLiteral("Label%1").arg(i + 2)).legenda = QString::fromLatin1(colunas[i]).toUpper();
    r.l.Ctl(QStringLiteral("Text%1").arg(i + 1)).coluna = QString::fromLatin1(colunas[i]);
    r.t.colunas << QString::fromLatin1(colunas[i]);
  }
  r.t.tipos = {TipoCampo::Texto, TipoCampo::Texto, TipoCampo::DataHora, TipoCampo::DataHora,
               TipoCampo::Texto, TipoCampo::Texto, TipoCampo::Texto,     TipoCampo::Texto};
  const QDateTime base(QDate(2026, 11, 1), QTime(6, 0));
  for (int i = 0; i < n; ++i) {
    const QDateTime e = base.addSecs(i * 120);
    r.t.linhas.push_back({QStringLiteral("OPERADOR"), QStringLiteral("AB%1").arg(i % 100000, 5, 10, QChar('0')),
                          e.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                          e.addSecs(3600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), QStringLiteral("AVULSO"),
                          QStringLiteral("1 Horas :0 Minutos"), QStringLiteral("GOL"), QStringLiteral("BRANCO")});
  }
  return r;
}
constexpr int kAlturaA4 = 16838;

// What the report window does before it can show page 1: plan every page,
// lay out page 1, paint it at 100% on screen.
void BM_PrimeiraPaginaDeVinteMilLinhas(benchmark::State& st) {
  Relatorio r = Patio(20000);
  const int util = kAlturaA4 - r.l.margens.topo - r.l.margens.base;
  QImage tela(794, 1123, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : st) {
    const auto plano = Planeja(r.l, r.t.NumLinhas(), util);
    const ModeloPagina::Pagina p = MontaPagina(r.l, r.t, plano, 1, util, QDate(2026, 12, 14));
    tela.fill(Qt::white);
    QPainter pintor(&tela);
    pintor.scale(96.0 / 1440, 96.0 / 1440);
    ModeloPagina::Desenha(pintor, p);
    pintor.end();
    st.counters["paginas"] = static_cast<double>(plano.size());
  }
}
BENCHMARK(BM_PrimeiraPaginaDeVinteMilLinhas)->Unit(benchmark::kMillisecond);

// Every page of the same report laid out (what printing does first).
void BM_DocumentoDeVinteMilLinhas(benchmark::State& st) {
  Relatorio r = Patio(20000);
  const int util = kAlturaA4 - r.l.margens.topo - r.l.margens.base;
  for (auto _ : st) benchmark::DoNotOptimize(Documento(r.l, r.t, util, QDate(2026, 12, 14)));
}
BENCHMARK(BM_DocumentoDeVinteMilLinhas)->Unit(benchmark::kMillisecond);
}  // namespace

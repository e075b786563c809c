// The exit desk on databases of two and eight years of traffic (GeraTrafego):
// loading the desk, selecting a plate, and closing a stay alone through the
// database layer.
#include <benchmark/benchmark.h>

#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <QListWidget>
#include <QRadioButton>
#include <QCheckBox>
#include <functional>
#include <map>
#include <vector>

#include "Banco.h"
#include "Caixas.h"
#include "ConectaADO.h"
#include "CopiasTrabalho.h"
#include "Config.h"
#include "FechaEstadia.h"
#include "GeraTrafego.h"
#include "Janelas.h"
#include "ModGloboVar.h"
#include "Relogio.h"
#include "SaidaAtual.h"
#include "frmSaida.h"

namespace {
using SqliteDireto::Executa;

CopiasTrabalho copias;

// Answers any box instead of a person; a box shown marks the run as failed.
void ConfereCaixas(benchmark::State& st, const RoteiroCaixas& r) {
  if (!r.Mostradas().empty()) st.SkipWithError(r.Mostradas().front().texto.toStdString().c_str());
}

// Points the program at the working copy of that many days and connects,
// pauses off.
void Usa(int dias) {
  DefinePausas(false);
  copias.Usa(dias);
}

// A new vehicle in the yard; returns its stay's key.
qint64 NovaEstadia(int n, const char* modalidade, QString* placa) {
  rsMovto.Close();  // an insert would make a reconnected whole-table cursor read every stay first
  *placa = QStringLiteral("SB%1").arg(n, 5, 10, QLatin1Char('0'));
  const QDateTime entrada = Relogio::Agora().addSecs(-3 * 3600 - 600);
  Transacao t(Conexao);
  Conexao.Execute(QStringLiteral("Insert Into Movto (DataMov, NTicket, Operador, Placa, Entrada, Modalidade, "
                                 "VeiculosPatio, Modelo, Cor, Vaga, ControleSaida, ModoCobranca) "
                                 "Values (?, ?, 'ADMIN', ?, ?, ?, 41, 'GOL', 'PRATA', 7, ?, 'AVULSO')"),
                  {entrada, n, *placa, entrada, modalidade, false});
  const qint64 cod = Conexao.Valor(QStringLiteral("Select last_insert_rowid()")).toLongLong();
  t.Confirma();
  return cod;
}

// ---------------------------------------------------------------- the desk

void BM_CarregaSaida(benchmark::State& st) {
  RoteiroCaixas caixas;
  Usa(static_cast<int>(st.range(0)));
  for (auto _ : st) {
    auto* w = new frmSaida;
    benchmark::DoNotOptimize(w->List1->count());
    st.PauseTiming();
    delete w;
    st.ResumeTiming();
  }
  ConfereCaixas(st, caixas);
}
BENCHMARK(BM_CarregaSaida)->Arg(730)->Arg(2920)->Unit(benchmark::kMillisecond);

void BM_SelecionaPlaca(benchmark::State& st) {
  RoteiroCaixas caixas;
  Usa(static_cast<int>(st.range(0)));
  auto* w = new frmSaida;
  int i = 0;
  for (auto _ : st) {
    w->List1->setCurrentRow(i++ % 2);  // a click on another plate
    benchmark::DoNotOptimize(SaidaAtual::Le().codMovto);
  }
  delete w;
  ConfereCaixas(st, caixas);
}
BENCHMARK(BM_SelecionaPlaca)->Arg(730)->Arg(2920)->Unit(benchmark::kMillisecond);

// The close-out alone, in its own transaction, through the database layer.
void BM_FechaEstadia(benchmark::State& st) {
  Usa(static_cast<int>(st.range(0)));
  int n = 0;
  std::vector<qint64> cods;
  for (auto _ : st) {
    st.PauseTiming();
    QString placa;
    cods.push_back(NovaEstadia(++n, "MENSALISTA", &placa));
    st.ResumeTiming();
    Transacao t(Conexao);
    FechaEstadia::Fecha(Conexao, {.codMovto = cods.back(), .permanencia = QStringLiteral("3 Horas :10 Minutos")});
    t.Confirma();
  }
  // Each stay closed.
  for (qint64 cod : cods)
    if (Conexao.Valor(QStringLiteral("Select Count(*) From Movto Where CodMovto = ? And ControleSaida = ?"), {cod, true})
            .toLongLong() != 1) {
      st.SkipWithError("uma estadia não foi fechada");
      break;
    }
}
BENCHMARK(BM_FechaEstadia)->Arg(730)->Arg(2920)->Unit(benchmark::kMillisecond);

}  // namespace

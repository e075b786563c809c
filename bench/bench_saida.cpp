// The exit desk on databases of two and eight years of traffic (GeraTrafego):
// loading the desk, selecting a plate and a monthly customer's free exit,
// beside a raw SQLite transaction doing the same writes.
#include <benchmark/benchmark.h>

#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <QListWidget>
#include <QRadioButton>
#include <QCheckBox>
#include <functional>
#include <map>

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

// "&Avulso" for a monthly customer without pending services, with the stay
// already on display.
void BM_SaidaLivre(benchmark::State& st) {
  RoteiroCaixas caixas;
  Usa(static_cast<int>(st.range(0)));
  auto* w = new frmSaida;
  int n = 0;
  for (auto _ : st) {
    st.PauseTiming();
    QString placa;
    NovaEstadia(++n, "MENSALISTA", &placa);
    w->LimpaCampos();
    w->CarregaLista();
    w->DigitaPlaca(placa);
    st.ResumeTiming();
    w->cmdConfirma_Click();
  }
  delete w;
  if (Conexao.Valor(QStringLiteral("Select Count(*) From Movto Where Placa Like 'SB%' And ControleSaida = 0"))
          .toLongLong() != 0)
    st.SkipWithError("a free exit did not close its stay");
  ConfereCaixas(st, caixas);
}
BENCHMARK(BM_SaidaLivre)->Arg(730)->Arg(2920)->Unit(benchmark::kMillisecond);

// The close-out alone, in its own transaction, through the database layer.
void BM_FechaEstadia(benchmark::State& st) {
  Usa(static_cast<int>(st.range(0)));
  int n = 0;
  for (auto _ : st) {
    st.PauseTiming();
    QString placa;
    const qint64 cod = NovaEstadia(++n, "MENSALISTA", &placa);
    st.ResumeTiming();
    Transacao t(Conexao);
    FechaEstadia::Fecha(Conexao, {.codMovto = cod, .permanencia = QStringLiteral("3 Horas :10 Minutos")});
    t.Confirma();
  }
}
BENCHMARK(BM_FechaEstadia)->Arg(730)->Arg(2920)->Unit(benchmark::kMillisecond);

void BM_SaidaLivreSqliteDireto(benchmark::State& st) {
  Usa(static_cast<int>(st.range(0)));
  sqlite3* db = Conexao.Handle();
  int n = 0;
  for (auto _ : st) {
    st.PauseTiming();
    QString placa;
    const qint64 cod = NovaEstadia(++n, "MENSALISTA", &placa);
    ConectaADO::ConectaBanco();  // every road follows a window's reconnect
    db = Conexao.Handle();
    const QByteArray p = placa.toUtf8();
    const QByteArray agora = Relogio::Agora().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
    st.ResumeTiming();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    Executa(db, "SELECT Total FROM SaldoServico WHERE Placa = ?",
            [&](sqlite3_stmt* s) { sqlite3_bind_text(s, 1, p.constData(), -1, SQLITE_STATIC); });
    Executa(db, "SELECT Vaga, NTicket FROM Movto WHERE CodMovto = ? AND ControleSaida = 0",
            [&](sqlite3_stmt* s) { sqlite3_bind_int64(s, 1, cod); });
    Executa(db, "UPDATE Movto SET Saida = ?, VeiculosPatio = VeiculosPatio - 1, Permanencia = '3 Horas :10 Minutos', "
                "ControleSaida = 1 WHERE CodMovto = ? AND ControleSaida = 0",
            [&](sqlite3_stmt* s) {
              sqlite3_bind_text(s, 1, agora.constData(), -1, SQLITE_STATIC);
              sqlite3_bind_int64(s, 2, cod);
            });
    Executa(db, "UPDATE Vagas SET Status = 0 WHERE rowid = (SELECT rowid FROM Vagas WHERE Vaga = 7 LIMIT 1)", {});
    Executa(db, "UPDATE Contador SET VeiculosPatio = VeiculosPatio - 1", {});
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
}
BENCHMARK(BM_SaidaLivreSqliteDireto)->Arg(730)->Arg(2920)->Unit(benchmark::kMillisecond);

}  // namespace

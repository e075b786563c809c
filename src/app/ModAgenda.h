#pragma once
// The schedule of the text reports that the main window's clock writes:
// Monday, Wednesday, Thursday and Friday, once a day, at the first clock tick
// at or after 17:00:00.
//
// The six report procedures are registered here by name (RegistraRelatorios); the schedule runs whichever of them are registered, always in the
// fixed order of Nomes(). A report that fails is written to the error log and
// the next one still runs. The day of the last run is kept in the settings
// file, so a restart later the same day does not write the reports again.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

namespace ModAgenda {
using Relatorio = std::function<void()>;

// "ListaClienteNao", "ListaClienteSim", "MovCaixaMes", "RelDespesas",
// "RelServicos", "RelMensalistas": the order in which they run.
const QStringList& Nomes();

// Registers (or, with an empty function, removes) the procedure of a report.
// A name that is not one of Nomes() is ignored.
void Registra(const QString& nome, Relatorio r);
bool Registrado(const QString& nome);
void Limpa();
// Registers the six writers of the text reports (ModRelTexto) under their
// names, leaving alone a name that already has a procedure.
void RegistraRelatorios();

// Weekday (Sunday = 1) on which the reports are written: 2, 4, 5 and 6.
bool DiaDeRelatorio(const QDate& dia);
// Whether a tick at this moment starts the reports, given the day of the last
// run: a report day, at or after 17:00:00, not yet run that day.
bool NaHora(const QDateTime& agora, const QDate& ultimaExecucao);

// Called by every tick of the clock: runs the reports when NaHora holds and
// no earlier run is still going. Returns true when it ran them.
bool Verifica(const QDateTime& agora);
bool EmExecucao();

// Runs one registered report under its own error trap (nothing when it is not
// registered). Returns false when it failed.
bool Roda(const QString& nome);

// Day of the last run (invalid when none), kept in "Cantiluz.ini".
QDate UltimaExecucao();
void DefineUltimaExecucao(const QDate& dia);
}  // namespace ModAgenda

#pragma once
// The one clock of the program and its pauses. Tests set the clock to any
// moment and turn pauses off.
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <functional>

namespace Relogio {
QDateTime Agora();        // Now: date and time, to the second
QDate Hoje();             // Date
QTime Hora();             // Time
int DiaDaSemana();        // weekday of today, Sunday = 1 ... Saturday = 7
int DiaDaSemana(const QDate& d);

// Tests: fix the clock at a moment (it then stands still unless advanced), or
// go back to the system clock.
void Fixa(const QDateTime& momento);
void Avanca(qint64 segundos);
void Libera();
bool Fixo();

// The moment an input event is handled, in milliseconds, to tell events that
// come together from events apart. Only differences mean anything: a steady
// clock, or the fixed moment while the clock is fixed (it then moves only
// when the clock is advanced).
qint64 Instante();
}  // namespace Relogio

// Blocking pause of the given milliseconds, as the old program's Sleep. Window
// events are not processed meanwhile; what the windows hold is put on the
// screen first (Janelas::MostraAgora), so a message shown before a pause is
// seen during it. Tests turn pauses off.
void Pausa(int ms);
void DefinePausas(bool ligadas);
// Tests: called at each pause with its milliseconds, once the screen shows
// what it will show during the pause (also while pauses are off).
void DefineGanchoPausa(std::function<void(int)> gancho);

// Work that blocks without letting window events in (a printer write waiting
// for the printer, a file copy, a report reading its rows) calls this before
// it begins: what the windows hold is put on the screen first, as before a
// pause, so a message set just before the work ("IMPRIMINDO....") is seen
// while it lasts. Only what changed is painted.
void AntesDeBloquear();
// Tests: called at each AntesDeBloquear, once the screen shows what it will
// show during the work.
void DefineGanchoBloqueio(std::function<void()> gancho);

// Lets the window system process pending events (the old DoEvents).
void DoEvents();
// For long loops (a row at a time): processes pending events only when 50 ms
// have passed since the last time it did (or since the loop began), so a long
// loop stays responsive while a short one costs nothing and is painted once,
// after it. A call more than 50 ms after the previous one starts a new loop.
void CedeSeDevido();
// Tests: the interval of CedeSeDevido in milliseconds (0: it processes the
// pending events at every call, as a loop over years of rows does).
void DefineIntervaloCessao(int ms);

#pragma once
// Leaving the program: the confirmation with the cash balance, the cash
// closing, the daily backup copy by weekday and time, the compaction on the
// 15th of the even months, and the end.
#include <QDate>
#include <QString>

namespace ModSaida {
// The four ways out.
enum class Via {
  mnuSair,       // "Sair" of "&Cadastros" (F12)
  mnuSair1,      // "Sair" of "&Movimento"
  BotaoSair,     // the toolbar key "Sair"
  FechaJanela,   // closing the main window itself
};

// Whether leaving through via makes the backup copy on that weekday (Sunday =
// 1) at that time of day ("hh:mm:ss", 24-hour clock). Closing the main
// window never does.
bool DeveFazerBackup(Via via, int diaSemana, const QString& hora);

// Whether a "Sair" leaving on that day compacts the database: the 15th of
// February, April, June, August, October and December.
bool DeveCompactar(const QDate& dia);

// The question before leaving, with the cash balance of the first row of the
// shared cursor rsCaixa in its title. Refreshes OperadorAtual from the
// operator record first. true when the answer is Yes.
bool ConfirmaSaida();

// Empties the cash totals (every operator's row) and closes the first open
// cash period of OperadorAtual, in one transaction. Throws ErroBanco on a
// database error, leaving both tables as they were.
void FechaCaixa();

// The three "Sair" commands: after Yes, closes the cash, closes the
// database, makes the backup copy and the compaction when due, and ends the
// program (EncerraPrograma(0)). Returns only when the answer was not Yes.
void Sair(Via via);

// The main window being closed: after Yes, closes the cash and the database
// and ends the program. Returns false when the answer was not Yes; the
// closing must then be cancelled and the main window stays open.
bool FechaPrincipal();
}  // namespace ModSaida

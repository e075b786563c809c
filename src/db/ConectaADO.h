#pragma once
// Start-up and the one database connection with the twenty shared cursors.
#include <functional>

#include "Banco.h"

extern ConexaoBD Conexao;
extern Recordset rsAcesso, rsOperador, rsEmpresa, rsCaixa, rsMovto, rsContador, rsMensalidades, rsMovCaixa,
    rsModelos, rsServicos, rsItensServicos, rsSaldoServico, rsVagas, rsConvenios, rsMovConvenios, rsCores,
    rsDespesa, rsHistServicos, rsHistMensalistas, rsHistConvenio;

namespace ConectaADO {
// The program's start-up: refuses a second running copy, connects, then
// opens the program's windows (the login and the main window, which the shell
// gives here, the database layer knowing no window) and runs the event loop.
// Returns the exit code of the program.
int Main(const std::function<void()>& abreJanelas = {});

// Opens the connection and the twenty shared cursors again, each on its whole
// table, so that they show the file as it is now; every other cursor on the
// connection is closed. When the connection already serves the same file
// (same path and password, no group of writes open, the file not replaced)
// it is kept and only the cursors are opened again; otherwise it is closed
// and opened. When the database cannot be opened it shows the connection
// error and ends the program.
void ConectaBanco();

// The end of a start that cannot go on, called inside the catch block of the
// error: the connection-error box with the error's number and description,
// the database closed, the program ended with code 1.
[[noreturn]] void FalhaNoInicio();

// Closes the connection, every open cursor and the reading connection; never
// fails. The only place the write-ahead log is folded into the database file
// (the engine does it when its last connection closes): leaving and the file
// copies (backup, manual copy, compaction, restore) call it before touching
// the file, so that no connection holds it.
void FechaBanco();

// The program's reading connection for the long lists of the query screen:
// opened on first use on the database file, opened again when the file at
// the path, the path or the password changed, closed by FechaBanco (a
// reconnect of the shared cursors leaves it open, so a list filling meanwhile
// goes on). Kept open, it keeps its page cache from one list to the next
// while nothing is written (a write through another connection empties it).
// Throws ErroBanco when the file cannot be opened.
ConexaoBD& Leitura();

// The shared cursors in the order they are opened and closed.
Recordset* const* Cursores();
constexpr int kNumCursores = 20;
}  // namespace ConectaADO

// Ends the program at once with the code. Tests replace the ending with a
// hook (which must not return, for instance it throws an exception derived
// from ProgramaEncerrado, which the error traps of the events let through).
[[noreturn]] void EncerraPrograma(int codigo);
void DefineEncerramento(std::function<void(int)> gancho);

#pragma once
// Files that hold the program's data (the database and its -wal/-shm files,
// the backup copies, the error log, the settings) are for the program's user
// alone: mode 0600, and their folders 0700. Anyone else on the machine could
// otherwise copy the database and open it with the default password.
#include <QString>

namespace Privado {
// Creates the file empty with mode 0600 when it does not exist yet, so no
// other user ever sees it, even before its first byte is written.
bool CriaArquivo(const QString& caminho);
// Tightens an existing file to 0600; a missing file is no failure.
bool Arquivo(const QString& caminho);
// A database file with the -wal, -shm and -journal files beside it.
void Banco(const QString& caminho);
// Creates the folder when missing and makes it 0700 (a folder made earlier
// is tightened too).
bool Pasta(const QString& caminho);
}  // namespace Privado

#pragma once
// Copies of the database file: the daily backup copy made at leaving, the
// compaction, and the restore of the backup copy ("Recuperar Backup").
//
// None of them writes over a good file before its replacement is complete
// and known to open with the database password, and none copies the file
// while the program's connection is open: the connection is closed first and
// the write-ahead log folded into the file.
#include <QString>

namespace ModArquivoBanco {
// The backup copy: the database's own file name in the reports-and-backup
// folder.
QString CaminhoBackup();
// The compaction's temporary file, in the program folder.
QString CaminhoCompactacao();
// Where the restore keeps the file it replaces.
QString CaminhoSeguranca();

// Makes sure the database file at banco, with no connection of the program
// open on it, holds all its data (no write-ahead log left beside it, or one
// that has been folded in). false with the reason when it cannot.
bool ProntoParaCopia(const QString& banco, QString* erro = nullptr);

// Opens the file with the database password in a connection of its own and
// checks that it reads whole and has every table of the program. false with
// the reason for a missing, damaged or wrongly keyed file.
bool ConfereBanco(const QString& arquivo, QString* erro = nullptr);

// The daily backup copy: closes the database and copies its file to
// CaminhoBackup(). The previous backup is replaced only by a complete copy
// that opens with the password; on failure it stays, "Falha na cópia!!!" is
// shown and the cause is logged. The connection is reopened when it was
// open. Returns true when the copy was made.
bool FazBackupDiario();

// Compacts the database file: a copy is compacted, checked (same rows in
// every table, opens with the password) and renamed over the original. Shows
// the outcome in a box titled "Compactação"; on failure the original is
// untouched and the cause is logged. Never throws. The connection is
// reopened when it was open.
bool CompactaBanco();

// "Recuperar Backup": needs a user of level "TOTAL" and no window open
// besides the main window (else it names them, asks to close them and
// changes nothing); asks (No being the default), checks the backup copy,
// keeps a safety copy of the current file, puts the backup in its place,
// reconnects and says what happened. A missing, damaged or wrongly keyed
// backup changes nothing.
void RecuperarBackup();

// true when the operator in the operator record is a user of level "TOTAL".
bool NivelTotalAtual();
}  // namespace ModArquivoBanco

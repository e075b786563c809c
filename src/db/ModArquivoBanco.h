#pragma once
// Copies of the database file: the daily backup copy made at leaving, the
// compaction, and putting another database file in place of the live one
// (the restore of the backup copy, a manual copy onto the database file).
//
// None of them writes over a good file before its replacement is complete
// and known to open with the database password, and none copies the file
// while the program's connection is open: the connection is closed first and
// the write-ahead log folded into the file.
#include <QString>
#include <QStringList>
#include <functional>

namespace ModArquivoBanco {
// The backup copy: the database's own file name in the reports-and-backup
// folder.
QString CaminhoBackup();
// The compaction's temporary file, in the program folder.
QString CaminhoCompactacao();
// A new name for the copy of the data a replacement puts aside, beside the
// database file: "Estacao_anterior_2026-12-16_10-31-05.db", by the moment
// now, with "_2", "_3", ... when that name is taken. Never the name of an
// existing file, so no copy kept before is ever written over.
QString NovaCopiaSeguranca();
// The names of the safety copies kept so far in the database's folder,
// sorted.
QStringList CopiasSeguranca();

// The database's own files: the live file, the backup copy, the safety
// copies (any name of theirs in the database's folder, taken or not), the
// compaction's work file, and beside each of them the engine's log and
// journal files (-wal, -shm, -journal) and the temporary file a copy is
// written under. Only the steps of this module write them. true when caminho
// names one of them, however it is spelt (links followed, "." and ".."
// resolved, a hard link to one of them included).
bool ArquivoDoBanco(const QString& caminho);

// The check of every place that writes a file whose name the user gives (a
// PDF, printing to a file, the manual copy): true when caminho may be
// written; for one of the database's own files it says so in a box titled
// titulo ("... é um arquivo do banco de dados ...", "Nada foi alterado.")
// and gives false. The manual copy onto the live file is no such write: it
// is the replacement below.
bool DestinoLivre(const QString& caminho, const QString& titulo);

// Makes sure the database file at banco, with no connection of the program
// open on it, holds all its data (no write-ahead log left beside it, or one
// that has been folded in). false with the reason when it cannot.
bool ProntoParaCopia(const QString& banco, QString* erro = nullptr);

// Opens the file with the database password in a connection of its own and
// checks that it reads whole and has every table of the program, each with
// the program's columns (Esquema::Confere). NaoAbre for a missing, damaged or
// wrongly keyed file, OutrasTabelas for one that opens but whose tables are
// not the program's (another build, another program, edited); erro gets the
// reason.
enum class Conferido { Bom, NaoAbre, OutrasTabelas };
Conferido ConfereArquivo(const QString& arquivo, QString* erro = nullptr);
// ConfereArquivo gave Bom.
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

// How putting a file in place of the database file ended.
enum class Substituicao {
  Feita,          // replaced; the data replaced kept in a new safety copy
  SemOrigem,      // the file to put in place does not exist
  OrigemEhOBanco, // it is the live database file itself
  FalhaLeitura,   // it could not be copied beside the database
  OrigemInvalida, // it is damaged or wrongly keyed
  OutrasTabelas,  // it opens, but its tables are not the program's
  Falhou,         // the safety copy or the replacement failed
};
struct ResultadoSubstituicao {
  Substituicao estado = Substituicao::Falhou;
  QString seguranca;  // the safety copy made (Feita)
};

// Puts the database file origem in place of the live database file. origem
// is copied beside the database (progresso after each block) and checked
// there (ConfereBanco), so what is checked is exactly what is put in place;
// only then is the connection closed, the data in use copied to
// NovaCopiaSeguranca() and the checked copy renamed over the database file.
// The connection is opened again in every case. Anything short of Feita
// leaves the database file as it was; failures are written to the error log
// under the origin text acao. Shows nothing: the caller tells the operator.
ResultadoSubstituicao SubstituiBanco(const QString& origem, const QString& acao,
                                     const std::function<void(qint64, qint64)>& progresso = {});
}  // namespace ModArquivoBanco

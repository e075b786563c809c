#pragma once
// Whole-file copies that never leave a half-written file in place of a good
// one: the copy goes to a new file, is flushed to the disk, and only then
// takes the destination's name in one rename. Every file copy of the program
// (the daily backup, the compaction, the restore, the manual copy and
// ModBackup::CopiaBackup) writes through Escreve, so tests can make the disk
// fail halfway. After a failure errno holds the system's error number, when
// the system gave one.
#include <QString>
#include <functional>

class QFile;

namespace ArquivoSeguro {
// Writes n bytes to the file; returns the number written or -1 on failure.
qint64 Escreve(QFile& arquivo, const char* dados, qint64 n);

// Tests: replace the writer (nullptr puts the real one back).
using Escritor = std::function<qint64(QFile& arquivo, const char* dados, qint64 n)>;
void DefineEscritor(Escritor e);

// Called after each block with the bytes copied so far and the total.
using Progresso = std::function<void(qint64 copiados, qint64 total)>;

// The temporary name a copy to destino is written under: a hidden file in
// destino's folder, so that the final rename stays on the same disk.
QString Temporario(const QString& destino);

// Copies origem into the new file novo (replaced when present), in blocks of
// the given size, and flushes it to the disk. On failure novo is removed,
// erro gets the reason and false is returned.
bool CopiaPara(const QString& origem, const QString& novo, QString* erro = nullptr, qint64 bloco = 1 << 20,
               const Progresso& progresso = {});

// Puts the complete file pronto in place of destino with one rename (the old
// destino stays whole until that moment) and flushes the folder.
bool Substitui(const QString& pronto, const QString& destino, QString* erro = nullptr);

// CopiaPara to Temporario(destino), then Substitui. A failure leaves destino
// as it was and removes the temporary file.
bool Copia(const QString& origem, const QString& destino, QString* erro = nullptr, qint64 bloco = 1 << 20,
           const Progresso& progresso = {});

// Removes a file together with the -wal, -shm and -journal files the database
// engine may have left beside it.
void RemoveComCompanheiros(const QString& arquivo);

// true when both paths name the same existing file (also through links).
bool MesmoArquivo(const QString& a, const QString& b);
}  // namespace ArquivoSeguro

/*
 * Restricts the program's data files to their owner with chmod: files 0600, folders 0700.
 * CriaArquivo, Banco and Pasta all end in that chmod, through Arquivo or Modo.
 */
#include "Privado.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
bool Modo(const QString& caminho, mode_t modo) {
  return ::chmod(QFile::encodeName(caminho).constData(), modo) == 0;
}
}  // namespace

namespace Privado {
bool CriaArquivo(const QString& caminho) {
  // O_CREAT leaves an existing file's mode as it was, hence the chmod through Arquivo afterwards.
  const int fd = ::open(QFile::encodeName(caminho).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  return Arquivo(caminho);
}

bool Arquivo(const QString& caminho) {
  const QFileInfo info(caminho);
  // Nothing to tighten here, so Banco's absent -wal or -journal files count as no failure.
  if (!info.exists() || !info.isFile()) return true;
  return Modo(caminho, 0600);
}

void Banco(const QString& caminho) {
  for (const char* sufixo : {"", "-wal", "-shm", "-journal"}) Arquivo(caminho + QLatin1String(sufixo));
}

bool Pasta(const QString& caminho) {
  if (caminho.isEmpty()) return false;
  if (!QFileInfo(caminho).isDir() && !QDir().mkpath(caminho)) return false;
  return Modo(caminho, 0700);
}
}  // namespace Privado

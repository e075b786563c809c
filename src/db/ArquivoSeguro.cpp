/*
 * Copies a whole file so that a good destination is never replaced by a partial one. CopiaPara
 * writes blocks into a new file made private first, flushes it to the disk and checks its size.
 * Substitui renames that file over the destination and syncs the folder. Copia chains the two
 * through the hidden name from Temporario. Every block goes through Escreve, which uses the writer
 * set by DefineEscritor when there is one. On failure the new file is removed, and errno keeps the
 * system's cause through that cleanup.
 */
#include "ArquivoSeguro.h"

#include <fcntl.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "Privado.h"
#include "Relogio.h"

namespace {
// Empty by default, so Escreve falls through to QFile::write.
ArquivoSeguro::Escritor g_escritor;

void Define(QString* erro, const QString& texto) {
  if (erro) *erro = texto;
}

// Flushes a file or folder to the disk.
bool Sincroniza(const QString& caminho) {
  // Read-only is enough for fsync, and it lets Substitui sync a folder the same way.
  const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}
}  // namespace

namespace ArquivoSeguro {
qint64 Escreve(QFile& arquivo, const char* dados, qint64 n) {
  if (g_escritor) return g_escritor(arquivo, dados, n);
  return arquivo.write(dados, n);
}

void DefineEscritor(Escritor e) { g_escritor = std::move(e); }

QString Temporario(const QString& destino) {
  const QFileInfo fi(destino);
  return fi.dir().filePath(QStringLiteral(".") + fi.fileName() + QStringLiteral(".parcial"));
}

bool CopiaPara(const QString& origem, const QString& novo, QString* erro, qint64 bloco, const Progresso& progresso) {
  // A zero or negative block size falls back to 1 << 20, that is 1048576 bytes.
  if (bloco <= 0) bloco = 1 << 20;
  // Opening novo with Truncate would empty the source itself, so a copy onto the same file stops
  // here.
  if (MesmoArquivo(origem, novo)) {
    errno = EINVAL;
    Define(erro, QStringLiteral("%1 é o próprio arquivo de origem").arg(novo));
    return false;
  }
  // A copy blocks the program until it ends: what the windows hold goes on
  // the screen before it begins.
  AntesDeBloquear();
  QFile in(origem);
  if (!in.open(QIODevice::ReadOnly)) {
    Define(erro, QStringLiteral("Não foi possível ler %1: %2").arg(origem, in.errorString()));
    return false;
  }
  // The size is taken once. For example, 2.5 MiB with 1 MiB blocks reads 1, then 1, then 0.5 MiB.
  const qint64 total = in.size();
  QFile out(novo);
  // Every copy holds the database: the user's alone from its first byte.
  Privado::CriaArquivo(novo);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    Define(erro, QStringLiteral("Não foi possível criar %1: %2").arg(novo, out.errorString()));
    return false;
  }
  auto falha = [&](const QString& texto) {
    const int numero = errno;  // the cause, kept through the cleaning up
    out.close();
    QFile::remove(novo);
    errno = numero;
    Define(erro, texto);
    return false;
  };
  QByteArray buffer(static_cast<qsizetype>(bloco), Qt::Uninitialized);
  qint64 copiados = 0;
  while (copiados < total) {
    const qint64 pedir = std::min(bloco, total - copiados);
    const qint64 lidos = in.read(buffer.data(), pedir);
    // Reading nothing before total was reached means the read failed or the source shrank
    // meanwhile.
    if (lidos <= 0) return falha(QStringLiteral("Falha ao ler %1: %2").arg(origem, in.errorString()));
    const qint64 gravados = Escreve(out, buffer.constData(), lidos);
    if (gravados != lidos) {
      // A short write can come with no QFile error, for example from a writer set by
      // DefineEscritor, so a fixed reason is given.
      const QString motivo = out.error() != QFileDevice::NoError ? out.errorString() : QStringLiteral("gravação incompleta");
      return falha(QStringLiteral("Falha ao gravar %1: %2").arg(novo, motivo));
    }
    copiados += lidos;
    if (progresso) progresso(copiados, total);
  }
  // flush hands Qt's buffer to the system and fsync puts it on the disk, both before any rename.
  if (!out.flush()) return falha(QStringLiteral("Falha ao gravar %1: %2").arg(novo, out.errorString()));
  if (::fsync(out.handle()) != 0)
    return falha(QStringLiteral("Falha ao gravar %1: %2").arg(novo, QString::fromLocal8Bit(std::strerror(errno))));
  out.close();
  if (out.error() != QFileDevice::NoError)
    return falha(QStringLiteral("Falha ao gravar %1: %2").arg(novo, out.errorString()));
  if (QFileInfo(novo).size() != total) return falha(QStringLiteral("A cópia %1 ficou incompleta").arg(novo));
  return true;
}

bool Substitui(const QString& pronto, const QString& destino, QString* erro) {
  if (::rename(QFile::encodeName(pronto).constData(), QFile::encodeName(destino).constData()) != 0) {
    Define(erro, QStringLiteral("Não foi possível colocar %1 no lugar de %2: %3")
                     .arg(pronto, destino, QString::fromLocal8Bit(std::strerror(errno))));
    return false;
  }
  // Its result is ignored because the rename has already taken effect.
  Sincroniza(QFileInfo(destino).absolutePath());
  return true;
}

bool Copia(const QString& origem, const QString& destino, QString* erro, qint64 bloco, const Progresso& progresso) {
  const QString tmp = Temporario(destino);
  if (!CopiaPara(origem, tmp, erro, bloco, progresso)) return false;
  if (!Substitui(tmp, destino, erro)) {
    const int numero = errno;
    QFile::remove(tmp);
    errno = numero;
    return false;
  }
  return true;
}

void RemoveComCompanheiros(const QString& arquivo) {
  // The empty suffix removes the file itself. A companion that is absent only makes remove return
  // false.
  for (const char* sufixo : {"", "-wal", "-shm", "-journal"}) QFile::remove(arquivo + QLatin1String(sufixo));
}

bool MesmoArquivo(const QString& a, const QString& b) {
  std::error_code ec;
  const std::filesystem::path pa(QFile::encodeName(a).toStdString()), pb(QFile::encodeName(b).toStdString());
  // A path that does not exist sets ec, so a novo not yet made never counts as the same file.
  return std::filesystem::equivalent(pa, pb, ec) && !ec;
}
}  // namespace ArquivoSeguro

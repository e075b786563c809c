/*
 * Copies a backup file to a chosen file or folder, asking before it replaces an existing file. The
 * copy goes through QSaveFile in blocks of 1 MiB. The target changes only when every block was
 * read and written and the commit succeeds. On failure the partial copy is discarded and errno is
 * shown, or 1 when errno is 0.
 */
#include "ModBackup.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QFile>
#include <cerrno>

#include "Caixas.h"

namespace ModBackup {
bool CopiaBackup(const QString& origem, const QString& destino) {
  QString alvo = destino;
  // A folder as destination receives the file under the source's name; copying dados.db into a
  // folder gives dados.db inside it.
  if (QFileInfo(destino).isDir()) alvo = QDir(destino).filePath(QFileInfo(origem).fileName());
  if (QFileInfo::exists(alvo)) {
    const Resposta r = MsgBox(QStringLiteral("Este local já contém um arquivo chamado \"%1\".\nDeseja substituir o arquivo existente?")
                                  .arg(QFileInfo(alvo).fileName()),
                              Icone::Pergunta, QStringLiteral("Confirmar substituição de arquivo"), Botoes::SimNao);
    // Declining the replacement counts as a failed copy and writes nothing.
    if (r != Resposta::Sim) {
      MsgBox("Falha na cópia!!!", Icone::Critico, TituloAplicacao());
      return false;
    }
  }
  QFile in(origem);
  QSaveFile out(alvo);
  bool ok = in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly);
  while (ok && !in.atEnd()) {
    const QByteArray bloco = in.read(1 << 20);
    // An empty block with no error is just the end of the data; only an empty read with an error
    // stops the copy.
    if (bloco.isEmpty() && in.error() != QFile::NoError) ok = false;
    else if (out.write(bloco) != bloco.size()) ok = false;
  }
  if (ok) ok = out.commit();
  else out.cancelWriting();
  if (!ok) {
    const int numero = errno != 0 ? errno : 1;
    MsgBox(QString::number(numero), Icone::Critico, TituloAplicacao());
  }
  return ok;
}
}  // namespace ModBackup

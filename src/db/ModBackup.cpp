/*
 * Copies a file for the operator to a folder or a full path, refusing the database's own files,
 * asking before replacing a file and showing a system error number when the copy fails.
 */
#include "ModBackup.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>

#include "ArquivoSeguro.h"
#include "Caixas.h"
#include "ModArquivoBanco.h"

namespace ModBackup {
bool CopiaBackup(const QString& origem, const QString& destino) {
  QString alvo = destino;
  // A folder destination takes the source's file name: copying "C:/dados/Estacao.db" to the folder
  // "D:/bk" writes "D:/bk/Estacao.db".
  if (QFileInfo(destino).isDir()) alvo = QDir(destino).filePath(QFileInfo(origem).fileName());
  // The database's own files are written by their own steps alone.
  if (!ModArquivoBanco::DestinoLivre(alvo, TituloAplicacao())) return false;
  if (QFileInfo::exists(alvo)) {
    const Resposta r = MsgBox(QStringLiteral("Este local já contém um arquivo chamado \"%1\".\nDeseja substituir o arquivo existente?")
                                  .arg(QFileInfo(alvo).fileName()),
                              Icone::Pergunta, QStringLiteral("Confirmar substituição de arquivo"), Botoes::SimNao);
    if (r != Resposta::Sim) {
      MsgBox("Falha na cópia!!!", Icone::Critico, TituloAplicacao());
      return false;
    }
  }
  // Cleared so that a number left by an earlier call is not shown; a copy that fails without
  // setting errno shows 1.
  errno = 0;
  if (!ArquivoSeguro::Copia(origem, alvo)) {
    const int numero = errno != 0 ? errno : 1;
    MsgBox(QString::number(numero), Icone::Critico, TituloAplicacao());
    return false;
  }
  return true;
}
}  // namespace ModBackup

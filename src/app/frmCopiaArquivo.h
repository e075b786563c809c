#pragma once
// "Backup da Base de Dados": copies a file (by default the database file) to
// a chosen folder with a progress bar, the database being closed during the
// copy and opened again after it. A copy onto the database file itself goes
// through the restore's one step.
#include <QWidget>

#include "Caixas.h"

class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

class frmCopiaArquivo : public QWidget {
  Q_OBJECT
 public:
  frmCopiaArquivo();

  QGroupBox* Frame;
  QLabel* Filelabel;
  QLineEdit* caminhoOrigem;
  QPushButton* procuraOrigem;
  QLabel* Destinationlabel;
  QLineEdit* caminhoDestino;
  QPushButton* procuraDestino;
  QLabel* Percentlabel;
  QProgressBar* pbCopiaArquivos;
  QPushButton* Copiar;
  QPushButton* Encerra;
  QFileDialog* Dialogo;  // the open-file dialog of procuraOrigem

  // Copies Origem to the file Destino with the progress bar; returns the bytes
  // copied, or 0 when the operator refused to replace Destino or the copy
  // failed (an existing Destino then stays as it was). A Destino that is the
  // database file itself is a restore (ModRestauro::CopiaSobreBanco); one of
  // the database's other files is refused (ModArquivoBanco::DestinoLivre).
  qint64 CopiarArquivo(const QString& Origem, const QString& Destino);
  // The text after the last path separator ("/" or "\"), or "" when none.
  static QString ExtraiNome(const QString& SpecIn);
  // The destination for a chosen folder: the folder, a separator and the
  // source's file name.
  static QString DestinoNaPasta(const QString& pasta, const QString& origem);

  void Form_Load();
  void caminhoOrigem_Change();
  void procuraOrigem_Click();
  void procuraDestino_Click();
  void Copiar_Click();
  void Encerra_Click();

 private:
  // "Arquivo já existe. Deseja sobrescrever ...": true for yes.
  bool Sobrescreve(const QString& Destino, BotaoPadrao padrao);
};

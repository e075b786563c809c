/*
 * The backup window: the constructor builds the form and connects each control to its handler,
 * then Form_Load places it, fixes its size and fills the source with the database path. Editing
 * the source enables the destination controls. Browsing for a destination joins the chosen folder
 * with the source's file name. Copiar_Click closes the database, checks that a database source is
 * ready to be copied, hands the pair to CopiarArquivo and reconnects afterwards. CopiarArquivo
 * takes one of three paths: it refuses a copy onto the source itself, runs a restore when the
 * destination is the database file, or does a guarded copy with the overwrite question, all
 * feeding one progress lambda.
 */
#include "frmCopiaArquivo.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "ArquivoSeguro.h"
#include "Caixas.h"
#include "ConectaADO.h"
#include "Config.h"
#include "Janelas.h"
#include "ModArquivoBanco.h"
#include "ModRestauro.h"
#include "Twips.h"

frmCopiaArquivo::frmCopiaArquivo() {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Backup da Base de Dados"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

  Frame = new QGroupBox;
  Filelabel = new QLabel(QStringLiteral("&Origem:"));
  caminhoOrigem = new QLineEdit;
  Filelabel->setBuddy(caminhoOrigem);
  procuraOrigem = new QPushButton(QStringLiteral("&Procura..."));
  Destinationlabel = new QLabel(QStringLiteral("&Destino:"));
  caminhoDestino = new QLineEdit;
  // The destination stays disabled until the source text changes, which enables it together with
  // its browse button.
  caminhoDestino->setEnabled(false);
  Destinationlabel->setBuddy(caminhoDestino);
  procuraDestino = new QPushButton(QStringLiteral("P&rocura..."));
  procuraDestino->setEnabled(false);
  Percentlabel = new QLabel(QStringLiteral("Percentual completado :"));
  pbCopiaArquivos = new QProgressBar;
  pbCopiaArquivos->setRange(0, 100);
  pbCopiaArquivos->setValue(0);
  Copiar = new QPushButton(QStringLiteral("Copiar &Arquivo"));
  Encerra = new QPushButton(QStringLiteral("&Encerrar"));
  // This one file dialog is kept for the life of the window and reused by every source browse, so
  // its filter and folder are set again on each use.
  Dialogo = new QFileDialog(this);
  Dialogo->setOption(QFileDialog::DontUseNativeDialog);
  Dialogo->setFileMode(QFileDialog::ExistingFile);

  auto* grade = new QGridLayout(Frame);
  grade->addWidget(Filelabel, 0, 0, 1, 2);
  grade->addWidget(caminhoOrigem, 1, 0);
  grade->addWidget(procuraOrigem, 1, 1);
  grade->addWidget(Destinationlabel, 2, 0, 1, 2);
  grade->addWidget(caminhoDestino, 3, 0);
  grade->addWidget(procuraDestino, 3, 1);
  grade->addWidget(Percentlabel, 4, 0, 1, 2);
  grade->addWidget(pbCopiaArquivos, 5, 0, 1, 2);
  auto* botoes = new QHBoxLayout;
  botoes->addWidget(Copiar);
  botoes->addWidget(Encerra);
  grade->addLayout(botoes, 6, 0, 1, 2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Frame);

  connect(caminhoOrigem, &QLineEdit::textChanged, this, [this] { caminhoOrigem_Change(); });
  connect(procuraOrigem, &QPushButton::clicked, this, [this] { procuraOrigem_Click(); });
  connect(procuraDestino, &QPushButton::clicked, this, [this] { procuraDestino_Click(); });
  connect(Copiar, &QPushButton::clicked, this, [this] { Copiar_Click(); });
  connect(Encerra, &QPushButton::clicked, this, [this] { Encerra_Click(); });

  // Form_Load runs after the connections above, so filling the source with the database path
  // already reaches caminhoOrigem_Change and enables the destination controls.
  Form_Load();
}

void frmCopiaArquivo::Form_Load() {
  move(Twips(3000), Twips(100));
  setFixedSize(Twips(4920), Twips(3600));
  caminhoOrigem->setText(QDir::toNativeSeparators(Config::CaminhoBanco()));
}

void frmCopiaArquivo::caminhoOrigem_Change() {
  caminhoDestino->setEnabled(true);
  procuraDestino->setEnabled(true);
}

void frmCopiaArquivo::procuraOrigem_Click() {
  Dialogo->setWindowTitle(QStringLiteral("Procura origem..."));
  Dialogo->setNameFilter(QStringLiteral("Arquivos de banco de dados (*.db)"));
  Dialogo->setDirectory(Config::PastaArquivos());
  // The dialog is shown modally and its result is read afterwards, so only an accepted choice with
  // at least one selected file replaces the source.
  Janelas::MostraModal(Dialogo);
  // A cancelled choice leaves the source as it was.
  if (Dialogo->result() == QDialog::Accepted && !Dialogo->selectedFiles().isEmpty())
    caminhoOrigem->setText(QDir::toNativeSeparators(Dialogo->selectedFiles().first()));
}

void frmCopiaArquivo::procuraDestino_Click() {
  QFileDialog pasta(this, QStringLiteral("Procura destino..."));
  pasta.setOption(QFileDialog::DontUseNativeDialog);
  pasta.setOption(QFileDialog::ShowDirsOnly);
  pasta.setFileMode(QFileDialog::Directory);
  Janelas::MostraModal(&pasta);
  // A cancelled choice leaves the destination as it was.
  if (pasta.result() != QDialog::Accepted || pasta.selectedFiles().isEmpty()) return;
  // The chosen folder becomes a full file path. For example, on Unix the folder "/media/copia" and
  // the source "/home/u/banco.db" give "/media/copia/banco.db".
  caminhoDestino->setText(DestinoNaPasta(QDir::toNativeSeparators(pasta.selectedFiles().first()), caminhoOrigem->text()));
}

QString frmCopiaArquivo::ExtraiNome(const QString& SpecIn) {
  // Both separators are searched because a path may mix them. The later of the two wins, and the
  // result is -1 only when neither occurs. For "C:\dados/x\banco.db" this gives "banco.db", and a
  // bare "banco.db" gives an empty name.
  const qsizetype i = std::max(SpecIn.lastIndexOf(QLatin1Char('/')), SpecIn.lastIndexOf(QLatin1Char('\\')));
  return i < 0 ? QString() : SpecIn.mid(i + 1);
}

QString frmCopiaArquivo::DestinoNaPasta(const QString& pasta, const QString& origem) {
  QString p = pasta;
  // A folder that already ends in either separator is used as it is, so "/media/copia/" does not
  // get a second "/".
  if (!p.endsWith(QLatin1Char('/')) && !p.endsWith(QLatin1Char('\\'))) p += QDir::separator();
  return p + ExtraiNome(origem);
}

bool frmCopiaArquivo::Sobrescreve(const QString& Destino, BotaoPadrao padrao) {
  // The caller picks the default button: the database path passes Segundo so that Enter answers
  // No, and an ordinary file passes Primeiro.
  return MsgBox(Destino + QStringLiteral("\n\nArquivo já existe. Deseja sobrescrever o arquivo existente ?"),
                Icone::Pergunta, TituloAplicacao(), Botoes::SimNao, padrao) == Resposta::Sim;
}

qint64 frmCopiaArquivo::CopiarArquivo(const QString& Origem, const QString& Destino) {
  // Copying a file onto itself would destroy it before it is read.
  if (ArquivoSeguro::MesmoArquivo(Origem, Destino)) {
    MsgBox(QStringLiteral("O destino é o próprio arquivo de origem. Escolha outra pasta de destino."), Icone::Critico);
    return 0;
  }
  // The size is read before copying and is what the method returns on success. It is not a count
  // taken during the copy.
  const qint64 tamanho = QFileInfo(Origem).size();
  int mostrado = -1;
  auto progresso = [&](qint64 copiados, qint64 total) {
    const qint64 restante = total - copiados;
    // The percentage grows as the remaining bytes shrink. For a total of 2048 with 512 copied,
    // 1536 remain, 1536*100/2048 = 75, so the bar shows 25. A zero total shows 100 at once.
    const int pct = total > 0 ? static_cast<int>(100 - restante * 100 / total) : 100;
    pbCopiaArquivos->setValue(pct);
    // repaint draws at once instead of waiting for the queued update of setValue. It is done only
    // when the percentage has moved and the bar is visible, so repeated calls at the same
    // percentage cost nothing.
    if (pct != mostrado && pbCopiaArquivos->isVisible()) pbCopiaArquivos->repaint();
    mostrado = pct;
  };
  // A copy onto the database file puts another database in its place: it is
  // a restore, with the restore's checks and its safety copy, and the session
  // starts again on the file put in place. Its question defaults to No, as
  // the restore's own: one Enter does not replace the database.
  if (ArquivoSeguro::MesmoArquivo(Destino, Config::CaminhoBanco())) {
    const bool feita = ModRestauro::CopiaSobreBanco(
        Origem, this, [this, &Destino] { return Sobrescreve(Destino, BotaoPadrao::Segundo); }, progresso);
    pbCopiaArquivos->setValue(0);
    // The restore reports only success or failure, so the size taken before it stands for the
    // bytes copied.
    return feita ? tamanho : 0;
  }
  // The database's other files (its log files, the backup, the safety
  // copies) are written by the program alone.
  if (!ModArquivoBanco::DestinoLivre(Destino, windowTitle())) return 0;
  // The overwrite question is asked only when the destination already exists. A No returns 0
  // before anything is written.
  if (QFileInfo::exists(Destino) && !Sobrescreve(Destino, BotaoPadrao::Primeiro)) return 0;
  // The existing file is replaced only by a complete copy; a failed copy
  // leaves it as it was.
  QString erro;
  if (!ArquivoSeguro::Copia(Origem, Destino, &erro, 1024, progresso)) {
    MsgBox(QStringLiteral("Erro durante a copia...!, Tente novamente..."), Icone::Nenhum, TituloAplicacao());
    return 0;
  }
  // An empty source never calls the progress lambda during the copy, so the bar is set to 100 here
  // before the success message.
  if (tamanho == 0) progresso(0, 0);
  MsgBox(QStringLiteral("Arquivo copiado com sucesso."), Icone::Informacao, QStringLiteral("Copia com sucesso"));
  pbCopiaArquivos->setValue(0);
  return tamanho;
}

void frmCopiaArquivo::Copiar_Click() {
  if (caminhoOrigem->text().isEmpty()) {
    MsgBox(QStringLiteral("Você deve definir o nome e o caminho do arquivo de origem."), Icone::Critico);
    return;
  }
  if (caminhoDestino->text().isEmpty()) {
    MsgBox(QStringLiteral("Você deve definir o nome e caminho do arquivo de destino."), Icone::Critico);
    return;
  }
  const QString origem = caminhoOrigem->text();
  // The database is closed before any copy and reconnected at the end of this method.
  ConectaADO::FechaBanco();
  // The database file alone is whole only when its write-ahead log has been
  // folded into it.
  if (ArquivoSeguro::MesmoArquivo(origem, Config::CaminhoBanco()) && !ModArquivoBanco::ProntoParaCopia(origem))
    MsgBox(QStringLiteral("Erro durante a copia...!, Tente novamente..."), Icone::Nenhum, TituloAplicacao());
  else
    CopiarArquivo(origem, caminhoDestino->text());
  // The bar is reset on every path, including the refusal above, which never reaches
  // CopiarArquivo.
  pbCopiaArquivos->setValue(0);
  ConectaADO::ConectaBanco();
}

void frmCopiaArquivo::Encerra_Click() { close(); }

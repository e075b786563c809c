/*
 * Shows text files from the reports folder in a top-level window, one read-only tab per file.
 * Opening starts from the button or the Arquivo menu, goes through the open dialog (an installed
 * one when set) and ends in AbreArquivo, which adds the tab. Minimising is caught in changeEvent
 * and handled a turn later by tmrTray_Timer, which hides the window behind its tray icon; the
 * icon's clicks come back through IconeBandeja_Evento to restore it. The dialog and tray overrides
 * are function statics shared by every window of this class.
 */
#include "frmNotePad.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "Config.h"
#include "Janelas.h"
#include "Twips.h"

namespace {
// An empty function means the standard Qt file dialog is used.
frmNotePad::DialogoAbrir& Dialogo() {
  static frmNotePad::DialogoAbrir d;
  return d;
}
// Empty: the system is asked whether a tray exists; set: that answer is used instead.
std::optional<bool>& Bandeja() {
  static std::optional<bool> b;
  return b;
}
const char* const kTitulo = "Cantiluz - Pasta dos relatórios";
}  // namespace

void frmNotePad::DefineDialogo(DialogoAbrir d) { Dialogo() = std::move(d); }
void frmNotePad::DefineBandeja(std::optional<bool> disponivel) { Bandeja() = disponivel; }
bool frmNotePad::BandejaDisponivel() {
  return Bandeja() ? *Bandeja() : QSystemTrayIcon::isSystemTrayAvailable();
}

frmNotePad::frmNotePad() {
  setObjectName("frmNotePad");
  // Closing the window destroys it, and with it its tabs and its tray icon, which are its
  // children.
  setAttribute(Qt::WA_DeleteOnClose);
  // A window of its own, sizable, with a close box and no minimise or
  // maximise button.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QString::fromUtf8(kTitulo));
  setWindowIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  QFont fonte(QStringLiteral("Tahoma"));
  fonte.setPointSizeF(8.25);
  fonte.setBold(true);
  setFont(fonte);
  resize(Twips(9600), Twips(7200));

  mnuFile = menuBar()->addMenu(QStringLiteral("Arquivo"));
  mnuFile->setObjectName("mnuFile");
  mnuOpen = mnuFile->addAction(QStringLiteral("Abrir"));
  mnuOpen->setObjectName("mnuOpen");
  mnuFile->addSeparator();
  mnuExit = mnuFile->addAction(QStringLiteral("Sair"));
  mnuExit->setObjectName("mnuExit");
  connect(mnuOpen, &QAction::triggered, this, &frmNotePad::mnuOpen_Click);
  connect(mnuExit, &QAction::triggered, this, &frmNotePad::mnuExit_Click);

  auto* centro = new QWidget(this);
  auto* coluna = new QVBoxLayout(centro);
  auto* botoes = new QHBoxLayout;
  cmdVerRelatorios = new QPushButton(QStringLiteral("&Ver Relatórios"), centro);
  cmdVerRelatorios->setObjectName("cmdVerRelatorios");
  cmdFechar = new QPushButton(QStringLiteral("&Sair"), centro);
  cmdFechar->setObjectName("cmdFechar");
  botoes->addWidget(cmdVerRelatorios);
  botoes->addWidget(cmdFechar);
  botoes->addStretch(1);
  coluna->addLayout(botoes);
  Relatorios = new QTabWidget(centro);
  Relatorios->setObjectName("Relatorios");
  Relatorios->setTabsClosable(true);
  Relatorios->setDocumentMode(true);
  coluna->addWidget(Relatorios, 1);
  setCentralWidget(centro);
  connect(cmdVerRelatorios, &QPushButton::clicked, this, &frmNotePad::cmdVerRelatorios_Click);
  connect(cmdFechar, &QPushButton::clicked, this, &frmNotePad::cmdFechar_Click);
  // removeTab only takes the view out of the tab bar; it is deleted here so a closed file's view
  // does not outlive its tab.
  connect(Relatorios, &QTabWidget::tabCloseRequested, this, [this](int i) {
    QWidget* v = Relatorios->widget(i);
    Relatorios->removeTab(i);
    delete v;
  });

  IconeBandeja = new QSystemTrayIcon(windowIcon(), this);
  IconeBandeja->setObjectName("IconeBandeja");
  IconeBandeja->setToolTip(QStringLiteral("NotePad Container"));
  connect(IconeBandeja, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
    // A single or middle click maps to Outro, which IconeBandeja_Evento ignores.
    IconeBandeja_Evento(r == QSystemTrayIcon::DoubleClick ? EventoIcone::CliqueDuplo
                        : r == QSystemTrayIcon::Context   ? EventoIcone::CliqueDireito
                                                          : EventoIcone::Outro);
  });
}

frmNotePad::~frmNotePad() = default;

int frmNotePad::QuantosAbertos() const { return Relatorios->count(); }
// Null when i is out of range or the tab holds no text view.
QPlainTextEdit* frmNotePad::Visao(int i) const { return qobject_cast<QPlainTextEdit*>(Relatorios->widget(i)); }

void frmNotePad::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  // Only the first showing centres the window; later showings, such as coming back from the tray,
  // keep its position.
  if (posicionado_) return;
  posicionado_ = true;
  // Centred on the main window when there is one, else on the screen.
  QRect area;
  if (QMdiArea* mdi = Janelas::AreaMdi())
    area = mdi->window()->frameGeometry();
  else if (QScreen* s = screen())
    area = s->availableGeometry();
  // The window's centre is moved onto the area's centre; with neither a main window nor a screen
  // it stays where it was.
  if (area.isValid()) move(area.center() - rect().center());
}

// Shows the open dialog in the reports folder, text files first, and opens
// the chosen file. A cancelled dialog, or a file that cannot be read, changes
// nothing and shows nothing.
void frmNotePad::cmdVerRelatorios_Click() {
  const QString titulo = QStringLiteral("Open Text File");
  const QString filtro = QStringLiteral("Text Files (*.txt);;All files (*)");
  const QString pasta = Config::PastaArquivos();
  QString caminho;
  // An installed dialog takes the place of QFileDialog.
  if (Dialogo())
    caminho = Dialogo()(this, titulo, pasta, filtro);
  else
    caminho = QFileDialog::getOpenFileName(this, titulo, pasta, filtro);
  if (caminho.isEmpty()) return;
  AbreArquivo(caminho);
}

bool frmNotePad::AbreArquivo(const QString& caminho) {
  QFile f(caminho);
  // No view is created until the file has been read whole, so a failure leaves the tabs as they
  // were.
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = f.readAll();
  if (f.error() != QFileDevice::NoError) return false;
  auto* v = new QPlainTextEdit(Relatorios);
  v->setReadOnly(true);
  v->setLineWrapMode(QPlainTextEdit::NoWrap);
  // The reports place their columns by character: a fixed-pitch font.
  v->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // The reports are Latin-1 with CR LF line ends.
  QString texto = QString::fromLatin1(bytes);
  // Latin-1 maps every byte to one character, so decoding never fails; only CR LF pairs become LF,
  // and a lone CR stays in the text.
  texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  v->setPlainText(texto);
  v->setProperty("Caminho", QFileInfo(caminho).absoluteFilePath());
  // The same file opened twice gets a second tab; the tab shows the file name, while its tip and
  // the "Caminho" property hold the absolute path.
  const int i = Relatorios->addTab(v, QFileInfo(caminho).fileName());
  Relatorios->setTabToolTip(i, QFileInfo(caminho).absoluteFilePath());
  Relatorios->setCurrentIndex(i);
  return true;
}

void frmNotePad::cmdFechar_Click() { close(); }

void frmNotePad::changeEvent(QEvent* e) {
  QMainWindow::changeEvent(e);
  // Handled once the state change is over, as the old tray timer did.
  if (e->type() == QEvent::WindowStateChange && isMinimized())
    QTimer::singleShot(0, this, &frmNotePad::tmrTray_Timer);
}

void frmNotePad::tmrTray_Timer() {
  // Checked again because the window may have been restored, hidden or closed between the state
  // change and this call.
  if (!isMinimized() || !isVisible()) return;
  // Without a tray the window stays minimised where the desktop shows it:
  // hidden with no icon it could not be brought back.
  if (!BandejaDisponivel()) return;
  IconeBandeja->show();
  hide();
}

void frmNotePad::IconeBandeja_Evento(EventoIcone e) {
  // ocupado_ makes a call that arrives while an earlier one is still being handled return at once.
  if (ocupado_) return;
  ocupado_ = true;
  if (e == EventoIcone::CliqueDuplo || e == EventoIcone::CliqueDireito) {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    showMaximized();
    IconeBandeja->hide();
    raise();
    activateWindow();
  }
  ocupado_ = false;
}

void frmNotePad::closeEvent(QCloseEvent* e) {
  // The icon is hidden on close so it does not stay in the tray once the window is gone.
  IconeBandeja->hide();
  QMainWindow::closeEvent(e);
}

#pragma once
// The report-folder viewer "Cantiluz - Pasta dos relatórios": opens the text
// reports of the reports folder, read-only, each in a view of its own inside
// the window. Minimised it hides itself and shows an icon in the desktop's
// tray (where there is one); the icon's double click, or a right click, brings
// it back maximised.
//
// Unlike a container of other programs' windows, it takes in no window of
// another program: it shows the files itself.
#include <QMainWindow>
#include <QString>
#include <functional>
#include <optional>

class QAction;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSystemTrayIcon;
class QTabWidget;

class frmNotePad : public QMainWindow {
  Q_OBJECT
 public:
  frmNotePad();
  ~frmNotePad() override;

  QPushButton* cmdVerRelatorios;
  QPushButton* cmdFechar;
  QMenu* mnuFile;
  QAction* mnuOpen;
  QAction* mnuExit;
  QTabWidget* Relatorios;  // one read-only view per opened file
  QSystemTrayIcon* IconeBandeja;

  // Views of the opened files, in the order of their tabs.
  int QuantosAbertos() const;
  QPlainTextEdit* Visao(int i) const;

  void cmdVerRelatorios_Click();
  void mnuOpen_Click() { cmdVerRelatorios_Click(); }
  void cmdFechar_Click();
  void mnuExit_Click() { cmdFechar_Click(); }
  // The window was minimised: hide it behind its tray icon.
  void tmrTray_Timer();
  // Mouse activity over the tray icon: a double click or a right click
  // brings the window back maximised and removes the icon.
  enum class EventoIcone { CliqueDuplo, CliqueDireito, Outro };
  void IconeBandeja_Evento(EventoIcone e);

  // Opens a file in a new view; false (and nothing shown) when it cannot be read.
  bool AbreArquivo(const QString& caminho);

  // The open dialog: title, starting folder and filter; returns the chosen
  // path, empty when cancelled. Tests install their own.
  using DialogoAbrir = std::function<QString(QWidget* pai, const QString& titulo, const QString& pasta,
                                             const QString& filtro)>;
  static void DefineDialogo(DialogoAbrir d);
  // Whether the desktop has a tray; tests may force the answer.
  static void DefineBandeja(std::optional<bool> disponivel);
  static bool BandejaDisponivel();

 protected:
  void changeEvent(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  bool ocupado_ = false;     // an icon event is being handled
  bool posicionado_ = false;  // first shown centred on the main window
};

// The report-folder viewer: opening report files, the tray icon, closing.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTest>

#include "Config.h"
#include "Fixture.h"
#include "Janelas.h"
#include "ModSaida.h"
#include "frmNotePad.h"
#include "frmPrincipal.h"

namespace {
// Every test gets a reports folder that exists and a file dialog that never opens. The hook logs
// each call as "title|folder|filter" in dialogos and hands back the next path queued in escolhas;
// once the queue is empty it returns an empty string, which the window treats as a cancelled
// dialog.
class NotePad : public TesteBanco {
 protected:
  void SetUp() override {
    TesteBanco::SetUp();
    // mkpath also creates missing parents and succeeds when the folder already exists, so files
    // can be written there and the dialog can start there.
    QDir().mkpath(Config::PastaArquivos());
    frmNotePad::DefineDialogo([this](QWidget*, const QString& titulo, const QString& pasta, const QString& filtro) {
      dialogos << (titulo + "|" + pasta + "|" + filtro);
      // takeFirst consumes the queue in order, so the first command opened gets the first queued
      // path.
      return escolhas.isEmpty() ? QString() : escolhas.takeFirst();
    });
  }
  void TearDown() override {
    // Both hooks are static, and the dialog lambda captures this fixture, so they are cleared
    // before the fixture is destroyed.
    frmNotePad::DefineDialogo(nullptr);
    frmNotePad::DefineBandeja(std::nullopt);
    TesteBanco::TearDown();
  }
  // Writes the bytes exactly as given, with no text conversion, so a test controls line endings
  // and encoding. Returns the full path so it can be queued in escolhas.
  static QString Cria(const QString& nome, const QByteArray& bytes) {
    const QString c = QDir(Config::PastaArquivos()).filePath(nome);
    QFile f(c);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return c;
  }
  frmNotePad* Abre() {
    // Obtem returns the window's single instance and creates it when needed; processEvents lets
    // the show take effect before anything is checked.
    frmNotePad* v = JanelaUnica<frmNotePad>::Obtem();
    Janelas::MostraSemModal(v);
    QCoreApplication::processEvents();
    return v;
  }
  QStringList escolhas;
  QStringList dialogos;
};

TEST_F(NotePad, TwoFilesOpenedGiveTwoViewsWithTheirText) {
  // Both files use CRLF endings, and the second holds one byte that is not valid UTF-8; the
  // expectations below show how each is converted on loading.
  escolhas << Cria("Caixa_Mes_11.txt", "MOVIMENTO DO CAIXA\r\nTotal : R$ 1,00\r\n")
           << Cria("Mensalistas_NaoPagos 141226.txt", "EMISS\xC3O : 14/12/2026\r\n");
  frmNotePad* v = Abre();
  EXPECT_EQ(v->windowTitle(), QString::fromUtf8("Cantiluz - Pasta dos relatórios"));
  EXPECT_EQ(v->cmdVerRelatorios->text(), QString::fromUtf8("&Ver Relatórios"));
  QTest::mouseClick(v->cmdVerRelatorios, Qt::LeftButton);
  v->mnuOpen->trigger();  // "Arquivo", "Abrir": the same command
  ASSERT_EQ(v->QuantosAbertos(), 2);
  // Each CRLF comes out as a single newline.
  EXPECT_EQ(v->Visao(0)->toPlainText(), "MOVIMENTO DO CAIXA\nTotal : R$ 1,00\n");
  EXPECT_EQ(v->Visao(1)->toPlainText(), QString::fromUtf8("EMISSÃO : 14/12/2026\n"));
  EXPECT_TRUE(v->Visao(0)->isReadOnly());
  EXPECT_EQ(v->Relatorios->tabText(1), "Mensalistas_NaoPagos 141226.txt");
  ASSERT_EQ(dialogos.size(), 2);
  // The dialog starts in the reports folder, with the text-file filter first and the all-files
  // filter second.
  EXPECT_EQ(dialogos[0], "Open Text File|" + Config::PastaArquivos() + "|Text Files (*.txt);;All files (*)");

  // Each view closes on its own.
  emit v->Relatorios->tabCloseRequested(0);
  ASSERT_EQ(v->QuantosAbertos(), 1);
  EXPECT_EQ(v->Relatorios->tabText(0), "Mensalistas_NaoPagos 141226.txt");
  // Neither opening nor closing a view raises a message box.
  EXPECT_TRUE(caixas->Mostradas().empty());
}

TEST_F(NotePad, CancelledDialogOrUnreadableFileOpensNothing) {
  frmNotePad* v = Abre();
  QTest::mouseClick(v->cmdVerRelatorios, Qt::LeftButton);  // cancelled: no path
  // The second click gets a path to a file that was never created. It still opens no view, shows
  // no message and leaves the window up.
  escolhas << QDir(Config::PastaArquivos()).filePath("nao_existe.txt");
  QTest::mouseClick(v->cmdVerRelatorios, Qt::LeftButton);
  EXPECT_EQ(v->QuantosAbertos(), 0);
  EXPECT_EQ(dialogos.size(), 2);
  EXPECT_TRUE(caixas->Mostradas().empty());
  EXPECT_TRUE(v->isVisible());
}

TEST_F(NotePad, MinimisedItHidesBehindTheTrayIconAndComesBackMaximised) {
  // true makes the window act as if a system tray exists, whatever the desktop offers.
  frmNotePad::DefineBandeja(true);
  frmNotePad* v = Abre();
  EXPECT_EQ(v->IconeBandeja->toolTip(), "NotePad Container");
  EXPECT_FALSE(v->IconeBandeja->isVisible());
  // Looping twice checks that the icon hides after each restore and that the window can be
  // minimised again. A double click and a context request each bring it back.
  for (auto motivo : {QSystemTrayIcon::DoubleClick, QSystemTrayIcon::Context}) {
    v->showMinimized();
    QCoreApplication::processEvents();
    EXPECT_FALSE(v->isVisible());
    EXPECT_TRUE(v->IconeBandeja->isVisible());
    emit v->IconeBandeja->activated(QSystemTrayIcon::Trigger);  // a plain click: nothing
    EXPECT_FALSE(v->isVisible());
    emit v->IconeBandeja->activated(motivo);
    EXPECT_TRUE(v->isVisible());
    EXPECT_TRUE(v->isMaximized());
    EXPECT_FALSE(v->isMinimized());
    EXPECT_FALSE(v->IconeBandeja->isVisible());
  }
}

TEST_F(NotePad, WithoutATrayItStaysMinimisedWhereTheDesktopShowsIt) {
  // With no tray the window keeps showing when minimised, and the icon stays hidden.
  frmNotePad::DefineBandeja(false);
  frmNotePad* v = Abre();
  v->showMinimized();
  QCoreApplication::processEvents();
  EXPECT_TRUE(v->isVisible());
  EXPECT_FALSE(v->IconeBandeja->isVisible());
}

TEST_F(NotePad, SairAndTheMenuCloseIt) {
  frmNotePad* v = Abre();
  // Sair and the menu's exit both leave no current instance, so the next Abre builds a new window.
  QTest::mouseClick(v->cmdFechar, Qt::LeftButton);
  EXPECT_EQ(JanelaUnica<frmNotePad>::Atual(), nullptr);
  v = Abre();
  v->mnuExit->trigger();
  EXPECT_EQ(JanelaUnica<frmNotePad>::Atual(), nullptr);
}

TEST_F(NotePad, MainWindowMenuShowsItAndLeavingTheProgramClosesItFirst) {
  frmPrincipal* p = JanelaUnica<frmPrincipal>::Obtem();
  // The main window's item shows the viewer as a top-level window of its own.
  p->mnuAbrePasta->trigger();
  frmNotePad* v = JanelaUnica<frmNotePad>::Atual();
  ASSERT_NE(v, nullptr);
  EXPECT_TRUE(v->isVisible());
  EXPECT_TRUE(v->isWindow());
  p->mnuAbrePasta->trigger();  // shown again: the same window
  EXPECT_EQ(JanelaUnica<frmNotePad>::Atual(), v);

  // The queued Sim answers the exit confirmation. Sair ends by throwing FimDoPrograma, and by then
  // the viewer is already closed.
  caixas->Responde(Resposta::Sim);
  EXPECT_THROW(ModSaida::Sair(ModSaida::Via::mnuSair), FimDoPrograma);
  EXPECT_EQ(JanelaUnica<frmNotePad>::Atual(), nullptr);
}
}  // namespace

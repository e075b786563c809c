// The small windows: about, help, the two timed notices and the date-format
// tool.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <functional>
#include <vector>

#include "AvisoRegional.h"
#include "AvisoTemporizado.h"
#include "Banco.h"
#include "ConectaADO.h"
#include "Config.h"
#include "Datas.h"
#include "AbreJanela.h"
#include "Fixture.h"
#include "GravaErros.h"
#include "Janelas.h"
#include "ModGloboVar.h"
#include "ModImp.h"
#include "Relogio.h"
#include "frmAjuda.h"
#include "frmAviso.h"
#include "frmEntrada.h"
#include "frmFormataData.h"
#include "frmMensagem.h"
#include "frmPrincipal.h"
#include "frmSobre.h"

namespace {
// Adds no members to TesteBanco; each test below gets only what that fixture sets up.
class JanelasPequenas : public TesteBanco {
 protected:
};

TEST_F(JanelasPequenas, AboutShowsNameAndVersionAndClosesOnlyByOk) {
  frmPrincipal* p = JanelaUnica<frmPrincipal>::Obtem();
  p->show();
  // Opened through the shown main window's menu, so the form lands as an MDI child; the frame,
  // caption and position checks below read that subwindow.
  p->mnuSobre->trigger();
  Processa();
  frmSobre* s = JanelaUnica<frmSobre>::Atual();
  ASSERT_NE(s, nullptr);
  // The title is the running executable's base name plus " 1.0", so a test binary named app
  // expects "app 1.0".
  EXPECT_EQ(s->LblTitulo->text(), QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + " 1.0");
  EXPECT_FALSE(s->LblEmpresa->text().isEmpty());
  EXPECT_EQ(s->cmdOk->text(), "&Ok");

  auto* sub = qobject_cast<QMdiSubWindow*>(s->parentWidget());
  ASSERT_NE(sub, nullptr);  // inside the main window
  EXPECT_EQ(sub->windowTitle(), "Sobre o autor");
  // With no close button on the frame, the only ways out are the ones the form itself offers.
  EXPECT_FALSE(sub->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(sub->pos(), QPoint(200, 7));

  // Escape must not close it: after the key the window is still registered and visible, and only
  // the Ok click that follows closes it.
  QTest::keyClick(s, Qt::Key_Escape);
  Processa();
  ASSERT_NE(JanelaUnica<frmSobre>::Atual(), nullptr);
  EXPECT_TRUE(s->isVisible());

  QTest::mouseClick(s->cmdOk, Qt::LeftButton);
  Processa();
  EXPECT_EQ(JanelaUnica<frmSobre>::Atual(), nullptr);
  // An empty subwindow list shows the frame went away with the form, not just the form hidden
  // inside it.
  EXPECT_TRUE(p->AreaMdi->subWindowList().isEmpty());
}

TEST_F(JanelasPequenas, HelpHoldsTheGuideAndClosesByEscOrClose) {
  const QString guia = frmAjuda::TextoAjuda();
  const QStringList titulos = {"INICIANDO:", "ENTRADA DE VEICULOS:", "CANCELANDO TICKET:", "SAIDA DE VEICULOS :",
                               "TARIFAS :", "INSERINDO LOGOMARCA:", "CONTROLE DE MENSALIDADE :", "CONVÊNIO:",
                               "SERVIÇOS ADICIONAIS :", "CONFIGURANDO IMPRESSORA MATRICIAL :", "IMPORTANTE:"};
  // Each heading must sit between "=" lines and come later than the one before; starting at 0 also
  // rejects a first heading at offset 0, and a missing heading gives -1 and fails.
  qsizetype antes = 0;
  for (const QString& t : titulos) {
    const qsizetype i = guia.indexOf("=\n" + t + "\n=");
    EXPECT_GT(i, antes) << t.toStdString();
    antes = i;
  }

  // Two rounds, Escape inside the read-only text and then the Fechar button; each round calls
  // Obtem again because the round before must have left Atual null.
  for (bool porEsc : {true, false}) {
    frmAjuda* a = JanelaUnica<frmAjuda>::Obtem();
    Janelas::MostraFilho(a);
    EXPECT_EQ(a->windowTitle(), "Ajuda");
    EXPECT_TRUE(a->txtAjuda->isReadOnly());
    EXPECT_EQ(a->txtAjuda->toPlainText(), guia);
    if (porEsc) {
      // Focus goes to the text box so the Escape is sent there, checking that the read-only editor
      // does not swallow the key.
      a->txtAjuda->setFocus();
      QTest::keyClick(a->txtAjuda, Qt::Key_Escape);
    } else {
      QTest::mouseClick(a->cmdFechar, Qt::LeftButton);
    }
    Processa();
    EXPECT_EQ(JanelaUnica<frmAjuda>::Atual(), nullptr) << porEsc;
  }
}

TEST_F(JanelasPequenas, OpenChildComesToTheFrontWithoutLoadingAgain) {
  frmPrincipal* p = JanelaUnica<frmPrincipal>::Obtem();
  p->show();
  p->mnuAjuda->trigger();
  frmAjuda* a = JanelaUnica<frmAjuda>::Atual();
  ASSERT_NE(a, nullptr);
  auto* sub = qobject_cast<QMdiSubWindow*>(a->parentWidget());
  ASSERT_NE(sub, nullptr);
  EXPECT_TRUE(sub->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(sub->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  // A marker text in the open help window; when help is triggered again after the about box took
  // the front, the same instance must come back with the marker intact, so nothing was reloaded.
  a->txtAjuda->setPlainText("lido até aqui");
  p->mnuSobre->trigger();
  EXPECT_EQ(p->AreaMdi->activeSubWindow()->widget(), JanelaUnica<frmSobre>::Atual());
  p->mnuAjuda->trigger();
  EXPECT_EQ(JanelaUnica<frmAjuda>::Atual(), a);
  EXPECT_EQ(a->txtAjuda->toPlainText(), QStringLiteral("lido até aqui"));
  EXPECT_EQ(p->AreaMdi->activeSubWindow()->widget(), a);
  // Two subwindows, help and about: triggering help a second time added none.
  EXPECT_EQ(p->AreaMdi->subWindowList().size(), 2);
}

// The two timed notices: borderless, each with its own text, closed by the
// first tick of its timer.
TEST_F(JanelasPequenas, TimedNoticesShowTheirTextAndCloseThemselves) {
  // Set before frmMensagem is obtained, since its label is expected to show this text.
  ModGloboVar::TextoMensagem = "QUALQUER AVISO";
  struct Caso {
    std::function<AvisoTemporizado*()> abre;
    std::function<QString(AvisoTemporizado*)> texto;
    QString esperado;
    int intervalo;
    QSize tamanho;
  };
  // The first notice has a fixed text and a 3000 ms timer, the second shows TextoMensagem with
  // 2500 ms; both sizes are compared exactly.
  const std::vector<Caso> casos = {
      {[] { return JanelaUnica<frmAviso>::Obtem(); },
       [](AvisoTemporizado* w) { return static_cast<frmAviso*>(w)->Label1->text(); },
       QStringLiteral("Atenção !!! Verifique se a impressora está ligada, antes de imprimir ticket."), 3000,
       QSize(414, 94)},
      {[] { return JanelaUnica<frmMensagem>::Obtem(); },
       [](AvisoTemporizado* w) { return static_cast<frmMensagem*>(w)->LblMens->text(); }, "QUALQUER AVISO", 2500,
       QSize(508, 187)},
  };
  for (const Caso& c : casos) {
    AvisoTemporizado* w = c.abre();
    w->show();
    EXPECT_EQ(c.texto(w), c.esperado);
    EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(w->size(), c.tamanho);
    EXPECT_TRUE(w->Timer1->isActive());
    EXPECT_EQ(w->Timer1->interval(), c.intervalo);
    // The QPointer becomes null only when the widget is deleted, so the check after the tick
    // proves the notice deleted itself rather than just hiding.
    QPointer<AvisoTemporizado> vivo(w);
    // The tick slot is called directly instead of waiting out the interval.
    w->Timer1_Timer();
    Processa();
    EXPECT_TRUE(vivo.isNull()) << c.esperado.toStdString();
  }
}

TEST_F(JanelasPequenas, DateFormatToolWritesTheSettingAndTellsTheWindows) {
  // Counts every FormatoDataMudou emitted by the shared instance during the whole test.
  QSignalSpy aviso(AvisoRegional::Instancia(), &AvisoRegional::FormatoDataMudou);
  frmFormataData* f = JanelaUnica<frmFormataData>::Obtem();
  Janelas::MostraSemModal(f);
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Configurações regionais"));
  EXPECT_EQ(f->Label1->text(), "Formato da data abreviada:");
  EXPECT_EQ(f->Text1->text(), "dd/MM/yyyy");

  // Applied unchanged: written back and announced.
  QTest::mouseClick(f->Command1, Qt::LeftButton);
  // Even a pattern left unchanged is written and announced once.
  EXPECT_EQ(aviso.count(), 1);

  // Cleared first because keyClicks appends to the dd/MM/yyyy already in the box.
  f->Text1->clear();
  QTest::keyClicks(f->Text1, "yyyy-MM-dd");
  QTest::mouseClick(f->Command1, Qt::LeftButton);
  // caixas records the message boxes raised; none for a valid pattern.
  EXPECT_TRUE(caixas->Mostradas().empty());
  ASSERT_EQ(aviso.count(), 2);
  // The signal's first argument carries the new pattern.
  EXPECT_EQ(aviso.last().at(0).toString(), "yyyy-MM-dd");
  // The new pattern reaches the in-memory setting, the date helper (14 Dec 2026 becomes
  // 2026-12-14) and the Regional/DataCurta key of the INI file.
  EXPECT_EQ(Config::FormatoDataCurta(), "yyyy-MM-dd");
  EXPECT_EQ(Datas::DataCurta(QDate(2026, 12, 14)), "2026-12-14");
  EXPECT_EQ(QSettings(Config::CaminhoIni(), QSettings::IniFormat).value("Regional/DataCurta").toString(),
            "yyyy-MM-dd");
  // Applying does not close the tool.
  EXPECT_TRUE(f->isVisible());
}

// After the tool changes the short-date format, every date the program shows
// or writes takes it: the entry desk, a stored date read for display, the
// printed entry ticket and the error log; a new start reads it back.
TEST_F(JanelasPequenas, EveryDateShownOrWrittenFollowsTheNewFormat) {
  frmFormataData* f = JanelaUnica<frmFormataData>::Obtem();
  Janelas::MostraSemModal(f);
  // selectAll before typing so the keys replace the whole pattern instead of appending.
  f->Text1->selectAll();
  QTest::keyClicks(f->Text1, "yyyy.MM.dd");
  QTest::mouseClick(f->Command1, Qt::LeftButton);
  // An ASSERT, since every later check presumes the pattern was accepted.
  ASSERT_TRUE(caixas->Mostradas().empty());

  frmEntrada* e = JanelaUnica<frmEntrada>::Obtem();
  Janelas::MostraFilho(e);
  QTest::keyClicks(e->txtPlaca, "abc1234");

  // Stored with Relogio's today and now, then read back through a Recordset whose Texto() must
  // render the values in the new format.
  Conexao.Execute("Insert Into Movto (DataMov, Entrada, NTicket, Placa) Values (?, ?, 5, 'ABC1234')",
                  {Relogio::Hoje(), Relogio::Agora()});
  Recordset rs;
  rs.Open("Select * From Movto Where NTicket = 5", Conexao);

  ModImp::DadosTicket ticket;
  ticket.entrada = Relogio::Agora();

  // Logging an error writes a dated line to the log file, read back as Latin-1.
  GravaErros::TrataErro("teste");
  QFile log(Config::CaminhoLogErros());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QString registro = QString::fromLatin1(log.readAll());

  const QList<std::pair<const char*, QString>> vistos = {
      {"entry desk", e->txtDataEntrada->text()},
      {"stored date and time", rs.Fields("Entrada").Texto()},
      {"stored date", rs.Fields("DataMov").Texto()},
      {"entry ticket", ModImp::MontaTicket(ticket).entrada},
  };
  // The expectations take Relogio's now as 14 Dec 2026 10:00:00; only the date part follows the
  // pattern, and the time keeps HH:mm:ss.
  const QList<QString> esperados = {"2026.12.14 10:00:00", "2026.12.14 10:00:00", "2026.12.14",
                                    "Entrada : 2026.12.14 10:00:00"};
  for (int i = 0; i < vistos.size(); ++i) EXPECT_EQ(vistos[i].second, esperados[i]) << vistos[i].first;
  EXPECT_TRUE(registro.contains("Data           : 2026.12.14 10:00:00")) << registro.toStdString();

  // A new start of the program reads the saved format before any date shows.
  Config::Recarrega();
  // Recarrega rereads the settings, so yyyy.MM.dd coming back shows it was saved and not just held
  // in memory; 2 Jan 2026 gives 2026.01.02, zero-padded.
  EXPECT_EQ(Config::FormatoDataCurta(), "yyyy.MM.dd");
  EXPECT_EQ(Datas::DataCurta(QDate(2026, 1, 2)), "2026.01.02");
}

TEST_F(JanelasPequenas, DateFormatToolRefusesAPatternItCannotUse) {
  QSignalSpy aviso(AvisoRegional::Instancia(), &AvisoRegional::FormatoDataMudou);
  frmFormataData* f = JanelaUnica<frmFormataData>::Obtem();
  Janelas::MostraSemModal(f);
  // Refused patterns: time only, no year, empty, and plain text with no date fields.
  for (const char* ruim : {"HH:mm", "dd/MM", "", "texto"}) {
    // Limpa empties the recorded boxes so each pattern is judged on exactly one box of its own.
    caixas->Limpa();
    f->Text1->setText(ruim);
    QTest::mouseClick(f->Command1, Qt::LeftButton);
    ASSERT_EQ(caixas->Mostradas().size(), 1u) << ruim;
    EXPECT_EQ(caixas->Mostradas()[0].texto, QStringLiteral("Não foi possível completar a operação!"));
    EXPECT_EQ(caixas->Mostradas()[0].titulo, "Erro");
    EXPECT_EQ(caixas->Mostradas()[0].icone, Icone::Informacao);
    // After each refusal the setting stays at the default dd/MM/yyyy and the tool stays open.
    EXPECT_EQ(Config::FormatoDataCurta(), "dd/MM/yyyy");
    EXPECT_TRUE(f->isVisible());
  }
  // No refused pattern emits the signal.
  EXPECT_EQ(aviso.count(), 0);
  EXPECT_EQ(Datas::DataCurta(QDate(2026, 12, 14)), "14/12/2026");
}
// A settings file that cannot be written is told as the tool's failure, and
// the format stays as it was.
TEST_F(JanelasPequenas, DateFormatToolTellsASettingsFileItCannotWrite) {
  // Reading the setting first loads it before the INI is replaced, so the unchanged value checked
  // at the end comes from that earlier read.
  Config::FormatoDataCurta();  // settings read before the file goes bad
  QFile::remove(Config::CaminhoIni());
  // A directory at the INI path makes writing the file fail.
  ASSERT_TRUE(QDir().mkpath(Config::CaminhoIni()));  // a folder where the file should be
  QSignalSpy aviso(AvisoRegional::Instancia(), &AvisoRegional::FormatoDataMudou);
  frmFormataData* f = JanelaUnica<frmFormataData>::Obtem();
  Janelas::MostraSemModal(f);
  f->Text1->setText("yyyy.MM.dd");
  QTest::mouseClick(f->Command1, Qt::LeftButton);
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, QStringLiteral("Não foi possível completar a operação!"));
  EXPECT_EQ(caixas->Mostradas()[0].titulo, "Erro");
  // The failed write leaves both the setting and the date formatting on the old pattern.
  EXPECT_EQ(Config::FormatoDataCurta(), "dd/MM/yyyy");
  EXPECT_EQ(Datas::DataCurta(QDate(2026, 12, 14)), "14/12/2026");
  EXPECT_EQ(aviso.count(), 0);
}
}  // namespace

// The main window's load (start-up housekeeping), its clock and the schedule
// of the text reports.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include "ArquivoTexto.h"
#include "ConectaADO.h"
#include "Config.h"
#include "Datas.h"
#include "Fixture.h"
#include "Janelas.h"
#include "ModAgenda.h"
#include "ModGloboVar.h"
#include "Relogio.h"
#include "frmPrincipal.h"

namespace {
// Reads the whole file as Latin-1 text, or returns an empty string when it cannot be opened, so a
// missing error log fails the later contains() checks instead of stopping the test.
QString LeArquivo(const QString& caminho) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromLatin1(f.readAll());
}

class Principal : public TesteBanco {
 protected:
  // ModAgenda is cleared before the base teardown, so reports registered by one test, including
  // the recorders and the throwing report below, do not carry over into the next.
  void TearDown() override {
    ModAgenda::Limpa();
    TesteBanco::TearDown();
  }
  // Creates the main window, which runs its load.
  frmPrincipal* Carrega() { return JanelaUnica<frmPrincipal>::Obtem(); }
  // Deletes the single main window if one exists; the next Carrega then builds a new one and runs
  // the load again, which each loop below needs so that every case meets its own start-up
  // housekeeping.
  void Fecha() {
    if (frmPrincipal* p = JanelaUnica<frmPrincipal>::Atual()) delete p;
  }
  // Hour, minute and second default to zero, so Em(2024, 1, 1) is midnight at the start of that
  // day.
  static QDateTime Em(int a, int m, int d, int h = 0, int mi = 0, int s = 0) {
    return QDateTime(QDate(a, m, d), QTime(h, mi, s));
  }
  // Reads the first value of a one-value query as an int, such as a count or a counter column.
  static int Conta(const QString& sql, const Params& p = {}) { return Conexao.Valor(sql, p).toInt(); }
};

// Ticket and order counters reset to 1 only above 10000; 10000 itself and 0 stay as they are.
TEST_F(Principal, CounterWrapsAboveTenThousandAndOrderOnlyWhenTicketDidNot) {
  struct Caso {
    int ticket, pedido, ticketDepois, pedidoDepois;
  };
  // In the fourth case the ticket wraps (10001 to 1), so the order keeps 10001 through that load
  // and wraps only at a later start, as the check after the loop shows.
  const Caso casos[] = {
      {10000, 10000, 10000, 10000},
      {10001, 10000, 1, 10000},
      {10000, 10001, 10000, 1},
      {10001, 10001, 1, 10001},  // the order waits for a start in which the ticket does not wrap
      {0, 0, 0, 0},
  };
  // The housekeeping happens at load only, so each case sets the counters, opens a window, checks,
  // and closes it.
  for (const Caso& c : casos) {
    Conexao.Execute("Update Contador Set UltimoTicket = ?, UltimoPedido = ?", {c.ticket, c.pedido});
    Carrega();
    EXPECT_EQ(Conta("Select UltimoTicket From Contador"), c.ticketDepois) << c.ticket << "/" << c.pedido;
    EXPECT_EQ(Conta("Select UltimoPedido From Contador"), c.pedidoDepois) << c.ticket << "/" << c.pedido;
    Fecha();
  }
  // The waiting order number wraps at the next start.
  Conexao.Execute("Update Contador Set UltimoTicket = 5, UltimoPedido = 10001");
  Carrega();
  EXPECT_EQ(Conta("Select UltimoPedido From Contador"), 1);
}

// Only the last row in table order counts: B at 5000 or 6000 becomes 0, B at 4999 stays, and A is
// never changed, even at 7000.
TEST_F(Principal, LastExpenseInTableOrderWrapsFromFiveThousand) {
  struct Caso {
    int primeiro, ultimo, ultimoDepois;
  };
  const Caso casos[] = {{7000, 4999, 4999}, {1, 5000, 0}, {2, 6000, 0}};
  for (const Caso& c : casos) {
    Conexao.Execute("Delete From Despesa");
    Conexao.Execute("Insert Into Despesa (Codigo, DataMov, Desc, Valor) Values (?, ?, 'A', 0)",
                    {c.primeiro, Relogio::Agora()});
    Conexao.Execute("Insert Into Despesa (Codigo, DataMov, Desc, Valor) Values (?, ?, 'B', 0)",
                    {c.ultimo, Relogio::Agora()});
    Carrega();
    EXPECT_EQ(Conta("Select Codigo From Despesa Where Desc = 'B'"), c.ultimoDepois) << c.ultimo;
    EXPECT_EQ(Conta("Select Codigo From Despesa Where Desc = 'A'"), c.primeiro);
    Fecha();
  }
  // An empty expense table goes through the load without a row being added.
  Conexao.Execute("Delete From Despesa");
  Carrega();
  EXPECT_EQ(Conta("Select Count(*) From Despesa"), 0);
}

// Each of the six moments gets a row in all six tables; the three in 2024 are the ones deleted,
// while the last second of 2023 and the first of 2025 stay.
TEST_F(Principal, PurgesTheRowsOfTheYearBeforeLastOnly) {
  // The clock stands in 2026: 2024 goes, 2025 and 2023 stay.
  const QDateTime momentos[] = {Em(2023, 12, 31, 23, 59, 59), Em(2024, 1, 1), Em(2024, 6, 15, 12),
                                Em(2024, 12, 31, 23, 59, 59), Em(2025, 1, 1), Em(2025, 12, 14, 10)};
  const int apagados = 3;
  for (const QDateTime& m : momentos) {
    Conexao.Execute("Insert Into Movto (DataMov, NTicket, Cancelados) Values (?, 7, 0)", {m});
    Conexao.Execute("Insert Into MovCaixa (Operador, Abertura, Fechamento, Status) Values ('A', ?, ?, 1)", {m, m});
    Conexao.Execute("Insert Into Despesa (Codigo, DataMov) Values (1, ?)", {m});
    Conexao.Execute("Insert Into HistServicos (DataMov, Placa) Values (?, 'ABC1234')", {m});
    Conexao.Execute("Insert Into HistMensalistas (DataMov, Placa) Values (?, 'ABC1234')", {m});
    Conexao.Execute("Insert Into HistConvenio (DataMov, Placa) Values (?, 'ABC1234')", {m});
  }
  // An open cash period (no closing time) of that year is never purged.
  Conexao.Execute("Insert Into MovCaixa (Operador, Abertura, Status) Values ('B', ?, 0)", {Em(2024, 3, 3)});

  Carrega();

  // Six moments minus the three in 2024 leaves three rows in each table.
  const int restantes = std::size(momentos) - apagados;
  EXPECT_EQ(Conta("Select Count(*) From Movto"), restantes);
  EXPECT_EQ(Conta("Select Count(*) From MovCaixa Where Operador = 'A'"), restantes);
  // The open 'B' period is dated 2024 but has no closing time, and it still stays after the load.
  EXPECT_EQ(Conta("Select Count(*) From MovCaixa Where Operador = 'B'"), 1);
  EXPECT_EQ(Conta("Select Count(*) From Despesa"), restantes);
  EXPECT_EQ(Conta("Select Count(*) From HistServicos"), restantes);
  EXPECT_EQ(Conta("Select Count(*) From HistMensalistas"), restantes);
  EXPECT_EQ(Conta("Select Count(*) From HistConvenio"), restantes);
  EXPECT_EQ(Conta("Select Count(*) From Movto Where DataMov Like '2024%'"), 0);
}

// Three days is the boundary: cancelled 3 days and 60 s ago is deleted, cancelled 2 days 23 hours
// ago stays. A ticket-zero row is deleted whatever its date and flag.
TEST_F(Principal, CancelledStaysOlderThanThreeDaysAndTicketZeroAreDeleted) {
  const QDateTime agora = Relogio::Agora();
  struct Caso {
    const char* placa;
    QDateTime dataMov;
    bool cancelado;
    int ticket;
    bool fica;
  };
  const Caso casos[] = {
      {"VELHO01", agora.addDays(-3).addSecs(-60), true, 1, false},
      {"NOVO001", agora.addDays(-3).addSecs(3600), true, 2, true},  // 2 days 23 hours
      {"ANTIGO1", agora.addDays(-300), false, 3, true},             // not cancelled: never by this one
      {"ZERO001", agora, false, 0, false},
  };
  for (const Caso& c : casos)
    Conexao.Execute("Insert Into Movto (DataMov, Placa, Cancelados, NTicket) Values (?, ?, ?, ?)",
                    {c.dataMov, c.placa, c.cancelado, c.ticket});
  Carrega();
  for (const Caso& c : casos)
    EXPECT_EQ(Conta("Select Count(*) From Movto Where Placa = ?", {c.placa}), c.fica ? 1 : 0) << c.placa;
}

// Due before the current moment gives NÃO and due after gives SIM, whatever the flag was. AGORA
// keeps its odd flag "XYZ", which shows that a due time equal to the load's now falls on neither
// side.
TEST_F(Principal, PaidFlagsFollowTheDueDate) {
  const QDate hoje = Relogio::Hoje();
  struct Caso {
    const char* nome;
    QDateTime vencto;
    const char* antes;
    const char* depois;
  };
  const Caso casos[] = {
      {"ONTEM", QDateTime(hoje.addDays(-1), QTime(0, 0)), "SIM", "NÃO"},
      {"HOJE", QDateTime(hoje, QTime(0, 0)), "SIM", "NÃO"},
      {"AMANHA", QDateTime(hoje.addDays(1), QTime(0, 0)), "NÃO", "SIM"},
      {"AGORA", Relogio::Agora(), "XYZ", "XYZ"},  // due this very moment: keeps its flag
  };
  for (const Caso& c : casos)
    Conexao.Execute("Insert Into Mensalidades (Nome, DataVencto, Pago, Status) Values (?, ?, ?, 'INATIVO')",
                    {c.nome, c.vencto, c.antes});
  Carrega();
  for (const Caso& c : casos)
    EXPECT_EQ(Conexao.Valor("Select Pago From Mensalidades Where Nome = ?", {c.nome}).toString(),
              QString::fromUtf8(c.depois))
        << c.nome;
}

// The operator global is emptied and the files folder removed beforehand, so the checks below show
// that the load fills the operator from the Operador table and creates the folder.
TEST_F(Principal, LoadShowsCaptionPanelsOperatorAndCreatesTheReportFolder) {
  Conexao.Execute("Update Empresa Set Nome = 'ESTACIONAMENTO CENTRAL'");
  Conexao.Execute("Update Operador Set Operador = 'ANTERIOR'");
  ModGloboVar::OperadorAtual.clear();
  QDir(Config::PastaArquivos()).removeRecursively();

  frmPrincipal* p = Carrega();

  EXPECT_EQ(p->windowTitle(), "ESTACIONAMENTO CENTRAL");
  EXPECT_EQ(ModGloboVar::OperadorAtual, "ANTERIOR");
  EXPECT_EQ(p->Panels(1)->text(), "segunda-feira, 14 de dezembro de 2026");
  EXPECT_EQ(p->Panels(2)->text(),
            QStringLiteral("(Cadastra Clientes - F2)(Entrada - F3)(Saida - F4)(Caixa - F5)(Consulta - F6)(Serviços - F9)"));
  EXPECT_EQ(p->Panels(3)->text(), "ANTERIOR");
  EXPECT_TRUE(QFileInfo(Config::PastaArquivos()).isDir());
  // A load without faults writes no error log.
  EXPECT_FALSE(QFile::exists(Config::CaminhoLogErros()));

  // Others write the panels through Janelas.
  Janelas::DefinePainel(2, "EXISTEM  3 VEICULOS NO PÁTIO");
  EXPECT_EQ(p->Panels(2)->text(), QStringLiteral("EXISTEM  3 VEICULOS NO PÁTIO"));
}

// Logo.jpg holds bytes that are not an image. The later checks show that the counter still wraps
// (10001 to 1), the ticket-zero row is still deleted and panel 3 is still filled after the logo
// step fails.
TEST_F(Principal, UnreadableLogoIsLoggedAndTheOtherStepsStillRun) {
  QFile logo(QDir(Pasta()).filePath("Logo.jpg"));
  ASSERT_TRUE(logo.open(QIODevice::WriteOnly));
  logo.write("isto nao e uma figura");
  logo.close();
  Conexao.Execute("Update Contador Set UltimoTicket = 10001");
  Conexao.Execute("Insert Into Movto (DataMov, NTicket) Values (?, 0)", {Relogio::Agora()});

  frmPrincipal* p = Carrega();

  const QString log = LeArquivo(Config::CaminhoLogErros());
  EXPECT_TRUE(log.contains("Origem         : Carregamento da tela Principal: figura de fundo")) << log.toStdString();
  // The title is the fixture's company name, since this test does not change Empresa.
  EXPECT_EQ(p->windowTitle(), "ESTACIONAMENTO");
  EXPECT_EQ(Conta("Select UltimoTicket From Contador"), 1);
  EXPECT_EQ(Conta("Select Count(*) From Movto"), 0);
  EXPECT_FALSE(p->Panels(3)->text().isEmpty());
  EXPECT_TRUE(caixas->Mostradas().empty());  // logged without a box
}

// The first load shows the built-in background, and a valid 123x45 logo then replaces it. The
// EXPECT_NE shows that the built-in image has a different size, so the size check can tell the two
// apart.
TEST_F(Principal, LogoReplacesTheBuiltInBackground) {
  frmPrincipal* p = Carrega();
  const QSize padrao = p->AreaMdi->Figura().size();
  EXPECT_FALSE(p->AreaMdi->Figura().isNull());
  Fecha();

  QImage img(123, 45, QImage::Format_RGB32);
  img.fill(Qt::red);
  ASSERT_TRUE(img.save(QDir(Pasta()).filePath("Logo.jpg"), "JPG"));
  p = Carrega();
  EXPECT_EQ(p->AreaMdi->Figura().size(), QSize(123, 45));
  EXPECT_NE(padrao, QSize(123, 45));
}

// The timer runs once a second, but the test calls Timer1_Timer directly so that each tick lands
// on the clock it has set. Panel 4 shows HH:mm:ss, while panel 1 keeps the date of the load after
// midnight.
TEST_F(Principal, ClockTickShowsTheTimeAndPanelOneKeepsTheStartDate) {
  Relogio::Fixa(Em(2026, 12, 14, 23, 59, 59));
  frmPrincipal* p = Carrega();
  EXPECT_EQ(p->Timer1->interval(), 1000);
  EXPECT_TRUE(p->Timer1->isActive());
  p->Timer1_Timer();
  EXPECT_EQ(p->Panels(4)->text(), "23:59:59");
  Relogio::Avanca(1);
  p->Timer1_Timer();
  EXPECT_EQ(p->Panels(4)->text(), "00:00:00");
  EXPECT_EQ(p->Panels(1)->text(), "segunda-feira, 14 de dezembro de 2026");
}

// --- the schedule of the text reports

TEST(Agenda, HourOfTheReports) {
  // NaHora runs on Monday, Wednesday, Thursday and Friday at or after 17:00, when the last run
  // date is not that day; an empty date means no run yet.
  struct Caso {
    QDateTime agora;
    QDate ultima;
    bool roda;
  };
  const QDate seg(2026, 12, 14);  // a Monday
  const Caso casos[] = {
      {QDateTime(seg, QTime(17, 0, 0)), {}, true},
      {QDateTime(seg, QTime(17, 0, 3)), {}, true},  // the 17:00:00 tick was missed
      {QDateTime(seg, QTime(16, 59, 59)), {}, false},
      {QDateTime(seg, QTime(17, 0, 0)), seg, false},                  // already run today
      {QDateTime(seg, QTime(17, 0, 0)), seg.addDays(-7), true},      // last week's run
      {QDateTime(seg.addDays(1), QTime(17, 0, 0)), {}, false},        // Tuesday
      {QDateTime(seg.addDays(2), QTime(17, 0, 0)), {}, true},         // Wednesday
      {QDateTime(seg.addDays(3), QTime(17, 30, 0)), {}, true},        // Thursday
      {QDateTime(seg.addDays(4), QTime(23, 59, 59)), {}, true},       // Friday
      {QDateTime(seg.addDays(5), QTime(17, 0, 0)), {}, false},        // Saturday
      {QDateTime(seg.addDays(6), QTime(17, 0, 0)), {}, false},        // Sunday
  };
  for (const Caso& c : casos)
    EXPECT_EQ(ModAgenda::NaHora(c.agora, c.ultima), c.roda) << c.agora.toString().toStdString();
}

// Every named report is replaced with a recorder, so tests see which reports ran and in what order
// without producing them.
class AgendaNaTela : public Principal {
 protected:
  void SetUp() override {
    Principal::SetUp();
    for (const QString& n : ModAgenda::Nomes()) ModAgenda::Registra(n, [this, n] { rodados.append(n); });
  }
  QStringList rodados;
};

// At 16:59:59 nothing runs. The tick at 17:00:03 runs all six in the order of Nomes(), and later
// ticks that day, at 17:00:04 and 18:00:04, run none.
TEST_F(AgendaNaTela, MondayRunsTheSixReportsOnceInOrderEvenIfTheFirstTickWasMissed) {
  Relogio::Fixa(Em(2026, 12, 14, 16, 59, 59));
  frmPrincipal* p = Carrega();
  p->Timer1_Timer();
  EXPECT_TRUE(rodados.isEmpty());
  Relogio::Avanca(4);  // 17:00:03: the ticks of 17:00:00 to 17:00:02 were missed
  p->Timer1_Timer();
  EXPECT_EQ(rodados, ModAgenda::Nomes());
  EXPECT_EQ(ModAgenda::Nomes(), (QStringList{"ListaClienteNao", "ListaClienteSim", "MovCaixaMes", "RelDespesas",
                                             "RelServicos", "RelMensalistas"}));
  Relogio::Avanca(1);
  p->Timer1_Timer();
  Relogio::Avanca(3600);
  p->Timer1_Timer();
  EXPECT_EQ(rodados.size(), 6);

  // A restart later that day does not run them again: the day is kept.
  EXPECT_EQ(QSettings(Config::CaminhoIni(), QSettings::IniFormat).value("Agenda/UltimaExecucao").toString(),
            "2026-12-14");
  // After a restart the stored date, not in-memory state, keeps the reports from running twice.
  Fecha();
  p = Carrega();
  p->Timer1_Timer();
  EXPECT_EQ(rodados.size(), 6);
}

// These are the 15th, 19th and 20th, a Tuesday, Saturday and Sunday. Two ticks each, at 17:00:00
// and 17:00:01, run nothing, while Wednesday the 16th runs all six.
TEST_F(AgendaNaTela, NoReportsOnTuesdaySaturdayOrSunday) {
  frmPrincipal* p = Carrega();
  for (int dia : {15, 19, 20}) {
    Relogio::Fixa(Em(2026, 12, dia, 17, 0, 0));
    p->Timer1_Timer();
    Relogio::Avanca(1);
    p->Timer1_Timer();
  }
  EXPECT_TRUE(rodados.isEmpty());
  Relogio::Fixa(Em(2026, 12, 16, 17, 0, 0));  // Wednesday
  p->Timer1_Timer();
  EXPECT_EQ(rodados.size(), 6);
}

// MovCaixaMes throws a database error. The other five still run in their order, and the error goes
// to the log with its description and the report name, with no box shown.
TEST_F(AgendaNaTela, FailingReportIsLoggedAndTheOthersStillRun) {
  ModAgenda::Registra("MovCaixaMes", [] { throw ErroBanco(11, "disco cheio"); });
  Relogio::Fixa(Em(2026, 12, 18, 17, 0, 0));  // Friday
  frmPrincipal* p = Carrega();
  p->Timer1_Timer();
  EXPECT_EQ(rodados, (QStringList{"ListaClienteNao", "ListaClienteSim", "RelDespesas", "RelServicos",
                                  "RelMensalistas"}));
  const QString log = LeArquivo(Config::CaminhoLogErros());
  EXPECT_TRUE(log.contains("Descrição      : disco cheio"));
  EXPECT_TRUE(log.contains("MovCaixaMes"));
  EXPECT_TRUE(caixas->Mostradas().empty());
}

// The Wednesday tick starts the run. The inner tick, at Thursday 17:00, updates the clock panel
// but starts no nested run. rodados holds five because ListaClienteNao was replaced by the
// counter, and the next outer tick runs Thursday's set, so dentro becomes 2.
TEST_F(AgendaNaTela, TickDuringARunDoesNotStartItAgain) {
  Relogio::Fixa(Em(2026, 12, 16, 23, 59, 59));  // Wednesday
  frmPrincipal* p = Carrega();
  int dentro = 0;
  // The first report yields to the message loop; the clock tick that comes
  // meanwhile falls on Thursday 17:00, a report time of its own.
  ModAgenda::Registra("ListaClienteNao", [&] {
    ++dentro;
    Relogio::Fixa(Em(2026, 12, 17, 17, 0, 0));
    p->Timer1_Timer();
  });
  p->Timer1_Timer();
  EXPECT_EQ(dentro, 1);
  EXPECT_EQ(rodados.size(), 5);
  EXPECT_EQ(p->Panels(4)->text(), "17:00:00");  // the inner tick still showed the clock
  // Once the run is over, Thursday's own run happens at the next tick.
  p->Timer1_Timer();
  EXPECT_EQ(dentro, 2);
}
}  // namespace

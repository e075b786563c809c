// The six text reports: their files byte for byte, their names, the month
// they list, and the clock that writes them.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "ConectaADO.h"
#include "Config.h"
#include "DadosRelatorios.h"
#include "Fixture.h"
#include "Janelas.h"
#include "ModAgenda.h"
#include "ModRelTexto.h"
#include "Relogio.h"
#include "frmPrincipal.h"

using namespace DadosRelatorios;

namespace {
// Reads the whole file, or returns an empty array when it cannot be opened, so a report that was
// never written reads as empty rather than failing here.
QByteArray Le(const QString& caminho) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}
// Resolves a reference file under the CANTILUZ_GOLDEN_DIR directory; a missing reference also
// reads as empty, which is why the first test asserts it is non-empty before comparing.
QByteArray Golden(const char* nome) { return Le(QDir(CANTILUZ_GOLDEN_DIR).filePath(QString::fromLatin1(nome))); }

class RelTexto : public TesteBanco {
 protected:
  // The base setup runs first so the database exists before the company name is updated. The clock
  // is then fixed, so every name derived from the day, such as 141226 (day 14, month 12, year 26),
  // is the same on each run.
  void SetUp() override {
    TesteBanco::SetUp();
    QDir().mkpath(Pasta());
    DefineNomeEmpresa();
    Relogio::Fixa(Em(2026, 12, 14, 17, 0, 0));  // a Monday: the report month is 11
  }
  void TearDown() override {
    // ModAgenda is cleared before the base teardown, so whatever it holds does not carry into the
    // next test.
    ModAgenda::Limpa();
    TesteBanco::TearDown();
  }
  static void DefineNomeEmpresa() {
    // The reports read this name, so it is set before any report runs; the test that deletes the
    // Empresa row relies on its absence stopping every report.
    Conexao.Execute("Update Empresa Set Nome = ?", {QStringLiteral("ESTACIONAMENTO CANTILUZ LTDA")});
  }
  static QString Pasta() { return Config::PastaArquivos(); }
  static QString Arquivo(const QString& nome) { return QDir(Pasta()).filePath(nome); }
  // Lists only files, sorted by name, so a folder left at a report's path is not counted and the
  // result compares directly with the sorted list from Seis.
  static QStringList Escritos() { return QDir(Pasta()).entryList(QDir::Files, QDir::Name); }

  // Rows in and out of each report's selection for today, 14/12/2026.
  static void Preenche() {
    // The four clients cover a long name, one paid, one unpaid, and one whose fields are all empty
    // or null.
    Mensalista("JOSÉ DA SILVA PEREIRA SANTOS X", "3333-4444", "ABC1234", Em(2026, 12, 10), "NÃO", R(15000));
    Mensalista("PEDRO ÁLVARES", "9999-0000", "PAG0001", Em(2026, 12, 20), "SIM", R(9990));
    Mensalista("MARIA APARECIDA DE SOUZA CONCEIÇÃO", {}, "XYZ9876", Em(2026, 11, 5), "NÃO", R(123450));
    Mensalista("ANA", {}, {}, {}, "NÃO", std::nullopt);

    Periodo("ADMIN", Em(2026, 11, 3, 8), Em(2026, 11, 3, 18, 30, 15), R(52340));
    // A negative value from November 2025 still counts for month 11, because the month reports
    // match the month in any year.
    Periodo("JOAO", Em(2025, 11, 20, 7), Em(2025, 11, 21), R(-1250));
    Periodo({}, Em(2026, 10, 31, 22), Em(2026, 11, 1, 6), std::nullopt);  // listed by its closing month
    Periodo("ADMIN", Em(2026, 11, 10, 8), {}, R(1000));                    // still open: never listed
    Periodo("ADMIN", Em(2026, 10, 14, 8), Em(2026, 10, 15, 8), R(777));     // closed in October
    Periodo("ADMIN", Em(2026, 11, 30, 8), Em(2026, 12, 1, 8), R(888));      // closed in December
    Periodo("ADMIN", Em(2026, 1, 10, 8), Em(2026, 1, 10, 18), R(999));      // January

    Despesa(7, Em(2026, 11, 5), "MATERIAL DE LIMPEZA", R(4590));
    // A long description tests how the report fits it into its column; the golden file holds the
    // expected bytes.
    Despesa(12, Em(2025, 11, 28), "CONSERTO DO PORTÃO ELETRÔNICO GARAG", R(120000));
    Despesa(std::nullopt, Em(2026, 11, 30), {}, std::nullopt);
    Despesa(13, Em(2026, 1, 10), "JANEIRO", R(100));
    // 23:59:59 on 31 October is the last moment before November, so this row must stay out of the
    // month 11 reports.
    Despesa(14, Em(2026, 10, 31, 23, 59, 59), "OUTUBRO", R(100));
    Despesa(15, Em(2026, 12, 1), "DEZEMBRO", R(100));

    // Two services for plate BBB2222 and one with ticket 1002 exercise wide numbers in the fixed
    // columns.
    Servico(Em(2026, 11, 10), 15, 3, "BBB2222", 4, "LAVAGEM COMPLETA COM CERA E ASPIRAÇÃO", R(8000));
    Servico(Em(2025, 11, 2), 1002, 120, "AAA1111", 1, "DUCHA", R(1500));
    Servico(Em(2026, 11, 12, 14, 30), 16, 4, "BBB2222", 2, "CERA", R(2500));
    Servico(Em(2025, 12, 2), 17, 5, "AAA0000", 1, "DEZEMBRO", R(100));
    Servico(Em(2026, 1, 2), 18, 6, "AAA0000", 1, "JANEIRO", R(100));

    Pagamento(Em(2026, 11, 5), 42, "CARLOS EDUARDO DE OLIVEIRA", "CCC3333", R(15000), R(3000), R(18000));
    Pagamento(Em(2025, 11, 15), 7, "ANA", "AAA0001", R(20000), std::nullopt, R(20000));
    // A negative payment follows a positive one for the same client, so the month total must
    // include both signs.
    Pagamento(Em(2026, 11, 6), 42, "CARLOS EDUARDO DE OLIVEIRA", "CCC3333", R(-15000), R(0), R(-15000));
    Pagamento(Em(2026, 1, 5), 42, "JANEIRO", "AAA0000", R(100), R(0), R(100));
    Pagamento(Em(2025, 10, 30), 42, "OUTUBRO", "AAA0000", R(100), R(0), R(100));
  }
};

// Each case pairs a report procedure with the file it writes and the reference files for full and
// empty tables.
struct CasoGolden {
  void (*relatorio)();
  const char* arquivo;
  const char* golden;
  const char* goldenVazio;
};
// The two client lists are named by today's date, ddMMyy, and the four month reports by the report
// month, 11 for a clock set in December.
const CasoGolden kCasos[] = {
    {&ModRelTexto::ListaClienteNao, "Mensalistas_NaoPagos 141226.txt", "rel_mensalistas_naopagos.txt",
     "rel_mensalistas_naopagos_vazio.txt"},
    {&ModRelTexto::ListaClienteSim, "Mensalistas_PagosSim 141226.txt", "rel_mensalistas_pagossim.txt",
     "rel_mensalistas_pagossim_vazio.txt"},
    {&ModRelTexto::MovCaixaMes, "Caixa_Mes_11.txt", "rel_caixa_mes.txt", "rel_caixa_mes_vazio.txt"},
    {&ModRelTexto::RelDespesas, "Despesa_Mes_11.txt", "rel_despesas.txt", "rel_despesas_vazio.txt"},
    {&ModRelTexto::RelServicos, "Servicos_Mes_11.txt", "rel_servicos.txt", "rel_servicos_vazio.txt"},
    {&ModRelTexto::RelMensalistas, "Mensalistas_Mes_11.txt", "rel_mensalistas_mes.txt",
     "rel_mensalistas_mes_vazio.txt"},
};

TEST_F(RelTexto, EachReportWritesItsFileByteForByte) {
  Preenche();
  for (const CasoGolden& c : kCasos) {
    c.relatorio();
    const QByteArray esperado = Golden(c.golden);
    ASSERT_FALSE(esperado.isEmpty()) << c.golden;
    EXPECT_EQ(Le(Arquivo(QString::fromLatin1(c.arquivo))), esperado) << c.arquivo;
    // The mask 0x0077 covers the group and other permission bits of QFile::Permissions, so each
    // report must be readable and writable only by its owner.
    EXPECT_EQ(QFileInfo(Arquivo(QString::fromLatin1(c.arquivo))).permissions() & 0x0077, 0) << c.arquivo;
  }
}

// Preenche is not called here, so every table is empty and each report must still match its
// reference with headings and a zero total.
TEST_F(RelTexto, EmptyReportsKeepHeadingsAndAZeroTotal) {
  for (const CasoGolden& c : kCasos) {
    c.relatorio();
    EXPECT_EQ(Le(Arquivo(QString::fromLatin1(c.arquivo))), Golden(c.goldenVazio)) << c.arquivo;
  }
}

TEST_F(RelTexto, AnEarlierFileOfTheSameNameIsReplaced) {
  QFile f(Arquivo("Caixa_Mes_11.txt"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The 5000 stale bytes are longer than the empty report, so equality shows that the file was
  // truncated and not just overwritten from the start.
  f.write(QByteArray(5000, 'x'));
  f.close();
  ModRelTexto::MovCaixaMes();
  EXPECT_EQ(Le(Arquivo("Caixa_Mes_11.txt")), Golden("rel_caixa_mes_vazio.txt"));
}

TEST_F(RelTexto, FileNamesByDayAndByTheMonthBefore) {
  struct Caso {
    QDate hoje;
    int mes;
    const char *pagos, *naoPagos, *caixa;
  };
  // Each case checks the previous month: January 2027 gives 12 and February gives 1, and month
  // numbers are not zero-padded, as in Caixa_Mes_1.txt.
  const Caso casos[] = {
      {QDate(2026, 12, 14), 11, "Mensalistas_PagosSim 141226.txt", "Mensalistas_NaoPagos 141226.txt",
       "Caixa_Mes_11.txt"},
      {QDate(2027, 1, 6), 12, "Mensalistas_PagosSim 060127.txt", "Mensalistas_NaoPagos 060127.txt",
       "Caixa_Mes_12.txt"},
      {QDate(2027, 2, 1), 1, "Mensalistas_PagosSim 010227.txt", "Mensalistas_NaoPagos 010227.txt",
       "Caixa_Mes_1.txt"},
      {QDate(2027, 10, 31), 9, "Mensalistas_PagosSim 311027.txt", "Mensalistas_NaoPagos 311027.txt",
       "Caixa_Mes_9.txt"},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(ModRelTexto::MesRelatorio(c.hoje), c.mes);
    EXPECT_EQ(ModRelTexto::NomeListaClientes(true, c.hoje), QString::fromUtf8(c.pagos));
    EXPECT_EQ(ModRelTexto::NomeListaClientes(false, c.hoje), QString::fromUtf8(c.naoPagos));
    EXPECT_EQ(ModRelTexto::NomeCaixaMes(c.mes), QString::fromUtf8(c.caixa));
  }
  EXPECT_EQ(ModRelTexto::NomeDespesas(12), "Despesa_Mes_12.txt");
  EXPECT_EQ(ModRelTexto::NomeServicos(3), "Servicos_Mes_3.txt");
  EXPECT_EQ(ModRelTexto::NomeMensalistas(1), "Mensalistas_Mes_1.txt");
}

TEST_F(RelTexto, NumbersCarryTheirBlanks) {
  // A value gets a leading blank that a minus sign takes over, plus a trailing blank; an absent
  // value gives an empty string with no blanks.
  EXPECT_EQ(ModRelTexto::Numero(7), " 7 ");
  EXPECT_EQ(ModRelTexto::Numero(0), " 0 ");
  EXPECT_EQ(ModRelTexto::Numero(-3), "-3 ");
  EXPECT_EQ(ModRelTexto::Numero(std::nullopt), "");
}

// In January the month reports list December of every year kept; month 1
// never lists October to December.
TEST_F(RelTexto, JanuaryListsDecemberOfEveryYearAndMonthOneOnlyJanuary) {
  // Each row's text is a marker naming its month and year, so each file can be searched for
  // exactly the rows it must list.
  Periodo("DEZ25", Em(2025, 12, 3, 8), Em(2025, 12, 3, 18), R(100));
  Periodo("DEZ26", Em(2026, 12, 3, 8), Em(2026, 12, 3, 18), R(200));
  Periodo("JAN27", Em(2027, 1, 2, 8), Em(2027, 1, 2, 18), R(400));
  Periodo("OUT26", Em(2026, 10, 2, 8), Em(2026, 10, 2, 18), R(800));
  Periodo("NOV26", Em(2026, 11, 2, 8), Em(2026, 11, 2, 18), R(1600));
  Despesa(1, Em(2025, 12, 1), "DEZ25", R(100));
  Despesa(2, Em(2026, 12, 31, 23, 59, 59), "DEZ26", R(100));
  Despesa(3, Em(2027, 1, 1), "JAN27", R(100));
  Despesa(4, Em(2026, 10, 1), "OUT26", R(100));
  Servico(Em(2025, 12, 1), 1, 1, "DEZ25", 1, "X", R(100));
  Servico(Em(2027, 1, 1), 1, 1, "JAN27", 1, "X", R(100));
  Servico(Em(2026, 11, 1), 1, 1, "NOV26", 1, "X", R(100));
  Pagamento(Em(2026, 12, 1), 1, "DEZ26", "DEZ26", R(100), R(0), R(100));
  Pagamento(Em(2027, 1, 1), 1, "JAN27", "JAN27", R(100), R(0), R(100));
  Pagamento(Em(2026, 10, 1), 1, "OUT26", "OUT26", R(100), R(0), R(100));

  struct Caso {
    QDateTime agora;
    QString sufixo;
    QStringList caixa, despesa, servicos, mensalistas;
  };
  const QStringList todos = {"DEZ25", "DEZ26", "JAN27", "OUT26", "NOV26"};
  // On 13/01/2027 the report month is 12, so December 2025 and December 2026 both appear. Only
  // DEZ25 has a service and only DEZ26 a payment, so each report lists just its own. On 10/02/2027
  // only January 2027 appears.
  const Caso casos[] = {
      {Em(2027, 1, 13, 17), "12", {"DEZ25", "DEZ26"}, {"DEZ25", "DEZ26"}, {"DEZ25"}, {"DEZ26"}},
      {Em(2027, 2, 10, 17), "1", {"JAN27"}, {"JAN27"}, {"JAN27"}, {"JAN27"}},
  };
  for (const Caso& c : casos) {
    Relogio::Fixa(c.agora);
    ModRelTexto::MovCaixaMes();
    ModRelTexto::RelDespesas();
    ModRelTexto::RelServicos();
    ModRelTexto::RelMensalistas();
    const std::pair<const char*, QStringList> arquivos[] = {
        {"Caixa_Mes_", c.caixa}, {"Despesa_Mes_", c.despesa}, {"Servicos_Mes_", c.servicos},
        {"Mensalistas_Mes_", c.mensalistas}};
    for (const auto& [prefixo, dentro] : arquivos) {
      const QString nome = QString::fromLatin1(prefixo) + c.sufixo + ".txt";
      const QString texto = QString::fromLatin1(Le(Arquivo(nome)));
      ASSERT_FALSE(texto.isEmpty()) << nome.toStdString();
      EXPECT_TRUE(texto.split("\r\n").value(4).endsWith(" MES " + c.sufixo)) << nome.toStdString();
      for (const QString& d : todos)
        EXPECT_EQ(texto.contains(d), dentro.contains(d)) << nome.toStdString() << " " << d.toStdString();
    }
  }
}

// The service history is read through its date index, one range a year: a
// stored date alone and a full moment fall in the same month, at both ends,
// in any year.
TEST_F(RelTexto, ServiceMonthBoundsWithDatesAloneAndMoments) {
  // Tickets run 1 to 8 in this order. Month 11 must keep tickets 2 and 3 (1 November as a date and
  // at midnight), 4 (1995), 5 (30 November at 23:59:59) and 8 (2205). It must drop 1 (31 October)
  // and 6 and 7 (1 December).
  const char* const datas[] = {"2026-10-31 23:59:59", "2026-11-01", "2026-11-01 00:00:00", "1995-11-15 08:00:00",
                               "2026-11-30 23:59:59", "2026-12-01",  "2026-12-01 00:00:00", "2205-11-15"};
  int ticket = 0;
  for (const char* d : datas)
    Conexao.Execute("Insert Into HistServicos (DataMov, NTicket, Placa, Valor) Values (?, ?, 'AAA0000', 0)",
                    {QString::fromLatin1(d), ++ticket});
  QList<qint64> tickets;
  // An absent ticket maps to 0, which no inserted row uses, so it would show up as a mismatch.
  for (const auto& s : ModRelTexto::LeServicos(11)) tickets << s.ticket.value_or(0);
  // The expected order follows the tickets, not the dates: ticket 4 from 1995 comes after ticket 2
  // from 2026.
  EXPECT_EQ(tickets, (QList<qint64>{2, 3, 4, 5, 8}));
}

// The main window's clock writes the six reports.
class AgendaRelatorios : public RelTexto {
 protected:
  // Returns the single main window instance held by JanelaUnica.
  frmPrincipal* Carrega() { return JanelaUnica<frmPrincipal>::Obtem(); }
  static QString Log() {
    QFile f(Config::CaminhoLogErros());
    if (!f.open(QIODevice::ReadOnly)) return {};
    // An empty string means no log file was written.
    return QString::fromLatin1(f.readAll());
  }
  // Builds the six file names expected for a day and sorts them, so they compare with Escritos in
  // the same order.
  static QStringList Seis(const QDate& hoje) {
    const int m = ModRelTexto::MesRelatorio(hoje);
    QStringList n = {ModRelTexto::NomeListaClientes(false, hoje), ModRelTexto::NomeListaClientes(true, hoje),
                     ModRelTexto::NomeCaixaMes(m), ModRelTexto::NomeDespesas(m), ModRelTexto::NomeServicos(m),
                     ModRelTexto::NomeMensalistas(m)};
    n.sort();
    return n;
  }
};

TEST_F(AgendaRelatorios, WrittenOnMondayWednesdayThursdayAndFridayFromFivePm) {
  frmPrincipal* p = Carrega();
  struct Caso {
    QDateTime agora;
    bool escreve;
  };
  const Caso casos[] = {
      {Em(2026, 12, 14, 16, 59, 59), false},  // Monday, before
      {Em(2026, 12, 14, 17, 0, 0), true},     // Monday
      {Em(2026, 12, 15, 17, 0, 0), false},    // Tuesday
      {Em(2026, 12, 16, 17, 0, 0), true},     // Wednesday
      {Em(2026, 12, 17, 17, 0, 1), true},     // Thursday, the first tick after 17:00:00
      {Em(2026, 12, 18, 17, 0, 0), true},     // Friday
      {Em(2026, 12, 19, 17, 0, 0), false},    // Saturday
      {Em(2026, 12, 20, 17, 0, 0), false},    // Sunday
      {Em(2026, 12, 21, 8, 0, 0), false},     // Monday morning
  };
  for (const Caso& c : casos) {
    // Files from earlier cases are removed first, so the listing shows only what this tick wrote.
    for (const QString& f : Escritos()) QFile::remove(Arquivo(f));
    Relogio::Fixa(c.agora);
    p->Timer1_Timer();
    EXPECT_EQ(Escritos(), c.escreve ? Seis(c.agora.date()) : QStringList()) << c.agora.toString().toStdString();
  }
  EXPECT_TRUE(caixas->Mostradas().empty());
}

TEST_F(AgendaRelatorios, MainWindowProceduresWriteTheirReport) {
  Preenche();
  frmPrincipal* p = Carrega();
  // The window load runs between Preenche and the reports, so the name is set again before the
  // reports read it.
  DefineNomeEmpresa();  // the load may not change it, but the reports read it afresh
  p->RelDespesas();
  p->ListaClienteNao();
  EXPECT_EQ(Le(Arquivo("Despesa_Mes_11.txt")), Golden("rel_despesas.txt"));
  EXPECT_EQ(Le(Arquivo("Mensalistas_NaoPagos 141226.txt")), Golden("rel_mensalistas_naopagos.txt"));
}

TEST_F(AgendaRelatorios, MissingFolderIsLoggedNotCreatedAndTheProgramRunsOn) {
  frmPrincipal* p = Carrega();
  // With the folder gone, the tick must not create it again. It must log each scheduled name,
  // record nothing in caixas, and leave the main window open.
  ASSERT_TRUE(QDir(Pasta()).removeRecursively());
  p->Timer1_Timer();
  EXPECT_FALSE(QFileInfo::exists(Pasta()));
  const QString log = Log();
  for (const QString& n : ModAgenda::Nomes()) EXPECT_TRUE(log.contains(n)) << n.toStdString();
  EXPECT_TRUE(caixas->Mostradas().empty());
  EXPECT_NE(JanelaUnica<frmPrincipal>::Atual(), nullptr);
}

TEST_F(AgendaRelatorios, AnUnwritableFileFailsOnlyItsOwnReport) {
  frmPrincipal* p = Carrega();
  // A directory at the report's path makes that one file impossible to write, while the other five
  // reports still run.
  ASSERT_TRUE(QDir().mkpath(Arquivo("Caixa_Mes_11.txt")));  // a folder where the file should be
  p->Timer1_Timer();
  QStringList esperados = Seis(QDate(2026, 12, 14));
  esperados.removeAll("Caixa_Mes_11.txt");
  EXPECT_EQ(Escritos(), esperados);
  const QString log = Log();
  // The log must name the failing procedure and its file, but not a procedure that succeeded such
  // as RelDespesas.
  EXPECT_TRUE(log.contains("MovCaixaMes"));
  EXPECT_TRUE(log.contains("Caixa_Mes_11.txt"));
  EXPECT_FALSE(log.contains("RelDespesas"));
  EXPECT_TRUE(caixas->Mostradas().empty());
}

TEST_F(AgendaRelatorios, WithoutTheSettingsRowNothingIsWritten) {
  frmPrincipal* p = Carrega();
  // Without the Empresa row no report writes a file, and each scheduled name is logged instead.
  Conexao.Execute("Delete From Empresa");
  p->Timer1_Timer();
  EXPECT_TRUE(Escritos().isEmpty());
  for (const QString& n : ModAgenda::Nomes()) EXPECT_TRUE(Log().contains(n)) << n.toStdString();
}
}  // namespace

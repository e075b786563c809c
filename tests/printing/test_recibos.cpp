// The agreement exit receipt, the cash receipts, the partner statement, the
// yard lists and the cash statements, as they reach the printer file,
// compared byte for byte with golden files written by hand-made rules.
#include <signal.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>

#include "Banco.h"
#include "ConectaADO.h"
#include "Config.h"
#include "Dados.h"
#include "Datas.h"
#include "Fixture.h"
#include "ImpressaoTeste.h"
#include "ModImp.h"
#include "ModImpExtratos.h"
#include "PortaImpressora.h"
#include "Relogio.h"

namespace {
// A missing golden file gives a non-empty marker instead of an empty array, so an empty printout
// can never match it.
QByteArray Golden(const char* nome) {
  QFile f(QDir(CANTILUZ_GOLDEN_DIR).filePath(nome));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("golden file missing");
}

// An absent log reads as empty, which makes every "contains" check on it fail.
QByteArray LogErros() {
  QFile f(Config::CaminhoLogErros());
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Shorthand for a date and time; the seconds default to zero.
QDateTime M(int a, int m, int d, int h, int mi, int s = 0) { return QDateTime(QDate(a, m, d), QTime(h, mi, s)); }

class Recibos : public TesteImpressao {
 protected:
  void TearDown() override {
    // Clears the hide-button hook so a lambda from one test does not outlive it.
    ModImp::DefineEscondeImprimePatio(nullptr);
    TesteImpressao::TearDown();
  }
  // A printer file that refuses every write: the device of a full disk.
  void ImpressoraCheia() { Config::DefineDispositivoImpressora("/dev/full"); }

  // Status is true only when a closing time is given, so a period with an invalid closing is still
  // open.
  void Periodo(const QString& op, const QDateTime& abertura, const QDateTime& fechamento, Moeda v) {
    Conexao.Execute("Insert Into MovCaixa (Operador, Abertura, Fechamento, Movto, Status) Values (?, ?, ?, ?, ?)",
                    {op, abertura, fechamento, v, fechamento.isValid()});
  }
  void Despesa(int cod, const QDate& d, const QString& desc, Moeda v) {
    // Desc is quoted because DESC is an SQL keyword.
    Conexao.Execute("Insert Into Despesa (Codigo, DataMov, \"Desc\", Valor) Values (?, ?, ?, ?)", {cod, d, desc, v});
  }
  // The periods every statement test shares.
  void Periodos() {
    // Two periods opened on the test day: this one is closed and the next one is still open, with
    // a long operator name and 50 centavos.
    Periodo("ADMIN", M(2026, 12, 14, 8, 5), M(2026, 12, 14, 9, 30), Moeda::DeCentavos(15000));
    Periodo("OPERADORA NOITE LONGA", M(2026, 12, 14, 9, 31), {}, Moeda::DeCentavos(50));
    // A period from the day before with a negative amount, and one on the first day of the month
    // with a four-digit amount.
    Periodo("ADMIN", M(2026, 12, 13, 22, 0), M(2026, 12, 13, 23, 59), Moeda::DeCentavos(-2000));
    Periodo("ADMIN", M(2026, 12, 1, 7, 0), M(2026, 12, 1, 19, 0), Moeda::DeCentavos(123456));
    // Month-11 periods: one from the year before, and two from this year, of which the last is
    // still open and starts late on the last day.
    Periodo("CAIXA ANTIGO", M(2025, 11, 10, 8, 0), M(2025, 11, 10, 18, 0), Moeda::DeCentavos(75));
    Periodo("ADMIN", M(2026, 11, 3, 8, 0), M(2026, 11, 3, 18, 0), Moeda::DeCentavos(-500));
    Periodo("ADMIN", M(2026, 11, 30, 23, 0), {}, Moeda::DeCentavos(999));
  }
};

// ---------------------------------------------------------------- receipts

TEST_F(Recibos, AgreementExitReceipt) {
  Dados::InstalaImpressora();
  // Printed eleven minutes after the exit it was priced to: the receipt
  // shows the exit it is given, not the clock.
  Relogio::Fixa(M(2026, 12, 14, 10, 41, 2));
  // The receipt data is passed as plain text fields, so the exit shown is the one given here.
  ModImp::ImpSaidaConvenio({.empresa = "TRANSPORTADORA RAPIDO SUL LTDA ME EPP 01",
                            .ticket = "152",
                            .placa = "ABC1234",
                            .modelo = "GOL",
                            .entrada = "14/12/2026 08:00:00",
                            .saida = "14/12/2026 10:30:15",
                            .periodo = "02:00",
                            .tempo = "2 Horas 30 Minutos",
                            .excede = "00:30",
                            .pagar = "R$ 5,00"});
  EXPECT_EQ(Dados::Impresso(), Golden("saida_convenio.txt"));
  // A successful printout shows no message box and releases the port.
  EXPECT_TRUE(caixas->Mostradas().empty());
  EXPECT_FALSE(PortaImpressora::Ocupada());
}

TEST_F(Recibos, WithdrawalAndSupplyReceipts) {
  Dados::InstalaImpressora();
  ModImp::ImpRetirada("R$ 150,00");
  EXPECT_EQ(Dados::Impresso(), Golden("retirada.txt"));
  // Reinstalling the printer file between the two receipts makes each golden comparison see only
  // its own output.
  Dados::InstalaImpressora();
  ModImp::ImpSuprimento("R$ 1.234,56");
  EXPECT_EQ(Dados::Impresso(), Golden("suprimento.txt"));
  EXPECT_TRUE(caixas->Mostradas().empty());
}

TEST_F(Recibos, PartnerStatementOfOneAndOfSeveralStays) {
  ModImp::DadosConvenio d{.empresa = "CONSTRUTORA ALVORADA DO PLANALTO CENTRAL",
                          .vencto = "20/12/2026",
                          .total = "R$ 12,00",
                          .linhas = {{"152", "ABC1234", "VOLKSWAGEN GOL"}, {}}};
  Dados::InstalaImpressora();
  ModImp::ImpConvenio(d);
  EXPECT_EQ(Dados::Impresso(), Golden("convenio_um.txt"));

  // Reuses the same data with three stays and a new total; the printer file is reinstalled so only
  // this printout is compared.
  d.total = "R$ 36,00";
  d.linhas = {{"152", "ABC1234", "VOLKSWAGEN GOL"}, {"160", "DEF5678", "UNO"}, {"171", "GHI9012", "FIAT STRADA"}, {}};
  Dados::InstalaImpressora();
  ModImp::ImpConvenio(d);
  EXPECT_EQ(Dados::Impresso(), Golden("convenio_varios.txt"));
}

TEST_F(Recibos, YardListsSelectTheirKindStillInTheYardAndHideThePrintButton) {
  Dados::InstalaImpressora();
  const qint64 a = Dados::InsereEstadia("XYZ9876", "PALIO", "PRATA", false, 2, M(2026, 12, 14, 9, 15, 30));
  Dados::InsereEstadia("ABC1234", "GOL", "BRANCO", false, 1, M(2026, 12, 14, 8, 0));
  // The mix includes one stay that has left, one monthly and one MOTO stay, so the golden shows
  // which ones the casual list picks.
  Dados::InsereEstadia("OLD0001", "UNO", "AZUL", true, 3, M(2026, 12, 13, 8, 0));  // left the yard
  const qint64 men = Dados::InsereEstadia("MEN1111", "KA", "PRETO", false, 4, M(2026, 12, 14, 7, 0));
  const qint64 moto = Dados::InsereEstadia("MOT2222", "CG", "VERMELHO", false, 5, M(2026, 12, 14, 7, 0));
  Conexao.Execute("Update Movto Set Modalidade = 'MENSALISTA' Where CodMovto = ?", {men});
  Conexao.Execute("Update Movto Set Modalidade = 'MOTO' Where CodMovto = ?", {moto});
  (void)a;
  int escondido = 0;
  // Counts how many times a yard list asks for the print button to be hidden.
  ModImp::DefineEscondeImprimePatio([&] { ++escondido; });

  ModImp::ImpAvulsosPatio();
  EXPECT_EQ(Dados::Impresso(), Golden("patio_avulsos.txt"));
  // After a yard list prints, the shared separator holds 38 dashes.
  EXPECT_EQ(ModImp::Separador, QString(38, '-'));
  EXPECT_EQ(escondido, 1);

  // Without monthly customers in the yard: title, empty lines, company block,
  // and the button is still hidden.
  Conexao.Execute("Update Movto Set ControleSaida = 1 Where CodMovto = ?", {men});
  Dados::InstalaImpressora();
  ModImp::ImpMensalistasPatio();
  EXPECT_EQ(Dados::Impresso(), Golden("patio_mensalistas_vazio.txt"));
  // The hook still runs even when the list has no monthly customers.
  EXPECT_EQ(escondido, 2);
  EXPECT_TRUE(caixas->Mostradas().empty());
}

TEST_F(Recibos, MonthlyYardListHasOnlyMonthlyCustomers) {
  Dados::InstalaImpressora();
  Dados::InsereEstadia("ABC1234", "GOL", "BRANCO", false, 1, M(2026, 12, 14, 8, 0));
  const qint64 men2 = Dados::InsereEstadia("MEN2222", "CELTA", "CINZA", false, 5, M(2026, 12, 14, 7, 30));
  const qint64 men = Dados::InsereEstadia("MEN1111", "KA", "PRETO", false, 4, M(2026, 12, 14, 7, 0));
  // Both stays become monthly customers, alongside one casual stay that must stay off this list.
  Conexao.Execute("Update Movto Set Modalidade = 'MENSALISTA' Where CodMovto In (?, ?)", {men, men2});
  ModImp::ImpMensalistasPatio();
  EXPECT_EQ(Dados::Impresso(), Golden("patio_mensalistas.txt"));

  // Without casual customers in the yard: title, empty lines, company block.
  Conexao.Execute("Update Movto Set ControleSaida = 1 Where Placa = 'ABC1234'");
  Dados::InstalaImpressora();
  ModImp::ImpAvulsosPatio();
  EXPECT_EQ(Dados::Impresso(), Golden("patio_avulsos_vazio.txt"));
  EXPECT_TRUE(caixas->Mostradas().empty());
}

// The routines that check for a printer show the notice and print nothing;
// the cash receipts do not check.
TEST_F(Recibos, WithoutAPrinterTheCheckingRoutinesShowTheNotice) {
  // A device in a folder that does not exist counts as no printer installed.
  Config::DefineDispositivoImpressora(QDir(Pasta()).filePath("nao-existe/lp0"));
  int escondido = 0;
  ModImp::DefineEscondeImprimePatio([&] { ++escondido; });
  ModImp::ImpSaidaConvenio({});
  ModImp::ImpConvenio({});
  ModImp::ImpAvulsosPatio();
  ModImp::ImpMensalistasPatio();
  // One notice for each of the four checking routines; the cash receipts are not called here.
  ASSERT_EQ(caixas->Mostradas().size(), 4u);
  for (const CaixaMostrada& c : caixas->Mostradas()) {
    EXPECT_EQ(c.texto, QStringLiteral("Não existe impressora instalada"));
    EXPECT_EQ(c.titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(c.icone, Icone::Informacao);
  }
  // With no printer, neither yard list hides the button or sets the separator.
  EXPECT_EQ(escondido, 0);
  EXPECT_TRUE(ModImp::Separador.isEmpty());
}

// One failing routine: a name that becomes the test-name suffix, the call to make, and the routine
// name expected in the log's origin line.
struct Falha {
  const char* nome;
  std::function<void()> imprime;
  const char* rotina;
};

class FalhaRecibo : public Recibos, public ::testing::WithParamInterface<Falha> {};

// A write that fails is logged and shown; no company block follows and the
// port is free for the next printout.
TEST_P(FalhaRecibo, FailingWriteIsLoggedAndShownWithNoCompanyBlock) {
  const Falha& f = GetParam();
  // Gives the casual yard list a row to write, so its failure comes from the write itself.
  Dados::InsereEstadia("ABC1234", "GOL", "BRANCO", false, 1, M(2026, 12, 14, 8, 0));
  int escondido = 0;
  ModImp::DefineEscondeImprimePatio([&] { ++escondido; });
  ImpressoraCheia();
  f.imprime();
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, QStringLiteral("Erro de impressão, verifique a impressora..."));
  EXPECT_EQ(caixas->Mostradas()[0].titulo, QStringLiteral("Atenção!"));
  // The log is written in Latin-1, so the accented letter appears as the single byte \xE3, and
  // each record line ends in CR LF.
  EXPECT_TRUE(LogErros().contains(QByteArray("Origem         : Erro de impress\xE3o no modulo ") + f.rotina + "\r\n"));
  EXPECT_FALSE(PortaImpressora::Ocupada());
  // The button is not hidden when the list fails.
  EXPECT_EQ(escondido, 0);
  // The next printout opens the port as usual.
  Config::DefineDispositivoImpressora(QDir(Pasta()).filePath("impressora.txt"));
  Dados::InstalaImpressora();
  ModImp::ImpRetirada("R$ 1,00");
  EXPECT_TRUE(Dados::Impresso().contains("RETIRADA"));
  EXPECT_TRUE(Dados::Impresso().contains("Operador : ADMIN"));
}

// The generator names each instance after its nome field.
INSTANTIATE_TEST_SUITE_P(
    Rotinas, FalhaRecibo,
    ::testing::Values(Falha{"Retirada", [] { ModImp::ImpRetirada("R$ 1,00"); }, "ImpRetirada"},
                      Falha{"Suprimento", [] { ModImp::ImpSuprimento("R$ 1,00"); }, "ImpSuprimento"},
                      Falha{"SaidaConvenio", [] { ModImp::ImpSaidaConvenio({}); }, "ImpSaidaConvenio"},
                      Falha{"Convenio", [] { ModImp::ImpConvenio({}); }, "ImpConvenio"},
                      Falha{"Avulsos", [] { ModImp::ImpAvulsosPatio(); }, "ImpAvulsosPatio"}),
    [](const auto& info) { return std::string(info.param.nome); });

// A receipt that follows a booking while another printout holds the port (a
// yard list letting the window system work between its rows) is reported,
// not dropped in silence.
TEST_F(Recibos, ReceiptsAfterABookingReportAPortHeldByAnotherPrintout) {
  const struct {
    std::function<void()> imprime;
    const char* rotina;
  } casos[] = {{[] { ModImp::ImpRetirada("R$ 1,00"); }, "ImpRetirada"},
               {[] { ModImp::ImpSuprimento("R$ 1,00"); }, "ImpSuprimento"},
               {[] { ModImp::ImpSaidaConvenio({}); }, "ImpSaidaConvenio"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.rotina);
    Dados::InstalaImpressora();
    caixas->Limpa();
    {
      // The other port holder stays open until the end of this block, so the receipt tries to
      // print while the port is taken.
      PortaImpressora outra;
      ASSERT_TRUE(outra.Abre());
      c.imprime();
    }
    // Nothing reaches the printer file, but the failure is shown and logged under the routine's
    // name.
    EXPECT_TRUE(Dados::Impresso().isEmpty());
    EXPECT_EQ(caixas->Textos(), QStringList{QStringLiteral("Erro de impressão, verifique a impressora...")});
    EXPECT_TRUE(LogErros().contains(QByteArray("Origem         : Erro de impress\xE3o no modulo ") + c.rotina + "\r\n"));
  }
}

// ---------------------------------------------------------------- statements

TEST_F(Recibos, TodaysStatementTakesThePeriodsOpenedTodayWhateverTheShortDate) {
  Periodos();
  Dados::InstalaImpressora();
  ModImp::ImpExtratoDia();
  EXPECT_EQ(Dados::Impresso(), Golden("extrato_dia.txt"));
  EXPECT_TRUE(caixas->Mostradas().empty());
  // With another short-date setting the same periods are found.
  const QString antes = Datas::FormatoCurto();
  Datas::DefinirFormatoCurto("yyyy-MM-dd");
  Dados::InstalaImpressora();
  ModImp::ImpExtratoDia();
  Datas::DefinirFormatoCurto(antes);
  EXPECT_EQ(Dados::Impresso(), Golden("extrato_dia.txt"));
}

TEST_F(Recibos, TodaysStatementWithoutPeriodsPrintsTheHeadingsOnly) {
  Dados::InstalaImpressora();
  ModImp::ImpExtratoDia();
  EXPECT_EQ(Dados::Impresso(), Golden("extrato_dia_sem_registros.txt"));
  // The headings are printed even when no period is found, and then the notice appears.
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, "Não existe registros");
  EXPECT_EQ(caixas->Mostradas()[0].titulo, "Atenção");
  EXPECT_EQ(caixas->Mostradas()[0].icone, Icone::Informacao);
  EXPECT_FALSE(PortaImpressora::Ocupada());
}

TEST_F(Recibos, PeriodStatementTakesWholeDaysBothEndsIncluded) {
  Periodos();
  Dados::InstalaImpressora();
  // Periods dated the 1st to the 13th are taken, both days included, so the 13th's period that
  // ends at 23:59 is in and the 14th's are out; the two strings are only the dates shown on the
  // printout.
  ModImp::ImpExtrato(QDate(2026, 12, 1), QDate(2026, 12, 13), "01/12/2026", "13/12/2026");
  EXPECT_EQ(Dados::Impresso(), Golden("extrato_periodo.txt"));
}

TEST_F(Recibos, PeriodStatementWithAStartAfterTheEndFindsNothing) {
  Periodos();
  Dados::InstalaImpressora();
  // With the start after the end, the box has no icon, uses the application title, and nothing
  // below the headings is printed: no FIM and no company block.
  ModImp::ImpExtrato(QDate(2026, 12, 13), QDate(2026, 12, 1), "13/12/2026", "01/12/2026");
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, "Não há registros");
  EXPECT_EQ(caixas->Mostradas()[0].icone, Icone::Nenhum);
  EXPECT_EQ(caixas->Mostradas()[0].titulo, TituloAplicacao());
  EXPECT_FALSE(Dados::Impresso().contains("FIM"));
  EXPECT_FALSE(Dados::Impresso().contains("Operador : "));
}

TEST_F(Recibos, MonthStatementListsThePeriodsClosedLastMonthOfAnyYear) {
  Periodos();
  Dados::InstalaImpressora();
  // The golden decides which of the three month-11 periods, from both years and including the open
  // one, appear on the statement.
  ModImp::ImpExtratoMes();
  EXPECT_EQ(Dados::Impresso(), Golden("extrato_mes.txt"));
  EXPECT_TRUE(caixas->Mostradas().empty());
}

TEST_F(Recibos, MonthStatementWithoutPeriodsPrintsAZeroTotal) {
  // The only period is in the current month, so the previous month's statement totals zero.
  Periodo("ADMIN", M(2026, 12, 14, 8, 5), M(2026, 12, 14, 9, 30), Moeda::DeCentavos(15000));
  Dados::InstalaImpressora();
  ModImp::ImpExtratoMes();
  EXPECT_EQ(Dados::Impresso(), Golden("extrato_mes_vazio.txt"));
}

TEST_F(Recibos, MonthStatementInJanuaryIsDecember) {
  Relogio::Fixa(M(2027, 1, 5, 9, 0));
  EXPECT_EQ(ModImp::TituloExtratoMes(Relogio::Hoje()), "EXTRATO CAIXA DO MES 12");
  Periodo("DEZ", M(2026, 12, 14, 8, 5), M(2026, 12, 14, 9, 30), Moeda::DeCentavos(100));
  Periodo("JAN", M(2027, 1, 2, 8, 5), M(2027, 1, 2, 9, 30), Moeda::DeCentavos(100));
  Dados::InstalaImpressora();
  ModImp::ImpExtratoMes();
  const QByteArray p = Dados::Impresso();
  // The centred title line starts with seven spaces.
  EXPECT_TRUE(p.contains("\r\n       EXTRATO CAIXA DO MES 12\r\n"));
  // A line starting with "DEZ " shows the December operator's period; no line starts with the
  // January one.
  EXPECT_TRUE(p.contains("\r\nDEZ "));
  EXPECT_FALSE(p.contains("\r\nJAN "));
}

TEST_F(Recibos, ExpenseStatement) {
  // The data covers a long description, one expense from month 11 and one on the 14th, both of
  // which fall outside the range asked for.
  Despesa(1, QDate(2026, 12, 5), "MATERIAL DE LIMPEZA PARA O BANHEIRO", Moeda::DeCentavos(1590));
  Despesa(2, QDate(2026, 11, 20), "AGUA", Moeda::DeCentavos(3000));
  Despesa(3, QDate(2026, 12, 10), "LUZ", Moeda::DeCentavos(40));
  Despesa(4, QDate(2026, 12, 14), "HOJE", Moeda::DeCentavos(100));
  Dados::InstalaImpressora();
  ModImp::ImpDespesa(QDate(2026, 12, 1), QDate(2026, 12, 13), "01/12/2026", "13/12/2026");
  EXPECT_EQ(Dados::Impresso(), Golden("despesas.txt"));
  Dados::InstalaImpressora();
  // A range with no expenses gives the empty golden, still with no message box.
  ModImp::ImpDespesa(QDate(2026, 1, 1), QDate(2026, 1, 31), "01/01/2026", "31/01/2026");
  EXPECT_EQ(Dados::Impresso(), Golden("despesas_vazio.txt"));
  EXPECT_TRUE(caixas->Mostradas().empty());
}

TEST(TextoExtrato, CentringOfTheTitles) {
  using LinhaImpressa::CentradoTab;
  // indexOf + 1 gives the 1-based column. A one-digit month starts the title at column 9; month 12
  // adds a character and moves the start to column 8.
  EXPECT_EQ(CentradoTab(ModImp::TituloExtratoMes(QDate(2026, 3, 1))).indexOf('E') + 1, 9);
  EXPECT_EQ(CentradoTab(ModImp::TituloExtratoMes(QDate(2026, 12, 1))).indexOf('E') + 1, 8);
  EXPECT_EQ(CentradoTab(ModImp::TituloExtrato()).indexOf('E') + 1, 7);
  EXPECT_EQ(CentradoTab(ModImp::TituloDespesa()).indexOf('R') + 1, 4);
  EXPECT_EQ(CentradoTab(ModImp::SegundaExtratoDia(QDate(2026, 12, 14))).indexOf('1') + 1, 15);
  // An amount of four or more whole digits runs past column 40.
  const QStringList l = ModImp::LinhasPeriodo({M(2026, 12, 1, 7, 0), {}, "X", Moeda::DeReais(12345)});
  // "X" plus 30 spaces fills 31 columns, and the 12-character amount then ends at column 43.
  EXPECT_EQ(l.at(1), "X" + QString(30, ' ') + "R$ 12.345,00");
}

// origem is the text expected after "Origem" in the log; mensagem is the text of the message box.
struct FalhaExtrato {
  const char* nome;
  std::function<void()> imprime;
  const char* origem;
  const char* mensagem;
};
class FalhaDeExtrato : public Recibos, public ::testing::WithParamInterface<FalhaExtrato> {};

TEST_P(FalhaDeExtrato, IsLoggedAndShownWithNoCompanyBlock) {
  const FalhaExtrato& f = GetParam();
  Periodos();
  ImpressoraCheia();
  f.imprime();
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, QString::fromUtf8(f.mensagem));
  EXPECT_EQ(caixas->Mostradas()[0].titulo, "Atenção!");
  EXPECT_EQ(caixas->Mostradas()[0].icone, Icone::Informacao);
  // The origin is converted to Latin-1 so it compares byte for byte with the log.
  EXPECT_TRUE(LogErros().contains(QByteArray("Origem         : ") + QString::fromUtf8(f.origem).toLatin1() + "\r\n"));
  EXPECT_FALSE(PortaImpressora::Ocupada());
}

// A write that fails halfway: the lines already sent stay, and neither the
// rest nor the company block follows. The printer file is held to a size
// limit that the statement outgrows.
TEST_F(Recibos, StatementFailingHalfwayKeepsWhatWasSentAndPrintsNoCompanyBlock) {
  Periodos();
  Dados::InstalaImpressora();
  // The printer file may grow to at most 420 bytes, which is less than the full statement.
  const qint64 limite = 420;
  struct rlimit antes {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &antes), 0);
  // Ignoring SIGXFSZ makes a write past the limit fail instead of killing the test process.
  const auto sinal = signal(SIGXFSZ, SIG_IGN);
  struct rlimit novo = antes;
  novo.rlim_cur = limite;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &novo), 0);
  ModImp::ImpExtratoDia();
  // The limit and the signal handler are restored before any check, so a failing check cannot
  // leave the process capped.
  setrlimit(RLIMIT_FSIZE, &antes);
  signal(SIGXFSZ, sinal);
  const QByteArray p = Dados::Impresso();
  // The first 200 bytes already written match the golden, and the file never exceeds the limit.
  EXPECT_TRUE(p.startsWith(Golden("extrato_dia.txt").left(200)));
  EXPECT_LE(p.size(), limite);
  EXPECT_FALSE(p.contains("Operador : "));
  EXPECT_EQ(caixas->Textos(), QStringList{QStringLiteral("Erro de impressão extrato,verifique a impressora")});
  EXPECT_TRUE(LogErros().contains("Origem         : Erro de impress\xE3o do extrato\r\n"));
  EXPECT_FALSE(PortaImpressora::Ocupada());
}

// Each statement routine has its own log origin and box text; despesas and the month statement use
// wording of their own.
INSTANTIATE_TEST_SUITE_P(
    Extratos, FalhaDeExtrato,
    ::testing::Values(
        FalhaExtrato{"Dia", [] { ModImp::ImpExtratoDia(); }, "Erro de impressão do extrato",
                     "Erro de impressão extrato,verifique a impressora"},
        FalhaExtrato{"Periodo", [] { ModImp::ImpExtrato(QDate(2026, 12, 1), QDate(2026, 12, 14), "a", "b"); },
                     "Erro de impressão do extrato", "Erro de impressão extrato,verifique a impressora"},
        FalhaExtrato{"Despesa", [] { ModImp::ImpDespesa(QDate(2026, 12, 1), QDate(2026, 12, 14), "a", "b"); },
                     "Erro de impressão do despesas", "Erro de impressão despesas,verifique a impressora"},
        FalhaExtrato{"Mes", [] { ModImp::ImpExtratoMes(); }, "Erro de impressão do extrato mes",
                     "Erro de impressão extrato mes,verifique a impressora"}),
    [](const auto& info) { return std::string(info.param.nome); });
}  // namespace

// The monthly movement report: its page model read without a printer, and
// whole runs over the database printed to PDF files.
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>

#include "Datas.h"
#include "ConectaADO.h"
#include "Fixture.h"
#include "LePdf.h"
#include "ModGloboVar.h"
#include "ModImpMovimento.h"
#include "Relogio.h"

namespace {
using ModeloPagina::Item;
using ModeloPagina::Pagina;

// Fixed measures, so the places are known: an average character is ten
// twips per point (80 at size 8, 100 at size 10), every character as wide as
// the average, and a line 25 twips per point high (200 at size 8).
ModeloPagina::Medidas Fixas() {
  ModeloPagina::Medidas m;
  m.larguraMedia = [](const ModeloPagina::Fonte& f) { return f.pontos * 10; };
  m.larguraTexto = [](const ModeloPagina::Fonte& f, const QString& t) { return f.pontos * 10 * t.size(); };
  m.alturaLinha = [](const ModeloPagina::Fonte& f) { return f.pontos * 25; };
  return m;
}
// Page width in twips used by every layout test: at size 8 the average character is 80 twips, so
// the page holds 12000 / 80 = 150 columns, which is also the length of the dash rule the tests
// expect.
constexpr int kLargura = 12000;
// Page height in twips; the page-break test counts on the bottom limit being 16000 - 1440 = 14560.
constexpr int kAltura = 16000;

// Returns the first item at or after index aPartirDe whose text matches exactly, or nullptr if
// none does; the pointer points into p.itens, so it is only valid while that page exists.
const Item* Acha(const Pagina& p, const QString& texto, int aPartirDe = 0) {
  for (size_t i = aPartirDe; i < p.itens.size(); ++i)
    if (p.itens[i].texto == texto) return &p.itens[i];
  return nullptr;
}
// Keeps only items whose top edge equals y exactly, in the order they were laid out, so comparing
// the result with a list checks both which texts share that line and their left-to-right order.
QStringList TextosNaAltura(const Pagina& p, int y) {
  QStringList t;
  for (const Item& i : p.itens)
    if (i.ret.top() == y) t << i.texto;
  return t;
}

// Builds one stay whose fields are all fixed apart from the plate, so the tests can tell rows
// apart by plate alone.
ModImp::EstadiaMovimento Estadia(int n) {
  ModImp::EstadiaMovimento e;
  e.dataMov = QDateTime(QDate(2026, 11, 3), QTime(7, 5, 9));
  e.operador = "OPERADOR1234";  // 12 characters
  // The number is zero-padded to four digits: n = 7 gives "ABC0007" and n = 68 gives "ABC0068".
  e.placa = QString("ABC%1").arg(n, 4, 10, QChar('0'));
  e.entrada = e.dataMov;
  e.saida = QDateTime(QDate(2026, 11, 3), QTime(9, 40, 0));
  e.modalidade = "AVULSO";
  e.permanencia = "2 Horas :35 Minutos";
  e.modelo = "VOLKSWAGEN GOLF";  // 15 characters
  e.cor = "PRATA";
  return e;
}
// Numbers the stays from 1 to n, so the plates run from ABC0001 upward; n = 0 gives an empty list.
std::vector<ModImp::EstadiaMovimento> Estadias(int n) {
  std::vector<ModImp::EstadiaMovimento> v;
  for (int i = 1; i <= n; ++i) v.push_back(Estadia(i));
  return v;
}

// The day passed to the report as today; its month is 12, so the title names month 11.
const QDate kHoje(2026, 12, 14);

// MesAnterior returns only a month number, and it wraps from January back to 12.
TEST(MovimentoMes, PreviousMonthIsTwelveInJanuary) {
  EXPECT_EQ(Datas::MesAnterior(QDate(2027, 1, 10)), 12);
  EXPECT_EQ(Datas::MesAnterior(QDate(2026, 12, 14)), 11);
  EXPECT_EQ(Datas::MesAnterior(QDate(2026, 2, 1)), 1);
}

TEST(MovimentoMes, HeaderPlacesEveryTextAtItsStopAndSize) {
  // With no stays the whole report fits on one page.
  const auto doc = ModImp::PaginasMovimentoMes(kHoje, {}, kLargura, kAltura, Fixas());
  ASSERT_EQ(doc.paginas.size(), 1u);
  const Pagina& p = doc.paginas[0];
  // Date and title at size 10 (stops 100 twips apart), page number at size 8.
  const Item* data = Acha(p, "14/12/2026");
  ASSERT_TRUE(data);
  // Stop 5 at size 10 is (5 - 1) * 100 = 400 twips from the left; the first header line is at 180.
  EXPECT_EQ(data->ret.topLeft(), QPoint(400, 180));
  EXPECT_EQ(data->fonte, (ModeloPagina::Fonte{"Arial", 10, false}));
  const Item* titulo = Acha(p, "RELATORIO DE MOVIMENTO DO MES 11");
  ASSERT_TRUE(titulo);
  // The title is on the same line at stop 40 at size 10: (40 - 1) * 100 = 3900.
  EXPECT_EQ(titulo->ret.topLeft(), QPoint(3900, 180));
  const Item* pag = Acha(p, "Pag.: 1");
  ASSERT_TRUE(pag);
  // The page number uses size 8, so stop 120 is (120 - 1) * 80 = 9520.
  EXPECT_EQ(pag->ret.topLeft(), QPoint(119 * 80, 180));
  EXPECT_EQ(pag->fonte.pontos, 8);
  // The line ends at size 8 (200), an empty line follows, then the rule.
  const QString regua(kLargura / 80, '-');
  // 180 + 200 for the header line + 200 for the empty line = 580.
  EXPECT_EQ(TextosNaAltura(p, 580), QStringList{regua});
  const QStringList titulos = {"DATA", "OPERADOR", "PLACA", "ENTRADA", "SAIDA", "TIPO", "PERMANENCIA", "MODELO", "COR"};
  EXPECT_EQ(TextosNaAltura(p, 780), titulos);
  const int paradas[] = {5, 20, 35, 50, 70, 90, 105, 130, 148};
  // Each column title is at (stop - 1) * 80; for example PLACA at stop 35 is at 2720.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(Acha(p, titulos[i])->ret.left(), (paradas[i] - 1) * 80) << titulos[i].toStdString();
  EXPECT_EQ(TextosNaAltura(p, 980), QStringList{regua});
  // The page counter is a global that the report leaves at the number of pages it produced.
  EXPECT_EQ(ModGloboVar::NumeroPagina, 1);
}

TEST(MovimentoMes, MonthWithoutStaysPrintsCountZeroAndFim) {
  const auto doc = ModImp::PaginasMovimentoMes(kHoje, {}, kLargura, kAltura, Fixas());
  const Pagina& p = doc.paginas[0];
  const QString regua(kLargura / 80, '-');
  // After the header (which ends at 1180): rule, count on the next line at
  // stop 20, rule, then FIM at stop 80.
  EXPECT_EQ(TextosNaAltura(p, 1180), QStringList{regua});
  const Item* fluxo = Acha(p, "FLUXO DE VEICULOS NO PERIODO : 0");
  ASSERT_TRUE(fluxo);
  // The count is one line below the rule at 1180 (1180 + 200 = 1380), at stop 20: 19 * 80 = 1520.
  EXPECT_EQ(fluxo->ret.topLeft(), QPoint(19 * 80, 1380));
  EXPECT_EQ(TextosNaAltura(p, 1580), QStringList{regua});
  const Item* fim = Acha(p, "FIM");
  ASSERT_TRUE(fim);
  // FIM is below the second rule (1580 + 200 = 1780), at stop 80: 79 * 80 = 6320.
  EXPECT_EQ(fim->ret.topLeft(), QPoint(79 * 80, 1780));
}

TEST(MovimentoMes, RowValuesAtTheirStopsCutAndFormatted) {
  auto e = Estadia(1);
  // An empty duration must still produce an item; the empty string in the expected row shows it.
  e.permanencia.clear();
  const auto doc = ModImp::PaginasMovimentoMes(kHoje, {e}, kLargura, kAltura, Fixas());
  // The first row starts at 1180, one line below the rule that closes the header at 980.
  const QStringList linha = TextosNaAltura(doc.paginas[0], 1180);
  // The 12-character operator is cut to its first 8 characters and the 15-character model to 10;
  // the entry and exit times use a two-digit year and no seconds, while DATA keeps the four-digit
  // year.
  EXPECT_EQ(linha, (QStringList{"03/11/2026", "OPERADOR", "ABC0001", "03/11/26 07:05", "03/11/26 09:40", "AVULSO", "",
                                "VOLKSWAGE" "N", "PRATA"}));
  // COR is at stop 148: 147 * 80 = 11840.
  EXPECT_EQ(Acha(doc.paginas[0], "PRATA")->ret.left(), 147 * 80);
  // With one row, the closing rule moves down to 1380 and the count to 1580.
  EXPECT_EQ(Acha(doc.paginas[0], "FLUXO DE VEICULOS NO PERIODO : 1")->ret.top(), 1580);
}

TEST(MovimentoMes, LongTextPushesTheNextFieldOntoANewLine) {
  auto e = Estadia(1);
  // The type column starts at stop 90 (7120 twips). Twenty characters at size 8 are 1600 twips
  // wide and end at 8720, past stop 105 (8320).
  e.modalidade = QString(20, 'X');  // from stop 90 beyond stop 105
  const auto doc = ModImp::PaginasMovimentoMes(kHoje, {e}, kLargura, kAltura, Fixas());
  const Item* perm = Acha(doc.paginas[0], "2 Horas :35 Minutos");
  ASSERT_TRUE(perm);
  // Because the previous text ran past stop 105, the duration moves to the next line (1180 + 200 =
  // 1380) at that stop.
  EXPECT_EQ(perm->ret.topLeft(), QPoint(104 * 80, 1380));
}

TEST(MovimentoMes, BreaksBeforeTheRowThatStartsAtTheBottomLimit) {
  // Rows start at 1180, 200 apart; the limit is 16000 - 1440 = 14560, so rows
  // at 1180 .. 14380 (67 rows) fill page 1.
  const auto doc = ModImp::PaginasMovimentoMes(kHoje, Estadias(68), kLargura, kAltura, Fixas());
  ASSERT_EQ(doc.paginas.size(), 2u);
  EXPECT_TRUE(Acha(doc.paginas[0], "ABC0067"));
  EXPECT_EQ(Acha(doc.paginas[0], "ABC0067")->ret.top(), 14380);
  EXPECT_FALSE(Acha(doc.paginas[0], "ABC0068"));
  EXPECT_TRUE(Acha(doc.paginas[1], "Pag.: 2"));
  EXPECT_TRUE(Acha(doc.paginas[1], "DATA"));
  // The second page repeats the header, so its first row is at 1180 again.
  EXPECT_EQ(Acha(doc.paginas[1], "ABC0068")->ret.top(), 1180);
  EXPECT_TRUE(Acha(doc.paginas[1], "FLUXO DE VEICULOS NO PERIODO : 68"));
  // The closing block is printed only once, after the last row, and so only on the last page.
  EXPECT_FALSE(Acha(doc.paginas[0], "FIM"));
  EXPECT_EQ(ModGloboVar::NumeroPagina, 2);
}

TEST(MovimentoMes, JanuaryTitleEndsInTwelve) {
  const auto doc = ModImp::PaginasMovimentoMes(QDate(2027, 1, 5), {}, kLargura, kAltura, Fixas());
  // In January the title names month 12, while the date line still shows the current day.
  EXPECT_TRUE(Acha(doc.paginas[0], "RELATORIO DE MOVIMENTO DO MES 12"));
  EXPECT_TRUE(Acha(doc.paginas[0], "05/01/2027"));
}

// ---------------------------------------------------------------- whole runs

int PaginasPdf(const QString& caminho) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  const QByteArray b = f.readAll();
  // Each byte is read as one Latin-1 character, so the binary parts of the PDF cannot break the
  // match. "[^s]" counts the page objects and skips the "/Pages" tree node. An unreadable file
  // gives -1.
  return static_cast<int>(QString::fromLatin1(b).count(QRegularExpression("/Type\\s*/Page[^s]")));
}

class MovimentoImpresso : public TesteBanco {
 protected:
  void SetUp() override {
    TesteBanco::SetUp();
    ConectaADO::ConectaBanco();
    // The PDF goes into the test's own folder, so each test starts without an old file.
    pdf = QDir(Pasta()).filePath("movimento.pdf");
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(pdf);
  }
  void TearDown() override {
    // Clears the per-row hook, so a lambda that captured one test's locals cannot run in a later
    // test.
    ModImp::DefineGanchoLinhaMovimento(nullptr);
    TesteBanco::TearDown();
  }
  // DataMov takes the entry time, and ControleSaida is true only when an exit is given; a stay
  // with an invalid exit counts as still in the yard.
  void Estadia(const QString& placa, const QDateTime& entrada, const QDateTime& saida) {
    Conexao.Execute(
        "Insert Into Movto (DataMov, NTicket, Operador, Placa, Entrada, Saida, Modalidade, Permanencia, Modelo, Cor, "
        "ControleSaida) Values (?, 1, 'ADMIN', ?, ?, ?, 'AVULSO', '1 Horas :0 Minutos', 'GOL', 'BRANCO', ?)",
        {entrada, placa, entrada, saida, saida.isValid()});
  }
  // Walks rsMovto from its first record, so it reads back the records the report selected, in the
  // order the report used.
  QStringList PlacasSelecionadas() {
    QStringList p;
    for (rsMovto.MoveFirst(); !rsMovto.Eof(); rsMovto.MoveNext()) p << rsMovto.Fields("Placa").Texto();
    return p;
  }
  QString pdf;
  QPrinter impressora{QPrinter::HighResolution};
};

TEST_F(MovimentoImpresso, PrintsThePreviousMonthOfAnyYearOrderedByExit) {
  const QDateTime nov26(QDate(2026, 11, 20), QTime(8, 0));
  Estadia("NOV2026", nov26, nov26.addSecs(3600));
  Estadia("NOV2025", QDateTime(QDate(2025, 11, 25), QTime(8, 0)), QDateTime(QDate(2025, 11, 25), QTime(9, 0)));
  Estadia("NOVCEDO", QDateTime(QDate(2026, 11, 1), QTime(8, 0)), QDateTime(QDate(2026, 11, 1), QTime(8, 30)));
  Estadia("DEZ2026", QDateTime(QDate(2026, 12, 1), QTime(8, 0)), QDateTime(QDate(2026, 12, 1), QTime(9, 0)));
  Estadia("OUT2026", QDateTime(QDate(2026, 10, 31), QTime(23, 0)), QDateTime(QDate(2026, 11, 1), QTime(0, 30)));
  Estadia("NOPATIO", QDateTime(QDate(2026, 11, 30), QTime(8, 0)), QDateTime());
  ModImp::ImpMovimentoMes(impressora);
  EXPECT_EQ(caixas->Textos(), QStringList{"Os dados foram enviados para impressora."});
  EXPECT_EQ(caixas->Mostradas().at(0).titulo, "Atenção");
  EXPECT_EQ(caixas->Mostradas().at(0).icone, Icone::Informacao);
  // Only exits in month 11 count, in any year. OUT2026 entered in October but left in November, so
  // it is included; the stay with no exit and the December one are not. The order follows the exit
  // time, from 2025 first to the 20th of November last.
  EXPECT_EQ(PlacasSelecionadas(), (QStringList{"NOV2025", "OUT2026", "NOVCEDO", "NOV2026"}));
  EXPECT_EQ(PaginasPdf(pdf), 1);
  // The PDF must be readable and writable only by its owner.
  EXPECT_EQ(QFile::permissions(pdf) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);
  // What the page really shows, in the order it was laid out.
  const auto paginas = LePdf::Textos(pdf);
  ASSERT_EQ(paginas.size(), 1u);
  const QStringList& t = paginas[0];
  for (const char* s : {"14/12/2026", "RELATORIO DE MOVIMENTO DO MES 11", "Pag.: 1", "DATA", "COR", "NOV2025",
                        "25/11/25 08:00", "FLUXO DE VEICULOS NO PERIODO : 4", "FIM"})
    EXPECT_TRUE(t.contains(s)) << s;
  EXPECT_FALSE(t.contains("DEZ2026"));
  // The page shows the rows in the same order as the selection.
  EXPECT_LT(t.indexOf("NOV2025"), t.indexOf("NOV2026"));
}

TEST_F(MovimentoImpresso, JanuarySelectsDecemberOfEveryYear) {
  // Fixing the clock in January makes the previous month December.
  Relogio::Fixa(QDateTime(QDate(2027, 1, 4), QTime(9, 0)));
  Estadia("DEZ2026", QDateTime(QDate(2026, 12, 10), QTime(8, 0)), QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
  Estadia("DEZ2025", QDateTime(QDate(2025, 12, 10), QTime(8, 0)), QDateTime(QDate(2025, 12, 10), QTime(9, 0)));
  Estadia("JAN2027", QDateTime(QDate(2027, 1, 2), QTime(8, 0)), QDateTime(QDate(2027, 1, 2), QTime(9, 0)));
  ModImp::ImpMovimentoMes(impressora);
  // December of both years is taken, ordered by exit; the January stay is left out.
  EXPECT_EQ(PlacasSelecionadas(), (QStringList{"DEZ2025", "DEZ2026"}));
}

TEST_F(MovimentoImpresso, ManyStaysGiveSeveralPdfPages) {
  const QDateTime base(QDate(2026, 11, 2), QTime(8, 0));
  // 150 stays ten minutes long, one minute apart, are more rows than one page holds.
  for (int i = 0; i < 150; ++i) Estadia(QString("P%1").arg(i), base.addSecs(60 * i), base.addSecs(60 * i + 600));
  ModImp::ImpMovimentoMes(impressora);
  ASSERT_EQ(caixas->Textos(), QStringList{"Os dados foram enviados para impressora."});
  EXPECT_GE(PaginasPdf(pdf), 2);
  // The page objects in the file match the global page counter.
  EXPECT_EQ(PaginasPdf(pdf), ModGloboVar::NumeroPagina);
}

TEST_F(MovimentoImpresso, UnreadableValueDiscardsTheDocument) {
  Estadia("BOA", QDateTime(QDate(2026, 11, 2), QTime(8, 0)), QDateTime(QDate(2026, 11, 2), QTime(9, 0)));
  // The Entrada value cannot be read as a date, so the run fails after a good row has already been
  // read; the partial PDF must not remain.
  Conexao.Execute("Insert Into Movto (Placa, Entrada, Saida) Values ('RUIM', 'sem data', '2026-11-03 10:00:00')");
  ModImp::ImpMovimentoMes(impressora);
  EXPECT_EQ(caixas->Textos(), QStringList{"Erro na impressão"});
  EXPECT_EQ(caixas->Mostradas().at(0).titulo, "Atenção");
  EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(MovimentoImpresso, PrinterThatCannotStartDiscardsTheDocument) {
  // The output file is in a folder that does not exist, so the printer cannot start.
  const QString fora = QDir(Pasta()).filePath("nao/existe/movimento.pdf");
  impressora.setOutputFileName(fora);
  ModImp::ImpMovimentoMes(impressora);
  EXPECT_EQ(caixas->Textos(), QStringList{"Erro na impressão"});
  EXPECT_FALSE(QFile::exists(fora));
}

TEST_F(MovimentoImpresso, SecondStartWhileComposingIsRefused) {
  Estadia("UM", QDateTime(QDate(2026, 11, 2), QTime(8, 0)), QDateTime(QDate(2026, 11, 2), QTime(9, 0)));
  Estadia("DOIS", QDateTime(QDate(2026, 11, 3), QTime(8, 0)), QDateTime(QDate(2026, 11, 3), QTime(9, 0)));
  const QString outro = QDir(Pasta()).filePath("outro.pdf");
  int chamadas = 0;
  // The hook runs once for each row composed; the counter lets only the first row try to start a
  // second report.
  ModImp::DefineGanchoLinhaMovimento([&] {
    if (chamadas++ > 0) return;
    QPrinter segunda(QPrinter::HighResolution);
    segunda.setOutputFormat(QPrinter::PdfFormat);
    segunda.setOutputFileName(outro);
    ModImp::ImpMovimentoMes(segunda);
  });
  ModImp::ImpMovimentoMes(impressora);
  // The refused second start shows a box first; the outer run then finishes and shows its own box.
  ASSERT_EQ(caixas->Textos().size(), 2);
  EXPECT_TRUE(caixas->Textos().at(0).contains("sendo preparado"));
  EXPECT_EQ(caixas->Textos().at(1), "Os dados foram enviados para impressora.");
  // The refused report creates no file, and the first one still prints its single page.
  EXPECT_FALSE(QFile::exists(outro));
  EXPECT_EQ(PaginasPdf(pdf), 1);
}
}  // namespace

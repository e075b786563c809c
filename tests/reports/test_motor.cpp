// The banded report engine: display formats, pagination into the page model
// and the seven layouts, read without a printer.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "DRCaixa.h"
#include "DRConvenio.h"
#include "DRDespesas.h"
#include "DRFaturaMens.h"
#include "DRMens.h"
#include "DRPatio.h"
#include "DRServicos.h"
#include "Config.h"
#include "DadosSaida.h"
#include "Datas.h"
#include "Fixture.h"
#include "LePdf.h"
#include "ModArquivoBanco.h"
#include "MotorRelatorio.h"
#include "frmRelatorio.h"

namespace {
using namespace MotorRelatorio;
using ModeloPagina::Item;

// The stored integer is the cent count times 100, so Dinheiro(-1250) stores -125000 and the table
// below expects "(R$ 12,50)". FormataValor therefore reads money in ten-thousandths of the
// currency unit.
Campo Dinheiro(qint64 centavos) {
  return Campo(TipoCampo::Dinheiro, QVariant(static_cast<qlonglong>(centavos * 100)), "V");
}
// The ISO text keeps a time part, so each case can check whether a midnight or a non-midnight time
// is shown.
Campo Data(const char* iso) { return Campo(TipoCampo::DataHora, QVariant(QString(iso)), "D"); }
Campo Texto(const char* t) { return Campo(TipoCampo::Texto, QVariant(QString::fromUtf8(t)), "T"); }
// A null QVariant of any field type must format as an empty string, whatever the format asked for.
Campo Nulo(TipoCampo t) { return Campo(t, QVariant(), "N"); }

// Each case pairs a field and a format with the exact text expected. Negative money shows either a
// leading minus or parentheses. Thousands use a dot and cents a comma. A date at midnight drops
// its time under Formato::Nenhum, while 14:30:07 keeps it.
TEST(FormatoRelatorio, TableOfDisplayFormats) {
  struct Caso {
    Campo valor;
    Formato formato;
    const char* esperado;
  };
  const Caso casos[] = {
      {Dinheiro(-1250), Formato::MoedaParenteses, "(R$ 12,50)"},
      {Dinheiro(-1250), Formato::Moeda, "-R$ 12,50"},
      {Dinheiro(1250), Formato::MoedaParenteses, "R$ 12,50"},
      {Dinheiro(50), Formato::MoedaParenteses, "R$ 0,50"},
      {Dinheiro(-50), Formato::Moeda, "-R$ 0,50"},
      {Dinheiro(-50), Formato::MoedaParenteses, "(R$ 0,50)"},
      {Dinheiro(123456789), Formato::MoedaParenteses, "R$ 1.234.567,89"},
      {Dinheiro(123456), Formato::Moeda, "R$ 1.234,56"},
      {Dinheiro(0), Formato::Moeda, "R$ 0,00"},
      {Texto("12345"), Formato::Nenhum, "12345"},
      {Texto("99887766"), Formato::Nenhum, "99887766"},
      {Texto("PRATA"), Formato::Nenhum, "PRATA"},
      {Data("2026-03-05 00:00:00"), Formato::Data, "05/03/2026"},
      {Data("2026-03-05 14:30:00"), Formato::Data, "05/03/2026"},
      {Data("2026-03-05 14:30:07"), Formato::Nenhum, "05/03/2026 14:30:07"},
      {Data("2026-03-05 00:00:00"), Formato::Nenhum, "05/03/2026"},
      {Nulo(TipoCampo::Dinheiro), Formato::MoedaParenteses, ""},
      {Nulo(TipoCampo::DataHora), Formato::Data, ""},
      {Nulo(TipoCampo::Texto), Formato::Nenhum, ""},
      {Campo(TipoCampo::Inteiro, QVariant(42LL), "I"), Formato::Nenhum, "42"},
  };
  // The expected text is streamed into the failure message, so a failing row can be found in the
  // table.
  for (const Caso& c : casos)
    EXPECT_EQ(FormataValor(c.valor, c.formato), QString::fromUtf8(c.esperado)) << c.esperado;
}

// Changes a process-wide setting and puts it back at the end.
TEST(FormatoRelatorio, FixedFormatsIgnoreTheShortDateSettingButPlainDatesFollowIt) {
  // Saved before changing, so later tests see the original short date format. Only EXPECT checks
  // follow, so the restore on the last line still runs when one of them fails.
  const QString antes = Datas::FormatoCurto();
  Datas::DefinirFormatoCurto("yyyy-MM-dd");
  // Formato::Data is fixed to day/month/year and ignores the setting.
  EXPECT_EQ(FormataValor(Data("2026-03-05 10:00:00"), Formato::Data), "05/03/2026");
  // Formato::Nenhum takes the date part from the short format and keeps the time.
  EXPECT_EQ(FormataValor(Data("2026-03-05 10:00:00"), Formato::Nenhum), "2026-03-05 10:00:00");
  Datas::DefinirFormatoCurto(antes);
}

// ---------------------------------------------------------------- the layouts

// Every layout's values, written out from the layout tables.
struct Coluna {
  // Name of the heading label in the page header.
  const char* rotulo;
  // Name of the detail box bound to this column.
  const char* caixa;
  // Left edge, then the box's width and height, in the layout's units.
  int esquerda, larguraCaixa, alturaCaixa;
  // Format the layout assigns to the detail box.
  Formato formato;
};
// One entry per layout, giving the geometry and control names the layout factory must produce.
struct Esperado {
  // Factory that builds the layout under test.
  Layout (*cria)();
  const char* nome;
  int largura;
  ModeloPagina::Margens margens;
  // Heights of the page header, the detail row, the page footer and the report footer, in that
  // order, as compared in the first parameterised test.
  int ph, d, pf, rf;
  // Title's left edge and width. Its top and height are fixed at 0 and 570 for every layout.
  int tituloEsq, tituloLarg;
  const char* empresa;
  int empresaEsq, empresaLarg;
  const char* data;
  int dataEsq;
  const char* pagina;
  int paginaEsq;
  // The page header's line item under the company row, drawn at top 1134.
  const char* regua;
  int reguaLarg;
  // Size of the band rectangle "Shape1" behind the column headings at top 1701.
  int faixaLarg, faixaAlt;
  // Point size of the bold Arial column headings.
  double pontosTitulos;
  std::vector<Coluna> colunas;
  // Line in the report footer. The top is relative to where the footer starts.
  const char* reguaRodape;
  int reguaRodapeTopo, reguaRodapeLarg;
  QColor reguaRodapeCor;
  // Control in the report footer that shows the total, or "FIM" in DRPatio.
  const char* total;
  int totalEsq, totalLarg, totalAlt;
  double totalPontos;
};
// Navy is the title, company and most rulers' colour. Black is the headings' colour.
const QColor kNavy(0, 0, 128), kPreto(0, 0, 0);
// One- and two-letter aliases keep each column row of the table on one line.
const Formato N = Formato::Nenhum, MP = Formato::MoedaParenteses, M = Formato::Moeda, D = Formato::Data;

// Order matters: the window tests take index 0 as DRMens and index 2 as DRCaixa. The suite
// instantiation ranges over exactly these seven entries.
std::vector<Esperado> Layouts() {
  return {
      {DRMens::Layout, "DRMens", 11070, {300, 300, 800, 800}, 2025, 320, 0, 1135, 1733, 7365, "Label10", 3148, 4535,
       "Label11", 1134, "Label12", 9071, "Line1", 10772, 10772, 320, 9,
       {{"Label2", "Text1", 0, 1134, 320, N}, {"Label3", "Text2", 1134, 2835, 320, N},
        {"Label4", "Text3", 3969, 1140, 320, N}, {"Label5", "Text4", 5102, 1125, 320, N},
        {"Label6", "Text5", 6236, 1701, 320, N}, {"Label7", "Text6", 7937, 1140, 320, D},
        {"Label8", "Text7", 9638, 1125, 315, MP}},
       "Line2", 0, 10770, kNavy, "Label9", 8504, 2262, 300, 9.75},
      {DRFaturaMens::Layout, "DRFaturaMens", 11055, {200, 200, 1440, 1440}, 2085, 330, 195, 1143, 1987, 7365,
       "Label10", 2551, 6236, "Label11", 567, "Label12", 9071, "Line1", 10772, 10770, 345, 9.75,
       {{"Label2", "Text1", 567, 1125, 300, N}, {"Label3", "Text2", 1701, 1134, 300, N},
        {"Label4", "Text3", 2835, 2267, 300, N}, {"Label5", "Text4", 5102, 1125, 300, N},
        {"Label6", "Text5", 6236, 1701, 300, MP}, {"Label7", "Text6", 7937, 1140, 300, M},
        {"Label8", "Text7", 9638, 1125, 300, MP}},
       "Line2", 0, 10772, kNavy, "Label9", 8504, 2265, 300, 9},
      {DRCaixa::Layout, "DRCaixa", 9660, {800, 800, 1440, 1440}, 2025, 255, 135, 1245, 1140, 7365, "Label7", 1987,
       5670, "Label8", 567, "Label9", 7937, "Line1", 9638, 9645, 315, 9.75,
       {{"Label2", "Text1", 567, 2835, 250, N}, {"Label3", "Text2", 3402, 1695, 250, N},
        {"Label4", "Text3", 5669, 1707, 250, N}, {"Label5", "Text4", 7937, 1125, 250, MP}},
       "Line3", 0, 9645, kNavy, "Label6", 6803, 2835, 300, 9},
      {DRPatio::Layout, "DRPatio", 11345, {200, 200, 1440, 1440}, 2115, 330, 120, 1485, 2268, 7370, "Label10", 2552,
       6803, "Label11", 1134, "Label13", 9638, "Line2", 11339, 11340, 375, 9.75,
       {{"Label2", "Text1", 0, 1695, 300, N}, {"Label3", "Text2", 1701, 1125, 300, N},
        {"Label4", "Text3", 2835, 1140, 300, N}, {"Label5", "Text4", 3969, 1125, 300, N},
        {"Label6", "Text5", 5102, 1140, 300, N}, {"Label7", "Text6", 6803, 1701, 300, N},
        {"Label8", "Text7", 8504, 1701, 300, N}, {"Label9", "Text8", 10205, 1125, 300, N}},
       "Line1", 567, 11339, kPreto, "Label12", 3970, 3405, 300, 9.75},
      {DRServicos::Layout, "DRServicos", 10305, {400, 400, 1440, 1440}, 2055, 300, 165, 1080, 1704, 7365, "Label8",
       2552, 5669, "Label9", 567, "Label10", 8504, "Line2", 10205, 10200, 315, 9.75,
       {{"Label2", "Text1", 567, 1125, 300, N}, {"Label3", "Text2", 1701, 1140, 300, N},
        {"Label4", "Text3", 2835, 1125, 300, N}, {"Label5", "Text4", 3969, 2267, 300, N},
        {"Label6", "Text5", 6236, 1134, 300, MP}, {"Label11", "Text6", 7370, 1701, 300, N},
        {"Label12", "Text7", 9071, 1125, 300, N}},
       "Line1", 0, 10205, kPreto, "Label7", 7370, 2835, 315, 9},
      {DRConvenio::Layout, "DRConvenio", 11430, {200, 200, 1440, 1440}, 2016, 300, 219, 1026, 2040, 7365, "Label10",
       2321, 6803, "Label11", 567, "Label12", 9071, "Line2", 11339, 11340, 315, 9.75,
       {{"Label2", "Text1", 0, 1125, 300, N}, {"Label3", "Text2", 1134, 3402, 300, N},
        {"Label4", "Text3", 4535, 1140, 300, N}, {"Label5", "Text4", 5669, 1125, 300, N},
        {"Label6", "Text5", 6803, 1701, 300, N}, {"Label7", "Text6", 8504, 1707, 300, N},
        {"Label8", "Text7", 10205, 1125, 300, MP}},
       "Line1", 0, 11339, kNavy, "Label9", 9071, 1695, 315, 9},
      {DRDespesas::Layout, "DRDespesas", 10260, {400, 400, 800, 800}, 2055, 300, 135, 1155, 1704, 7365, "Label8",
       2552, 5669, "Label9", 1134, "Label10", 8504, "Line2", 10205, 10205, 315, 9.75,
       {{"Label2", "Text1", 567, 1125, 300, N}, {"Label3", "Text2", 2268, 1701, 300, N},
        {"Label4", "Text3", 3969, 3401, 300, N}, {"Label5", "Text4", 7937, 1701, 300, M}},
       "Line1", 567, 10205, kNavy, "Label7", 7370, 2835, 315, 9},
  };
}

// Fills a layout's captions and binds box i to column "C<i>"; rows hold
// "R<row>C<i>" texts.
Tabela Preenche(Layout& l, const Esperado& e, int linhas) {
  // Title, company and total get known captions, so their items can be found by text.
  l.Ctl("Label1").legenda = "TITULO DO RELATORIO";
  l.Ctl(e.empresa).legenda = "EMPRESA MODELO";
  // DRPatio's footer control keeps its own caption, which the layout test expects to be "FIM".
  if (QString(e.nome) != "DRPatio") l.Ctl(e.total).legenda = "Total : R$ 9,99";
  Tabela t;
  // Column i+1 is named "C<i+1>" both in the table and in the box's binding, so each box prints
  // its own column.
  for (size_t i = 0; i < e.colunas.size(); ++i) {
    l.Ctl(e.colunas[i].rotulo).legenda = QString("H%1").arg(i + 1);
    l.Ctl(e.colunas[i].caixa).coluna = QString("C%1").arg(i + 1);
    t.colunas << QString("C%1").arg(i + 1);
    // Every column is typed Texto, so the cell text appears unformatted whatever the box's format.
    t.tipos.push_back(TipoCampo::Texto);
  }
  // With zero rows the table has columns but no lines.
  for (int r = 1; r <= linhas; ++r) {
    std::vector<QVariant> v;
    // Row 2, column 3 holds "R2C3".
    for (size_t i = 0; i < e.colunas.size(); ++i) v.push_back(QString("R%1C%2").arg(r).arg(i + 1));
    t.linhas.push_back(v);
  }
  return t;
}

// Returns the match at index ocorrencia, counting from 0, in page order. The post-decrement counts
// down once per name match: with ocorrencia 2 the third match is returned. Returns nullptr when
// there are fewer matches.
const Item* Nomeado(const ModeloPagina::Pagina& p, const QString& nome, int ocorrencia = 0) {
  for (const Item& i : p.itens)
    if (i.nome == nome && ocorrencia-- == 0) return &i;
  return nullptr;
}
// The bool comparison adds 1 for each item with that name.
int Conta(const ModeloPagina::Pagina& p, const QString& nome) {
  int n = 0;
  for (const Item& i : p.itens) n += i.nome == nome;
  return n;
}

// The parameter is an index into Layouts().
class LayoutRelatorio : public ::testing::TestWithParam<int> {};

TEST_P(LayoutRelatorio, PageHeaderDetailAndFooterWhereTheLayoutPutsThem) {
  const Esperado e = Layouts()[GetParam()];
  SCOPED_TRACE(e.nome);
  Layout l = e.cria();
  EXPECT_EQ(l.nome, e.nome);
  EXPECT_EQ(l.largura, e.largura);
  EXPECT_EQ(l.margens, e.margens);
  // Every layout defaults to Arial 8.25, not bold.
  EXPECT_EQ(l.fontePadrao, (Fonte{"Arial", 8.25, false}));
  EXPECT_EQ(l.cabecalhoPagina.altura, e.ph);
  EXPECT_EQ(l.detalhe.altura, e.d);
  EXPECT_EQ(l.rodapePagina.altura, e.pf);
  EXPECT_EQ(l.rodapeRelatorio.altura, e.rf);
  // Only the heights of the report header and page footer bands are checked. Both bands must have
  // no controls.
  EXPECT_TRUE(l.cabecalhoRelatorio.controles.empty());
  EXPECT_TRUE(l.rodapePagina.controles.empty());

  Tabela t = Preenche(l, e, 3);
  // A fixed date makes the date label's text predictable. The page height of 15000 holds the
  // header, 3 rows and the footer on one page.
  const QDate hoje(2026, 12, 14);
  const auto doc = Documento(l, t, 15000, hoje);
  ASSERT_EQ(doc.paginas.size(), 1u);
  ASSERT_TRUE(doc.margens.has_value());
  EXPECT_EQ(*doc.margens, e.margens);
  const auto& p = doc.paginas[0];

  const Item* titulo = Nomeado(p, "Label1");
  ASSERT_TRUE(titulo);
  EXPECT_EQ(titulo->texto, "TITULO DO RELATORIO");
  EXPECT_EQ(titulo->ret, QRect(e.tituloEsq, 0, e.tituloLarg, 570));
  EXPECT_EQ(titulo->fonte, (Fonte{"MS Serif", 18, true}));
  EXPECT_EQ(titulo->cor, kNavy);
  EXPECT_EQ(titulo->alinhamento, ModeloPagina::Alinhamento::Centro);

  const Item* empresa = Nomeado(p, e.empresa);
  ASSERT_TRUE(empresa);
  EXPECT_EQ(empresa->texto, "EMPRESA MODELO");
  // The company, date and page-number labels share the top 567.
  EXPECT_EQ(empresa->ret, QRect(e.empresaEsq, 567, e.empresaLarg, 300));
  EXPECT_EQ(empresa->fonte, (Fonte{"Cooper Black", 9.75, false}));
  EXPECT_EQ(empresa->cor, kNavy);
  EXPECT_EQ(empresa->alinhamento, ModeloPagina::Alinhamento::Centro);

  const Item* data = Nomeado(p, e.data);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->texto, "14/12/2026");
  EXPECT_EQ(data->ret, QRect(e.dataEsq, 567, 1440, 240));
  EXPECT_EQ(data->fonte, (Fonte{"Arial", 8.25, false}));
  const Item* pagina = Nomeado(p, e.pagina);
  ASSERT_TRUE(pagina);
  EXPECT_EQ(pagina->texto, "1");
  EXPECT_EQ(pagina->ret, QRect(e.paginaEsq, 567, 1440, 240));

  const Item* regua = Nomeado(p, e.regua);
  ASSERT_TRUE(regua);
  EXPECT_EQ(regua->tipo, ModeloPagina::Tipo::Linha);
  // The ruler starts at the left edge, 1134 down.
  EXPECT_EQ(regua->ret.topLeft(), QPoint(0, 1134));
  EXPECT_EQ(regua->ret.width(), e.reguaLarg);
  EXPECT_EQ(regua->cor, kNavy);
  const Item* faixa = Nomeado(p, "Shape1");
  ASSERT_TRUE(faixa);
  EXPECT_EQ(faixa->tipo, ModeloPagina::Tipo::Retangulo);
  // The band and the column headings share the top 1701.
  EXPECT_EQ(faixa->ret, QRect(0, 1701, e.faixaLarg, e.faixaAlt));
  EXPECT_EQ(faixa->cor, QColor(255, 192, 192));

  for (size_t i = 0; i < e.colunas.size(); ++i) {
    const Coluna& c = e.colunas[i];
    SCOPED_TRACE(c.caixa);
    const Item* rotulo = Nomeado(p, c.rotulo);
    ASSERT_TRUE(rotulo);
    EXPECT_EQ(rotulo->texto, QString("H%1").arg(i + 1));
    EXPECT_EQ(rotulo->ret.topLeft(), QPoint(c.esquerda, 1701));
    EXPECT_EQ(rotulo->fonte, (Fonte{"Arial", e.pontosTitulos, true}));
    EXPECT_EQ(rotulo->cor, kPreto);
    EXPECT_EQ(l.Ctl(c.caixa).formato, c.formato);
    // Three rows in the table give three instances of each detail box on the page.
    ASSERT_EQ(Conta(p, c.caixa), 3);
    for (int r = 0; r < 3; ++r) {
      const Item* caixa = Nomeado(p, c.caixa, r);
      EXPECT_EQ(caixa->texto, QString("R%1C%2").arg(r + 1).arg(i + 1));
      // Rows stack under the page header: row r starts at ph + r·d. For DRMens (ph 2025, d 320)
      // the second row's top is 2345.
      EXPECT_EQ(caixa->ret, QRect(c.esquerda, e.ph + r * e.d, c.larguraCaixa, c.alturaCaixa));
      EXPECT_EQ(caixa->fonte, (Fonte{"Arial", 8.25, false}));
    }
  }

  // The report footer starts right after the last of the 3 rows. For DRMens that is 2025 + 960 =
  // 2985, so its total sits at 3552.
  const int rodape = e.ph + 3 * e.d;
  const Item* reguaRodape = Nomeado(p, e.reguaRodape);
  ASSERT_TRUE(reguaRodape);
  EXPECT_EQ(reguaRodape->tipo, ModeloPagina::Tipo::Linha);
  EXPECT_EQ(reguaRodape->ret.topLeft(), QPoint(0, rodape + e.reguaRodapeTopo));
  EXPECT_EQ(reguaRodape->ret.width(), e.reguaRodapeLarg);
  EXPECT_EQ(reguaRodape->cor, e.reguaRodapeCor);
  const Item* total = Nomeado(p, e.total);
  ASSERT_TRUE(total);
  EXPECT_EQ(total->ret, QRect(e.totalEsq, rodape + 567, e.totalLarg, e.totalAlt));
  EXPECT_EQ(total->fonte, (Fonte{"Arial", e.totalPontos, true}));
  // The yard layout ends with a centred "FIM" instead of a total.
  if (QString(e.nome) == "DRPatio") {
    EXPECT_EQ(total->texto, "FIM");
    EXPECT_EQ(total->alinhamento, ModeloPagina::Alinhamento::Centro);
  } else {
    EXPECT_EQ(total->texto, "Total : R$ 9,99");
  }
}

TEST_P(LayoutRelatorio, RowsForThreePagesRepeatTheHeaderAndNumberThePages) {
  const Esperado e = Layouts()[GetParam()];
  SCOPED_TRACE(e.nome);
  Layout l = e.cria();
  // Ten detail lines fit on a page; 25 rows make pages of 10, 10 and 5.
  const int altura = e.ph + 10 * e.d + e.pf;
  Tabela t = Preenche(l, e, 25);
  // With 25 rows, page 3 has 5 rows and so has room for the report footer.
  const auto doc = Documento(l, t, altura, QDate(2026, 12, 14));
  ASSERT_EQ(doc.paginas.size(), 3u);
  const char* primeiraCaixa = e.colunas[0].caixa;
  const int linhas[] = {10, 10, 5};
  for (int n = 0; n < 3; ++n) {
    const auto& p = doc.paginas[n];
    EXPECT_EQ(Nomeado(p, e.pagina)->texto, QString::number(n + 1));
    EXPECT_EQ(Nomeado(p, "Label1")->texto, "TITULO DO RELATORIO");
    EXPECT_TRUE(Nomeado(p, "Shape1"));
    EXPECT_EQ(Nomeado(p, e.regua)->ret.top(), 1134);
    EXPECT_EQ(Nomeado(p, e.data)->texto, "14/12/2026");
    EXPECT_EQ(Nomeado(p, e.empresa)->texto, "EMPRESA MODELO");
    EXPECT_EQ(Nomeado(p, e.colunas[0].rotulo)->texto, "H1");
    EXPECT_EQ(Nomeado(p, e.colunas.back().rotulo)->texto, QString("H%1").arg(e.colunas.size()));
    EXPECT_EQ(Conta(p, primeiraCaixa), linhas[n]);
    // Page n starts with row n·10 + 1, so no row is repeated or skipped across pages.
    EXPECT_EQ(Nomeado(p, primeiraCaixa)->texto, QString("R%1C1").arg(n * 10 + 1));
    // Every page's first row starts directly under its repeated header.
    EXPECT_EQ(Nomeado(p, primeiraCaixa)->ret.top(), e.ph);
    // The total appears only on the last page.
    EXPECT_EQ(Conta(p, e.total), n == 2 ? 1 : 0);
  }
}

// Ten rows fill page 1 exactly. Every layout's report footer height is positive, so the footer
// moves to page 2.
TEST_P(LayoutRelatorio, ReportFooterThatDoesNotFitGoesToAPageOfItsOwn) {
  const Esperado e = Layouts()[GetParam()];
  SCOPED_TRACE(e.nome);
  Layout l = e.cria();
  const int altura = e.ph + 10 * e.d + e.pf;
  Tabela t = Preenche(l, e, 10);
  const auto doc = Documento(l, t, altura, QDate(2026, 12, 14));
  ASSERT_EQ(doc.paginas.size(), 2u);
  EXPECT_EQ(Conta(doc.paginas[0], e.total), 0);
  const auto& p2 = doc.paginas[1];
  EXPECT_EQ(Conta(p2, e.colunas[0].caixa), 0);
  EXPECT_EQ(Nomeado(p2, e.pagina)->texto, "2");
  EXPECT_EQ(Nomeado(p2, "Label1")->texto, "TITULO DO RELATORIO");
  ASSERT_TRUE(Nomeado(p2, e.total));
  // With no rows before it on page 2, the footer starts right under the header, and its total sits
  // 567 into it.
  EXPECT_EQ(Nomeado(p2, e.total)->ret.top(), e.ph + 567);
}

// Zero rows still yield one page carrying the header band and the report footer.
TEST_P(LayoutRelatorio, EmptyReportPrintsHeaderAndFooterOnPageOne) {
  const Esperado e = Layouts()[GetParam()];
  Layout l = e.cria();
  Tabela t = Preenche(l, e, 0);
  const auto doc = Documento(l, t, 15000, QDate(2026, 12, 14));
  ASSERT_EQ(doc.paginas.size(), 1u);
  const auto& p = doc.paginas[0];
  EXPECT_EQ(Nomeado(p, e.pagina)->texto, "1");
  EXPECT_TRUE(Nomeado(p, "Shape1"));
  EXPECT_EQ(Conta(p, e.colunas[0].caixa), 0);
  ASSERT_TRUE(Nomeado(p, e.total));
  // The footer follows the header directly, as on a page with no rows.
  EXPECT_EQ(Nomeado(p, e.total)->ret.top(), e.ph + 567);
}

// Range(0, 7) gives the indexes 0 through 6, one for each entry of Layouts().
INSTANTIATE_TEST_SUITE_P(Sete, LayoutRelatorio, ::testing::Range(0, 7));

// ---------------------------------------------------------------- the window

int PaginasPdf(const QString& caminho) {
  // Returns -1 when the file cannot be opened.
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  // Latin-1 maps each byte to one character, so the binary PDF can be searched as text. "[^s]"
  // excludes the "/Pages" tree node, so each page object is counted once.
  return static_cast<int>(QString::fromLatin1(f.readAll()).count(QRegularExpression("/Type\\s*/Page[^s]")));
}

// TearDown clears both hooks. Their lambdas capture locals by reference, and those locals are gone
// once the test ends.
class JanelaRelatorio : public TesteBanco {
 protected:
  void TearDown() override {
    frmRelatorio::DefineGanchoArquivoPdf(nullptr);
    frmRelatorio::DefineGanchoDialogoImpressao(nullptr);
    FechaJanelas();
    TesteBanco::TearDown();
  }
};

TEST_F(JanelaRelatorio, PagesThroughAndPrintsEveryPageToPdf) {
  const Esperado e = Layouts()[0];
  Layout l = e.cria();
  // At 41 rows a page, 100 rows give pages of 41, 41 and 18.
  Tabela t = Preenche(l, e, 100);  // 41 lines a page on A4: three pages
  frmRelatorio* f = frmRelatorio::Mostra(l, t, "LISTA");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->windowTitle(), "LISTA");
  EXPECT_TRUE(f->isVisible());
  // Shown this way, the report is a top-level window with no parent.
  EXPECT_EQ(f->parentWidget(), nullptr);
  ASSERT_EQ(f->NumeroPaginas(), 3);
  // On page 1 there is no previous page to go to.
  EXPECT_FALSE(f->cmdAnterior->isEnabled());
  f->cmdProxima->click();
  EXPECT_EQ(f->PaginaAtual(), 2);
  f->cmdUltima->click();
  EXPECT_EQ(f->PaginaAtual(), 3);
  EXPECT_FALSE(f->cmdProxima->isEnabled());
  EXPECT_EQ(f->lblPagina->text(), "Página 3 de 3");
  // Label9 is DRMens's total, placed only on the last page.
  EXPECT_EQ(Nomeado(f->Pagina(3), "Label9")->texto, "Total : R$ 9,99");

  const QString pdf = QDir(Pasta()).filePath("lista.pdf");
  // The hook replaces the save dialog and returns a path inside the test's folder.
  frmRelatorio::DefineGanchoArquivoPdf([&] { return pdf; });
  f->cmdPdf->click();
  // No message box shown means the save went through without an error.
  EXPECT_TRUE(caixas->Mostradas().empty());
  EXPECT_EQ(PaginasPdf(pdf), 3);
  // What page 1 really shows: header, headings, its 41 rows and nothing of page 2.
  const std::vector<QStringList> paginas = LePdf::Textos(pdf);
  ASSERT_EQ(paginas.size(), 3u);
  const QStringList& p1 = paginas[0];
  // "1" is page 1's page-number label.
  for (const char* t : {"TITULO DO RELATORIO", "EMPRESA MODELO", "14/12/2026", "1", "H1", "H7", "R1C1", "R41C7"})
    EXPECT_TRUE(p1.contains(t)) << t;
  EXPECT_FALSE(p1.contains("R42C1"));
  EXPECT_FALSE(p1.contains("Total : R$ 9,99"));
  EXPECT_TRUE(paginas[1].contains("R42C1"));
  EXPECT_TRUE(paginas[1].contains("2"));
  EXPECT_TRUE(paginas[2].contains("Total : R$ 9,99"));
  // The written PDF must not be readable by group or others.
  EXPECT_EQ(QFile::permissions(pdf) & (QFile::ReadGroup | QFile::ReadOther), 0);
}

// Index 2 is the DRCaixa layout.
TEST_F(JanelaRelatorio, CancelledPrinterDialogPrintsNothingAndAFailingPrinterIsTold) {
  const Esperado e = Layouts()[2];
  Layout l = e.cria();
  frmRelatorio* f = frmRelatorio::Mostra(l, Preenche(l, e, 2), "CAIXA");
  int vezes = 0;
  // A dialog hook that returns false acts as a cancelled dialog. The counter proves it was asked
  // once.
  frmRelatorio::DefineGanchoDialogoImpressao([&](QPrinter&) { ++vezes; return false; });
  f->cmdImprimir->click();
  EXPECT_EQ(vezes, 1);
  EXPECT_TRUE(caixas->Mostradas().empty());
  // The parent folders do not exist, so printing to this file fails.
  const QString fora = QDir(Pasta()).filePath("nao/existe/caixa.pdf");
  frmRelatorio::DefineGanchoDialogoImpressao([&](QPrinter& p) {
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(fora);
    return true;
  });
  f->cmdImprimir->click();
  // The failure shows one box with this text.
  EXPECT_EQ(caixas->Textos(), QStringList{"Erro na impressão"});
  // The failed print leaves no partial file behind.
  EXPECT_FALSE(QFile::exists(fora));
}

// A name typed in "Salvar em PDF" or a print dialog's "print to file" that
// is one of the database's own files (the backup, a safety copy, the live
// file) is refused before anything is written.
TEST_F(JanelaRelatorio, APdfOrAPrintedFileNeverReplacesAFileOfTheDatabase) {
  const Esperado e = Layouts()[0];
  Layout l = e.cria();
  frmRelatorio* f = frmRelatorio::Mostra(l, Preenche(l, e, 3), "LISTA");
  ASSERT_TRUE(f);
  // The daily backup is made first, so the backup path names a real file.
  ASSERT_TRUE(ModArquivoBanco::FazBackupDiario());
  // Folder of the live database, where the safety-copy name is built.
  const QString bd = QFileInfo(Config::CaminhoBanco()).absolutePath();
  struct Caso {
    const char* nome;
    QString arquivo;
    bool pdf;  // "Salvar em PDF"; otherwise the print dialog's file
  };
  const Caso casos[] = {
      {"the backup as PDF", ModArquivoBanco::CaminhoBackup(), true},
      {"a safety copy's name as PDF", bd + "/Estacao_anterior_2026-12-14_09-00-00.db", true},
      {"the live file printed to", Config::CaminhoBanco(), false},
      {"the live file's log printed to", Config::CaminhoBanco() + "-wal", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Whether the file existed and its bytes are recorded before the click, to prove afterwards
    // that the refusal changed nothing.
    const bool existia = QFile::exists(c.arquivo);
    const QByteArray antes = DadosSaida::Le(c.arquivo);
    // Both hooks capture the loop's case by reference, which stays valid while the click runs.
    frmRelatorio::DefineGanchoArquivoPdf([&] { return c.arquivo; });
    frmRelatorio::DefineGanchoDialogoImpressao([&](QPrinter& p) {
      p.setOutputFormat(QPrinter::PdfFormat);
      p.setOutputFileName(c.arquivo);
      return true;
    });
    // Cleared so the assertion below sees only this case's message.
    caixas->Limpa();
    (c.pdf ? f->cmdPdf : f->cmdImprimir)->click();
    ASSERT_EQ(caixas->Mostradas().size(), 1u) << caixas->Textos().join(" | ").toStdString();
    // The message quotes the chosen path and ends with a CRLF line before "Nada foi alterado.".
    EXPECT_EQ(caixas->Mostradas()[0].texto.toStdString(),
              ("O arquivo " + c.arquivo +
               " é um arquivo do banco de dados e só o programa o grava. Escolha outro nome ou outra pasta.\r\n"
               "Nada foi alterado.")
                  .toStdString());
    EXPECT_EQ(QFile::exists(c.arquivo), existia);
    // For the log file only its existence is checked. For the other files, the contents must match
    // byte for byte.
    if (!c.arquivo.endsWith("-wal")) EXPECT_EQ(DadosSaida::Le(c.arquivo), antes);
    // The backup still holds exactly one company row, as does the live database.
    EXPECT_EQ(DadosSaida::ContaNoArquivo(ModArquivoBanco::CaminhoBackup(), "Empresa"), 1);
    EXPECT_EQ(Conexao.Valor("Select Count(*) From Empresa").toInt(), 1);
  }
  // A refused name must not create the error log.
  EXPECT_FALSE(QFile::exists(Config::CaminhoLogErros())) << "a refusal is no error";
}

TEST_F(JanelaRelatorio, SecondRunOfALayoutReplacesTheContentsOfItsOneWindow) {
  const Esperado e = Layouts()[0];
  Layout l = e.cria();
  frmRelatorio* a = frmRelatorio::Mostra(l, Preenche(l, e, 2), "PRIMEIRO");
  // Same layout name with a new caption: the second call must reuse the first window.
  l.Ctl("Label1").legenda = "SEGUNDO TITULO";
  frmRelatorio* b = frmRelatorio::Mostra(l, Preenche(l, e, 5), "SEGUNDO");
  EXPECT_EQ(a, b);
  EXPECT_EQ(b->windowTitle(), "SEGUNDO");
  EXPECT_EQ(b->Dados().NumLinhas(), 5);
  // Windows are looked up by layout name, and only DRMens has one so far.
  EXPECT_EQ(frmRelatorio::Janela("DRMens"), b);
  EXPECT_EQ(frmRelatorio::Janela("DRCaixa"), nullptr);
  // Another layout has its own window.
  const Esperado c = Layouts()[2];
  Layout lc = c.cria();
  frmRelatorio* w = frmRelatorio::Mostra(lc, Preenche(lc, c, 1), "CAIXA");
  EXPECT_NE(w, b);
  b->close();
  // Events are processed so the close can take effect before the lookup below checks that the
  // DRMens window is gone.
  QCoreApplication::processEvents();
  EXPECT_EQ(frmRelatorio::Janela("DRMens"), nullptr);
  // After closing, the same layout opens a fresh, visible window.
  frmRelatorio* novo = frmRelatorio::Mostra(l, Preenche(l, e, 1), "TERCEIRO");
  EXPECT_TRUE(novo->isVisible());
  EXPECT_EQ(novo->windowTitle(), "TERCEIRO");
}
}  // namespace

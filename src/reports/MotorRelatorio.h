#pragma once
// The banded report engine of the data reports. A layout is data: report
// width, page margins, default font and five named sections, each with its
// height and its controls placed in twips (labels, text boxes bound to a
// column by name with a display format, lines, filled shapes, the
// date-of-printing and page-number labels). Pagination is a plain function of
// the layout, the rows and the page height; it gives the page model that the
// one painter of ModeloPagina draws.
#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

#include "Banco.h"
#include "ModeloPagina.h"

namespace MotorRelatorio {
using ModeloPagina::Alinhamento;
using ModeloPagina::Fonte;

enum class TipoControle { Rotulo, CaixaTexto, Linha, Forma, DataImpressao, NumeroPagina };

// Display formats of the text boxes, in the Portuguese (Brazil) forms whatever
// the regional settings.
enum class Formato {
  Nenhum,           // the value's ordinary text
  MoedaParenteses,  // "R$ 1.234,56", a negative amount in parentheses "(R$ 12,50)"
  Moeda,            // "R$ 1.234,56", a negative amount with a leading minus "-R$ 12,50"
  Data,             // "dd/MM/yyyy"
};

const QColor kAzulMarinho(0, 0, 128);
const QColor kVermelhoClaro(255, 192, 192);

struct Controle {
  QString nome;
  TipoControle tipo = TipoControle::Rotulo;
  int esquerda = 0, topo = 0, largura = 0, altura = 0;
  QString legenda;                // label caption
  QString coluna;                 // column a text box shows
  Formato formato = Formato::Nenhum;
  std::optional<Fonte> fonte;     // the layout's default font when empty
  QColor cor = QColor(0, 0, 0);   // text, line or fill colour
  Alinhamento alinhamento = Alinhamento::Esquerda;
};

struct Secao {
  QString nome;
  int altura = 0;
  std::vector<Controle> controles;
};

struct Layout {
  QString nome;  // "DRMens", ...
  int largura = 0;
  ModeloPagina::Margens margens;
  Fonte fontePadrao{QStringLiteral("Arial"), 8.25, false};
  Secao cabecalhoRelatorio{QStringLiteral("Section4")};
  Secao cabecalhoPagina{QStringLiteral("Section2")};
  Secao detalhe{QStringLiteral("Section1")};
  Secao rodapePagina{QStringLiteral("Section3")};
  Secao rodapeRelatorio{QStringLiteral("Section5")};

  // A control by its name, in any section. Throws std::out_of_range when the
  // layout has none of that name.
  Controle& Ctl(const QString& nome);
  const Controle& Ctl(const QString& nome) const;
};

// Where a table's remaining rows come from when they are read on demand.
class FonteTabela {
 public:
  virtual ~FonteTabela() = default;
  // The next row's values (and, with the first row, the columns' kinds);
  // false when there is none left.
  virtual bool Proxima(std::vector<QVariant>& linha, std::vector<TipoCampo>& tipos) = 0;
};

// The rows a report shows: its own copy, so a cursor opened again later does
// not change a report already shown. Rows may be read on demand from a
// source that keeps the moment of the selection (Linha, LeTudo); the number
// of rows is known from the start.
struct Tabela {
  QStringList colunas;
  std::vector<TipoCampo> tipos;
  std::vector<std::vector<QVariant>> linhas;  // the rows read so far (all, without a source)
  std::shared_ptr<FonteTabela> fonte;         // the rows still to read
  int total = -1;                             // number of rows with a source

  // Position of a column by name (any case); -1 when missing.
  int Indice(const QString& coluna) const;
  int NumLinhas() const { return fonte || total >= 0 ? total : static_cast<int>(linhas.size()); }
  // Row i, read from the source when not yet read.
  const std::vector<QVariant>& Linha(int i);
  // Reads up to n more rows; true when every row has been read.
  bool LeMais(int n);
  void LeTudo() { LeMais(-1); }
};

// The text a box shows for a value of the given kind.
QString FormataValor(const Campo& valor, Formato formato);

// Where the sections of each page fall, worked out from the section heights
// alone (no text is formatted): the page header at the top of every page, the
// detail lines in order, the page footer's room at the bottom, the report
// footer after the last detail line, on a new page with its page header when
// it does not fit.
struct PlanoPagina {
  bool cabecalhoRelatorio = false;
  int primeiraLinha = 0;   // index of the first detail row on the page
  int linhas = 0;          // detail rows on the page
  bool rodapeRelatorio = false;
};
// alturaUtil: the page's height inside its top and bottom margins (twips).
std::vector<PlanoPagina> Planeja(const Layout& l, int numLinhas, int alturaUtil);

// What is drawn on page n (from 1) of the plan.
ModeloPagina::Pagina MontaPagina(const Layout& l, Tabela& dados, const std::vector<PlanoPagina>& plano, int n,
                                 int alturaUtil, const QDate& hoje);

// The whole report as a page model (every page), with the layout's margins.
ModeloPagina::Documento Documento(const Layout& l, Tabela& dados, int alturaUtil, const QDate& hoje);

// ---------------------------------------------------------------- building layouts
// The seven layouts share one shape: the page header's title, date, company
// and page-number labels, a rule, a shaded band with the column headings, one
// text box under each heading in the detail section, and a report footer with
// a rule and one label.
struct ColunaLayout {
  QString rotulo, caixa;
  int esquerda, larguraRotulo, larguraCaixa;
  Formato formato = Formato::Nenhum;
  int alturaRotulo = 0;  // 0: the layout's heading height
  int alturaCaixa = 0;   // 0: the layout's box height
};
struct FormaLayout {
  QString nome;
  int largura = 0, altura = 0;
  ModeloPagina::Margens margens;
  int alturaCabecalhoPagina = 0, alturaDetalhe = 0, alturaRodapePagina = 0, alturaRodapeRelatorio = 0;
  // page header
  int tituloEsquerda = 0, tituloLargura = 7365;
  QString empresa;
  int empresaEsquerda = 0, empresaLargura = 0;
  QString data;
  int dataEsquerda = 0;
  QString pagina;
  int paginaEsquerda = 0;
  QString regua;
  int reguaLargura = 0;
  int faixaLargura = 0, faixaAltura = 0;
  int alturaTitulos = 300;
  double pontosTitulos = 9.75;
  // detail
  int alturaCaixas = 300;
  std::vector<ColunaLayout> colunas;
  // report footer
  QString reguaRodape;
  int reguaRodapeTopo = 0, reguaRodapeLargura = 0;
  QColor reguaRodapeCor = kAzulMarinho;
  QString total;
  int totalEsquerda = 0, totalLargura = 0, totalAltura = 300;
  double totalPontos = 9;
  Alinhamento totalAlinhamento = Alinhamento::Esquerda;
  QString totalTexto;  // fixed caption, when the layout has one
};
Layout MontaLayout(const FormaLayout& f);
}  // namespace MotorRelatorio

#pragma once
// The page model of every page the program prints on a page printer: what is
// drawn where on which page, in twips (1440 to the inch) from the top left
// corner of the page's printing area. Reports build a model with plain
// functions (tests read it without a printer); one painter draws a model's
// pages on a QPrinter, a PDF file or the report window's preview.
#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

class QPainter;
class QPrinter;

namespace ModeloPagina {
// Twips per point (a point is 1/72 inch).
constexpr int kTwipsPorPonto = 20;

struct Fonte {
  QString nome = QStringLiteral("Arial");
  double pontos = 8.25;
  bool negrito = false;
  bool operator==(const Fonte&) const = default;
};

enum class Tipo {
  Texto,      // a text in its rectangle (the rectangle's top is the text's top)
  Linha,      // a horizontal line over the rectangle's width, at its top
  Retangulo,  // a rectangle filled with the colour, without a border
};
enum class Alinhamento { Esquerda, Centro, Direita };

struct Item {
  Tipo tipo = Tipo::Texto;
  QRect ret;  // twips
  QString texto;
  Fonte fonte;
  QColor cor = QColor(0, 0, 0);  // text, line or fill colour
  Alinhamento alinhamento = Alinhamento::Esquerda;
  QString nome;  // the layout control it comes from; empty when none
  bool recorta = true;  // a text is cut at its rectangle's edges
};

struct Pagina {
  std::vector<Item> itens;
};

// Page margins in twips.
struct Margens {
  int esquerda = 0, direita = 0, topo = 0, base = 0;
  bool operator==(const Margens&) const = default;
};

struct Documento {
  // The margins the document asks of the printer; without them the pages
  // use the printer's own printing area.
  std::optional<Margens> margens;
  std::vector<Pagina> paginas;
};

// Font measures in twips, for the layouts that place text by its width (the
// movement report's column stops). The real one measures with Qt (the average
// character as the printer's text metrics weighted it, not Qt's average of
// the font's table); tests may install fixed measures.
struct Medidas {
  std::function<double(const Fonte&)> larguraMedia;                    // an average character
  std::function<double(const Fonte&, const QString&)> larguraTexto;   // a text
  std::function<double(const Fonte&)> alturaLinha;                     // one printed line
};
Medidas MedidasReais();

// The Qt font of a model font, sized in twips (one pixel per twip), so the
// painter, which draws in twips, shows it at its size in points. The layouts'
// names reach their faces through the mapping the program installs at start
// (Aparencia: Arial is Liberation Sans); a family neither installed nor mapped
// falls back through Qt's style hints (serif, fixed pitch or sans).
QFont FonteQt(const Fonte& f);

// The font Desenha draws a text item in: its model font, narrowed only when
// the text is wider than its box (a box its layout made too small for it), a
// step at a time until the text fits with a blank's width to spare (boxes
// often touch), down to half its width. A text drawn without a clip, or that
// fits, is never narrowed.
QFont FonteDesenhada(const Item& i);
// Whether Desenha narrows the item's text.
bool Estreitado(const Item& i);

// Printing failure (the printer could not start, take a page or finish).
class ErroImpressao : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Draws one page on a painter whose coordinates are twips of the printing area.
void Desenha(QPainter& p, const Pagina& pagina);

// Sets the printer's margins when the document has its own.
void AplicaMargens(QPrinter& impressora, const Documento& doc);

// Prints the pages numbered de..ate (from 1; 0 for the last) of a document, or
// all of them. Throws ErroImpressao when the printer fails; the print run is
// then aborted and a PDF file it was writing is removed, so nothing of it is
// left. A file printed to (PDF) is made readable by its owner only. A file
// printed to that is one of the database's own files (the name typed in a
// save or print dialog) is refused before anything is written: the box says
// so and false is returned.
bool Imprime(QPrinter& impressora, const Documento& doc, int de = 1, int ate = 0);
}  // namespace ModeloPagina

/*
 * Turns a layout and a table of rows into page models. Planeja splits the rows into pages from the
 * section heights alone; MontaPagina then walks one page's sections from top to bottom, and Coloca
 * turns each control into a page item, reading the row a text box shows from the table, which may
 * pull more rows from its source on demand. Documento runs both for every page of the plan.
 * MontaLayout builds the common layout shape from a FormaLayout, and FormataValor gives the text a
 * box shows for one value.
 */
#include "MotorRelatorio.h"

#include <stdexcept>

#include "Datas.h"

namespace MotorRelatorio {
namespace {
// Exact, case-sensitive name match; the first control of that name in the section wins.
Controle* AchaEm(Secao& s, const QString& nome) {
  for (Controle& c : s.controles)
    if (c.nome == nome) return &c;
  return nullptr;
}

// Adds the items of one section placed at the given height of the page.
void Coloca(const Layout& l, const Secao& s, int topo, ModeloPagina::Pagina& pg, Tabela* dados, int linha,
            int numeroPagina, const QDate& hoje) {
  // Each control becomes one item, its rectangle shifted down by the section's top on the page; a
  // control with no font of its own takes the layout's default font.
  for (const Controle& c : s.controles) {
    ModeloPagina::Item i;
    i.nome = c.nome;
    i.ret = QRect(c.esquerda, topo + c.topo, c.largura, c.altura);
    i.cor = c.cor;
    i.fonte = c.fonte.value_or(l.fontePadrao);
    i.alinhamento = c.alinhamento;
    switch (c.tipo) {
      case TipoControle::Rotulo: i.texto = c.legenda; break;
      case TipoControle::DataImpressao: i.texto = Datas::DataCurta(hoje); break;
      case TipoControle::NumeroPagina: i.texto = QString::number(numeroPagina); break;
      case TipoControle::CaixaTexto: {
        // Header and footer sections are placed with no table and row -1, so a text box there
        // stays empty; a missing column, or a row shorter than the column list, also leaves it
        // empty.
        if (dados && linha >= 0) {
          const int col = dados->Indice(c.coluna);
          const std::vector<QVariant>& valores = dados->Linha(linha);
          if (col >= 0 && col < static_cast<int>(valores.size()))
            i.texto = FormataValor(Campo(dados->tipos[col], valores[col], dados->colunas[col]), c.formato);
        }
        break;
      }
      case TipoControle::Linha: i.tipo = ModeloPagina::Tipo::Linha; break;
      case TipoControle::Forma: i.tipo = ModeloPagina::Tipo::Retangulo; break;
    }
    pg.itens.push_back(std::move(i));
  }
}
}  // namespace

// Sections are searched in the order report header, page header, detail, page footer, report
// footer, so a name used in two sections resolves to the earlier one.
Controle& Layout::Ctl(const QString& nome) {
  for (Secao* s : {&cabecalhoRelatorio, &cabecalhoPagina, &detalhe, &rodapePagina, &rodapeRelatorio})
    if (Controle* c = AchaEm(*s, nome)) return *c;
  throw std::out_of_range(("controle inexistente: " + nome).toStdString());
}
const Controle& Layout::Ctl(const QString& nome) const { return const_cast<Layout*>(this)->Ctl(nome); }

int Tabela::Indice(const QString& coluna) const {
  // First case-insensitive match, so "Placa" finds a column named "PLACA".
  for (int i = 0; i < colunas.size(); ++i)
    if (colunas[i].compare(coluna, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

const std::vector<QVariant>& Tabela::Linha(int i) {
  // Reads exactly the rows still missing up to i: with 10 rows read and i = 14 it asks for 5 more,
  // rows 10 to 14. A negative i, or one past the last row once the source is used up, gets the
  // shared empty row.
  if (i >= static_cast<int>(linhas.size()) && fonte) LeMais(i + 1 - static_cast<int>(linhas.size()));
  static const std::vector<QVariant> vazia;
  return i >= 0 && i < static_cast<int>(linhas.size()) ? linhas[i] : vazia;
}

bool Tabela::LeMais(int n) {
  // A negative n never counts down to zero, so it reads until the source runs out (LeTudo passes
  // -1); n = 0 reads nothing.
  while (fonte && n != 0) {
    std::vector<QVariant> linha;
    if (!fonte->Proxima(linha, tipos)) {
      fonte.reset();  // everything read: the source lets go of its snapshot
      break;
    }
    linhas.push_back(std::move(linha));
    if (n > 0) --n;
  }
  // True once there is no source, also when there was none from the start.
  return !fonte;
}

QString FormataValor(const Campo& valor, Formato formato) {
  // A null value shows as empty text whatever the format.
  if (valor.Nulo()) return {};
  switch (formato) {
    case Formato::MoedaParenteses:
      if (valor.Tipo() == TipoCampo::Dinheiro) {
        const Moeda m = valor.Dinheiro();
        // A negative amount is formatted as its positive value and wrapped, so -12.50 gives the
        // formatted 12.50 inside parentheses.
        return m < Moeda() ? QLatin1Char('(') + (-m).FormatoMoeda() + QLatin1Char(')') : m.FormatoMoeda();
      }
      break;
    case Formato::Moeda:
      if (valor.Tipo() == TipoCampo::Dinheiro) return valor.Dinheiro().FormatoMoeda();
      break;
    case Formato::Data:
      if (valor.Tipo() == TipoCampo::DataHora) {
        const QDateTime d = valor.DataHora();
        if (d.isValid()) return d.date().toString(QStringLiteral("dd/MM/yyyy"));
      }
      break;
    case Formato::Nenhum: break;
  }
  // Any value the chosen format does not apply to, such as a non-money value under a money format
  // or an invalid date-time under Data, ends here as its plain text.
  return valor.Texto();
}

std::vector<PlanoPagina> Planeja(const Layout& l, int numLinhas, int alturaUtil) {
  std::vector<PlanoPagina> plano;
  const int fundo = alturaUtil - l.rodapePagina.altura;  // where the page footer begins
  const int dh = l.detalhe.altura;
  PlanoPagina atual;
  atual.cabecalhoRelatorio = true;
  int y = l.cabecalhoRelatorio.altura + l.cabecalhoPagina.altura;
  // Example: useful height 15000, page footer 500, report header 1000, page header 2000 and detail
  // 300 give fundo 14500 and a start at y = 3000; the first page takes 38 lines (y reaches 14400,
  // and one more would pass 14500), and each later page, starting at the page header's 2000, takes
  // 41.
  for (int r = 0; r < numLinhas; ++r) {
    // A page takes at least one line, so a page too short for any still ends.
    if (atual.linhas > 0 && y + dh > fundo) {
      plano.push_back(atual);
      atual = PlanoPagina{};
      atual.primeiraLinha = r;
      y = l.cabecalhoPagina.altura;
    }
    if (atual.linhas == 0) atual.primeiraLinha = r;
    ++atual.linhas;
    y += dh;
  }
  // The report footer goes after the last line when it fits; otherwise it gets a page of its own
  // with no detail lines. With no rows the condition is false, so the single page carries both the
  // report header and the report footer.
  if (atual.linhas > 0 && y + l.rodapeRelatorio.altura > fundo) {
    plano.push_back(atual);
    atual = PlanoPagina{};
    atual.primeiraLinha = numLinhas;
  }
  atual.rodapeRelatorio = true;
  plano.push_back(atual);
  return plano;
}

ModeloPagina::Pagina MontaPagina(const Layout& l, Tabela& dados, const std::vector<PlanoPagina>& plano, int n,
                                 int alturaUtil, const QDate& hoje) {
  ModeloPagina::Pagina pg;
  // at() throws std::out_of_range for a page number outside the plan.
  const PlanoPagina& p = plano.at(n - 1);
  int y = 0;
  if (p.cabecalhoRelatorio) {
    Coloca(l, l.cabecalhoRelatorio, y, pg, nullptr, -1, n, hoje);
    y += l.cabecalhoRelatorio.altura;
  }
  Coloca(l, l.cabecalhoPagina, y, pg, nullptr, -1, n, hoje);
  y += l.cabecalhoPagina.altura;
  for (int r = p.primeiraLinha; r < p.primeiraLinha + p.linhas; ++r) {
    Coloca(l, l.detalhe, y, pg, &dados, r, n, hoje);
    y += l.detalhe.altura;
  }
  if (p.rodapeRelatorio) {
    Coloca(l, l.rodapeRelatorio, y, pg, nullptr, -1, n, hoje);
    y += l.rodapeRelatorio.altura;
  }
  // The page footer sits at the bottom of the useful height whatever the page holds, in the room
  // Planeja kept free for it.
  Coloca(l, l.rodapePagina, alturaUtil - l.rodapePagina.altura, pg, nullptr, -1, n, hoje);
  return pg;
}

ModeloPagina::Documento Documento(const Layout& l, Tabela& dados, int alturaUtil, const QDate& hoje) {
  ModeloPagina::Documento d;
  d.margens = l.margens;
  // Building every page reads every row through Tabela::Linha, so a table with a source is fully
  // read by the end.
  const auto plano = Planeja(l, dados.NumLinhas(), alturaUtil);
  for (int n = 1; n <= static_cast<int>(plano.size()); ++n)
    d.paginas.push_back(MontaPagina(l, dados, plano, n, alturaUtil, hoje));
  return d;
}

// The report header keeps height 0 and no controls. The other section heights come from the form,
// and the page header's controls sit at fixed twip tops: title at 0, date, company and page number
// at 567, rule at 1134, band and headings at 1701.
Layout MontaLayout(const FormaLayout& f) {
  Layout l;
  l.nome = f.nome;
  l.largura = f.largura;
  l.margens = f.margens;
  l.cabecalhoPagina.altura = f.alturaCabecalhoPagina;
  l.detalhe.altura = f.alturaDetalhe;
  l.rodapePagina.altura = f.alturaRodapePagina;
  l.rodapeRelatorio.altura = f.alturaRodapeRelatorio;

  auto rotulo = [](QString nome, int esq, int topo, int larg, int alt) {
    Controle c;
    c.nome = std::move(nome);
    c.tipo = TipoControle::Rotulo;
    c.esquerda = esq;
    c.topo = topo;
    c.largura = larg;
    c.altura = alt;
    return c;
  };
  auto& ph = l.cabecalhoPagina.controles;
  Controle titulo = rotulo(QStringLiteral("Label1"), f.tituloEsquerda, 0, f.tituloLargura, 570);
  titulo.fonte = Fonte{QStringLiteral("MS Serif"), 18, true};
  titulo.cor = kAzulMarinho;
  titulo.alinhamento = Alinhamento::Centro;
  ph.push_back(titulo);
  Controle data = rotulo(f.data, f.dataEsquerda, 567, 1440, 240);
  data.tipo = TipoControle::DataImpressao;
  ph.push_back(data);
  Controle empresa = rotulo(f.empresa, f.empresaEsquerda, 567, f.empresaLargura, 300);
  empresa.fonte = Fonte{QStringLiteral("Cooper Black"), 9.75, false};
  empresa.cor = kAzulMarinho;
  empresa.alinhamento = Alinhamento::Centro;
  ph.push_back(empresa);
  Controle pagina = rotulo(f.pagina, f.paginaEsquerda, 567, 1440, 240);
  pagina.tipo = TipoControle::NumeroPagina;
  ph.push_back(pagina);
  Controle regua = rotulo(f.regua, 0, 1134, f.reguaLargura, 0);
  regua.tipo = TipoControle::Linha;
  regua.cor = kAzulMarinho;
  ph.push_back(regua);
  Controle faixa = rotulo(QStringLiteral("Shape1"), 0, 1701, f.faixaLargura, f.faixaAltura);
  faixa.tipo = TipoControle::Forma;
  faixa.cor = kVermelhoClaro;
  ph.push_back(faixa);
  // Each column gives a heading in the page header, pushed after the shaded band and at the same
  // top, and a text box at the same left in the detail section; a zero height in the column takes
  // the form's common heading or box height. Only the box's name is set here, not its bound
  // column.
  for (const ColunaLayout& c : f.colunas) {
    Controle t = rotulo(c.rotulo, c.esquerda, 1701, c.larguraRotulo, c.alturaRotulo ? c.alturaRotulo : f.alturaTitulos);
    t.fonte = Fonte{QStringLiteral("Arial"), f.pontosTitulos, true};
    ph.push_back(t);
    Controle caixa = rotulo(c.caixa, c.esquerda, 0, c.larguraCaixa, c.alturaCaixa ? c.alturaCaixa : f.alturaCaixas);
    caixa.tipo = TipoControle::CaixaTexto;
    caixa.formato = c.formato;
    l.detalhe.controles.push_back(caixa);
  }
  Controle reguaRodape = rotulo(f.reguaRodape, 0, f.reguaRodapeTopo, f.reguaRodapeLargura, 0);
  reguaRodape.tipo = TipoControle::Linha;
  reguaRodape.cor = f.reguaRodapeCor;
  l.rodapeRelatorio.controles.push_back(reguaRodape);
  Controle total = rotulo(f.total, f.totalEsquerda, 567, f.totalLargura, f.totalAltura);
  total.fonte = Fonte{QStringLiteral("Arial"), f.totalPontos, true};
  total.alinhamento = f.totalAlinhamento;
  // An empty totalTexto leaves the total label with an empty caption.
  total.legenda = f.totalTexto;
  l.rodapeRelatorio.controles.push_back(total);
  return l;
}
}  // namespace MotorRelatorio

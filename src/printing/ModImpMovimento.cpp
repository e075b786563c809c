/*
 * Lays out the previous month's vehicle movement report as a page model, and sends it to the
 * printer only once the whole document is composed. MontaMovimentoMes reads the stays from the
 * database year by year, while PaginasMovimentoMes takes stays already read. Both reset
 * NumeroPagina, write the header, break the page whenever the current Y reaches LimiteInferior,
 * write one line per stay and end with FimMovimento. CabecalhoMovimentoMes runs each of its steps
 * through Passo, so one failing step does not stop the rest. ImpMovimentoMes turns the printer's
 * page rectangle into twips, refuses a second start while one is running, and reports the outcome
 * in a message box.
 */
#include "Datas.h"
#include "ModImpMovimento.h"

#include <QPrinter>
#include <cmath>
#include <stdexcept>

#include "Caixas.h"
#include "ConectaADO.h"
#include "Relogio.h"
#include "SelecaoMes.h"

namespace ModImp {
// Shared by every header call; each composition sets it back to 0 before its first header, so the
// first page prints as 1.
qint16 NumeroPagina = 0;

namespace {
// Set through DefineGanchoLinhaMovimento and called before each stay only in MontaMovimentoMes,
// never in PaginasMovimentoMes.
std::function<void()> ganchoLinha;
// True from the start of ImpMovimentoMes until it returns. CedeSeDevido lets the window system run
// during composition, so ImpMovimentoMes can be entered again meanwhile; this flag makes that
// second call show a message instead.
bool emCurso = false;

// MesAnterior(hoje) is appended to this title as a plain number.
const QString kTitulo = QStringLiteral("RELATORIO DE MOVIMENTO DO MES ");

// Runs one step of the page header, ignoring its failure.
template <class F>
void Passo(F f) {
  // Catches every exception, so a failed header step leaves the page as far as that step got, and
  // the next step still runs.
  try {
    f();
  } catch (...) {
  }
}

// A null exit column reads as an invalid QDateTime, so a stay without an exit prints an empty
// field here.
QString DataHoraCurta(const QDateTime& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yy HH:mm")) : QString(); }

// A NULL column gives an invalid QDateTime. A non-null value that does not read as a date throws
// with the column name, which aborts the whole composition.
QDateTime LeData(Recordset& rs, const char* coluna) {
  Campo c = rs.Fields(QString::fromLatin1(coluna));
  if (c.Nulo()) return {};
  const QDateTime d = c.DataHora();
  if (!d.isValid())
    throw std::runtime_error(std::string("valor inválido na coluna ") + coluna);
  return d;
}
}  // namespace

using Datas::MesAnterior;

// 1440 twips make one inch; for example, an area 15840 twips high gives a limit of 14400.
int LimiteInferior(int altura) { return altura - 1440; }

// Finds the largest n with n × the dash width ≤ the page width; for example, dashes 100 wide on a
// width of 950 give n = 9. It then leaves X at the end of the dashes. A zero or negative dash
// width returns early, which keeps the counting loop from running forever.
void LinhaTracejada(ImpressoraPagina& pg) {
  pg.DefineX(0);
  const double traco = pg.LarguraTexto(QStringLiteral("-"));
  if (traco <= 0) return;
  int n = 0;
  while ((n + 1) * traco <= pg.Largura()) ++n;
  pg.Escreve(QString(n, QLatin1Char('-')));
  pg.DefineX(n * traco);
}

// The page number is raised first, so the "Pag.:" text printed below already shows the new number.
void CabecalhoMovimentoMes(ImpressoraPagina& pg, const QDate& hoje) {
  Passo([&] { ++NumeroPagina; });
  Passo([&] {
    pg.DefineY(180);
    pg.DefineTamanho(10);
    pg.DefineFonte(QStringLiteral("Arial"));
  });
  Passo([&] {
    pg.Tab(5, hoje.toString(QStringLiteral("dd/MM/yyyy")));
    pg.Tab(40, kTitulo + QString::number(MesAnterior(hoje)));
  });
  Passo([&] {
    pg.DefineTamanho(8);
    // The page number is written at size 8 on the same line as the date and title, which were
    // written at size 10.
    pg.Tab(120, QStringLiteral("Pag.: ") + QString::number(NumeroPagina));
    pg.FimDeLinha();
  });
  Passo([&] { pg.FimDeLinha(); });
  Passo([&] {
    LinhaTracejada(pg);
    pg.FimDeLinha();
  });
  Passo([&] {
    pg.Tab(5, QStringLiteral("DATA"));
    pg.Tab(20, QStringLiteral("OPERADOR"));
    pg.Tab(35, QStringLiteral("PLACA"));
    pg.Tab(50, QStringLiteral("ENTRADA"));
    pg.Tab(70, QStringLiteral("SAIDA"));
    pg.Tab(90, QStringLiteral("TIPO"));
    pg.Tab(105, QStringLiteral("PERMANENCIA"));
    pg.Tab(130, QStringLiteral("MODELO"));
    pg.Tab(148, QStringLiteral("COR"));
    pg.FimDeLinha();
  });
  Passo([&] {
    LinhaTracejada(pg);
    pg.FimDeLinha();
  });
}

// The operator is cut to 8 characters and the model to 10. Invalid dates (NULL columns) print as
// empty fields, and the other texts print as read.
void LinhaMovimento(ImpressoraPagina& pg, const EstadiaMovimento& e) {
  pg.Tab(5, e.dataMov.isValid() ? e.dataMov.toString(QStringLiteral("dd/MM/yyyy")) : QString());
  pg.Tab(20, e.operador.left(8));
  pg.Tab(35, e.placa);
  pg.Tab(50, DataHoraCurta(e.entrada));
  pg.Tab(70, DataHoraCurta(e.saida));
  pg.Tab(90, e.modalidade);
  pg.Tab(105, e.permanencia);
  pg.Tab(130, e.modelo.left(10));
  pg.Tab(148, e.cor);
  pg.FimDeLinha();
}

// The count is the number of stays laid out. The closing lines are never checked against the page
// limit, so they can run below it.
void FimMovimento(ImpressoraPagina& pg, int contagem) {
  LinhaTracejada(pg);
  pg.Tab(20, QStringLiteral("FLUXO DE VEICULOS NO PERIODO : ") + QString::number(contagem));
  pg.FimDeLinha();
  LinhaTracejada(pg);
  pg.FimDeLinha();
  pg.Tab(80, QStringLiteral("FIM"));
  pg.FimDeLinha();
}

// An empty vector still gives one page: the header and the closing lines with a count of 0.
ModeloPagina::Documento PaginasMovimentoMes(const QDate& hoje, const std::vector<EstadiaMovimento>& estadias,
                                            int largura, int altura, const ModeloPagina::Medidas& medidas) {
  ImpressoraPagina pg(largura, altura, medidas);
  const int limite = LimiteInferior(altura);
  NumeroPagina = 0;
  CabecalhoMovimentoMes(pg, hoje);
  for (const EstadiaMovimento& e : estadias) {
    // The check runs before each line, so a line that starts just above the limit is still written
    // on the current page.
    if (pg.Y() >= limite) {
      pg.NovaPagina();
      CabecalhoMovimentoMes(pg, hoje);
    }
    LinhaMovimento(pg, e);
  }
  FimMovimento(pg, static_cast<int>(estadias.size()));
  return pg.Entrega();
}

// The text columns are read as they are; only the three date columns go through LeData and can
// throw.
EstadiaMovimento LeEstadiaMovimento(Recordset& rs) {
  EstadiaMovimento e;
  e.dataMov = LeData(rs, "DataMov");
  e.operador = rs.Fields(QStringLiteral("Operador")).Texto();
  e.placa = rs.Fields(QStringLiteral("Placa")).Texto();
  e.entrada = LeData(rs, "Entrada");
  e.saida = LeData(rs, "Saida");
  e.modalidade = rs.Fields(QStringLiteral("Modalidade")).Texto();
  e.permanencia = rs.Fields(QStringLiteral("Permanencia")).Texto();
  e.modelo = rs.Fields(QStringLiteral("Modelo")).Texto();
  e.cor = rs.Fields(QStringLiteral("Cor")).Texto();
  return e;
}

ModeloPagina::Documento MontaMovimentoMes(int largura, int altura, const ModeloPagina::Medidas& medidas) {
  const QDate hoje = Relogio::Hoje();
  const int limite = LimiteInferior(altura);
  ImpressoraPagina pg(largura, altura, medidas);
  NumeroPagina = 0;
  CabecalhoMovimentoMes(pg, hoje);

  // The connection is made again before any query, so the queries below run on a fresh connection.
  ConectaADO::ConectaBanco();
  // The shared stays cursor stands on the month's stays; they are read year
  // by year (each year's range of the exit column in its index), in the
  // same order.
  const int m = MesAnterior(hoje);
  const SelecaoMes::Filtro mes = SelecaoMes::DoMes(Conexao, QStringLiteral("Movto"), QStringLiteral("Saida"), m);
  // rsMovto is closed first, so Open always starts from a closed cursor, even when an earlier
  // report left it open.
  rsMovto.Close();
  rsMovto.Open(QStringLiteral("Select * From Movto Where ") + mes.sql + QStringLiteral(" Order By Saida"), Conexao,
               mes.parametros);
  int contagem = 0;
  // Each year gets its own cursor, ordered by Saida within that year. The years come in the order
  // DoMesPorAno returns them.
  for (const SelecaoMes::Filtro& ano :
       SelecaoMes::DoMesPorAno(Conexao, QStringLiteral("Movto"), QStringLiteral("Saida"), m)) {
    Recordset rs;
    rs.Open(QStringLiteral("Select * From Movto Where ") + ano.sql + QStringLiteral(" Order By Saida"), Conexao,
            ano.parametros);
    while (!rs.Eof()) {
      // Lets the window system work here, which is where a second ImpMovimentoMes call can arrive;
      // emCurso turns that call away.
      CedeSeDevido();
      if (ganchoLinha) ganchoLinha();
      if (pg.Y() >= limite) {
        pg.NovaPagina();
        CabecalhoMovimentoMes(pg, hoje);
      }
      LinhaMovimento(pg, LeEstadiaMovimento(rs));
      // Counts the rows actually read across all years; FimMovimento prints this count.
      ++contagem;
      rs.MoveNext();
    }
  }
  FimMovimento(pg, contagem);
  return pg.Entrega();
}

void DefineGanchoLinhaMovimento(std::function<void()> gancho) { ganchoLinha = std::move(gancho); }

void ImpMovimentoMes(QPrinter& impressora) {
  if (emCurso) {
    MsgBox(QStringLiteral("O relatório de movimento ainda está sendo preparado. Aguarde o fim dele."),
           Icone::Informacao, QStringLiteral("Atenção"));
    return;
  }
  emCurso = true;
  // The destructor clears emCurso on every way out of the function, including the early return and
  // the exception path.
  struct Libera {
    ~Libera() { emCurso = false; }
  } libera;
  try {
    const QRectF area = impressora.pageRect(QPrinter::Point);
    // Point sizes times twips per point, floored, so a fractional twip is dropped rather than
    // rounded up.
    const int largura = static_cast<int>(std::floor(area.width() * ModeloPagina::kTwipsPorPonto));
    const int altura = static_cast<int>(std::floor(area.height() * ModeloPagina::kTwipsPorPonto));
    // When Imprime returns false, the function returns with no message at all.
    if (!ModeloPagina::Imprime(impressora, MontaMovimentoMes(largura, altura, ModeloPagina::MedidasReais())))
      return;
  } catch (...) {
    // Any exception from composing or printing lands here; composition ends before Imprime is
    // called, so a failure while reading the stays prints nothing.
    MsgBox(QStringLiteral("Erro na impressão"), Icone::Informacao, QStringLiteral("Atenção"));
    return;
  }
  MsgBox(QStringLiteral("Os dados foram enviados para impressora."), Icone::Informacao, QStringLiteral("Atenção"));
}
}  // namespace ModImp

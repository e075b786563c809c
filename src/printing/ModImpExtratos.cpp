/*
 * Prints the cash and expense statements on the receipt printer. Each public Imp routine fills an
 * Extrato with its heading lines, its query and parameters, its error texts and what to do when
 * nothing is selected. It then hands the Extrato to Imprime. Imprime writes the heading and walks
 * the rows, writing two lines per cash period or one per expense while it adds up the amounts. It
 * then writes the footer with the total and finally the company block. The Texto builders produce
 * the same lines from values, through the same row and footer builders that Imprime uses.
 */
#include "Datas.h"
#include "ModImpExtratos.h"

#include <functional>
#include <stdexcept>

#include "Banco.h"
#include "Caixas.h"
#include "ConectaADO.h"
#include "GravaErros.h"
#include "ModImp.h"
#include "PortaImpressora.h"
#include "Relogio.h"

namespace ModImp {
namespace {
using LinhaImpressa::CentradoTab;
using LinhaImpressa::Colunas;
using LinhaImpressa::Tracos;

QString DiaMesHora(const QDateTime& m) {
  // An invalid moment, such as a period not yet closed, prints as an empty field.
  return m.isValid() ? m.toString(QStringLiteral("dd/MM-HH:mm")) : QString();
}

QStringList Abertura(const QString& titulo, const QString& segunda) {
  // Five lines: blank, title, second line, blank, then 40 dashes.
  return {QString(), CentradoTab(titulo), CentradoTab(segunda), QString(), Tracos(40)};
}

// What distinguishes one statement from another on the way to the printer.
struct Extrato {
  QString origem;  // origin text of the error log
  QString falha;   // failure message
  QStringList cabecalho;
  // When set, the database is reconnected after the heading is written and before the query.
  bool reconecta = false;
  QString sql;
  Params params;
  // Chooses the row layout and fields: expenses (DataMov, Desc, Valor) or cash periods (Abertura,
  // Fechamento, Operador, Movto).
  bool despesas = false;
  // Shown when nothing is selected; empty: the statement prints without rows.
  std::function<void()> semRegistros;
};

void Imprime(const Extrato& e) {
  // A busy port ends the request silently, with no message, no log and no company block.
  if (PortaImpressora::Ocupada()) return;  // a statement is still being printed
  PortaImpressora porta;
  try {
    if (!porta.Abre()) throw std::runtime_error(porta.Erro().toStdString());
    porta.Escreve(e.cabecalho);
    // The heading is already on paper here, so a failed reconnect or query leaves a printed
    // heading and then goes to the error path.
    if (e.reconecta) ConectaADO::ConectaBanco();
    Recordset rs;
    rs.Open(e.sql, Conexao, e.params);
    // An empty result stops only when semRegistros is set; otherwise the statement prints its
    // heading, no rows and a zero total.
    if (rs.Eof() && e.semRegistros) {
      e.semRegistros();
      // This path ends without the footer or the company block, and the close result is not
      // checked.
      porta.Fecha();
      return;
    }
    Moeda total;
    for (; !rs.Eof(); rs.MoveNext()) {
      CedeSeDevido();
      if (e.despesas) {
        const DespesaExtrato d{rs.Fields("DataMov").Data(), rs.Fields("Desc").Texto(), rs.Fields("Valor").Dinheiro()};
        porta.Escreve(LinhasDespesa(d));
        total += d.valor;
      } else {
        const PeriodoCaixa p{rs.Fields("Abertura").DataHora(), rs.Fields("Fechamento").DataHora(),
                             rs.Fields("Operador").Texto(), rs.Fields("Movto").Dinheiro()};
        porta.Escreve(LinhasPeriodo(p));
        total += p.movto;
      }
    }
    // The footer total is the sum of exactly the rows printed above it.
    porta.Escreve(RodapeExtrato(total));
    // A failed close counts as a printing failure, so the company block is not printed.
    if (!porta.Fecha()) throw std::runtime_error(porta.Erro().toStdString());
  } catch (...) {
    GravaErros::TrataErro(e.origem, e.falha, QStringLiteral("Atenção!"));
    porta.Fecha();
    return;
  }
  // Reached only after a successful close, so a failed statement never gets the company block.
  ImpCabecalho();
}

const QString kSqlPeriodos = QStringLiteral("Select Operador, Abertura, Fechamento, Movto From MovCaixa ");

// The cash statement of the periods opened from the first day to the last,
// both included (by a range of moments, whatever the short-date setting),
// with its texts for a failed print.
Extrato ExtratoPeriodos(const QDate& inicio, const QDate& fim) {
  Extrato e;
  e.origem = QStringLiteral("Erro de impressão do extrato");
  e.falha = QStringLiteral("Erro de impressão extrato,verifique a impressora");
  // The range is half-open and CodMovCaixa breaks ties. With inicio and fim the same day, a period
  // opened at 23:59 that day is included and one opened at 00:00 the next day is not.
  e.sql = kSqlPeriodos + QStringLiteral("Where Abertura >= ? And Abertura < ? Order By Abertura, CodMovCaixa");
  e.params = {inicio, fim.addDays(1)};
  return e;
}
}  // namespace

using Datas::MesAnterior;

QString TituloExtratoDia() { return QStringLiteral("EXTRATO CAIXA DO DIA"); }
QString SegundaExtratoDia(const QDate& hoje) { return hoje.toString(QStringLiteral("dd/MM/yyyy")); }
QString TituloExtrato() { return QStringLiteral("EXTRATO DE MOVIMENTO CAIXA"); }
QString TituloDespesa() { return QStringLiteral("RELATORIO DE DESPESAS DO PERIODO"); }
// The texts are printed as given, not formatted from the dates, so they can differ from the range
// that is queried.
QString SegundaPeriodo(const QString& textoInicial, const QString& textoFinal) {
  return QStringLiteral("DE ") + textoInicial + QStringLiteral(" A ") + textoFinal;
}
QString TituloExtratoMes(const QDate& hoje) {
  // The number from MesAnterior is printed without padding: 3 prints as "MES 3".
  return QStringLiteral("EXTRATO CAIXA DO MES ") + QString::number(MesAnterior(hoje));
}
QString SegundaExtratoMes(const QDate& hoje) {
  return QStringLiteral("Hoje: ") + hoje.toString(QStringLiteral("dd/MM/yyyy"));
}

QStringList CabecalhoExtratoCaixa(const QString& titulo, const QString& segunda) {
  QStringList l = Abertura(titulo, segunda);
  // The heading names two lines per period: the opening and closing moments, then the operator and
  // the amount at columns 1 and 32.
  l << Colunas({{7, QStringLiteral("ABERTURA")}, {23, QStringLiteral("FECHAMENTO")}})
    << Colunas({{1, QStringLiteral("OPERADOR")}, {32, QStringLiteral("VALOR")}}) << Tracos(40);
  return l;
}

QStringList CabecalhoExtratoDespesa(const QString& titulo, const QString& segunda) {
  QStringList l = Abertura(titulo, segunda);
  l << Colunas({{2, QStringLiteral("DATA")}, {12, QStringLiteral("DESCRICAO")}, {32, QStringLiteral("VALOR")}})
    << Tracos(40);
  return l;
}

QStringList LinhasPeriodo(const PeriodoCaixa& p) {
  QStringList l;
  // The opening moment starts at column 6, one left of its heading. The operator is cut to 15
  // characters.
  l << Colunas({{6, DiaMesHora(p.abertura)}, {23, DiaMesHora(p.fechamento)}})
    << Colunas({{1, p.operador.left(15)}, {32, p.movto.FormatoPadrao()}});
  return l;
}

QStringList LinhasDespesa(const DespesaExtrato& d) {
  // One line per expense: the full date, the description cut to 18 characters, and the value at
  // column 32.
  return Colunas({{1, d.data.toString(QStringLiteral("dd/MM/yyyy"))}, {12, d.desc.left(18)}, {32, d.valor.FormatoPadrao()}});
}

QStringList RodapeExtrato(Moeda total) {
  QStringList l;
  // Rows use FormatoPadrao, while the total uses FormatoMoeda.
  l << QString() << Colunas({{17, QStringLiteral("FIM")}}) << Tracos(40)
    << Colunas({{20, QStringLiteral("Total : ") + total.FormatoMoeda()}}) << Tracos(40);
  for (int i = 0; i < kLinhasFinaisExtrato; ++i) l << QString();
  return l;
}

// Builds the same lines as Imprime from values already in hand; an empty list gives the heading
// and a zero total.
QStringList TextoExtratoCaixa(const QString& titulo, const QString& segunda, const std::vector<PeriodoCaixa>& periodos) {
  QStringList l = CabecalhoExtratoCaixa(titulo, segunda);
  Moeda total;
  for (const PeriodoCaixa& p : periodos) {
    l << LinhasPeriodo(p);
    total += p.movto;
  }
  l << RodapeExtrato(total);
  return l;
}

QStringList TextoExtratoDespesa(const QString& titulo, const QString& segunda,
                                const std::vector<DespesaExtrato>& despesas) {
  QStringList l = CabecalhoExtratoDespesa(titulo, segunda);
  Moeda total;
  for (const DespesaExtrato& d : despesas) {
    l << LinhasDespesa(d);
    total += d.valor;
  }
  l << RodapeExtrato(total);
  return l;
}

void ImpExtratoDia() {
  const QDate hoje = Relogio::Hoje();
  Extrato e = ExtratoPeriodos(hoje, hoje);
  e.cabecalho = CabecalhoExtratoCaixa(TituloExtratoDia(), SegundaExtratoDia(hoje));
  // Only the daily and the period cash statements stop on an empty result, and each with its own
  // message.
  e.semRegistros = [] {
    MsgBox(QStringLiteral("Não existe registros"), Icone::Informacao, QStringLiteral("Atenção"));
  };
  Imprime(e);
}

void ImpExtrato(const QDate& inicio, const QDate& fim, const QString& textoInicial, const QString& textoFinal) {
  Extrato e = ExtratoPeriodos(inicio, fim);
  e.cabecalho = CabecalhoExtratoCaixa(TituloExtrato(), SegundaPeriodo(textoInicial, textoFinal));
  // Only ImpExtrato and ImpDespesa reconnect; the daily and monthly statements use the current
  // connection.
  e.reconecta = true;
  e.semRegistros = [] { MsgBox(QStringLiteral("Não há registros")); };
  Imprime(e);
}

void ImpDespesa(const QDate& inicio, const QDate& fim, const QString& textoInicial, const QString& textoFinal) {
  Extrato e;
  e.origem = QStringLiteral("Erro de impressão do despesas");
  e.falha = QStringLiteral("Erro de impressão despesas,verifique a impressora");
  e.cabecalho = CabecalhoExtratoDespesa(TituloDespesa(), SegundaPeriodo(textoInicial, textoFinal));
  e.reconecta = true;
  // Desc is quoted because DESC is an SQL keyword. rowid orders expenses of the same day in a
  // repeatable way.
  e.sql = QStringLiteral("Select DataMov, \"Desc\", Valor From Despesa Where DataMov >= ? And DataMov < ? "
                         "Order By DataMov, rowid");
  // Same half-open range as the cash statements. With no semRegistros, an empty period still
  // prints a heading and a zero total.
  e.params = {inicio, fim.addDays(1)};
  e.despesas = true;
  Imprime(e);
}

void ImpExtratoMes() {
  const QDate hoje = Relogio::Hoje();
  Extrato e;
  e.origem = QStringLiteral("Erro de impressão do extrato mes");
  e.falha = QStringLiteral("Erro de impressão extrato mes,verifique a impressora");
  e.cabecalho = CabecalhoExtratoCaixa(TituloExtratoMes(hoje), SegundaExtratoMes(hoje));
  // The month of the stored "YYYY-MM-DD HH:MM:SS" text, in any year.
  e.sql = kSqlPeriodos + QStringLiteral("Where Fechamento Is Not Null And substr(Fechamento, 6, 2) = ? "
                                        "Order By Abertura, CodMovCaixa");
  // The month is padded to two digits so that it matches substr(Fechamento, 6, 2): 3 becomes "03".
  e.params = {QStringLiteral("%1").arg(MesAnterior(hoje), 2, 10, QLatin1Char('0'))};
  Imprime(e);
}
}  // namespace ModImp

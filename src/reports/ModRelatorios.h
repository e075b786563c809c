#pragma once
// The fourteen data reports. Each selects rows of one table into that
// table's shared cursor, totals one money column, fills its layout's titles,
// headings, bindings and company name, and shows the layout's report window
// with its own copy of the rows. Typed values always reach the selection as
// bound parameters.
//
// A selection that cannot be opened, an empty summed value or a missing
// settings row is written to the error log and told in a box; no report
// window opens and the program goes on.
#include <QDate>
#include <QString>

#include "Banco.h"
#include "MotorRelatorio.h"

namespace ModRelatorios {
void RelMensAtivos();
void RelMensInativos();
void RelMensAtraso();
void RelFaturaMensMes();         // month number typed in frmSelRelat
void RelCaixaMesAnterior();
void RelPatioMesAnterior();
void RelPatioPorData();          // date typed in frmSelRelat, as day/month/year
void RelPatioPorPlaca();         // plate pattern typed in frmSelRelat
void RelServicosMesAnterior();
void RelServicosPorData();       // PesquisaRelatorio: month/day/year
void RelServicosPorPlaca();      // PesquisaRelatorio: plate pattern
void RelConveniosMesAnterior();
void RelConvenioPorEmpresa();    // PesquisaRelatorio: beginning of the company name
void RelDespesasMesAnterior();

// ---------------------------------------------------------------- plain parts
// One part of a selection: a condition with its values. A selection's parts
// select disjoint rows, each part's rows following the previous part's in
// the report's order (the month reports have one part for each year).
struct Parte {
  QString condicao;
  Params parametros;
};

// A report as data: what to select, what to sum and what to show.
struct Definicao {
  QString procedimento;                  // name of the procedure (error log)
  Recordset* cursor = nullptr;           // the shared cursor it reopens
  QString tabela;                        // the table it selects from
  std::vector<Parte> partes;             // the selection, with "?" for the values
  QString ordem;                         // the column the rows are ordered by
  QString colunaSoma;                    // empty: no total
  MotorRelatorio::Layout (*layout)() = nullptr;
  QString tituloPagina;
  QString tituloJanela;

  // The whole selection ("Select * From ... Where ... Order By ...") and its values.
  QString Sql() const;
  Params Parametros() const;
  // One part's rows, in order.
  QString SqlDaParte(int i) const;
};

// The definitions of the procedures, for a given "today" and inputs. The
// month selections read the first and last dates of their table.
Definicao DefMensAtivos();
Definicao DefMensInativos();
Definicao DefMensAtraso(const QDate& hoje);
Definicao DefFaturaMensMes(const QString& mesDigitado);
Definicao DefCaixaMesAnterior(const QDate& hoje);
Definicao DefPatioMesAnterior(const QDate& hoje);
Definicao DefPatioPorData(const QString& dataDigitada);
Definicao DefPatioPorPlaca(const QString& placaDigitada);
Definicao DefServicosMesAnterior(const QDate& hoje);
// Nothing (an empty procedure name) when the text is empty or not a date.
Definicao DefServicosPorData(const QString& pesquisa);
Definicao DefServicosPorPlaca(const QString& pesquisa);
Definicao DefConveniosMesAnterior(const QDate& hoje);
Definicao DefConvenioPorEmpresa(const QString& pesquisa);
Definicao DefDespesasMesAnterior(const QDate& hoje);

// The filled layout of a definition: headings, bindings, page title, company
// name and the total line ("Total : " and the amount in the regional currency
// format).
MotorRelatorio::Layout Preenche(const Definicao& d, const QString& empresa, const Moeda& total);

// A report ready to show: its filled layout and its own copy of the rows.
struct Relatorio {
  MotorRelatorio::Layout layout;
  MotorRelatorio::Tabela dados;
  QString tituloJanela;
};
// Selects, sums and fills; leaves the shared cursor on the report's
// selection. The rows are read on demand, on a connection of their own that
// keeps the moment of the selection. Throws on any failure.
Relatorio Monta(const Definicao& d);

// Runs a definition: selects, sums, fills and shows the report window.
// Failures are logged and told; no window opens then. Only an operator of
// level "TOTAL" (read from the operator record when it runs) gets a report.
void Executa(const Definicao& d);
}  // namespace ModRelatorios

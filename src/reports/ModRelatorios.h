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
// A report as data: what to select, what to sum and what to show.
struct Definicao {
  QString procedimento;                  // name of the procedure (error log)
  Recordset* cursor = nullptr;           // the shared cursor it reopens
  QString sql;                           // selection, with "?" for the values
  Params parametros;
  QString colunaSoma;                    // empty: no total
  MotorRelatorio::Layout (*layout)() = nullptr;
  QString tituloPagina;
  QString tituloJanela;
};

// The definitions of the procedures, for a given "today" and inputs.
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

// Runs a definition: selects, sums, fills and shows the report window.
// Failures are logged and told; no window opens then.
void Executa(const Definicao& d);
}  // namespace ModRelatorios

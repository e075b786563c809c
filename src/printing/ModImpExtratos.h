#pragma once
// The cash statements on the receipt printer: today's cash periods, the cash
// periods of a date period, the expenses of a date period and the cash
// periods closed in the previous month. Each statement's lines come from
// plain functions of values; the routines select the rows, send the lines,
// close the port and print the company block.
//
// The statements centre their titles one column further left than the other
// printouts (tab-centred), print amounts with the fixed pattern
// "R$ ##,###.00;- R$ ##,###.00" (Moeda::FormatoPadrao) and end with 8 empty
// lines.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

#include "Moeda.h"

namespace ModImp {
// Empty lines that end every statement.
constexpr int kLinhasFinaisExtrato = 8;

// One cash period (MovCaixa row).
struct PeriodoCaixa {
  QDateTime abertura;
  QDateTime fechamento;  // invalid while the period is open: nothing is printed there
  QString operador;      // printed cut to 15 characters
  Moeda movto;
};

// One expense (Despesa row).
struct DespesaExtrato {
  QDate data;
  QString desc;  // printed cut to 18 characters
  Moeda valor;
};


// Titles and second lines of the four statements.
QString TituloExtratoDia();
QString SegundaExtratoDia(const QDate& hoje);
QString TituloExtrato();
QString TituloDespesa();
// "DE " + start text + " A " + end text, the texts as typed in the boxes.
QString SegundaPeriodo(const QString& textoInicial, const QString& textoFinal);
QString TituloExtratoMes(const QDate& hoje);
QString SegundaExtratoMes(const QDate& hoje);

// Lines 1 to 8 of a cash statement (title, second line, column headings),
// and of an expense statement (lines 1 to 7).
QStringList CabecalhoExtratoCaixa(const QString& titulo, const QString& segunda);
QStringList CabecalhoExtratoDespesa(const QString& titulo, const QString& segunda);
// The two lines of a cash period; the line of an expense.
QStringList LinhasPeriodo(const PeriodoCaixa& p);
QStringList LinhasDespesa(const DespesaExtrato& d);
// "FIM", the total in the currency format between dashes, 8 empty lines.
QStringList RodapeExtrato(Moeda total);

// Whole statements as printed (the company block that follows is not part
// of them).
QStringList TextoExtratoCaixa(const QString& titulo, const QString& segunda, const std::vector<PeriodoCaixa>& periodos);
QStringList TextoExtratoDespesa(const QString& titulo, const QString& segunda,
                                const std::vector<DespesaExtrato>& despesas);

// The routines. Today's statement and the period statement print the
// headings and stop with a message when no period is selected ("Não existe
// registros" and "Não há registros"); the expense and month statements then
// print without rows. A failure writes the error log and shows the
// statement's failure message; no company block follows it.
void ImpExtratoDia();
// Periods whose Abertura falls from inicio through fim (calendar days); the
// texts are those typed in the date boxes, for the second line.
void ImpExtrato(const QDate& inicio, const QDate& fim, const QString& textoInicial, const QString& textoFinal);
void ImpDespesa(const QDate& inicio, const QDate& fim, const QString& textoInicial, const QString& textoFinal);
// Periods closed in the previous month of any year.
void ImpExtratoMes();
}  // namespace ModImp

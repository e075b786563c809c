#pragma once
// The previous month's vehicle movement report on a page printer (QPrinter).
//
// The pages are composed as a page model (ImpressoraPagina) by the functions
// below, which take values; ImpMovimentoMes reads the stays, composes the
// whole document and only then sends it to the printer, so a failure on the
// way leaves nothing printed.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <vector>

#include "ImpressoraPagina.h"

class QPrinter;
class Recordset;

namespace ModImp {
// One stay as the report prints it.
struct EstadiaMovimento {
  QDateTime dataMov;
  QString operador;
  QString placa;
  QDateTime entrada;
  QDateTime saida;
  QString modalidade;
  QString permanencia;
  QString modelo;
  QString cor;
};

// Lowest place (twips) a row may start at before the page is broken: the
// printing area's height less one inch.
int LimiteInferior(int altura);

// The number of the page being laid out; the header raises it.
extern qint16 NumeroPagina;

// The page header at the top of the current page; raises NumeroPagina. A step
// that fails is skipped and the next one runs.
void CabecalhoMovimentoMes(ImpressoraPagina& pg, const QDate& hoje);
// A dashed rule from the left edge on the current line, left open.
void LinhaTracejada(ImpressoraPagina& pg);
// One stay's line, ended.
void LinhaMovimento(ImpressoraPagina& pg, const EstadiaMovimento& e);
// The closing lines: the count of stays and "FIM".
void FimMovimento(ImpressoraPagina& pg, int contagem);

// The whole report for the stays given (already selected and ordered), on a
// printing area of the given size in twips. NumeroPagina ends at the number of
// pages.
ModeloPagina::Documento PaginasMovimentoMes(const QDate& hoje, const std::vector<EstadiaMovimento>& estadias,
                                            int largura, int altura, const ModeloPagina::Medidas& medidas);

// The stay on the cursor's current row. Throws when a date column holds a
// value that does not read as a date.
EstadiaMovimento LeEstadiaMovimento(Recordset& rs);

// The whole report from the database: header, reconnection, the stays that
// left in the previous month (any year) ordered by exit, the closing lines,
// on a printing area of the given size in twips. Lets the window system work
// before each stay. Throws on any failure.
ModeloPagina::Documento MontaMovimentoMes(int largura, int altura, const ModeloPagina::Medidas& medidas);

// Prints the report on the printer the operator chose in the printer dialog:
// the stays that left in the previous month, in any year. Shows "Os dados
// foram enviados para impressora." when done; on any failure "Erro na
// impressão", and nothing of the report is printed. A start while the report
// is still being composed is refused.
void ImpMovimentoMes(QPrinter& impressora);

// Tests: called before each stay is laid out, where the report lets the
// window system work (a test may start the report again or fail there).
void DefineGanchoLinhaMovimento(std::function<void()> gancho);
}  // namespace ModImp

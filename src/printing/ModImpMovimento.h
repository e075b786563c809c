#pragma once
// The previous month's vehicle movement report on a page printer (QPrinter).
class QPrinter;

namespace ModImp {
// Prints the report on the printer the operator chose in the printer dialog.
void ImpMovimentoMes(QPrinter& impressora);
}  // namespace ModImp

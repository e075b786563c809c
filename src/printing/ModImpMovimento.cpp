#include "ModImpMovimento.h"

#include <QPrinter>

namespace ModImp {
void ImpMovimentoMes(QPrinter& impressora) {
  // Not built yet: the report's pages come with the page model.
  (void)impressora;
}
}  // namespace ModImp

#include "AvisoEmpresa.h"

AvisoEmpresa* AvisoEmpresa::Instancia() {
  static AvisoEmpresa* a = new AvisoEmpresa;  // lives for the whole run
  return a;
}

#include "AvisoRegional.h"

#include "Datas.h"

AvisoRegional* AvisoRegional::Instancia() {
  static AvisoRegional* a = new AvisoRegional;  // lives for the whole run
  return a;
}

void AvisoRegional::Anuncia() { emit Instancia()->FormatoDataMudou(Datas::FormatoCurto()); }

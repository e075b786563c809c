// The frame of each cash window inside the main window: caption, title-bar
// buttons, fixed border, place and outer size, and no text cut off.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <algorithm>
#include <functional>

#include "Dados.h"
#include "Fixture.h"
#include "Janelas.h"
#include "Molduras.h"
#include "frmCaixa.h"
#include "frmDespesas.h"
#include "frmImprimeCaixa.h"
#include "frmPrincipal.h"
#include "frmSangria.h"
#include "frmSuprimento.h"

namespace {
using namespace MolduraTeste;

class MoldurasCaixa : public TesteBanco {};

TEST_F(MoldurasCaixa, EachCashWindowGetsItsFrame) {
  const Moldura casos[] = {
      {"frmSangria", Abre<frmSangria>(), "Retirada", false, false, 50, 3000, 2715, 3555},
      {"frmSuprimento", Abre<frmSuprimento>(), "Suprimento", false, false, 50, 3000, 2730, 3555},
      {"frmCaixa", Abre<frmCaixa>(), "Caixa", true, false, 100, 500, 3400, 10545},
      {"frmDespesas", Abre<frmDespesas>(), ".", false, false, 10, 2500, 4935, 7320},
      {"frmImprimeCaixa", Abre<frmImprimeCaixa>(), "Extrato movimento caixa", true, false, 100, 3000, 4695, 5535},
  };
  ConfereMolduras(casos);
}

}  // namespace

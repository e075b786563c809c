// The frame each window gets inside the main window: its caption, which
// title-bar buttons it has, whether it can be resized, and its place and
// outer size.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>
#include <functional>

#include "Dados.h"
#include "Fixture.h"
#include "Janelas.h"
#include "Molduras.h"
#include "Relogio.h"
#include "frmAdServ.h"
#include "frmAjuda.h"
#include "frmAltSenha.h"
#include "frmCancelaTicket.h"
#include "frmCopiaArquivo.h"
#include "frmCores.h"
#include "frmEntrada.h"
#include "frmSaida.h"
#include "frmModelos.h"
#include "frmPatio.h"
#include "frmPrincipal.h"
#include "frmServicos.h"
#include "frmSobre.h"
#include "frmUsuario.h"
#include "frmConsulta.h"

namespace {
using namespace MolduraTeste;

// Adds nothing to TesteBanco.
class Molduras : public TesteBanco {};

TEST_F(Molduras, EachChildGetsTheFrameItAsksFor) {
  // Every window is opened here, before ConfereMolduras runs, through the Abre helper from
  // MolduraTeste.
  const Moldura casos[] = {
      {"frmEntrada", Abre<frmEntrada>(), ".", false, false, 400, 1700, 4100, 10020},
      {"frmAdServ", Abre<frmAdServ>(), ".", false, false, 10, 2000, 7035, 8600},
      {"frmCancelaTicket", Abre<frmCancelaTicket>(), "Cancela Ticket", true, false, 150, 3000, 3090, 5925},
      {"frmPatio", Abre<frmPatio>(), "Veiculos atuais no patio", false, false, 10, 4000, 0, 0},
      {"frmModelos", Abre<frmModelos>(), "Modelos de Veiculos", true, false, 150, 3405, 3765, 5955},
      {"frmCores", Abre<frmCores>(), "Cadastro de cores", true, false, 150, 3000, 3285, 3990},
      {"frmServicos", Abre<frmServicos>(), "Cadastro de serviços Adicionais", true, false, 20, 2500, 2970, 7545},
      {"frmUsuario", Abre<frmUsuario>(), "Cadastro de Usuario do sistema", true, false, 30, 3000, 3990, 5250},
      {"frmAltSenha", Abre<frmAltSenha>(), "Alterar Senha", true, false, 2000, 3600, 3615, 3855},
      {"frmCopiaArquivo", Abre<frmCopiaArquivo>(), "Backup da Base de Dados", true, true, 100, 3000, 3600, 4920},
      {"frmSobre", Abre<frmSobre>(), "Sobre o autor", false, false, 100, 3000, 4350, 5370},
      {"frmAjuda", Abre<frmAjuda>(), "Ajuda", true, false, 50, 1300, 6300, 9180},
      {"frmSaida", Abre<frmSaida>(), ".", false, false, 100, 1000, 4600, 9330},
      {"frmConsulta", Abre<frmConsulta>(), "Consulta Geral  -> Listar por carros no pátio", false, false, 50, 50,
       6330, 11800},
  };
  // The exit desk is checked again showing the stay of the vehicle in the yard.
  ConfereMolduras(casos, [](QWidget* w) {
    // The callback receives each window in turn; only the exit desk is acted on.
    if (auto* saida = qobject_cast<frmSaida*>(w)) {
      // Typing the plate loads its stay and fills the model box; the ASSERT makes sure the desk is
      // filled before clipped texts are judged, so an empty desk cannot pass.
      saida->DigitaPlaca("ABC1234");  // the desk showing the stay
      ASSERT_EQ(saida->txtModelo->text(), "MERCEDES BENZ SPRINT");
      // Joining TextosCortados with " | " makes a failure print every clipped text.
      EXPECT_EQ(TextosCortados(w).join(" | ").toStdString(), "");
    }
  });
}

// The entry desk's ticket and entry-time previews show their whole text.
TEST_F(Molduras, EntryDeskShowsTheWholeEntryTime) {
  // The clock is fixed at 23:58:48 on 28 Dec 2026, so the entry-time preview shows a known value
  // with two digits in every field.
  Relogio::Fixa(QDateTime(QDate(2026, 12, 28), QTime(23, 58, 48)));
  frmPrincipal* p = JanelaUnica<frmPrincipal>::Obtem();
  p->show();
  frmEntrada* e = JanelaUnica<frmEntrada>::Obtem();
  Janelas::MostraFilho(e);
  QApplication::processEvents();
  e->txtPlaca->setFocus();
  QTest::keyClicks(e->txtPlaca, "ABC1234");
  // Return after the plate fills the previews; the non-empty check below makes sure clipping is
  // judged on real text.
  QTest::keyClick(e->txtPlaca, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_FALSE(e->txtDataEntrada->text().isEmpty());
  EXPECT_EQ(TextosCortados(e).join(" | ").toStdString(), "");
}
}  // namespace

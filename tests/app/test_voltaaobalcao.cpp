// Closing a child window of the main window hands the keyboard back to the
// window used before it: with the entry and exit desks open, the attendant
// opens the help, the ticket cancellation or the partner-company register
// from a desk and closes it again as a person does (its own button, Esc or
// the close box of its frame); the desk worked in comes back to the front
// with the focus in the box it was in, and the plate typed next lands there,
// not in the other desk. That holds however the attendant moved around inside
// the desk before (a Tab or Enter round through it, a click straight into
// its box), and however the desk is made active again (another window
// closed, Ctrl+Tab, a click on its frame).
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <functional>
#include <ostream>
#include <string>

#include "PrincipalTeste.h"
#include "frmAjuda.h"
#include "frmCancelaTicket.h"
#include "frmConvenios.h"
#include "frmEntrada.h"
#include "frmSaida.h"
#include "frmSistema.h"

namespace {

class DoisBalcoes;

// A window opened over the desks from the main window, and how it is closed.
struct Fechamento {
  const char* nome;
  std::function<QWidget*(DoisBalcoes*)> abre;  // returns the window opened
  std::function<void(QWidget*)> fecha;
  bool entradaPorUltimo;  // the entry desk was the one worked in (else the exit desk)
};
void PrintTo(const Fechamento& f, std::ostream* os) { *os << f.nome; }

// The main window, in which the test opens both desks.
class DoisBalcoes : public ComPrincipal {
 public:
  // Opens both desks, the one worked in second: the desk opened first would
  // be the right one to go back to even for a main window that goes back to
  // the window opened first.
  void AbreBalcoes(bool entradaPorUltimo) {
    Tecla(entradaPorUltimo ? Qt::Key_F4 : Qt::Key_F3);
    Tecla(entradaPorUltimo ? Qt::Key_F3 : Qt::Key_F4);
    entrada = JanelaUnica<frmEntrada>::Atual();
    saida = JanelaUnica<frmSaida>::Atual();
    ASSERT_TRUE(entrada && saida);
  }

  frmEntrada* entrada = nullptr;
  frmSaida* saida = nullptr;
};

class VoltaAoBalcao : public DoisBalcoes, public ::testing::WithParamInterface<Fechamento> {};

TEST_P(VoltaAoBalcao, ClosingAWindowGivesTheKeyboardBackToTheDeskWorkedInBeforeIt) {
  const Fechamento& f = GetParam();
  ASSERT_NO_FATAL_FAILURE(AbreBalcoes(f.entradaPorUltimo));

  // The attendant's box in the desk worked in: the exit desk's plate box,
  // clicked; the entry desk's plate box, reached by Enter from "&Avulso".
  QLineEdit* caixa = nullptr;
  if (f.entradaPorUltimo) {
    ASSERT_EQ(Ativo<frmEntrada>(), entrada);
    ASSERT_EQ(QApplication::focusWidget(), entrada->optAvulso) << Nome(QApplication::focusWidget());
    for (int i = 0; i < 2; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    caixa = entrada->txtPlaca;
  } else {
    ASSERT_EQ(Ativo<frmSaida>(), saida);
    QTest::mouseClick(saida->txtPlaca, Qt::LeftButton);
    caixa = saida->txtPlaca;
  }
  Processa();
  ASSERT_EQ(QApplication::focusWidget(), caixa) << Nome(QApplication::focusWidget());

  // The other window, opened and closed again.
  QPointer<QWidget> janela = f.abre(this);
  ASSERT_TRUE(janela);
  ASSERT_EQ(p->AreaMdi->activeSubWindow(), Moldura(janela));
  f.fecha(janela);
  Processa();
  ASSERT_TRUE(janela.isNull() || !janela->isVisible());

  // Back in the desk worked in, with the focus where it was.
  QWidget* balcao = f.entradaPorUltimo ? static_cast<QWidget*>(entrada) : saida;
  ASSERT_NE(p->AreaMdi->activeSubWindow(), nullptr);
  EXPECT_EQ(p->AreaMdi->activeSubWindow()->widget(), balcao) << Nome(p->AreaMdi->activeSubWindow()->widget());
  EXPECT_EQ(QApplication::focusWidget(), caixa) << Nome(QApplication::focusWidget());
  // The plate typed next lands in that desk's box, not in the other desk.
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  QTest::keyClicks(QApplication::focusWidget(), "KZX9");
  Processa();
  EXPECT_EQ(caixa->text().toStdString(), "KZX9");
  EXPECT_EQ((f.entradaPorUltimo ? saida->txtPlaca : entrada->txtPlaca)->text().toStdString(), "");
}

// Esc pressed in the window, wherever its focus is.
void Esc(QWidget* w) {
  QWidget* foco = QApplication::focusWidget();
  QTest::keyClick(foco && w->isAncestorOf(foco) ? foco : w, Qt::Key_Escape);
}

QWidget* Ajuda(DoisBalcoes* t) {
  t->Menu(t->p->mnuAjuda);
  return t->Ativo<frmAjuda>();
}
QWidget* CancelaTicket(DoisBalcoes* t) {
  t->Tecla(Qt::Key_F8);
  return t->Ativo<frmCancelaTicket>();
}
QWidget* Convenios(DoisBalcoes* t) {
  t->Menu(t->p->mnuConvenios);
  return t->Ativo<frmConvenios>();
}

const Fechamento kFechamentos[] = {
    {"AjudaPorEsc", Ajuda, Esc, false},
    {"AjudaPeloBotaoFechar",
     Ajuda, [](QWidget* w) { QTest::mouseClick(static_cast<frmAjuda*>(w)->cmdFechar, Qt::LeftButton); }, false},
    {"AjudaPelaCaixaDeFecharDaMoldura", Ajuda, ClicaFecharDaMoldura, false},
    {"CancelaTicketPorSair",
     CancelaTicket, [](QWidget* w) { QTest::mouseClick(static_cast<frmCancelaTicket*>(w)->cmdSair, Qt::LeftButton); },
     false},
    {"ConveniosPorEsc", Convenios, Esc, false},
    {"AjudaPorEscComAEntradaPorUltimo", Ajuda, Esc, true},
    {"CancelaTicketPorSairComAEntradaPorUltimo",
     CancelaTicket, [](QWidget* w) { QTest::mouseClick(static_cast<frmCancelaTicket*>(w)->cmdSair, Qt::LeftButton); },
     true},
    {"ConveniosPelaCaixaDeFecharDaMolduraComAEntradaPorUltimo", Convenios, ClicaFecharDaMoldura, true},
};

INSTANTIATE_TEST_SUITE_P(Tabela, VoltaAoBalcao, ::testing::ValuesIn(kFechamentos),
                         [](const auto& info) { return std::string(info.param.nome); });
// How the attendant went about inside the desk before leaving it; each ends
// with a click back into the desk's plate box.
enum class Andou {
  Tab,          // round the desk's controls with Tab (through its frame)
  Enter,        // the same with Enter, which moves on as Tab does
  ShiftTab,     // the same backwards
  CliqueDireto  // on another control, then to the other desk, then a click straight into the box
};
// How the desk is left and made active again.
enum class Volta { AjudaPorEsc, CancelaTicketPorSair, ConfiguracaoPorSair, CtrlTab, CliqueNaMoldura };

struct Retorno {
  const char* nome;
  bool entrada;  // the entry desk is the one worked in (else the exit desk)
  Andou andou;
  Volta volta;
};
void PrintTo(const Retorno& r, std::ostream* os) { *os << r.nome; }

class RetornoAoBalcao : public DoisBalcoes {
 protected:
  // Presses the key in the focus widget until the focus has gone round the
  // desk back to the box, then once more.
  static void Ronda(QLineEdit* caixa, Qt::Key tecla) {
    QTest::mouseClick(caixa, Qt::LeftButton);
    Processa();
    ASSERT_EQ(QApplication::focusWidget(), caixa);
    int teclas = 0;
    do {
      QTest::keyClick(QApplication::focusWidget(), tecla);
      Processa();
    } while (QApplication::focusWidget() != caixa && ++teclas < 20);
    ASSERT_EQ(QApplication::focusWidget(), caixa) << Nome(QApplication::focusWidget());
    QTest::keyClick(caixa, tecla);
    Processa();
    ASSERT_NE(QApplication::focusWidget(), caixa);
  }
};

class RetornoAoBalcaoCasos : public RetornoAoBalcao, public ::testing::WithParamInterface<Retorno> {};

TEST_P(RetornoAoBalcaoCasos, TheKeyboardGoesBackToTheBoxInUseHoweverTheAttendantMovedAroundBefore) {
  const Retorno& r = GetParam();
  ASSERT_NO_FATAL_FAILURE(AbreBalcoes(r.entrada));
  QWidget* balcao = r.entrada ? static_cast<QWidget*>(entrada) : saida;
  QLineEdit* caixa = r.entrada ? entrada->txtPlaca : saida->txtPlaca;
  QLineEdit* outraCaixa = r.entrada ? saida->txtPlaca : entrada->txtPlaca;

  switch (r.andou) {
    case Andou::Tab: Ronda(caixa, Qt::Key_Tab); break;
    case Andou::Enter: Ronda(caixa, Qt::Key_Return); break;
    case Andou::ShiftTab: Ronda(caixa, Qt::Key_Backtab); break;
    case Andou::CliqueDireto:
      // Left with the focus on another control: the frame keeps that one as
      // the control to go back to.
      if (r.entrada)
        QTest::mouseClick(entrada->optAvulso, Qt::LeftButton);
      else
        QTest::mouseClick(saida->List1->viewport(), Qt::LeftButton);
      Processa();
      ASSERT_NE(QApplication::focusWidget(), caixa);
      Tecla(r.entrada ? Qt::Key_F4 : Qt::Key_F3);
      ASSERT_NE(p->AreaMdi->activeSubWindow(), Moldura(balcao));
      break;
  }
  if (QApplication::focusWidget() != caixa) {
    QTest::mouseClick(caixa, Qt::LeftButton);
    Processa();
  }
  ASSERT_EQ(p->AreaMdi->activeSubWindow(), Moldura(balcao));
  ASSERT_EQ(QApplication::focusWidget(), caixa) << Nome(QApplication::focusWidget());

  switch (r.volta) {
    case Volta::AjudaPorEsc: {
      QWidget* ajuda = Ajuda(this);
      ASSERT_NE(ajuda, nullptr);
      Esc(ajuda);
      break;
    }
    case Volta::CancelaTicketPorSair: {
      auto* cancela = static_cast<frmCancelaTicket*>(CancelaTicket(this));
      ASSERT_NE(cancela, nullptr);
      QTest::mouseClick(cancela->cmdSair, Qt::LeftButton);
      break;
    }
    case Volta::ConfiguracaoPorSair: {
      Menu(p->mnuConfigura);
      auto* sistema = Ativo<frmSistema>();
      ASSERT_NE(sistema, nullptr);
      QTest::mouseClick(sistema->BT[2], Qt::LeftButton);
      break;
    }
    case Volta::CtrlTab:
      CtrlTab();
      ASSERT_NE(p->AreaMdi->activeSubWindow(), Moldura(balcao));
      CtrlTab();
      break;
    case Volta::CliqueNaMoldura:
      QTest::mouseClick(outraCaixa, Qt::LeftButton);
      Processa();
      ASSERT_EQ(QApplication::focusWidget(), outraCaixa);
      ClicaNaMoldura(balcao, QStyle::SC_TitleBarLabel);
      break;
  }
  Processa();

  ASSERT_NE(p->AreaMdi->activeSubWindow(), nullptr);
  EXPECT_EQ(p->AreaMdi->activeSubWindow()->widget(), balcao) << Nome(p->AreaMdi->activeSubWindow()->widget());
  EXPECT_EQ(QApplication::focusWidget(), caixa) << Nome(QApplication::focusWidget());
  // The plate typed next lands in that box, not in another control.
  const QString outra = outraCaixa->text();
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  QTest::keyClicks(QApplication::focusWidget(), "KZX9");
  Processa();
  EXPECT_TRUE(caixa->text().contains("KZX9")) << caixa->text().toStdString();
  EXPECT_EQ(outraCaixa->text(), outra);
}

const Retorno kRetornos[] = {
    {"SaidaTabAjudaPorEsc", false, Andou::Tab, Volta::AjudaPorEsc},
    {"SaidaTabCancelaTicketPorSair", false, Andou::Tab, Volta::CancelaTicketPorSair},
    {"SaidaTabConfiguracaoPorSair", false, Andou::Tab, Volta::ConfiguracaoPorSair},
    {"SaidaEnterAjudaPorEsc", false, Andou::Enter, Volta::AjudaPorEsc},
    {"SaidaTabCtrlTab", false, Andou::Tab, Volta::CtrlTab},
    {"SaidaCliqueDiretoAjudaPorEsc", false, Andou::CliqueDireto, Volta::AjudaPorEsc},
    {"SaidaCliqueDiretoCliqueNaMoldura", false, Andou::CliqueDireto, Volta::CliqueNaMoldura},
    {"EntradaTabAjudaPorEsc", true, Andou::Tab, Volta::AjudaPorEsc},
    {"EntradaShiftTabCancelaTicketPorSair", true, Andou::ShiftTab, Volta::CancelaTicketPorSair},
    {"EntradaTabConfiguracaoPorSair", true, Andou::Tab, Volta::ConfiguracaoPorSair},
    {"EntradaTabCliqueNaMoldura", true, Andou::Tab, Volta::CliqueNaMoldura},
    {"EntradaCliqueDiretoCtrlTab", true, Andou::CliqueDireto, Volta::CtrlTab},
};

INSTANTIATE_TEST_SUITE_P(Tabela, RetornoAoBalcaoCasos, ::testing::ValuesIn(kRetornos),
                         [](const auto& info) { return std::string(info.param.nome); });
}  // namespace

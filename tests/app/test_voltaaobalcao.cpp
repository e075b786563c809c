// Closing a child window of the main window hands the keyboard back to the
// window used before it: with the entry and exit desks open, the attendant
// opens the help, the ticket cancellation or the partner-company register
// from a desk and closes it again as a person does (its own button, Esc or
// the close box of its frame); the desk worked in comes back to the front
// with the focus in the box it was in, and the plate typed next lands there,
// not in the other desk.
#include <QApplication>
#include <QLineEdit>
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

#include "AbreJanela.h"
#include "AcessoTeste.h"
#include "ConectaADO.h"
#include "Fixture.h"
#include "Janelas.h"
#include "frmAjuda.h"
#include "frmCancelaTicket.h"
#include "frmConvenios.h"
#include "frmEntrada.h"
#include "frmPrincipal.h"
#include "frmSaida.h"

namespace {

std::string Nome(const QWidget* w) {
  return w ? (w->objectName().isEmpty() ? std::string(w->metaObject()->className()) : w->objectName().toStdString())
           : std::string("(nenhum)");
}

// The frame of a child window of the main window.
QMdiSubWindow* Moldura(QWidget* janela) {
  for (QWidget* w = janela; w; w = w->parentWidget())
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) return sub;
  return nullptr;
}

// A click on the close box of the window's frame.
void ClicaFecharDaMoldura(QWidget* janela) {
  QMdiSubWindow* sub = Moldura(janela);
  ASSERT_NE(sub, nullptr);
  QStyleOptionTitleBar opcao;
  opcao.initFrom(sub);
  opcao.subControls = QStyle::SC_All;
  opcao.titleBarFlags = sub->windowFlags();
  opcao.titleBarState = sub->windowState();
  opcao.text = sub->windowTitle();
  // The title bar lies inside the frame's border, as the frame lays it out.
  const int borda = sub->style()->styleHint(QStyle::SH_TitleBar_NoBorder, &opcao, sub) ? 0 : 4;
  opcao.rect = QRect(borda, borda, sub->width() - 2 * borda,
                     sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opcao, sub));
  const QRect botao = sub->style()->subControlRect(QStyle::CC_TitleBar, &opcao, QStyle::SC_TitleBarCloseButton, sub);
  ASSERT_TRUE(botao.isValid());
  // The frame presses the part of its title bar the pointer is over.
  QTest::mouseMove(sub, botao.center());
  QTest::mouseClick(sub, Qt::LeftButton, {}, botao.center());
}

class VoltaAoBalcao;

// A window opened over the desks from the main window, and how it is closed.
struct Fechamento {
  const char* nome;
  std::function<QWidget*(VoltaAoBalcao*)> abre;  // returns the window opened
  std::function<void(QWidget*)> fecha;
  bool entradaPorUltimo;  // the entry desk was the one worked in (else the exit desk)
};
void PrintTo(const Fechamento& f, std::ostream* os) { *os << f.nome; }

class VoltaAoBalcao : public TesteBanco, public ::testing::WithParamInterface<Fechamento> {
 protected:
  void SetUp() override {
    TesteBanco::SetUp();
    // Not a new numbering: the entry desk opens without the printer notice.
    Conexao.Execute("Update Contador Set UltimoTicket = 50");
    p = JanelaUnica<frmPrincipal>::Obtem();
    p->show();
    Ativa(p);
  }

 public:
  // A key pressed in the main window, over the child window active in it.
  void Tecla(Qt::Key k) {
    Ativa(p);
    QTest::keyClick(p, k);
    Processa();
  }
  // A menu item of the main window chosen.
  void Menu(QAction* item) {
    Ativa(p);
    item->trigger();
    Processa();
  }
  // The child window of the main window now active, if it is of class T.
  template <class T>
  T* Ativo() {
    QMdiSubWindow* sub = p->AreaMdi->activeSubWindow();
    return sub ? qobject_cast<T*>(sub->widget()) : nullptr;
  }

  frmPrincipal* p = nullptr;
};

TEST_P(VoltaAoBalcao, ClosingAWindowGivesTheKeyboardBackToTheDeskWorkedInBeforeIt) {
  const Fechamento& f = GetParam();
  // The desk worked in is the one opened second: the desk opened first would
  // be the right one to go back to even for a main window that goes back to
  // the window opened first.
  Tecla(f.entradaPorUltimo ? Qt::Key_F4 : Qt::Key_F3);
  Tecla(f.entradaPorUltimo ? Qt::Key_F3 : Qt::Key_F4);
  frmEntrada* entrada = JanelaUnica<frmEntrada>::Atual();
  frmSaida* saida = JanelaUnica<frmSaida>::Atual();
  ASSERT_TRUE(entrada && saida);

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

QWidget* Ajuda(VoltaAoBalcao* t) {
  t->Menu(t->p->mnuAjuda);
  return t->Ativo<frmAjuda>();
}
QWidget* CancelaTicket(VoltaAoBalcao* t) {
  t->Tecla(Qt::Key_F8);
  return t->Ativo<frmCancelaTicket>();
}
QWidget* Convenios(VoltaAoBalcao* t) {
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
}  // namespace

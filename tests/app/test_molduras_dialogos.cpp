// The frames of the top-level dialogs: a fixed tool-window frame with a
// title and no button, told as such to the window manager; the captions
// shown whole; the services windows that cannot be moved.
#include <QApplication>
#include <QFontMetrics>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <functional>

#ifdef CANTILUZ_COM_XCB
#include <xcb/xcb.h>
#endif

#include "AbreJanela.h"
#include "AcessoTeste.h"
#include "frmAbreCaixa.h"
#include "frmAdServ.h"
#include "frmIncluiServ.h"
#include "frmSenha.h"
#include "frmSupervisor.h"
#include "frmTrocaUsuario.h"

namespace {
class MoldurasDialogos : public TesteAcesso {};

struct Dialogo {
  const char* nome;
  std::function<QWidget*()> abre;
};

template <class T>
std::function<QWidget*()> Abre() {
  return [] { return static_cast<QWidget*>(JanelaUnica<T>::Obtem()); };
}

#ifdef CANTILUZ_COM_XCB
// The Motif hints the window manager reads off the window (X11 only).
std::vector<quint32> DicasNaJanela(QWidget* w) {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11) return {};
  xcb_connection_t* c = x11->connection();
  static const char nome[] = "_MOTIF_WM_HINTS";
  xcb_intern_atom_reply_t* a = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof nome - 1, nome), nullptr);
  if (!a) return {};
  xcb_get_property_reply_t* r = xcb_get_property_reply(
      c, xcb_get_property(c, 0, static_cast<xcb_window_t>(w->winId()), a->atom, a->atom, 0, 5), nullptr);
  free(a);
  std::vector<quint32> v;
  if (r) {
    auto* d = static_cast<quint32*>(xcb_get_property_value(r));
    v.assign(d, d + xcb_get_property_value_length(r) / 4);
    free(r);
  }
  return v;
}
#endif

TEST_F(MoldurasDialogos, TopLevelDialogsHaveATitleAndNoButton) {
  const Dialogo casos[] = {{"frmSenha", Abre<frmSenha>()},
                           {"frmSupervisor", Abre<frmSupervisor>()},
                           {"frmTrocaUsuario", Abre<frmTrocaUsuario>()},
                           {"frmAbreCaixa", Abre<frmAbreCaixa>()}};
  for (const Dialogo& d : casos) {
    QWidget* w = d.abre();
    const Qt::WindowFlags f = w->windowFlags();
    EXPECT_EQ(f & Qt::WindowType_Mask, Qt::Tool) << d.nome;
    EXPECT_TRUE(f & Qt::WindowTitleHint) << d.nome;
    for (Qt::WindowType b : {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                             Qt::WindowSystemMenuHint})
      EXPECT_FALSE(f & b) << d.nome << " " << b;
    EXPECT_EQ(w->minimumSize(), w->maximumSize()) << d.nome << " has a fixed size";
    // What the window manager is told: border and title (2 | 8), moving (4) only.
    const Janelas::DicasMoldura dicas = Janelas::DicasDaMoldura(f, false);
    EXPECT_TRUE(dicas.aplica) << d.nome;
    EXPECT_EQ(dicas.decoracoes, 10u) << d.nome;
    EXPECT_EQ(dicas.funcoes, 4u) << d.nome;
#ifdef CANTILUZ_COM_XCB
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
      Janelas::MostraSemModal(w);
      EXPECT_EQ(DicasNaJanela(w), (std::vector<quint32>{3, 4, 10, 0, 0})) << d.nome;
    }
#endif
    FechaJanelas();
  }
  // A frame with a button is Qt's own business.
  EXPECT_FALSE(Janelas::DicasDaMoldura(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                           Qt::WindowCloseButtonHint,
                                       false)
                   .aplica);
}

TEST_F(MoldurasDialogos, TheLoginCaptionIsShownWhole) {
  frmSenha* w = JanelaUnica<frmSenha>::Obtem();
  QFont negrito = w->font();
  negrito.setBold(true);
  // The caption, and room for a window manager's icon and three buttons.
  const int precisa = QFontMetrics(negrito).horizontalAdvance(QStringLiteral("Entre com o login e a senha")) + 100;
  EXPECT_GE(w->width(), precisa);
}

TEST_F(MoldurasDialogos, TheServicesWindowsCannotBeMoved) {
  QMainWindow* principal = PrincipalComAreaMdi(1200, 900);
  Ativa(principal);
  frmAdServ* s = JanelaUnica<frmAdServ>::Obtem();
  Janelas::MostraFilho(s);
  QMdiSubWindow* moldura = qobject_cast<QMdiSubWindow*>(s->parentWidget());
  ASSERT_NE(moldura, nullptr);
  const QPoint lugar = moldura->pos();
  moldura->move(lugar + QPoint(120, 80));  // as a drag of its title bar does
  QApplication::processEvents();
  EXPECT_EQ(moldura->pos(), lugar);

  Janelas::DefineAreaMdi(nullptr);
  frmIncluiServ* i = JanelaUnica<frmIncluiServ>::Obtem();
  i->show();
  QApplication::processEvents();
  const QPoint onde = i->pos();
  i->move(onde + QPoint(50, 40));
  QApplication::processEvents();
  EXPECT_EQ(i->pos(), onde);
}
}  // namespace

#pragma once
// The main window shown and active, for the tests that move between its child
// windows as an attendant does: keys and menu items of the main window, the
// frames of the children, their title bars and Ctrl+Tab.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <string>

#include "AbreJanela.h"
#include "AcessoTeste.h"
#include "ConectaADO.h"
#include "Fixture.h"
#include "Janelas.h"
#include "frmPrincipal.h"

inline std::string Nome(const QWidget* w) {
  return w ? (w->objectName().isEmpty() ? std::string(w->metaObject()->className()) : w->objectName().toStdString())
           : std::string("(nenhum)");
}

// The frame of a child window of the main window.
inline QMdiSubWindow* Moldura(QWidget* janela) {
  for (QWidget* w = janela; w; w = w->parentWidget())
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) return sub;
  return nullptr;
}

// The title bar of a child window's frame, as the frame lays it out (inside
// its border).
inline QStyleOptionTitleBar TituloDaMoldura(QMdiSubWindow* sub) {
  QStyleOptionTitleBar opcao;
  opcao.initFrom(sub);
  opcao.subControls = QStyle::SC_All;
  opcao.titleBarFlags = sub->windowFlags();
  opcao.titleBarState = sub->windowState();
  opcao.text = sub->windowTitle();
  const int borda = sub->style()->styleHint(QStyle::SH_TitleBar_NoBorder, &opcao, sub) ? 0 : 4;
  opcao.rect = QRect(borda, borda, sub->width() - 2 * borda,
                     sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opcao, sub));
  return opcao;
}

// A click on a part of the title bar of the window's frame (the frame
// presses the part the pointer is over).
inline void ClicaNaMoldura(QWidget* janela, QStyle::SubControl parte) {
  QMdiSubWindow* sub = Moldura(janela);
  ASSERT_NE(sub, nullptr);
  const QStyleOptionTitleBar opcao = TituloDaMoldura(sub);
  const QRect area = sub->style()->subControlRect(QStyle::CC_TitleBar, &opcao, parte, sub);
  ASSERT_TRUE(area.isValid());
  const QPoint ponto = parte == QStyle::SC_TitleBarLabel ? QPoint(area.left() + 4, area.center().y()) : area.center();
  QTest::mouseMove(sub, ponto);
  QTest::mouseClick(sub, Qt::LeftButton, {}, ponto);
}

// A click on the close box of the window's frame.
inline void ClicaFecharDaMoldura(QWidget* janela) { ClicaNaMoldura(janela, QStyle::SC_TitleBarCloseButton); }

// Ctrl+Tab pressed in the focus widget: the MDI area makes the child used
// before the active one active when Ctrl is let go.
inline void CtrlTab() {
  QWidget* foco = QApplication::focusWidget();
  ASSERT_NE(foco, nullptr);
  QTest::keyPress(foco, Qt::Key_Control, Qt::ControlModifier);
  QTest::keyClick(foco, Qt::Key_Tab, Qt::ControlModifier);
  QTest::keyRelease(foco, Qt::Key_Control, Qt::NoModifier);
  Processa();
}

// The main window, shown and active.
class ComPrincipal : public TesteBanco {
 protected:
  void SetUp() override {
    TesteBanco::SetUp();
    // Not a new numbering: the entry desk opens without the printer notice.
    Conexao.Execute("Update Contador Set UltimoTicket = 50");
    Prepara();
    p = JanelaUnica<frmPrincipal>::Obtem();
    p->show();
    Ativa(p);
  }
  // What a test puts in place before the main window loads.
  virtual void Prepara() {}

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

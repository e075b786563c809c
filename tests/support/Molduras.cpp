/*
 * Helpers that show each listed window inside the main window's MDI area and check the
 * QMdiSubWindow it gets against a Moldura. The checks cover title-bar flags, fixed size, and
 * position and outer size converted from twips, then confirm that no label, read-only box or
 * button text overflows its control. ConfereMolduras prepares the stay and the main window and
 * loops over the cases. ConfereMoldura checks one window, and TextosCortados finds the overflowing
 * texts.
 */
#include "Molduras.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <algorithm>

#include "Dados.h"
#include "frmPrincipal.h"

namespace MolduraTeste {
QStringList TextosCortados(QWidget* janela) {
  QStringList cortados;
  // Widths are measured in the widget's own font with '&' removed, since it marks an access key
  // and is not drawn.
  const auto mede = [](const QWidget* w, QString t) {
    t.remove(QLatin1Char('&'));
    return w->fontMetrics().horizontalAdvance(t);
  };
  for (QLabel* l : janela->findChildren<QLabel*>())
    if (l->isVisible() && !l->wordWrap() && !l->text().contains('\n') && !l->text().isEmpty() &&
        mede(l, l->text()) > l->contentsRect().width())
      cortados << l->text();
  // Only read-only boxes in normal echo mode count, with 8 pixels of their width held back;
  // buttons hold back 6.
  for (QLineEdit* e : janela->findChildren<QLineEdit*>())
    if (e->isVisible() && e->isReadOnly() && e->echoMode() == QLineEdit::Normal && mede(e, e->text()) > e->width() - 8)
      cortados << e->text();
  for (QPushButton* b : janela->findChildren<QPushButton*>())
    if (b->isVisible() && mede(b, b->text()) > b->width() - 6) cortados << b->text();
  return cortados;
}

void ConfereMoldura(const Moldura& c, QWidget* w) {
  Janelas::MostraFilho(w);
  QApplication::processEvents();
  // A missing subwindow leaves nothing else to check, so this is fatal.
  auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->windowTitle(), c.titulo);
  const Qt::WindowFlags f = sub->windowFlags();
  EXPECT_TRUE(f & Qt::WindowTitleHint);
  EXPECT_EQ(bool(f & Qt::WindowCloseButtonHint), c.fechar);
  EXPECT_EQ(bool(f & Qt::WindowSystemMenuHint), c.fechar);
  EXPECT_EQ(bool(f & Qt::WindowMinimizeButtonHint), c.minimizar);
  EXPECT_FALSE(f & Qt::WindowMaximizeButtonHint);
  // A fixed border: the frame cannot be resized.
  EXPECT_EQ(sub->minimumSize(), sub->maximumSize());
  EXPECT_FALSE(sub->testOption(QMdiSubWindow::RubberBandResize));
  // Compared in pixels at 15 twips each, within one pixel: an esquerda of 1200 expects x near 80.
  EXPECT_NEAR(sub->x(), Px(c.esquerda), 1);
  EXPECT_NEAR(sub->y(), Px(c.topo), 1);
  // Example: altura 3000 twips is 200 px; with 30 px of border and a content hint 190 tall, 220
  // are needed, so 220 is expected.
  if (c.altura) {
    // The outer size given, unless this screen's fonts make the controls
    // need more: then exactly that.
    const QSize bordas = sub->size() - w->size();
    const QSize preciso = w->minimumSizeHint() + bordas;
    EXPECT_NEAR(sub->width(), std::max(Px(c.largura), preciso.width()), 1);
    EXPECT_NEAR(sub->height(), std::max(Px(c.altura), preciso.height()), 1);
  }
  // The contents get the room inside the frame, never less than they need.
  EXPECT_GE(w->width(), w->minimumSizeHint().width());
  EXPECT_GE(w->height(), w->minimumSizeHint().height());
  EXPECT_EQ(TextosCortados(w).join(" | ").toStdString(), "");
}

void ConfereMolduras(std::span<const Moldura> casos, const std::function<void(QWidget*)>& depois) {
  Dados::InsereEstadia("ABC1234", "MERCEDES BENZ SPRINT", "BRANCO", false, 15);
  frmPrincipal* p = JanelaUnica<frmPrincipal>::Obtem();
  p->show();
  for (const Moldura& c : casos) {
    SCOPED_TRACE(c.nome);
    // A fatal failure in the check or in depois stops the loop at this case, traced by its name.
    QWidget* w = c.abre();
    ASSERT_NO_FATAL_FAILURE(ConfereMoldura(c, w));
    if (depois) {
      ASSERT_NO_FATAL_FAILURE(depois(w));
    }
    // The window is closed and its events run before the next case opens, so windows do not pile
    // up.
    w->close();
    QApplication::processEvents();
  }
}
}  // namespace MolduraTeste

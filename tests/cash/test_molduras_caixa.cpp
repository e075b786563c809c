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
#include "frmCaixa.h"
#include "frmDespesas.h"
#include "frmImprimeCaixa.h"
#include "frmPrincipal.h"
#include "frmSangria.h"
#include "frmSuprimento.h"

namespace {
struct Moldura {
  const char* nome;
  std::function<QWidget*()> abre;
  QString titulo;
  bool fechar, minimizar;
  int topo, esquerda, altura, largura;  // twips; altura 0: as large as the controls need
};

template <class T>
std::function<QWidget*()> Abre() {
  return [] { return static_cast<QWidget*>(JanelaUnica<T>::Obtem()); };
}

int Px(int twips) { return twips / 15; }

class MoldurasCaixa : public TesteBanco {};

// The texts of a window's visible labels, read-only boxes and buttons that do not fit
// their control: what a person would see cut off.
QStringList TextosCortados(QWidget* janela) {
  QStringList cortados;
  const auto mede = [](const QWidget* w, QString t) {
    t.remove(QLatin1Char('&'));
    return w->fontMetrics().horizontalAdvance(t);
  };
  for (QLabel* l : janela->findChildren<QLabel*>())
    if (l->isVisible() && !l->wordWrap() && !l->text().contains('\n') && !l->text().isEmpty() &&
        mede(l, l->text()) > l->contentsRect().width())
      cortados << l->text();
  for (QLineEdit* e : janela->findChildren<QLineEdit*>())
    if (e->isVisible() && e->isReadOnly() && e->echoMode() == QLineEdit::Normal && mede(e, e->text()) > e->width() - 8)
      cortados << e->text();
  for (QPushButton* b : janela->findChildren<QPushButton*>())
    if (b->isVisible() && mede(b, b->text()) > b->width() - 6) cortados << b->text();
  return cortados;
}

TEST_F(MoldurasCaixa, EachCashWindowGetsItsFrame) {
  const Moldura casos[] = {
      {"frmSangria", Abre<frmSangria>(), "Retirada", false, false, 50, 3000, 2715, 3555},
      {"frmSuprimento", Abre<frmSuprimento>(), "Suprimento", false, false, 50, 3000, 2730, 3555},
      {"frmCaixa", Abre<frmCaixa>(), "Caixa", true, false, 100, 500, 3400, 10545},
      {"frmDespesas", Abre<frmDespesas>(), ".", false, false, 10, 2500, 4935, 7320},
      {"frmImprimeCaixa", Abre<frmImprimeCaixa>(), "Extrato movimento caixa", true, false, 100, 3000, 4695, 5535},
  };
  // A vehicle in the yard with a model name as long as it can be, so the
  // windows that show a stay show it.
  Dados::InsereEstadia("ABC1234", "MERCEDES BENZ SPRINT", "BRANCO", false, 15);
  frmPrincipal* p = JanelaUnica<frmPrincipal>::Obtem();
  p->show();
  for (const Moldura& c : casos) {
    SCOPED_TRACE(c.nome);
    QWidget* w = c.abre();
    Janelas::MostraFilho(w);
    QApplication::processEvents();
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
    EXPECT_NEAR(sub->x(), Px(c.esquerda), 1);
    EXPECT_NEAR(sub->y(), Px(c.topo), 1);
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
    w->close();
    QApplication::processEvents();
  }
}

}  // namespace

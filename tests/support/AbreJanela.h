#pragma once
// Opening a window the way the menu does, for window tests.
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QCheckBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMessageBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <initializer_list>

#include "Janelas.h"

// Opens the single window T as a child of the main window, makes it the
// active one and lets its opening events run.
template <class T>
T* AbreFilho() {
  T* w = JanelaUnica<T>::Obtem();
  Janelas::MostraFilho(w);
  w->activateWindow();
  QApplication::processEvents();
  return w;
}

// The same, with the window made the application's active window directly.
template <class T>
T* AbreFilhoComoAtiva() {
  T* w = JanelaUnica<T>::Obtem();
  Janelas::MostraFilho(w);
  QApplication::setActiveWindow(w);
  QApplication::processEvents();
  return w;
}

// Clicks an option or check box on its mark and text, where a person clicks
// it: a layout may stretch the control well beyond its text, and a click on
// the blank part to the right does not choose it.
inline void ClicaOpcao(QAbstractButton* b) {
  QStyleOptionButton opt;
  opt.initFrom(b);
  opt.text = b->text();
  const bool radio = qobject_cast<QRadioButton*>(b) != nullptr;
  const QRect r = b->style()->subElementRect(radio ? QStyle::SE_RadioButtonClickRect : QStyle::SE_CheckBoxClickRect,
                                             &opt, b);
  QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, r.center());
}

// Answers the next real message box with Enter, as the attendant does, and
// keeps its text (the test runs without its box script meanwhile).
inline void RespondeComEnter(QString* texto, int tentativas = 200) {
  QTimer::singleShot(0, [texto, tentativas] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
      if (tentativas > 0) RespondeComEnter(texto, tentativas - 1);
      return;
    }
    *texto = box->text();
    QTest::keyClick(box, Qt::Key_Return);
  });
}

// Lets windows closed by the last action go and runs the pending events, as
// the event loop would before the operator's next action.
inline void Processa() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
}

// A bare main window of that size whose MDI area receives the child windows
// (the caller shows and activates it).
inline QMainWindow* PrincipalComAreaMdi(int largura, int altura) {
  auto* principal = new QMainWindow;
  auto* area = new QMdiArea(principal);
  principal->setCentralWidget(area);
  principal->resize(largura, altura);
  Janelas::DefineAreaMdi(area);
  return principal;
}

// Leaves the box by Tab and comes back into it from the next control, by a
// mouse click on it or by Shift+Tab.
inline void SaiEVolta(QWidget* caixa, bool clique) {
  QTest::keyClick(caixa, Qt::Key_Tab);
  QApplication::processEvents();
  QWidget* seguinte = QApplication::focusWidget();
  if (clique)
    QTest::mouseClick(caixa, Qt::LeftButton);
  else
    QTest::keyClick(seguinte, Qt::Key_Tab, Qt::ShiftModifier);
  QApplication::processEvents();
}

// Where the caret would go for a click at the character of that index (the
// middle of the box's height). The box is painted first: a text aligned to
// the right or the centre is placed by its painting.
inline QPoint PontoDoCaractere(QLineEdit* caixa, int indice) {
  caixa->repaint();
  const int y = caixa->height() / 2;
  for (int x = 0; x < caixa->width(); ++x)
    if (caixa->cursorPositionAt(QPoint(x, y)) >= indice) return QPoint(x, y);
  return QPoint(caixa->width() - 2, y);
}

// Drags the mouse across the characters from index `de` up to `ate`, the
// button held, as a person selects part of a text.
inline void ArrastaSobre(QLineEdit* caixa, int de, int ate) {
  const QPoint inicio = PontoDoCaractere(caixa, de), fim = PontoDoCaractere(caixa, ate);
  QTest::mousePress(caixa, Qt::LeftButton, {}, inicio);
  QTest::mouseMove(caixa, (inicio + fim) / 2);
  QTest::mouseMove(caixa, fim);
  QTest::mouseRelease(caixa, Qt::LeftButton, {}, fim);
  QApplication::processEvents();
}

// A click near the left edge of a box that proposes a text, then typing: the
// click must select the whole proposal, as Tab or Enter does, so what is typed
// replaces it wherever the click fell.
struct DigitadoSobreProposta {
  QLineEdit* caixa;
  const char* digitado;
  const char* fica;
};
inline void ClicaEDigitaSobreProposta(std::initializer_list<DigitadoSobreProposta> casos) {
  for (const DigitadoSobreProposta& c : casos) {
    const std::string nome = c.caixa->objectName().toStdString() + " " + c.digitado;
    QTest::mouseClick(c.caixa, Qt::LeftButton, Qt::NoModifier, QPoint(3, c.caixa->height() / 2));
    QApplication::processEvents();
    ASSERT_TRUE(c.caixa->hasFocus()) << nome;
    EXPECT_FALSE(c.caixa->text().isEmpty()) << nome;
    EXPECT_EQ(c.caixa->selectedText(), c.caixa->text()) << nome;
    QTest::keyClicks(c.caixa, c.digitado);
    EXPECT_EQ(c.caixa->text(), c.fica) << nome;
  }
}

// A box that selects its whole text when a click gives it the focus: the
// plate or figure typed after the click replaces the text, whatever was
// still waiting to be handled when the click came (the program busy during
// a pause), and a box already holding the focus keeps the caret where a
// click puts it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <ostream>
#include <string>

#include "AbreJanela.h"
#include "GravaErros.h"

namespace {

// Selects the box's text when it gets the focus, from the box's own filter,
// as the windows do.
class FiltroDaCaixa : public QObject {
 public:
  explicit FiltroDaCaixa(QLineEdit* caixa) : QObject(caixa), caixa_(caixa) { caixa->installEventFilter(this); }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == caixa_ && e->type() == QEvent::FocusIn) GravaErros::SelecionaTexto(caixa_);
    return false;
  }

 private:
  QLineEdit* caixa_;
};

class SelecaoAoClicar : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* l = new QVBoxLayout(&janela);
    outra = new QLineEdit(&janela);
    caixa = new QLineEdit(QStringLiteral("AAA2222"), &janela);
    l->addWidget(outra);
    l->addWidget(caixa);
    new FiltroDaCaixa(caixa);
    janela.show();
    janela.activateWindow();
    QApplication::setActiveWindow(&janela);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    outra->setFocus();
    QApplication::processEvents();
  }
  // A click in the middle of the plate, on its text.
  void Clica() { QTest::mouseClick(caixa, Qt::LeftButton, Qt::NoModifier, caixa->rect().center()); }

  QWidget janela;
  QLineEdit* outra = nullptr;
  QLineEdit* caixa = nullptr;
};

// What the attendant does after the click, and what the box then holds.
struct Caso {
  const char* nome;
  bool esperando;  // the keys were already waiting when the click was handled
  const char* digitado;
  const char* fica;
  bool selecionado;  // the whole text selected once everything is handled
};
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

class SelecaoAoClicarCasos : public SelecaoAoClicar, public ::testing::WithParamInterface<Caso> {};

TEST_P(SelecaoAoClicarCasos, TheClickSelectsTheTextBeforeAnyKeyTypedAfterIt) {
  const Caso& c = GetParam();
  Clica();
  // Keys already waiting are handled before anything the click put off.
  if (!c.esperando) QApplication::processEvents();
  ASSERT_TRUE(caixa->hasFocus());
  QTest::keyClicks(caixa, c.digitado);
  QApplication::processEvents();
  EXPECT_EQ(caixa->text().toStdString(), c.fica);
  EXPECT_EQ(caixa->hasSelectedText(), c.selecionado);
  if (c.selecionado) EXPECT_EQ(caixa->selectedText(), caixa->text());
}

INSTANTIATE_TEST_SUITE_P(Tabela, SelecaoAoClicarCasos,
                         ::testing::Values(Caso{"TeclasAEsperaDoClique", true, "EEE5555", "EEE5555", false},
                                           Caso{"TeclasDepoisDoClique", false, "EEE5555", "EEE5555", false},
                                           Caso{"NenhumaTecla", false, "", "AAA2222", true}),
                         [](const auto& i) { return std::string(i.param.nome); });

// A click into the box that already has the focus places the caret: the
// selection put off by the click that gave the focus is long done and does
// not come back at the next key, whether the keys wait or not.
TEST_F(SelecaoAoClicar, AClickIntoTheBoxThatHasTheFocusPlacesTheCaret) {
  Clica();
  QApplication::processEvents();
  ASSERT_EQ(caixa->selectedText(), "AAA2222");
  QTest::mouseClick(caixa, Qt::LeftButton, Qt::NoModifier, QPoint(caixa->width() - 3, caixa->height() / 2));
  QTest::keyClicks(caixa, "9");
  QApplication::processEvents();
  EXPECT_EQ(caixa->text(), "AAA22229");
  EXPECT_FALSE(caixa->hasSelectedText());
}

// A drag across part of the text of a box that gets the focus with it
// selects what the drag covered, as in any text box: typing replaces that
// part only.
TEST_F(SelecaoAoClicar, ADragAcrossPartOfTheTextSelectsThatPart) {
  caixa->setText(QStringLiteral("R$ 1,00"));
  ArrastaSobre(caixa, 5, 7);
  ASSERT_TRUE(caixa->hasFocus());
  EXPECT_EQ(caixa->selectedText(), "00");
  QTest::keyClicks(caixa, "50");
  EXPECT_EQ(caixa->text(), "R$ 1,50");
}

// Leaving the box before a key drops the selection still to be made: the
// keys go where the focus went, and the box keeps its text unselected when
// the focus comes back by the program.
TEST_F(SelecaoAoClicar, LeavingTheBoxBeforeAnyKeyDropsTheSelectionToBeMade) {
  Clica();
  outra->setFocus();
  QTest::keyClicks(outra, "X");
  caixa->setFocus(Qt::OtherFocusReason);
  caixa->setCursorPosition(3);
  QTest::keyClicks(caixa, "Z");
  QApplication::processEvents();
  EXPECT_EQ(outra->text(), "X");
  EXPECT_EQ(caixa->text(), "AAAZ2222");
  EXPECT_FALSE(caixa->hasSelectedText());
}

}  // namespace

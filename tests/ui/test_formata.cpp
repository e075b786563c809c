// Typing masks, key filters and display forms of the date, phone and time
// boxes, typed into real boxes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "ModFormata.h"

namespace {
using namespace ModFormata;

QLineEdit* Caixa(int limite, void (*mascara)(QLineEdit*), const QString& outros) {
  auto* c = new QLineEdit;
  c->setAttribute(Qt::WA_DeleteOnClose);
  c->setMaxLength(limite);
  mascara(c);
  FiltraTeclas(c, outros);
  c->show();
  QApplication::setActiveWindow(c);
  c->setFocus();
  return c;
}

TEST(Mascaras, DateGetsItsSlashesAndTheLimitDropsToTen) {
  std::unique_ptr<QLineEdit> c(Caixa(20, &InsereBarraData, "-"));
  QTest::keyClicks(c.get(), "12");
  EXPECT_EQ(c->text(), "12/");
  EXPECT_EQ(c->cursorPosition(), 3);
  EXPECT_EQ(c->maxLength(), 20);
  QTest::keyClicks(c.get(), "05");
  EXPECT_EQ(c->text(), "12/05/");
  EXPECT_EQ(c->cursorPosition(), 6);
  EXPECT_EQ(c->maxLength(), 10);
  QTest::keyClicks(c.get(), "2026999");
  EXPECT_EQ(c->text(), "12/05/2026");
  // Backspace empties the box; the lowered limit stays.
  QTest::keyClick(c.get(), Qt::Key_Backspace);
  EXPECT_EQ(c->text(), "");
  EXPECT_EQ(c->maxLength(), 10);
  QTest::keyClicks(c.get(), "1a.b2");  // letters and dots dropped
  EXPECT_EQ(c->text(), "12/");
}

TEST(Mascaras, PhoneGetsItsDashAfterFourDigits) {
  std::unique_ptr<QLineEdit> c(Caixa(15, &InsereHifenFone, "-"));
  QTest::keyClicks(c.get(), "1234");
  EXPECT_EQ(c->text(), "1234-");
  EXPECT_EQ(c->maxLength(), 9);
  QTest::keyClicks(c.get(), "567890");
  EXPECT_EQ(c->text(), "1234-5678");
}

TEST(Mascaras, TimeGetsItsColonAfterTheHours) {
  std::unique_ptr<QLineEdit> c(Caixa(10, &InsereDoisPontosHora, ""));
  QTest::keyClicks(c.get(), "01");
  EXPECT_EQ(c->text(), "01:");
  EXPECT_EQ(c->maxLength(), 5);
  QTest::keyClicks(c.get(), "3099");
  EXPECT_EQ(c->text(), "01:30");
}

TEST(Mascaras, PastedTextPassesTheFilterAndTheMask) {
  std::unique_ptr<QLineEdit> c(Caixa(20, &InsereBarraData, "-"));
  QApplication::clipboard()->setText("3x1;122O26");
  QTest::keyClick(c.get(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(c->text(), "31/12/226");
  EXPECT_EQ(c->contextMenuPolicy(), Qt::NoContextMenu);
}

TEST(Mascaras, PureMaskFunctions) {
  int limite = 0;
  EXPECT_EQ(MascaraData("1", &limite), std::nullopt);
  EXPECT_EQ(MascaraData("12", &limite), QString("12/"));
  EXPECT_EQ(limite, 0);
  EXPECT_EQ(MascaraData("12/05", &limite), QString("12/05/"));
  EXPECT_EQ(limite, 10);
  EXPECT_EQ(MascaraData("12/05/2", nullptr), std::nullopt);
  limite = 0;
  EXPECT_EQ(MascaraFone("9876", &limite), QString("9876-"));
  EXPECT_EQ(limite, 9);
  limite = 0;
  EXPECT_EQ(MascaraHora("23", &limite), QString("23:"));
  EXPECT_EQ(limite, 5);
}

TEST(Formatos, PhonePatternDatesAndTimes) {
  struct Caso {
    const char* de;
    const char* para;
  };
  const Caso fones[] = {{"12345678", "1234-5678"}, {"123", "0000-0123"},   {"01234567", "0123-4567"},
                        {"1234-5678", "1234-5678"}, {"", ""},               {"12 34", "12 34"},
                        {"123456789", "12345-6789"}, {"ABC", "ABC"}};
  for (const Caso& c : fones) EXPECT_EQ(FormataFone(c.de), QString(c.para)) << c.de;
  EXPECT_EQ(FormataData(QDate(2026, 2, 3)), "03/02/2026");
  EXPECT_EQ(RefazData("3/2/2026"), "03/02/2026");
  EXPECT_EQ(RefazData("31/02/2026"), "31/02/2026");  // no date: as typed
  EXPECT_EQ(RefazData("ONTEM"), "ONTEM");
  EXPECT_FALSE(LeData("").has_value());
  EXPECT_EQ(FormataHora(QTime(9, 5)), "09:05");
}
}  // namespace

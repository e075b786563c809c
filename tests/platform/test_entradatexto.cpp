// The rules of every text box: what a box keeps of a text, lengths in whole
// characters, and a paste into a box nobody gave rules (the input box).
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "Caixas.h"
#include "EntradaTexto.h"

namespace {
const QString kEmoji = QString::fromUtf8("\xF0\x9F\x98\x80");

TEST(EntradaTexto, WhatABoxKeepsOfAText) {
  using EntradaTexto::Limpa;
  using EntradaTexto::Regras;
  struct Caso {
    QString texto;
    Regras regras;
    QString esperado;
  };
  const Caso casos[] = {
      {QStringLiteral("a") + QChar(0) + "\r\n\t" + QChar(0x7f) + QChar(0x9f) + "b", {}, "ab"},
      {"x" + kEmoji + QString::fromUtf8("\xE4\xB8\xAD") + "y", {}, "xy"},
      {QStringLiteral("não é"), {.maiusculas = true}, QStringLiteral("NÃO É")},
      // no upper case of these two inside Latin-1: they stay as they are
      {QStringLiteral("\u00FF\u00B5"), {.maiusculas = true}, QStringLiteral("\u00FF\u00B5")},
      {QStringLiteral("d'arc\u00B4"), {.maiusculas = true, .descartados = QStringLiteral("'\u00B4")}, "DARC"},
      {"12a,5 ", {.aceita = EntradaTexto::DigitoOuBranco}, "125 "},
  };
  for (const Caso& c : casos) EXPECT_EQ(Limpa(c.texto, c.regras).toStdString(), c.esperado.toStdString());
  // A lone half of a pair is no character either.
  EXPECT_EQ(Limpa(QStringLiteral("A") + kEmoji.at(0) + "B").toStdString(), "AB");
}

TEST(EntradaTexto, LengthsCountWholeCharacters) {
  EXPECT_EQ(EntradaTexto::Caracteres("AB" + kEmoji), 3);
  EXPECT_EQ(EntradaTexto::Corta("AB" + kEmoji + "C", 3), "AB" + kEmoji);
  EXPECT_EQ(EntradaTexto::Corta("AB" + kEmoji + "C", 2), "AB");
  EXPECT_EQ(EntradaTexto::Corta("AB", 5), "AB");
}

// A box given no rules by its window (here the real input box) gets the base
// rules when shown: a paste keeps neither control characters nor characters
// outside Latin-1.
TEST(EntradaTexto, TheInputBoxTakesAPasteByTheBaseRules) {
  QGuiApplication::clipboard()->setText(QStringLiteral("AB") + QChar(0) + "\r\n" + kEmoji + "C");
  QString visto;
  QTimer::singleShot(0, [&visto]() {
    auto* d = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    if (!d) return;
    QLineEdit* caixa = d->findChild<QLineEdit*>();
    if (!caixa) return;
    caixa->setFocus();
    QTest::keyClick(caixa, Qt::Key_V, Qt::ControlModifier);
    visto = caixa->text();
    d->accept();
  });
  const QString r = InputBox("Placa", "Teste");
  EXPECT_EQ(visto.toStdString(), "ABC");
  EXPECT_EQ(r.toStdString(), "ABC");
}

// A box's own length is filled with the characters kept, never with parts of
// the ones dropped.
TEST(EntradaTexto, APasteIsCleanedBeforeItIsCutToTheLength) {
  QLineEdit caixa;
  caixa.setMaxLength(5);
  EntradaTexto::Aplica(&caixa, {.maiusculas = true});
  caixa.show();
  QGuiApplication::clipboard()->setText("ab" + kEmoji + QChar(0) + "cdefg");
  caixa.setFocus();
  QTest::keyClick(&caixa, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(caixa.text().toStdString(), "ABCDE");
  // Replacing a selection counts the room it leaves.
  caixa.setSelection(1, 3);
  QGuiApplication::clipboard()->setText(kEmoji + "xyzw");
  QTest::keyClick(&caixa, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(caixa.text().toStdString(), "AXYZE");
  EXPECT_EQ(caixa.cursorPosition(), 4);
}
}  // namespace

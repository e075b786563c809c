// The fonts and Qt's texts set at start: the Tahoma files loaded, the
// layouts' names mapped to installed faces, the windows' default font and
// the standard dialogs in Portuguese.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QFontInfo>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QWidget>

#include "Aparencia.h"

namespace {
QStringList Botoes(const QWidget& w) {
  QStringList t;
  for (const QPushButton* b : w.findChildren<QPushButton*>())
    if (b->isVisibleTo(&w)) t << b->text();
  return t;
}

TEST(Aparencia, EveryPieceLoadsAndTheLayoutsNamesReachTheirFaces) {
  // The runner's main called it already: a second call gives what it found.
  const Aparencia::Estado e = Aparencia::Prepara();
  EXPECT_TRUE(e.tahoma);
  EXPECT_TRUE(e.traducao);

  struct Caso {
    const char* nome;
    bool negrito;
    const char* face;
    bool exata;  // the family itself, not a stand-in
  };
  const Caso casos[] = {
      {"Tahoma", false, "Tahoma", true},
      {"Tahoma", true, "Tahoma", true},
      {"Arial", false, "Liberation Sans", false},
      {"Arial", true, "Liberation Sans", false},
      {"MS Serif", true, "Liberation Serif", false},
      {"Cooper Black", false, "Liberation Serif", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.nome) + (c.negrito ? " bold" : ""));
    QFont f{QString::fromLatin1(c.nome)};
    f.setPointSizeF(9.75);
    f.setBold(c.negrito);
    const QFontInfo i(f);
    EXPECT_EQ(i.family(), c.face);
    EXPECT_EQ(i.bold(), c.negrito);
    if (c.exata) EXPECT_TRUE(i.exactMatch());
  }
  // Every name of the mapping is one of those checked above.
  for (const Aparencia::Substituicao& s : Aparencia::Substituicoes())
    EXPECT_EQ(QFontInfo(QFont(s.nome)).family(), s.face) << s.nome.toStdString();
}

TEST(Aparencia, WindowsWithoutAFontOfTheirOwnShowTahoma825) {
  QWidget w;
  EXPECT_EQ(w.font().family(), "Tahoma");
  EXPECT_DOUBLE_EQ(w.font().pointSizeF(), 8.25);
  EXPECT_FALSE(w.font().bold());
  const QFontInfo i(w.font());
  EXPECT_EQ(i.family(), "Tahoma");
  EXPECT_TRUE(i.exactMatch());
}

TEST(Aparencia, QtsOwnDialogsSpeakPortuguese) {
  QFileDialog abrir;
  abrir.setOption(QFileDialog::DontUseNativeDialog);
  abrir.setFileMode(QFileDialog::ExistingFile);
  EXPECT_TRUE(Botoes(abrir).contains("&Abrir")) << Botoes(abrir).join(", ").toStdString();
  EXPECT_TRUE(Botoes(abrir).contains("Cancelar"));
  QStringList rotulos;
  for (const QLabel* l : abrir.findChildren<QLabel*>()) rotulos << l->text();
  EXPECT_TRUE(rotulos.contains("Procurar em:")) << rotulos.join(", ").toStdString();
  EXPECT_TRUE(rotulos.contains("&Nome do arquivo:"));

  QFileDialog salvar;
  salvar.setOption(QFileDialog::DontUseNativeDialog);
  salvar.setAcceptMode(QFileDialog::AcceptSave);
  EXPECT_TRUE(Botoes(salvar).contains("&Salvar")) << Botoes(salvar).join(", ").toStdString();

  QPrinter impressora;
  QPrintDialog imprimir(&impressora);
  EXPECT_EQ(imprimir.windowTitle(), "Imprimir");
  EXPECT_TRUE(Botoes(imprimir).contains("&Imprimir")) << Botoes(imprimir).join(", ").toStdString();
  EXPECT_TRUE(Botoes(imprimir).contains("Cancelar"));
  EXPECT_TRUE(Botoes(imprimir).contains("P&ropriedades"));
}
}  // namespace

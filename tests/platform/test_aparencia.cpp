// The fonts and Qt's texts set at start: the Tahoma files loaded, the
// layouts' names mapped to installed faces, the windows' default font and
// the standard dialogs in Portuguese.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QWidget>

#include "Aparencia.h"
#include "TextoDesenhado.h"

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

// The darkness of a text drawn black on white, summed over its pixels.
qint64 Tinta(const QFont& fonte, const QString& texto) {
  const QImage i = TextoDesenhado(fonte, texto);
  qint64 n = 0;
  for (int l = 0; l < i.height(); ++l)
    for (int c = 0; c < i.width(); ++c) n += 255 - i.constScanLine(l)[c];
  return n;
}

// Bold Tahoma draws thick stems, evenly spaced: clearly darker than the
// regular face, and no wider than it but for a pixel or two, so a box laid
// out for Tahoma Bold holds it ("15/12/2026" in the report's date prompt,
// the customer windows' boxes, the message rows).
TEST(Aparencia, BoldTahomaIsDarkerAndNoWiderThanTheRegular) {
  for (const char* texto : {"15/12/2026", "PROCESSANDO SAIDA...", "Valor Mensalidade"}) {
    for (double pontos : {8.25, 9.75, 12.0}) {
      SCOPED_TRACE(std::string(texto) + " at " + std::to_string(pontos));
      QFont regular(QStringLiteral("Tahoma"));
      regular.setPointSizeF(pontos);
      QFont negrito = regular;
      negrito.setBold(true);
      const QString t = QString::fromUtf8(texto);
      EXPECT_GT(Tinta(negrito, t), Tinta(regular, t) * 5 / 4);
      const int largura = QFontMetrics(regular).horizontalAdvance(t);
      EXPECT_LE(QFontMetrics(negrito).horizontalAdvance(t), largura + 2);
      // Each character moves the next on by its regular advance: no gap
      // after the slashes.
      for (QChar c : t)
        EXPECT_LE(QFontMetrics(negrito).horizontalAdvance(c), QFontMetrics(regular).horizontalAdvance(c) + 1)
            << QString(c).toStdString();
    }
  }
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

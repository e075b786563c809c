// The page printer's real font measures: the layouts' fonts resolve to faces
// with their widths, the column stops are counted in the average character
// the layouts were made for, and only a box too small for its text narrows it.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPrinter>
#include <cmath>

#include "ModImpMovimento.h"
#include "ModeloPagina.h"

namespace {
using ModeloPagina::Fonte;

TEST(FontesPagina, LayoutFontsResolveToFacesWithTheirWidths) {
  struct Caso {
    Fonte fonte;
    const char* face;
  };
  const Caso casos[] = {
      {{"Arial", 8.25, false}, "Liberation Sans"},
      {{"Arial", 9.75, true}, "Liberation Sans"},
      {{"MS Serif", 18, true}, "Liberation Serif"},
      {{"Cooper Black", 9.75, false}, "Liberation Serif"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.fonte.nome.toStdString());
    const QFontInfo i(ModeloPagina::FonteQt(c.fonte));
    EXPECT_EQ(i.family(), c.face);
    EXPECT_EQ(i.bold(), c.fonte.negrito);
    EXPECT_EQ(i.pixelSize(), std::lround(c.fonte.pontos * ModeloPagina::kTwipsPorPonto));
  }
}

// The average character, weighted over the lower-case letters and the blank,
// is Arial's own: 904/2048 em (to the unit), 980/2048 in bold (Arial Bold has
// 983). Qt's average of the font's table would give 1187/2048.
TEST(FontesPagina, AverageCharacterIsArials) {
  const ModeloPagina::Medidas m = ModeloPagina::MedidasReais();
  struct Caso {
    Fonte fonte;
    double unidades;  // of 2048 to the em
  };
  const Caso casos[] = {
      {{"Arial", 8, false}, 904},
      {{"Arial", 10, false}, 904},
      {{"Arial", 8, true}, 980},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.fonte.pontos);
    const double em = c.fonte.pontos * ModeloPagina::kTwipsPorPonto;
    EXPECT_NEAR(m.larguraMedia(c.fonte), em * c.unidades / 2048, em * 0.5 / 2048);  // within half a unit
  }
}

// On an A4 page (a PDF file's printing area), the movement report's last
// columns, MODELO and COR, stay inside the width, with the longest colour.
TEST(FontesPagina, MovementReportKeepsEveryColumnInsideAnA4Page) {
  QPrinter impressora(QPrinter::HighResolution);
  impressora.setOutputFormat(QPrinter::PdfFormat);
  impressora.setPageSize(QPageSize(QPageSize::A4));
  const QRectF area = impressora.pageRect(QPrinter::Point);
  const int largura = static_cast<int>(std::floor(area.width() * ModeloPagina::kTwipsPorPonto));
  const int altura = static_cast<int>(std::floor(area.height() * ModeloPagina::kTwipsPorPonto));
  ModImp::EstadiaMovimento e;
  e.dataMov = QDateTime(QDate(2026, 11, 3), QTime(8, 0));
  e.operador = QStringLiteral("OPERADOR");
  e.placa = QStringLiteral("AAA1234");
  e.entrada = e.dataMov;
  e.saida = QDateTime(QDate(2026, 11, 3), QTime(18, 30));
  e.modalidade = QStringLiteral("VEICULO PESADO");
  e.permanencia = QStringLiteral("10 Horas :30 Minutos");
  e.modelo = QStringLiteral("MERCEDES BENZ");
  e.cor = QStringLiteral("VERMELHO");
  const ModeloPagina::Documento doc = ModImp::PaginasMovimentoMes(QDate(2026, 12, 14), {e, e}, largura, altura,
                                                                  ModeloPagina::MedidasReais());
  ASSERT_EQ(doc.paginas.size(), 1u);
  bool cor = false;
  for (const ModeloPagina::Item& i : doc.paginas[0].itens) {
    SCOPED_TRACE(i.texto.toStdString());
    EXPECT_LE(i.ret.left() + i.ret.width(), largura);
    if (i.texto == QLatin1String("COR")) {
      cor = true;
      EXPECT_NEAR(i.ret.left(), 147 * 160 * 904 / 2048.0, 10);  // column 148 of Arial 8
    }
  }
  EXPECT_TRUE(cor);
}

// A text is narrowed only when its box is too small for it, and then just
// enough to fit.
TEST(FontesPagina, OnlyATextWiderThanItsBoxIsNarrowedAndThenItFits) {
  const QString data = QStringLiteral("15/02/2026 08:00:00");
  const Fonte arial{"Arial", 8.25, false};
  const double natural = QFontMetricsF(ModeloPagina::FonteQt(arial)).horizontalAdvance(data);
  struct Caso {
    int caixa;
    bool recorta;
    bool estreitado;
  };
  const Caso casos[] = {
      {static_cast<int>(std::ceil(natural)), true, false},  // fits exactly
      {2000, true, false},
      {1140, true, true},   // the yard report's entry box
      {1140, false, false}, // drawn without a clip: never narrowed
      {200, true, true},    // far too small: half width at most
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caixa);
    ModeloPagina::Item i;
    i.ret = QRect(0, 0, c.caixa, 300);
    i.texto = data;
    i.fonte = arial;
    i.recorta = c.recorta;
    EXPECT_EQ(ModeloPagina::Estreitado(i), c.estreitado);
    const QFont f = ModeloPagina::FonteDesenhada(i);
    if (!c.estreitado) {
      EXPECT_EQ(f, ModeloPagina::FonteQt(arial));
      continue;
    }
    if (c.caixa < natural / 2) {
      EXPECT_EQ(f.stretch(), 50);  // the narrowest it goes
      continue;
    }
    // It fits with a blank to spare, so it does not touch the next box's
    // text; one step wider would not: narrowed no more than needed.
    const double folga = QFontMetricsF(ModeloPagina::FonteQt(arial)).horizontalAdvance(QLatin1Char(' '));
    EXPECT_LE(QFontMetricsF(f).horizontalAdvance(data), c.caixa - folga);
    QFont maisLargo = f;
    maisLargo.setStretch(f.stretch() + 1);
    EXPECT_GT(QFontMetricsF(maisLargo).horizontalAdvance(data), c.caixa - folga);
  }
}
}  // namespace

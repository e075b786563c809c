// Rows one line of text high show the accents of capitals whole: the status
// bar's panel, the monthly customers' "Pago" list and a desk's message row.
// The accents' ink, above the highest ink of the text without its accents,
// must be as much as the same text drawn with room to spare shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <cstdlib>
#include <functional>

#include "AbreJanela.h"
#include "Fixture.h"
#include "Janelas.h"
#include "TextoDesenhado.h"
#include "frmClientes.h"
#include "frmPrincipal.h"
#include "frmSaida.h"

namespace {
class Acentos : public TesteBanco {};

QString SemAcentos(const QString& texto) {
  QString t = texto.normalized(QString::NormalizationForm_D);
  t.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
  return t;
}

// The row showing nothing, the text without its accents and the text.
struct Retratos {
  QImage vazio, semAcentos, comAcentos;
};

// The ink of the accents above the capitals: how much the row differs from the
// empty row, in shades summed over the pixels, above the highest ink of the
// text without accents (a kerning pair that an accent breaks moves letters,
// not that line).
int TintaAcima(const Retratos& r) {
  const QImage vazio = r.vazio.convertToFormat(QImage::Format_Grayscale8);
  const QImage sem = r.semAcentos.convertToFormat(QImage::Format_Grayscale8);
  const QImage com = r.comAcentos.convertToFormat(QImage::Format_Grayscale8);
  auto tinta = [&](const QImage& i, int l) {
    int n = 0;
    for (int c = 0; c < i.width(); ++c) n += std::abs(i.constScanLine(l)[c] - vazio.constScanLine(l)[c]);
    return n;
  };
  int topo = 0;
  while (topo < sem.height() && tinta(sem, topo) < 128) ++topo;
  int n = 0;
  for (int l = 0; l < topo; ++l) n += tinta(com, l);
  return n;
}

// The same texts drawn in the font with room to spare.
Retratos Livres(const QFont& fonte, const QString& texto) {
  return {TextoDesenhado(fonte, QString()), TextoDesenhado(fonte, SemAcentos(texto)), TextoDesenhado(fonte, texto)};
}

struct Caso {
  const char* onde;
  QString texto;
  std::function<QWidget*()> abre;  // opens the window, gives the row's widget
  std::function<void(QWidget*, const QString&)> escreve;  // shows a text in the row
};

TEST_F(Acentos, OneLineRowsShowTheAccentsOfCapitalsWhole) {
  const auto barraStatus = []() -> QWidget* {
    frmPrincipal* p = JanelaUnica<frmPrincipal>::Obtem();
    p->show();
    return p->Panels(2);
  };
  const auto painel = [](QWidget*, const QString& t) { Janelas::DefinePainel(2, t); };
  const auto listaPago = []() -> QWidget* {
    frmClientes* w = AbreFilho<frmClientes>();
    w->BT[0]->click();
    w->TX[12]->setFocus();  // the list opens under the box
    QApplication::processEvents();
    return w->lstPago;
  };
  // The row not highlighted, drawn in the colours of the reference.
  const auto itemPago = [](QWidget* l, const QString& t) { static_cast<QListWidget*>(l)->item(1)->setText(t); };
  const auto mesaSaida = []() -> QWidget* { return AbreFilho<frmSaida>()->LblMens; };
  const auto mensagem = [](QWidget* l, const QString& t) { static_cast<RotuloMensagem*>(l)->Mostra(t); };
  const Caso casos[] = {
      {"status bar panel", QStringLiteral(" VEICULOS NO PÁTIO"), barraStatus, painel},
      {"Pago list", QStringLiteral("NÃO"), listaPago, itemPago},
      {"exit desk message", QStringLiteral("SEM CONFIGURAÇÃO PARA COBRANÇA"), mesaSaida, mensagem},
      {"exit desk message", QStringLiteral("HABILITE A COBRANÇA NA CONFIGURAÇÃO."), mesaSaida, mensagem},
      {"exit desk message", QStringLiteral("ESCOLHA UMA OPÇÃO"), mesaSaida, mensagem},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.onde) + ": " + c.texto.toStdString());
    QWidget* linha = c.abre();
    ASSERT_NE(linha, nullptr);
    auto retrato = [&](const QString& t) {
      c.escreve(linha, t);
      QApplication::processEvents();
      return linha->grab().toImage();
    };
    ASSERT_TRUE(linha->isVisible());
    const Retratos naLinha{retrato(QString()), retrato(SemAcentos(c.texto)), retrato(c.texto)};
    const int livre = TintaAcima(Livres(linha->font(), c.texto));
    ASSERT_GT(livre, 2 * 255);
    EXPECT_GE(TintaAcima(naLinha), livre * 9 / 10)
        << "row " << linha->height() << " px high; the accents drawn with room to spare: " << livre;
  }
}
}  // namespace

// The heading strips and marks of the windows the attendant opens at every
// vehicle: drawn by palette and font (no style sheet), as the operator sees
// them; and a message shown before a pause is on screen during it.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMap>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "AbreJanela.h"
#include "DadosPatio.h"
#include "Fixture.h"
#include "Janelas.h"
#include "Relogio.h"
#include "frmAdServ.h"
#include "frmBaixaConv.h"
#include "frmBaixaMens.h"
#include "frmDespesas.h"
#include "frmEntrada.h"
#include "frmIncluiServ.h"
#include "frmSaida.h"
#include "frmSaidaConv.h"
#include "frmSangria.h"

namespace {

class Faixas : public TesteBanco {};

QStringList ComFolhaDeEstilo(QWidget* janela) {
  QStringList r;
  if (!janela->styleSheet().isEmpty()) r << janela->metaObject()->className();
  for (QWidget* w : janela->findChildren<QWidget*>())
    if (!w->styleSheet().isEmpty()) r << (w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName());
  return r;
}

struct Faixa {
  const char* janela;
  std::function<QWidget*()> abre;
  std::function<QLabel*(QWidget*)> faixa;
  const char* texto;
  QColor cor;
  int pontos;
};

TEST_F(Faixas, BannersAreBoldTahomaOnBlueWithoutStyleSheets) {
  const Faixa casos[] = {
      {"frmSaida", [] { return AbreFilho<frmSaida>(); }, [](QWidget* w) { return static_cast<frmSaida*>(w)->Label4; },
       "SAIDA", QColor(192, 255, 192), 14},
      {"frmAdServ", [] { return AbreFilho<frmAdServ>(); },
       [](QWidget* w) { return static_cast<frmAdServ*>(w)->lblTitulo; }, "SERVIÇOS", QColor(192, 255, 192), 14},
      {"frmIncluiServ", [] { return AbreFilho<frmIncluiServ>(); },
       [](QWidget* w) { return static_cast<frmIncluiServ*>(w)->lblTitulo; }, "Incluir Serviço", QColor(Qt::white), 12},
      {"frmSaidaConv", [] { return AbreFilho<frmSaidaConv>(); },
       [](QWidget* w) { return static_cast<frmSaidaConv*>(w)->lblTitulo; }, "SAIDA CONVENIO", QColor(192, 255, 192),
       14},
      {"frmDespesas", [] { return AbreFilho<frmDespesas>(); },
       [](QWidget* w) { return static_cast<frmDespesas*>(w)->lblFaixa; }, "DESPESAS", QColor(192, 255, 192), 18},
  };
  for (const Faixa& c : casos) {
    SCOPED_TRACE(c.janela);
    QWidget* w = c.abre();
    ASSERT_TRUE(w);
    EXPECT_EQ(ComFolhaDeEstilo(w), QStringList());
    QLabel* f = c.faixa(w);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->text(), QString::fromUtf8(c.texto));
    EXPECT_TRUE(f->font().bold());
    EXPECT_EQ(f->font().pointSize(), c.pontos);
    EXPECT_EQ(f->font().family(), "Tahoma");
    EXPECT_EQ(f->palette().color(QPalette::WindowText), c.cor);
    const QImage imagem = f->grab().toImage();
    ASSERT_FALSE(imagem.isNull());
    EXPECT_EQ(QColor(imagem.pixel(1, imagem.height() / 2)), QColor(0, 0, 160));
    // The text is drawn in its colour somewhere across the middle.
    bool temTexto = false;
    for (int x = 0; x < imagem.width() && !temTexto; ++x)
      for (int y = 0; y < imagem.height() && !temTexto; ++y) temTexto = QColor(imagem.pixel(x, y)) == c.cor;
    EXPECT_TRUE(temTexto);
    w->close();
    FechaJanelas();
  }
}

TEST_F(Faixas, TheOverdueMarkOfTheEntryDeskIsARedDiscWithoutStyleSheets) {
  frmEntrada* w = AbreFilho<frmEntrada>();
  EXPECT_EQ(ComFolhaDeEstilo(w), QStringList());
  w->Shape1->show();
  QApplication::processEvents();
  const QImage imagem = w->Shape1->grab().toImage();
  ASSERT_EQ(imagem.size(), QSize(16, 16) * imagem.devicePixelRatio());
  EXPECT_EQ(QColor(imagem.pixel(imagem.width() / 2, imagem.height() / 2)), QColor(Qt::red));
  // Round: the corners are not red.
  EXPECT_NE(QColor(imagem.pixel(0, 0)), QColor(Qt::red));
}

// Pauses on (a millisecond): the exit desk's message shown just before a
// pause has been painted when the pause begins, though the event loop does
// not run during a pause.
TEST_F(Faixas, AMessageShownBeforeAPauseIsPaintedDuringIt) {
  frmSaida* w = AbreFilho<frmSaida>();
  QApplication::processEvents();
  struct Pinturas : QObject {
    QStringList textos;
    QLabel* rotulo = nullptr;
    bool eventFilter(QObject* o, QEvent* e) override {
      if (o == rotulo && e->type() == QEvent::Paint) textos << rotulo->text();
      return false;
    }
  } pinturas;
  pinturas.rotulo = w->LblMens;
  w->LblMens->installEventFilter(&pinturas);
  QStringList naPausa;
  DefinePausas(true);
  DefineGanchoPausa([&](int) { naPausa << pinturas.textos.join('|'); });
  w->LblMens->Mostra(QStringLiteral("PRIMEIRA"));
  Pausa(1);
  w->LblMens->Mostra(QStringLiteral("SEGUNDA"));
  Pausa(1);
  DefineGanchoPausa(nullptr);
  DefinePausas(false);
  w->LblMens->removeEventFilter(&pinturas);
  ASSERT_EQ(naPausa.size(), 2);
  EXPECT_TRUE(naPausa[0].endsWith("PRIMEIRA")) << naPausa[0].toStdString();
  EXPECT_TRUE(naPausa[1].endsWith("SEGUNDA")) << naPausa[1].toStdString();
}

// The windows whose buttons book something paint their own background, in
// the colour of the frame around them: a button drawn again (pressed, or
// turned off after a booking) is drawn from the window down, and the frame
// with its caption is left alone.
TEST_F(Faixas, AButtonDrawnAgainLeavesTheFrameAloneAndTheWindowKeepsTheFramesColour) {
  struct Caso {
    const char* janela;
    std::function<QWidget*()> abre;
    std::function<QPushButton*(QWidget*)> botao;
  };
  const Caso casos[] = {
      {"frmSaida", [] { return AbreFilho<frmSaida>(); },
       [](QWidget* w) { return static_cast<frmSaida*>(w)->cmdConfirma; }},
      {"frmSangria", [] { return AbreFilho<frmSangria>(); },
       [](QWidget* w) { return static_cast<frmSangria*>(w)->cmdConfirma; }},
      {"frmBaixaMens", [] { return AbreFilho<frmBaixaMens>(); },
       [](QWidget* w) { return static_cast<frmBaixaMens*>(w)->cmdConfirma; }},
      {"frmBaixaConv", [] { return AbreFilho<frmBaixaConv>(); },
       [](QWidget* w) { return static_cast<frmBaixaConv*>(w)->cmdBaixar; }},
  };
  QMainWindow* principal = PrincipalComAreaMdi(1000, 700);
  principal->show();
  principal->activateWindow();
  QApplication::processEvents();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.janela);
    QWidget* w = c.abre();
    ASSERT_TRUE(w);
    auto* moldura = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    ASSERT_TRUE(moldura);
    QApplication::processEvents();
    struct Pinturas : QObject {
      QMap<QObject*, int> n;
      bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++n[o];
        return false;
      }
    } pinturas;
    QPushButton* b = c.botao(w);
    moldura->installEventFilter(&pinturas);
    b->installEventFilter(&pinturas);
    b->update();
    Janelas::MostraAgora();
    moldura->removeEventFilter(&pinturas);
    b->removeEventFilter(&pinturas);
    EXPECT_EQ(pinturas.n.value(b), 1);
    EXPECT_EQ(pinturas.n.value(moldura), 0);
    // A spot of the window with no control on it shows the frame's colour.
    QPoint livre(-1, -1);
    for (int y = 2; y < w->height() - 2 && livre.x() < 0; y += 3)
      for (int x = 2; x < w->width() - 2 && livre.x() < 0; x += 3)
        if (!w->childAt(x, y)) livre = QPoint(x, y);
    ASSERT_GE(livre.x(), 0);
    const QImage imagem = moldura->grab().toImage();
    const QPoint naMoldura = w->mapTo(moldura, livre) * imagem.devicePixelRatio();
    EXPECT_EQ(QColor(imagem.pixel(naMoldura)), moldura->palette().color(QPalette::Window));
    moldura->close();
    Processa();
  }
  Janelas::DefineAreaMdi(nullptr);
  FechaJanelas();
}

}  // namespace

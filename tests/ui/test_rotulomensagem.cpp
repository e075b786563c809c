// The message label keeps the room each text needs: what it asks of its
// window is what a plain label with the same text, font and frame asks, for
// a text shown before or for the first time, and after its font or frame
// changes. Its row (LinhaDaMensagem) places it as the window's own layout
// would, without laying out a window of fixed size again at every text, and
// repaints the label alone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "Dialogos.h"

namespace {
void ComoOutro(const RotuloMensagem& r, QLabel& l) {
  l.setText(r.text());
  l.setFont(r.font());
  l.setFrameStyle(r.frameStyle());
  l.setAlignment(r.alignment());
  l.setWordWrap(r.wordWrap());
}

TEST(RotuloMensagem, AsksTheRoomAPlainLabelAsksForEachText) {
  QWidget janela;
  auto* l = new QHBoxLayout(&janela);
  auto* rotulo = new RotuloMensagem(QStringLiteral("Mensagem"));
  l->addWidget(rotulo);
  l->addStretch();
  janela.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
  QLabel simples;
  const QStringList textos = {QStringLiteral("USUARIO MENSALISTA"), QStringLiteral("PROCESSANDO SAIDA..."),
                              QStringLiteral("CONCLUIDO"), QStringLiteral("USUARIO MENSALISTA"),
                              QStringLiteral("DIGITE A PLACA DO VEICULO"), QString()};
  auto confere = [&](const char* quando) {
    for (const QString& t : textos) {
      SCOPED_TRACE(std::string(quando) + ": " + t.toStdString());
      rotulo->Mostra(t);
      QApplication::processEvents();
      ComoOutro(*rotulo, simples);
      EXPECT_EQ(rotulo->sizeHint(), simples.sizeHint());
      EXPECT_EQ(rotulo->minimumSizeHint(), simples.minimumSizeHint());
      EXPECT_GE(rotulo->width(), simples.sizeHint().width());  // the window gave it the room
    }
  };
  confere("first");
  confere("again");
  QFont maior = rotulo->font();
  maior.setPointSize(maior.pointSize() + 6);
  rotulo->setFont(maior);
  confere("larger font");
  rotulo->setFrameShape(QFrame::Box);
  confere("framed");
  rotulo->setWordWrap(true);
  confere("wrapping");
}

// A desk-like window: a list that takes the spare height, buttons, and the
// message label as the last row, either straight in the window's layout or
// in its row; fixed size or not. Counts the layouts the window is asked for.
struct Mesa : QObject {
  QWidget janela;
  RotuloMensagem* rotulo = new RotuloMensagem(QStringLiteral("Mensagem"), &janela);
  int pedidos = 0;
  int pinturas = 0;  // of the window itself
  Mesa(bool naLinha, bool fixa, const QColor& fundo = QColor()) {
    if (fundo.isValid()) {
      QPalette p = janela.palette();
      p.setColor(QPalette::Window, fundo);
      janela.setPalette(p);
    }
    auto* l = new QVBoxLayout(&janela);
    l->addWidget(new QListWidget(&janela), 1);
    l->addWidget(new QLabel(QStringLiteral("Data/Hora Entrada"), &janela));
    l->addWidget(naLinha ? Dialogos::LinhaDaMensagem(rotulo) : rotulo);
    if (fixa) janela.setFixedSize(420, 260);
    else janela.resize(420, 260);
    janela.installEventFilter(this);
    if (naLinha) rotulo->parentWidget()->installEventFilter(this);
    janela.show();
  }
  bool eventFilter(QObject* alvo, QEvent* e) override {
    if (e->type() == QEvent::LayoutRequest) ++(alvo == &janela ? pedidos : pedidosDaLinha);
    if (e->type() == QEvent::Paint && alvo == &janela) ++pinturas;
    return false;
  }
  int pedidosDaLinha = 0;
  QRect Lugar() const { return QRect(rotulo->mapTo(&janela, QPoint(0, 0)), rotulo->size()); }
};

TEST(RotuloMensagem, ItsRowPlacesItAsTheWindowWouldWithoutLayingOutAFixedWindowAgain) {
  Mesa linha(true, true), direto(false, true);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&linha.janela));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&direto.janela));
  QApplication::processEvents();
  EXPECT_EQ(linha.Lugar(), direto.Lugar());
  linha.pedidos = direto.pedidos = linha.pedidosDaLinha = 0;
  const QStringList textos = {QStringLiteral("USUARIO MENSALISTA"), QStringLiteral("PROCESSANDO SAIDA..."),
                              QStringLiteral("CONCLUIDO"), QString(),
                              QStringLiteral("SEM CONFIGURAÇÃO PARA COBRANÇA. HABILITE A COBRANÇA NA CONFIGURAÇÃO. "
                                             "PROCESSANDO SAIDA.... CONCLUIDO.."),
                              QStringLiteral("DIGITE A PLACA DO VEICULO")};
  for (const QString& t : textos) {
    SCOPED_TRACE(t.toStdString());
    linha.rotulo->Mostra(t);
    direto.rotulo->Mostra(t);
    QApplication::processEvents();
    EXPECT_EQ(linha.Lugar(), direto.Lugar());
    EXPECT_EQ(linha.rotulo->text(), t);
  }
  EXPECT_EQ(linha.pedidos, 0);
  EXPECT_EQ(linha.pedidosDaLinha, 0);  // nor the row itself
  EXPECT_GT(direto.pedidos, 0);  // what the row spares the window
}

// In its row the label paints its whole place itself, in the window's
// colour: a new text repaints the label alone, not the window under it, and
// the window looks as it does with the label straight in its layout.
TEST(RotuloMensagem, ItsRowRepaintsTheLabelAloneAndLooksAsTheWindow) {
  for (const QColor& fundo : {QColor(), QColor(192, 255, 192)}) {
    SCOPED_TRACE(fundo.name().toStdString());
    Mesa linha(true, true, fundo), direto(false, true, fundo);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&linha.janela));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&direto.janela));
    QApplication::processEvents();
    for (const QString& t : {QStringLiteral("PROCESSANDO SAIDA..."), QString(), QStringLiteral("CONCLUIDO")}) {
      SCOPED_TRACE(t.toStdString());
      linha.pinturas = direto.pinturas = 0;
      linha.rotulo->Mostra(t);
      direto.rotulo->Mostra(t);
      QApplication::processEvents();
      EXPECT_EQ(linha.pinturas, 0);
      EXPECT_GT(direto.pinturas, 0);  // what the row spares the window
      EXPECT_EQ(linha.janela.grab().toImage(), direto.janela.grab().toImage());
    }
  }
}

TEST(RotuloMensagem, ItsRowFollowsAWindowThatCanBeResized) {
  Mesa linha(true, false), direto(false, false);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&linha.janela));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&direto.janela));
  for (const QSize& s : {QSize(600, 300), QSize(300, 200)}) {
    linha.janela.resize(s);
    direto.janela.resize(s);
    linha.rotulo->Mostra(QStringLiteral("DIGITE A PLACA DO VEICULO"));
    direto.rotulo->Mostra(QStringLiteral("DIGITE A PLACA DO VEICULO"));
    QApplication::processEvents();
    EXPECT_EQ(linha.Lugar(), direto.Lugar());
    EXPECT_EQ(linha.rotulo->width(), linha.janela.width() - linha.janela.layout()->contentsMargins().left() -
                                         linha.janela.layout()->contentsMargins().right());
  }
}
}  // namespace

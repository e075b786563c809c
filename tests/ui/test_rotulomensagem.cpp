// The message label keeps the room each text needs: what it asks of its
// window is what a plain label with the same text, font and frame asks, for
// a text shown before or for the first time, and after its font or frame
// changes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QTest>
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
}  // namespace

// One instance per window class, and windows closing in the same event as a
// command that shows them again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

#include "Janelas.h"
#include "Relogio.h"
#include "Tela.h"

namespace {
class JanelaTeste : public QWidget {
 public:
  JanelaTeste() { setAttribute(Qt::WA_DeleteOnClose); }
};

TEST(JanelaUnica, SameWindowWhileOpenNewOneOnceClosed) {
  JanelaTeste* a = JanelaUnica<JanelaTeste>::Obtem();
  EXPECT_EQ(JanelaUnica<JanelaTeste>::Obtem(), a);  // not shown yet: still the same
  a->show();
  EXPECT_EQ(JanelaUnica<JanelaTeste>::Atual(), a);
  a->close();  // deletion pending until the event loop runs
  EXPECT_EQ(JanelaUnica<JanelaTeste>::Atual(), nullptr);
  JanelaTeste* b = JanelaUnica<JanelaTeste>::Obtem();
  EXPECT_NE(b, nullptr);
  b->show();
  EXPECT_TRUE(b->isVisible());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(JanelaUnica<JanelaTeste>::Atual(), b);
  b->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(JanelaUnica<JanelaTeste>::Atual(), nullptr);
}

TEST(Paineis, TextsKeptWithoutAMainWindowAndSentToItsWriter) {
  Janelas::DefinePainel(2, "EXISTEM  3 VEICULOS NO PÁTIO");
  EXPECT_EQ(Janelas::Painel(2), "EXISTEM  3 VEICULOS NO PÁTIO");
  QString recebido;
  Janelas::RegistraBarraStatus([&](int n, const QString& t) { recebido = QString::number(n) + t; });
  Janelas::DefinePainel(3, "ADMIN");
  EXPECT_EQ(recebido, "3ADMIN");
  Janelas::RegistraBarraStatus(nullptr);
  Janelas::DefinePainel(9, "x");  // no such panel: ignored
  EXPECT_EQ(Janelas::Painel(9), "");
}
// A pause shows what the window holds before it waits: a text set without
// any painting of its own, with the room it needs, and a button turned off.
TEST(Pausas, APauseShowsWhatTheWindowHolds) {
  auto janela = std::make_unique<QWidget>();
  auto* l = new QVBoxLayout(janela.get());
  auto* rotulo = new QLabel(QStringLiteral("A"));
  auto* botao = new QPushButton(QStringLiteral("&Confirma"));
  l->addWidget(rotulo);
  l->addWidget(botao);
  janela->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
  QApplication::processEvents();
  rotulo->setText(QStringLiteral("PROCESSANDO DADOS E MAIS ALGUMA COISA..."));
  botao->setEnabled(false);
  int pausas = 0;
  bool textoNaTela = false, botaoNaTela = false, cabe = false;
  DefinePausas(false);
  DefineGanchoPausa([&](int ms) {
    EXPECT_EQ(ms, 500);
    ++pausas;
    textoNaTela = NaTela(rotulo);
    botaoNaTela = NaTela(botao);
    cabe = rotulo->width() >= rotulo->sizeHint().width();
  });
  Pausa(500);
  Pausa(0);  // no pause
  DefineGanchoPausa(nullptr);
  DefinePausas(true);
  EXPECT_EQ(pausas, 1);
  EXPECT_TRUE(textoNaTela);
  EXPECT_TRUE(botaoNaTela);
  EXPECT_TRUE(cabe);
}
}  // namespace

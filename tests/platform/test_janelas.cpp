// One instance per window class, and windows closing in the same event as a
// command that shows them again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "Janelas.h"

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
}  // namespace

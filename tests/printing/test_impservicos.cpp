// The services order printout, line by line.
#include <gtest/gtest.h>

#include <QFile>

#include "ModImpServicos.h"

using namespace ModImpServicos;

namespace {
TEST(ImpServicos, OrderOfTwoItemsMatchesTheGoldenFile) {
  PedidoServicos p;
  p.cliente = "JOAO SILVA";
  p.fone = "1234-5678";
  p.ticket = "152";
  p.placa = "ABC1234";
  p.pedido = "42";
  p.data = QDate(2026, 12, 14);
  p.mensagem = "VOLTE SEMPRE";
  p.itens = {{"LAVAGEM SIMPLES", Moeda::DeCentavos(2500)},
             {"POLIMENTO COMPLETO COM CERA DE CARNAUBA", Moeda::DeCentavos(123450)}};
  const QByteArray obtido = (LinhasServicos(p).join("\r\n") + "\r\n").toLatin1();
  QFile f(QStringLiteral(CANTILUZ_GOLDEN_DIR) + "/servicos_pedido.txt");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(obtido.toStdString(), f.readAll().toStdString());
}

TEST(ImpServicos, OrderWithoutItemsStillPrintsAZeroTotal) {
  PedidoServicos p;
  p.data = QDate(2026, 12, 14);
  const QStringList l = LinhasServicos(p);
  EXPECT_EQ(l.size(), 26);
  EXPECT_TRUE(l.contains(QString(19, ' ') + "Total : R$ 0,00"));
  EXPECT_EQ(l.mid(19), QStringList(7, QString()));
}
}  // namespace

// The services order printout: centring, column stops and the whole order.
#include <gtest/gtest.h>

#include <QFile>

#include "ModImpServicos.h"

using namespace ModImpServicos;

namespace {
TEST(ImpServicos, CentringGivesAHalfToTheEvenNeighbour) {
  const std::pair<int, int> casos[] = {{13, 14}, {11, 14}, {19, 10}, {17, 12}, {37, 2}, {35, 2},
                                       {39, 0},  {38, 1},  {40, 0},  {45, 0},  {0, 20}, {14, 13}};
  for (const auto& [comprimento, inicio] : casos) EXPECT_EQ(InicioCentralizado(comprimento), inicio) << comprimento;
  EXPECT_EQ(Centraliza(QString(38, '-')), " " + QString(38, '-'));
  EXPECT_EQ(Centraliza(QString()), QString(20, ' '));
}

TEST(ImpServicos, ColumnStopPastTheLineStartsANewLine) {
  QStringList prontas;
  QString linha;
  NaColuna(linha, 1, "ABC", prontas);
  NaColuna(linha, 6, "X", prontas);
  EXPECT_EQ(linha, "ABC  X");
  NaColuna(linha, 6, "Y", prontas);
  EXPECT_EQ(prontas, QStringList{"ABC  X"});
  EXPECT_EQ(linha, "     Y");
}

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

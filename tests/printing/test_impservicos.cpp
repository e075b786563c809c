// The services order printout: through the print button to the printer,
// and its lines alone.
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ConectaADO.h"
#include "Dados.h"
#include "DadosPatio.h"
#include "Fixture.h"
#include "Janelas.h"
#include "ModImp.h"
#include "ModImpServicos.h"
#include "frmAdServ.h"

using namespace ModImpServicos;

namespace {
// The order shown in the services window, printed by the print button: what
// reaches the printer, byte for byte, in its code page and with the company
// block after it.
class ImprimeServicos : public TesteBanco {};

TEST_F(ImprimeServicos, OrderOfTwoItemsMatchesTheGoldenFile) {
  ModImp::Reinicia();
  Dados::DefineEmpresaRecibo("VOLTE SEMPRE");
  DadosPatio::EntraVeiculo({.placa = "ABC1234", .ticket = 152, .vaga = 1});
  DadosPatio::CriaPedido("ABC1234", 152, 42,
                         {{1, "LAVAGEM SIMPLES", Moeda::DeCentavos(2500)},
                          {2, "POLIMENTO COMPLETO COM CERA DE CARNAUBA", Moeda::DeCentavos(123450)}},
                         "JOAO SILVA", "1234-5678");
  Dados::InstalaImpressora();

  frmAdServ* w = JanelaUnica<frmAdServ>::Obtem();
  Janelas::MostraFilho(w);
  w->txtPesquisa->setFocus();
  QTest::keyClicks(w->txtPesquisa, "ABC");
  ASSERT_EQ(w->txtPlaca->text().toStdString(), "ABC1234");
  QTest::mouseClick(w->cmdImpServ, Qt::LeftButton);

  EXPECT_TRUE(caixas->Mostradas().empty());
  QFile f(QStringLiteral(CANTILUZ_GOLDEN_DIR) + "/servicos_pedido_impresso.txt");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(Dados::Impresso().toStdString(), f.readAll().toStdString());
  ModImp::Reinicia();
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

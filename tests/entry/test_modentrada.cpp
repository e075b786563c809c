// Recording an entry without the window: kinds of stay, spaces, counters and
// the one transaction of an entry.
#include "Banco.h"
#include "ConectaADO.h"
#include "Dados.h"
#include "Fixture.h"
#include "ModEntrada.h"
#include "Relogio.h"

namespace {
using ModEntrada::TipoCliente;

// Each client kind maps to the Modalidade text and three class flags: casual and monthly set none,
// the others exactly one. The billing mode depends only on the day-rate choice.
TEST(ModEntrada, EachOptionRecordsItsKindAndFlags) {
  struct Caso {
    TipoCliente tipo;
    const char* modalidade;
    bool pesados, medios, moto;
  };
  const Caso casos[] = {{TipoCliente::Avulso, "AVULSO", false, false, false},
                        {TipoCliente::Mensalista, "MENSALISTA", false, false, false},
                        {TipoCliente::Pesado, "VEICULO PESADO", true, false, false},
                        {TipoCliente::Medio, "VEICULO MEDIO", false, true, false},
                        {TipoCliente::Moto, "MOTO", false, false, true}};
  for (const Caso& c : casos) {
    const ModEntrada::Classe k = ModEntrada::ClasseDe(c.tipo);
    EXPECT_EQ(k.modalidade, QString(c.modalidade));
    EXPECT_EQ(k.pesados, c.pesados) << c.modalidade;
    EXPECT_EQ(k.medios, c.medios) << c.modalidade;
    EXPECT_EQ(k.moto, c.moto) << c.modalidade;
  }
  EXPECT_EQ(ModEntrada::ModoCobranca(true), "DIARISTA");
  EXPECT_EQ(ModEntrada::ModoCobranca(false), "AVULSO");
}

// Flags come in the order heavy, light, medium, motorcycle, and the first one set decides. Heavy
// wins over all others, light gives casual even when medium and motorcycle are also set, and no
// flag at all gives no class.
TEST(ModEntrada, ModelFlagsChooseTheClassInOrderHeavyLightMediumMotorcycle) {
  using ModEntrada::TipoDoModelo;
  EXPECT_EQ(TipoDoModelo(true, false, true, false), TipoCliente::Pesado);
  EXPECT_EQ(TipoDoModelo(false, true, false, false), TipoCliente::Avulso);
  EXPECT_EQ(TipoDoModelo(false, true, true, true), TipoCliente::Avulso);
  EXPECT_EQ(TipoDoModelo(false, false, true, true), TipoCliente::Medio);
  EXPECT_EQ(TipoDoModelo(false, false, false, true), TipoCliente::Moto);
  EXPECT_FALSE(TipoDoModelo(false, false, false, false).has_value());
}

// Six or seven characters, or the no-plate marker, are valid. LimpaPlaca uppercases and drops
// dashes and blanks, and the panel text keeps two spaces before the count.
TEST(ModEntrada, PlateRulesAndPanelText) {
  EXPECT_FALSE(ModEntrada::PlacaValida("ABC12"));
  EXPECT_TRUE(ModEntrada::PlacaValida("ABC123"));
  EXPECT_TRUE(ModEntrada::PlacaValida("ABC1234"));
  EXPECT_TRUE(ModEntrada::PlacaValida(ModEntrada::kSemPlaca));
  EXPECT_EQ(ModEntrada::LimpaPlaca("ab-1 23"), "AB123");
  EXPECT_EQ(ModEntrada::TextoPainel(12, Moeda::DeReais(200)).toStdString(),
            "EXISTEM  12 VEICULOS NO PÁTIO <-> TOTAL EM CAIXA : R$ 200,00");
}

// Fixture that builds the data of an entry for one plate, with fixed model, colour and operator
// and the clock's current moment.
class GravaEntrada : public TesteBanco {
 protected:
  ModEntrada::DadosEntrada Nova(const QString& placa) {
    ModEntrada::DadosEntrada d;
    d.placa = placa;
    d.modelo = "GOL";
    d.cor = "BRANCO";
    d.operador = "ADMIN";
    d.momento = Relogio::Agora();
    return d;
  }
  qint64 Valor(const char* sql) { return Conexao.Valor(sql).toLongLong(); }
};

TEST_F(GravaEntrada, SpaceIsTheFirstFreeRowElseANewOneAboveTheLast) {
  struct Caso {
    std::initializer_list<bool> vagas;
    qint64 esperada;
    qint64 linhasDepois;
  };
  // {taken, free, taken, free} gives space 2 and keeps 4 rows; all four taken gives a new space 5;
  // an empty table gives a new space 1.
  const Caso casos[] = {{{true, false, true, false}, 2, 4}, {{true, true, true, true}, 5, 5}, {{}, 1, 1}};
  for (const Caso& c : casos) {
    // Both tables are emptied per case, so the Movto check reads only this case's single stay.
    Conexao.Execute("Delete From Vagas");
    Conexao.Execute("Delete From Movto");
    Dados::InsereVagas(c.vagas);
    EXPECT_EQ(ModEntrada::ProximaVaga().numero, c.esperada);
    // The space the previewed number promised is the one the entry takes.
    const auto g = ModEntrada::GravaEntrada(Nova("ABC1234"));
    EXPECT_EQ(g.vaga, c.esperada);
    EXPECT_EQ(Valor("Select Count(*) From Vagas"), c.linhasDepois);
    // Cast to long long to pass the expected space as a query parameter.
    EXPECT_EQ(Conexao.Valor("Select Status From Vagas Where Vaga = ?", {static_cast<long long>(c.esperada)}).toLongLong(), 1);
    EXPECT_EQ(Valor("Select Vaga From Movto"), c.esperada);
  }
}

TEST_F(GravaEntrada, CountersAdvanceAndTheStayTakesTheNewValues) {
  Dados::DefineContador(41, 7);
  const auto g = ModEntrada::GravaEntrada(Nova("ABC1234"));
  // The ticket and yard counters each go up by one, and the stay stores the new values.
  EXPECT_EQ(g.ticket, 42);
  EXPECT_EQ(g.veiculosPatio, 8);
  EXPECT_EQ(Valor("Select UltimoTicket From Contador"), 42);
  EXPECT_EQ(Valor("Select VeiculosPatio From Contador"), 8);
  // UltimoPedido is left untouched by an entry.
  EXPECT_EQ(Valor("Select UltimoPedido From Contador"), 0);
  EXPECT_EQ(Conexao.Valor("Select NTicket From Movto Where CodMovto = ?", {static_cast<long long>(g.codMovto)}).toLongLong(), 42);
  EXPECT_EQ(Valor("Select VeiculosPatio From Movto"), 8);
}

TEST_F(GravaEntrada, FailedStayInsertLeavesSpaceAndCountersUntouched) {
  Dados::DefineContador(41, 7);
  Conexao.Execute("Create Trigger FalhaMovto Before Insert On Movto Begin Select Raise(Abort, 'falha de teste'); End");
  // One set of spaces has a free row and the other has none. Either way, the aborted insert leaves
  // no new row and no status change.
  for (auto vagas : {std::initializer_list<bool>{true, false}, std::initializer_list<bool>{true, true}}) {
    Conexao.Execute("Delete From Vagas");
    Dados::InsereVagas(vagas);
    const qint64 livresAntes = Valor("Select Count(*) From Vagas Where Status = 0");
    EXPECT_THROW(ModEntrada::GravaEntrada(Nova("ABC1234")), ErroBanco);
    // Two rows in both cases, so a space added because all were taken is rolled back as well.
    EXPECT_EQ(Valor("Select Count(*) From Vagas"), 2);
    EXPECT_EQ(Valor("Select Count(*) From Vagas Where Status = 0"), livresAntes);
    EXPECT_EQ(Valor("Select UltimoTicket From Contador"), 41);
    EXPECT_EQ(Valor("Select VeiculosPatio From Contador"), 7);
    EXPECT_EQ(Valor("Select Count(*) From Movto"), 0);
  }
}

// Without the counters row, the entry throws before any space is taken or any stay written.
TEST_F(GravaEntrada, MissingCountersRowIsAnErrorThatWritesNothing) {
  Conexao.Execute("Delete From Contador");
  Dados::InsereVagas({false});
  EXPECT_THROW(ModEntrada::GravaEntrada(Nova("ABC1234")), ErroBanco);
  EXPECT_EQ(Valor("Select Count(*) From Vagas Where Status = 1"), 0);
  EXPECT_EQ(Valor("Select Count(*) From Movto"), 0);
}

// Whole plates match in either plate column; a shorter prefix or a lone % matches nothing.
TEST_F(GravaEntrada, CustomerLookUpMatchesWholePlatesOnBothPlates) {
  Dados::InsereMensalista("JOAO", "AAA1111", "BBB2222", "CIVIC", {}, "INATIVO");
  EXPECT_TRUE(ModEntrada::EhMensalista("AAA1111"));
  EXPECT_TRUE(ModEntrada::EhMensalista("BBB2222"));
  EXPECT_FALSE(ModEntrada::EhMensalista("AAA111"));
  EXPECT_FALSE(ModEntrada::EhMensalista("%"));
}
}  // namespace

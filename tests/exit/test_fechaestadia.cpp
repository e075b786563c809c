// Closing a stay: the stay lengths and their texts, the three writes, the
// refusal of a stay no longer open and a failing write leaving nothing behind.
#include <QDateTime>
#include <QTimeZone>
#include <vector>

#include "Banco.h"
#include "ConectaADO.h"
#include "DadosPatio.h"
#include "FechaEstadia.h"
#include "Fixture.h"
#include "ModSaidaConvenio.h"
#include "ModTarifa.h"
#include "Relogio.h"

using namespace DadosPatio;

namespace {

// One row of the measuring table: seconds from the fixed entry, then the expected whole hours,
// hours part, minutes part and stay text. For example, 26 h 5 min gives totalHoras 26, horas 2 (26
// less one whole day) and minutos 5.
struct Duracao {
  qint64 segundos;
  qint32 totalHoras;
  qint32 horas;
  qint32 minutos;
  const char* texto;
};

class MedePermanencia : public ::testing::TestWithParam<Duracao> {};

// The entry is fixed at 23:10, so every row of an hour or more crosses midnight. The expected text
// is built from horas and minutos alone, so whole days never appear in it: the row for D expects
// "0 Horas :0 Minutos" with totalHoras 24.
TEST_P(MedePermanencia, GivesWholeHoursTheHoursAndMinutesPartsAndTheStayText) {
  const Duracao& d = GetParam();
  const QDateTime entrada(QDate(2026, 3, 1), QTime(23, 10, 0));
  const FechaEstadia::Medida m = FechaEstadia::Mede(entrada, entrada.addSecs(d.segundos));
  EXPECT_EQ(m.totalHoras, d.totalHoras);
  EXPECT_EQ(m.horas, d.horas);
  EXPECT_EQ(m.minutos, d.minutos);
  EXPECT_EQ(FechaEstadia::TextoPermanencia(m), QString::fromUtf8(d.texto));
}

// Seconds in an hour, a minute and a day. Trace of one row: 2*D + 7*H + 45*M + 12 is 55 whole
// hours (48 + 7), hours part 7 and minutes part 45, and the 12 seconds are dropped.
constexpr qint64 H = 3600, M = 60, D = 86400;
INSTANTIATE_TEST_SUITE_P(
    Tabela, MedePermanencia,
    ::testing::Values(Duracao{0, 0, 0, 0, "0 Horas :0 Minutos"},             //
                      Duracao{59, 0, 0, 0, "0 Horas :0 Minutos"},            // under a minute
                      Duracao{60, 0, 0, 1, "0 Horas :1 Minutos"},            // one whole minute
                      Duracao{119, 0, 0, 1, "0 Horas :1 Minutos"},           //
                      Duracao{59 * M + 59, 0, 0, 59, "0 Horas :59 Minutos"},  // last second before the hour
                      Duracao{H, 1, 1, 0, "1 Horas :0 Minutos"},             //
                      Duracao{H + 59 * M, 1, 1, 59, "1 Horas :59 Minutos"},  //
                      Duracao{2 * H + 35 * M, 2, 2, 35, "2 Horas :35 Minutos"},
                      Duracao{3 * H + 10 * M + 30, 3, 3, 10, "3 Horas :10 Minutos"},
                      Duracao{23 * H + 59 * M + 59, 23, 23, 59, "23 Horas :59 Minutos"},
                      Duracao{D, 24, 0, 0, "0 Horas :0 Minutos"},             // a whole day is lost
                      Duracao{26 * H + 5 * M, 26, 2, 5, "2 Horas :5 Minutos"},
                      Duracao{2 * D + 7 * H + 45 * M + 12, 55, 7, 45, "7 Horas :45 Minutos"},
                      Duracao{30 * D + 1, 720, 0, 0, "0 Horas :0 Minutos"},
                      Duracao{-5 * M, 0, 0, 0, "0 Horas :0 Minutos"}));  // clock set back: no time

// 2026 is not a leap year, so 27 Feb 22:50 to 1 Mar 01:05:59 is 24 h to 28 Feb 22:50, 2 h more to
// 00:50, then 15 min 59 s. That gives totalHoras 26, horas 26 - 24 = 2 and minutos 15, with the
// seconds cut.
TEST(MedePermanenciaDatas, CountsAcrossMidnightAndMonthEnds) {
  const FechaEstadia::Medida m =
      FechaEstadia::Mede(QDateTime(QDate(2026, 2, 27), QTime(22, 50, 0)), QDateTime(QDate(2026, 3, 1), QTime(1, 5, 59)));
  EXPECT_EQ(m.totalHoras, 26);
  EXPECT_EQ(m.horas, 2);
  EXPECT_EQ(m.minutos, 15);
}

// One measure of a stay on every road: the wall-clock difference of the two
// stored moments (the fee engine's), so a stay across the start of daylight
// saving counts the hour the clocks skipped, and a clock set back counts as
// no time (and one calendar day).
TEST(UmaMedida, EveryRoadMeasuresAStayAlike) {
  // Fixed UTC offsets give the two sides of the clock change without depending on the system's
  // zone database. The named zone is added below only when it is valid.
  const QTimeZone menos3(-3 * 3600), menos2(-2 * 3600);
  // th and tm are total hours and minutes, h and m the parts, and dias the calendar days touched.
  // The last three fields are the agreement excess over an allowance of 60 minutes, with both
  // switches on.
  struct Caso {
    const char* nome;
    QDateTime de, ate;
    qint64 th, tm;
    int h, m, dias;
    bool excede;
    const char* excesso;
    qint64 pagarCentavos;
  };
  std::vector<Caso> casos = {
      // Daylight saving started on 04/11/2018 at 00:00 (-3 -> -2): 23:30 -> 01:30 is
      // 2 hours on the wall clock (1 hour elapsed). Over an allowance of 01:00 the
      // excess is 01:00, priced at the half-hour price x 2 whole hours.
      {"DST", {QDate(2018, 11, 3), QTime(23, 30), menos3}, {QDate(2018, 11, 4), QTime(1, 30), menos2},
       2, 120, 2, 0, 2, true, "01:00", 1100},
      {"atras", {QDate(2026, 12, 14), QTime(10, 0)}, {QDate(2026, 12, 14), QTime(9, 30)},
       0, 0, 0, 0, 1, false, "00:00", 0},
      {"atras meia-noite", {QDate(2026, 12, 15), QTime(0, 10)}, {QDate(2026, 12, 14), QTime(23, 50)},
       0, 0, 0, 0, 1, false, "00:00", 0},
      {"invalida", {}, {QDate(2026, 12, 14), QTime(9, 30)}, 0, 0, 0, 0, 1, false, "00:00", 0},
  };
  // The same stay in the real zone, where the system knows it.
  if (const QTimeZone sp("America/Sao_Paulo"); sp.isValid())
    casos.push_back({"America/Sao_Paulo", {QDate(2018, 11, 3), QTime(23, 30), sp},
                     {QDate(2018, 11, 4), QTime(1, 30), sp}, 2, 120, 2, 0, 2, true, "01:00", 1100});
  // The same switches and prices as the excess table: 3,00 for fifteen minutes and 5,50 for the
  // half hour. In the DST row the excess is 120 - 60 = 60 minutes, which is priced at 550 x 2
  // whole hours = 1100 cents.
  const ModSaidaConvenio::Tarifas tarifas{true, true, Moeda::DeCentavos(300), Moeda::DeCentavos(550)};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // The fee engine, the stay close and the agreement excess must all give the same numbers for
    // each case. A change to one measure shows up here as a mismatch against the others.
    const ModTarifa::Medida t = ModTarifa::Mede(c.de, c.ate);
    EXPECT_EQ(t.totalHoras, c.th);
    EXPECT_EQ(t.totalMinutos, c.tm);
    EXPECT_EQ(t.horas, c.h);
    EXPECT_EQ(t.minutos, c.m);
    EXPECT_EQ(t.dias, c.dias);
    const FechaEstadia::Medida f = FechaEstadia::Mede(c.de, c.ate);
    EXPECT_EQ(f.totalHoras, c.th);
    EXPECT_EQ(f.horas, c.h);
    EXPECT_EQ(f.minutos, c.m);
    const ModSaidaConvenio::Excedente e = ModSaidaConvenio::Excesso(60, c.de, c.ate, tarifas);
    EXPECT_EQ(e.excede, c.excede);
    EXPECT_EQ(e.texto, c.excesso);
    EXPECT_EQ(e.pagar, Moeda::DeCentavos(c.pagarCentavos));
  }
}

// Clears the spaces, then enters two stays so that closing one can be checked against the
// untouched other. The clock is fixed at 10:00:30. The expectations show that each entry leaves
// its space at status 1 and raises the yard count.
class Fechamento : public TesteBanco {
 protected:
  void SetUp() override {
    TesteBanco::SetUp();
    Conexao.Execute("Delete From Vagas");
    outra = EntraVeiculo({.placa = "AAA1111", .ticket = 7, .vaga = 1});
    estadia = EntraVeiculo({.placa = "BBB2222", .ticket = 8, .vaga = 2, .modalidade = "MENSALISTA", .modelo = "UNO",
                            .cor = "PRETO", .entrada = QDateTime(QDate(2026, 12, 14), QTime(6, 50, 0))});
    Relogio::Fixa(QDateTime(QDate(2026, 12, 14), QTime(10, 0, 30)));
  }

  // Renders every column of one Movto row as name=raw value, in column order, so that a whole row
  // can be compared before and after a close.
  QStringList Fora(qint64 cod) {
    Recordset rs;
    rs.Open("Select * From Movto Where CodMovto = ?", Conexao, {cod});
    QStringList l;
    for (int i = 0; i < rs.ColunaCount(); ++i) l << rs.NomeColuna(i) + "=" + rs.Fields(i).Bruto().toString();
    return l;
  }

  // Codes of the untouched stay and of the stay that the tests close.
  qint64 outra = 0, estadia = 0;
};

TEST_F(Fechamento, ClosesTheRowFreesTheSpaceAndLowersTheCount) {
  const QStringList antes = Fora(estadia);
  const QStringList outraAntes = Fora(outra);
  FechaEstadia::Fechada f;
  {
    // The close runs inside a transaction that is confirmed after it. Fecha reports the space and
    // ticket through the Fechada pointer.
    Transacao t(Conexao);
    // Measured to 09:58, a little before the clock's moment: the row takes
    // the moment the stay was measured to.
    ASSERT_TRUE(FechaEstadia::Fecha(Conexao,
                                    {.codMovto = estadia,
                                     .saida = QDateTime(QDate(2026, 12, 14), QTime(9, 58)),
                                     .permanencia = "3 Horas :10 Minutos"},
                                    &f));
    t.Confirma();
  }
  EXPECT_EQ(f.vaga, 2);
  EXPECT_EQ(f.ticket, 8);
  // Only four columns may change. VeiculosPatio=1 is the count of two entries lowered by one, and
  // every other value stays as the entry wrote it.
  QStringList esperado = antes;
  for (QString& c : esperado) {
    if (c.startsWith("Saida=")) c = "Saida=2026-12-14 09:58:00";
    else if (c.startsWith("VeiculosPatio=")) c = "VeiculosPatio=1";
    else if (c.startsWith("Permanencia=")) c = "Permanencia=3 Horas :10 Minutos";
    else if (c.startsWith("ControleSaida=")) c = "ControleSaida=1";
  }
  EXPECT_EQ(Fora(estadia), esperado);  // entry values, kind and amount kept
  EXPECT_EQ(Fora(outra), outraAntes);
  // Vagas rows read as "space|status". Only space 2, the one held by the closed stay, goes back to
  // 0.
  EXPECT_EQ(Linhas("Vagas"), (QStringList{"1|1", "2|0"}));
  EXPECT_EQ(Conexao.Valor("Select VeiculosPatio From Contador").toInt(), 1);
}

TEST_F(Fechamento, LeavesTheSharedStayCursorOnTheClosedStayWithoutReadingTheTable) {
  // After ConectaBanco the shared cursors span whole tables without being read. The close must
  // leave rsMovto holding just the closed stay, with RecordCount 1, instead of loading the table.
  ConectaADO::ConectaBanco();  // every cursor over its whole table, unread
  Transacao t(Conexao);
  ASSERT_TRUE(FechaEstadia::Fecha(Conexao, {.codMovto = estadia, .permanencia = "x"}));
  t.Confirma();
  EXPECT_EQ(rsMovto.RecordCount(), 1);
  EXPECT_EQ(rsMovto.Fields("CodMovto").Inteiro(), estadia);
  EXPECT_EQ(rsMovto.Fields("Placa").Texto(), "BBB2222");
}

// With convenio set, the MENSALISTA row is rewritten as CONVENIO with the amount of 12,50.
TEST_F(Fechamento, AgreementWayWritesTheKindAndTheAmount) {
  Transacao t(Conexao);
  ASSERT_TRUE(FechaEstadia::Fecha(Conexao, {.codMovto = estadia, .permanencia = "3 Horas :10 Minutos",
                                            .valorCobrado = Moeda::DeCentavos(1250), .convenio = true}));
  t.Confirma();
  Recordset rs;
  rs.Open("Select Modalidade, ValorCobrado From Movto Where CodMovto = ?", Conexao, {estadia});
  EXPECT_EQ(rs.Fields(0).Texto(), "CONVENIO");
  EXPECT_EQ(rs.Fields(1).Dinheiro(), Moeda::DeCentavos(1250));
}

// With no row for space 2, the space update touches nothing, yet the close succeeds. The count,
// forced to 0, drops to -1, so it is lowered with no floor.
TEST_F(Fechamento, SpaceMissingFromVagasStillClosesTheStayAndLowersTheCountFromZero) {
  Conexao.Execute("Delete From Vagas Where Vaga = 2");
  Conexao.Execute("Update Contador Set VeiculosPatio = 0");
  const QStringList vagas = Linhas("Vagas");
  ASSERT_TRUE(FechaEstadia::Fecha(Conexao, {.codMovto = estadia, .permanencia = "x"}));
  EXPECT_EQ(Linhas("Vagas"), vagas);
  EXPECT_EQ(Conexao.Valor("Select VeiculosPatio From Contador").toInt(), -1);
  EXPECT_EQ(Conta("Movto", "CodMovto = ? And ControleSaida = 1", {estadia}), 1);
}

// A second row for space 2 at status 1 stays occupied. Only the row that existed first turns to 0.
TEST_F(Fechamento, OnlyTheFirstRowOfASpaceNumberIsFreed) {
  Conexao.Execute("Insert Into Vagas (Vaga, Status) Values (2, 1)");
  ASSERT_TRUE(FechaEstadia::Fecha(Conexao, {.codMovto = estadia, .permanencia = "x"}));
  EXPECT_EQ(Linhas("Vagas"), (QStringList{"1|1", "2|0", "2|1"}));
}

// Both a cancelled stay and a code that matches no row, 9999, return false. All three tables are
// compared to show that no partial write happened.
TEST_F(Fechamento, AStayNoLongerOpenIsRefusedAndNothingIsWritten) {
  // Cancelled in the meantime, as the ticket cancellation leaves it.
  Conexao.Execute("Update Movto Set ControleSaida = 1, Cancelados = 1, Permanencia = 'CANCELADO' Where CodMovto = ?",
                  {estadia});
  const QStringList movto = Linhas("Movto"), vagas = Linhas("Vagas"), contador = Linhas("Contador");
  EXPECT_FALSE(FechaEstadia::Fecha(Conexao, {.codMovto = estadia, .permanencia = "x"}));
  EXPECT_FALSE(FechaEstadia::Fecha(Conexao, {.codMovto = 9999, .permanencia = "x"}));
  EXPECT_EQ(Linhas("Movto"), movto);
  EXPECT_EQ(Linhas("Vagas"), vagas);
  EXPECT_EQ(Linhas("Contador"), contador);
}

// After a successful close, a second close with another text is refused. Permanencia keeps "x" and
// the count is lowered only once.
TEST_F(Fechamento, ASecondCloseOfTheSameStayIsRefused) {
  ASSERT_TRUE(FechaEstadia::Fecha(Conexao, {.codMovto = estadia, .permanencia = "x"}));
  const QStringList movto = Linhas("Movto"), vagas = Linhas("Vagas"), contador = Linhas("Contador");
  EXPECT_FALSE(FechaEstadia::Fecha(Conexao, {.codMovto = estadia, .permanencia = "y"}));
  EXPECT_EQ(Linhas("Movto"), movto);
  EXPECT_EQ(Linhas("Contador"), contador);
}

class FalhaNoFechamento : public Fechamento, public ::testing::WithParamInterface<const char*> {};

// A trigger aborts any update of the named table, so ErroBanco leaves Fecha before Confirma is
// reached. The unconfirmed transaction must then undo whatever was already written, leaving the
// stay open.
TEST_P(FalhaNoFechamento, LeavesTheStayOpenAndTheCountUnchanged) {
  Conexao.Execute(QStringLiteral("Create Trigger falha Before Update On %1 Begin Select Raise(Abort, 'falha'); End")
                      .arg(GetParam()));
  const QStringList movto = Linhas("Movto"), vagas = Linhas("Vagas"), contador = Linhas("Contador");
  EXPECT_THROW(
      {
        Transacao t(Conexao);
        FechaEstadia::Fecha(Conexao, {.codMovto = estadia, .permanencia = "x"});
        t.Confirma();
      },
      ErroBanco);
  EXPECT_EQ(Linhas("Movto"), movto);
  EXPECT_EQ(Linhas("Vagas"), vagas);
  EXPECT_EQ(Linhas("Contador"), contador);
  EXPECT_EQ(Conta("Movto", "CodMovto = ? And ControleSaida = 0", {estadia}), 1);
}

// One run fails at the space write and one at the count write.
INSTANTIATE_TEST_SUITE_P(Passos, FalhaNoFechamento, ::testing::Values("Vagas", "Contador"));

}  // namespace

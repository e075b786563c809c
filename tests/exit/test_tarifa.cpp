// The fee engine alone: a table of stays, settings and moments with the road,
// caption and price each must get.
#include <gtest/gtest.h>

#include <QDateTime>
#include <functional>
#include <limits>
#include <ostream>

#include "ModTarifa.h"

using namespace ModTarifa;

namespace {
// Parses a decimal text written with a comma, such as "4,5", through Moeda::Converte and
// dereferences what it returns, so every literal in this file must be one that Converte accepts.
Moeda R(const char* texto) { return *Moeda::Converte(QString::fromUtf8(texto)); }

// Distinct prices, so each road's price can be told apart from the others.
Tarifas Padrao() {
  // Only the ordinary-days switch is on and both fraction modes are off. A stay with no adjustment
  // therefore goes to road 11b, priced with PrimeiraHoraNormal 8 and HoraAdicionalNormal 4.
  Tarifas t;
  t.DiariaNormal = R("30");
  t.DiariaMedios = R("45");
  t.DiariaPesados = R("40");
  t.MeiaHora = R("3");
  t.PrimeiraHoraNormal = R("8");
  t.HoraAdicionalNormal = R("4");
  t.PrimeiraHoraFimSemana = R("9");
  t.HoraAdicionalFimSemana = R("4,5");
  t.PrimeiraHoraNoite = R("7");
  t.HoraAdicionalNoite = R("3,5");
  t.PrimeiraHoraConvenio = R("6");
  t.HoraAdicionalConvenio = R("2");
  t.PrimeiraHoraMedios = R("12");
  t.HoraAdicionalMedios = R("6");
  t.PrimeiraHoraPesados = R("10");
  t.HoraAdicionalPesados = R("5");
  t.PrimeiraHoraMoto = R("5");
  t.HoraAdicionalMoto = R("2,5");
  t.QuinzeMinutos = R("1,5");
  t.FracaoMeiaHora = false;
  // With this off and no other road matching, the engine returns Via::Nenhuma and no price, as
  // NoRoadWhenOrdinaryDaysAreSwitchedOff expects.
  t.TarifaDiasNormais = true;
  t.TarifaFimSemana = false;
  t.TarifaNoite = false;
  t.TarifaConvenio = false;
  t.FracaoQuinzeMinutos = false;
  t.Tolerancia = 10;  // T = 70
  return t;
}

// Monday 14/12/2026; Saturday 19/12, Sunday 20/12.
const QDate kSegunda(2026, 12, 14);
// Saturday and Sunday of the same week as kSegunda; they are used as the load moment to reach the
// weekend road.
const QDate kSabado(2026, 12, 19);
const QDate kDomingo(2026, 12, 20);

// Builds a local date and time; seconds default to zero, so most stays here are whole minutes.
QDateTime Em(const QDate& d, int h, int m, int s = 0) { return QDateTime(d, QTime(h, m, s)); }

// One row of the parameterised table: a stay, an optional change to the inputs, and the road and
// parking price the engine must return.
struct Caso {
  const char* nome;
  int minutos;    // length of the stay, entry at 08:00 on the load's day, unless entrada is set
  // Empty for plain rows. Otherwise it runs after the defaults, so it may replace any field, entry
  // and exit included.
  std::function<void(Entrada&)> ajuste;
  // The expected road; the caption is not stored in the row but checked against Titulo of this
  // road.
  Via via;
  const char* estadia;  // expected parking part
};

// Lets googletest print a row by its name in failure messages instead of dumping the struct's
// bytes.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

// Every row starts from Padrao with the load moment at Monday 10:00, which is neither weekend nor
// night, so only the adjustment can bring those roads in.
Entrada Monta(const Caso& c) {
  Entrada e;
  e.tarifas = Padrao();
  e.carga = Em(kSegunda, 10, 0);
  e.entrada = Em(kSegunda, 8, 0);
  // The 60LL keeps the seconds count in 64 bits, matching the qint64 that addSecs takes.
  e.saida = e.entrada.addSecs(60LL * c.minutos);
  // Applied last, so the rows with zero minutes set entrada and saida themselves here.
  if (c.ajuste) c.ajuste(e);
  return e;
}

// Switches the ordinary car to half-hour mode, road 11a, priced in units of MeiaHora 3.
auto MeiaHora = [](Entrada& e) { e.tarifas.FracaoMeiaHora = true; };
auto Moto = [](Entrada& e) { e.estadia.Moto = true; };
// Motorcycle in half-hour mode, road 4a; MeiaHora 3 is also its H.
auto MotoMeia = [](Entrada& e) { e.estadia.Moto = true; e.tarifas.FracaoMeiaHora = true; };

// Worked prices with Padrao: 70 minutes reach T, so 11b costs 8 + 1 x 4 = 12, and 26h05 costs 8 +
// 26 x 4 = 112. Motorcycle 4b at 130 minutes costs 5 + 2 x 2,5 = 10, and 4a at 185 minutes costs 3
// x 3 = 9. The table expects 9 for 11a at 140 minutes but 6 for 4a at 140, so the two half-hour
// roads price long stays differently.
const Caso kCasos[] = {
    // Ordinary car, additional-hour mode (11b): A up to 30 minutes, P beyond
    // them until the first hour and its tolerance are over (a stay inside the
    // tolerance too), then P + TH x A.
    {"avulso_20min", 20, {}, Via::AvulsoHoraAdicional, "4"},
    {"avulso_29min", 29, {}, Via::AvulsoHoraAdicional, "4"},
    {"avulso_30min_banda_inferior", 30, {}, Via::AvulsoHoraAdicional, "4"},
    {"avulso_31min", 31, {}, Via::AvulsoHoraAdicional, "8"},
    {"avulso_45min", 45, {}, Via::AvulsoHoraAdicional, "8"},
    {"avulso_60min_curta", 60, {}, Via::AvulsoHoraAdicional, "8"},
    {"avulso_65min_tolerancia", 65, {}, Via::AvulsoHoraAdicional, "8"},
    {"avulso_69min_T_menos_1", 69, {}, Via::AvulsoHoraAdicional, "8"},
    {"avulso_70min_T", 70, {}, Via::AvulsoHoraAdicional, "12"},
    {"avulso_90min_longa_m30", 90, {}, Via::AvulsoHoraAdicional, "12"},
    {"avulso_119min", 119, {}, Via::AvulsoHoraAdicional, "12"},
    {"avulso_120min", 120, {}, Via::AvulsoHoraAdicional, "16"},
    // A tolerance of 40 minutes: 95 minutes are still short.
    {"avulso_tolerancia40_95min", 95, [](Entrada& e) { e.tarifas.Tolerancia = 40; }, Via::AvulsoHoraAdicional, "8"},
    // The largest tolerance the settings take: a stay of a day is still short.
    {"avulso_tolerancia_maxima", 26 * 60 + 5,
     [](Entrada& e) { e.tarifas.Tolerancia = std::numeric_limits<qint32>::max(); }, Via::AvulsoHoraAdicional, "8"},
    {"avulso_tolerancia0_60min", 60, [](Entrada& e) { e.tarifas.Tolerancia = 0; }, Via::AvulsoHoraAdicional, "12"},
    // Ordinary car, half-hour mode (11a).
    {"meia_20min", 20, MeiaHora, Via::AvulsoMeiaHora, "3"},
    {"meia_29min", 29, MeiaHora, Via::AvulsoMeiaHora, "3"},
    {"meia_30min_banda_inferior", 30, MeiaHora, Via::AvulsoMeiaHora, "3"},
    {"meia_31min", 31, MeiaHora, Via::AvulsoMeiaHora, "6"},
    {"meia_45min", 45, MeiaHora, Via::AvulsoMeiaHora, "6"},
    {"meia_65min", 65, MeiaHora, Via::AvulsoMeiaHora, "6"},
    {"meia_69min", 69, MeiaHora, Via::AvulsoMeiaHora, "6"},
    {"meia_70min", 70, MeiaHora, Via::AvulsoMeiaHora, "6"},
    {"meia_140min", 140, MeiaHora, Via::AvulsoMeiaHora, "9"},
    // Motorcycles (4a, 4b). A long stay in half-hour mode costs TH x H, never
    // less than the longest short stay (2 x H).
    {"moto_meia_29min", 29, MotoMeia, Via::MotoMeiaHora, "3"},
    {"moto_meia_30min", 30, MotoMeia, Via::MotoMeiaHora, "3"},
    {"moto_meia_31min", 31, MotoMeia, Via::MotoMeiaHora, "6"},
    {"moto_meia_45min", 45, MotoMeia, Via::MotoMeiaHora, "6"},
    {"moto_meia_69min", 69, MotoMeia, Via::MotoMeiaHora, "6"},
    {"moto_meia_70min", 70, MotoMeia, Via::MotoMeiaHora, "6"},
    {"moto_meia_119min", 119, MotoMeia, Via::MotoMeiaHora, "6"},
    {"moto_meia_140min", 140, MotoMeia, Via::MotoMeiaHora, "6"},
    {"moto_meia_185min", 185, MotoMeia, Via::MotoMeiaHora, "9"},
    {"moto_adicional_20min", 20, Moto, Via::MotoHoraAdicional, "2,5"},
    {"moto_adicional_30min", 30, Moto, Via::MotoHoraAdicional, "2,5"},
    {"moto_adicional_31min", 31, Moto, Via::MotoHoraAdicional, "5"},
    {"moto_adicional_130min", 130, Moto, Via::MotoHoraAdicional, "10"},
    // Fifteen minutes (3): TM = 15 takes it, whatever the class; 16 goes on.
    {"quinze_15min59s", 15, [](Entrada& e) { e.tarifas.FracaoQuinzeMinutos = true; e.saida = e.saida.addSecs(59); },
     Via::QuinzeMinutos, "1,5"},
    {"quinze_moto", 15, [](Entrada& e) { e.tarifas.FracaoQuinzeMinutos = true; e.estadia.Moto = true; },
     Via::QuinzeMinutos, "1,5"},
    {"quinze_pesado", 10, [](Entrada& e) { e.tarifas.FracaoQuinzeMinutos = true; e.estadia.Pesados = true; },
     Via::QuinzeMinutos, "1,5"},
    {"quinze_16min_segue", 16, [](Entrada& e) { e.tarifas.FracaoQuinzeMinutos = true; }, Via::AvulsoHoraAdicional, "4"},
    {"quinze_desligado", 10, {}, Via::AvulsoHoraAdicional, "4"},
    // Day rate (5): by the class of the stay, times the calendar days touched.
    {"diarista_no_dia", 300, [](Entrada& e) { e.estadia.ModoCobranca = "DIARISTA"; }, Via::Diarista, "30"},
    {"diarista_20h_as_08h", 0,
     [](Entrada& e) {
       // Sunday 20:00 to Monday 08:00 touches two calendar days, so the price is 2 x DiariaNormal
       // 30 = 60, although only 12 hours pass.
       e.estadia.ModoCobranca = "DIARISTA";
       e.entrada = Em(kSegunda.addDays(-1), 20, 0);
       e.saida = Em(kSegunda, 8, 0);
     },
     Via::Diarista, "60"},
    {"diarista_medio_tres_dias", 0,
     [](Entrada& e) {
       // Saturday 23:50 to Monday 00:10 is 24 hours 20 minutes but touches three days, and the
       // medium class takes DiariaMedios: 3 x 45 = 135.
       e.estadia.ModoCobranca = "DIARISTA";
       e.estadia.Medios = true;
       e.entrada = Em(kSegunda.addDays(-2), 23, 50);
       e.saida = Em(kSegunda, 0, 10);
     },
     Via::Diarista, "135"},
    {"diarista_pesado", 60, [](Entrada& e) { e.estadia.ModoCobranca = "DIARISTA"; e.estadia.Pesados = true; },
     Via::Diarista, "40"},
    {"diarista_minusculo_nao_conta", 20, [](Entrada& e) { e.estadia.ModoCobranca = "diarista"; },
     Via::AvulsoHoraAdicional, "4"},
    // Medium (6) and heavy (7) vehicles.
    {"medio_50min", 50, [](Entrada& e) { e.estadia.Medios = true; }, Via::VeiculoMedio, "12"},
    {"medio_70min", 70, [](Entrada& e) { e.estadia.Medios = true; }, Via::VeiculoMedio, "18"},
    {"pesado_50min", 50, [](Entrada& e) { e.estadia.Pesados = true; }, Via::VeiculoPesado, "10"},
    {"pesado_70min", 70, [](Entrada& e) { e.estadia.Pesados = true; }, Via::VeiculoPesado, "15"},
    {"pesado_9h_teto_no_dia", 540, [](Entrada& e) { e.estadia.Pesados = true; }, Via::VeiculoPesado, "40"},
    {"pesado_9h_sobre_meia_noite", 0,
     [](Entrada& e) {
       // Nine hours on road 7 cost 10 + 9 x 5 = 55. The 540-minute row above, inside one day, is
       // held to DiariaPesados 40. This stay crosses midnight into a second day and keeps the full
       // 55.
       e.estadia.Pesados = true;
       e.entrada = Em(kSegunda.addDays(-1), 20, 0);
       e.saida = Em(kSegunda, 5, 0);
     },
     Via::VeiculoPesado, "55"},
    {"pesado_curta_sem_teto", 30, [](Entrada& e) { e.estadia.Pesados = true; e.tarifas.DiariaPesados = R("4"); },
     Via::VeiculoPesado, "10"},
    // Agreement tariff at the counter (8).
    {"convenio_70min", 70, [](Entrada& e) { e.tarifas.TarifaConvenio = true; e.saidaConvenio = true; },
     Via::Convenio, "8"},
    {"convenio_tarifa_desligada", 70, [](Entrada& e) { e.saidaConvenio = true; }, Via::AvulsoHoraAdicional, "12"},
    {"convenio_sem_saida_convenio", 70, [](Entrada& e) { e.tarifas.TarifaConvenio = true; },
     Via::AvulsoHoraAdicional, "12"},
    // Weekend (9): Sunday always, Saturday only with its switch.
    {"domingo_chave_desligada", 70, [](Entrada& e) { e.carga = Em(kDomingo, 10, 0); }, Via::FimDeSemana, "13,5"},
    {"domingo_chave_ligada", 50,
     [](Entrada& e) { e.carga = Em(kDomingo, 10, 0); e.tarifas.TarifaFimSemana = true; }, Via::FimDeSemana, "9"},
    {"sabado_chave_ligada", 70,
     [](Entrada& e) { e.carga = Em(kSabado, 10, 0); e.tarifas.TarifaFimSemana = true; }, Via::FimDeSemana, "13,5"},
    {"sabado_chave_desligada", 70, [](Entrada& e) { e.carga = Em(kSabado, 10, 0); }, Via::AvulsoHoraAdicional, "12"},
    // Night (10): from 18:00:00 to 23:59:59, with its switch.
    {"noite_18h00m00s", 70, [](Entrada& e) { e.carga = Em(kSegunda, 18, 0, 0); e.tarifas.TarifaNoite = true; },
     Via::Noite, "10,5"},
    {"noite_23h59m59s", 50, [](Entrada& e) { e.carga = Em(kSegunda, 23, 59, 59); e.tarifas.TarifaNoite = true; },
     Via::Noite, "7"},
    {"noite_17h59m59s", 70, [](Entrada& e) { e.carga = Em(kSegunda, 17, 59, 59); e.tarifas.TarifaNoite = true; },
     Via::AvulsoHoraAdicional, "12"},
    {"noite_00h30", 70, [](Entrada& e) { e.carga = Em(kSegunda, 0, 30, 0); e.tarifas.TarifaNoite = true; },
     Via::AvulsoHoraAdicional, "12"},
    {"noite_chave_desligada", 70, [](Entrada& e) { e.carga = Em(kSegunda, 19, 0, 0); }, Via::AvulsoHoraAdicional,
     "12"},
    // An earlier road wins.
    {"domingo_a_noite_e_fim_de_semana", 70,
     [](Entrada& e) { e.carga = Em(kDomingo, 19, 0); e.tarifas.TarifaNoite = true; }, Via::FimDeSemana, "13,5"},
    {"moto_diarista_pesada_e_moto", 70,
     [](Entrada& e) {
       // The motorcycle road comes before the heavy class and the day rate: 70 minutes on 4b cost
       // 5 + 1 x 2,5 = 7,5.
       e.estadia.Moto = true;
       e.estadia.Pesados = true;
       e.estadia.ModoCobranca = "DIARISTA";
     },
     Via::MotoHoraAdicional, "7,5"},
    {"diarista_medio_e_diaria", 70, [](Entrada& e) { e.estadia.Medios = true; e.estadia.ModoCobranca = "DIARISTA"; },
     Via::Diarista, "45"},
    {"medio_antes_de_pesado", 70, [](Entrada& e) { e.estadia.Medios = true; e.estadia.Pesados = true; },
     Via::VeiculoMedio, "18"},
    {"pesado_antes_de_convenio", 50,
     [](Entrada& e) { e.estadia.Pesados = true; e.tarifas.TarifaConvenio = true; e.saidaConvenio = true; },
     Via::VeiculoPesado, "10"},
    {"convenio_antes_de_domingo", 50,
     [](Entrada& e) {
       // With both agreement flags set, the agreement road comes before the Sunday one: 50 minutes
       // cost PrimeiraHoraConvenio 6, not the weekend 9.
       e.tarifas.TarifaConvenio = true;
       e.saidaConvenio = true;
       e.carga = Em(kDomingo, 10, 0);
     },
     Via::Convenio, "6"},
    // Stays over a day: whole hours, not modulo 24.
    {"avulso_26h05", 26 * 60 + 5, {}, Via::AvulsoHoraAdicional, "112"},
};

// Fixture for the table; it holds no state, and each row builds its own Entrada.
class Tabela : public ::testing::TestWithParam<Caso> {};

// Without services, aPagar equals the parking price, so both are compared with the row's figure.
TEST_P(Tabela, RoadCaptionAndPrice) {
  const Caso& c = GetParam();
  const Entrada e = Monta(c);
  const Resultado r = Calcula(e);
  EXPECT_EQ(r.via, c.via);
  // Passing the stay lets the day-rate rows be checked against the caption for their vehicle
  // class.
  EXPECT_EQ(r.titulo, Titulo(c.via, e.estadia));
  EXPECT_TRUE(r.estadiaCalculada);
  // On failure, the engine's price is printed in its own currency format.
  EXPECT_EQ(r.estadia, R(c.estadia)) << r.estadia.FormatoMoeda().toStdString();
  EXPECT_EQ(r.aPagar, R(c.estadia));
}

// Test names come from nome, so each must be unique and use only letters, digits and underscores,
// as googletest requires.
INSTANTIATE_TEST_SUITE_P(Tarifas, Tabela, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

TEST(Tarifa, EveryCaptionAsTheSettingsNameIt) {
  const std::pair<Via, const char*> esperadas[] = {
      {Via::ServicosMensalista, "Pagamento tipo:SERVIÇOS MENSALISTA"},
      {Via::SomenteServicos, "Pagamento tipo:SOMENTE SERVIÇOS"},
      {Via::QuinzeMinutos, "Pagamento tipo: QUINZE MINUTOS"},
      {Via::MotoMeiaHora, "Pagamento tipo: MOTO MEIA HORA ATIVA"},
      {Via::MotoHoraAdicional, "Pagamento tipo: MOTO HORA ADICIONAL ATIVA"},
      {Via::Diarista, "Pagamento tipo:DIARISTA"},
      {Via::VeiculoMedio, "Pagamento tipo:VEICULO MEDIO"},
      {Via::VeiculoPesado, "Pagamento tipo:VEICULO PESADO"},
      {Via::Convenio, "Pagamento tipo:CONVENIO"},
      {Via::FimDeSemana, "Pagamento tipo:FIM DE SEMANA"},
      {Via::Noite, "Pagamento tipo:NOITE"},
      {Via::AvulsoMeiaHora, "Pagamento tipo:AVULSO MEIA HORA ATIVA"},
      {Via::AvulsoHoraAdicional, "Pagamento tipo:AVULSO HORA ADICIONAL ATIVA"},
  };
  // Each caption is compared with the exact text, accents and spacing included; some carry a space
  // after the colon and others do not.
  for (const auto& [via, texto] : esperadas) EXPECT_EQ(Titulo(via), QString::fromUtf8(texto));
  // Only the day-rate caption changes with the vehicle class; the medium and heavy stays below
  // each get their own suffix.
  EstadiaAberta medio;
  medio.Medios = true;
  EXPECT_EQ(Titulo(Via::Diarista, medio), QStringLiteral("Pagamento tipo:DIARISTA VEIC.MEDIO"));
  EstadiaAberta pesado;
  pesado.Pesados = true;
  EXPECT_EQ(Titulo(Via::Diarista, pesado), QStringLiteral("Pagamento tipo:DIARISTA VEIC.PESADO"));
}

// Mede splits a stay. totalHoras and totalMinutos count whole units of the full length. horas and
// minutos are those totals modulo 24 and 60. dias counts the calendar days touched, both ends
// included.
TEST(Tarifa, MeasuresWholeHoursMinutesAndCalendarDays) {
  struct M {
    QDateTime de, ate;
    qint64 th, tm;
    int h, m, dias;
  };
  // Worked rows: 08:00 to 08:00:59 gives zero minutes, since seconds are dropped. 08:00 to 10:05
  // the next day is 26 hours, 1565 minutes, horas 2 and two days. 23:50 to 00:10 two days later is
  // 24 hours 20 minutes, yet three days.
  const M casos[] = {
      {Em(kSegunda, 8, 0), Em(kSegunda, 9, 0), 1, 60, 1, 0, 1},
      {Em(kSegunda, 8, 0), Em(kSegunda, 8, 0, 59), 0, 0, 0, 0, 1},
      {Em(kSegunda, 8, 0), Em(kSegunda, 9, 59, 59), 1, 119, 1, 59, 1},
      {Em(kSegunda, 8, 0), Em(kSegunda.addDays(1), 10, 5), 26, 1565, 2, 5, 2},
      {Em(kSegunda, 23, 50), Em(kSegunda.addDays(1), 0, 10), 0, 20, 0, 20, 2},
      {Em(kSegunda, 23, 50), Em(kSegunda.addDays(2), 0, 10), 24, 1460, 0, 20, 3},
  };
  for (const M& c : casos) {
    const Medida m = Mede(c.de, c.ate);
    // The start time in the message tells which row failed.
    EXPECT_EQ(m.totalHoras, c.th) << c.de.toString().toStdString();
    EXPECT_EQ(m.totalMinutos, c.tm);
    EXPECT_EQ(m.horas, c.h);
    EXPECT_EQ(m.minutos, c.m);
    EXPECT_EQ(m.dias, c.dias);
  }
}

// Saturday 07:55 to Sunday 10:00 is 26 hours 5 minutes. The message uses the whole-hour total,
// while medida.horas keeps only the remainder after 24.
TEST(Tarifa, MessageLineShowsWholeHoursOfAStayOverADay) {
  Entrada e;
  e.tarifas = Padrao();
  e.carga = Em(kSegunda, 10, 0);
  e.entrada = Em(kSegunda.addDays(-2), 7, 55);
  e.saida = Em(kSegunda.addDays(-1), 10, 0);
  const Resultado r = Calcula(e);
  EXPECT_EQ(r.mensagem, QStringLiteral("tempo : 26 Horas  5 Minutos"));
  EXPECT_EQ(r.medida.horas, 2);
  EXPECT_EQ(r.medida.minutos, 5);
}

// 45 minutes on road 11b cost P = 8. The services of 12,5 are kept apart in valorServicos and
// added to give 20,5.
TEST(Tarifa, ServicesAreAddedToTheParking) {
  Entrada e;
  e.tarifas = Padrao();
  e.carga = Em(kSegunda, 10, 0);
  e.entrada = Em(kSegunda, 8, 0);
  e.saida = Em(kSegunda, 8, 45);
  e.servicos = R("12,5");
  const Resultado r = Calcula(e);
  EXPECT_EQ(r.estadia, R("8"));
  EXPECT_EQ(r.valorServicos, R("12,5"));
  EXPECT_EQ(r.aPagar, R("20,5"));
}

// Both services-only roads skip the parking price. Moto is also set, so the check shows these
// roads are chosen before the motorcycle ones.
TEST(Tarifa, ServicesOnlyRoadsPriceNoParkingAndRoundTheServicesToCents) {
  for (bool mensalista : {true, false}) {
    Entrada e;
    e.tarifas = Padrao();
    e.carga = Em(kSegunda, 10, 0);
    e.entrada = Em(kSegunda, 8, 0);
    e.saida = Em(kSegunda, 11, 0);
    // The raw unit is a ten-thousandth, and the expected aPagar shows 12,505 rounded up to 12,51.
    e.servicos = Moeda::DeRaw(125050);  // 12,505
    e.cobrarServicosMensalista = mensalista;
    e.estadia.SoServicos = !mensalista;
    e.estadia.Moto = true;  // later roads are not looked at
    const Resultado r = Calcula(e);
    EXPECT_EQ(r.via, mensalista ? Via::ServicosMensalista : Via::SomenteServicos);
    EXPECT_FALSE(r.estadiaCalculada);
    EXPECT_EQ(r.aPagar, R("12,51"));
    EXPECT_FALSE(r.limpaSaidaConvenio);
    // Neither the agreement flag nor the tolerance is set by these roads.
    EXPECT_FALSE(r.toleranciaCarregada);
  }
}

TEST(Tarifa, NoRoadWhenOrdinaryDaysAreSwitchedOff) {
  Entrada e;
  e.tarifas = Padrao();
  e.tarifas.TarifaDiasNormais = false;
  e.carga = Em(kSegunda, 10, 0);
  e.entrada = Em(kSegunda, 8, 0);
  e.saida = Em(kSegunda, 9, 30);
  const Resultado r = Calcula(e);
  EXPECT_EQ(r.via, Via::Nenhuma);
  EXPECT_TRUE(r.titulo.isEmpty());
  EXPECT_FALSE(r.estadiaCalculada);
  // With no road, the time message is still written: 08:00 to 09:30 gives 1 hour 30 minutes.
  EXPECT_EQ(r.mensagem, QStringLiteral("tempo : 1 Horas  30 Minutos"));
}

// Checks, per road, whether the tolerance and its hour mark are loaded into the result and whether
// the agreement exit flag is to be cleared. The default stay is one hour.
TEST(Tarifa, ToleranceAndTheAgreementFlagByRoad) {
  struct F {
    std::function<void(Entrada&)> ajuste;
    bool tolerancia, limpa;
  };
  // Only the day-rate and fifteen-minute roads leave the tolerance unloaded. Roads 11a, 9, 5 and 3
  // leave limpaSaidaConvenio false.
  const F casos[] = {
      {[](Entrada&) {}, true, true},                                                 // 11b
      {MeiaHora, true, false},                                                       // 11a
      {Moto, true, true},                                                            // 4b
      {MotoMeia, true, true},                                                        // 4a
      {[](Entrada& e) { e.estadia.Medios = true; }, true, true},                     // 6
      {[](Entrada& e) { e.estadia.Pesados = true; }, true, true},                    // 7
      {[](Entrada& e) { e.carga = Em(kDomingo, 10, 0); }, true, false},              // 9
      {[](Entrada& e) { e.estadia.ModoCobranca = "DIARISTA"; }, false, false},       // 5
      {[](Entrada& e) { e.tarifas.FracaoQuinzeMinutos = true; e.saida = e.entrada; }, false, false},  // 3
  };
  for (const F& c : casos) {
    Entrada e;
    e.tarifas = Padrao();
    e.saidaConvenio = true;  // the agreement tariff is off: road 8 never applies here
    e.carga = Em(kSegunda, 10, 0);
    e.entrada = Em(kSegunda, 8, 0);
    e.saida = Em(kSegunda, 9, 0);
    // The adjustment runs after the defaults. The fifteen-minute case sets saida back to entrada,
    // so a zero-length stay takes road 3.
    c.ajuste(e);
    const Resultado r = Calcula(e);
    EXPECT_EQ(r.toleranciaCarregada, c.tolerancia) << r.titulo.toStdString();
    if (c.tolerancia) {
      EXPECT_EQ(r.tolerancia, 10);
      // toleranciaHora is the first hour plus the tolerance: 60 + 10 = 70.
      EXPECT_EQ(r.toleranciaHora, 70);
    }
    EXPECT_EQ(r.limpaSaidaConvenio, c.limpa) << r.titulo.toStdString();
  }
}

// The roads whose short stays are split in two bands, with every tolerance the
// settings offer: a stay one minute longer never costs less. Before, the
// split was on the minutes part, so a stay just past the first hour (inside
// the tolerance) cost less than one of 45 minutes.
TEST(Tarifa, APriceNeverFallsAsTheStayGrowsMinuteByMinute) {
  // Each of these roads has a lower band up to 30 minutes and an upper band that lasts until the
  // first hour plus the tolerance.
  const std::pair<const char*, std::function<void(Entrada&)>> vias[] = {
      {"11b", [](Entrada&) {}}, {"11a", MeiaHora}, {"4b", Moto}, {"4a", MotoMeia}};
  for (const auto& [nome, ajuste] : vias) {
    // Tolerances from 1 to 10 minutes, with every minute from 0 to 5 hours, so every band boundary
    // in that range is crossed.
    for (int tolerancia = 1; tolerancia <= 10; ++tolerancia) {
      Entrada e;
      e.tarifas = Padrao();
      e.tarifas.Tolerancia = tolerancia;
      e.carga = Em(kSegunda, 10, 0);
      e.entrada = Em(kSegunda, 8, 0);
      ajuste(e);
      // Starts as a default Moeda; after each step it holds the previous minute's price.
      Moeda anterior;
      for (int minutos = 0; minutos <= 5 * 60; ++minutos) {
        e.saida = e.entrada.addSecs(60LL * minutos);
        const Resultado r = Calcula(e);
        // The ASSERT stops this road at the first stay left unpriced, since the comparison with
        // the previous price would then mean nothing.
        ASSERT_TRUE(r.estadiaCalculada);
        EXPECT_GE(r.estadia, anterior) << "road " << nome << ", tolerance " << tolerancia << ", " << minutos
                                       << " min: " << r.estadia.FormatoMoeda().toStdString() << " after "
                                       << anterior.FormatoMoeda().toStdString();
        anterior = r.estadia;
      }
    }
  }
}

// The figures met at the booth: tolerance 5, first hour R$ 5,00, additional
// hour R$ 3,00 (road 11b), and the same stays in half-hour mode (H = 3,00).
TEST(Tarifa, AStayInsideTheToleranceCostsAsMuchAsOneOf31Minutes) {
  // One row: the mode, the entry and exit clock times on Monday, and the expected price.
  struct F {
    bool meiaHora;
    QTime entrada, saida;
    const char* preco;
  };
  // With P 5, A 3 and tolerance 5, the long band starts at 65 minutes: 65 minutes cost 5 + 1 x 3 =
  // 8. A stay of 60 minutes 51 seconds counts as 60 whole minutes and stays at 5.
  const F casos[] = {
      {false, QTime(17, 30, 17), QTime(18, 1, 17), "5"},   // 31 minutes
      {false, QTime(17, 30, 17), QTime(18, 31, 8), "5"},   // 1 hour 0 minutes: not 3,00
      {false, QTime(17, 30, 0), QTime(18, 34, 59), "5"},   // 64 minutes
      {false, QTime(17, 30, 0), QTime(18, 35, 0), "8"},    // 65 minutes: the long band
      {false, QTime(17, 30, 0), QTime(18, 0, 0), "3"},     // exactly 30 minutes: the lower price
      {true, QTime(17, 30, 0), QTime(18, 15, 0), "6"},     // 45 minutes: 2 x H
      {true, QTime(17, 30, 0), QTime(18, 32, 0), "6"},     // 62 minutes: 2 x H, not H
  };
  for (const F& c : casos) {
    Entrada e;
    e.tarifas = Padrao();
    e.tarifas.Tolerancia = 5;
    e.tarifas.PrimeiraHoraNormal = R("5");
    e.tarifas.HoraAdicionalNormal = R("3");
    e.tarifas.MeiaHora = R("3");
    e.tarifas.FracaoMeiaHora = c.meiaHora;
    // Although 18:40 lies in the night window, Padrao leaves the night switch off, so the ordinary
    // roads are taken.
    e.carga = Em(kSegunda, 18, 40);
    e.entrada = QDateTime(kSegunda, c.entrada);
    e.saida = QDateTime(kSegunda, c.saida);
    const Resultado r = Calcula(e);
    EXPECT_EQ(r.via, c.meiaHora ? Via::AvulsoMeiaHora : Via::AvulsoHoraAdicional);
    EXPECT_EQ(r.estadia, R(c.preco)) << c.saida.toString().toStdString() << ": "
                                     << r.estadia.FormatoMoeda().toStdString();
  }
}
}  // namespace

// The agreement exit's excess: its bands under both fraction switches, the
// edges of each band and stays of a day or more.
#include <gtest/gtest.h>

#include "DadosPatio.h"  // PrintTo for texts
#include "ModSaidaConvenio.h"

using ModSaidaConvenio::Excesso;
using ModSaidaConvenio::Tarifas;

namespace {
const Moeda Q = Moeda::DeCentavos(300);   // Empresa.QuinzeMinutos
const Moeda MH = Moeda::DeCentavos(550);  // Empresa.MeiaHora

struct Caso {
  const char* periodo;
  qint64 permanencia;  // whole minutes of the whole stay
  std::optional<bool> q15, mh;
  int linha;
  const char* texto;
  Moeda base, pagar;
};

class TabelaExcesso : public ::testing::TestWithParam<Caso> {};

TEST_P(TabelaExcesso, PricesTheExcessByTheFirstRowThatHolds) {
  const Caso& c = GetParam();
  const auto periodo = ModSaidaConvenio::LePeriodo(QString::fromLatin1(c.periodo));
  ASSERT_TRUE(periodo);
  const auto e = Excesso(*periodo, c.permanencia, c.permanencia / 60, Tarifas{c.q15, c.mh, Q, MH});
  EXPECT_EQ(e.excede, c.linha != 0 || c.texto != std::string("00:00"));
  EXPECT_EQ(e.linha, c.linha);
  EXPECT_EQ(e.texto, QString::fromLatin1(c.texto));
  EXPECT_EQ(e.base, c.base);
  EXPECT_EQ(e.pagar, c.pagar);
}

constexpr bool L = true, D = false;
const Moeda Z;
INSTANTIATE_TEST_SUITE_P(
    Bandas, TabelaExcesso,
    ::testing::Values(
        // no excess: the stay up to the allowance, equal included
        Caso{"02:00", 119, L, L, 0, "00:00", Z, Z}, Caso{"02:00", 120, D, D, 0, "00:00", Z, Z},
        Caso{"00:00", 0, L, L, 0, "00:00", Z, Z},
        // 00:00 < x <= 00:15: rows 1 and 5, the 15-minute price whatever the switches
        Caso{"02:00", 121, L, L, 1, "00:01", Q, Q}, Caso{"02:00", 121, L, D, 1, "00:01", Q, Q},
        Caso{"02:00", 121, D, L, 5, "00:01", Q, Q}, Caso{"02:00", 135, D, D, 5, "00:15", Q, Q},
        Caso{"02:00", 135, L, D, 1, "00:15", Q, Q},
        // 00:15 < x <= 00:30: row 2 (half hour on) or row 6 (off: half hour x whole hours)
        Caso{"02:00", 136, L, L, 2, "00:16", Q, Q}, Caso{"02:00", 136, D, L, 2, "00:16", Q, Q},
        Caso{"02:00", 136, L, D, 6, "00:16", MH, MH * 2}, Caso{"02:00", 150, D, D, 6, "00:30", MH, MH * 2},
        Caso{"02:00", 150, L, L, 2, "00:30", Q, Q},
        // 00:30 < x <= 01:00: rows 3 and 7
        Caso{"02:00", 151, L, L, 3, "00:31", MH, MH * 2}, Caso{"02:00", 151, L, D, 7, "00:31", MH, MH * 2},
        Caso{"02:00", 180, D, L, 3, "01:00", MH, MH * 3}, Caso{"02:00", 180, D, D, 7, "01:00", MH, MH * 3},
        // x > 01:00: rows 4 and 8
        Caso{"02:00", 181, L, L, 4, "01:01", MH, MH * 3}, Caso{"02:00", 181, D, D, 8, "01:01", MH, MH * 3},
        Caso{"00:30", 340, L, L, 4, "05:10", MH, MH * 5},
        // an excess of 40 minutes on a stay of 5 hours 40 minutes costs 5 half-hour prices
        Caso{"05:00", 340, D, D, 7, "00:40", MH, MH * 5},
        // a day or more keeps its whole days: 25 h and 26 h 30 against 02:00
        Caso{"02:00", 1500, L, L, 4, "23:00", MH, MH * 25}, Caso{"02:00", 1590, D, D, 8, "24:30", MH, MH * 26},
        Caso{"01:00", 3000, L, D, 8, "49:00", MH, MH * 50}, Caso{"23:59", 1440, L, L, 1, "00:01", Q, Q},
        // a switch without a value matches no row: the excess is shown, not priced
        Caso{"02:00", 125, std::nullopt, L, 0, "00:05", Z, Z},
        Caso{"02:00", 200, L, std::nullopt, 0, "01:20", Z, Z}));

TEST(PeriodoConvenio, ReadsHoursAndMinutes) {
  EXPECT_EQ(ModSaidaConvenio::LePeriodo("02:00"), 120);
  EXPECT_EQ(ModSaidaConvenio::LePeriodo("2:05"), 125);
  EXPECT_EQ(ModSaidaConvenio::LePeriodo("00:00"), 0);
  for (const char* ruim : {"", "02", "02:60", "ab:cd", "02:5", "-1:00"})
    EXPECT_FALSE(ModSaidaConvenio::LePeriodo(ruim)) << ruim;
  EXPECT_EQ(ModSaidaConvenio::HHMM(0), "00:00");
  EXPECT_EQ(ModSaidaConvenio::HHMM(1470), "24:30");
}

TEST(ExcessoPorMomentos, CountsWholeSecondsOfTheWholeStay) {
  const QDateTime entrada(QDate(2026, 12, 13), QTime(7, 30, 0));
  // 26 h 30 min 59 s against 02:00: 24:30 over, 26 whole hours.
  const auto e = Excesso(120, entrada, entrada.addSecs(26 * 3600 + 30 * 60 + 59), Tarifas{true, true, Q, MH});
  EXPECT_EQ(e.texto, "24:30");
  EXPECT_EQ(e.pagar, MH * 26);
}
}  // namespace

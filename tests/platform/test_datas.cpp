/*
 * Checks the date and time conversions: the short date pattern, which is shared state kept between
 * calls, and the texts for screen and database in both directions. A pattern set through
 * DefinirFormatoCurto applies to DataCurta and DataGeral until it is set again, so the fixture
 * puts the default back after each test. The readers return an empty optional whenever they refuse
 * a text. Most cases are gtest tables, one row per input.
 */
#include "platform/Datas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

// Restores the default short pattern after each test that changes it.
class DatasFormatoCurto : public ::testing::Test
{
protected:
    // The pattern outlives the test, so without this a later test would format with the pattern
    // left by an earlier one.
    void TearDown() override { Datas::DefinirFormatoCurto(QStringLiteral("dd/MM/yyyy")); }
};

TEST_F(DatasFormatoCurto, PadraoEhDiaMesAno)
{
    EXPECT_EQ(Datas::FormatoCurto(), QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(Datas::DataCurta(QDate(2026, 2, 1)), QStringLiteral("01/02/2026"));
}

TEST_F(DatasFormatoCurto, NovoPadraoValeParaDataCurtaEDataGeral)
{
    Datas::DefinirFormatoCurto(QStringLiteral("d/M/yy"));
    EXPECT_EQ(Datas::FormatoCurto(), QStringLiteral("d/M/yy"));
    EXPECT_EQ(Datas::DataCurta(QDate(2026, 2, 1)), QStringLiteral("1/2/26"));
    // DataGeral puts the time as HH:mm:ss after the date in the current short pattern.
    EXPECT_EQ(Datas::DataGeral(QDateTime(QDate(2026, 2, 1), QTime(7, 5, 0))),
              QStringLiteral("1/2/26 07:05:00"));

    Datas::DefinirFormatoCurto(QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(Datas::DataCurta(QDate(2026, 2, 1)), QStringLiteral("2026-02-01"));
}

TEST_F(DatasFormatoCurto, PadraoInvalidoEhIgnorado)
{
    // An invalid pattern is refused and the previous one stays in force; an empty pattern is
    // refused the same way.
    Datas::DefinirFormatoCurto(QStringLiteral("dd/MM"));
    EXPECT_EQ(Datas::FormatoCurto(), QStringLiteral("dd/MM/yyyy"));
    Datas::DefinirFormatoCurto(QString());
    EXPECT_EQ(Datas::DataCurta(QDate(2026, 12, 14)), QStringLiteral("14/12/2026"));
}

struct CasoPadrao
{
    const char* padrao;
    bool valido;
};

void PrintTo(const CasoPadrao& c, std::ostream* os) { *os << '"' << c.padrao << '"'; }

class DatasFormatoValido : public ::testing::TestWithParam<CasoPadrao>
{
};

TEST_P(DatasFormatoValido, Tabela)
{
    EXPECT_EQ(Datas::FormatoCurtoValido(QString::fromUtf8(GetParam().padrao)), GetParam().valido);
}

// A valid pattern needs a day number, a month and a year of two or four y's, and no time field;
// letters inside quotes do not count, and an unclosed quote makes the pattern invalid.
INSTANTIATE_TEST_SUITE_P(
    Tabela, DatasFormatoValido,
    ::testing::Values(
        CasoPadrao { "dd/MM/yyyy", true },
        CasoPadrao { "d/M/yy", true },
        CasoPadrao { "MM-dd-yyyy", true },
        CasoPadrao { "yyyy.MM.dd", true },
        CasoPadrao { "dd/MMM/yyyy", true },
        CasoPadrao { "ddd dd/MM/yy", true },
        CasoPadrao { "dd 'de' MMMM 'de' yyyy", true },
        CasoPadrao { "", false },
        CasoPadrao { "dd/MM", false },
        CasoPadrao { "MM/yyyy", false },
        CasoPadrao { "dd/yyyy", false },
        CasoPadrao { "dddd/MM/yyyy", false }, // day name only, no day number
        CasoPadrao { "dd/MM/y", false },      // a single y is not a year
        CasoPadrao { "dd/MM/yyy", false },
        CasoPadrao { "dd/MM/yyyy HH:mm", false },
        CasoPadrao { "dd/MM/yyyy h", false },
        CasoPadrao { "dd/MM/yyyy ss", false },
        CasoPadrao { "dd/MM/yyyy AP", false },
        CasoPadrao { "dd/mm/yyyy", false }, // minutes, not month
        CasoPadrao { "'dMy'", false },      // letters in quotes are plain text
        CasoPadrao { "dd/MM/yyyy 'sem hora", false }));

TEST(Datas, DataLongaEmPortugues)
{
    // Weekday and month names are in Portuguese and in lower case, and the day has no leading
    // zero; an invalid date gives an empty string.
    EXPECT_EQ(Datas::DataLonga(QDate(2026, 12, 14)),
              QStringLiteral("segunda-feira, 14 de dezembro de 2026"));
    EXPECT_EQ(Datas::DataLonga(QDate(2026, 3, 1)), QStringLiteral("domingo, 1 de março de 2026"));
    EXPECT_EQ(Datas::DataLonga(QDate(2025, 2, 8)), QStringLiteral("sábado, 8 de fevereiro de 2025"));
    EXPECT_EQ(Datas::DataLonga(QDate()), QString());
}

TEST(Datas, HoraLonga)
{
    EXPECT_EQ(Datas::HoraLonga(QTime(8, 5, 9)), QStringLiteral("08:05:09"));
    EXPECT_EQ(Datas::HoraLonga(QTime(23, 59, 59)), QStringLiteral("23:59:59"));
    EXPECT_EQ(Datas::HoraLonga(QTime(0, 0, 0)), QStringLiteral("00:00:00"));
    EXPECT_EQ(Datas::HoraLonga(QTime()), QString());
    // An invalid date gives an empty short date too.
    EXPECT_EQ(Datas::DataCurta(QDate()), QString());
}

struct CasoGeral
{
    QDateTime momento;
    const char* esperado;
};

void PrintTo(const CasoGeral& c, std::ostream* os) { *os << '"' << c.esperado << '"'; }

class DatasDataGeral : public ::testing::TestWithParam<CasoGeral>
{
};

TEST_P(DatasDataGeral, Tabela)
{
    EXPECT_EQ(Datas::DataGeral(GetParam().momento), QString::fromUtf8(GetParam().esperado));
}

// A moment at midnight prints only its date. A moment on 1899-12-30 prints only its time, even
// 00:00:00, while midnight on the next day prints its date. A null moment prints nothing.
INSTANTIATE_TEST_SUITE_P(
    Tabela, DatasDataGeral,
    ::testing::Values(
        CasoGeral { QDateTime(QDate(2026, 12, 14), QTime(13, 7, 45)), "14/12/2026 13:07:45" },
        CasoGeral { QDateTime(QDate(2026, 12, 14), QTime(0, 0, 1)), "14/12/2026 00:00:01" },
        CasoGeral { QDateTime(QDate(2026, 12, 14), QTime(0, 0, 0)), "14/12/2026" },
        CasoGeral { QDateTime(QDate(1899, 12, 30), QTime(9, 30, 0)), "09:30:00" },
        CasoGeral { QDateTime(QDate(1899, 12, 30), QTime(0, 0, 0)), "00:00:00" },
        CasoGeral { QDateTime(QDate(1899, 12, 31), QTime(0, 0, 0)), "31/12/1899" },
        CasoGeral { QDateTime(), "" }));

struct CasoLeData
{
    const char* digitado;
    QDate esperado; // invalid: rejected
};

void PrintTo(const CasoLeData& c, std::ostream* os) { *os << '"' << c.digitado << '"'; }

class DatasLeDataCurta : public ::testing::TestWithParam<CasoLeData>
{
};

TEST_P(DatasLeDataCurta, Tabela)
{
    const auto lida = Datas::LeDataCurta(QString::fromUtf8(GetParam().digitado));
    if (!GetParam().esperado.isValid()) {
        // The streamed text is shown only when the expectation fails.
        EXPECT_FALSE(lida.has_value()) << lida->toString(Qt::ISODate).toStdString();
    } else {
        ASSERT_TRUE(lida.has_value());
        EXPECT_EQ(*lida, GetParam().esperado);
    }
}

// Surrounding spaces are trimmed. Day and month take one or two digits, separated only by '/'. The
// year takes two or four digits: 00 to 29 means 20xx and 30 to 99 means 19xx, so "31/12/29" gives
// 2029 and "1/1/30" gives 1930. The calendar is checked, so 29/02 passes in 2024 but not in 2026.
INSTANTIATE_TEST_SUITE_P(
    Tabela, DatasLeDataCurta,
    ::testing::Values(
        CasoLeData { "14/12/2026", QDate(2026, 12, 14) },
        CasoLeData { "1/2/2026", QDate(2026, 2, 1) },
        CasoLeData { "01/02/2026", QDate(2026, 2, 1) },
        CasoLeData { " 14/12/2026 ", QDate(2026, 12, 14) },
        CasoLeData { "14/12/26", QDate(2026, 12, 14) },
        CasoLeData { "1/1/00", QDate(2000, 1, 1) },
        CasoLeData { "31/12/29", QDate(2029, 12, 31) },
        CasoLeData { "1/1/30", QDate(1930, 1, 1) },
        CasoLeData { "5/6/99", QDate(1999, 6, 5) },
        CasoLeData { "29/02/2024", QDate(2024, 2, 29) },
        CasoLeData { "31/02/2026", QDate() },
        CasoLeData { "29/02/2026", QDate() },
        CasoLeData { "00/01/2026", QDate() },
        CasoLeData { "12/13/2026", QDate() },
        CasoLeData { "14/12", QDate() },
        CasoLeData { "14/12/2026/1", QDate() },
        CasoLeData { "14/12/226", QDate() },
        CasoLeData { "14/12/6", QDate() },
        CasoLeData { "14-12-2026", QDate() },
        CasoLeData { "14//2026", QDate() },
        CasoLeData { "aa/bb/cccc", QDate() },
        CasoLeData { "014/12/2026", QDate() },
        CasoLeData { "", QDate() }));

struct CasoLeHora
{
    const char* digitado;
    QTime esperado;
};

void PrintTo(const CasoLeHora& c, std::ostream* os) { *os << '"' << c.digitado << '"'; }

class DatasLeHora : public ::testing::TestWithParam<CasoLeHora>
{
};

TEST_P(DatasLeHora, Tabela)
{
    const auto lida = Datas::LeHora(QString::fromUtf8(GetParam().digitado));
    if (!GetParam().esperado.isValid()) {
        EXPECT_FALSE(lida.has_value());
    } else {
        ASSERT_TRUE(lida.has_value());
        EXPECT_EQ(*lida, GetParam().esperado);
    }
}

// The hour and minutes may be followed by seconds, the hour may have one digit, and each field
// must be in range. A missing colon, an empty field, a fourth field or a letter is refused.
INSTANTIATE_TEST_SUITE_P(
    Tabela, DatasLeHora,
    ::testing::Values(
        CasoLeHora { "08:30", QTime(8, 30, 0) },
        CasoLeHora { "23:59:59", QTime(23, 59, 59) },
        CasoLeHora { "00:00", QTime(0, 0, 0) },
        CasoLeHora { "8:05", QTime(8, 5, 0) },
        CasoLeHora { "24:00", QTime() },
        CasoLeHora { "12:60", QTime() },
        CasoLeHora { "12:30:60", QTime() },
        CasoLeHora { "1230", QTime() },
        CasoLeHora { "12:", QTime() },
        CasoLeHora { "12:30:00:00", QTime() },
        CasoLeHora { "12:3a", QTime() },
        CasoLeHora { "", QTime() }));

TEST(Datas, ParaBanco)
{
    // Milliseconds are dropped, not rounded: 08:05:09.999 is stored as 08:05:09.
    EXPECT_EQ(Datas::ParaBanco(QDateTime(QDate(2026, 12, 14), QTime(8, 5, 9))),
              QStringLiteral("2026-12-14 08:05:09"));
    EXPECT_EQ(Datas::ParaBanco(QDateTime(QDate(2026, 12, 14), QTime(8, 5, 9, 999))),
              QStringLiteral("2026-12-14 08:05:09"));
    // A date alone is stored at midnight, and a null date or moment gives an empty string.
    EXPECT_EQ(Datas::ParaBanco(QDate(2026, 1, 2)), QStringLiteral("2026-01-02 00:00:00"));
    // Unlike DataGeral, a moment on 1899-12-30 is written with its full date.
    EXPECT_EQ(Datas::ParaBanco(QDateTime(QDate(1899, 12, 30), QTime(17, 0, 0))),
              QStringLiteral("1899-12-30 17:00:00"));
    EXPECT_EQ(Datas::ParaBanco(QDateTime()), QString());
    EXPECT_EQ(Datas::ParaBanco(QDate()), QString());
}

struct CasoDoBanco
{
    const char* texto;
    QDateTime esperado; // invalid: rejected
};

void PrintTo(const CasoDoBanco& c, std::ostream* os) { *os << '"' << c.texto << '"'; }

class DatasDoBanco : public ::testing::TestWithParam<CasoDoBanco>
{
};

TEST_P(DatasDoBanco, Tabela)
{
    const auto lido = Datas::DoBanco(QString::fromUtf8(GetParam().texto));
    if (!GetParam().esperado.isValid()) {
        EXPECT_FALSE(lido.has_value());
    } else {
        ASSERT_TRUE(lido.has_value());
        EXPECT_EQ(*lido, GetParam().esperado);
        // The round trip must hold: "2026-12-14" is read as midnight, written back as "2026-12-14
        // 00:00:00", and cut to 10 characters it matches the input again.
        EXPECT_EQ(Datas::ParaBanco(*lido).left(qsizetype(strlen(GetParam().texto))),
                  QString::fromUtf8(GetParam().texto));
    }
}

// Only "yyyy-MM-dd" or "yyyy-MM-dd HH:mm:ss" with a single space is read; a 'T' separator, missing
// seconds, a one-digit month, year 0000 or an impossible date is refused.
INSTANTIATE_TEST_SUITE_P(
    Tabela, DatasDoBanco,
    ::testing::Values(
        CasoDoBanco { "2026-12-14 08:05:09", QDateTime(QDate(2026, 12, 14), QTime(8, 5, 9)) },
        CasoDoBanco { "2026-12-14", QDateTime(QDate(2026, 12, 14), QTime(0, 0, 0)) },
        CasoDoBanco { "1899-12-30 17:00:00", QDateTime(QDate(1899, 12, 30), QTime(17, 0, 0)) },
        CasoDoBanco { "2024-02-29 23:59:59", QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)) },
        CasoDoBanco { "2026-02-30", QDateTime() },
        CasoDoBanco { "2026-12-14 24:00:00", QDateTime() },
        CasoDoBanco { "2026-12-14T08:05:09", QDateTime() },
        CasoDoBanco { "2026-12-14 08:05", QDateTime() },
        CasoDoBanco { "14/12/2026", QDateTime() },
        CasoDoBanco { "2026-1-14", QDateTime() },
        CasoDoBanco { "0000-01-01", QDateTime() },
        CasoDoBanco { "2026-12-14 08:05:0x", QDateTime() },
        CasoDoBanco { "", QDateTime() }));

// In a time zone where a daylight-saving change skipped midnight, a stored
// date of that day must still be read, and keep its day.
TEST(Datas, DoBancoLeDataDeDiaComHorarioDeVeraoSaltado)
{
    const QByteArray tzAntes = qgetenv("TZ");
    const bool tinhaTz = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", "America/Sao_Paulo");
    // tzset makes the C runtime read TZ again, so local times below follow the new zone.
    tzset();

    // Whether midnight was skipped depends on the zone data on the machine, so the exact time is
    // checked only when it was.
    const bool meiaNoiteSaltada = !QDateTime(QDate(2018, 11, 4), QTime(0, 0, 0)).isValid();
    const auto lido = Datas::DoBanco(QStringLiteral("2018-11-04"));
    const auto normal = Datas::DoBanco(QStringLiteral("2018-11-05 10:00:00"));

    // TZ is restored before any ASSERT, which returns early and would otherwise leave the zone
    // changed for later tests.
    if (tinhaTz)
        qputenv("TZ", tzAntes);
    else
        qunsetenv("TZ");
    tzset();

    ASSERT_TRUE(lido.has_value());
    EXPECT_TRUE(lido->isValid());
    EXPECT_EQ(lido->date(), QDate(2018, 11, 4));
    if (meiaNoiteSaltada) {
        // With midnight skipped, the stored date is read at the first hour that exists on that
        // day.
        EXPECT_EQ(lido->time(), QTime(1, 0, 0));
    }
    ASSERT_TRUE(normal.has_value());
    EXPECT_EQ(normal->time(), QTime(10, 0, 0));
}

} // namespace

/*
 * Tests a fixed-point money type whose raw value counts ten-thousandths of a real, so "15" reads
 * as 150000. The tests cover parsing typed text with Converte, telling over-limit text apart with
 * GrandeDemais, the four display formats, exact arithmetic, scaled multiplication with rounding,
 * and the half-hour and quarter-hour fractions of a first-hour price. Parameterised suites pass
 * case structs through TEST_P bodies, and PrintTo overloads make gtest label each failing case.
 * One test parses every format back, which ties formatting to parsing.
 */
#include "platform/Moeda.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// One parse case: the typed text and the raw value expected, or nullopt when Converte must reject
// the text.
struct CasoConverte
{
    const char* digitado;
    std::optional<qint64> raw;
};

// gtest uses this overload to print a failing parameter, so the report shows the typed text
// instead of the struct's bytes.
void PrintTo(const CasoConverte& c, std::ostream* os) { *os << '"' << c.digitado << '"'; }

class MoedaConverte : public ::testing::TestWithParam<CasoConverte>
{
};

TEST_P(MoedaConverte, LeOTextoDigitado)
{
    const CasoConverte& c = GetParam();
    const std::optional<Moeda> lido = Moeda::Converte(QString::fromUtf8(c.digitado));
    if (!c.raw) {
        // gtest evaluates the streamed message only when the expectation fails, that is when a
        // value was read, so lido is dereferenced only when it holds one.
        EXPECT_FALSE(lido.has_value()) << "lido como raw " << lido->Raw();
    } else {
        // ASSERT ends the case on an empty result, so the dereference below never runs on an empty
        // optional.
        ASSERT_TRUE(lido.has_value());
        EXPECT_EQ(lido->Raw(), *c.raw);
    }
}

// Accepted forms are thousands points, one decimal comma, surrounding blanks, an R$ prefix with or
// without a blank, and a sign before the symbol; "1.234,56" gives 1234.56 × 10000 = 12345600. A
// fifth decimal rounds half to even: "0,00015" is 1.5 → 2, "0,00025" is 2.5 → 2, and "0,000250001"
// is above half → 3. The limit of 900 trillion reais (raw 9e18) is accepted, and
// "899.999.999.999.999,99995" rounds up to exactly that limit.
INSTANTIATE_TEST_SUITE_P(
    Validos, MoedaConverte,
    ::testing::Values(
        CasoConverte { "15", 150000 },
        CasoConverte { "0", 0 },
        CasoConverte { "10,5", 105000 },
        CasoConverte { "1.234,56", 12345600 },
        CasoConverte { "1234,56", 12345600 },
        CasoConverte { "1.234.567,8", 12345678000 },
        CasoConverte { "  7,25  ", 72500 },
        CasoConverte { "R$ 3,00", 30000 },
        CasoConverte { "R$3", 30000 },
        CasoConverte { "R$ 1.234,56", 12345600 },
        CasoConverte { "-10,5", -105000 },
        CasoConverte { "- R$ 3,00", -30000 },
        CasoConverte { "-R$ 3,00", -30000 },
        CasoConverte { "R$ ,50", 5000 },
        CasoConverte { ",5", 5000 },
        CasoConverte { "5,", 50000 },
        CasoConverte { "0,1234", 1234 },
        // Beyond four decimals: half to even.
        CasoConverte { "0,00005", 0 },
        CasoConverte { "0,00015", 2 },
        CasoConverte { "0,00025", 2 },
        CasoConverte { "0,000250001", 3 },
        CasoConverte { "0,00004999", 0 },
        CasoConverte { "0,00006", 1 },
        CasoConverte { "-0,00015", -2 },
        CasoConverte { "1,99995", 20000 },
        CasoConverte { "900.000.000.000.000", 9'000'000'000'000'000'000LL },
        CasoConverte { "-900000000000000,0000", -9'000'000'000'000'000'000LL },
        CasoConverte { "899.999.999.999.999,99995", 9'000'000'000'000'000'000LL },
        CasoConverte { "000012,5", 125000 }));

// Rejected texts are bare blanks, signs or symbols, stray letters, a second comma, points that do
// not group thousands before the comma, inner blanks, a trailing sign and other currency symbols.
// Amounts above raw 9e18 are rejected even when only rounding pushes them over, as with "…,00006".
INSTANTIATE_TEST_SUITE_P(
    Invalidos, MoedaConverte,
    ::testing::Values(
        CasoConverte { "", std::nullopt },
        CasoConverte { "   ", std::nullopt },
        CasoConverte { "-", std::nullopt },
        CasoConverte { "R$", std::nullopt },
        CasoConverte { "- R$", std::nullopt },
        CasoConverte { ",", std::nullopt },
        CasoConverte { "abc", std::nullopt },
        CasoConverte { "12a", std::nullopt },
        CasoConverte { "1,2,3", std::nullopt },
        CasoConverte { "1,2.3", std::nullopt },
        CasoConverte { "--5", std::nullopt },
        CasoConverte { "5-", std::nullopt },
        CasoConverte { "1 234", std::nullopt },
        // A point is never a decimal point: "1.5" must not become 15.
        CasoConverte { "1.5", std::nullopt },
        CasoConverte { "12.34,5", std::nullopt },
        CasoConverte { "1234.567", std::nullopt },
        CasoConverte { ".500", std::nullopt },
        CasoConverte { "1.234.", std::nullopt },
        CasoConverte { "US$ 5", std::nullopt },
        CasoConverte { "900000000000000,00006", std::nullopt },
        CasoConverte { "900000000000001", std::nullopt },
        CasoConverte { "99999999999999999999999", std::nullopt },
        CasoConverte { "-9223372036854775808", std::nullopt },
        // Digits of other scripts are not digits of an amount.
        CasoConverte { "\xd9\xa3", std::nullopt }));

// Only an amount's form above the limit is "too large"; any other text that
// does not read is no amount at all.
TEST(MoedaGrandeDemais, OnlyAnAmountAboveTheLimit)
{
    // Each text here is shaped like an amount, with an optional sign, symbol, blanks, valid
    // grouping or one comma, and lies above 900 trillion reais; negatives and the case that rounds
    // over also count.
    for (const char* t : { "900000000000001", "99999999999999999999", "999.999.999.999.999", "R$ 999999999999999,99",
                           "-99999999999999999999", "900000000000000,00006", " 99999999999999999999 " })
        EXPECT_TRUE(Moeda::GrandeDemais(QString::fromUtf8(t))) << t;
    // These either fit the limit or do not read as amounts at all, such as a trailing letter, a
    // point used as a decimal, a second comma or bad grouping. GrandeDemais stays false for them
    // even when their digits are huge.
    for (const char* t : { "900000000000000", "15", "", "1,2,3", "abc", "99999999999999999999a", "9999999999999999999.12",
                           "99999999999999999999,5,", "12.34,5" })
        EXPECT_FALSE(Moeda::GrandeDemais(QString::fromUtf8(t))) << t;
}

// One display case: a raw amount and its expected FormatoMoeda, FormatoPadrao, FormatoNumero and
// FormatoFixo texts.
struct CasoFormato
{
    qint64 raw;
    const char* moeda;
    const char* padrao;
    const char* numero;
    const char* fixo;
};

void PrintTo(const CasoFormato& c, std::ostream* os) { *os << "raw " << c.raw; }

class MoedaFormato : public ::testing::TestWithParam<CasoFormato>
{
};

TEST_P(MoedaFormato, MostraOsQuatroFormatos)
{
    const CasoFormato& c = GetParam();
    const Moeda m = Moeda::DeRaw(c.raw);
    EXPECT_EQ(m.FormatoMoeda(), QString::fromUtf8(c.moeda));
    EXPECT_EQ(m.FormatoPadrao(), QString::fromUtf8(c.padrao));
    EXPECT_EQ(m.FormatoNumero(), QString::fromUtf8(c.numero));
    EXPECT_EQ(m.FormatoFixo(), QString::fromUtf8(c.fixo));
}

// FormatoMoeda writes the sign before "R$ ". FormatoPadrao writes "- " before the symbol and drops
// a lone zero before the comma ("R$ ,50"). FormatoNumero omits the symbol, and FormatoFixo also
// omits the thousands points. Display rounds to cents half away from zero: raw 50 (0,005) → 0,01,
// 49 → 0,00, and 99950 → 10,00 carrying into the next digit. The qint64 minimum still formats
// although it lies past the parse limit.
INSTANTIATE_TEST_SUITE_P(
    Tabela, MoedaFormato,
    ::testing::Values(
        CasoFormato { 12345600, "R$ 1.234,56", "R$ 1.234,56", "1.234,56", "1234,56" },
        CasoFormato { -12345600, "-R$ 1.234,56", "- R$ 1.234,56", "-1.234,56", "-1234,56" },
        CasoFormato { 0, "R$ 0,00", "R$ ,00", "0,00", "0,00" },
        CasoFormato { 5000, "R$ 0,50", "R$ ,50", "0,50", "0,50" },
        CasoFormato { -5000, "-R$ 0,50", "- R$ ,50", "-0,50", "-0,50" },
        CasoFormato { -30000, "-R$ 3,00", "- R$ 3,00", "-3,00", "-3,00" },
        CasoFormato { 123456789000, "R$ 12.345.678,90", "R$ 12.345.678,90", "12.345.678,90",
                      "12345678,90" },
        CasoFormato { 1000000, "R$ 100,00", "R$ 100,00", "100,00", "100,00" },
        CasoFormato { 10000000, "R$ 1.000,00", "R$ 1.000,00", "1.000,00", "1000,00" },
        CasoFormato { 9990000, "R$ 999,00", "R$ 999,00", "999,00", "999,00" },
        // Display rounding: half away from zero at the third decimal.
        CasoFormato { 50, "R$ 0,01", "R$ ,01", "0,01", "0,01" },
        CasoFormato { 49, "R$ 0,00", "R$ ,00", "0,00", "0,00" },
        CasoFormato { -50, "-R$ 0,01", "- R$ ,01", "-0,01", "-0,01" },
        CasoFormato { 99950, "R$ 10,00", "R$ 10,00", "10,00", "10,00" },
        CasoFormato { 9999950, "R$ 1.000,00", "R$ 1.000,00", "1.000,00", "1000,00" },
        // A negative amount that rounds to zero is shown without a sign.
        CasoFormato { -49, "R$ 0,00", "R$ ,00", "0,00", "0,00" },
        CasoFormato { 9'000'000'000'000'000'000LL, "R$ 900.000.000.000.000,00",
                      "R$ 900.000.000.000.000,00", "900.000.000.000.000,00",
                      "900000000000000,00" },
        CasoFormato { std::numeric_limits<qint64>::min(), "-R$ 922.337.203.685.477,58",
                      "- R$ 922.337.203.685.477,58", "-922.337.203.685.477,58",
                      "-922337203685477,58" }));

TEST(Moeda, FormatoMoedaUsaBrancoSimplesDepoisDoSimbolo)
{
    // For a positive amount, index 2 is the character right after "R$".
    const QString texto = Moeda::DeReais(5).FormatoMoeda();
    ASSERT_GE(texto.size(), 3);
    // It must be a plain space (U+0020), not any other blank character.
    EXPECT_EQ(texto[2], QChar(0x20));
}

// Every format of each amount must parse back to an equal Moeda; these amounts are all whole
// cents, so display rounding loses nothing.
TEST(Moeda, FormatosVoltamAoMesmoValorQuandoRedigitados)
{
    for (qint64 raw : { 0LL, 5000LL, -5000LL, 12345600LL, -123456789000LL }) {
        const Moeda m = Moeda::DeRaw(raw);
        for (const QString& texto :
             { m.FormatoMoeda(), m.FormatoPadrao(), m.FormatoNumero(), m.FormatoFixo() }) {
            const auto lido = Moeda::Converte(texto);
            ASSERT_TRUE(lido.has_value()) << texto.toStdString();
            EXPECT_EQ(*lido, m) << texto.toStdString();
        }
    }
}

// Ten additions of 0,10 must give exactly one real (raw 10000), and ten subtractions must come
// back to zero; a binary floating type would drift here.
TEST(Moeda, SomaDeDezCentavosEhExata)
{
    Moeda total;
    const Moeda dezCentavos = *Moeda::Converte(QStringLiteral("0,10"));
    for (int i = 0; i < 10; ++i)
        total += dezCentavos;
    EXPECT_EQ(total, Moeda::DeReais(1));
    EXPECT_EQ(total.Raw(), 10000);

    Moeda resto = Moeda::DeReais(1);
    for (int i = 0; i < 10; ++i)
        resto -= dezCentavos;
    EXPECT_TRUE(resto.EhZero());
}

// DeReais scales by 10000 and DeCentavos by 100, so 12 → 120000 and -1234 → -123400. Multiplying
// by an integer on either side scales the raw value.
TEST(Moeda, ConstrutoresEOperadores)
{
    EXPECT_EQ(Moeda().Raw(), 0);
    EXPECT_EQ(Moeda::DeReais(12).Raw(), 120000);
    EXPECT_EQ(Moeda::DeCentavos(-1234).Raw(), -123400);
    EXPECT_EQ((Moeda::DeReais(5) - Moeda::DeCentavos(1)).Raw(), 49900);
    EXPECT_EQ((-Moeda::DeReais(5)).Raw(), -50000);
    EXPECT_EQ((Moeda::DeCentavos(250) * 3).Raw(), 75000);
    EXPECT_EQ((3 * Moeda::DeCentavos(250)).Raw(), 75000);
    EXPECT_LT(Moeda::DeCentavos(-1), Moeda());
    EXPECT_GT(Moeda::DeReais(2), Moeda::DeCentavos(199));
    EXPECT_NE(Moeda::DeReais(2), Moeda::DeCentavos(201));
    EXPECT_FALSE(Moeda::DeRaw(1).EhZero());
}

struct CasoDivisao
{
    qint64 raw;
    qint64 numerador;
    qint64 denominador;
    qint64 esperado;
};

void PrintTo(const CasoDivisao& c, std::ostream* os)
{
    *os << c.raw << " * " << c.numerador << " / " << c.denominador;
}

class MoedaMultiplicaPor : public ::testing::TestWithParam<CasoDivisao>
{
};

TEST_P(MoedaMultiplicaPor, ArredondaMetadeParaOPar)
{
    const CasoDivisao& c = GetParam();
    // MultiplicaPor(n, d) yields raw × n / d rounded half to even.
    EXPECT_EQ(Moeda::DeRaw(c.raw).MultiplicaPor(c.numerador, c.denominador).Raw(), c.esperado);
    // With a numerator of 1, DivididoPor(d) must give the same result as MultiplicaPor(1, d).
    if (c.numerador == 1) {
        EXPECT_EQ(Moeda::DeRaw(c.raw).DivididoPor(c.denominador).Raw(), c.esperado);
    }
}

// For example, 35/60 of 150000 is 87500. A negative numerator or denominator flips the sign under
// the same rounding: 15 × 1 / -2 = -7.5 → -8. In the last row the product 2.7e19 exceeds qint64,
// yet the result 6.75e18 comes out exact.
INSTANTIATE_TEST_SUITE_P(
    Tabela, MoedaMultiplicaPor,
    ::testing::Values(
        CasoDivisao { 100000, 1, 3, 33333 },   // 10 / 3 = 3,33333…
        CasoDivisao { 200000, 1, 3, 66667 },   // 20 / 3 = 6,66666…
        CasoDivisao { 5, 1, 2, 2 },            // 2,5 → 2
        CasoDivisao { 15, 1, 2, 8 },           // 7,5 → 8
        CasoDivisao { 25, 1, 2, 12 },          // 12,5 → 12
        CasoDivisao { -5, 1, 2, -2 },
        CasoDivisao { -15, 1, 2, -8 },
        CasoDivisao { 15, -1, 2, -8 },
        CasoDivisao { 15, 1, -2, -8 },
        CasoDivisao { 7, 1, 4, 2 },            // 1,75 → 2
        CasoDivisao { 150000, 35, 60, 87500 }, // 15,00 per hour for 35 minutes
        CasoDivisao { 100000, 0, 7, 0 },
        // An intermediate product beyond 64 bits is still exact.
        CasoDivisao { 9'000'000'000'000'000'000LL, 3, 4, 6'750'000'000'000'000'000LL }));

// Overflow in addition, subtraction, negation, multiplication, scaled multiplication or the
// DeReais scaling throws overflow_error, and a zero divisor throws domain_error.
TEST(Moeda, EstouroEDivisaoPorZeroSaoErros)
{
    const Moeda maximo = Moeda::DeRaw(std::numeric_limits<qint64>::max());
    const Moeda minimo = Moeda::DeRaw(std::numeric_limits<qint64>::min());
    EXPECT_THROW(maximo + Moeda::DeRaw(1), std::overflow_error);
    EXPECT_THROW(minimo - Moeda::DeRaw(1), std::overflow_error);
    EXPECT_THROW(-minimo, std::overflow_error);
    EXPECT_THROW(maximo * 2, std::overflow_error);
    EXPECT_THROW(maximo.MultiplicaPor(3, 2), std::overflow_error);
    EXPECT_THROW(Moeda::DeReais(std::numeric_limits<qint64>::max() / 1000), std::overflow_error);
    EXPECT_THROW(Moeda::DeReais(1).DivididoPor(0), std::domain_error);
    EXPECT_THROW(Moeda::DeReais(1).MultiplicaPor(1, 0), std::domain_error);
    Moeda m = maximo;
    EXPECT_THROW(m += Moeda::DeRaw(1), std::overflow_error);
    // A += that throws must leave its target unchanged.
    EXPECT_EQ(m, maximo);
}

// CalculaFracao halves and quarters a first-hour price, rounding each result to whole cents with
// half a cent going up, unlike the half-to-even rules above. For example, 2,50 gives 1,25 and
// 0,625 → 0,63.
TEST(Moeda, FracoesDaPrimeiraHoraEmCentavosComMeioCentavoParaCima)
{
    struct Caso {
        qint64 primeiraHora, meia, quarto;  // ten-thousandths
    };
    const Caso casos[] = {
        { 25000, 12500, 6300 },      // 2,50: 1,25 and 0,625 -> 0,63
        { 50000, 25000, 12500 },     // 5,00
        { 11000, 5500, 2800 },       // 1,10: 0,55 and 0,275 -> 0,28
        { 33300, 16700, 8300 },      // 3,33: 1,665 -> 1,67 and 0,8325 -> 0,83
        { 100, 100, 0 },             // 0,01: 0,005 -> 0,01 and 0,0025 -> 0,00
        { 200, 100, 100 },           // 0,02: 0,01 and 0,005 -> 0,01
        { 300, 200, 100 },           // 0,03: 0,015 -> 0,02 and 0,0075 -> 0,01
        { 199, 100, 0 },             // 0,0199: 0,00995 -> 0,01 and 0,004975 -> 0,00
        { 0, 0, 0 },
        { 123456789, 61728400, 30864200 },  // 12.345,6789: 6.172,83945 and 3.086,419725
    };
    for (const Caso& c : casos) {
        const Moeda::Fracoes f = Moeda::CalculaFracao(Moeda::DeRaw(c.primeiraHora));
        EXPECT_EQ(f.meiaHora.Raw(), c.meia) << c.primeiraHora;
        EXPECT_EQ(f.quinzeMinutos.Raw(), c.quarto) << c.primeiraHora;
    }
    // The same quarter, passed through FormatoMoeda, must show the cent-rounded "R$ 0,63".
    EXPECT_EQ(Moeda::CalculaFracao(Moeda::DeCentavos(250)).quinzeMinutos.FormatoMoeda(), "R$ 0,63");
}

} // namespace

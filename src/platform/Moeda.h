#pragma once

// Moeda: the money type of the program. Fixed point with four decimals,
// held as a 64-bit count of ten-thousandths of a real, so sums and
// differences are exact. No floating point is used anywhere: not in the
// arithmetic, not in reading typed text and not in formatting.

#include <QString>
#include <QtGlobal>

#include <compare>
#include <optional>

class Moeda
{
public:
    // Ten-thousandths per real, and the largest magnitude accepted from
    // typed text (900 trillion reais).
    static constexpr qint64 kEscala = 10000;
    static constexpr qint64 kMaxReais = 900'000'000'000'000LL;

    constexpr Moeda() = default;

    static constexpr Moeda DeRaw(qint64 decimosMilesimos)
    {
        Moeda m;
        m.m_raw = decimosMilesimos;
        return m;
    }
    qint64 Raw() const { return m_raw; }

    // Whole reais and whole centavos. Throw std::overflow_error when the
    // amount does not fit.
    static Moeda DeReais(qint64 reais);
    static Moeda DeCentavos(qint64 centavos);

    // Arithmetic is exact; a result that does not fit in 64 bits throws
    // std::overflow_error instead of wrapping around silently.
    Moeda operator+(Moeda outra) const;
    Moeda operator-(Moeda outra) const;
    Moeda operator-() const;
    Moeda operator+() const { return *this; }
    Moeda& operator+=(Moeda outra);
    Moeda& operator-=(Moeda outra);
    Moeda operator*(qint64 fator) const;

    // value * numerador / denominador, rounded to the nearest ten-thousandth,
    // ties to the even neighbour. A zero denominator throws
    // std::domain_error; a result that does not fit throws std::overflow_error.
    Moeda MultiplicaPor(qint64 numerador, qint64 denominador) const;
    Moeda DivididoPor(qint64 divisor) const;

    friend constexpr auto operator<=>(Moeda, Moeda) = default;
    friend constexpr bool operator==(Moeda, Moeda) = default;

    bool EhZero() const { return m_raw == 0; }

    // The half-hour and fifteen-minute prices of a first-hour price: half
    // and a quarter of it, each rounded to whole cents with a half cent going
    // away from zero, as the currency format shows them.
    struct Fracoes;
    static Fracoes CalculaFracao(Moeda primeiraHora);

    // Reads an amount typed by the operator: decimal comma, optional "."
    // thousands separators in groups of three, optional "R$" prefix and
    // leading minus, blanks around. Decimals beyond the fourth are rounded
    // half to even. Anything else gives std::nullopt.
    static std::optional<Moeda> Converte(const QString& digitado);
    // True when the text has the form of an amount (as Converte reads it) but
    // is larger than kMaxReais, which is why Converte refuses it.
    static bool GrandeDemais(const QString& digitado);

    // "R$ 1.234,56", "-R$ 1.234,56", "R$ 0,00".
    QString FormatoMoeda() const;
    // Pattern "R$ ##,###.00;- R$ ##,###.00": "R$ 1.234,56", "- R$ 1.234,56",
    // "R$ ,50" (no leading zero).
    QString FormatoPadrao() const;
    // "1.234,56", "-3,00", "0,00".
    QString FormatoNumero() const;
    // "1234,56", "-3,00".
    QString FormatoFixo() const;

private:
    qint64 m_raw = 0;
};

struct Moeda::Fracoes {
    Moeda meiaHora;
    Moeda quinzeMinutos;
};

Q_DECLARE_TYPEINFO(Moeda, Q_PRIMITIVE_TYPE);

Moeda operator*(qint64 fator, Moeda valor);

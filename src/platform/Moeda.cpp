#include "Moeda.h"

#include <limits>
#include <stdexcept>

namespace {

using Int128 = __int128;

qint64 SomaVerificada(qint64 a, qint64 b)
{
    qint64 r;
    if (__builtin_add_overflow(a, b, &r))
        throw std::overflow_error("Moeda: estouro na soma");
    return r;
}

qint64 SubtraiVerificada(qint64 a, qint64 b)
{
    qint64 r;
    if (__builtin_sub_overflow(a, b, &r))
        throw std::overflow_error("Moeda: estouro na subtração");
    return r;
}

qint64 MultiplicaVerificada(qint64 a, qint64 b)
{
    qint64 r;
    if (__builtin_mul_overflow(a, b, &r))
        throw std::overflow_error("Moeda: estouro na multiplicação");
    return r;
}

// n / d rounded to the nearest integer, ties to the even one.
Int128 DivideArredondandoPar(Int128 n, Int128 d)
{
    if (d < 0) {
        n = -n;
        d = -d;
    }
    const bool negativo = n < 0;
    const Int128 mag = negativo ? -n : n;
    Int128 q = mag / d;
    const Int128 resto = mag % d;
    const Int128 dobro = resto * 2;
    if (dobro > d || (dobro == d && (q & 1) != 0))
        ++q;
    return negativo ? -q : q;
}

qint64 ParaInt64(Int128 v)
{
    if (v > Int128(std::numeric_limits<qint64>::max())
        || v < Int128(std::numeric_limits<qint64>::min()))
        throw std::overflow_error("Moeda: estouro");
    return static_cast<qint64>(v);
}

quint64 Magnitude(qint64 v)
{
    return v < 0 ? quint64(0) - quint64(v) : quint64(v);
}

// Whole number in decimal digits, with "." every three digits when asked.
QString Inteiro(quint64 valor, bool agrupa)
{
    const QString digitos = QString::number(valor);
    if (!agrupa)
        return digitos;
    QString saida;
    const qsizetype n = digitos.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            saida += QLatin1Char('.');
        saida += digitos[i];
    }
    return saida;
}

// The amount split in whole reais and two decimals, rounded half away from
// zero, as the display formats show it. The sign is dropped when the
// rounded value is zero, so that no "-0,00" is shown.
struct Exibicao
{
    bool negativo;
    quint64 reais;
    unsigned centavos;
};

Exibicao ParaExibicao(qint64 raw)
{
    const quint64 centavosTotais = (Magnitude(raw) + 50) / 100;
    return Exibicao { raw < 0 && centavosTotais != 0, centavosTotais / 100,
                      unsigned(centavosTotais % 100) };
}

QString DoisDigitos(unsigned v)
{
    return QString::number(v).rightJustified(2, QLatin1Char('0'));
}

bool EhDigito(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

void PulaBrancos(const QString& s, qsizetype& i)
{
    while (i < s.size() && s[i].isSpace())
        ++i;
}

} // namespace

Moeda Moeda::DeReais(qint64 reais)
{
    return DeRaw(MultiplicaVerificada(reais, kEscala));
}

Moeda Moeda::DeCentavos(qint64 centavos)
{
    return DeRaw(MultiplicaVerificada(centavos, kEscala / 100));
}

Moeda Moeda::operator+(Moeda outra) const
{
    return DeRaw(SomaVerificada(m_raw, outra.m_raw));
}

Moeda Moeda::operator-(Moeda outra) const
{
    return DeRaw(SubtraiVerificada(m_raw, outra.m_raw));
}

Moeda Moeda::operator-() const
{
    return DeRaw(SubtraiVerificada(0, m_raw));
}

Moeda& Moeda::operator+=(Moeda outra)
{
    *this = *this + outra;
    return *this;
}

Moeda& Moeda::operator-=(Moeda outra)
{
    *this = *this - outra;
    return *this;
}

Moeda Moeda::operator*(qint64 fator) const
{
    return DeRaw(MultiplicaVerificada(m_raw, fator));
}

Moeda operator*(qint64 fator, Moeda valor)
{
    return valor * fator;
}

Moeda Moeda::MultiplicaPor(qint64 numerador, qint64 denominador) const
{
    if (denominador == 0)
        throw std::domain_error("Moeda: divisão por zero");
    // |raw * numerador| < 2^126, so the product cannot overflow 128 bits.
    const Int128 produto = Int128(m_raw) * Int128(numerador);
    return DeRaw(ParaInt64(DivideArredondandoPar(produto, denominador)));
}

Moeda Moeda::DivididoPor(qint64 divisor) const
{
    return MultiplicaPor(1, divisor);
}

Moeda::Fracoes Moeda::CalculaFracao(Moeda primeiraHora)
{
    // Whole cents of raw / partes, a half cent going away from zero.
    auto centavos = [](qint64 raw, qint64 partes) {
        const Int128 n = raw;
        const Int128 d = Int128(partes) * (kEscala / 100);
        const Int128 mag = n < 0 ? -n : n;
        const Int128 c = (2 * mag + d) / (2 * d);
        return DeRaw(ParaInt64((n < 0 ? -c : c) * (kEscala / 100)));
    };
    return Fracoes { centavos(primeiraHora.m_raw, 2), centavos(primeiraHora.m_raw, 4) };
}

namespace {
// Reads an amount as Converte does; *grande tells whether a text of an
// amount's form failed only because it is larger than kMaxReais.
std::optional<Moeda> LeMoeda(const QString& digitado, bool* grande)
{
    constexpr qint64 kEscala = Moeda::kEscala;
    constexpr qint64 kMaxReais = Moeda::kMaxReais;
    *grande = false;
    const QString& s = digitado;
    qsizetype i = 0;
    PulaBrancos(s, i);

    bool negativo = false;
    if (i < s.size() && s[i] == QLatin1Char('-')) {
        negativo = true;
        ++i;
        PulaBrancos(s, i);
    }
    if (i + 1 < s.size() && s[i] == QLatin1Char('R') && s[i + 1] == QLatin1Char('$')) {
        i += 2;
        PulaBrancos(s, i);
    }

    // Whole part: digits, optionally grouped by "." in threes.
    constexpr qint64 limiteRaw = kMaxReais * kEscala;
    qint64 reais = 0;
    int digitosInteiros = 0;
    int digitosNoGrupo = 0;
    bool agrupado = false;
    while (i < s.size()) {
        const QChar c = s[i];
        if (EhDigito(c)) {
            // Past the limit the digits are still read, to tell an amount
            // too large from a text that is no amount.
            if (!*grande) {
                reais = reais * 10 + (c.unicode() - '0');
                if (reais > kMaxReais)
                    *grande = true;
            }
            ++digitosInteiros;
            ++digitosNoGrupo;
            ++i;
        } else if (c == QLatin1Char('.')) {
            // The first group holds 1 to 3 digits, each later one exactly 3.
            if (digitosNoGrupo == 0 || digitosNoGrupo > 3 || (agrupado && digitosNoGrupo != 3)) {
                *grande = false;
                return std::nullopt;
            }
            agrupado = true;
            digitosNoGrupo = 0;
            ++i;
        } else {
            break;
        }
    }
    if (agrupado && digitosNoGrupo != 3) {
        *grande = false;
        return std::nullopt;
    }

    // Decimal part: the first four digits are kept, the rest only decide
    // the rounding.
    qint64 fracao = 0;
    int digitosDecimais = 0;
    int primeiroDescartado = -1;
    bool restoNaoZero = false;
    if (i < s.size() && s[i] == QLatin1Char(',')) {
        ++i;
        while (i < s.size() && EhDigito(s[i])) {
            const int d = s[i].unicode() - '0';
            if (digitosDecimais < 4)
                fracao = fracao * 10 + d;
            else if (digitosDecimais == 4)
                primeiroDescartado = d;
            else if (d != 0)
                restoNaoZero = true;
            ++digitosDecimais;
            ++i;
        }
    }
    if (digitosInteiros == 0 && digitosDecimais == 0)
        return std::nullopt;

    PulaBrancos(s, i);
    if (i != s.size()) {
        *grande = false;
        return std::nullopt;
    }
    if (*grande)
        return std::nullopt;

    for (int k = digitosDecimais; k < 4; ++k)
        fracao *= 10;
    qint64 raw = reais * kEscala + fracao;
    if (primeiroDescartado > 5 || (primeiroDescartado == 5 && (restoNaoZero || (raw & 1) != 0)))
        ++raw;
    if (raw > limiteRaw) {
        *grande = true;
        return std::nullopt;
    }
    return Moeda::DeRaw(negativo ? -raw : raw);
}
}  // namespace

std::optional<Moeda> Moeda::Converte(const QString& digitado)
{
    bool grande = false;
    return LeMoeda(digitado, &grande);
}

bool Moeda::GrandeDemais(const QString& digitado)
{
    bool grande = false;
    return !LeMoeda(digitado, &grande) && grande;
}

QString Moeda::FormatoMoeda() const
{
    const Exibicao e = ParaExibicao(m_raw);
    return QLatin1String(e.negativo ? "-R$ " : "R$ ") + Inteiro(e.reais, true)
        + QLatin1Char(',') + DoisDigitos(e.centavos);
}

QString Moeda::FormatoPadrao() const
{
    const Exibicao e = ParaExibicao(m_raw);
    // "#" shows no digit for a zero whole part.
    const QString inteiro = e.reais == 0 ? QString() : Inteiro(e.reais, true);
    return QLatin1String(e.negativo ? "- R$ " : "R$ ") + inteiro + QLatin1Char(',')
        + DoisDigitos(e.centavos);
}

QString Moeda::FormatoNumero() const
{
    const Exibicao e = ParaExibicao(m_raw);
    return QLatin1String(e.negativo ? "-" : "") + Inteiro(e.reais, true) + QLatin1Char(',')
        + DoisDigitos(e.centavos);
}

QString Moeda::FormatoFixo() const
{
    const Exibicao e = ParaExibicao(m_raw);
    return QLatin1String(e.negativo ? "-" : "") + Inteiro(e.reais, false) + QLatin1Char(',')
        + DoisDigitos(e.centavos);
}

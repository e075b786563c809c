/*
 * Formats and parses dates and times for the Brazilian Portuguese locale, and converts them to and
 * from the database's "yyyy-MM-dd HH:mm:ss" text. One short-date pattern drives DataCurta, and
 * through it DataGeral. That pattern lives in a function-local static and changes only through
 * DefinirFormatoCurto, after FormatoCurtoValido accepts it. Typed input and stored text are parsed
 * by hand over ASCII digits, and the numbers are then handed to QDate, QTime or QDateTime to
 * reject impossible values. Each reader returns std::nullopt on failure, and each writer returns
 * an empty string for an invalid value.
 */
#include "Datas.h"

#include <QLocale>
#include <QStringList>

namespace Datas {

namespace {

const QString kFormatoCurtoPadrao = QStringLiteral("dd/MM/yyyy");
const QString kHoraLonga = QStringLiteral("HH:mm:ss");

QString& FormatoCurtoAtual()
{
    // Shared by every caller; the returned reference lets DefinirFormatoCurto replace the pattern
    // in place.
    static QString formato = kFormatoCurtoPadrao;
    return formato;
}

const QLocale& Local()
{
    // A fixed locale, so day and month names come out in Portuguese whatever the system locale is.
    static const QLocale local(QLocale::Portuguese, QLocale::Brazil);
    return local;
}

bool EhDigito(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Splits "a<sep>b<sep>c" into numbers of 1..maxDigitos ASCII digits each.
// Returns false on anything else.
bool PartesNumericas(const QString& texto, QChar separador, int maxDigitos,
                     QList<int>& numeros, QList<int>& larguras)
{
    numeros.clear();
    larguras.clear();
    const QStringList partes = texto.split(separador);
    for (const QString& parte : partes) {
        // An empty part, as in "1//2026" or a trailing separator, fails. The width limit also
        // bounds valor, to 9999 at four digits.
        if (parte.isEmpty() || parte.size() > maxDigitos)
            return false;
        int valor = 0;
        for (QChar c : parte) {
            if (!EhDigito(c))
                return false;
            valor = valor * 10 + (c.unicode() - '0');
        }
        numeros.append(valor);
        // Widths are kept so callers can tell "26" from "0026".
        larguras.append(int(parte.size()));
    }
    return true;
}

// Number of fixed width at position inicio; -1 when not all digits.
int NumeroFixo(const QString& s, qsizetype inicio, int largura)
{
    int valor = 0;
    // There is no bounds check, so callers must check the length first; DoBanco does this by
    // requiring 10 or 19 characters.
    for (qsizetype i = inicio; i < inicio + largura; ++i) {
        if (!EhDigito(s[i]))
            return -1;
        valor = valor * 10 + (s[i].unicode() - '0');
    }
    return valor;
}

} // namespace

void DefinirFormatoCurto(const QString& padrao)
{
    if (FormatoCurtoValido(padrao))
        FormatoCurtoAtual() = padrao;
}

QString FormatoCurto()
{
    return FormatoCurtoAtual();
}

bool FormatoCurtoValido(const QString& padrao)
{
    bool temDia = false, temMes = false, temAno = false;
    qsizetype i = 0;
    const qsizetype n = padrao.size();
    while (i < n) {
        const QChar c = padrao[i];
        // Literal text cannot supply day, month or year, and an unclosed quote rejects the
        // pattern.
        if (c == QLatin1Char('\'')) {
            // Quoted literal text; '' inside is an escaped quote.
            ++i;
            bool fechado = false;
            while (i < n) {
                if (padrao[i] == QLatin1Char('\'')) {
                    if (i + 1 < n && padrao[i + 1] == QLatin1Char('\'')) {
                        i += 2;
                        continue;
                    }
                    fechado = true;
                    ++i;
                    break;
                }
                ++i;
            }
            if (!fechado)
                return false;
            continue;
        }
        // Counts the run of the same letter; in "dd/MM/yyyy" that is 2 for 'd', 2 for 'M' and 4
        // for 'y'.
        qsizetype repeticoes = 1;
        while (i + repeticoes < n && padrao[i + repeticoes] == c)
            ++repeticoes;
        switch (c.unicode()) {
        case 'd':
            // d, dd: day number; ddd, dddd: day name.
            if (repeticoes > 4)
                return false;
            // ddd and dddd print a day name and are allowed, but only d or dd counts as the day.
            if (repeticoes <= 2)
                temDia = true;
            break;
        case 'M':
            if (repeticoes > 4)
                return false;
            temMes = true;
            break;
        case 'y':
            // Only yy and yyyy are years; other counts print stray letters.
            if (repeticoes != 2 && repeticoes != 4)
                return false;
            temAno = true;
            break;
        // Any hour, minute, second, AM/PM, millisecond or zone letter rejects the pattern, even if
        // day, month and year are present.
        case 'h': case 'H': case 'm': case 's': case 'a': case 'A': case 'z': case 't':
            return false;
        // Separators such as '/', '-' or a blank pass as literal text.
        default:
            break;
        }
        i += repeticoes;
    }
    return temDia && temMes && temAno;
}

QString DataCurta(const QDate& data)
{
    if (!data.isValid())
        return {};
    return Local().toString(data, FormatoCurtoAtual());
}

QString DataLonga(const QDate& data)
{
    if (!data.isValid())
        return {};
    return Local().toString(data, QStringLiteral("dddd, d 'de' MMMM 'de' yyyy"));
}

QString HoraLonga(const QTime& hora)
{
    if (!hora.isValid())
        return {};
    return Local().toString(hora, kHoraLonga);
}

QString DataGeral(const QDateTime& momento)
{
    if (!momento.isValid())
        return {};
    const QDate data = momento.date();
    const QTime hora = momento.time();
    // 30/12/1899 08:05:09 gives "08:05:09"; 14/12/2026 00:00:00 gives "14/12/2026".
    if (data == DataZero())
        return HoraLonga(hora);
    if (hora == QTime(0, 0, 0))
        return DataCurta(data);
    return DataCurta(data) + QLatin1Char(' ') + HoraLonga(hora);
}

std::optional<QDate> LeDataCurta(const QString& digitado)
{
    QList<int> numeros, larguras;
    // Each part takes up to four digits, but day and month may take only two.
    if (!PartesNumericas(digitado.trimmed(), QLatin1Char('/'), 4, numeros, larguras)
        || numeros.size() != 3 || larguras[0] > 2 || larguras[1] > 2)
        return std::nullopt;
    int ano = numeros[2];
    // A two-digit year pivots at 30: "26" gives 2026 and "30" gives 1930. A four-digit year below
    // 100, such as "0026", and a one- or three-digit year are rejected.
    if (larguras[2] == 2)
        ano += ano < 30 ? 2000 : 1900;
    else if (larguras[2] != 4 || ano < 100)
        return std::nullopt;
    // QDate takes year, month, day, so an impossible day such as 31/02/2026 is invalid and
    // rejected.
    const QDate data(ano, numeros[1], numeros[0]);
    if (!data.isValid())
        return std::nullopt;
    return data;
}

std::optional<QTime> LeHora(const QString& digitado)
{
    QList<int> numeros, larguras;
    if (!PartesNumericas(digitado.trimmed(), QLatin1Char(':'), 2, numeros, larguras)
        || (numeros.size() != 2 && numeros.size() != 3))
        return std::nullopt;
    // Seconds default to 0, so "8:05" gives 08:05:00; QTime rejects "24:00" or "12:60".
    const QTime hora(numeros[0], numeros[1], numeros.size() == 3 ? numeros[2] : 0);
    if (!hora.isValid())
        return std::nullopt;
    return hora;
}

QString ParaBanco(const QDateTime& momento)
{
    if (!momento.isValid())
        return {};
    // Built from the date and time fields, never from a time-zone offset.
    return momento.date().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ')
        + momento.time().toString(kHoraLonga);
}

QString ParaBanco(const QDate& data)
{
    if (!data.isValid())
        return {};
    // A date alone is written with midnight, so DoBanco reads it back through its 19-character
    // path.
    return data.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
}

std::optional<QDateTime> DoBanco(const QString& texto)
{
    const qsizetype n = texto.size();
    // 10 characters is a date alone; 19 adds " HH:MM:SS".
    if (n != 10 && n != 19)
        return std::nullopt;
    if (texto[4] != QLatin1Char('-') || texto[7] != QLatin1Char('-'))
        return std::nullopt;
    const int ano = NumeroFixo(texto, 0, 4);
    const int mes = NumeroFixo(texto, 5, 2);
    const int dia = NumeroFixo(texto, 8, 2);
    if (ano < 0 || mes < 0 || dia < 0)
        return std::nullopt;
    const QDate data(ano, mes, dia);
    if (!data.isValid())
        return std::nullopt;

    // Midnight for a date stored alone.
    QTime hora(0, 0, 0);
    if (n == 19) {
        if (texto[10] != QLatin1Char(' ') || texto[13] != QLatin1Char(':')
            || texto[16] != QLatin1Char(':'))
            return std::nullopt;
        const int h = NumeroFixo(texto, 11, 2);
        const int m = NumeroFixo(texto, 14, 2);
        const int s = NumeroFixo(texto, 17, 2);
        if (h < 0 || m < 0 || s < 0)
            return std::nullopt;
        hora = QTime(h, m, s);
        if (!hora.isValid())
            return std::nullopt;
    }
    QDateTime momento(data, hora);
    if (!momento.isValid()) {
        // A wall-clock time skipped by a daylight-saving change (in Brazil
        // the clocks once jumped from 00:00 to 01:00) does not exist in
        // local time. The stored value is still good: read it with the
        // offset in force before the change, which lands just past the gap
        // on the same day, instead of losing it.
        const QDateTime antes(data.addDays(-1), hora);
        if (antes.isValid()) {
            // The fields are taken as UTC seconds, then the previous day's offset is removed. At
            // 00:00 with offset -10800, the result is 03:00 UTC; under the new -7200 offset, that
            // reads as 01:00 local.
            const qint64 segundos = QDateTime(data, hora, Qt::UTC).toSecsSinceEpoch()
                - antes.offsetFromUtc();
            momento = QDateTime::fromSecsSinceEpoch(segundos, Qt::LocalTime);
        }
    }
    if (!momento.isValid())
        return std::nullopt;
    return momento;
}

} // namespace Datas

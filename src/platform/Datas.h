#pragma once

// Datas: the regional date and time formats of the program (Brazilian
// Portuguese). Every date shown or printed as text goes through here, so
// the short-date setting reaches the whole program.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>

namespace Datas {

// Short-date pattern in Qt notation ("dd/MM/yyyy" by default). A pattern
// that FormatoCurtoValido rejects is ignored and the current one is kept.
void DefinirFormatoCurto(const QString& padrao);
QString FormatoCurto();
// True when the pattern shows day, month and year and no time of day.
bool FormatoCurtoValido(const QString& padrao);

// "14/12/2026" with the default short pattern.
QString DataCurta(const QDate& data);
// "segunda-feira, 14 de dezembro de 2026".
QString DataLonga(const QDate& data);
// "08:05:09".
QString HoraLonga(const QTime& hora);
// Short date, a blank and the long time; only the short date at midnight;
// only the time on 30/12/1899, the zero date of stored times of day.
QString DataGeral(const QDateTime& momento);

// Date typed as day/month/year ("14/12/2026", "1/2/2026", "14/12/26").
std::optional<QDate> LeDataCurta(const QString& digitado);
// Time typed as "HH:MM" or "HH:MM:SS".
std::optional<QTime> LeHora(const QString& digitado);

// How the database stores date/time values: "YYYY-MM-DD HH:MM:SS".
QString ParaBanco(const QDateTime& momento);
QString ParaBanco(const QDate& data);
// Reads "YYYY-MM-DD HH:MM:SS" or "YYYY-MM-DD" (local time).
std::optional<QDateTime> DoBanco(const QString& texto);

// The zero date of the old date values: a stored time of day alone.
// The previous month of a date: its month number less one, 12 in January
// (reports and statements select it by the month alone, in any year).
inline int MesAnterior(const QDate& hoje) { return hoje.month() == 1 ? 12 : hoje.month() - 1; }

inline QDate DataZero() { return QDate(1899, 12, 30); }

} // namespace Datas

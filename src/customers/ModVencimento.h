#pragma once
// Due dates of the monthly customers and payment dates of the partner
// companies: the month step, and the paid flag of every monthly customer
// derived from the due date.
#include <QDate>
#include <QDateTime>
#include <vector>

#include "Banco.h"

namespace ModVencimento {
enum class Sentido { Adiante, Atras };

// The date one calendar month on or back: the same day of the month, or the
// last day of the target month when that month is shorter; the year follows
// the month. A step on then back need not give the first date again
// (31/01 -> 28/02 -> 28/01). An invalid date gives an invalid date.
QDate PassoMes(const QDate& data, Sentido sentido);

// The two statements of the paid-flag refresh, with the moment bound:
// "NÃO" for every customer whose due date lies before the moment, "SIM" for
// every one whose due date lies after it. Due dates carry no time of day, so
// a due date of today is already past from the first second of the day. A
// customer without a due date, or due exactly at the moment, keeps his flag.
// Inactive customers are updated like the others.
struct Comando {
  QString sql;
  Params parametros;
};
std::vector<Comando> ComandosPago(const QDateTime& agora);

// Runs the two statements on the connection at the program clock's moment.
void AtualizaPago(ConexaoBD& conexao);
void AtualizaPago(ConexaoBD& conexao, const QDateTime& agora);
}  // namespace ModVencimento

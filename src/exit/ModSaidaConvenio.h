#pragma once
// The agreement exit's figures: the time beyond a partner company's allowance
// and its price from the settings' fraction switches and prices.
#include <QDateTime>
#include <QString>
#include <optional>

#include "Moeda.h"

namespace ModSaidaConvenio {

// The settings the excess is priced with (Empresa.FracaoQuinzeMinutos,
// Empresa.FracaoMeiaHora, Empresa.QuinzeMinutos, Empresa.MeiaHora). A switch
// without a value matches neither "on" nor "off".
struct Tarifas {
  std::optional<bool> fracaoQuinzeMinutos;
  std::optional<bool> fracaoMeiaHora;
  Moeda quinzeMinutos;
  Moeda meiaHora;
};

struct Excedente {
  bool excede = false;                // the stay is longer than the allowance
  qint64 minutos = 0;                 // the excess in whole minutes (0 without excess)
  QString texto = QStringLiteral("00:00");  // the excess as "HH:MM", hours past 23 where needed
  int linha = 0;                      // the band row that priced it (1 to 8), 0 for none
  Moeda base;                         // "Valor/Base"
  Moeda pagar;                        // "A Pagar"
};

// The excess of a stay of permanenciaMinutos whole minutes (the whole stay,
// days included) and totalHoras whole hours over an allowance of
// periodoMinutos, priced by the first row whose switch and band hold:
//   1 15-min on   0 < x <= 15  base 15-min, amount 15-min
//   2 half-h on  15 < x <= 30  base 15-min, amount 15-min
//   3 half-h on  30 < x <= 60  base half-h, amount half-h x whole hours
//   4 half-h on       x >  60  base half-h, amount half-h x whole hours
//   5 15-min off  0 < x <= 15  base 15-min, amount 15-min
//   6 half-h off 15 < x <= 30  base half-h, amount half-h x whole hours
//   7 half-h off 30 < x <= 60  base half-h, amount half-h x whole hours
//   8 half-h off      x >  60  base half-h, amount half-h x whole hours
// The whole hours are those of the whole stay, not of the excess.
Excedente Excesso(qint64 periodoMinutos, qint64 permanenciaMinutos, qint64 totalHoras, const Tarifas& t);
// The same from the entry and exit moments, the stay measured as every stay
// is (ModTarifa::Mede: on the wall clock, a clock set back as no time).
Excedente Excesso(qint64 periodoMinutos, const QDateTime& entrada, const QDateTime& saida, const Tarifas& t);

// An allowance "HH:MM" (or "H:MM") in minutes; nullopt when it is no time.
std::optional<qint64> LePeriodo(const QString& texto);
// Minutes as "HH:MM", two digits at least for the hours.
QString HHMM(qint64 minutos);

}  // namespace ModSaidaConvenio

#pragma once
// The agreement exit's figures: the time beyond a partner company's allowance
// and its price from the settings' fraction switches and prices; and the
// partner company as the agreement exit reads, shows and books it.
#include <QDateTime>
#include <QString>
#include <optional>

#include "Moeda.h"

class ConexaoBD;
class Recordset;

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

// A partner company as the agreement exit shows it and books it.
struct Empresa {
  qint64 codigo = 0;
  QString nome;
  QString periodo;      // the allowance per stay as "HH:MM" (the stored text when it is no time)
  Moeda valor;          // the price the company pays per stay
  bool ativa = false;   // Status "ATIVO": only active companies are offered
};
// The company of that code as stored now, read through rs (opened again on
// its row); nothing when no longer stored.
std::optional<Empresa> LeEmpresa(Recordset& rs, ConexaoBD& conexao, qint64 codigo);
// Whether the company stored now is the one shown: same name, allowance and
// price.
bool MesmosValores(const Empresa& a, const Empresa& b);
// Checked by the booking inside its group of writes, before the first write:
// the company chosen is still stored, still active, with the name, allowance
// and price the window shows and priced the stay with. Otherwise the
// refusal: the company gone, no longer active, or changed in another window
// (the window then shows what is stored now).
std::optional<QString> ConfereEmpresa(ConexaoBD& conexao, const Empresa& escolhida);
// The refusals' sentences. A company no longer stored (deleted in its
// register, or gone with a restored backup), one set inactive, by the name
// given; and, for a booking refused for one of them, what then happens.
QString MensagemEmpresaRemovida();
QString MensagemEmpresaInativa(const QString& nome);
QString MensagemEmpresaMudou(const QString& nome);
QString MensagemSaidaNaoRegistrada();

}  // namespace ModSaidaConvenio

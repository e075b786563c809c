#pragma once
// The fee engine: prices a stay from the settings row (Empresa), the open
// stay's flags, its length, the weekday and the time of day, and adds the
// plate's pending services. Plain values in, plain values out; the payment
// dialog reads the tables and shows the result.
//
// The roads are tried in a fixed order and the first whose test holds prices
// the stay:
//   1 a monthly customer's services, 2 a services-only stay, 3 fifteen
//   minutes, 4a/4b motorcycle, 5 day rate, 6 medium vehicle, 7 heavy vehicle,
//   8 agreement tariff at the counter, 9 weekend, 10 night, 11a/11b ordinary.
// No price is built in: every amount comes from a column of the settings row.
#include <QDateTime>
#include <QString>

#include "Moeda.h"

namespace ModTarifa {

// The settings row's tariff columns, by their names.
struct Tarifas {
  Moeda DiariaNormal, DiariaMedios, DiariaPesados;
  Moeda MeiaHora;
  Moeda PrimeiraHoraNormal, HoraAdicionalNormal;
  Moeda PrimeiraHoraFimSemana, HoraAdicionalFimSemana;
  Moeda PrimeiraHoraNoite, HoraAdicionalNoite;
  Moeda PrimeiraHoraConvenio, HoraAdicionalConvenio;
  Moeda PrimeiraHoraMedios, HoraAdicionalMedios;
  Moeda PrimeiraHoraPesados, HoraAdicionalPesados;
  Moeda PrimeiraHoraMoto, HoraAdicionalMoto;
  Moeda QuinzeMinutos;
  bool FracaoMeiaHora = false;
  bool TarifaDiasNormais = false;
  bool TarifaFimSemana = false;
  bool TarifaNoite = false;
  bool TarifaConvenio = false;
  bool FracaoQuinzeMinutos = false;
  qint32 Tolerancia = 0;  // minutes
};

// The flags of the stay being priced, as the entry desk stored them.
struct EstadiaAberta {
  bool SoServicos = false;
  bool Moto = false;
  bool Medios = false;
  bool Pesados = false;
  QString ModoCobranca;  // "DIARISTA" for a day-rate stay
};

struct Entrada {
  QDateTime entrada;  // entry of the stay
  QDateTime saida;    // the moment the exit desk showed it
  QDateTime carga;    // the moment the payment dialog loads (weekday, time of day)
  Tarifas tarifas;
  EstadiaAberta estadia;
  Moeda servicos;  // the plate's pending services (0 when none)
  bool cobrarServicosMensalista = false;
  bool saidaConvenio = false;
};

enum class Via {
  Nenhuma,
  ServicosMensalista,   // 1
  SomenteServicos,      // 2
  QuinzeMinutos,        // 3
  MotoMeiaHora,         // 4a
  MotoHoraAdicional,    // 4b
  Diarista,             // 5
  VeiculoMedio,         // 6
  VeiculoPesado,        // 7
  Convenio,             // 8
  FimDeSemana,          // 9
  Noite,                // 10
  AvulsoMeiaHora,       // 11a
  AvulsoHoraAdicional,  // 11b
};

// How long a stay lasted: the one measure of a stay, used by every way out
// (the fee engine, the free exits, "Debitar em conta", the agreement exit and
// its excess). It is the wall-clock difference of the two moments as stored
// (date and time subtracted whatever daylight-saving change lies between),
// in whole seconds; an exit before the entry (a clock set back) counts as no
// time and one calendar day.
struct Medida {
  qint64 totalHoras = 0;    // whole hours (TH)
  qint64 totalMinutos = 0;  // whole minutes (TM)
  qint32 horas = 0;         // TH modulo 24
  qint32 minutos = 0;       // TM modulo 60
  qint32 dias = 1;          // calendar days the stay touches
};
Medida Mede(const QDateTime& entrada, const QDateTime& saida);

// The message line of the payment dialog: "tempo : 26 Horas  5 Minutos".
QString TextoTempo(const Medida& m);

struct Resultado {
  Via via = Via::Nenhuma;
  QString titulo;     // window caption naming the road; empty when no road applies
  QString mensagem;   // the message line with the length of the stay
  Medida medida;
  // The parking part; not priced on roads 1 and 2 (services only) and when no
  // road applies.
  bool estadiaCalculada = false;
  Moeda estadia;
  Moeda aPagar;          // amount due: parking plus services
  Moeda valorServicos;   // the pending services
  qint32 tolerancia = 0;       // only roads with hourly bands load these
  qint32 toleranciaHora = 0;
  bool toleranciaCarregada = false;
  bool eMoto = false;
  Moeda primeiraHora, horaAdicional, meiaHora, quinzeMinutos, diaria;
  bool limpaSaidaConvenio = false;  // roads 4, 6, 7, 8 and 11b clear the flag
};

Resultado Calcula(const Entrada& e);

// The caption of a road ("Pagamento tipo:..."); the day-rate road's caption
// depends on the vehicle class, so it is given with the stay.
QString Titulo(Via via, const EstadiaAberta& estadia = {});

}  // namespace ModTarifa

#pragma once
// Recording a vehicle's entry: the kind of stay, the parking space, the
// counters and the stay row, and the look-ups the entry desk makes. No window
// here: frmEntrada reads its controls and calls these.
#include <QDateTime>
#include <QString>
#include <optional>

#include "Moeda.h"

namespace ModEntrada {
// The option selected in the entry desk's frame "Tipo Cliente".
enum class TipoCliente { Avulso, Mensalista, Moto, Medio, Pesado };

// What the stay row records for each option.
struct Classe {
  QString modalidade;  // Movto.Modalidade
  bool pesados = false;
  bool medios = false;
  bool moto = false;
};
Classe ClasseDe(TipoCliente t);
// Movto.ModoCobranca: "DIARISTA" when the day-rate box is ticked, else "AVULSO".
QString ModoCobranca(bool diarista);

// The option a model's class flags select: the first flag set in the order
// heavy, light, medium, motorcycle; none when no flag is set.
std::optional<TipoCliente> TipoDoModelo(bool pesados, bool leves, bool medios, bool moto);

// The plate an empty plate box records.
inline constexpr const char* kSemPlaca = "S/PLACA";
// True for a plate the desk accepts: 6 or 7 characters.
bool PlacaValida(const QString& placa);
// The plate as the desk keeps it: upper case, without "-" or blanks.
QString LimpaPlaca(const QString& digitado);

// Status bar panel 2 while the entry desk is open.
QString TextoPainel(qint64 veiculosPatio, Moeda totalCaixa);

// ---------------------------------------------------------------- database
// The entry desk's panel text from the tables as they are now: the yard count
// of the counters row and the cash total, the balance of the first Caixa row
// (0 when there is none). The balance already holds the opening float (the
// cash opening writes the float into both columns), so the float is not
// added again.
QString PainelAtual();

// The space the next vehicle takes: the first free row of Vagas in table
// order, else one above the last row (nova = a row must be added).
struct Vaga {
  qint64 numero = 1;
  bool nova = true;
};
Vaga ProximaVaga();
// Adds space 1 (free) when Vagas has no row at all.
void GaranteVagaInicial();

// True when the plate is a monthly customer's first or second plate (status,
// paid flag and due date play no part).
bool EhMensalista(const QString& placa);

// The entry to record.
struct DadosEntrada {
  QString placa;
  QString modelo;
  QString cor;
  TipoCliente tipo = TipoCliente::Avulso;
  bool diarista = false;
  QString operador;
  QDateTime momento;
};
// What was recorded.
struct EntradaGravada {
  qint64 codMovto = 0;
  qint64 ticket = 0;
  qint64 veiculosPatio = 0;
  qint64 vaga = 0;
};
// Takes the space (chosen at this moment), advances the counters and inserts
// the stay row, all in one transaction: on any failure nothing is written and
// the error is thrown.
EntradaGravada GravaEntrada(const DadosEntrada& d);

// Marks the open stay of that key as services-only.
void MarcaSoServicos(qint64 codMovto);
}  // namespace ModEntrada

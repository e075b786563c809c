#pragma once
// Closing a stay: the three writes that end every way out of the yard (the
// stay row, its parking space, the yard count), the stay text written into the
// row, and how long a stay lasted in whole hours and minutes.
#include <QDateTime>
#include <QString>
#include <optional>

#include "Moeda.h"

class ConexaoBD;

namespace FechaEstadia {

// How long a stay lasted, as the fee engine measures every stay
// (ModTarifa::Mede: the wall-clock difference of the two moments; an exit
// before the entry counts as no time): its whole hours, the hours part (whole
// hours modulo 24) and the minutes part (whole minutes modulo 60).
struct Medida {
  qint32 totalHoras = 0;
  qint32 horas = 0;
  qint32 minutos = 0;
};
Medida Mede(const QDateTime& entrada, const QDateTime& saida);

// The stay text of Movto.Permanencia: "2 Horas :35 Minutos".
QString TextoPermanencia(qint32 horas, qint32 minutos);
inline QString TextoPermanencia(const Medida& m) { return TextoPermanencia(m.horas, m.minutos); }

// What one way out writes into the stay row besides the closing itself.
struct Pedido {
  qint64 codMovto = 0;                // Movto.CodMovto of the stay to close
  QDateTime saida;                    // the exit moment the stay was measured to
  QString permanencia;                // the stay text
  std::optional<Moeda> valorCobrado;  // Movto.ValorCobrado, on the paid and agreement ways
  bool convenio = false;              // agreement way: Movto.Modalidade becomes "CONVENIO"
};

// What the closed row held, for the writes that follow on the agreement way.
struct Fechada {
  qint64 vaga = 0;
  qint64 ticket = 0;
};

// Closes the stay with the given key, only while it is still open: sets its
// exit moment (the one the stay was measured and priced to, so the row's exit,
// its stay text and its amount agree), lowers the yard count stored in the row,
// writes the stay text (and the amount and kind when given) and marks it
// closed; frees the first parking space of its number (none when the number
// is not in Vagas); lowers the yard count of the counters row (no lower
// bound). Meant to run inside the caller's Transacao together with the
// caller's own writes. On the program's connection the shared cursor rsMovto
// is reopened on that stay (as it was before the writes).
//
// Returns false and writes nothing when the stay is missing or no longer open
// (closed or cancelled meanwhile): the caller then refuses the exit with
// MensagemNaoAberta(). A database failure throws ErroBanco; the caller's
// transaction then writes nothing at all.
bool Fecha(ConexaoBD& conexao, const Pedido& pedido, Fechada* fechada = nullptr);

// Whether the stay with that key is stored and still open: a booking checks
// it before its first write, and a window refused tells by it whether its
// stay is gone.
bool Aberta(ConexaoBD& conexao, qint64 codMovto);

// The refusal shown when the stay on display is no longer open.
QString MensagemNaoAberta();

}  // namespace FechaEstadia

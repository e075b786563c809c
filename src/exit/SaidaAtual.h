#pragma once
// The current exit: what the exit desk shows of the stay being let out.
// The payment dialog, the exit choices, the agreement exit and the printouts
// read these values (never the desk's box texts), and they clear or reload
// the desk through the two callbacks it registers while it is open.
#include <QDateTime>
#include <QString>
#include <functional>

namespace SaidaAtual {

// The way out chosen for the stay on display. A payment dialog or an agreement
// exit window holds the price it quoted only for the way out that opened it:
// choosing another one measures the stay up to the clock again.
enum class Via {
  Nenhuma,           // shown on the desk, no way out chosen yet
  Avulso,            // "&Avulso": the payment at the desk's tariffs, the services choice, the free exits
  Convenio,          // "C&onvenio" pressed, the agreement choice not made yet
  CreditarConvenio,  // the agreement exit: the stay charged to the partner company
  CobrarConvenio,    // the payment dialog at the agreement tariff, paid by the driver
};

// Whether a window opened for the way out "dela" keeps its quote when the way
// out "escolhida" is chosen. "C&onvenio" before its choice leads to either
// agreement window; a stay only shown keeps any open window's quote.
bool MesmaVia(Via dela, Via escolhida);

struct Dados {
  qint64 codMovto = 0;  // Movto.CodMovto of the stay on display; 0 = no stay
  QString placa;
  QString ticket;       // as the desk shows it
  QString modalidade;   // the kind box (Movto.Modalidade)
  QString modelo;
  QString cor;
  QDateTime entrada;    // Movto.Entrada of the stay
  QDateTime saida;      // the exit moment in the desk's "Data/Hora Saida": every exit road uses it
  Via via = Via::Nenhuma;  // the way out the moment was taken for
};

Dados Le();
void Define(const Dados& dados);
void Esquece();  // no stay on display

// The exit desk registers these while it is open and removes them on closing.
// LimpaDesk runs the desk's LimpaCampos; ArmaRecarga arms its one reload of
// the plate list 500 ms later; TomaMomento makes the desk take the exit moment
// of the stay on display as the way out given is chosen
// (frmSaida::TomaMomentoSaida); SegueVia tells it that the way out given goes
// ahead, so the windows of the other ways out open for that stay are closed
// (frmSaida::SegueVia). They do nothing while no desk is open.
void RegistraDesk(std::function<void()> limpaCampos, std::function<void()> armaRecarga,
                  std::function<void(Via)> tomaMomento = nullptr, std::function<void(Via)> segueVia = nullptr);
void RemoveDesk();
void LimpaDesk();
void ArmaRecarga();
void TomaMomento(Via via);
void SegueVia(Via via);

}  // namespace SaidaAtual

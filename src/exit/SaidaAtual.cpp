/*
 * Holds one process-wide current exit and the desk's four callbacks in file-local statics. Each
 * forwarding function calls its callback only while it is set, so calls made before RegistraDesk
 * or after RemoveDesk do nothing. The one exception is LimpaDesk, which still forgets the current
 * exit.
 */
#include "SaidaAtual.h"

namespace SaidaAtual {
namespace {
Dados atual;
std::function<void()> limpa;
std::function<void()> recarga;
std::function<void(Via)> momento;
std::function<void(Via)> segue;
}  // namespace

bool MesmaVia(Via dela, Via escolhida) {
  // For example, a dialog opened under CobrarConvenio keeps its quote when Convenio is chosen, but
  // not when Avulso is.
  if (escolhida == Via::Nenhuma) return true;
  if (escolhida == Via::Convenio) return dela == Via::CreditarConvenio || dela == Via::CobrarConvenio;
  return dela == escolhida;
}

// Returns a copy, so a caller's edits take effect only through Define.
Dados Le() { return atual; }
void Define(const Dados& dados) { atual = dados; }
void Esquece() { atual = Dados{}; }

void RegistraDesk(std::function<void()> limpaCampos, std::function<void()> armaRecarga,
                  std::function<void(Via)> tomaMomento, std::function<void(Via)> segueVia) {
  limpa = std::move(limpaCampos);
  recarga = std::move(armaRecarga);
  momento = std::move(tomaMomento);
  segue = std::move(segueVia);
}

void RemoveDesk() {
  limpa = nullptr;
  recarga = nullptr;
  momento = nullptr;
  segue = nullptr;
}

void LimpaDesk() {
  if (limpa) limpa();
  else Esquece();
}

void ArmaRecarga() {
  if (recarga) recarga();
}

void TomaMomento(Via via) {
  if (momento) momento(via);
}

void SegueVia(Via via) {
  if (segue) segue(via);
}

}  // namespace SaidaAtual

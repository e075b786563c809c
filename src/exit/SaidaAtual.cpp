#include "SaidaAtual.h"

namespace SaidaAtual {
namespace {
Dados atual;
std::function<void()> limpa;
std::function<void()> recarga;
std::function<void(Via)> momento;
}  // namespace

Dados Le() { return atual; }
void Define(const Dados& dados) { atual = dados; }
void Esquece() { atual = Dados{}; }

void RegistraDesk(std::function<void()> limpaCampos, std::function<void()> armaRecarga,
                  std::function<void(Via)> tomaMomento) {
  limpa = std::move(limpaCampos);
  recarga = std::move(armaRecarga);
  momento = std::move(tomaMomento);
}

void RemoveDesk() {
  limpa = nullptr;
  recarga = nullptr;
  momento = nullptr;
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

}  // namespace SaidaAtual

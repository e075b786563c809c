#include "SaidaAtual.h"

namespace SaidaAtual {
namespace {
Dados atual;
std::function<void()> limpa;
std::function<void()> recarga;
}  // namespace

Dados Le() { return atual; }
void Define(const Dados& dados) { atual = dados; }
void Esquece() { atual = Dados{}; }

void RegistraDesk(std::function<void()> limpaCampos, std::function<void()> armaRecarga) {
  limpa = std::move(limpaCampos);
  recarga = std::move(armaRecarga);
}

void RemoveDesk() {
  limpa = nullptr;
  recarga = nullptr;
}

void LimpaDesk() {
  if (limpa) limpa();
  else Esquece();
}

void ArmaRecarga() {
  if (recarga) recarga();
}

}  // namespace SaidaAtual

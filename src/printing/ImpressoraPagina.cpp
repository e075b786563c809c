/*
 * Each written text becomes one Texto item on the last page, placed at the current position in
 * twips, and moves that position right by its width. Tab, FimDeLinha and NovaPagina only move the
 * position or add a page, so the position alone decides where the next text lands.
 */
#include "ImpressoraPagina.h"

#include <cmath>

ImpressoraPagina::ImpressoraPagina(int largura, int altura, ModeloPagina::Medidas medidas)
    : largura_(largura), altura_(altura), medidas_(std::move(medidas)) {
  // The document starts with one page, so Escreve always has a last page to add to.
  doc_.paginas.emplace_back();
}

double ImpressoraPagina::XDaColuna(int coluna) const {
  // Column 1, and any column below it, gives 0. Column 5 with an average width of 120 twips gives
  // 4 × 120 = 480.
  return std::max(0, coluna - 1) * medidas_.larguraMedia(fonte_);
}

void ImpressoraPagina::Tab(int coluna, const QString& texto) {
  const double x = XDaColuna(coluna);
  // The 0.001 margin lets a stop at the current position stay on the same line despite rounding.
  if (x_ > x + 0.001) FimDeLinha();
  x_ = x;
  Escreve(texto);
}

void ImpressoraPagina::Escreve(const QString& texto) {
  const double largura = LarguraTexto(texto);
  ModeloPagina::Item i;
  i.tipo = ModeloPagina::Tipo::Texto;
  i.ret = QRect(static_cast<int>(std::lround(x_)), static_cast<int>(std::lround(y_)),
                static_cast<int>(std::ceil(largura)), static_cast<int>(std::ceil(AlturaLinha())));
  i.texto = texto;
  i.fonte = fonte_;
  i.recorta = false;
  doc_.paginas.back().itens.push_back(std::move(i));
  x_ += largura;
}

void ImpressoraPagina::FimDeLinha() {
  x_ = 0;
  y_ += AlturaLinha();
}

void ImpressoraPagina::NovaPagina() {
  doc_.paginas.emplace_back();
  x_ = 0;
  y_ = 0;
}

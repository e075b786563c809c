#pragma once
// Composes pages of a page model the way the old program wrote on the page
// printer: a current position in twips, a current font, fields printed at
// column stops one average character of the current font wide, lines ended,
// new pages. What it composes is a ModeloPagina::Documento.
#include <QString>

#include "ModeloPagina.h"

class ImpressoraPagina {
 public:
  // The printing area's width and height in twips and the font measures.
  ImpressoraPagina(int largura, int altura, ModeloPagina::Medidas medidas);

  int Largura() const { return largura_; }
  int Altura() const { return altura_; }
  double X() const { return x_; }
  double Y() const { return y_; }
  void DefineX(double x) { x_ = x; }
  void DefineY(double y) { y_ = y; }
  void DefineFonte(const QString& nome) { fonte_.nome = nome; }
  void DefineTamanho(double pontos) { fonte_.pontos = pontos; }
  const ModeloPagina::Fonte& Fonte() const { return fonte_; }
  int NumeroDePaginas() const { return static_cast<int>(doc_.paginas.size()); }

  // Horizontal place of a column stop (columns counted from 1 at the left edge).
  double XDaColuna(int coluna) const;
  double LarguraTexto(const QString& texto) const { return medidas_.larguraTexto(fonte_, texto); }
  double AlturaLinha() const { return medidas_.alturaLinha(fonte_); }

  // A field at a column stop, the line left open. A stop left of the current
  // position ends the line first, so the field begins the next line.
  void Tab(int coluna, const QString& texto);
  // A text at the current position, the line left open.
  void Escreve(const QString& texto);
  // Ends the line: back to the left edge, one line of the current font down.
  void FimDeLinha();
  // Starts a new page at its top left corner.
  void NovaPagina();

  const ModeloPagina::Documento& Documento() const { return doc_; }
  ModeloPagina::Documento Entrega() { return std::move(doc_); }

 private:
  int largura_, altura_;
  ModeloPagina::Medidas medidas_;
  ModeloPagina::Fonte fonte_;
  double x_ = 0, y_ = 0;
  ModeloPagina::Documento doc_;
};

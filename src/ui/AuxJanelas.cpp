#include "AuxJanelas.h"

#include <QCoreApplication>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <algorithm>
#include <QWidget>

#include "Janelas.h"


namespace AuxJanelas {
void Moldura(QWidget* janela, const QString& titulo, bool caixaFechar) {
  janela->setAttribute(Qt::WA_DeleteOnClose);
  janela->setWindowTitle(titulo);
  Qt::WindowFlags f = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (caixaFechar) f |= Qt::WindowCloseButtonHint;
  janela->setWindowFlags(f);
  // The window paints its own background, the frame's colour it inherits: a
  // message or a pressed button inside it is then drawn again from the window
  // down, not from the frame and its caption.
  janela->setAutoFillBackground(true);
}

QLabel* Faixa(QWidget* janela, const QString& texto, const QColor& cor, int pontos) {
  auto* r = new QLabel(texto, janela);
  r->setAlignment(Qt::AlignCenter);
  // Palette and font rather than a style sheet: a widget with a style sheet
  // is polished through the style sheet machinery at every opening.
  r->setAutoFillBackground(true);
  QPalette p = r->palette();
  p.setColor(QPalette::Window, QColor(0, 0, 160));
  p.setColor(QPalette::WindowText, cor);
  r->setPalette(p);
  QFont f(QStringLiteral("Tahoma"), pontos, QFont::Bold);
  r->setFont(f);
  Janelas::DefineFaixa(janela, r);  // a window captioned "." is named by its banner
  return r;
}

void PreencheOrdenada(QListWidget* lista, QStringList textos) {
  if (lista->count() > 0 || !lista->isSortingEnabled()) {
    lista->addItems(textos);
    return;
  }
  // QListWidgetItem orders by its text compared case-sensitively, as
  // QString's operator< does; a stable sort keeps equal texts in read order.
  std::stable_sort(textos.begin(), textos.end());
  lista->setSortingEnabled(false);
  lista->addItems(textos);
  lista->setSortingEnabled(true);
}

void PreVisualizaTeclas(QWidget* janela, QObject* filtro) {
  for (QWidget* w : janela->findChildren<QWidget*>()) w->installEventFilter(filtro);
  Dialogos::EnterComoTab(janela);
}

bool MaiusculaAoDigitar(QObject* alvo, QKeyEvent* tecla) {
  const QString t = tecla->text();
  if (t.isEmpty() || t == t.toUpper()) return false;
  QKeyEvent maiuscula(tecla->type(), tecla->key(), tecla->modifiers(), t.toUpper(), tecla->isAutoRepeat(),
                      static_cast<ushort>(tecla->count()));
  QCoreApplication::sendEvent(alvo, &maiuscula);
  return true;
}

bool EhCaractere(const QKeyEvent* tecla) {
  if (tecla->key() == Qt::Key_Backspace) return true;
  const QString t = tecla->text();
  return !t.isEmpty() && t.at(0).unicode() >= 32 && t.at(0).unicode() != 127;
}

bool EscFecha(QWidget* janela, QEvent* e) {
  if (e->type() != QEvent::KeyPress) return false;
  auto* k = static_cast<QKeyEvent*>(e);
  if (k->key() != Qt::Key_Escape || k->modifiers() != Qt::NoModifier) return false;
  janela->close();
  return true;
}
}  // namespace AuxJanelas

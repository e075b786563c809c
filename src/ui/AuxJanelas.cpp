#include "AuxJanelas.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include "GravaErros.h"

namespace AuxJanelas {
void Moldura(QWidget* janela, const QString& titulo, bool caixaFechar) {
  janela->setAttribute(Qt::WA_DeleteOnClose);
  janela->setWindowTitle(titulo);
  Qt::WindowFlags f = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (caixaFechar) f |= Qt::WindowCloseButtonHint;
  janela->setWindowFlags(f);
}

QLabel* Faixa(QWidget* janela, const QString& texto, const QColor& cor, int pontos) {
  auto* r = new QLabel(texto, janela);
  r->setAlignment(Qt::AlignCenter);
  r->setAutoFillBackground(true);
  r->setStyleSheet(QStringLiteral("background-color: rgb(0,0,160); color: %1; font: bold %2pt \"Tahoma\";")
                       .arg(cor.name())
                       .arg(pontos));
  return r;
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

void SelecionaAposClique(QLineEdit* caixa, const QEvent* foco) {
  if (!caixa || !foco || foco->type() != QEvent::FocusIn) return;
  if (static_cast<const QFocusEvent*>(foco)->reason() != Qt::MouseFocusReason) return;
  QTimer::singleShot(0, caixa, [caixa] {
    if (caixa->hasFocus()) GravaErros::SelecionaTexto(caixa);
  });
}
}  // namespace AuxJanelas

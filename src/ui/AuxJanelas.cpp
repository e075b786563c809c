#include "AuxJanelas.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <QWidget>

#include "GravaErros.h"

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

namespace {
// The box a click has just given the focus, whose text is still to be
// selected once the click is done.
QPointer<QLineEdit> g_aSelecionar;

void SelecionaPendente() {
  QLineEdit* caixa = g_aSelecionar;
  g_aSelecionar.clear();
  if (caixa && caixa->hasFocus()) GravaErros::SelecionaTexto(caixa);
}

// Sees every event before its receiver and its receiver's own filters: the
// first key typed into the box after the click finds the text selected,
// though it was already waiting when the click came (the program was busy)
// and is handled before the selection the click put off. Leaving the box
// drops the selection still to be made.
class SelecaoAntesDaTecla : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (!g_aSelecionar || o != g_aSelecionar) return false;
    switch (e->type()) {
      case QEvent::KeyPress:
      case QEvent::InputMethod:
        SelecionaPendente();
        break;
      case QEvent::FocusOut:
        g_aSelecionar.clear();
        break;
      default:
        break;
    }
    return false;
  }
};
}  // namespace

void SelecionaAposClique(QLineEdit* caixa, const QEvent* foco) {
  if (!caixa || !foco || foco->type() != QEvent::FocusIn) return;
  if (static_cast<const QFocusEvent*>(foco)->reason() != Qt::MouseFocusReason) return;
  // Installed once, on the application: a filter installed on the box from
  // the box's own filter (where this is called) would be called again in
  // the same pass, and again, without end.
  static const bool instalado = [] {
    qApp->installEventFilter(new SelecaoAntesDaTecla(qApp));
    return true;
  }();
  (void)instalado;
  g_aSelecionar = caixa;
  // With no key after the click, once the click is done; a key typed first
  // has made the selection already.
  QTimer::singleShot(0, caixa, [caixa] {
    if (g_aSelecionar == caixa) SelecionaPendente();
  });
}
}  // namespace AuxJanelas

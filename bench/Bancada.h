#pragma once
// What the attendant does, for the window benchmarks: a key on the main
// window, a click on a button or a list item, a menu item; then the events
// processed until the window (or the grid) has been painted, which is when
// the attendant sees it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QListWidget>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <optional>

#include "Caixas.h"
#include "Medidas.h"
#include "Relogio.h"

namespace Bancada {
// Counts the Paint events a widget or any widget inside it receives while
// it is installed.
class Pinturas : public QObject {
 public:
  explicit Pinturas(QWidget* w) : w_(w) { qApp->installEventFilter(this); }
  ~Pinturas() override { qApp->removeEventFilter(this); }
  int n = 0;
  std::function<void()> aoPintar;  // called at each Paint, before it is drawn

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint && w_ && o->isWidgetType()) {
      auto* alvo = static_cast<QWidget*>(o);
      if (alvo == w_ || w_->isAncestorOf(alvo)) {
        ++n;
        if (aoPintar) aoPintar();
      }
    }
    return false;
  }

 private:
  QPointer<QWidget> w_;
};

// Marks the end of the timed run (Medidas::MarcaFim) when a paint of w's
// window that reached w has been put on the screen: the window's paint
// request is delivered here in full (filters and all) so that its end can be
// seen, and the delivery Qt was making is then stopped.
class FimDaPintura : public QObject {
 public:
  FimDaPintura(QWidget* w, const Pinturas& p) : janela_(w->window()), p_(p) { qApp->installEventFilter(this); }
  ~FimDaPintura() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::UpdateRequest || o != janela_ || dentro_) return false;
    dentro_ = true;
    const int antes = p_.n;
    QCoreApplication::sendEvent(o, e);
    dentro_ = false;
    if (p_.n > antes) Medidas::MarcaFim();
    return true;
  }

 private:
  QPointer<QWidget> janela_;
  const Pinturas& p_;
  bool dentro_ = false;
};

// Processes events until w (or a widget inside it) has received a Paint
// event (at most 50 rounds); false when it never did. The timed run ends
// when that paint is on the screen.
inline bool AtePintar(QWidget* w) {
  if (!w) return false;
  Pinturas p(w);
  FimDaPintura fim(w, p);
  for (int i = 0; i < 50 && p.n == 0; ++i) {
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents();
  }
  return p.n > 0;
}

// Pauses of zero length for the bookings that pause between their messages:
// with pauses off a pause does nothing at all, while the program's pause
// first puts what the windows hold on screen. A pause hook that returns at
// once keeps that work and drops only the wait.
struct PausasSemEspera {
  PausasSemEspera() { DefineGanchoPausa([](int) {}); }
  ~PausasSemEspera() { DefineGanchoPausa(nullptr); }
};

inline void Tecla(QWidget* janela, Qt::Key tecla) { QTest::keyClick(janela, tecla); }
inline void Clica(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
// Clicks b, when it is on, and processes events until w is painted; counts a
// button that was off and a window that was not painted.
inline void ClicaAtePintar(QPushButton* b, QWidget* w, int& desligado, int& semPintar) {
  if (!b->isEnabled()) {
    ++desligado;
    return;
  }
  Clica(b);
  if (!AtePintar(w)) ++semPintar;
}
inline void ClicaItem(QListWidget* l, int linha) {
  const QRect r = l->visualItemRect(l->item(linha));
  QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, r.center());
}

// Any box shown during the run fails it (a benchmark that met a box timed
// something else than the action).
inline void ConfereCaixas(benchmark::State& st, const RoteiroCaixas& r) {
  if (!r.Mostradas().empty()) st.SkipWithError(r.Mostradas().front().texto.toStdString().c_str());
}

// A box that is part of the action (a question the booking asks): the script
// answers every box whose text begins with `inicio` with `resposta` ("Sim",
// "Nao", "OK"), as the attendant would.
inline void RespondeCaixa(RoteiroCaixas& r, const QString& inicio, const QString& resposta) {
  r.aoMostrar = [inicio, resposta](const CaixaMostrada& c) -> std::optional<QString> {
    if (c.texto.startsWith(inicio)) return resposta;
    return std::nullopt;
  };
}
// Boxes shown during the run: each must be the action's own (its text begins
// with `inicio`), and there must be `esperadas` of them; anything else fails
// the run.
inline void ConfereCaixas(benchmark::State& st, const RoteiroCaixas& r, const QString& inicio, int esperadas) {
  int daAcao = 0;
  for (const CaixaMostrada& c : r.Mostradas()) {
    if (!c.texto.startsWith(inicio)) {
      st.SkipWithError(c.texto.toStdString().c_str());
      return;
    }
    ++daAcao;
  }
  if (daAcao != esperadas)
    st.SkipWithError(QStringLiteral("%1 caixas \"%2\" para %3 ações").arg(daAcao).arg(inicio).arg(esperadas).toStdString().c_str());
}
}  // namespace Bancada

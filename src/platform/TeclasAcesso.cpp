#include "TeclasAcesso.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QRadioButton>
#include <QShortcutEvent>
#include <QTabBar>

#include "Caixas.h"
#include "Janelas.h"

namespace {
// A control that answers to an access key; for a tab bar, which tab.
struct Alvo {
  QWidget* controle = nullptr;
  int aba = -1;
};

bool Disponivel(const QWidget* w) { return w && w->isVisible() && w->isEnabled(); }

bool Tem(const QString& legenda, const QKeySequence& tecla) {
  return !legenda.isEmpty() && QKeySequence::mnemonic(legenda) == tecla;
}

// The window whose controls come before the menu bar: the active child of
// the main window's working area, or the active window itself when it is
// another one.
QWidget* JanelaDoOperador() {
  QWidget* ativa = QApplication::activeWindow();
  if (!ativa) return nullptr;
  QMdiArea* area = Janelas::AreaMdi();
  if (area && ativa == area->window()) {
    QMdiSubWindow* sub = area->activeSubWindow();
    return sub ? sub->widget() : nullptr;
  }
  return ativa;
}

// The controls of the window answering to the key, in the window's order.
QList<Alvo> Alvos(QWidget* janela, const QKeySequence& tecla) {
  QList<Alvo> r;
  QList<QWidget*> controles = janela->findChildren<QWidget*>();
  controles.prepend(janela);
  for (QWidget* w : controles) {
    if (!Disponivel(w)) continue;
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      if (Tem(b->text(), tecla)) r.append({w});
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
      if (Disponivel(l->buddy()) && Tem(l->text(), tecla)) r.append({w});
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
      if (Tem(g->title(), tecla)) r.append({w});
    } else if (auto* t = qobject_cast<QTabBar*>(w)) {
      for (int i = 0; i < t->count(); ++i)
        if (t->isTabEnabled(i) && t->isTabVisible(i) && Tem(t->tabText(i), tecla)) r.append({w, i});
    }
  }
  return r;
}

// The control of a group box that gets the focus: the one inside it that had
// it last, else its checked option, else its first control in the tab order.
void FocoNoGrupo(QGroupBox* g) {
  QWidget* f = g->focusWidget();
  if (!f || f == g) {
    QWidget* marcada = nullptr;
    QWidget* primeiro = nullptr;
    for (QWidget* w = g->nextInFocusChain(); w && w != g; w = w->nextInFocusChain()) {
      if (!g->isAncestorOf(w) || (w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || !w->isVisibleTo(g)) continue;
      auto* opcao = qobject_cast<QRadioButton*>(w);
      if (!marcada && opcao && opcao->isChecked())
        marcada = w;
      else if (!primeiro)
        primeiro = w;
    }
    f = marcada ? marcada : primeiro;
  }
  if (f) f->setFocus(Qt::ShortcutFocusReason);
}

// A button, option or check box pressed by its access key. It takes the focus
// first, as a click of the mouse does, so the box being left runs its leaving
// steps (a plate looked up, a date completed) before the press acts on what
// they left. The press then goes through only if those steps left the button
// on and on screen and showed no message box: a leaving step that refuses (a
// box, the button turned off) has the last word. A leaving step that sends the
// focus on elsewhere does not stop it, as it does not stop a click of the
// mouse. A button that takes no focus is pressed at once. The click is
// animated, as Qt's own.
void Pressiona(QAbstractButton* b) {
  if (b->isDown()) return;  // the press of this key is already under way
  if (b->focusPolicy() != Qt::NoFocus && !b->hasFocus() && b->isActiveWindow()) {
    QPointer<QAbstractButton> guarda(b);
    const auto caixas = CaixasMostradas();
    b->setFocus(Qt::ShortcutFocusReason);
    if (!guarda) return;
    b->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    if (CaixasMostradas() != caixas || !Disponivel(b)) return;
  }
  b->animateClick();
}

// What the control does when the key is its alone, as Qt does it (but for a
// button taking the focus before it is pressed).
void Aciona(const Alvo& a) {
  if (auto* b = qobject_cast<QAbstractButton*>(a.controle)) {
    Pressiona(b);
  } else if (auto* l = qobject_cast<QLabel*>(a.controle)) {
    QWidget* buddy = l->buddy();
    if (auto* bb = qobject_cast<QAbstractButton*>(buddy)) {
      Pressiona(bb);
      return;
    }
    if (buddy->focusPolicy() != Qt::NoFocus) buddy->setFocus(Qt::ShortcutFocusReason);
  } else if (auto* g = qobject_cast<QGroupBox*>(a.controle)) {
    if (g->isCheckable()) {
      g->setChecked(!g->isChecked());
      g->setFocus(Qt::ShortcutFocusReason);
    } else {
      FocoNoGrupo(g);
    }
  } else if (auto* t = qobject_cast<QTabBar*>(a.controle)) {
    t->setCurrentIndex(a.aba);
  }
}

// Where the focus goes when several controls share the key.
QWidget* Foco(const Alvo& a) {
  if (auto* l = qobject_cast<QLabel*>(a.controle)) return l->buddy();
  return a.controle;
}

bool TemFoco(const Alvo& a) {
  QWidget* f = QApplication::focusWidget();
  QWidget* c = Foco(a);
  return f && (f == c || (qobject_cast<QGroupBox*>(c) && c->isAncestorOf(f)));
}

void Focaliza(const Alvo& a) {
  if (auto* g = qobject_cast<QGroupBox*>(a.controle); g && !g->isCheckable()) {
    FocoNoGrupo(g);
    return;
  }
  if (auto* t = qobject_cast<QTabBar*>(a.controle)) {
    t->setCurrentIndex(a.aba);
    return;
  }
  QWidget* w = Foco(a);
  if (w->focusPolicy() != Qt::NoFocus) w->setFocus(Qt::ShortcutFocusReason);
  w->window()->setAttribute(Qt::WA_KeyboardFocusChange);
}

// Sees every shortcut the program dispatches; takes the access keys that the
// menu bar would get, or that are shared, for the operator's window.
class Filtro : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::Shortcut) return false;
    auto* s = static_cast<QShortcutEvent*>(e);
    const QKeySequence& tecla = s->key();
    if (tecla.count() != 1 || tecla[0].keyboardModifiers() != Qt::AltModifier) return false;
    if (!s->isAmbiguous() && !qobject_cast<QMenuBar*>(o)) {
      // A key that only one control has: Qt's own handling, but for a button
      // pressed by the access key of its caption, in any window: Qt clicks it
      // without moving the focus.
      auto* b = qobject_cast<QAbstractButton*>(o);
      if (!b || !Disponivel(b) || !Tem(b->text(), tecla)) return false;
      Pressiona(b);
      return true;
    }
    QWidget* janela = JanelaDoOperador();
    if (!janela) return false;
    const QList<Alvo> alvos = Alvos(janela, tecla);
    if (alvos.isEmpty()) return false;
    if (alvos.size() == 1) {
      Aciona(alvos.first());
    } else {
      qsizetype atual = -1;
      for (qsizetype i = 0; i < alvos.size(); ++i)
        if (TemFoco(alvos[i])) atual = i;
      Focaliza(alvos[(atual + 1) % alvos.size()]);
    }
    return true;
  }
};
}  // namespace

namespace TeclasAcesso {
void Instala() {
  static QPointer<Filtro> filtro;
  if (filtro || !QCoreApplication::instance()) return;
  filtro = new Filtro(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(filtro);
}
}  // namespace TeclasAcesso

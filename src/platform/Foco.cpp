#include "Foco.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "Relogio.h"

namespace {
// A press that brings a window forward comes with its activation: the
// window manager makes the window active and passes the press on a few
// milliseconds later. A press further from the activation than this is a
// click of its own.
constexpr qint64 kMesmoMomentoMs = 250;

bool Retorno(Qt::FocusReason r) { return r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason; }

// The window a control belongs to: its child window of the main window (the
// frame around it), or its top-level window.
const QWidget* JanelaDe(const QWidget* w) {
  for (; w; w = w->parentWidget()) {
    if (w->isWindow() || qobject_cast<const QMdiSubWindow*>(w)) return w;
  }
  return nullptr;
}

// A move of the focus under way: Qt makes the new control the focus widget,
// tells the old one it lost the focus, then tells the new one it got it,
// and then announces the change. The leaving rule of the old control may
// show a message box in between.
struct Movimento {
  QPointer<QWidget> de, para;
  bool entrou = false;  // the new control has been told it got the focus
};

class Vigia : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* o, QEvent* e) override {
    // Input reaches the native window (QWidgetWindow) first and then the
    // widget: only the widget's copy counts.
    if (!o->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(o);
    switch (e->type()) {
      case QEvent::FocusOut: SaiuDe(w, static_cast<QFocusEvent*>(e)); break;
      case QEvent::FocusIn: EntrouEm(w, static_cast<QFocusEvent*>(e)); break;
      case QEvent::WindowActivate:
        // Sent to the window before it gives the focus back to its control.
        if (w->isWindow()) {
          ativada_ = w;
          ativadaEm_ = Relogio::Instante();
        }
        break;
      case QEvent::WindowDeactivate: Desativou(w); break;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        if (o == entrandoPorClique_) entrandoPorClique_.clear();  // the focus has come; the press follows
        if (CliqueDaVolta(w, static_cast<QMouseEvent*>(e))) return true;
        break;
      case QEvent::MouseMove: {
        const Qt::MouseButtons botoes = static_cast<QMouseEvent*>(e)->buttons();
        if (o == engolido_) {
          if (botoes & botaoEngolido_) return true;  // the button of the press kept away is still down
          engolido_.clear();  // its release went elsewhere
        }
        if (botoes == Qt::NoButton) EsqueceVolta();
        break;
      }
      case QEvent::MouseButtonRelease: {
        const auto* m = static_cast<QMouseEvent*>(e);
        // A press kept away ends with its own button's release, wherever it
        // is delivered.
        if (engolido_ && m->button() == botaoEngolido_) {
          const bool dele = o == engolido_;
          engolido_.clear();
          if (dele) return true;
        }
        if (o == aSelecionar_ && m->button() == Qt::LeftButton) Seleciona();
        break;
      }
      case QEvent::KeyPress:
      case QEvent::InputMethod:
        EsqueceVolta();
        if (o == aSelecionar_) Seleciona();
        break;
      case QEvent::KeyRelease:
      case QEvent::Wheel: EsqueceVolta(); break;
      default: break;
    }
    return false;
  }

  // Told by the application after every move, once both controls were told.
  void Mudou(QWidget* antes) {
    for (auto it = movimentos_.end(); it != movimentos_.begin();) {
      --it;
      if (it->de == antes) {
        movimentos_.erase(it, movimentos_.end());
        break;
      }
    }
  }

  bool Chegada(const QEvent* e) const {
    if (e == evento_) return chegada_;
    return !Retorno(static_cast<const QFocusEvent*>(e)->reason());
  }
  bool Saida(const QEvent* e) const {
    if (e == eventoSaida_) return saida_;
    return !Retorno(static_cast<const QFocusEvent*>(e)->reason());
  }

  void SelecionaTexto(QLineEdit* caixa) {
    caixa->setSelection(0, static_cast<int>(caixa->text().size()));
    if (caixa != entrandoPorClique_) return;
    aSelecionar_ = caixa;
    // With the button let go already and no release seen (the release went
    // elsewhere), once the click is handled.
    QTimer::singleShot(0, caixa, [this, caixa] {
      if (aSelecionar_ == caixa && !(QGuiApplication::mouseButtons() & Qt::LeftButton)) Seleciona();
    });
  }

 private:
  void SaiuDe(QWidget* o, const QFocusEvent* e) {
    if (o == aSelecionar_) aSelecionar_.clear();
    if (o == entrandoPorClique_) entrandoPorClique_.clear();
    if (o == voltou_) voltou_.clear();
    // Qt has made the new control the focus widget already.
    QWidget* para = QApplication::focusWidget();
    MolduraDevolve(o, para, e);
    // Going over to another window (another child of the main window, as
    // for a top-level window) is no leaving of the control: the window keeps
    // it as the control in use, and gives it the focus back when it becomes
    // active again. Nor is a click on the window's own frame (its title bar,
    // a drag of the window, its margin): the frame takes the focus and hands
    // it straight back. A Tab round that passes the frame is a move.
    eventoSaida_ = e;
    const QWidget* janela = JanelaDe(o);
    const bool paraAMoldura = para && para == janela && qobject_cast<const QMdiSubWindow*>(para) &&
                              e->reason() != Qt::TabFocusReason && e->reason() != Qt::BacktabFocusReason;
    saida_ = !Retorno(e->reason()) && !paraAMoldura && (!para || JanelaDe(para) == janela);
    if (saindo_) return;  // the deferred leaving below: no move of its own
    // Left for another window, or for the frame: the control is left only
    // if the attendant, back in its window, goes on elsewhere (or the frame
    // hands the focus to another control).
    if (para && (JanelaDe(para) != janela || paraAMoldura) && e->reason() != Qt::PopupFocusReason) {
      EsqueceEmUso(janela);
      emUso_.push_back({janela, o});
    }
    // A text box drops its selection when the focus goes to another child
    // window (Qt keeps it only when the whole window loses the keyboard):
    // it is kept here and comes back with the focus, as it was.
    if (!saida_ && !Retorno(e->reason()))
      if (auto* caixa = qobject_cast<QLineEdit*>(o); caixa && caixa->hasSelectedText()) {
        Esquece(caixa);
        selecoes_.push_back({caixa, caixa->text(), caixa->selectionStart(), caixa->selectionEnd(),
                             caixa->cursorPosition() == caixa->selectionStart()});
      }
    if (Retorno(e->reason()) || !para || para == o) return;
    // Moves left behind (a change Qt did not announce) are let go.
    if (movimentos_.size() > 16) movimentos_.erase(movimentos_.begin());
    movimentos_.push_back({o, para, false});
  }

  void EntrouEm(QWidget* w, const QFocusEvent* e) {
    // Back at the control in use by a click on it, from another window: a
    // return like any other.
    const bool deVolta = SaiDoEmUso(w, e);
    bool chegada = !Retorno(e->reason()) && !deVolta;
    if (interrompida_ == w) {
      chegada = true;  // the box that interrupted the move is gone: the move ends here
      interrompida_.clear();
    } else {
      // Entered once already in this move (when its window came back after
      // a box): the move's own announcement is no second entering.
      for (const Movimento& m : movimentos_)
        if (m.para == w && m.entrou) chegada = false;
    }
    // The frame of its child window handing the focus straight back.
    if (w == devolvida_) chegada = false;
    devolvida_.clear();
    for (Movimento& m : movimentos_)
      if (m.para == w) m.entrou = true;
    // The attendant went on elsewhere in that window: the interrupted move
    // is over.
    if (chegada && interrompida_ && interrompida_->window() == w->window()) interrompida_.clear();
    evento_ = e;
    chegada_ = chegada;
    if (auto* caixa = qobject_cast<QLineEdit*>(w)) DevolveSelecao(caixa, chegada);
    // The window was brought forward and gave the focus back to this
    // control: the press that brought it forward (it follows in the same
    // moment, before any other key or move of the pointer) is no click into
    // the box.
    voltou_.clear();
    if (!chegada) MarcaVolta(w, e, deVolta);
    if (e->reason() == Qt::MouseFocusReason) {
      if (auto* caixa = qobject_cast<QLineEdit*>(w)) entrandoPorClique_ = caixa;
    }
  }

  // Whether the focus given back to the control came with its window being
  // brought forward by a press: a top-level window made active by the
  // window system (the press follows), or a child window of the main window
  // that was not the active one, come back to by the press itself (a click
  // on its control in use, the press under way). A window that was active
  // already (after a menu closed with Escape, after Ctrl+Tab) was brought
  // forward by nothing: its next press is a click.
  void MarcaVolta(QWidget* w, const QFocusEvent* e, bool deVolta) {
    const qint64 agora = Relogio::Instante();
    if (ativada_ && ativada_ == w->window() && MesmoMomento(ativadaEm_, agora) &&
        (Retorno(e->reason()) || (deVolta && e->reason() == Qt::MouseFocusReason))) {
      voltou_ = w;
      voltouEm_ = ativadaEm_;
      return;
    }
    if (!deVolta || e->reason() != Qt::MouseFocusReason) return;
    auto* moldura = qobject_cast<QMdiSubWindow*>(const_cast<QWidget*>(JanelaDe(w)));
    if (!moldura || !moldura->mdiArea() || moldura->mdiArea()->activeSubWindow() == moldura) return;
    voltou_ = w;
    voltouEm_ = agora;
  }
  static bool MesmoMomento(qint64 antes, qint64 agora) {
    return agora >= antes && agora - antes <= kMesmoMomentoMs;
  }
  // A key, the wheel or a move of the pointer: what comes next is no longer
  // the press that brought the window forward.
  void EsqueceVolta() {
    voltou_.clear();
    ativada_.clear();
  }

  // The press that brought its window forward, on the text box in use: kept
  // from the box, with its moves and its release, so that the caret and the
  // selection stay as they were left. A press into a window that was active
  // already is a click, and so is any later press: the caret goes where it
  // falls. A press kept ends with its own button's release or with the next
  // press, whichever comes first.
  bool CliqueDaVolta(QWidget* o, const QMouseEvent* e) {
    const QPointer<QWidget> alvo = voltou_;
    const qint64 em = voltouEm_;
    EsqueceVolta();
    engolido_.clear();
    if (!alvo || e->button() != Qt::LeftButton || !MesmoMomento(em, Relogio::Instante())) return false;
    auto* caixa = qobject_cast<QLineEdit*>(o);
    if (!caixa || (caixa != alvo && !alvo->isAncestorOf(caixa))) return false;
    engolido_ = caixa;
    botaoEngolido_ = e->button();
    return true;
  }

  // A child window's frame that takes the focus (a click on its title bar)
  // hands it on: back to the control it took it from, whatever the reason the
  // frame gives, is no new entering of that control; on to another control
  // (a Tab round through the window passes the frame) is.
  void MolduraDevolve(QWidget* de, QWidget* para, const QFocusEvent* e) {
    if (auto* moldura = qobject_cast<QMdiSubWindow*>(para); moldura && JanelaDe(de) == moldura) {
      tomadoPelaMoldura_ = de;
      return;
    }
    if (auto* moldura = qobject_cast<QMdiSubWindow*>(de)) {
      const bool volta = para && para == tomadoPelaMoldura_ && JanelaDe(para) == moldura &&
                         e->reason() != Qt::TabFocusReason && e->reason() != Qt::BacktabFocusReason;
      devolvida_ = volta ? para : nullptr;
    }
    tomadoPelaMoldura_.clear();
  }

  // Coming back into a window at another control than the one it had in use
  // when the attendant went over to another window (a click straight into
  // it): that control is left now, before the new one is entered, as it
  // would have been by a move inside the window. The entry desk's plate box
  // looks the plate up among the monthly customers then, before a click on
  // "Confirma" records the entry.
  // True when `w` is the control in use itself, come back to.
  bool SaiDoEmUso(QWidget* w, const QFocusEvent* e) {
    // A click on a child window's frame gives the frame the focus, which it
    // hands on to the control in use: no going on elsewhere.
    if (qobject_cast<QMdiSubWindow*>(w)) return false;
    const QWidget* janela = JanelaDe(w);
    const auto it = std::find_if(emUso_.begin(), emUso_.end(), [janela](const EmUso& u) { return u.janela == janela; });
    if (it == emUso_.end()) return false;
    const QPointer<QWidget> controle = it->controle;
    emUso_.erase(it);
    if (controle == w) return true;
    if (!controle || Retorno(e->reason()) || !controle->isVisible() || JanelaDe(controle) != janela) return false;
    QFocusEvent saida(QEvent::FocusOut, e->reason());
    saindo_ = true;
    QCoreApplication::sendEvent(controle, &saida);
    saindo_ = false;
    return false;
  }
  void EsqueceEmUso(const QWidget* janela) {
    emUso_.erase(std::remove_if(emUso_.begin(), emUso_.end(),
                                [janela](const EmUso& u) { return !u.janela || !u.controle || u.janela == janela; }),
                 emUso_.end());
  }

  // A window losing the keyboard (a message box coming up over it) while the
  // focus is on its way to one of its controls: that control is entered when
  // it gets the focus again.
  void Desativou(QWidget* o) {
    if (!o->isWindow()) return;
    for (auto it = movimentos_.rbegin(); it != movimentos_.rend(); ++it)
      if (it->para && !it->entrou && it->para->window() == o) {
        interrompida_ = it->para;
        return;
      }
  }

  // Forgets the selection kept for the box (and those of boxes gone).
  void Esquece(const QLineEdit* caixa) {
    selecoes_.erase(std::remove_if(selecoes_.begin(), selecoes_.end(),
                                   [caixa](const Selecao& s) { return !s.caixa || s.caixa == caixa; }),
                    selecoes_.end());
  }
  void DevolveSelecao(QLineEdit* caixa, bool chegada) {
    const auto it = std::find_if(selecoes_.begin(), selecoes_.end(), [caixa](const Selecao& s) { return s.caixa == caixa; });
    if (it == selecoes_.end()) return;
    const Selecao s = *it;
    Esquece(caixa);
    // Only on the way back to the window, with the text as it was left.
    if (chegada || caixa->text() != s.texto) return;
    if (s.cursorNoInicio)
      caixa->setSelection(s.fim, s.inicio - s.fim);
    else
      caixa->setSelection(s.inicio, s.fim - s.inicio);
  }

  // The selection the click put off: a drag has selected what it covered
  // and keeps it; otherwise the whole text.
  void Seleciona() {
    QLineEdit* caixa = aSelecionar_;
    aSelecionar_.clear();
    if (!caixa || !caixa->hasFocus() || caixa->hasSelectedText()) return;
    caixa->setSelection(0, static_cast<int>(caixa->text().size()));
  }

  std::vector<Movimento> movimentos_;
  // The control each window had in use when the attendant went over to
  // another window.
  struct EmUso {
    QPointer<const QWidget> janela;
    QPointer<QWidget> controle;
  };
  std::vector<EmUso> emUso_;
  bool saindo_ = false;
  QPointer<QWidget> interrompida_;
  // The control a child window's frame took the focus from, and that control
  // while the frame hands the focus back to it.
  QPointer<QWidget> tomadoPelaMoldura_, devolvida_;
  const QEvent* evento_ = nullptr;  // the FocusIn being delivered, and what it is
  bool chegada_ = false;
  const QEvent* eventoSaida_ = nullptr;  // the FocusOut being delivered, and what it is
  bool saida_ = false;
  // The box a press is giving the focus, until the press itself reaches it.
  QPointer<QLineEdit> entrandoPorClique_;
  // The box whose whole text is selected once the click is done.
  QPointer<QLineEdit> aSelecionar_;
  // The top-level window the window system made active last, and when,
  // until the next input.
  QPointer<QWidget> ativada_;
  qint64 ativadaEm_ = 0;
  // The control its window gave the focus back to as it was brought
  // forward, and when, until the next key, move of the pointer or press.
  QPointer<QWidget> voltou_;
  qint64 voltouEm_ = 0;
  // The box the press that brought its window forward is kept from, and
  // that press's button, until the button is let go or the next press.
  QPointer<QWidget> engolido_;
  Qt::MouseButton botaoEngolido_ = Qt::NoButton;
  // The selection of each box left for another window, until it comes back.
  struct Selecao {
    QPointer<QLineEdit> caixa;
    QString texto;
    int inicio = 0, fim = 0;
    bool cursorNoInicio = false;
  };
  std::vector<Selecao> selecoes_;
};

Vigia* g_vigia = nullptr;
}  // namespace

namespace Foco {
void Instala() {
  if (g_vigia || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  g_vigia = new Vigia(qApp);
  qApp->installEventFilter(g_vigia);
  QObject::connect(qApp, &QApplication::focusChanged, g_vigia, [](QWidget* antes, QWidget*) {
    if (g_vigia) g_vigia->Mudou(antes);
  });
}

bool Chegada(const QEvent* foco) {
  if (!foco || foco->type() != QEvent::FocusIn) return false;
  if (g_vigia) return g_vigia->Chegada(foco);
  return !Retorno(static_cast<const QFocusEvent*>(foco)->reason());
}

bool Saida(const QEvent* foco) {
  if (!foco || foco->type() != QEvent::FocusOut) return false;
  if (g_vigia) return g_vigia->Saida(foco);
  return !Retorno(static_cast<const QFocusEvent*>(foco)->reason());
}

void SelecionaTexto(QLineEdit* caixa) {
  if (!caixa) return;
  Instala();
  if (g_vigia)
    g_vigia->SelecionaTexto(caixa);
  else
    caixa->setSelection(0, static_cast<int>(caixa->text().size()));
}
}  // namespace Foco

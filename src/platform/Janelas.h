#pragma once
// How windows are shown: as children of the main window's MDI area, modally,
// or modelessly on top. Tests replace the modal wait with a hook that drives
// the window.
#include <QPointer>
#include <QWidget>
#include <QString>
#include <QStringList>
#include <functional>

class QAction;
class QMdiArea;
class QMdiSubWindow;

namespace Janelas {
// The main window registers its MDI area here.
void DefineAreaMdi(QMdiArea* area);
QMdiArea* AreaMdi();

// Makes the program's style the one that keeps its standard icons (done by
// the first child window shown when start-up has not done it).
void InstalaEstilo();

// Shows a window as an MDI child of the main window (a top-level window when
// there is no main window, as in tests). Showing a child that is already open
// brings it to the front.
void MostraFilho(QWidget* janela);

// Shows a window modally and returns when it has closed. While a hook is
// installed the hook is called with the shown window instead of waiting; the
// hook may type into it and close it.
void MostraModal(QWidget* janela);
using GanchoModal = std::function<void(QWidget*)>;
void DefineGanchoModal(GanchoModal g);
GanchoModal GanchoModalAtual();

// The frame a window manager is asked to draw for a top-level window (the
// Motif hints of X11): which decorations and which functions. A fixed
// tool-window frame with a title and no buttons (CustomizeWindowHint and
// WindowTitleHint without the button hints) gets the border and the title
// only, and no function but moving (none for a window that cannot be moved).
// Qt itself leaves the decorations to the window manager there, which then
// draws every button.
struct DicasMoldura {
  bool aplica = false;  // false: the frame Qt asks for is right
  quint32 funcoes = 0;
  quint32 decoracoes = 0;
};
enum : quint32 { kMwmFuncaoMover = 4, kMwmDecorBorda = 2, kMwmDecorTitulo = 8 };
DicasMoldura DicasDaMoldura(Qt::WindowFlags flags, bool imovel);
// Applies them to the window, now and whenever its native window is made
// again (X11 only; nothing elsewhere). MostraModal and MostraSemModal call it.
void AjustaMoldura(QWidget* janela);

// A window that cannot be moved: it stays where it was when shown (its frame
// inside the main window, or the window itself on the screen); a move made
// by dragging its title bar is put back at once.
void Imovel(QWidget* janela);

// Gives the keyboard back to the window that showed a message box or a
// dialog, once it has closed: a top-level window or the main window (with
// the child window it holds), modal or not. Nothing when that window is gone
// or hidden, or another modal window has come up meanwhile. Left to the
// window system, a box over a window that is no main window (the payment
// dialog opened beside the exit desk) handed the keyboard to the main window,
// or to no window at all.
void DevolveTeclado(QWidget* dono, QWidget* fechada = nullptr);

// Shows a window modelessly on top of the main window. A tool window (no
// task-bar entry) is made transient for the main window, so it stays above it
// while it is open.
void MostraSemModal(QWidget* janela);

// Puts on the screen, now, what the windows hold: the pending layouts are
// applied (a label whose text grew gets its room), the paints the windows
// have asked for are done (only what changed is drawn again) and, on X11, the
// display is sent everything and waited for. The pauses call it: a text or a
// state set before a pause is on the screen during the pause, whatever the
// widget did to show it. It runs no event handler (no timer, key or click).
void MostraAgora();

// Watches a window that covers others (a message box, a modal dialog): when
// the program hides or closes it, the windows it covered are painted whole at
// once. On X11 the server asks them for the part it uncovers with an expose
// event, which a blocking pause or work right after the box does not let in,
// so the box stayed drawn over them; the box and the frame the window manager
// drew around it are first waited for (a quarter of a second at most) until
// they are off the screen. MostraModal watches the windows it shows.
void RepintaAoEsconder(QWidget* janela);

// The name that tells the user which window it is, in a sentence that names
// windows: the window's caption, or, for a window whose caption is a mere "."
// (the desks, for one), what its banner says now. DefineFaixa tells which
// control is the banner (a label or a frame); the banner's drawing calls it,
// so the name is never written apart from the banner.
void DefineFaixa(QWidget* janela, QWidget* faixa);
QString Nome(const QWidget* janela);

// The names of the program's windows on the screen besides the main window:
// the children of its MDI area in the order they were opened (a minimised one
// too), then the other top-level windows (the payment dialog, the agreement
// exit, the text viewer, ...) in alphabetical order. Left out: the main
// window, the window exceto (the one asking), hidden windows (the text viewer
// hidden behind its tray icon), windows closing, menus, tool tips and message
// boxes. Without a main window (tests) every top-level window shown counts.
QStringList Abertas(const QWidget* exceto = nullptr);

// The main window's status bar panels (1 to 4). The main window registers a
// writer and a reader; without a main window (tests) the texts are kept here.
void DefinePainel(int n, const QString& texto);
QString Painel(int n);
using EscritorPainel = std::function<void(int, const QString&)>;
void RegistraBarraStatus(EscritorPainel escritor);

// The main window's menu items by their names ("mnuCaixa"), so the login and
// the operator change can enable and disable them. nullptr when not
// registered.
void RegistraItem(const QString& nome, QAction* item);
QAction* Item(const QString& nome);
void LimpaItens();
}  // namespace Janelas

// One open instance per window class, as the old program's forms: Atual()
// gives the open window or nullptr; Obtem() creates it when needed. The
// window deletes itself when closed (WA_DeleteOnClose), which clears Atual();
// a window that has been closed but not deleted yet counts as gone, so a
// command that runs in the same event as the closing gets a new window.
namespace Janelas {
void MarcaFechamento(QWidget* janela);  // watches the window for its closing
bool Fechada(const QWidget* janela);
}  // namespace Janelas

template <class T>
class JanelaUnica {
 public:
  static T* Atual() {
    T* w = ponteiro().data();
    return w && !Janelas::Fechada(w) ? w : nullptr;
  }
  static T* Obtem() {
    if (!Atual()) {
      ponteiro() = new T();
      Janelas::MarcaFechamento(ponteiro().data());
    }
    return ponteiro().data();
  }

 private:
  static QPointer<T>& ponteiro() {
    static QPointer<T> p;
    return p;
  }
};

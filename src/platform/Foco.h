#pragma once
// What a change of the focus means to the control it reaches, for every
// window of the program.
//
// A control is entered (its "got focus" rule runs: a proposed date, a worked
// out amount, a message) when the attendant or the program moves the focus
// into it inside its window: Tab, Enter, a click, an access key, the program
// giving it the focus. The window becoming active again (another window or a
// message box closed over it, a click on its frame, Ctrl+Tab) gives the focus
// back to the control that had it: that is no new entering, and nothing typed
// there is changed; nor is the focus that a child window's frame, having
// taken it (a click on its title bar), hands straight back to the control it
// took it from. Likewise the control is not left when the attendant goes
// over to another window (a child window of the main window is a window of
// its own), nor when a click on its own window's title bar gives the frame
// the focus: the window keeps it as the control in use. Coming back by a
// click on that control is a return too: the press that itself brings the
// inactive window forward (in the same moment as its activation) does not
// reach a text box, so its caret and selection stay as they were left. A
// press into a window that was active already is a click.
// A move into a control that another window interrupted
// before the control was reached (a message box shown while the focus was on
// its way, from the leaving rule of the control before it) is still an
// entering when the focus reaches the control after the box.
//
// A box whose rule selects its whole text when entered (GravaErros::
// SelecionaTexto) does so when a click gives it the focus too: the press puts
// the caret where it fell after the focus came, so the whole text is selected
// again when the click is done, or before the first key typed into the box
// after the press, whichever comes first; a drag across the text selects
// what it covered, as in any text box.
class QEvent;
class QLineEdit;

namespace Foco {
// Installed once, on the application, before any window (the program's, the
// tests' and the benchmarks' main).
void Instala();

// For a FocusIn event: whether it enters the control (see above) rather than
// giving it the focus back as its window becomes active again.
bool Chegada(const QEvent* foco);
// For a FocusOut event: whether the control is left inside its window rather
// than its window losing the keyboard to another one (a child window of the
// main window counts as a window of its own) or to a menu.
bool Saida(const QEvent* foco);

// Selects the box's whole text; while a click is giving the box the focus,
// again once the click is done (see above).
void SelecionaTexto(QLineEdit* caixa);
}  // namespace Foco

#pragma once
// Access keys (Alt and the underlined letter of a caption) go to the window
// the attendant is working in before the main window's menu bar: the active
// child of the main window's MDI area, or the active window of its own (a
// tool window above the main window).
//
// Qt sees the menu bar's Alt+letter and the child's captions as shortcuts of
// the same top-level window: with both, the menu bar wins (Alt+A of
// "&Avulso" opened "&Ajuda") or neither acts. Here, when the active window has
// a visible, enabled control whose caption has that access key, the control
// acts as it does in a window where the key is its alone (a button is
// clicked, an option or check box is chosen, a labelled box gets the focus, a
// group box gives the focus to its first control, a tab is shown; with several
// such controls the focus moves to the next of them) and the menu bar does not
// get the key. Otherwise the menu bar gets it as before. Other keys (plain
// letters, function keys, Ctrl) are left alone.
//
// In every window, a button, option or check box pressed by its access key
// takes the focus before it acts, as a click of the mouse does: the box being
// left runs its leaving steps first, and the press goes through only if they
// left the button on and showed no message box.
namespace TeclasAcesso {
// Installs the rule for the whole program (once; later calls do nothing).
void Instala();
}  // namespace TeclasAcesso

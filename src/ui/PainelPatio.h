#pragma once
// Panel 2 of the main window's status bar while the desks are open. The entry
// desk and the exit desk each show their own text there (the yard count, and
// the entry desk the cash total too), worked out from the tables as they are
// now: when the desk opens, after every booking made anywhere while it is
// open, and when it becomes the active window again. With several desks open
// the panel shows the one worked in last; the key hints come back when the
// last desk closes.
#include <QString>
#include <functional>

class QWidget;

namespace PainelPatio {
// The key hints the main window shows when it loads.
QString DicaInicial();
// The shorter key hints, without the services key, shown when no desk is
// open any more.
QString Dica();

// The yard count of the counters row, as both desks' texts show it.
qint64 VeiculosNoPatio();

// A desk opens: texto works out its panel text from the tables as they are
// (it must not depend on the desk's boxes). The desk becomes the current one
// and the panel shows its text.
void Abre(QWidget* balcao, std::function<QString()> texto);
// A desk closes: the panel shows the text of the desk worked in before it,
// worked out afresh, or the key hints when no desk is left open.
void Fecha(QWidget* balcao);
// The current desk's text, worked out afresh, into the panel; nothing (and no
// reading of the tables) when no desk is open. Run after every group of
// writes committed on the program's connection.
void Atualiza();
}  // namespace PainelPatio

#pragma once
// What the sign-in windows hand over to once they are done. The program's
// shell fills these in at start-up (Inicio::InstalaPassagens): the sign-in
// windows never know the main window, the splash, the cash opening or the
// restricted windows they lead to. An empty one does nothing.
#include <QString>
#include <functional>

namespace Passagens {
// The login, before it records the operator: the main window exists (its
// load does the start-up housekeeping of the tables).
extern std::function<void()> PreparaPrincipal;
// The login, once the operator is recorded and the dialog closed: the main
// window shown, then the splash and the cash opening.
extern std::function<void()> AposLogin;
// The operator change, and the login that starts the session again on a
// restored database file, once the new operator is recorded and the dialog
// closed: the cash opening.
extern std::function<void()> AposTroca;
// The supervisor dialog, after a "TOTAL" user authorised: opens the
// restricted windows that were asked for (ModGloboVar::AbrirCancelaTicket,
// AbrirBaixaMens, AbrirSangria), for the operator authorised, and clears
// those requests. True when it opened one.
extern std::function<bool(const QString& operador)> AposAutorizacao;
}  // namespace Passagens

#pragma once
// The program's start: the hand-overs of the layers below the shell, then the
// connection, the login and the main window.

namespace Inicio {
// Tells the sign-in windows and the supervisor dialog which windows they lead
// to (Passagens): the main window, the splash, the cash opening and the
// restricted windows a supervisor authorises.
void InstalaPassagens();

// The whole run: the hand-overs, then the start-up (ConectaADO::Main) with the
// login shown modally and the main window shown after it. Returns the exit
// code of the program.
int Executa();
}  // namespace Inicio

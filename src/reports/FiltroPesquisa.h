#pragma once
// The key filter of the report prompts' search box, following a kind of
// value that the prompt may switch while it is open:
//   Numero: digits, ":", the blank and Enter pass; Backspace empties the box;
//   Data:   the same and "/";
//   Placa:  "-" is dropped, letters arrive in upper case, every other key passes;
//   Livre:  every key passes.
// Pasted text passes the same rules character by character; the box's context
// menu and dropping text on it are turned off.
#include <functional>

class QLineEdit;
class QObject;

namespace FiltroPesquisa {
enum class Tipo { Livre, Numero, Data, Placa };
// Installs the filter; tipo() is asked at every key.
void Instala(QLineEdit* campo, std::function<Tipo()> tipo);
}  // namespace FiltroPesquisa

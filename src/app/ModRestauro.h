#pragma once
// Putting another database file in place of the live one, and the session
// that starts again on it. Two commands replace the file: "Recuperar Backup"
// (the backup copy that leaving makes) and a manual copy whose destination is
// the database file itself. Both go through one step, in this order:
//   1. the operator of the operator record, read now, is of level "TOTAL";
//   2. no window of the program is open besides the main window (and the
//      window that asks): each would go on with rows read from the file
//      replaced, where the same code may name another row;
//   3. the operator says yes;
//   4. the file is copied beside the database and checked before anything is
//      replaced, and the data replaced is kept in a safety copy of its own
//      (ModArquivoBanco::SubstituiBanco);
//   5. the session starts again on the file put in place (ReiniciaSessao).
// The refusals of 1 and 2 are no error: nothing is logged, nothing changes.
#include <QString>
#include <functional>

class QWidget;

namespace ModRestauro {
// "Recuperar Backup".
void RecuperarBackup();

// The manual copy of origem onto the database file, asked from the copy
// window janela (which does not count as an open window). pergunta is the
// window's own question before it writes over an existing file (true for
// yes); progresso is called after each block copied. True when the database
// file was replaced (and the session started again).
bool CopiaSobreBanco(const QString& origem, const QWidget* janela, const std::function<bool()>& pergunta,
                     const std::function<void(qint64, qint64)>& progresso);

// The session starts again on the database file now in place, as a start-up
// starts one: the values the windows hand each other go back to their start,
// the main window loads again (caption, status panels, housekeeping) and the
// login follows, in which the operator the file names is the outgoing one,
// then the cash opening. The login can be neither dismissed nor timed out;
// its way out is the end of the program after the third failed try.
void ReiniciaSessao();
}  // namespace ModRestauro

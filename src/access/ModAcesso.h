#pragma once
// User accounts, the operator record and the menu rights by access level:
// the work shared by the login, the supervisor dialog, the operator change and
// the users windows.
#include <QString>
#include <QStringList>
#include <optional>

namespace ModAcesso {
// The two access levels; any other text is no level.
inline const QString kTotal = QStringLiteral("TOTAL");
inline const QString kParcial = QStringLiteral("PARCIAL");
bool NivelValido(const QString& nivel);

// Looks the user up by name (a bound parameter) and checks the typed password
// against the stored hash. Returns the account's level text (whatever it
// holds) when name and password match, else nothing. The shared cursor
// rsAcesso is left open on that name, standing on the matching row.
// A password holding a character that cannot be stored shows the password
// module's message and matches nothing.
std::optional<QString> ConfereUsuario(const QString& usuario, const QString& senha);

// Closes the first open cash period (Status False) of the operator: closing
// time now, Status True. Further open periods and those of other operators
// stay. Returns true when a period was closed.
bool FechaPeriodoAberto(const QString& operador);

// The operator record's name (its first row), read now; empty when it has no
// row.
QString OperadorRegistrado();

// The end of a shift, inside the caller's group of writes: the operator's
// first open cash period is closed (FechaPeriodoAberto) and the cash totals
// are emptied. The login, the operator change and leaving end the shift
// before them this way, so each shift's cash totals are its own, also after
// a run that did not end through leaving.
void EncerraTurno(const QString& operador);

// Writes the operator record: name, login time now and level. Its third
// column is never touched; a missing row is added.
void GravaOperador(const QString& nome, const QString& nivel);

// After a group of writes was rolled back: the shared cursors of users,
// operator, cash totals and cash periods back on their whole tables (errors
// ignored: the next window reconnects anyway).
void ReabreCursores();

// Rights checked when a restricted action runs, not only when its window
// opened: the operator may have changed since. True when the operator of the
// operator record, read now, is a user of level "TOTAL"; otherwise shows
// "Somente um usuário com nível de acesso TOTAL pode <acao>." and gives
// false.
bool ConfereTotal(const QString& acao);

// Menu items set by the login and by the operator change, in their order.
const QStringList& ItensLogin();
const QStringList& ItensTroca();
// Enables (level "TOTAL") or disables the main window's items of a list;
// items that are not registered are skipped.
void DefineDireitos(const QStringList& itens, const QString& nivel);
}  // namespace ModAcesso

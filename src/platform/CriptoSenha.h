#pragma once
// Passwords of the users. What is stored is a salted Argon2id hash of the
// upper-case password; a typed password is checked against it.
#include <QString>

namespace CriptoSenha {
// Returns the stored form of a typed password (empty for the empty password).
// A character that does not fit in one byte shows "O número para criptografar
// a senha excedeu o tamanho permitido, VERIFIQUE!!!" and gives the empty text.
QString CriptografaSenha(const QString& senha);
// True when the typed password matches the stored form.
bool ConfereSenha(const QString& digitada, const QString& armazenada);
// Tests make hashing cheap; never used by the program.
void DefineCustoMinimo(bool minimo);

// What the password boxes take: at most 15 characters, upper case, never the
// characters below nor control characters or characters outside Latin-1.
// Every password is typed, stored and compared in upper case.
constexpr int kLimite = 15;
// The characters the password boxes never take: Ctrl+C, Ctrl+V, Ctrl+X
// (codes 3, 22, 24), the apostrophe (39) and the acute accent (180).
const QString& Descartados();
// A text as the password boxes take it typed. A user name is stored this way,
// so it can always be typed at the login.
QString ComoNaSenha(const QString& texto);
}  // namespace CriptoSenha

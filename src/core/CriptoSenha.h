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
}  // namespace CriptoSenha

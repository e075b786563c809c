#pragma once
// The key handling of the password dialogs (login, supervisor, operator
// change), written once: Enter acts as Tab anywhere in the dialog; in both
// boxes Ctrl+C, Ctrl+V, Ctrl+X (codes 3, 22, 24), the apostrophe (39) and the
// acute accent (180) are dropped and every other character is turned into
// upper case as typed; each box takes at most 15 characters. Every password is
// typed, stored and compared in upper case.
#include <QString>
#include <QValidator>

#include "CriptoSenha.h"

class QLineEdit;
class QWidget;
class RotuloMensagem;

namespace TeclasSenha {
using CriptoSenha::ComoNaSenha;
using CriptoSenha::Descartados;
using CriptoSenha::kLimite;

// The dialog's key handling over its two boxes. Should a box ever hold more
// than the limit, its limit is set again and the message label shows
// "LIMITE DE CARACTERES".
void Instala(QWidget* dialogo, QLineEdit* usuario, QLineEdit* senha, RotuloMensagem* mensagem);

// The handling of one box alone (the windows that set a password use it, so
// that every stored password can be typed at the login).
void ProtegeCaixa(QLineEdit* caixa, RotuloMensagem* mensagem);

// Upper case as typed, dropping the given characters and control characters;
// nothing else (used by boxes that are not password boxes).
void Maiusculas(QLineEdit* caixa, const QString& descartados);
}  // namespace TeclasSenha

// Turns whatever reaches a box (typed, pasted, composed) into upper case and
// drops the given characters and every control character.
class ValidadorMaiusculas : public QValidator {
 public:
  ValidadorMaiusculas(QString descartados, QObject* pai) : QValidator(pai), descartados_(std::move(descartados)) {}
  State validate(QString& texto, int& pos) const override;

 private:
  QString descartados_;
};

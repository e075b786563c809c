#pragma once
// The rules every text box of the program applies to what reaches it, typed,
// pasted (Ctrl+V, Shift+Insert, the context menu, the middle button) or
// dropped: control characters never enter a box, nor characters outside
// Latin-1 (the program's texts and the receipt printer hold nothing else); a
// paste is cleaned by the box's own rules first and only then cut to the
// box's length, so a length always counts whole characters.
//
// InstalaEmTodas (called once by the program's and the tests' main) gives
// every QLineEdit these base rules when it is first shown, input boxes and
// editable lists included. A window whose box has further rules (upper case,
// characters dropped, only digits) states them with Aplica, usually in its
// constructor; the rules a key filter applies to typed keys go here too, so a
// paste follows them.
#include <QPointer>
#include <QString>
#include <QValidator>
#include <functional>
#include <optional>

class QLineEdit;

namespace EntradaTexto {
struct Regras {
  bool maiusculas = false;  // letters turn into upper case (where Latin-1 has it)
  QString descartados;      // characters dropped wherever they come from
  // Characters a paste keeps (what the box's key filter lets through when
  // typed); empty: every character. Texts the program itself writes into the
  // box are not held to it.
  std::function<bool(QChar)> aceita;
  bool semColar = false;  // the clipboard and drops never reach the box
};

// Character sets of the boxes that take numbers when typed.
bool Digito(QChar c);           // 0 to 9
bool DigitoOuBranco(QChar c);   // 0 to 9 and the blank

// The characters of the text a box keeps: without control characters,
// characters outside Latin-1 and the dropped ones; upper case when asked; a
// character the box does not accept (aceita) dropped too.
QString Limpa(const QString& texto, const Regras& regras = {}, bool comAceita = true);

// Number of characters (code points) of a text, never UTF-16 units.
qsizetype Caracteres(const QString& texto);
// The first n characters of a text; a character is never cut in half.
QString Corta(const QString& texto, qsizetype n);

// Gives the box these rules (replacing the ones it had): a validator over
// every change, which keeps any validator the box already had behind it, and
// the paste paths going through Cola.
void Aplica(QLineEdit* caixa, const Regras& regras = {});
// Whether the box holds rules of this module.
bool Protegida(const QLineEdit* caixa);

// Inserts a text at the caret (replacing the selection) as a paste: cleaned
// by the box's rules, then cut to what the box's length still takes.
void Cola(QLineEdit* caixa, const QString& texto);

// Every QLineEdit of the application gets the base rules when first shown
// (unless it has rules of its own by then).
void InstalaEmTodas();
}  // namespace EntradaTexto

// The validator Aplica installs.
class ValidadorEntrada : public QValidator {
 public:
  ValidadorEntrada(EntradaTexto::Regras regras, const QValidator* anterior, QObject* pai);
  State validate(QString& texto, int& pos) const override;
  void fixup(QString& texto) const override;
  const EntradaTexto::Regras& Regras() const { return regras_; }
  const QValidator* Anterior() const { return anterior_.data(); }

  // A paste key is on its way to the box (the window's own key filters may
  // still drop it): should the box paste, the pasted text is the clipboard's
  // cleaned by the rules, cut to what the length takes after the box's text
  // and selection as they were.
  void ColagemPendente(const QString& texto, const QString& antes, int inicio, int fim, int limite);
  void SemColagemPendente() { pendente_.reset(); }

 private:
  struct Colagem {
    QString texto, antes;
    int inicio = 0, fim = 0, limite = 0;
  };
  EntradaTexto::Regras regras_;
  QPointer<const QValidator> anterior_;
  static bool EColagem(const Colagem& c, const QString& texto);
  mutable std::optional<Colagem> pendente_;
};

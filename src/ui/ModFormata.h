#pragma once
// Typing masks, key filters and display forms of the date, phone, time and
// money boxes, shared by the registers, the report prompts and the query
// screen.
//
// Masks act on every change of the box's text, by its length, as the
// operator types (or as a program sets the text):
//   - date:  "/" appended when the text reaches 2 and 5 characters; from the
//            second "/" on the box takes at most 10 characters;
//   - phone: "-" appended when the text reaches 4 characters; from then on
//            the box takes at most 9 characters;
//   - time:  ":" appended when the text reaches 2 characters; from then on
//            the box takes at most 5 characters.
// The caret goes to the end of the text. A lowered limit stays lowered while
// the box exists.
//
// Key filters: digits and the characters given pass, and so do the space bar
// and Enter; Backspace empties the whole box; every other typed character is
// dropped. Text pasted into the box passes the same filter character by
// character (each character then goes through the mask as if typed); the
// box's context menu and dropping text on it are turned off.
#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

class QLineEdit;

namespace ModFormata {
// ---------------------------------------------------------------- masks
// What a mask makes of a text that has just changed: the text to show, or
// nothing when the mask leaves it alone; *limite gets the new length limit
// when the mask lowers it.
std::optional<QString> MascaraData(const QString& texto, int* limite = nullptr);
std::optional<QString> MascaraFone(const QString& texto, int* limite = nullptr);
std::optional<QString> MascaraHora(const QString& texto, int* limite = nullptr);

// Attach a mask to a box.
void InsereBarraData(QLineEdit* campo);
void InsereHifenFone(QLineEdit* campo);
void InsereDoisPontosHora(QLineEdit* campo);

// ---------------------------------------------------------------- key filters
// Digits, the given characters, the space bar and Enter pass; Backspace
// empties the box; pasted text is filtered the same way.
void FiltraTeclas(QLineEdit* campo, const QString& outros);
// Whether the filter lets the character through.
bool TeclaAceita(QChar c, const QString& outros);

// ---------------------------------------------------------------- display forms
// "dd/mm/yyyy" (always day/month/year, whatever the short-date setting).
QString FormataData(const QDate& data);
// A text that reads as a date (day/month/year), shown "dd/mm/yyyy"; any other
// text as it stands.
QString RefazData(const QString& texto);
// Reads a typed date (day/month/year); nothing when the text is no date.
std::optional<QDate> LeData(const QString& texto);
// The numeric pattern "0000-0000": a text made of digits only shows as its
// number with at least eight digits (zeros on the left) and a "-" before the
// last four; an empty text stays empty, any other text stays as it stands.
QString FormataFone(const QString& texto);
// "HH:MM", 24-hour clock.
QString FormataHora(const QTime& hora);
}  // namespace ModFormata

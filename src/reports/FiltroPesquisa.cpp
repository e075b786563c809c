/*
 * Attaches to a line edit a key filter that asks which kind of value it takes at every key press.
 * The filter then lets the key pass, swallows it, or inserts a cleaned version instead. Pasted
 * text goes through the same character filter one character at a time.
 */
#include "FiltroPesquisa.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

#include "ModFormata.h"

namespace FiltroPesquisa {
namespace {
class Filtro : public QObject {
 public:
  // Parented to the edit, the filter is deleted with it by Qt.
  Filtro(QLineEdit* campo, std::function<Tipo()> tipo) : QObject(campo), campo_(campo), tipo_(std::move(tipo)) {}

  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    const Tipo t = tipo_();
    // Paste is handled before the kind is checked, so even a Livre box gets clipboard text only
    // through Cola, which drops non-printing characters such as line breaks.
    if (k->matches(QKeySequence::Paste)) {
      Cola(QApplication::clipboard()->text(), t);
      return true;
    }
    if (t == Tipo::Livre) return false;
    if (k->key() == Qt::Key_Backspace) {
      if (t == Tipo::Placa) return false;  // deletes one character as usual
      campo_->clear();
      return true;
    }
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) return false;
    const QString texto = k->text();
    if (texto.isEmpty()) return false;  // arrows, Delete, Home, Tab...
    for (const QChar c : texto)
      if (!c.isPrint() && c != QLatin1Char(' ')) return false;  // control keys (Ctrl+A, ...)
    if (t == Tipo::Placa) {
      const QString limpo = Filtra(texto, t);
      // For Placa a key is rewritten rather than refused. A typed "a" inserts "A" and the original
      // key is swallowed; a hyphen is swallowed with nothing inserted; an unchanged key passes.
      if (limpo == texto) return false;
      if (!limpo.isEmpty()) campo_->insert(limpo);
      return true;
    }
    // Numero and Data never rewrite a key: it is swallowed when any of its characters fails
    // ModFormata::TeclaAceita.
    return Filtra(texto, t) != texto;
  }

 private:
  static QString Filtra(const QString& texto, Tipo t) {
    QString r;
    for (const QChar c : texto) {
      switch (t) {
        case Tipo::Livre: r += c; break;
        case Tipo::Numero:
          if (ModFormata::TeclaAceita(c, QStringLiteral(":"))) r += c;
          break;
        case Tipo::Data:
          if (ModFormata::TeclaAceita(c, QStringLiteral("/:"))) r += c;
          break;
        case Tipo::Placa:
          if (c != QLatin1Char('-')) r += c.toUpper();
          break;
      }
    }
    return r;
  }
  // Each accepted character goes in as if typed, so the prompt's mask acts on it.
  void Cola(const QString& texto, Tipo t) {
    // QPointer becomes null if the edit is destroyed during an insert, which ends the loop.
    QPointer<QLineEdit> campo(campo_);
    for (const QChar c : Filtra(texto, t)) {
      if (!campo) return;
      if (!c.isPrint()) continue;
      campo->insert(QString(c));
    }
  }

  QLineEdit* campo_;
  std::function<Tipo()> tipo_;
};
}  // namespace

void Instala(QLineEdit* campo, std::function<Tipo()> tipo) {
  // The context menu and dropping would put text in the box without any key press reaching the
  // filter.
  campo->setContextMenuPolicy(Qt::NoContextMenu);
  campo->setDragEnabled(false);
  campo->setAcceptDrops(false);
  campo->installEventFilter(new Filtro(campo, std::move(tipo)));
}
}  // namespace FiltroPesquisa

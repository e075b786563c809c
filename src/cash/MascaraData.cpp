/*
 * Filtro is a child of its line edit and also its event filter. It vets key presses and watches
 * text changes to insert slashes. anterior_ holds the previous length so Mudou can tell whether
 * the text grew. mudando_ keeps Mudou's own setText from re-running the slash logic.
 */
#include "MascaraData.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

namespace MascaraData {
namespace {
class Filtro : public QObject {
 public:
  // Parenting the filter to the box ties its life to the box. anterior_ starts from the text that
  // is already there.
  Filtro(QLineEdit* caixa, Opcoes o) : QObject(caixa), caixa_(caixa), o_(o), anterior_(caixa->text().size()) {
    if (o_.tamanhoInicial > 0) caixa_->setMaxLength(o_.tamanhoInicial);
    connect(caixa_, &QLineEdit::textChanged, this, [this](const QString& t) { Mudou(t); });
  }

  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    // Paste and cut shortcuts are swallowed.
    if (k->matches(QKeySequence::Paste) || k->matches(QKeySequence::Cut)) return true;
    if (k->key() == Qt::Key_Backspace) {
      // Clearing gives textChanged a length of 0, which is neither 2 nor 5, so no slash is added.
      caixa_->clear();
      return false;  // and then acts on the empty box
    }
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) return false;
    const QString t = k->text();
    // Control characters such as Tab and Delete pass through.
    if (t.isEmpty() || t.at(0).unicode() < 32) return false;  // movement keys
    for (const QChar c : t) {
      const bool aceito = (c.isDigit() && c.unicode() < 128) || c == QLatin1Char('/') || c == QLatin1Char(' ') ||
                          (o_.aceitaHifen && c == QLatin1Char('-'));
      // One refused character drops the whole key press.
      if (!aceito) return true;
    }
    return false;
  }

 private:
  void Mudou(const QString& t) {
    const qsizetype antes = anterior_;
    anterior_ = t.size();
    if (mudando_) return;
    const bool cresceu = t.size() > antes;
    // Typing "1" then "2" gives "12", which grew from 1, so it becomes "12/". The inner
    // textChanged only records anterior_ as 3. With soAoCrescer false, deleting "12/45/" down to
    // "12/45" adds the slash back.
    if ((t.size() == 2 || t.size() == 5) && (cresceu || !o_.soAoCrescer)) {
      mudando_ = true;
      // The limit is raised before setText, because a lower tamanhoInicial such as 5 would
      // otherwise cut off the added slash.
      if (t.size() == 5) caixa_->setMaxLength(10);
      caixa_->setText(t + QLatin1Char('/'));
      caixa_->setCursorPosition(static_cast<int>(t.size()) + 1);
      mudando_ = false;
    }
  }

  QLineEdit* caixa_;
  Opcoes o_;
  qsizetype anterior_;
  bool mudando_ = false;
};
}  // namespace

void Instala(QLineEdit* caixa, Opcoes opcoes) {
  // With the context menu and drops off, text can enter only by typing through the filter.
  caixa->setContextMenuPolicy(Qt::NoContextMenu);
  caixa->setAcceptDrops(false);
  caixa->installEventFilter(new Filtro(caixa, opcoes));
}
}  // namespace MascaraData

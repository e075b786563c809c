#include "TeclasSenha.h"

#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMouseEvent>

#include "Dialogos.h"

QValidator::State ValidadorMaiusculas::validate(QString& texto, int& pos) const {
  QString saida;
  saida.reserve(texto.size());
  int novaPos = pos;
  for (int i = 0; i < texto.size(); ++i) {
    const QChar c = texto.at(i);
    if (descartados_.contains(c) || c.category() == QChar::Other_Control) {
      if (i < pos) --novaPos;
      continue;
    }
    saida.append(c.toUpper());
  }
  texto = saida;
  pos = novaPos;
  return Acceptable;
}

namespace {
// Drops at the key what the password boxes never take, so such a key has no
// effect at all (it does not even replace a selection), and keeps the
// clipboard out of the boxes.
class FiltroSenha : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::KeyPress:
      case QEvent::ShortcutOverride: {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->matches(QKeySequence::Copy) || k->matches(QKeySequence::Cut) || k->matches(QKeySequence::Paste))
          return Descarta(e);
        const Qt::KeyboardModifiers ctrl = k->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
        if (ctrl && (k->key() == Qt::Key_C || k->key() == Qt::Key_V || k->key() == Qt::Key_X)) return Descarta(e);
        if (k->key() == Qt::Key_Apostrophe || k->key() == Qt::Key_acute) return Descarta(e);
        for (QChar c : k->text())
          if (TeclasSenha::Descartados().contains(c)) return Descarta(e);
        return false;
      }
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
        // the middle button pastes the selection on X11
        return static_cast<QMouseEvent*>(e)->button() == Qt::MiddleButton;
      default:
        return false;
    }
  }

 private:
  static bool Descarta(QEvent* e) {
    // A shortcut override is let through unaccepted, so the key press that
    // follows comes here and is dropped.
    return e->type() == QEvent::KeyPress;
  }
};

void Limita(QLineEdit* caixa, RotuloMensagem* mensagem) {
  caixa->setMaxLength(TeclasSenha::kLimite);
  QObject::connect(caixa, &QLineEdit::textChanged, caixa, [caixa, mensagem](const QString& t) {
    if (t.size() <= TeclasSenha::kLimite) return;
    caixa->setMaxLength(TeclasSenha::kLimite);
    if (mensagem) mensagem->Mostra("LIMITE DE CARACTERES");
  });
}
}  // namespace

namespace TeclasSenha {
const QString& Descartados() {
  static const QString d = QString(QChar(3)) + QChar(22) + QChar(24) + QChar(39) + QChar(180);
  return d;
}

void Maiusculas(QLineEdit* caixa, const QString& descartados) {
  caixa->setValidator(new ValidadorMaiusculas(descartados, caixa));
}

void ProtegeCaixa(QLineEdit* caixa, RotuloMensagem* mensagem) {
  Maiusculas(caixa, Descartados());
  caixa->installEventFilter(new FiltroSenha(caixa));
  caixa->setContextMenuPolicy(Qt::NoContextMenu);
  caixa->setAcceptDrops(false);
  caixa->setDragEnabled(false);
  Limita(caixa, mensagem);
}

void Instala(QWidget* dialogo, QLineEdit* usuario, QLineEdit* senha, RotuloMensagem* mensagem) {
  ProtegeCaixa(usuario, mensagem);
  ProtegeCaixa(senha, mensagem);
  Dialogos::EnterComoTab(dialogo);
}
}  // namespace TeclasSenha

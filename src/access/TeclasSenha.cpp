#include "TeclasSenha.h"

#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMouseEvent>

#include "Dialogos.h"
#include "EntradaTexto.h"

QValidator::State ValidadorMaiusculas::validate(QString& texto, int& pos) const {
  const EntradaTexto::Regras regras{.maiusculas = true, .descartados = descartados_};
  const QString inicio = EntradaTexto::Limpa(texto.left(pos), regras);
  texto = inicio + EntradaTexto::Limpa(texto.mid(pos), regras);
  pos = static_cast<int>(inicio.size());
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
void Maiusculas(QLineEdit* caixa, const QString& descartados) {
  EntradaTexto::Aplica(caixa, {.maiusculas = true, .descartados = descartados});
}

void ProtegeCaixa(QLineEdit* caixa, RotuloMensagem* mensagem) {
  EntradaTexto::Aplica(caixa, {.maiusculas = true, .descartados = Descartados(), .semColar = true});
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

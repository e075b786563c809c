#include "EntradaTexto.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <algorithm>

namespace {
const char* const kMarca = "cantiluz_entrada";

bool Latin1(char32_t c) { return c <= 0xFF; }

// Watches one box: the paste paths, and a validator set over ours later.
class FiltroEntrada : public QObject {
 public:
  explicit FiltroEntrada(QLineEdit* caixa) : QObject(caixa), caixa_(caixa) {}
  bool eventFilter(QObject* alvo, QEvent* e) override;

 private:
  ValidadorEntrada* Validador() const {
    return const_cast<ValidadorEntrada*>(dynamic_cast<const ValidadorEntrada*>(caixa_->validator()));
  }
  const EntradaTexto::Regras* Regras() const {
    ValidadorEntrada* v = Validador();
    return v ? &v->Regras() : nullptr;
  }
  bool Recusa() const {
    const EntradaTexto::Regras* r = Regras();
    return caixa_->isReadOnly() || !caixa_->isEnabled() || (r && r->semColar);
  }
  QLineEdit* caixa_;
};

bool FiltroEntrada::eventFilter(QObject* alvo, QEvent* e) {
  if (alvo != caixa_) return false;
  // A box deleted while it has the focus loses it in QWidget's destructor,
  // when its QLineEdit part is already gone: it is then a bare QWidget, and
  // its validator is not to be asked for.
  if (!qobject_cast<QLineEdit*>(alvo)) return false;
  switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::FocusOut:
      // A paste key that nobody acted on is forgotten at the next input.
      if (ValidadorEntrada* v = Validador()) v->SemColagemPendente();
      break;
    default:
      break;
  }
  switch (e->type()) {
    case QEvent::FocusIn:
      // A validator set by a window after ours goes behind ours again.
      if (!Regras()) EntradaTexto::Aplica(caixa_, {});
      return false;
    case QEvent::KeyPress: {
      auto* k = static_cast<QKeyEvent*>(e);
      if (!k->matches(QKeySequence::Paste)) return false;
      if (Recusa()) return true;
      // The window's own key filters still see the key and may drop it; if
      // the box pastes, the validator makes the paste follow the rules.
      if (ValidadorEntrada* v = Validador()) {
        const int inicio = caixa_->hasSelectedText() ? caixa_->selectionStart() : caixa_->cursorPosition();
        const int fim = caixa_->hasSelectedText() ? caixa_->selectionEnd() : inicio;
        v->ColagemPendente(QGuiApplication::clipboard()->text(), caixa_->text(), inicio, fim, caixa_->maxLength());
      }
      return false;
    }
    case QEvent::MouseButtonRelease: {
      auto* m = static_cast<QMouseEvent*>(e);
      if (m->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection()) return false;
      if (!Recusa()) {
        caixa_->setCursorPosition(caixa_->cursorPositionAt(m->position().toPoint()));
        EntradaTexto::Cola(caixa_, QGuiApplication::clipboard()->text(QClipboard::Selection));
      }
      return true;
    }
    case QEvent::Drop: {
      auto* d = static_cast<QDropEvent*>(e);
      if (d->source() == caixa_) return false;  // a move inside the box holds nothing new
      if (!Recusa() && d->mimeData() && d->mimeData()->hasText()) {
        caixa_->setCursorPosition(caixa_->cursorPositionAt(d->position().toPoint()));
        EntradaTexto::Cola(caixa_, d->mimeData()->text());
        d->acceptProposedAction();
      } else {
        d->ignore();
      }
      return true;
    }
    case QEvent::ContextMenu: {
      if (caixa_->contextMenuPolicy() != Qt::DefaultContextMenu) return false;
      auto* c = static_cast<QContextMenuEvent*>(e);
      QMenu* menu = caixa_->createStandardContextMenu();
      if (!menu) return false;
      // The menu's paste item: the line edit's own "&Paste" (translated as Qt
      // translates it), with or without the paste key beside it (the key is
      // left out where shortcuts are not shown in context menus, or when an
      // application shortcut takes the key). Left to the line edit, the paste
      // would be cut to the box's length before the rules clean it.
      const QString tecla = QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
      const QString colar = QLineEdit::tr("&Paste");
      for (QAction* a : menu->actions()) {
        if (a->isSeparator() || (a->text().section(QLatin1Char('\t'), 0, 0) != colar && !a->text().endsWith(tecla)))
          continue;
        QObject::disconnect(a, nullptr, caixa_, nullptr);
        if (Recusa()) {
          a->setEnabled(false);
        } else {
          QPointer<QLineEdit> caixa(caixa_);
          QObject::connect(a, &QAction::triggered, caixa_, [caixa]() {
            if (caixa) EntradaTexto::Cola(caixa, QGuiApplication::clipboard()->text());
          });
        }
      }
      menu->setAttribute(Qt::WA_DeleteOnClose);
      menu->popup(c->globalPos());
      return true;
    }
    default:
      return false;
  }
}

// Gives the base rules to every box when it is first polished.
class InstaladorGeral : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* alvo, QEvent* e) override {
    if (e->type() != QEvent::Polish) return false;
    auto* caixa = qobject_cast<QLineEdit*>(alvo);
    if (!caixa || EntradaTexto::Protegida(caixa) || caixa->property(kMarca).toBool()) return false;
    // A spin box keeps its own validator over numbers.
    if (qobject_cast<QAbstractSpinBox*>(caixa->parentWidget())) return false;
    EntradaTexto::Aplica(caixa, {});
    return false;
  }
};
}  // namespace

ValidadorEntrada::ValidadorEntrada(EntradaTexto::Regras regras, const QValidator* anterior, QObject* pai)
    : QValidator(pai), regras_(std::move(regras)), anterior_(anterior) {}

// Whether a change of the box's text is the box's own paste of the pending
// text: the text around the selection kept, and in its place the whole
// pasted text or the part of it the length took. A window's key filter that
// drops the paste key and inserts characters of its own makes other changes,
// which are validated as typed.
bool ValidadorEntrada::EColagem(const Colagem& c, const QString& texto) {
  const QString prefixo = c.antes.left(c.inicio);
  const QString sufixo = c.antes.mid(c.fim);
  if (texto.size() < prefixo.size() + sufixo.size() || !texto.startsWith(prefixo) || !texto.endsWith(sufixo))
    return false;
  const QString meio = texto.mid(prefixo.size(), texto.size() - prefixo.size() - sufixo.size());
  if (meio == c.texto) return true;
  return c.texto.startsWith(meio) && meio.size() == c.limite - (prefixo.size() + sufixo.size());
}

void ValidadorEntrada::ColagemPendente(const QString& texto, const QString& antes, int inicio, int fim, int limite) {
  pendente_ = Colagem{texto, antes, inicio, fim, limite};
}

QValidator::State ValidadorEntrada::validate(QString& texto, int& pos) const {
  if (pendente_ && EColagem(*pendente_, texto)) {
    // The box has just pasted: the paste is made again from the clipboard's
    // text, cleaned first and only then cut to the length.
    const Colagem c = *pendente_;
    pendente_.reset();
    const QString fica = c.antes.left(c.inicio) + c.antes.mid(c.fim);
    const QString colado =
        EntradaTexto::Corta(EntradaTexto::Limpa(c.texto, regras_), c.limite - EntradaTexto::Caracteres(fica));
    texto = c.antes.left(c.inicio) + colado + c.antes.mid(c.fim);
    pos = static_cast<int>(c.inicio + colado.size());
  }
  // What stays before the caret tells where the caret goes.
  const qsizetype antes = std::clamp<qsizetype>(pos, 0, texto.size());
  const QString inicio = EntradaTexto::Limpa(texto.left(antes), regras_, false);
  texto = inicio + EntradaTexto::Limpa(texto.mid(antes), regras_, false);
  pos = static_cast<int>(inicio.size());
  if (anterior_) return anterior_->validate(texto, pos);
  return Acceptable;
}

void ValidadorEntrada::fixup(QString& texto) const {
  if (anterior_) anterior_->fixup(texto);
}

namespace EntradaTexto {
bool Digito(QChar c) { return c >= u'0' && c <= u'9'; }
bool DigitoOuBranco(QChar c) { return Digito(c) || c == u' '; }

QString Limpa(const QString& texto, const Regras& regras, bool comAceita) {
  QString saida;
  saida.reserve(texto.size());
  for (char32_t c : texto.toUcs4()) {
    if (!Latin1(c)) continue;  // lone halves of a pair included
    QChar q(static_cast<char16_t>(c));
    if (q.category() == QChar::Other_Control) continue;
    if (regras.descartados.contains(q)) continue;
    if (regras.maiusculas) {
      const QChar m = q.toUpper();
      if (Latin1(m.unicode())) q = m;  // 'ÿ' and 'µ' have no upper case in Latin-1
      if (regras.descartados.contains(q)) continue;
    }
    if (comAceita && regras.aceita && !regras.aceita(q)) continue;
    saida.append(q);
  }
  return saida;
}

qsizetype Caracteres(const QString& texto) { return texto.toUcs4().size(); }

QString Corta(const QString& texto, qsizetype n) {
  const QList<uint> pontos = texto.toUcs4();
  if (pontos.size() <= n) return texto;
  return QString::fromUcs4(reinterpret_cast<const char32_t*>(pontos.constData()), n < 0 ? 0 : n);
}

void Aplica(QLineEdit* caixa, const Regras& regras) {
  if (!caixa) return;
  const QValidator* anterior = caixa->validator();
  if (auto* nosso = dynamic_cast<const ValidadorEntrada*>(anterior)) {
    anterior = nosso->Anterior();
    if (nosso->parent() == caixa) const_cast<ValidadorEntrada*>(nosso)->deleteLater();
  }
  caixa->setValidator(new ValidadorEntrada(regras, anterior, caixa));
  if (!caixa->property(kMarca).toBool()) {
    caixa->setProperty(kMarca, true);
    caixa->installEventFilter(new FiltroEntrada(caixa));
  }
  // What the box held before goes through the rules too; a text the rules
  // keep as it is stays untouched, with its selection.
  const QString limpo = EntradaTexto::Limpa(caixa->text(), regras, false);
  if (limpo != caixa->text()) caixa->setText(limpo);
}

bool Protegida(const QLineEdit* caixa) {
  return caixa && dynamic_cast<const ValidadorEntrada*>(caixa->validator()) != nullptr;
}

void Cola(QLineEdit* caixa, const QString& texto) {
  if (!caixa || caixa->isReadOnly()) return;
  auto* v = dynamic_cast<const ValidadorEntrada*>(caixa->validator());
  const Regras regras = v ? v->Regras() : Regras{};
  QString limpo = Limpa(texto, regras);
  // What the length still takes once the selection is replaced.
  const qsizetype livre = caixa->maxLength() - (Caracteres(caixa->text()) - Caracteres(caixa->selectedText()));
  limpo = Corta(limpo, livre);
  if (limpo.isEmpty() && !caixa->hasSelectedText()) return;
  caixa->insert(limpo);
}

void InstalaEmTodas() {
  static InstaladorGeral* instalador = nullptr;
  if (instalador || !qApp) return;
  instalador = new InstaladorGeral(qApp);
  qApp->installEventFilter(instalador);
}
}  // namespace EntradaTexto

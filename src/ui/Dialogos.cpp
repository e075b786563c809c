#include "Dialogos.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMovie>
#include <QPalette>
#include <QPixmap>
#include <QStyle>
#include <QScreen>
#include <QShowEvent>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

#include "Relogio.h"

RotuloMensagem::RotuloMensagem(const QString& texto, QWidget* pai) : QLabel(texto, pai) {
  setAlignment(Qt::AlignCenter);
  QFont f = font();
  f.setBold(true);
  setFont(f);
}

void RotuloMensagem::Mostra(const QString& texto) {
  setText(texto);
  // Painted with the window's next paint. Painting now (repaint) would paint
  // the whole window at every message; a pause that follows a message, which
  // blocks the event loop, paints the windows waiting for a paint first.
  if (isVisible()) update();
  emit Mostrou(texto);
}

RotuloMensagem::Forma RotuloMensagem::FormaAtual() const {
  Forma f;
  f.fonte = font();
  f.estilo = style();
  f.alinhamento = static_cast<int>(alignment());
  f.margem = margin();
  f.recuo = indent();
  f.quebra = wordWrap() ? 1 : 0;
  f.formato = static_cast<int>(textFormat());
  f.moldura = frameStyle() * 1000 + frameWidth();
  f.politica = static_cast<int>(sizePolicy().horizontalPolicy()) * 100 + static_cast<int>(sizePolicy().verticalPolicy());
  f.margens = contentsMargins();
  return f;
}

const RotuloMensagem::Medida& RotuloMensagem::Medidas() const {
  ensurePolished();
  const Forma agora = FormaAtual();
  if (!(agora == forma_)) {
    medidas_.clear();
    forma_ = agora;
  }
  const QString t = text();
  if (const auto it = medidas_.constFind(t); it != medidas_.constEnd()) return *it;
  if (medidas_.size() >= 64) medidas_.clear();
  return *medidas_.insert(t, Medida{QLabel::sizeHint(), QLabel::minimumSizeHint()});
}

QSize RotuloMensagem::sizeHint() const {
  if (!pixmap().isNull() || movie()) return QLabel::sizeHint();
  return Medidas().ideal;
}

QSize RotuloMensagem::minimumSizeHint() const {
  if (!pixmap().isNull() || movie()) return QLabel::minimumSizeHint();
  return Medidas().minima;
}

namespace {
// Turns Enter (either key) into Tab for the watched controls.
class FiltroEnter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* alvo, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) ||
        (k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
      return false;
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(alvo, &tab);
    return true;
  }
};

// The message row: the label alone in a layout of its own, held at its size
// once shown in a window of fixed size (a widget whose minimum and maximum
// sizes are equal does not pass its layout's requests on to the window),
// painting its own background. The label is then held at its size as well:
// a label of fixed size asks no layout of its row at each new text.
class LinhaMensagem : public QWidget {
 public:
  explicit LinhaMensagem(QWidget* rotulo) : QWidget(rotulo->parentWidget()), rotulo_(rotulo) {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(rotulo);
    setSizePolicy(rotulo->sizePolicy());
    // The label fills its place with the window's colour itself: a new text
    // then repaints the label alone, not the window and the row under it.
    rotulo->setAutoFillBackground(true);
  }

 protected:
  void showEvent(QShowEvent* e) override {
    QWidget::showEvent(e);
    // The window's layout has given the row its place before the row shows.
    const QWidget* janela = parentWidget();
    if (janela && janela->minimumSize() == janela->maximumSize() && minimumSize() != maximumSize()) {
      setFixedSize(size());
      layout()->activate();
      if (rotulo_ && rotulo_->parentWidget() == this) rotulo_->setFixedSize(rotulo_->size());
    }
  }

 private:
  QPointer<QWidget> rotulo_;
};
}  // namespace

namespace Dialogos {
QWidget* LinhaDaMensagem(QWidget* rotulo) { return new LinhaMensagem(rotulo); }

int LarguraDoTitulo(const QWidget* janela) {
  QFont f = janela->font();
  f.setBold(true);
  return QFontMetrics(f).horizontalAdvance(janela->windowTitle()) + 120;
}

void Posiciona(QWidget* janela, int topo, int esquerda, int altura, int largura) {
  janela->setFixedSize(std::max(Twips(largura), LarguraDoTitulo(janela)), Twips(altura));
  janela->move(Twips(esquerda), Twips(topo));
}

void Centraliza(QWidget* janela, int altura, int largura) {
  janela->setFixedSize(std::max(Twips(largura), LarguraDoTitulo(janela)), Twips(altura));
  if (QScreen* tela = QGuiApplication::primaryScreen()) {
    QRect r = janela->frameGeometry();
    r.moveCenter(tela->availableGeometry().center());
    janela->move(r.topLeft());
  }
}

void EnterComoTab(QWidget* janela) {
  auto* filtro = new FiltroEnter(janela);
  for (QWidget* w : janela->findChildren<QWidget*>())
    if (w->focusPolicy() != Qt::NoFocus) w->installEventFilter(filtro);
}

void FocoPorTeclado(QWidget* w) {
  if (w) w->window()->setAttribute(Qt::WA_KeyboardFocusChange);
}

QFont FonteTahoma(QWidget* janela) {
  QFont fonte(QStringLiteral("Tahoma"));
  fonte.setPointSizeF(9.75);
  fonte.setBold(true);
  janela->setFont(fonte);
  return fonte;
}

void PintaVerde(QWidget* caixa) {
  if (!caixa) return;
  QPalette p = caixa->palette();
  p.setColor(QPalette::Base, QColor(192, 255, 192));
  caixa->setPalette(p);
}

bool Preenchido(QLineEdit* caixa, RotuloMensagem* mensagem, const QString& aviso, int pausa) {
  if (!caixa->text().isEmpty()) return true;
  mensagem->Mostra(aviso);
  if (pausa > 0) Pausa(pausa);
  caixa->setFocus();
  return false;
}
}  // namespace Dialogos

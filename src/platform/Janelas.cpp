#include "Janelas.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QCache>
#include <QComboBox>
#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHash>
#include <QIcon>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QLabel>
#include <QLayout>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFocusEvent>
#include <QThread>
#include <QWindow>
#include <QBackingStore>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QGuiApplication>
#include <QApplication>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QStyleOption>
#include <optional>

#ifdef CANTILUZ_COM_XCB
#include <xcb/xcb.h>
#endif

namespace {
QPointer<QMdiArea> g_area;
QString g_paineis[5];
Janelas::EscritorPainel g_escritor;
QHash<QString, QPointer<QAction>> g_itens;
Janelas::GanchoModal g_gancho;

// Ends a local event loop when the watched window hides or is destroyed.
class Vigia : public QObject {
 public:
  Vigia(QWidget* w, QEventLoop* loop) : loop_(loop) { w->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Hide || e->type() == QEvent::Close) {
      if (e->type() == QEvent::Hide) loop_->quit();
    }
    return false;
  }

 private:
  QEventLoop* loop_;
};
}  // namespace

namespace {
const char* const kImovel = "cantiluz_imovel";

// A window shown modelessly that is closed while it has the keyboard gives
// it back to the window that was active when it was shown, else to the main
// window.
class DevolveAoFechar : public QObject {
 public:
  DevolveAoFechar(QWidget* janela, QWidget* anterior) : QObject(janela), anterior_(anterior) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::Hide || e->spontaneous()) return false;
    auto* janela = static_cast<QWidget*>(o);
    if (!janela->isWindow() || QApplication::activeWindow() != janela) return false;
    QWidget* dono = anterior_ && anterior_ != janela && anterior_->isVisible() ? anterior_.data() : nullptr;
    if (!dono && g_area) dono = g_area->window();
    Janelas::DevolveTeclado(dono, janela);
    return false;
  }

 private:
  QPointer<QWidget> anterior_;
};

// A window's layout request (at every change of a label's text, for one)
// is seen by its child frame too, which then works out again where its
// borders and buttons are, eliding its caption a dozen times. A frame of
// fixed size never changes them, so its window's layout requests stop at
// the window's own layout, which has already done its work when the
// window's filters see the request.
class SoOLayout : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::LayoutRequest; }
};

// Keeps the watched window where it was when shown.
class Pino : public QObject {
 public:
  explicit Pino(QWidget* w, bool soJanela) : QObject(w), soJanela_(soJanela) {}
  void Fixa(const QPoint& lugar) {
    lugar_ = lugar;
    posto_ = true;
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* w = static_cast<QWidget*>(o);
    if (soJanela_ && !w->isWindow()) return false;  // inside a frame: the frame is pinned
    if (e->type() == QEvent::Show) {
      Fixa(w->pos());
    } else if (e->type() == QEvent::Move && posto_ && !repondo_ && w->isVisible() && w->pos() != lugar_) {
      repondo_ = true;
      w->move(lugar_);
      repondo_ = false;
    }
    return false;
  }

 private:
  bool soJanela_;
  QPoint lugar_;
  bool posto_ = false;
  bool repondo_ = false;
};
}  // namespace

namespace {
// Marks a window that closed with WA_DeleteOnClose: it is about to be deleted.
class VigiaFechamento : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Hide) {
      auto* w = static_cast<QWidget*>(o);
      if (w->testAttribute(Qt::WA_DeleteOnClose) && !w->isVisible()) {
        // Hidden by a close: the deletion is pending. A plain hide of a
        // window that stays alive does not come with a close.
        if (w->property("cantiluz_fechando").toBool()) w->setProperty("cantiluz_fechada", true);
      }
    } else if (e->type() == QEvent::Close) {
      o->setProperty("cantiluz_fechando", true);
    } else if (e->type() == QEvent::Show) {
      o->setProperty("cantiluz_fechando", false);
      o->setProperty("cantiluz_fechada", false);
    } else if (e->type() == QEvent::DeferredDelete && Janelas::Fechada(static_cast<QWidget*>(o))) {
      // Qt paints after its other posted events, so a window closed by a
      // button would be taken apart before the window under it shows what
      // the button did: the other windows are painted first.
      Janelas::MostraAgora();
    }
    return false;
  }
};
}  // namespace

namespace Janelas {
void MarcaFechamento(QWidget* janela) {
  if (janela) janela->installEventFilter(new VigiaFechamento(janela));
}
bool Fechada(const QWidget* janela) { return janela && janela->property("cantiluz_fechada").toBool(); }

void DefineAreaMdi(QMdiArea* area) { g_area = area; }
QMdiArea* AreaMdi() { return g_area.data(); }

// The frame of a child inside the main window follows the frame the window
// asked for itself: its title and buttons come from its own window flags, its
// place from where it moved itself, and a window of fixed size (a fixed
// border) keeps that size as the outer size of its frame and cannot be
// resized, maximised or minimised beyond what its flags allow.
Qt::WindowFlags MolduraFilho(Qt::WindowFlags proprias) {
  if (proprias & Qt::FramelessWindowHint) return Qt::SubWindow | Qt::FramelessWindowHint;
  if (!(proprias & Qt::CustomizeWindowHint)) return Qt::SubWindow;
  Qt::WindowFlags f = Qt::SubWindow | Qt::CustomizeWindowHint;
  f |= proprias & (Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  // The close box of a child frame is drawn with its system menu.
  if (f & Qt::WindowCloseButtonHint) f |= Qt::WindowSystemMenuHint;
  return f;
}

namespace {
// The program's style keeps the standard icons it has drawn: a child frame
// asks for some fifty of them (its buttons and menu) each time one opens, and
// the style would draw them again every time. Icons asked for with an option
// (whose state may change them) are not kept.
// It also keeps the frame of a text box once drawn: the base style draws it
// as an antialiased rounded outline, which costs more than the rest of the
// box, and the frame is the same for every box of the same size, state and
// colours. The kept frame is drawn over the box exactly where the base style
// would draw it.
// A drawing the style keeps: painted straight (no scaling or rotation) and
// not larger than `maximo`.
bool Guardavel(const QPainter* p, const QRect& r, const QSize& maximo) {
  return p && p->device() && p->transform().type() <= QTransform::TxTranslate && !r.isEmpty() &&
         r.width() <= maximo.width() && r.height() <= maximo.height();
}

// The name a kept drawing is found by: its kind, then what it depends on,
// each number stored as four characters and each text after its length,
// with no formatting (a name is made at every paint of the control).
class Chave {
 public:
  explicit Chave(QLatin1StringView tipo) {
    nome_.reserve(128);
    nome_ += tipo;
  }
  Chave& operator<<(quint64 n) {
    const QChar partes[4] = {QChar(static_cast<char16_t>(n)), QChar(static_cast<char16_t>(n >> 16)),
                             QChar(static_cast<char16_t>(n >> 32)), QChar(static_cast<char16_t>(n >> 48))};
    nome_.append(partes, 4);
    return *this;
  }
  Chave& operator<<(const QString& texto) {
    *this << static_cast<quint64>(texto.size());
    nome_ += texto;
    return *this;
  }
  // A font by its full description, worked out once per font.
  Chave& operator<<(const QFont& fonte) {
    static QHash<QFont, QString> chaves;
    auto it = chaves.constFind(fonte);
    if (it == chaves.constEnd()) {
      if (chaves.size() > 256) chaves.clear();
      it = chaves.insert(fonte, fonte.key());
    }
    return *this << *it;
  }
  QString& Nome() { return nome_; }

 private:
  QString nome_;
};

// Copies a kept drawing to r. Copied in bands of a few rows: the painting
// engine hands a taller copy to other threads and waits for them, which costs
// this thread more than doing the copy itself.
// Only the bands the paint can reach are copied: a widget repainted under a
// small control would copy a whole tall drawing band by band for nothing.
void CopiaGuardado(QPainter* p, const QRect& r, const QPixmap& desenho) {
  const qreal escala = desenho.devicePixelRatio();
  QRect alcance = r;
  if (const QPaintEngine* motor = p->paintEngine(); motor && !motor->systemClip().isEmpty()) {
    bool inversivel = false;
    const QTransform volta = p->deviceTransform().inverted(&inversivel);
    if (inversivel) alcance &= volta.mapRect(motor->systemClip().boundingRect()).adjusted(-1, -1, 1, 1);
  }
  if (p->hasClipping()) alcance &= p->clipBoundingRect().toAlignedRect().adjusted(-1, -1, 1, 1);
  constexpr int kFaixa = 32;
  for (int y = 0; y < r.height(); y += kFaixa) {
    const int altura = std::min(kFaixa, r.height() - y);
    if (!alcance.intersects(QRect(r.left(), r.top() + y, r.width(), altura))) continue;
    p->drawPixmap(QRect(r.left(), r.top() + y, r.width(), altura), desenho,
                  QRectF(0, y * escala, r.width() * escala, altura * escala));
  }
}

// Draws through `desenha` (given a painter and the rectangle at the origin)
// into a pixmap of r's size, transparent where nothing is drawn.
QPixmap Desenha(QPainter* p, const QRect& r, const std::function<void(QPainter*, const QRect&)>& desenha) {
  const qreal escala = p->device()->devicePixelRatio();
  QPixmap desenho(r.size() * escala);
  desenho.setDevicePixelRatio(escala);
  desenho.fill(Qt::transparent);
  QPainter pd(&desenho);
  pd.setFont(p->font());
  desenha(&pd, QRect(QPoint(0, 0), r.size()));
  pd.end();
  return desenho;
}

// Draws through `desenha` into a pixmap kept in Qt's pixmap cache under
// `chave` and the device's scale, the first time; then copies the kept
// pixmap to r.
void DesenhaGuardado(QPainter* p, const QRect& r, Chave& chave,
                     const std::function<void(QPainter*, const QRect&)>& desenha) {
  chave << static_cast<quint64>(qRound64(p->device()->devicePixelRatio() * 1000));
  const QString& nome = chave.Nome();
  QPixmap desenho;
  if (!QPixmapCache::find(nome, &desenho)) {
    desenho = Desenha(p, r, desenha);
    QPixmapCache::insert(nome, desenho);
  }
  CopiaGuardado(p, r, desenho);
}

// A drawing kept only where something was drawn: a text in a wide label
// covers a small part of it, and copying the whole transparent rest costs
// more than the text. `onde` is the part's place in the drawing.
struct Recorte {
  QPixmap desenho;
  QRect onde;
};
// Never destroyed: its pixmaps must not outlive the application object.
QCache<QString, Recorte>& Recortes() {
  static auto* c = new QCache<QString, Recorte>(4 * 1024 * 1024);  // bytes of pixmaps
  return *c;
}

// As DesenhaGuardado, keeping only the part of the drawing where something
// was drawn (at a device scale of one; at others the whole drawing).
void DesenhaRecortado(QPainter* p, const QRect& r, Chave& chave,
                      const std::function<void(QPainter*, const QRect&)>& desenha) {
  if (p->device()->devicePixelRatio() != 1.0) {
    DesenhaGuardado(p, r, chave, desenha);
    return;
  }
  const QString& nome = chave.Nome();
  const Recorte* guardado = Recortes().object(nome);
  if (!guardado) {
    const QPixmap inteiro = Desenha(p, r, desenha);
    const QImage imagem = inteiro.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int x0 = imagem.width(), y0 = imagem.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < imagem.height(); ++y) {
      const auto* linha = reinterpret_cast<const QRgb*>(imagem.constScanLine(y));
      for (int x = 0; x < imagem.width(); ++x) {
        if (qAlpha(linha[x]) == 0) continue;
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = y;
      }
    }
    auto* novo = new Recorte;
    if (x1 >= 0) {
      novo->onde = QRect(QPoint(x0, y0), QPoint(x1, y1));
      novo->desenho = inteiro.copy(novo->onde);
    }
    const qint64 custo = static_cast<qint64>(novo->onde.width()) * novo->onde.height() * 4 + 64;
    if (!Recortes().insert(nome, novo, custo)) {  // larger than the whole cache: not kept
      CopiaGuardado(p, r, inteiro);
      return;
    }
    guardado = Recortes().object(nome);
    if (!guardado) return;
  }
  if (!guardado->onde.isEmpty()) CopiaGuardado(p, guardado->onde.translated(r.topLeft()), guardado->desenho);
}

// A text box standing alone: not the editor inside a spin box or a combo
// box, whose panel the base style draws differently.
bool PainelSimples(const QWidget* w) {
  const QWidget* pai = w ? w->parentWidget() : nullptr;
  return qobject_cast<const QLineEdit*>(w) && !qobject_cast<const QAbstractSpinBox*>(pai) &&
         !qobject_cast<const QComboBox*>(pai);
}

// Whether the painter is moved by whole pixels only: a kept drawing copied
// there lands on the same pixels as drawing it would.
bool TranslacaoInteira(const QPainter* p) {
  const QTransform& t = p->transform();
  return t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy());
}

// The focus mark: a dotted rectangle one pixel wide, every other pixel set,
// black over a light colour and white over a dark one (a selected item's),
// so an attendant sees at once which control the next key goes to. The base
// style draws only a faint tinted frame, and only when the focus came by the
// keyboard: a control given the focus by the program or a click looked the
// same as without it.
void MarcaDeFoco(const QStyleOption* opcao, QPainter* p) {
  const auto* f = qstyleoption_cast<const QStyleOptionFocusRect*>(opcao);
  const QColor fundo =
      f && f->backgroundColor.isValid() ? f->backgroundColor : opcao->palette.color(QPalette::Window);
  const QRect& r = opcao->rect;
  if (r.width() < 2 || r.height() < 2) return;
  p->save();
  p->setRenderHint(QPainter::Antialiasing, false);
  p->setPen(Qt::NoPen);
  p->setBrush(QBrush(fundo.lightness() >= 128 ? Qt::black : Qt::white, Qt::Dense4Pattern));
  p->setBrushOrigin(r.topLeft());
  p->drawRect(QRect(r.left(), r.top(), r.width(), 1));
  p->drawRect(QRect(r.left(), r.bottom(), r.width(), 1));
  p->drawRect(QRect(r.left(), r.top() + 1, 1, r.height() - 2));
  p->drawRect(QRect(r.right(), r.top() + 1, 1, r.height() - 2));
  p->restore();
}

class EstiloComIcones : public QProxyStyle {
 public:
  explicit EstiloComIcones(const QString& base) : QProxyStyle(base) {}
  void drawPrimitive(PrimitiveElement pe, const QStyleOption* opcao, QPainter* p, const QWidget* w) const override {
    // Asked for by the controls holding the focus (options, check boxes,
    // buttons, the current item of a list), however the focus came.
    if (pe == PE_FrameFocusRect && opcao && p) {
      MarcaDeFoco(opcao, p);
      return;
    }
    // A button's face is a rounded, antialiased gradient worked out from
    // the palette at every paint (and a button is painted at each press,
    // release and change of focus): kept once drawn, by size, state, kind
    // (default, flat) and colours.
    if (pe == PE_PanelButtonCommand && opcao && Guardavel(p, opcao->rect, QSize(1000, 200)) && TranslacaoInteira(p)) {
      const auto* b = qstyleoption_cast<const QStyleOptionButton*>(opcao);
      Chave chave(QLatin1StringView("cantiluz-botao"));
      chave << opcao->rect.width() << opcao->rect.height() << opcao->state.toInt()
            << (b ? static_cast<quint64>(b->features.toInt()) + 1 : 0) << opcao->palette.cacheKey()
            << static_cast<quint64>(opcao->direction);
      PrimitivoGuardado<QStyleOptionButton>(pe, opcao, chave, p, w);
      return;
    }
    const bool caixa = pe == PE_FrameLineEdit && opcao && Guardavel(p, opcao->rect, QSize(2000, 400));
    // A text box's whole panel (its base filled with rounded corners, then
    // its frame) is kept likewise: every box cleared or filled is drawn
    // again. Only a plain box's: inside a spin box or a combo box the base
    // style leaves the panel to the control around it.
    if (pe == PE_PanelLineEdit && opcao && Guardavel(p, opcao->rect, QSize(2000, 400)) && TranslacaoInteira(p) &&
        PainelSimples(w) && opcao->palette.base().style() == Qt::SolidPattern) {
      const auto* f = qstyleoption_cast<const QStyleOptionFrame*>(opcao);
      const QPalette& pal = opcao->palette;
      Chave chave(QLatin1StringView("cantiluz-painel"));
      chave << opcao->rect.width() << opcao->rect.height() << opcao->state.toInt() << pal.color(QPalette::Window).rgba()
            << pal.color(QPalette::Highlight).rgba() << pal.color(QPalette::Base).rgba()
            << static_cast<quint64>(opcao->direction) << (f ? static_cast<quint64>(f->lineWidth) + 1 : 0)
            << (f ? static_cast<quint64>(f->midLineWidth) : 0) << (f ? static_cast<quint64>(f->features.toInt()) : 0);
      PrimitivoGuardado<QStyleOptionFrame>(pe, opcao, chave, p, w);
      return;
    }
    // A group box's frame is drawn from a picture stretched to the box's size
    // (drawn over several threads on a tall box): kept once drawn.
    const bool grupo = pe == PE_FrameGroupBox && opcao && Guardavel(p, opcao->rect, QSize(1600, 1200));
    if (!caixa && !grupo) {
      QProxyStyle::drawPrimitive(pe, opcao, p, w);
      return;
    }
    const QPalette& pal = opcao->palette;
    Chave chave(QLatin1StringView(caixa ? "cantiluz-moldura" : "cantiluz-grupo"));
    chave << opcao->rect.width() << opcao->rect.height() << opcao->state.toInt() << pal.color(QPalette::Window).rgba()
          << pal.color(QPalette::Highlight).rgba() << pal.color(QPalette::Base).rgba()
          << static_cast<quint64>(opcao->direction);
    if (grupo) {
      // The base style leaves room above the frame for the title, by the
      // title's font, or less when the box has no title.
      const auto* g = qobject_cast<const QGroupBox*>(w);
      chave << opcao->fontMetrics.height() << (g && !g->isCheckable() && g->title().isEmpty() ? 1 : 0);
    }
    PrimitivoGuardado<QStyleOptionFrame>(pe, opcao, chave, p, w);
  }
  // The base style marks a focused button only by tinting its outline, and
  // only when the focus came by the keyboard: the button gets the dotted
  // mark inside its face, as the options and check boxes do. Drawn twice
  // (should the base style draw it too) it lands on the same pixels.
  void drawControl(ControlElement ce, const QStyleOption* opcao, QPainter* p, const QWidget* w) const override {
    QProxyStyle::drawControl(ce, opcao, p, w);
    if (ce == CE_PushButton && opcao && p && (opcao->state & State_HasFocus)) {
      QStyleOptionFocusRect marca;
      marca.QStyleOption::operator=(*opcao);
      marca.rect = subElementRect(SE_PushButtonFocusRect, opcao, w);
      MarcaDeFoco(&marca, p);
    }
  }
  // The title bar of a child frame is drawn again at every change of focus
  // inside it (each button pressed, each box left), and always alike while its
  // size, caption, state and colours stay: the drawn bar is kept and copied.
  void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* opcao, QPainter* p,
                          const QWidget* w) const override {
    // A focused drop-down list gets the dotted mark around its text, however
    // the focus came (the base style tints its outline, and only when the
    // focus came by the keyboard).
    const auto* lista = qstyleoption_cast<const QStyleOptionComboBox*>(opcao);
    if (cc == CC_ComboBox && lista && p && (lista->state & State_HasFocus) && !lista->editable) {
      QProxyStyle::drawComplexControl(cc, lista, p, w);
      QStyleOptionFocusRect marca;
      marca.QStyleOption::operator=(*lista);
      marca.rect = subControlRect(CC_ComboBox, lista, SC_ComboBoxEditField, w).adjusted(-2, 2, 0, -2);
      MarcaDeFoco(&marca, p);
      return;
    }
    // A scroll bar is drawn with lines and gradients the length of the bar,
    // which the painting engine spreads over several threads when the bar is
    // tall: each list or grid cleared or filled draws it again alike while
    // its size, range, position and state stay. Kept once drawn.
    const auto* barraRolagem = qstyleoption_cast<const QStyleOptionSlider*>(opcao);
    if (cc == CC_ScrollBar && barraRolagem && Guardavel(p, barraRolagem->rect, QSize(2000, 2000))) {
      const QStyleOptionSlider& b = *barraRolagem;
      Chave chave(QLatin1StringView("cantiluz-rolagem"));
      chave << b.rect.width() << b.rect.height() << b.state.toInt() << static_cast<quint64>(b.orientation)
            << b.minimum << b.maximum << b.sliderPosition << b.sliderValue << b.pageStep << b.singleStep
            << (b.upsideDown ? 1 : 0) << b.subControls.toInt() << b.activeSubControls.toInt() << b.palette.cacheKey()
            << static_cast<quint64>(b.direction);
      ComplexoGuardado(cc, b, chave, p, w);
      return;
    }
    // A group box measures its title (shaping the text) several times at
    // every paint to place it, though neither changes: a box without a check
    // box is kept whole once drawn (frame and title).
    const auto* grupo = qstyleoption_cast<const QStyleOptionGroupBox*>(opcao);
    if (cc == CC_GroupBox && grupo && !(grupo->subControls & SC_GroupBoxCheckBox) &&
        Guardavel(p, grupo->rect, QSize(1600, 1200)) && TranslacaoInteira(p)) {
      const QStyleOptionGroupBox& g = *grupo;
      Chave chave(QLatin1StringView("cantiluz-caixa-grupo"));
      chave << g.rect.width() << g.rect.height() << g.state.toInt() << g.subControls.toInt()
            << static_cast<quint64>(g.features.toInt()) << static_cast<quint64>(g.textAlignment.toInt())
            << g.textColor.rgba64() << static_cast<quint64>(g.lineWidth) << static_cast<quint64>(g.midLineWidth)
            << g.palette.cacheKey() << static_cast<quint64>(g.direction) << g.fontMetrics.height() << p->font()
            << g.text;
      ComplexoGuardado(cc, g, chave, p, w);
      return;
    }
    const auto* barra = qstyleoption_cast<const QStyleOptionTitleBar*>(opcao);
    if (cc != CC_TitleBar || !barra || !Guardavel(p, barra->rect, QSize(4000, 200))) {
      QProxyStyle::drawComplexControl(cc, opcao, p, w);
      return;
    }
    Chave chave(QLatin1StringView("cantiluz-titulo"));
    chave << barra->rect.width() << barra->rect.height() << barra->state.toInt() << barra->titleBarState
          << barra->titleBarFlags.toInt() << barra->subControls.toInt() << barra->activeSubControls.toInt()
          << barra->palette.cacheKey() << barra->icon.cacheKey() << p->font() << barra->text;
    ComplexoGuardado(cc, *barra, chave, p, w);
  }
  // The texts of buttons, labels, check boxes and group boxes are laid out
  // (shaped) anew at every paint, which costs more than the rest of the
  // control: a desk's message or a button's caption is drawn again many
  // times a minute with the same text, font, size and colour. The drawn
  // text is kept and copied. Glyphs may reach a little outside the
  // rectangle, so the kept drawing has a margin around it.
  void drawItemText(QPainter* p, const QRect& r, int flags, const QPalette& pal, bool habilitado, const QString& texto,
                    QPalette::ColorRole papel) const override {
    const QBrush tinta = papel == QPalette::NoRole ? (p ? p->pen().brush() : QBrush()) : pal.brush(papel);
    const int margem = p ? p->fontMetrics().height() / 2 + 2 : 0;
    const QRect area = r.adjusted(-margem, -margem, margem, margem);
    if (texto.isEmpty() || (flags & Qt::TextDontClip) || tinta.style() != Qt::SolidPattern ||
        !Guardavel(p, area, QSize(2000, 400)) || p->opacity() != 1.0 ||
        p->compositionMode() != QPainter::CompositionMode_SourceOver || !TranslacaoInteira(p)) {
      QProxyStyle::drawItemText(p, r, flags, pal, habilitado, texto, papel);
      return;
    }
    Chave chave(QLatin1StringView("cantiluz-texto"));
    chave << r.width() << r.height() << flags << tinta.color().rgba64() << (habilitado ? 1 : 0)
          << pal.color(QPalette::Light).rgba64() << p->background().color().rgba64() << p->renderHints().toInt()
          << static_cast<quint64>(p->layoutDirection()) << p->font() << texto;
    DesenhaRecortado(p, area, chave, [&](QPainter* pd, const QRect&) {
      pd->setRenderHints(p->renderHints());
      pd->setLayoutDirection(p->layoutDirection());
      pd->setBackground(p->background());
      pd->setPen(QPen(tinta, p->pen().widthF()));
      QProxyStyle::drawItemText(pd, QRect(QPoint(margem, margem), r.size()), flags, pal, habilitado, texto, papel);
    });
  }
  QIcon standardIcon(StandardPixmap sp, const QStyleOption* opcao, const QWidget* w) const override {
    if (opcao) return QProxyStyle::standardIcon(sp, opcao, w);
    const auto it = icones_.constFind(sp);
    if (it != icones_.constEnd()) return *it;
    const QIcon icone = QProxyStyle::standardIcon(sp, nullptr, w);
    icones_.insert(sp, icone);
    return icone;
  }

 private:
  // What the base style draws of an element, kept under `chave`: drawn once
  // with a copy of its option (of the element's own kind when it is one)
  // placed at the kept drawing's origin, then copied. The copy lives on the
  // stack in its own type: QStyleOption's destructor is not virtual, so an
  // option of a derived kind cannot be deleted through a QStyleOption pointer.
  template <class Opcao>
  void PrimitivoGuardado(PrimitiveElement pe, const QStyleOption* opcao, Chave& chave, QPainter* p,
                         const QWidget* w) const {
    const auto* propria = qstyleoption_cast<const Opcao*>(opcao);
    DesenhaGuardado(p, opcao->rect, chave, [&](QPainter* pd, const QRect& r) {
      if (propria) {
        Opcao copia(*propria);
        copia.rect = r;
        QProxyStyle::drawPrimitive(pe, &copia, pd, w);
      } else {
        QStyleOption copia(*opcao);
        copia.rect = r;
        QProxyStyle::drawPrimitive(pe, &copia, pd, w);
      }
    });
  }
  template <class Opcao>
  void ComplexoGuardado(ComplexControl cc, const Opcao& opcao, Chave& chave, QPainter* p, const QWidget* w) const {
    DesenhaGuardado(p, opcao.rect, chave, [&](QPainter* pd, const QRect& r) {
      Opcao copia(opcao);
      copia.rect = r;
      QProxyStyle::drawComplexControl(cc, &copia, pd, w);
    });
  }
  mutable QHash<int, QIcon> icones_;
};
}  // namespace

// The frame of a child window inside the main window.
//
// Whenever the window becomes active again (another child closed, Ctrl+Tab,
// a click on its frame), the focus goes back to the control that had it when
// the window was left, however the attendant moved around inside it before.
// Qt's frame gets this wrong in two ways. It keeps the reason it last took
// the focus itself: a Tab round through a window passes the frame (the last
// control hands the focus to the frame, which hands it on to the first), and
// from then on every return to the window moved the focus one control past
// the one in use. And it keeps the control to go back to until it gives the
// focus back itself: a window made active by a click straight into one of
// its controls kept the old one, and went back to it later however far the
// attendant had moved. The frame here remembers the control
// that last had the focus inside it and gives it back itself.
//
// A frame also repaints its whole border and title bar at every change of
// focus inside it, even while it is already the active frame and nothing on
// them changes: each button pressed or box left costs a frame's drawing.
// The frame is told of a focus change only when it can change something:
// the frame itself takes the focus, or the focus enters a frame not yet
// active. Where Qt offers no such hook the frame keeps its own handling.
class MolduraMdi : public QMdiSubWindow {
 public:
  explicit MolduraMdi(Qt::WindowFlags flags) : QMdiSubWindow(nullptr, flags) {
    proprio_ = QObject::disconnect(qApp, SIGNAL(focusChanged(QWidget*, QWidget*)), this,
                                   SLOT(_q_processFocusChanged(QWidget*, QWidget*)));
    foco_ = connect(qApp, &QApplication::focusChanged, this, &MolduraMdi::FocoMudou);
    // Made active by the area (another child closed, Ctrl+Tab, a window
    // shown) with the focus elsewhere: Qt would now choose the control.
    ativacao_ = connect(this, &QMdiSubWindow::aboutToActivate, this, [this] {
      QWidget* foco = QApplication::focusWidget();
      if (foco && (foco == this || isAncestorOf(foco))) return;
      if (isActiveWindow()) DevolveFoco();
    });
  }
  // Qt's frame still makes itself inactive as it is taken apart, which moves
  // the focus: nothing of this class may hear it then.
  ~MolduraMdi() override {
    disconnect(foco_);
    disconnect(ativacao_);
  }

 protected:
  void focusInEvent(QFocusEvent* e) override {
    razao_ = e->reason();
    QMdiSubWindow::focusInEvent(e);
  }
  // The reason the frame took the focus counts only while it holds it: Qt
  // would act on a Tab long gone at the next activation.
  void focusOutEvent(QFocusEvent* e) override {
    QMdiSubWindow::focusOutEvent(e);
    QFocusEvent esquecida(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QMdiSubWindow::focusInEvent(&esquecida);
  }

 private:
  bool Aceita(const QWidget* w) const {
    return w && w != this && isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
           w->focusPolicy() != Qt::NoFocus;
  }
  // Gives the focus to the control that had it when the window was left: the
  // window's own focus child while it has one (also set by the window while
  // it was not active), else the control that last had the focus, which Qt
  // takes from the window when it makes it inactive. It comes back as the
  // window becomes active again, no new entering of the control.
  // When that control can no longer take the focus (it hid itself as it lost
  // the focus, as the paid-flag list of the customer register does, or was
  // disabled or deleted), the focus goes to the next control after it in the
  // window's own order, as Tab would take it there; never to a control Qt
  // remembers from an earlier visit. False when nothing in the window can
  // take the focus; Qt then chooses.
  bool DevolveFoco() {
    QWidget* alvo = widget() ? widget()->focusWidget() : nullptr;
    if (!Aceita(alvo)) alvo = ultimo_;
    if (Aceita(alvo)) {
      if (!alvo->hasFocus()) alvo->setFocus(Qt::ActiveWindowFocusReason);
      return alvo->hasFocus();
    }
    alvo = Seguinte(ultimo_ ? ultimo_.data() : widget());
    if (!alvo) return false;
    alvo->setFocus(Qt::TabFocusReason);
    return alvo->hasFocus();
  }
  // The first control after `de` in the window's tab order that can take the
  // focus by Tab.
  QWidget* Seguinte(QWidget* de) const {
    if (!de || !widget()) return nullptr;
    for (QWidget* w = de->nextInFocusChain(); w && w != de; w = w->nextInFocusChain()) {
      if (!widget()->isAncestorOf(w)) continue;
      if (Aceita(w) && (w->focusPolicy() & Qt::TabFocus)) return w;
    }
    return nullptr;
  }
  void FocoMudou(QWidget* antes, QWidget* agora) {
    if (!agora || (agora != this && !isAncestorOf(agora))) return;
    if (agora != this) ultimo_ = agora;
    if (!proprio_) return;  // Qt's own slot hears every change
    if (agora != this && windowState().testFlag(Qt::WindowActive)) return;
    // A click on the frame (its title bar or border) gives it the focus:
    // it goes on to the control in use.
    if (agora == this && razao_ == Qt::MouseFocusReason && DevolveFoco()) return;
    QMetaObject::invokeMethod(this, "_q_processFocusChanged", Qt::DirectConnection, Q_ARG(QWidget*, antes),
                              Q_ARG(QWidget*, agora));
  }

  QMetaObject::Connection foco_, ativacao_;
  bool proprio_ = false;  // Qt's focus slot replaced by FocoMudou
  Qt::FocusReason razao_ = Qt::ActiveWindowFocusReason;
  QPointer<QWidget> ultimo_;
};

void InstalaEstilo() {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  if (dynamic_cast<EstiloComIcones*>(QApplication::style())) return;
  QApplication::setStyle(new EstiloComIcones(QApplication::style()->name()));
}

void MostraFilho(QWidget* janela) {
  if (!janela) return;
  if (g_area) {
    InstalaEstilo();
    QPointer<QWidget> focoInicial;
    const QPointer<QWidget> vivo(janela);
    std::optional<QString> titulo;
    QMdiSubWindow* sub = nullptr;
    for (QMdiSubWindow* s : g_area->subWindowList())
      if (s->widget() == janela) sub = s;
    if (!sub) {
      // What the window set for itself at its load, read before it moves
      // into the frame.
      const QPoint lugar = janela->pos();
      const bool fixa = janela->minimumSize() == janela->maximumSize();
      const QSize externo = janela->maximumSize();
      const Qt::WindowFlags proprias = janela->windowFlags();
      // The control the window gave the focus at its load: moving into the
      // frame takes it away.
      focoInicial = janela->focusWidget();

      // The frame elides its caption again at every step of its set-up
      // (reparenting, style, size, place, showing: over a hundred times);
      // with no caption yet each is free. The caption is given once, when
      // the frame is in place.
      titulo = janela->windowTitle();
      janela->setWindowTitle(QString());
      sub = new MolduraMdi(MolduraFilho(proprias));
      sub->setAttribute(Qt::WA_DeleteOnClose);
      sub->setWidget(janela);
      g_area->addSubWindow(sub);
      if ((proprias & Qt::WindowType_Mask) == Qt::Tool) {
        // A tool-window frame carries no icon before its caption.
        QPixmap vazio(16, 16);
        vazio.fill(Qt::transparent);
        sub->setWindowIcon(QIcon(vazio));
      } else {
        sub->setWindowIcon(janela->windowIcon());
      }
      if (fixa) {
        sub->setOption(QMdiSubWindow::RubberBandResize, false);
        sub->ensurePolished();
        const QMargins m = sub->contentsMargins();
        const QSize bordas(m.left() + m.right(), m.top() + m.bottom());
        // The size asked for is the outer size; the contents never get less
        // room than their controls need.
        // Inside a frame the layout margins are those of a child widget.
        if (janela->layout()) janela->layout()->invalidate();
        const QSize dentro = (externo - bordas).expandedTo(janela->minimumSizeHint());
        janela->setFixedSize(dentro);
        sub->setFixedSize(dentro + bordas);
        janela->installEventFilter(new SoOLayout(sub));
      }
      sub->move(lugar);
      if (janela->property(kImovel).toBool()) {
        auto* pino = new Pino(sub, false);
        pino->Fixa(lugar);
        sub->installEventFilter(pino);
      }
      QObject::connect(janela, &QObject::destroyed, sub, [sub]() { sub->deleteLater(); });
    }
    sub->show();
    janela->show();
    if (titulo && vivo) {
      // Unless the window gave itself another caption while it was shown.
      if (janela->windowTitle().isEmpty()) janela->setWindowTitle(*titulo);
      sub->setWindowTitle(janela->windowTitle());
    }
    g_area->setActiveSubWindow(sub);
    sub->raise();
    if (focoInicial && janela->isAncestorOf(focoInicial) && focoInicial->isVisibleTo(janela))
      focoInicial->setFocus(Qt::OtherFocusReason);
  } else {
    AjustaMoldura(janela);
    janela->show();
    janela->raise();
  }
}

DicasMoldura DicasDaMoldura(Qt::WindowFlags flags, bool imovel) {
  DicasMoldura d;
  const Qt::WindowFlags botoes =
      Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
  if (!(flags & Qt::CustomizeWindowHint) || !(flags & Qt::WindowTitleHint) || (flags & botoes) ||
      (flags & Qt::FramelessWindowHint))
    return d;
  d.aplica = true;
  d.decoracoes = kMwmDecorBorda | kMwmDecorTitulo;
  d.funcoes = imovel ? 0 : kMwmFuncaoMover;
  return d;
}

namespace {
#ifdef CANTILUZ_COM_XCB
// The connection to the X server; nullptr on any other platform.
xcb_connection_t* ConexaoX11() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

void EscreveDicas(QWidget* janela) {
  if (!janela->isWindow()) return;
  const DicasMoldura d = DicasDaMoldura(janela->windowFlags(), janela->property("cantiluz_imovel").toBool());
  if (!d.aplica) return;
  xcb_connection_t* c = ConexaoX11();
  if (!c) return;
  static const char nome[] = "_MOTIF_WM_HINTS";
  xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof nome - 1, nome), nullptr);
  if (!r) return;
  const xcb_atom_t atomo = r->atom;
  free(r);
  // flags (functions and decorations given), functions, decorations, input mode, status
  const quint32 dicas[5] = {1u | 2u, d.funcoes, d.decoracoes, 0, 0};
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(janela->winId()), atomo, atomo, 32, 5,
                      dicas);
  xcb_flush(c);
}
#else
void EscreveDicas(QWidget*) {}
#endif

// Writes the hints again whenever Qt writes its own (window made again,
// flags changed) and before the window is shown.
class VigiaMoldura : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::WinIdChange || e->type() == QEvent::Show)
      EscreveDicas(static_cast<QWidget*>(o));
    return false;
  }
};
}  // namespace

void MostraAgora() {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  // Layouts first (a grown label gets its room), then the paints the windows
  // have asked for: only what changed is drawn again, not whole windows.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
#ifdef CANTILUZ_COM_XCB
  xcb_connection_t* c = ConexaoX11();
  if (!c) return;
  xcb_flush(c);
  // A round trip: the server has handled every request sent before it.
  free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
#endif
}

namespace {
#ifdef CANTILUZ_COM_XCB
// Waits until the window just hidden is off the screen: the server has
// handled the hiding (the round trips below come after it) and the window
// manager has taken away the frame it drew around the window (unmapped or
// destroyed it; it does so before handing the window back to the root). At
// most a quarter of a second, for a window manager that never does. Called
// while the window still exists: Qt destroys a closed window's native window
// right after hiding it.
void EsperaSairDaTela(QWidget* janela) {
  xcb_connection_t* c = janela->internalWinId() ? ConexaoX11() : nullptr;
  if (!c) return;
  // The parent of a window; 0 when it is gone or is the root.
  auto pai = [c](xcb_window_t w) -> xcb_window_t {
    xcb_query_tree_reply_t* r = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
    if (!r) return 0;
    const xcb_window_t p = r->parent == r->root ? 0 : r->parent;
    free(r);
    return p;
  };
  // The frame: the window's ancestor just below the root.
  xcb_window_t moldura = pai(static_cast<xcb_window_t>(janela->internalWinId()));
  if (!moldura) return;
  for (xcb_window_t acima = pai(moldura); acima; acima = pai(moldura)) moldura = acima;
  QElapsedTimer espera;
  espera.start();
  for (;;) {
    xcb_get_window_attributes_reply_t* a =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, moldura), nullptr);
    const bool visivel = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
    free(a);
    if (!visivel || espera.elapsed() >= 250) return;
    QThread::msleep(2);
  }
}
#else
void EsperaSairDaTela(QWidget*) {}
#endif

// Paints the windows a covering window leaves when its code hides it.
class VigiaDescoberta : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Hide && !e->spontaneous()) {
      auto* fechada = static_cast<QWidget*>(o);
      if (fechada->isWindow() && !fechada->isVisible()) Repinta(fechada);
    }
    return false;
  }

 private:
  static void Repinta(QWidget* fechada) {
    // Where it was, with room for a frame the window manager drew around it.
    const QRect area = fechada->frameGeometry().adjusted(-48, -48, 48, 48);
    EsperaSairDaTela(fechada);
    std::vector<QPointer<QWidget>> cobertas;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w == fechada || !w->isVisible() || w->isMinimized() || fechada->isAncestorOf(w)) continue;
      const Qt::WindowType tipo = w->windowType();
      if (tipo == Qt::Popup || tipo == Qt::ToolTip || tipo == Qt::Desktop) continue;
      if (!w->frameGeometry().intersects(area)) continue;
      w->update();
      cobertas.emplace_back(w);
    }
    MostraAgora();
    // On X11 (Xvfb with openbox) that painting did not reach the part the box
    // uncovered, which kept the box until the expose was handled: what the
    // window holds is sent there as the expose would send it.
    for (const QPointer<QWidget>& w : cobertas) {
      if (!w || !w->isVisible() || !w->backingStore() || !w->windowHandle()) continue;
      const QRegion parte = QRegion(QRect(w->mapFromGlobal(area.topLeft()), area.size())) & w->rect();
      if (!parte.isEmpty()) w->backingStore()->flush(parte, w->windowHandle());
    }
    MostraAgora();
  }
};
}  // namespace

void RepintaAoEsconder(QWidget* janela) {
  if (!janela || !qobject_cast<QApplication*>(QCoreApplication::instance()) ||
      janela->property("cantiluz_repinta").toBool())
    return;
  janela->setProperty("cantiluz_repinta", true);
  janela->installEventFilter(new VigiaDescoberta(janela));
}

void AjustaMoldura(QWidget* janela) {
  if (!janela || !janela->isWindow() || QGuiApplication::platformName() != QLatin1String("xcb")) return;
  if (!janela->property("cantiluz_moldura").toBool()) {
    janela->setProperty("cantiluz_moldura", true);
    janela->installEventFilter(new VigiaMoldura(janela));
  }
  // Written before the window is mapped, when the window manager reads them.
  janela->winId();
  EscreveDicas(janela);
}

void MostraModal(QWidget* janela) {
  if (!janela) return;
  if (g_gancho) {
    janela->show();
    g_gancho(janela);
    return;
  }
  QPointer<QWidget> w(janela);
  // The window that had the keyboard before: a window without a parent gives
  // the window manager nothing to hand the focus back to when it closes, and
  // the keys typed next would be lost.
  const QPointer<QWidget> anterior(QApplication::activeWindow());
  janela->setWindowModality(Qt::ApplicationModal);
  RepintaAoEsconder(janela);
  AjustaMoldura(janela);
  janela->show();
  QEventLoop loop;
  Vigia vigia(janela, &loop);
  QObject::connect(janela, &QObject::destroyed, &loop, &QEventLoop::quit);
  if (w && w->isVisible()) loop.exec();
  DevolveTeclado(anterior, w);
}

void DevolveTeclado(QWidget* dono, QWidget* fechada) {
  if (!dono || dono == fechada || !dono->isVisible() || Fechada(dono)) return;
  QWidget* janela = dono->window();
  // Another modal window up meanwhile keeps the keyboard; the window that
  // showed the box may itself be modal.
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != janela && modal != fechada) return;
  if (QApplication::activeWindow() == janela) return;
  janela->activateWindow();
}
void DefineGanchoModal(GanchoModal g) { g_gancho = std::move(g); }
GanchoModal GanchoModalAtual() { return g_gancho; }

void Imovel(QWidget* janela) {
  if (!janela || janela->property(kImovel).toBool()) return;
  janela->setProperty(kImovel, true);
  janela->installEventFilter(new Pino(janela, true));
}

void MostraSemModal(QWidget* janela) {
  if (!janela) return;
  // A tool window has no task-bar entry: made transient for the main window,
  // the window manager keeps it above it, so the main window coming to the
  // front (after a box or a dialog closes) cannot bury it out of reach. It
  // stays a top-level window where it placed itself.
  if (g_area && (janela->windowFlags() & Qt::WindowType_Mask) == Qt::Tool &&
      janela->parentWidget() != g_area->window()) {
    janela->setParent(g_area->window(), janela->windowFlags());
  }
  janela->setWindowFlag(Qt::Window, true);
  AjustaMoldura(janela);
  if (!janela->property("cantiluz_devolve").toBool()) {
    janela->setProperty("cantiluz_devolve", true);
    janela->installEventFilter(new DevolveAoFechar(janela, QApplication::activeWindow()));
  }
  janela->show();
  janela->raise();
  janela->activateWindow();
}

void DefineFaixa(QWidget* janela, QWidget* faixa) {
  if (janela) janela->setProperty("cantiluz_faixa", QVariant::fromValue(QPointer<QWidget>(faixa)));
}

QString Nome(const QWidget* janela) {
  if (!janela) return {};
  if (janela->windowTitle() != QLatin1String(".")) return janela->windowTitle();
  const QPointer<QWidget> faixa = janela->property("cantiluz_faixa").value<QPointer<QWidget>>();
  if (auto* rotulo = qobject_cast<QLabel*>(faixa.data())) return rotulo->text();
  if (auto* quadro = qobject_cast<QGroupBox*>(faixa.data())) return quadro->title();
  return janela->windowTitle();
}

QStringList Abertas(const QWidget* exceto) {
  QStringList filhos, outras;
  const QWidget* principal = g_area ? g_area->window() : nullptr;
  if (g_area) {
    // A minimised or shaded frame hides the window it holds: the window is
    // still open.
    for (QMdiSubWindow* s : g_area->subWindowList(QMdiArea::CreationOrder)) {
      QWidget* w = s->widget();
      if (!w || w == exceto || Fechada(w) || !s->isVisibleTo(g_area)) continue;
      if (w->isVisibleTo(s) || s->isMinimized() || s->isShaded()) filhos << Nome(w);
    }
  }
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w == principal || w == exceto || !w->isVisible() || Fechada(w) || qobject_cast<QMessageBox*>(w)) continue;
    const Qt::WindowType tipo = w->windowType();
    if (tipo == Qt::Popup || tipo == Qt::ToolTip || tipo == Qt::Desktop) continue;
    outras << Nome(w);
  }
  outras.sort(Qt::CaseInsensitive);
  return filhos + outras;
}

void DefinePainel(int n, const QString& texto) {
  if (n < 1 || n > 4) return;
  g_paineis[n] = texto;
  if (g_escritor) g_escritor(n, texto);
}
QString Painel(int n) { return n >= 1 && n <= 4 ? g_paineis[n] : QString(); }
void RegistraBarraStatus(EscritorPainel escritor) { g_escritor = std::move(escritor); }

void RegistraItem(const QString& nome, QAction* item) { g_itens.insert(nome, item); }
QAction* Item(const QString& nome) { return g_itens.value(nome).data(); }
void LimpaItens() { g_itens.clear(); }
}  // namespace Janelas

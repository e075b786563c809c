// One instance per window class, and windows closing in the same event as a
// command that shows them again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QStyle>
#include <QSpinBox>
#include <QStyleFactory>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOption>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

#include "Janelas.h"
#include "Relogio.h"
#include "Tela.h"

namespace {
class JanelaTeste : public QWidget {
 public:
  JanelaTeste() { setAttribute(Qt::WA_DeleteOnClose); }
};

TEST(JanelaUnica, SameWindowWhileOpenNewOneOnceClosed) {
  JanelaTeste* a = JanelaUnica<JanelaTeste>::Obtem();
  EXPECT_EQ(JanelaUnica<JanelaTeste>::Obtem(), a);  // not shown yet: still the same
  a->show();
  EXPECT_EQ(JanelaUnica<JanelaTeste>::Atual(), a);
  a->close();  // deletion pending until the event loop runs
  EXPECT_EQ(JanelaUnica<JanelaTeste>::Atual(), nullptr);
  JanelaTeste* b = JanelaUnica<JanelaTeste>::Obtem();
  EXPECT_NE(b, nullptr);
  b->show();
  EXPECT_TRUE(b->isVisible());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(JanelaUnica<JanelaTeste>::Atual(), b);
  b->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(JanelaUnica<JanelaTeste>::Atual(), nullptr);
}

// A window closed by its own button, after the button changed the window
// under it: the window under it shows the change before the closed one is
// taken apart (Qt would otherwise paint after its other posted events).
TEST(JanelaUnica, AClosedWindowIsDeletedOnlyAfterTheOthersArePainted) {
  QWidget principal;
  auto* rotulo = new QLabel(QStringLiteral("PLACA ABC1234"), &principal);
  rotulo->resize(300, 30);
  principal.resize(320, 60);
  principal.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&principal));
  JanelaTeste* janela = JanelaUnica<JanelaTeste>::Obtem();
  janela->resize(100, 40);
  janela->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(janela));
  QApplication::processEvents();

  QStringList ordem;
  struct Olho : QObject {
    QLabel* rotulo;
    QStringList* ordem;
    bool eventFilter(QObject* o, QEvent* e) override {
      if (o == rotulo && e->type() == QEvent::Paint) *ordem << QStringLiteral("pintado ") + rotulo->text();
      return false;
    }
  } olho;
  olho.rotulo = rotulo;
  olho.ordem = &ordem;
  rotulo->installEventFilter(&olho);
  QObject::connect(janela, &QObject::destroyed, [&] { ordem << QStringLiteral("apagada"); });

  rotulo->setText(QString());  // what the button did, then the close
  janela->close();
  for (int i = 0; i < 5 && !ordem.contains(QStringLiteral("apagada")); ++i) QApplication::processEvents();
  EXPECT_EQ(ordem, (QStringList{"pintado ", "apagada"}));
  EXPECT_TRUE(NaTela(rotulo));
}

TEST(Paineis, TextsKeptWithoutAMainWindowAndSentToItsWriter) {
  Janelas::DefinePainel(2, "EXISTEM  3 VEICULOS NO PÁTIO");
  EXPECT_EQ(Janelas::Painel(2), "EXISTEM  3 VEICULOS NO PÁTIO");
  QString recebido;
  Janelas::RegistraBarraStatus([&](int n, const QString& t) { recebido = QString::number(n) + t; });
  Janelas::DefinePainel(3, "ADMIN");
  EXPECT_EQ(recebido, "3ADMIN");
  Janelas::RegistraBarraStatus(nullptr);
  Janelas::DefinePainel(9, "x");  // no such panel: ignored
  EXPECT_EQ(Janelas::Painel(9), "");
}
// A pause shows what the window holds before it waits: a text set without
// any painting of its own, with the room it needs, and a button turned off.
TEST(Pausas, APauseShowsWhatTheWindowHolds) {
  auto janela = std::make_unique<QWidget>();
  auto* l = new QVBoxLayout(janela.get());
  auto* rotulo = new QLabel(QStringLiteral("A"));
  auto* botao = new QPushButton(QStringLiteral("&Confirma"));
  l->addWidget(rotulo);
  l->addWidget(botao);
  janela->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
  QApplication::processEvents();
  rotulo->setText(QStringLiteral("PROCESSANDO DADOS E MAIS ALGUMA COISA..."));
  botao->setEnabled(false);
  int pausas = 0;
  bool textoNaTela = false, botaoNaTela = false, cabe = false;
  DefinePausas(false);
  DefineGanchoPausa([&](int ms) {
    EXPECT_EQ(ms, 500);
    ++pausas;
    textoNaTela = NaTela(rotulo);
    botaoNaTela = NaTela(botao);
    cabe = rotulo->width() >= rotulo->sizeHint().width();
  });
  Pausa(500);
  Pausa(0);  // no pause
  DefineGanchoPausa(nullptr);
  DefinePausas(true);
  EXPECT_EQ(pausas, 1);
  EXPECT_TRUE(textoNaTela);
  EXPECT_TRUE(botaoNaTela);
  EXPECT_TRUE(cabe);
}
}  // namespace

namespace {
// A text box of the given size and state drawn by a style, over the window
// colour, as a screen would show it.
QImage CaixaDesenhada(QStyle* estilo, const QSize& tamanho, bool habilitada, bool somenteLeitura,
                      const QColor& base = QColor(192, 255, 192)) {
  QWidget fundo;
  fundo.setAutoFillBackground(true);
  fundo.resize(tamanho + QSize(10, 10));
  auto* caixa = new QLineEdit(QStringLiteral("ABC1234"), &fundo);
  caixa->setStyle(estilo);
  QPalette p = caixa->palette();
  p.setColor(QPalette::Base, base);
  caixa->setPalette(p);
  caixa->setGeometry(QRect(QPoint(5, 5), tamanho));
  caixa->setEnabled(habilitada);
  caixa->setReadOnly(somenteLeitura);
  return fundo.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}
}  // namespace

// The largest difference of any colour channel between two images of the
// same size (256 when the sizes differ).
int Diferenca(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return 256;
  int d = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      d = std::max({d, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q)),
                    std::abs(qAlpha(p) - qAlpha(q))});
    }
  return d;
}

// The program's style, installed, and a fresh instance of the style it is
// built on, to compare their drawings.
void Estilos(QStyle** programa, std::unique_ptr<QStyle>* base) {
  Janelas::InstalaEstilo();
  *programa = QApplication::style();
  auto* proxy = qobject_cast<QProxyStyle*>(*programa);
  ASSERT_TRUE(proxy);
  base->reset(QStyleFactory::create(proxy->baseStyle()->name()));
  ASSERT_TRUE(*base);
}

// The program's style keeps each text box's panel and frame it has drawn
// and draws the kept one afterwards: the box looks as the base style draws it
// (a corner's blended pixel may round one step apart), the first time and
// every time after, in every state, size and colour. A spin box, whose text
// box the base style draws otherwise, looks as the base style draws it too.
TEST(Estilo, KeptTextBoxFramesLookAsTheBaseStyleDrawsThem) {
  QStyle* programa = nullptr;
  std::unique_ptr<QStyle> base;
  ASSERT_NO_FATAL_FAILURE(Estilos(&programa, &base));
  struct Caso {
    QSize tamanho;
    bool habilitada, somenteLeitura;
    QColor fundo = QColor(192, 255, 192);
  };
  const Caso casos[] = {{{120, 24}, true, false},
                        {{120, 24}, false, false},
                        {{80, 30}, true, true},
                        {{300, 21}, true, false},
                        {{120, 24}, true, false, QColor(Qt::white)}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(QStringLiteral("%1x%2 %3 %4 %5").arg(c.tamanho.width()).arg(c.tamanho.height())
                     .arg(c.habilitada).arg(c.somenteLeitura).arg(c.fundo.name()).toStdString());
    const QImage esperada = CaixaDesenhada(base.get(), c.tamanho, c.habilitada, c.somenteLeitura, c.fundo);
    EXPECT_LE(Diferenca(CaixaDesenhada(programa, c.tamanho, c.habilitada, c.somenteLeitura, c.fundo), esperada), 1);  // drawn, kept
    EXPECT_LE(Diferenca(CaixaDesenhada(programa, c.tamanho, c.habilitada, c.somenteLeitura, c.fundo), esperada), 1);  // the kept one
  }
  auto giro = [](QStyle* estilo) {
    QSpinBox g;
    g.setStyle(estilo);
    g.setValue(42);
    g.resize(120, 24);
    return g.grab().toImage().convertToFormat(QImage::Format_ARGB32);
  };
  EXPECT_LE(Diferenca(giro(programa), giro(base.get())), 1);
  EXPECT_LE(Diferenca(giro(programa), giro(base.get())), 1);
}

namespace {
// A child frame's title bar drawn by a style over white, as the frame draws
// it.
QImage BarraDesenhada(QStyle* estilo, const QString& titulo, bool ativa) {
  QImage imagem(320, 26, QImage::Format_ARGB32_Premultiplied);
  imagem.fill(Qt::white);
  QStyleOptionTitleBar o;
  o.rect = QRect(2, 1, 310, 22);
  o.text = titulo;
  o.palette = QApplication::palette();
  o.state = QStyle::State_Enabled | (ativa ? QStyle::State_Active : QStyle::State_None);
  o.titleBarState = ativa ? Qt::WindowActive : Qt::WindowNoState;
  o.titleBarFlags = Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                    Qt::WindowCloseButtonHint;
  o.subControls = QStyle::SC_All;
  o.activeSubControls = QStyle::SC_None;
  QPainter p(&imagem);
  estilo->drawComplexControl(QStyle::CC_TitleBar, &o, &p, nullptr);
  p.end();
  return imagem.convertToFormat(QImage::Format_ARGB32);
}
}  // namespace

// The program's style keeps each title bar it has drawn: the bar looks as the
// base style draws it, the first time and from the kept copy, and another
// caption or the frame turning inactive is drawn anew, not taken from the
// copy of another bar.
TEST(Estilo, KeptTitleBarsLookAsTheBaseStyleDrawsThem) {
  QStyle* programa = nullptr;
  std::unique_ptr<QStyle> base;
  ASSERT_NO_FATAL_FAILURE(Estilos(&programa, &base));
  struct Caso {
    const char* titulo;
    bool ativa;
  };
  const Caso casos[] = {{"Consulta Geral  -> Listar por carros no pátio", true},
                        {"Consulta Geral  -> Listar por carros no pátio", false},
                        {"Movimento Convenios", true},
                        {"Consulta Geral  -> Listar por cor", true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.titulo) + (c.ativa ? " ativa" : " inativa"));
    const QString t = QString::fromUtf8(c.titulo);
    const QImage esperada = BarraDesenhada(base.get(), t, c.ativa);
    EXPECT_LE(Diferenca(BarraDesenhada(programa, t, c.ativa), esperada), 1);  // drawn, kept
    EXPECT_LE(Diferenca(BarraDesenhada(programa, t, c.ativa), esperada), 1);  // the kept one
  }
}

namespace {
// A control of the given kind drawn by a style over the window colour, as a
// screen would show it: the control's text is what the style keeps.
QImage ControleDesenhado(QStyle* estilo, const std::function<QWidget*(QWidget*)>& cria,
                         const QSize& tamanho = QSize(250, 40)) {
  QWidget fundo;
  fundo.setAutoFillBackground(true);
  fundo.resize(tamanho + QSize(10, 10));
  QWidget* c = cria(&fundo);
  c->setStyle(estilo);
  c->setGeometry(QRect(QPoint(5, 5), tamanho));
  return fundo.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}
}  // namespace

// The program's style keeps the texts it has drawn (captions of buttons,
// labels, check boxes and group boxes): each looks as the base style draws
// it, the first time and from the kept copy; a text too long for its control
// is cut where the base style cuts it, and the same text in another colour or
// state is drawn anew, not copied from the first.
TEST(Estilo, KeptTextsLookAsTheBaseStyleDrawsThem) {
  QStyle* programa = nullptr;
  std::unique_ptr<QStyle> base;
  ASSERT_NO_FATAL_FAILURE(Estilos(&programa, &base));
  auto rotulo = [](const char* texto, QColor cor, int pontos, Qt::Alignment onde = Qt::AlignLeft | Qt::AlignVCenter) {
    return [=](QWidget* pai) -> QWidget* {
      auto* l = new QLabel(QString::fromUtf8(texto), pai);
      l->setAlignment(onde);
      QFont f = l->font();
      f.setPointSize(pontos);
      f.setBold(pontos > 10);
      l->setFont(f);
      QPalette p = l->palette();
      p.setColor(QPalette::WindowText, cor);
      l->setPalette(p);
      return l;
    };
  };
  auto botao = [](bool habilitado) {
    return [=](QWidget* pai) -> QWidget* {
      auto* b = new QPushButton(QStringLiteral("&Confirma"), pai);
      b->setEnabled(habilitado);
      return b;
    };
  };
  struct Caso {
    const char* nome;
    std::function<QWidget*(QWidget*)> cria;
  };
  const Caso casos[] = {
      {"rótulo", rotulo("DIGITE A PLACA DO VEICULO", Qt::black, 9)},
      {"rótulo vermelho", rotulo("DIGITE A PLACA DO VEICULO", Qt::red, 9)},
      {"rótulo grande", rotulo("PROCESSANDO SAIDA...", Qt::blue, 16)},
      {"rótulo cortado", rotulo("SEM CONFIGURAÇÃO PARA COBRANÇA. HABILITE A COBRANÇA NA CONFIGURAÇÃO.", Qt::black, 14)},
      {"rótulo ao centro", rotulo("CONCLUIDO", Qt::black, 9, Qt::AlignCenter)},
      {"rótulo à direita, no alto", rotulo("CONCLUIDO", Qt::black, 9, Qt::AlignRight | Qt::AlignTop)},
      {"rótulo em branco", rotulo(" ", Qt::black, 9, Qt::AlignCenter)},
      {"botão", botao(true)},
      {"botão desligado", botao(false)},
      {"caixa de marcar",
       [](QWidget* pai) -> QWidget* { return new QCheckBox(QStringLiteral("Imprimir Comprovante"), pai); }},
      {"grupo", [](QWidget* pai) -> QWidget* { return new QGroupBox(QStringLiteral("Digite o valor"), pai); }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const QImage esperada = ControleDesenhado(base.get(), c.cria);
    EXPECT_LE(Diferenca(ControleDesenhado(programa, c.cria), esperada), 1);  // drawn, kept
    EXPECT_LE(Diferenca(ControleDesenhado(programa, c.cria), esperada), 1);  // the kept one
  }
}

// The program's style keeps the scroll bars and group box frames it has
// drawn (tall ones included, copied in bands): each looks as the base style
// draws it, the first time and from the kept copy, and a bar at another
// position or range, or a box without a title, is drawn anew.
TEST(Estilo, KeptScrollBarsAndGroupFramesLookAsTheBaseStyleDrawsThem) {
  QStyle* programa = nullptr;
  std::unique_ptr<QStyle> base;
  ASSERT_NO_FATAL_FAILURE(Estilos(&programa, &base));
  auto barra = [](int maximo, int valor, bool habilitada) {
    return [=](QWidget* pai) -> QWidget* {
      auto* b = new QScrollBar(Qt::Vertical, pai);
      b->setRange(0, maximo);
      b->setPageStep(10);
      b->setValue(valor);
      b->setEnabled(habilitada);
      return b;
    };
  };
  auto grupo = [](const char* titulo) {
    return [=](QWidget* pai) -> QWidget* { return new QGroupBox(QString::fromUtf8(titulo), pai); };
  };
  struct Caso {
    const char* nome;
    std::function<QWidget*(QWidget*)> cria;
    QSize tamanho;
  };
  const Caso casos[] = {
      {"barra no início", barra(100, 0, true), {17, 300}},
      {"barra no meio", barra(100, 50, true), {17, 300}},
      {"barra de outra lista", barra(40, 50, true), {17, 300}},
      {"barra desligada", barra(100, 50, false), {17, 300}},
      {"barra baixa", barra(100, 20, true), {17, 70}},
      {"grupo alto", grupo("Pesquisar Por"), {300, 420}},
      {"grupo sem título", grupo(""), {300, 420}},
      {"grupo baixo", grupo("Digite o valor"), {250, 60}},
      {"grupo baixo de outro título", grupo("Pesquisar Por"), {250, 60}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const QImage esperada = ControleDesenhado(base.get(), c.cria, c.tamanho);
    EXPECT_LE(Diferenca(ControleDesenhado(programa, c.cria, c.tamanho), esperada), 1);  // drawn, kept
    EXPECT_LE(Diferenca(ControleDesenhado(programa, c.cria, c.tamanho), esperada), 1);  // the kept one
  }
}

// The program's style keeps the faces of the buttons it has drawn: each
// looks as the base style draws it, the first time and from the kept copy,
// and a button pressed, made the default, flat, off, of another size or
// colour is drawn anew, not copied from another; a checkable group box,
// which the style does not keep whole, still looks the same.
TEST(Estilo, KeptButtonFacesLookAsTheBaseStyleDrawsThem) {
  QStyle* programa = nullptr;
  std::unique_ptr<QStyle> base;
  ASSERT_NO_FATAL_FAILURE(Estilos(&programa, &base));
  struct Botao {
    bool padrao = false, abaixado = false, plano = false, habilitado = true, marcado = false;
    QColor cor;
  };
  auto botao = [](Botao b) {
    return [=](QWidget* pai) -> QWidget* {
      auto* w = new QPushButton(QStringLiteral("&Avulso"), pai);
      w->setDefault(b.padrao);
      w->setFlat(b.plano);
      w->setEnabled(b.habilitado);
      if (b.marcado) {
        w->setCheckable(true);
        w->setChecked(true);
      }
      if (b.abaixado) w->setDown(true);
      if (b.cor.isValid()) {
        QPalette p = w->palette();
        p.setColor(QPalette::Button, b.cor);
        w->setPalette(p);
      }
      return w;
    };
  };
  struct Caso {
    const char* nome;
    std::function<QWidget*(QWidget*)> cria;
    QSize tamanho;
  };
  const Caso casos[] = {
      {"botão", botao({}), {98, 25}},
      {"botão abaixado", botao({.abaixado = true}), {98, 25}},
      {"botão padrão", botao({.padrao = true}), {98, 25}},
      {"botão marcado", botao({.marcado = true}), {98, 25}},
      {"botão plano", botao({.plano = true}), {98, 25}},
      {"botão plano padrão", botao({.padrao = true, .plano = true}), {98, 25}},
      {"botão desligado", botao({.habilitado = false}), {98, 25}},
      {"botão colorido", botao({.cor = QColor(255, 255, 192)}), {98, 25}},
      {"botão largo", botao({}), {240, 40}},
      {"grupo com caixa de marcar",
       [](QWidget* pai) -> QWidget* {
         auto* g = new QGroupBox(QStringLiteral("Pesquisar Por"), pai);
         g->setCheckable(true);
         return g;
       },
       {250, 80}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const QImage esperada = ControleDesenhado(base.get(), c.cria, c.tamanho);
    EXPECT_LE(Diferenca(ControleDesenhado(programa, c.cria, c.tamanho), esperada), 1);  // drawn, kept
    EXPECT_LE(Diferenca(ControleDesenhado(programa, c.cria, c.tamanho), esperada), 1);  // the kept one
  }
}

namespace {
// Counts the paints a widget receives.
class ContaPinturas : public QObject {
 public:
  explicit ContaPinturas(QWidget* w) { w->installEventFilter(this); }
  int n = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++n;
    return false;
  }
};

// A window of two boxes shown in the main area's child frame.
struct Filha {
  QWidget* janela = new QWidget;
  QLineEdit* a = new QLineEdit(janela);
  QLineEdit* b = new QLineEdit(janela);
  QMdiSubWindow* moldura = nullptr;
  explicit Filha(const QString& titulo) {
    janela->setWindowTitle(titulo);
    janela->setAutoFillBackground(true);  // as the desk's windows paint their own background
    auto* l = new QVBoxLayout(janela);
    l->addWidget(a);
    l->addWidget(b);
    Janelas::MostraFilho(janela);
    moldura = qobject_cast<QMdiSubWindow*>(janela->parentWidget());
  }
};

// The main window's area of child frames, shown, for the windows the tests
// open in it.
class MolduraFilha : public ::testing::Test {
 protected:
  void SetUp() override {
    area.resize(800, 600);
    Janelas::DefineAreaMdi(&area);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    area.activateWindow();
  }
  void TearDown() override { Janelas::DefineAreaMdi(nullptr); }
  QMdiArea area;
};
}  // namespace

// Clicking from box to box inside the active child frame leaves its border
// and title bar as they are (no drawing again); clicking into another child
// frame makes that one the active frame, its caption drawn active and the
// other's inactive, and back again; a frame given the focus hands it to its
// window's box.
TEST_F(MolduraFilha, FocusMovesWithinAFrameAndBetweenFrames) {
  Filha um(QStringLiteral("Um")), dois(QStringLiteral("Dois"));
  ASSERT_TRUE(um.moldura && dois.moldura);
  dois.moldura->move(400, 0);
  QTest::mouseClick(um.a, Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_EQ(area.activeSubWindow(), um.moldura);
  EXPECT_TRUE(um.moldura->windowState().testFlag(Qt::WindowActive));

  ContaPinturas pinturas(um.moldura);
  QTest::mouseClick(um.b, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_TRUE(um.b->hasFocus());
  EXPECT_EQ(pinturas.n, 0);

  QTest::mouseClick(dois.a, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_TRUE(dois.a->hasFocus());
  EXPECT_EQ(area.activeSubWindow(), dois.moldura);
  EXPECT_TRUE(dois.moldura->windowState().testFlag(Qt::WindowActive));
  EXPECT_FALSE(um.moldura->windowState().testFlag(Qt::WindowActive));
  EXPECT_GT(pinturas.n, 0);  // drawn inactive

  um.b->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(area.activeSubWindow(), um.moldura);
  EXPECT_TRUE(um.moldura->windowState().testFlag(Qt::WindowActive));
  EXPECT_FALSE(dois.moldura->windowState().testFlag(Qt::WindowActive));

  dois.moldura->setFocus(Qt::OtherFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(area.activeSubWindow(), dois.moldura);
  EXPECT_TRUE(dois.moldura->isAncestorOf(QApplication::focusWidget()));
}

// A window of fixed size in a child frame still lays out its controls when a
// text grows: the label gets the room of its new text, and the frame keeps
// its size.
TEST_F(MolduraFilha, AFixedWindowStillLaysOutAGrownText) {
  auto* janela = new QWidget;
  janela->setAttribute(Qt::WA_DeleteOnClose);
  auto* l = new QHBoxLayout(janela);
  auto* rotulo = new QLabel(QStringLiteral("A"));
  l->addWidget(rotulo);
  l->addStretch();
  janela->setFixedSize(500, 100);
  Janelas::MostraFilho(janela);
  auto* moldura = qobject_cast<QMdiSubWindow*>(janela->parentWidget());
  ASSERT_TRUE(moldura);
  QApplication::processEvents();
  const QSize tamanho = moldura->size();
  rotulo->setText(QStringLiteral("DIGITE A PLACA DO VEICULO"));
  QApplication::processEvents();
  EXPECT_GE(rotulo->width(), rotulo->sizeHint().width());
  EXPECT_EQ(moldura->size(), tamanho);
  janela->close();
}

// The windows "Recuperar Backup" waits for: the child frames of the main
// window, a minimised one too, then the windows shown on top of it, each by
// its name; not the main window, a hidden window, one closing, a menu or a
// message box. Only the windows this test opened are looked at: a test run
// whole may have left others.
QStringList AbertasDentre(const QStringList& nomes) {
  QStringList l;
  for (const QString& n : Janelas::Abertas())
    if (nomes.contains(n)) l << n;
  return l;
}

TEST_F(MolduraFilha, TheOpenWindowsAreNamedBesidesTheMainWindow) {
  const QStringList nomes = {"Caixa T", "Minimizada T", "Escondida T", "Fechada T", "SAIDA T", ".",
                             "Visor T", "Sobre T", "Pagamento T", "Menu T", "Pergunta T"};
  Filha caixa(QStringLiteral("Caixa T"));
  Filha minimizada(QStringLiteral("Minimizada T"));
  minimizada.moldura->showMinimized();
  Filha escondida(QStringLiteral("Escondida T"));
  escondida.moldura->hide();
  Filha fechada(QStringLiteral("Fechada T"));
  fechada.janela->setAttribute(Qt::WA_DeleteOnClose);
  Janelas::MarcaFechamento(fechada.janela);
  fechada.janela->close();  // its deletion still pending
  Filha saida(QStringLiteral("."));
  auto* faixa = new QLabel(QStringLiteral("SAIDA T"), saida.janela);
  Janelas::DefineFaixa(saida.janela, faixa);
  // On top of the main window: a tool window shown without waiting (made a
  // child of the main window), another window, one shown and hidden again, a
  // menu and a message box.
  auto* pagto = new QWidget(nullptr, Qt::Tool);
  pagto->setWindowTitle(QStringLiteral("Pagamento T"));
  Janelas::MostraSemModal(pagto);
  ASSERT_EQ(pagto->parentWidget(), &area);
  QWidget sobre;
  sobre.setWindowTitle(QStringLiteral("Sobre T"));
  sobre.show();
  QWidget visor;
  visor.setWindowTitle(QStringLiteral("Visor T"));
  visor.show();
  visor.hide();
  QMessageBox pergunta(QMessageBox::Question, QStringLiteral("Pergunta T"), QStringLiteral("continua ?"));
  pergunta.show();
  QApplication::processEvents();
  QMenu menu(QStringLiteral("Menu T"));
  menu.setWindowTitle(QStringLiteral("Menu T"));
  menu.addAction(QStringLiteral("Recuperar Backup"));
  menu.popup(QPoint(10, 10));
  ASSERT_TRUE(menu.isVisible());
  ASSERT_TRUE(pergunta.isVisible());

  EXPECT_EQ(AbertasDentre(nomes), QStringList({"Caixa T", "Minimizada T", "SAIDA T", "Pagamento T", "Sobre T"}));
  EXPECT_EQ(Janelas::Nome(saida.janela), "SAIDA T");
  EXPECT_EQ(Janelas::Nome(caixa.janela), "Caixa T");

  menu.hide();
  pergunta.hide();
  caixa.janela->close();
  EXPECT_EQ(AbertasDentre(nomes), QStringList({"Minimizada T", "SAIDA T", "Pagamento T", "Sobre T"}));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Without a main window (as in most tests) every window shown counts.
TEST(Abertas, WithoutAMainWindowEveryWindowShownCounts) {
  Janelas::DefineAreaMdi(nullptr);
  QWidget saida, pagto, escondida;
  saida.setWindowTitle(QStringLiteral("SAIDA U"));
  pagto.setWindowTitle(QStringLiteral("Pagamento U"));
  escondida.setWindowTitle(QStringLiteral("Escondida U"));
  for (QWidget* w : {&saida, &pagto, &escondida}) w->show();
  escondida.hide();
  EXPECT_EQ(AbertasDentre({"SAIDA U", "Pagamento U", "Escondida U"}), QStringList({"Pagamento U", "SAIDA U"}));
}

// A control repainted over part of a tall group box gets the box's frame
// drawn again under it, from the kept drawing: the screen shows the box as
// it would draw itself whole.
TEST(Estilo, AControlRepaintedOverAKeptFrameShowsTheFrameUnderIt) {
  Janelas::InstalaEstilo();
  QWidget janela;
  janela.setAutoFillBackground(true);
  janela.resize(340, 460);
  auto* grupo = new QGroupBox(QStringLiteral("Pesquisar Por"), &janela);
  grupo->setGeometry(10, 10, 300, 420);
  // Over the frame's lower left corner, well below the first bands.
  auto* rotulo = new QLabel(QStringLiteral("A"), grupo);
  rotulo->setGeometry(0, 380, 120, 40);
  janela.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
  QApplication::processEvents();
  rotulo->setText(QStringLiteral("DIGITE A PLACA"));
  QApplication::processEvents();
  EXPECT_TRUE(NaTela(grupo));
}

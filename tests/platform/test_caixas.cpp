// The real message box (no script installed): what the operator reads.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPaintEvent>
#include <QRegion>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "Caixas.h"
#include "Relogio.h"
#include "Tela.h"

namespace {
// Reads the box that comes up, then presses its first button.
struct Leitura {
  Qt::TextFormat formato = Qt::AutoText;
  QString texto;
  QString titulo;
};

Leitura LeCaixa(const QString& texto) {
  Leitura l;
  QTimer::singleShot(0, [&l]() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    l.formato = box->textFormat();
    l.texto = box->text();
    l.titulo = box->windowTitle();
    box->buttons().first()->click();
  });
  MsgBox(texto, Icone::Critico, "Atenção");
  return l;
}

TEST(CaixaReal, TextIsShownAsTypedNeverAsMarkup) {
  // A text carrying a typed value that looks like markup is shown as it is.
  const Leitura l = LeCaixa("<b>ABC1234</b> não encontrada");
  EXPECT_EQ(l.formato, Qt::PlainText);
  EXPECT_EQ(l.texto, "<b>ABC1234</b> não encontrada");
  EXPECT_EQ(l.titulo, "Atenção");
}

TEST(CaixaReal, LinesEndedByCarriageReturnAndLineFeedShowAsOneBreakEach) {
  const Leitura l = LeCaixa("Erro ao Conectar com o Banco de Dados:\r\n\r\nErro: 14\r\nDescrição: X");
  EXPECT_EQ(l.texto, "Erro ao Conectar com o Banco de Dados:\n\nErro: 14\nDescrição: X");
}

// A question box is answered by the letter of its answer alone, as the
// program's own questions ask ("continua S/N ?"), or with Alt; Esc answers
// "Não". Before, the letters did nothing and only Enter or a click answered.
TEST(CaixaReal, AQuestionIsAnsweredByTheLetterOfItsAnswer) {
  struct Caso {
    int tecla;
    Qt::KeyboardModifiers mod;
    Botoes botoes;
    Resposta esperada;
  };
  const Caso casos[] = {
      {Qt::Key_S, Qt::NoModifier, Botoes::SimNao, Resposta::Sim},
      {Qt::Key_N, Qt::NoModifier, Botoes::SimNao, Resposta::Nao},
      {Qt::Key_S, Qt::AltModifier, Botoes::SimNao, Resposta::Sim},
      {Qt::Key_Escape, Qt::NoModifier, Botoes::SimNao, Resposta::Nao},
      {Qt::Key_S, Qt::NoModifier, Botoes::SimNaoCancelar, Resposta::Sim},
      {Qt::Key_N, Qt::NoModifier, Botoes::SimNaoCancelar, Resposta::Nao},
      {Qt::Key_R, Qt::NoModifier, Botoes::RepetirCancelar, Resposta::Repetir},
  };
  for (const Caso& c : casos) {
    QStringList rotulos;
    QTimer::singleShot(0, [&c, &rotulos]() {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      for (QAbstractButton* b : box->buttons()) rotulos << b->text();
      // Through the box's window, as the keyboard sends keys, so that Alt
      // goes by the shortcuts as a real key does.
      QTest::keyClick(box->windowHandle(), static_cast<Qt::Key>(c.tecla), c.mod);
      // A key that answers nothing leaves the box up: it is then closed by
      // its title bar (answering the default of closing) so the test ends.
      QTimer::singleShot(2000, box, [box]() { box->close(); });
    });
    // The default answer is the second one, so Enter would give another answer.
    EXPECT_EQ(MsgBox(QStringLiteral("O sistema não está habilitado a fazer cobrança, continua S/N ?"),
                     Icone::Pergunta, QStringLiteral("Atenção"), c.botoes, BotaoPadrao::Segundo),
              c.esperada)
        << "key " << c.tecla << " among " << rotulos.join(", ").toStdString();
  }
}

// Records the parts of a widget painted once it is switched on.
class Pinturas : public QObject {
 public:
  bool ligado = false;
  QRegion pintado;
  bool eventFilter(QObject*, QEvent* e) override {
    if (ligado && e->type() == QEvent::Paint) pintado += static_cast<QPaintEvent*>(e)->region();
    return false;
  }
};

// A box answered and followed by a pause: at the pause the window under the
// box has been painted whole since the box closed (on X11 the part the box
// uncovered waits for an expose that a blocking pause does not let in), and
// the window's message is on the screen.
TEST(CaixaReal, TheWindowUnderAnAnsweredBoxIsPaintedWholeBeforeThePauseAfterIt) {
  auto janela = std::make_unique<QWidget>();
  janela->resize(500, 300);
  auto* rotulo = new QLabel(QStringLiteral("DIGITE O CODIGO DO CLIENTE"));
  (new QVBoxLayout(janela.get()))->addWidget(rotulo);
  janela->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
  QApplication::setActiveWindow(janela.get());
  QApplication::processEvents();
  Pinturas pinturas;
  janela->installEventFilter(&pinturas);
  QTimer::singleShot(0, [&pinturas]() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    pinturas.ligado = true;  // from the answer on
    box->buttons().first()->click();
  });
  QRegion pintadoNaPausa;
  bool rotuloNaTela = false;
  DefinePausas(false);
  DefineGanchoPausa([&](int) {
    pintadoNaPausa = pinturas.pintado;
    rotuloNaTela = NaTela(rotulo);
  });
  ASSERT_EQ(MsgBox(QStringLiteral("Deseja baixar mensalidade de ANA?"), Icone::Nenhum, QStringLiteral("Atenção"),
                   Botoes::SimNao),
            Resposta::Sim);
  rotulo->setText(QStringLiteral("PROCESSANDO DADOS..."));
  Pausa(500);
  DefineGanchoPausa(nullptr);
  DefinePausas(true);
  janela->removeEventFilter(&pinturas);
  EXPECT_EQ(pintadoNaPausa.intersected(janela->rect()), QRegion(janela->rect()));
  EXPECT_TRUE(rotuloNaTela);
}
}  // namespace

// The focus mark: every control that takes the focus shows it, however the
// focus got there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>

#include "Janelas.h"
#include "Tela.h"

namespace {
// A window holding the control and a text box where the focus waits
// elsewhere, shown and active.
struct Bancada {
  QWidget janela;
  QLineEdit* outro = new QLineEdit(&janela);
  QWidget* controle = nullptr;
  explicit Bancada(const std::function<QWidget*(QWidget*)>& cria) {
    auto* l = new QVBoxLayout(&janela);
    controle = cria(&janela);
    l->addWidget(controle);
    l->addWidget(outro);
    janela.resize(260, 200);
    janela.show();
    QApplication::setActiveWindow(&janela);
  }
  // The control as it shows itself with the focus on it or elsewhere, moved
  // there by the program or a click, or by the keyboard (the window then
  // marked as a Tab marks it).
  QImage Visto(bool comFoco, bool teclado = false) {
    (comFoco ? controle : static_cast<QWidget*>(outro))->setFocus(Qt::OtherFocusReason);
    janela.setAttribute(Qt::WA_KeyboardFocusChange, teclado);
    QApplication::processEvents();
    return controle->grab().toImage();
  }
};
}  // namespace

// An option, a check box, a button, a list (its current item) and a
// drop-down list holding the focus draw a mark that an attendant sees at once
// (a dotted rectangle in the colour opposite to what lies under it): when the
// program put the focus there, and when a Tab did. Losing the focus takes the
// mark away again; the program's kept drawings never give the focused control
// the unfocused picture or the other way round.
TEST(MarcaDeFoco, EveryControlThatTakesTheFocusShowsIt) {
  Janelas::InstalaEstilo();
  struct Caso {
    const char* nome;
    std::function<QWidget*(QWidget*)> cria;
  };
  const Caso casos[] = {
      {"opção", [](QWidget* pai) -> QWidget* {
         auto* o = new QRadioButton(QStringLiteral("&Avulso"), pai);
         o->setChecked(true);
         return o;
       }},
      {"caixa de marcar", [](QWidget* pai) -> QWidget* { return new QCheckBox(QStringLiteral("Diarista"), pai); }},
      {"botão", [](QWidget* pai) -> QWidget* { return new QPushButton(QStringLiteral("&Confirma"), pai); }},
      {"botão padrão", [](QWidget* pai) -> QWidget* {
         auto* b = new QPushButton(QStringLiteral("&Imprime Ticket"), pai);
         b->setDefault(true);
         return b;
       }},
      {"lista", [](QWidget* pai) -> QWidget* {
         auto* l = new QListWidget(pai);
         l->addItems({QStringLiteral("ABC1234"), QStringLiteral("XYZ9876"), QStringLiteral("S/PLACA")});
         l->setCurrentRow(1);
         return l;
       }},
      {"lista sem escolha", [](QWidget* pai) -> QWidget* {
         auto* l = new QListWidget(pai);
         l->addItems({QStringLiteral("ABC1234"), QStringLiteral("XYZ9876")});
         l->setCurrentRow(0, QItemSelectionModel::NoUpdate);
         return l;
       }},
      {"lista de escolha", [](QWidget* pai) -> QWidget* {
         auto* c = new QComboBox(pai);
         c->addItems({QStringLiteral("GOL"), QStringLiteral("STANDARD")});
         return c;
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Bancada b(c.cria);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&b.janela));
    const QImage sem = b.Visto(false);
    const QImage com = b.Visto(true);
    ASSERT_EQ(QApplication::focusWidget(), b.controle);
    EXPECT_GE(PontosVistos(com, sem), 12);
    EXPECT_EQ(b.Visto(false), sem);  // the mark goes with the focus
    EXPECT_EQ(b.Visto(true), com);   // and comes back alike
    EXPECT_GE(PontosVistos(b.Visto(true, true), b.Visto(false, true)), 12);
  }
}

// Pasted text in the boxes of the yard windows and the core windows: it
// passes the rules typed text passes, and what is stored holds no control
// character and nothing outside Latin-1.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

#include "Banco.h"
#include "ConectaADO.h"
#include "Dados.h"
#include "Fixture.h"
#include "Janelas.h"
#include "ModGloboVar.h"
#include "frmAdServ.h"
#include "frmAltSenha.h"
#include "frmBaixaMens.h"
#include "frmCancelaTicket.h"
#include "frmClientes.h"
#include "frmConsulta.h"
#include "frmConvenios.h"
#include "frmCopiaArquivo.h"
#include "frmCores.h"
#include "frmEntrada.h"
#include "frmFormataData.h"
#include "frmModelos.h"
#include "frmPatio.h"
#include "frmSaida.h"
#include "frmSenha.h"
#include "frmServicos.h"
#include "frmSistema.h"
#include "frmSupervisor.h"
#include "frmUsuario.h"

namespace {
// NUL, CR LF, DEL, ESC, an emoji and a Chinese character among Latin-1 text.
QString Hostil() {
  // The emoji is two UTF-16 units in a QString and the Chinese character one unit above 0xFF, so a
  // box has to drop both; the plain "a" and "b" at the two ends show whether the text around them
  // survives.
  return QStringLiteral("a") + QChar(0) + QStringLiteral("\r\n") + QChar(0x7f) + QStringLiteral("é") +
         QString::fromUtf8("\xF0\x9F\x98\x80") + QString::fromUtf8("\xE4\xB8\xAD") + QChar(0x1b) + QChar(0x85) +
         QStringLiteral("b");
}

// Pastes with Ctrl+V into the box, as the operator would.
void Cola(QLineEdit* caixa, const QString& texto) {
  // The clipboard is filled first, and events are processed after the focus moves, so any focus-in
  // handling of the box runs before Ctrl+V arrives.
  QGuiApplication::clipboard()->setText(texto);
  caixa->setFocus();
  QApplication::processEvents();
  // Ctrl+V goes through the box's own key handling, the same path a person's paste takes, rather
  // than calling paste() directly.
  QTest::keyClick(caixa, Qt::Key_V, Qt::ControlModifier);
  QApplication::processEvents();
}

// Every character can be typed and printed: no control character, nothing
// outside Latin-1.
bool SoLatin1Imprimivel(const QString& t) {
  // Checks each UTF-16 unit: an emoji surrogate is above 0xFF and fails, so does a lone half. 'é'
  // (0xE9) passes, while NUL and DEL fail as controls even though they are below 0xFF.
  for (QChar c : t)
    if (c.unicode() > 0xFF || c.category() == QChar::Other_Control) return false;
  return true;
}

// Turns a QString into a std::string so gtest can compare it and print it in failure messages.
std::string S(const QString& t) { return t.toStdString(); }

class Colar : public TesteBanco {
 protected:
  // Shows the window, makes it active and waits for that, so keys sent afterwards reach it. EXPECT
  // is used rather than ASSERT because gtest's ASSERT only works in functions that return void.
  template <class T>
  T* Abre() {
    T* w = JanelaUnica<T>::Obtem();
    w->show();
    QApplication::setActiveWindow(w);
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    QApplication::processEvents();
    return w;
  }
  // Reads the first column of the first row as an integer, which is what the Count(*) checks below
  // need.
  qint64 Valor(const QString& sql, const Params& p = {}) { return Conexao.Valor(sql, p).toLongLong(); }
};

// Every box a person can type into, in every window of these subsystems.
TEST_F(Colar, NoBoxTakesControlCharactersOrCharactersOutsideLatin1) {
  // A model, a stay and a service are seeded before any window opens, so windows that load such
  // rows when they open find some.
  Dados::InsereModelo("GOL");
  Dados::InsereEstadia("ABC1234", "GOL", "BRANCO", false, 1, QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
  Conexao.Execute("Insert Into Servicos (Servico, Valor) Values ('LAVAGEM', ?)", {Moeda::DeReais(10)});
  // Each entry pairs a window's name, which is printed on failure, with the code that opens it.
  const std::vector<std::pair<const char*, std::function<QWidget*()>>> janelas = {
      {"frmEntrada", [this] { return Abre<frmEntrada>(); }},
      {"frmAdServ", [this] { return Abre<frmAdServ>(); }},
      {"frmModelos", [this] { return Abre<frmModelos>(); }},
      {"frmCores", [this] { return Abre<frmCores>(); }},
      {"frmServicos", [this] { return Abre<frmServicos>(); }},
      {"frmCancelaTicket", [this] { return Abre<frmCancelaTicket>(); }},
      {"frmPatio", [this] { return Abre<frmPatio>(); }},
      {"frmUsuario", [this] { return Abre<frmUsuario>(); }},
      {"frmAltSenha", [this] { return Abre<frmAltSenha>(); }},
      {"frmFormataData", [this] { return Abre<frmFormataData>(); }},
      {"frmCopiaArquivo", [this] { return Abre<frmCopiaArquivo>(); }},
      {"frmSenha", [this] { return Abre<frmSenha>(); }},
      {"frmSupervisor", [this] { return Abre<frmSupervisor>(); }},
      {"frmClientes", [this] { return Abre<frmClientes>(); }},
      {"frmConvenios", [this] { return Abre<frmConvenios>(); }},
      {"frmBaixaMens", [this] { return Abre<frmBaixaMens>(); }},
      {"frmSistema", [this] { return Abre<frmSistema>(); }},
      {"frmConsulta",
       [this] {
         frmConsulta* c = Abre<frmConsulta>();
         c->cboSelecao->setCurrentIndex(6);  // the search by plate shows the search box
         // setCurrentIndex does not emit activated, so the signal is emitted by hand to run the
         // window's reaction to the choice.
         emit c->cboSelecao->activated(6);
         return c;
       }},
      {"frmSaida", [this] { return Abre<frmSaida>(); }},
  };
  for (const auto& [nome, abre] : janelas) {
    QWidget* w = abre();
    // The registers take a new row's name only in add mode.
    if (auto* c = qobject_cast<JanelaCadastro*>(w)) QTest::mouseClick(c->BT[0], Qt::LeftButton);
    // Counts the boxes actually tested, so a window whose boxes are all hidden or disabled fails
    // instead of passing with nothing checked.
    int caixasVistas = 0;
    for (QLineEdit* caixa : w->findChildren<QLineEdit*>()) {
      // Only boxes a person could type into are pasted into.
      if (caixa->isReadOnly() || !caixa->isEnabled() || !caixa->isVisible()) continue;
      ++caixasVistas;
      // Cleared first so the text checked comes only from the paste, not from a prompt or earlier
      // value.
      caixa->clear();
      Cola(caixa, Hostil());
      EXPECT_TRUE(SoLatin1Imprimivel(caixa->text())) << nome << " " << S(caixa->objectName()) << ": "
                                                     << S(caixa->text().toHtmlEscaped());
    }
    EXPECT_GT(caixasVistas, 0) << nome;
    FechaJanelas();
  }
}

// What each box makes of a paste is what it makes of the same keys typed.
TEST_F(Colar, APasteFollowsTheRulesOfTypedKeys) {
  const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
  // caixa is the label printed on failure, not a box.
  struct Caso {
    const char* caixa;
    QString colado;
    QString esperado;
  };
  frmEntrada* e = Abre<frmEntrada>();
  // Trace of the first case: the dash, the blank and the CR are dropped and the letters
  // upper-cased, giving "ABC1234". In the third case all seven letters are kept, so the emoji uses
  // up none of the length.
  const Caso placas[] = {
      {"plate: dash, blanks, CR dropped, upper case", "abc-1 2\r34", "ABC1234"},
      {"plate: an emoji past the length leaves no half", "ABC123" + emoji, "ABC123"},
      {"plate: the length counts characters kept", "ABCD" + emoji + "EFG", "ABCDEFG"},
  };
  for (const Caso& c : placas) {
    e->txtPlaca->clear();
    Cola(e->txtPlaca, c.colado);
    EXPECT_EQ(S(e->txtPlaca->text()), S(c.esperado)) << c.caixa;
  }
  FechaJanelas();

  frmServicos* s = Abre<frmServicos>();
  QTest::mouseClick(s->BT[0], Qt::LeftButton);
  // The tab is dropped rather than turned into a blank, so the two words join into one.
  Cola(s->txtServico, "lavagem\r\n" + emoji + "\tcompleta");
  EXPECT_EQ(S(s->txtServico->text()), "LAVAGEMCOMPLETA");
  s->txtValor->clear();
  // R, $, the letter a and DEL are dropped; the blank after "R$" stays, which gives the leading
  // blank.
  Cola(s->txtValor, "R$ 12,5a\x7f");
  EXPECT_EQ(S(s->txtValor->text()), " 12,5");  // digits, the comma and blanks, as typed
  FechaJanelas();

  frmAdServ* a = Abre<frmAdServ>();
  // Enabled by hand, since a disabled box takes no key events.
  a->txtCliente->setEnabled(true);
  a->txtCliente->clear();
  // NUL and the emoji go, the blanks stay, and é is upper-cased to É, which is still Latin-1.
  Cola(a->txtCliente, QStringLiteral("josé") + QChar(0) + " da silva" + emoji);
  EXPECT_EQ(S(a->txtCliente->text()), "JOSÉ DA SILVA");
  // Not cleared first: the expected value shows the box starts empty, and the dash is dropped as
  // in the plate box.
  Cola(a->txtPesquisa, "abc-1234");
  EXPECT_EQ(S(a->txtPesquisa->text()), "ABC1234");
  FechaJanelas();

  // The password dialogs keep the clipboard out, as their keys say.
  frmSenha* senha = Abre<frmSenha>();
  Cola(senha->TX[0], "ADMIN");
  // An empty result means the paste is refused as a whole, not cleaned.
  EXPECT_EQ(S(senha->TX[0]->text()), "");
  FechaJanelas();
}

// A pasted name and model reach the tables clean.
TEST_F(Colar, PastedTextIsStoredClean) {
  const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
  frmModelos* m = Abre<frmModelos>();
  QTest::mouseClick(m->BT[0], Qt::LeftButton);
  Cola(m->txtModelo, QStringLiteral("gol") + QChar(0) + "\r\n" + emoji + QChar(0x7f) + "x");
  // BT[3] saves the new row; the checks below read the table, not the box.
  QTest::mouseClick(m->BT[3], Qt::LeftButton);
  EXPECT_EQ(Valor("Select Count(*) From Modelos Where Modelos = 'GOLX'"), 1);
  // The Glob matches any character outside blank to tilde, so zero means no stored model holds a
  // control character or any non-ASCII character.
  EXPECT_EQ(Valor("Select Count(*) From Modelos Where Modelos Glob '*[^ -~]*'"), 0);
  FechaJanelas();

  Dados::InsereModelo("GOL");
  frmEntrada* e = Abre<frmEntrada>();
  // Two Enters from "Avulso" bring the desk to the plate box; the ASSERT stops the test if the
  // order differs.
  e->optAvulso->setFocus();
  QTest::keyClick(e->optAvulso, Qt::Key_Return);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  ASSERT_EQ(QApplication::focusWidget(), e->txtPlaca);
  Cola(e->txtPlaca, "ABC123" + emoji);
  EXPECT_EQ(S(e->txtPlaca->text()), "ABC123");
  QTest::mouseClick(e->cmdConfirma, Qt::LeftButton);
  EXPECT_EQ(Valor("Select Count(*) From Movto Where Placa = 'ABC123'"), 1);
  // No row with any other plate means the paste left no stray entry.
  EXPECT_EQ(Valor("Select Count(*) From Movto Where Placa <> 'ABC123'"), 0);
}
// Pasted names, addresses, plates and notes of the customer and company
// registers reach their tables clean.
TEST_F(Colar, ARegisterStoresPastedTextClean) {
  // Nine units; dropping NUL, CR, tab, DEL and the 0x01 unit and upper-casing leaves "ABCD".
  const QString hostil = QStringLiteral("ab") + QChar(0) + QStringLiteral("\r\t") + QChar(0x7f) + QChar(1) +
                         QStringLiteral("cd");
  frmClientes* c = Abre<frmClientes>();
  QTest::mouseClick(c->BT[0], Qt::LeftButton);
  // The four boxes checked in the table below as Nome, Endereco, Placa and Observacao.
  for (int i : {1, 3, 8, 15}) Cola(c->TX[i], hostil);
  for (int i : {1, 3, 8, 15}) EXPECT_EQ(S(c->TX[i]->text()), "ABCD") << i;
  // The other fields that a save needs are filled; setText skips the key rules, since only the
  // pasted boxes are under test.
  Cola(c->TX[2], "01/12/2026");
  c->TX[4]->setText("CENTRO");
  c->TX[7]->setText("12345678");
  c->TX[11]->setText("01/01/2027");
  c->TX[13]->setText("150");
  QTest::mouseClick(c->BT[3], Qt::LeftButton);
  // Exactly one message, the success notice, means no check rejected the row.
  EXPECT_EQ(S(caixas->Textos().join(" | ")), "Os dados foram gravados com sucesso ! ");
  EXPECT_EQ(Valor("Select Count(*) From Mensalidades Where Nome = 'ABCD' And Endereco = 'ABCD' And Placa = 'ABCD' "
                  "And Observacao = 'ABCD'"),
            1);
  FechaJanelas();

  // Clears the messages recorded so far, so the check below sees only this window's messages.
  caixas->Limpa();
  frmConvenios* v = Abre<frmConvenios>();
  QTest::mouseClick(v->BT[0], Qt::LeftButton);
  for (int i : {1, 3, 4, 10}) Cola(v->TX[i], hostil);
  for (int i : {1, 3, 4, 10}) EXPECT_EQ(S(v->TX[i]->text()), "ABCD") << i;
  v->TX[2]->setText("01/12/2026");
  v->TX[5]->setText("1234-5678");
  v->TX[7]->setText("01/01/2027");
  v->TX[8]->setText("02:00");
  v->TX[9]->setText("10");
  QTest::mouseClick(v->BT[3], Qt::LeftButton);
  EXPECT_EQ(S(caixas->Textos().join(" | ")), "Os dados foram gravados com sucesso ! ");
  EXPECT_EQ(Valor("Select Count(*) From Convenios Where Empresa = 'ABCD' And Endereco = 'ABCD' And Bairro = 'ABCD' "
                  "And Observacao = 'ABCD'"),
            1);
}

// The box's own context menu pastes through the same rules, also where the
// menu shows no shortcut beside its items: the text is cleaned before it is
// cut to the box's length.
TEST_F(Colar, TheContextMenuPasteCleansBeforeCuttingToTheLength) {
  // The destructor puts the attribute back even when an ASSERT leaves the test early.
  struct Restaura {
    ~Restaura() { QCoreApplication::setAttribute(Qt::AA_DontShowShortcutsInContextMenus, false); }
  } restaura;
  const QString hostil = QStringLiteral("ab") + QChar(0) + QStringLiteral("\r\t") + QChar(0x7f) + QChar(1) +
                         QStringLiteral("cd");
  for (const bool semAtalhos : {false, true}) {
    QCoreApplication::setAttribute(Qt::AA_DontShowShortcutsInContextMenus, semAtalhos);
    frmClientes* c = Abre<frmClientes>();
    QTest::mouseClick(c->BT[0], Qt::LeftButton);
    QLineEdit* placa = c->TX[8];
    placa->setFocus();
    QGuiApplication::clipboard()->setText(hostil);
    // Sent directly so the box builds and opens its standard menu before the search below.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(2, 2), placa->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(placa, &menu);
    QMenu* popup = nullptr;
    for (QMenu* m : placa->findChildren<QMenu*>())
      if (m->isVisible()) popup = m;
    ASSERT_NE(popup, nullptr) << semAtalhos;
    QAction* colar = nullptr;
    for (QAction* a : popup->actions())
      if (a->text().startsWith(QLineEdit::tr("&Paste"))) colar = a;
    ASSERT_NE(colar, nullptr) << semAtalhos;
    EXPECT_EQ(colar->text().contains(QLatin1Char('\t')), !semAtalhos);
    colar->trigger();
    // trigger() runs the action without a click on the menu, so the menu is closed by hand.
    popup->close();
    // With all nine units pasted, cutting to a box length under nine first would lose "cd"; "ABCD"
    // shows the cleaning ran first.
    EXPECT_EQ(S(placa->text()), "ABCD") << (semAtalhos ? "menu without shortcuts" : "menu with shortcuts");
    FechaJanelas();
  }
}
}  // namespace

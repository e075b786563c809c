// Where the keyboard goes when a window comes back, as an attendant and a
// manager work with several windows open:
// - a register coming back gives the focus back to the control in use, not
//   one Qt remembers from an earlier visit; the paid-flag list of
//   "Mensalistas" stays open over a visit to another window, with its line,
//   and chooses nothing then;
// - a window coming back changes nothing typed in it (the registration date
//   of a new customer or company is not made today's date again);
// - a message box over the payment dialog gives the keyboard back to the
//   dialog, modal or not, and the move the box interrupted ("Desconto" to
//   "Vr Recebido") still works out the amount received and the change;
// - a box typed in part, another window visited and the box typed on: the
//   money boxes, the expense date and the settings editor's first hour keep
//   the first part as typed, and leaving the box works on the whole; so does
//   a click on the window's own title bar in the middle of typing, and a
//   click back into the box from another window keeps its caret and
//   selection (the desks' plate, the payment's and the agreement exit's
//   amounts).
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <tuple>
#include <vector>

#include "Caixas.h"
#include "Dados.h"
#include "DadosPatio.h"
#include "PrincipalTeste.h"
#include "Relogio.h"
#include "frmCaixa.h"
#include "frmClientes.h"
#include "frmConvenios.h"
#include "frmDespesas.h"
#include "frmEntrada.h"
#include "frmPagto.h"
#include "frmPatio.h"
#include "frmSaida.h"
#include "frmSaidaConv.h"
#include "frmSangria.h"
#include "frmSelConvenio.h"
#include "frmServicos.h"
#include "frmSistema.h"
#include "frmSuprimento.h"

namespace {

// A click on a part of the window where no control is (its margin).
void ClicaNoVazio(QWidget* janela) {
  QPoint ponto(2, janela->height() - 2);
  ASSERT_EQ(janela->childAt(ponto), nullptr);
  QTest::mouseClick(janela, Qt::LeftButton, {}, ponto);
  Processa();
}

void Digita(const char* texto) {
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  QTest::keyClicks(QApplication::focusWidget(), texto);
  Processa();
}
void Enter() {
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  Processa();
}

// A click on a control as the window system delivers it: to the native
// window first, which hands it to the control under the pointer.
// The pointer is moved there first; a top-level window not active is made
// active at the click, as the window manager does before it passes the
// press on. The point must show the control: a child window that covers it
// is moved aside first, as the attendant keeps windows side by side.
void ClicaPelaJanela(QWidget* controle, QPoint ponto) {
  QWidget* janela = controle->window();
  ASSERT_NE(janela->windowHandle(), nullptr);
  const QPoint naJanela = controle->mapTo(janela, ponto);
  if (QWidget* cobre = janela->childAt(naJanela); cobre && cobre != controle)
    if (QMdiSubWindow* outra = Moldura(cobre); outra && outra != Moldura(controle))
      outra->move(outra->parentWidget()->width() - 40, outra->parentWidget()->height() - 40);
  ASSERT_EQ(janela->childAt(naJanela), controle);
  QTest::mouseMove(janela->windowHandle(), naJanela);
  if (!janela->isActiveWindow()) Ativa(janela);
  QTest::mouseClick(janela->windowHandle(), Qt::LeftButton, {}, naJanela);
  Processa();
}

using FocoDasJanelas = ComPrincipal;

// Coming back to the register, the focus goes back to the control in use
// ("Endereço"), not to a box used on an earlier visit. The Pago list left
// for another window stays open with the line highlighted and writes nothing
// into the box; back in the register it has the focus again, and Enter
// chooses that line and goes on to "Valor Mensalidade".
TEST_F(FocoDasJanelas, AWindowComingBackGivesTheFocusBackToTheControlInUse) {
  enum class Volta { CliqueNoVazio, CtrlTab };
  for (Volta volta : {Volta::CliqueNoVazio, Volta::CtrlTab}) {
    SCOPED_TRACE(volta == Volta::CtrlTab ? "Ctrl+Tab" : "clique");
    Tecla(Qt::Key_F2);
    auto* c = Ativo<frmClientes>();
    ASSERT_NE(c, nullptr);
    // Back to the customers, as the attendant does it in this round.
    auto voltaAosClientes = [&] {
      if (volta == Volta::CtrlTab)
        CtrlTab();
      else
        ClicaNoVazio(c);
    };
    QTest::mouseClick(c->BT[0], Qt::LeftButton);  // "&Adicionar"
    Processa();
    Digita("ANA");
    Enter();
    Enter();
    ASSERT_EQ(QApplication::focusWidget(), c->TX[3]) << Nome(QApplication::focusWidget());

    // Over to the companies and back: the focus comes back to Endereço.
    Menu(p->mnuConvenios);
    auto* conv = Ativo<frmConvenios>();
    ASSERT_NE(conv, nullptr);
    voltaAosClientes();
    ASSERT_EQ(Ativo<frmClientes>(), c);
    ASSERT_EQ(QApplication::focusWidget(), c->TX[3]) << Nome(QApplication::focusWidget());
    // Still the box being filled in add mode.
    EXPECT_EQ(c->TX[3]->palette().color(QPalette::Base), Cadastros::kAmareloClaro);

    // On through the boxes until the paid-flag list has the focus, its
    // other line highlighted.
    Digita("RUA A");
    for (int i = 0; i < 20 && QApplication::focusWidget() != c->lstPago; ++i) Enter();
    ASSERT_EQ(QApplication::focusWidget(), c->lstPago) << Nome(QApplication::focusWidget());
    const QString pago = c->TX[12]->text();
    QTest::keyClick(c->lstPago, Qt::Key_Down);
    ASSERT_EQ(c->lstPago->currentItem()->text().toStdString(), "SIM");

    // Over to the companies by their title bar, and back.
    ClicaNaMoldura(conv, QStyle::SC_TitleBarLabel);
    Processa();
    ASSERT_EQ(Ativo<frmConvenios>(), conv);
    EXPECT_TRUE(c->lstPago->isVisible());
    EXPECT_EQ(c->TX[12]->text(), pago);
    voltaAosClientes();
    ASSERT_EQ(Ativo<frmClientes>(), c);
    ASSERT_EQ(QApplication::focusWidget(), c->lstPago) << Nome(QApplication::focusWidget());
    EXPECT_EQ(c->lstPago->currentItem()->text().toStdString(), "SIM");
    EXPECT_EQ(c->TX[12]->text(), pago);
    Enter();
    EXPECT_FALSE(c->lstPago->isVisible());
    EXPECT_EQ(c->TX[12]->text().toStdString(), "SIM");
    EXPECT_EQ(QApplication::focusWidget(), c->TX[13]) << Nome(QApplication::focusWidget());
    Digita("150,00");
    EXPECT_EQ(c->TX[3]->text().toStdString(), "RUA A");
    EXPECT_EQ(c->TX[13]->text().toStdString(), "150,00");
    conv->close();
    c->close();
    Processa();
  }
}

// A registration date typed in add mode stays when the window comes back,
// after another window was opened and closed over it or by Ctrl+Tab; a move
// inside the window into the box still proposes today's date.
TEST_F(FocoDasJanelas, AWindowComingBackKeepsTheRegistrationDateTyped) {
  Relogio::Fixa(QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
  struct Caso {
    const char* nome;
    QAction* registro;
    bool ctrlTab;  // else the cash view opened (F5) and closed by "&Sair"
  };
  for (const Caso& caso : {Caso{"clientes, caixa", p->mnuMensalistas, false},
                           Caso{"clientes, Ctrl+Tab", p->mnuMensalistas, true},
                           Caso{"convenios, caixa", p->mnuConvenios, false}}) {
    SCOPED_TRACE(caso.nome);
    Menu(caso.registro);
    auto* janela = p->AreaMdi->activeSubWindow()->widget();
    auto* c = qobject_cast<frmClientes*>(janela);
    auto* conv = qobject_cast<frmConvenios*>(janela);
    ASSERT_TRUE(c || conv);
    QLineEdit* data = c ? c->TX[2] : conv->TX[2];
    QTest::mouseClick(c ? c->BT[0] : conv->BT[0], Qt::LeftButton);
    Processa();
    Digita("PEDRO");
    Enter();
    ASSERT_EQ(QApplication::focusWidget(), data);
    EXPECT_EQ(data->text().toStdString(), "15/12/2026");  // proposed, selected
    Digita("02122026");
    ASSERT_EQ(data->text().toStdString(), "02/12/2026");

    QWidget* outra = nullptr;
    if (caso.ctrlTab) {
      Menu(p->mnuConvenios);
      outra = Ativo<frmConvenios>();
      ASSERT_NE(outra, nullptr);
      CtrlTab();
    } else {
      Tecla(Qt::Key_F5);
      auto* caixa = Ativo<frmCaixa>();
      ASSERT_NE(caixa, nullptr);
      QTest::mouseClick(caixa->cmdSai, Qt::LeftButton);
      Processa();
    }
    ASSERT_EQ(p->AreaMdi->activeSubWindow()->widget(), janela);
    EXPECT_EQ(QApplication::focusWidget(), data) << Nome(QApplication::focusWidget());
    EXPECT_EQ(data->text().toStdString(), "02/12/2026");

    // Moving into the box inside the window is an entering: today's date.
    QTest::keyClick(data, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    Processa();
    ASSERT_EQ(QApplication::focusWidget(), data);
    EXPECT_EQ(data->text().toStdString(), "15/12/2026");
    if (outra) outra->close();
    janela->close();
    Processa();
  }
}

// Going over to another window is no leaving of the box in use, and coming
// back to it changes nothing; coming back straight onto another control of
// the window leaves the box then: the entry desk's plate is looked up among
// the monthly customers before "&Confirma", clicked from the exit desk,
// records the entry.
TEST_F(FocoDasJanelas, BackInTheEntryDeskByAClickOnConfirmaThePlateIsLookedUpFirst) {
  Dados::InsereModelo("CIVIC");
  Dados::InsereMensalista("JOAO", "MEN1234", "", "CIVIC", QDateTime(QDate(2027, 1, 10), QTime(0, 0)));
  Tecla(Qt::Key_F3);
  auto* entrada = Ativo<frmEntrada>();
  ASSERT_NE(entrada, nullptr);
  ASSERT_EQ(QApplication::focusWidget(), entrada->optAvulso);
  Enter();
  Enter();
  ASSERT_EQ(QApplication::focusWidget(), entrada->txtPlaca);
  Digita("MEN1234");

  // Over to the exit desk and back by Ctrl+Tab: the plate stays as typed,
  // not looked up yet.
  Tecla(Qt::Key_F4);
  ASSERT_NE(Ativo<frmSaida>(), nullptr);
  EXPECT_TRUE(entrada->optAvulso->isChecked());
  CtrlTab();
  ASSERT_EQ(Ativo<frmEntrada>(), entrada);
  EXPECT_EQ(QApplication::focusWidget(), entrada->txtPlaca);
  EXPECT_EQ(entrada->txtPlaca->text().toStdString(), "MEN1234");
  EXPECT_TRUE(entrada->optAvulso->isChecked());

  // Over again, and back by a click on "&Confirma".
  Tecla(Qt::Key_F4);
  ASSERT_NE(Ativo<frmSaida>(), nullptr);
  QTest::mouseClick(entrada->cmdConfirma, Qt::LeftButton);
  Processa();
  EXPECT_TRUE(entrada->optMensalista->isChecked());
  EXPECT_EQ(Conexao.Valor("Select Modalidade From Movto Where Placa = 'MEN1234'").toString().toStdString(),
            "MENSALISTA");
}

// Only the click that brings the window back is kept from the box in use:
// the next click into it places the caret, as does a click after the window
// came back by Ctrl+Tab and the pointer moved.
TEST_F(FocoDasJanelas, OnlyTheClickThatBringsTheWindowBackIsKeptFromTheBox) {
  Menu(p->mnuDespesas);
  auto* d = Ativo<frmDespesas>();
  ASSERT_NE(d, nullptr);
  const QPoint inicio(3, d->txtValor->height() / 2);
  QTest::mouseClick(d->txtValor, Qt::LeftButton);
  QTest::keyClick(d->txtValor, Qt::Key_Backspace);
  Digita("12");
  ASSERT_EQ(d->txtValor->cursorPosition(), 2);

  Menu(p->mnuCaixa);
  ASSERT_NE(Ativo<frmCaixa>(), nullptr);
  ClicaPelaJanela(d->txtValor, inicio);
  ASSERT_EQ(Ativo<frmDespesas>(), d);
  EXPECT_EQ(d->txtValor->cursorPosition(), 2);
  ClicaPelaJanela(d->txtValor, inicio);
  EXPECT_EQ(d->txtValor->cursorPosition(), 0);

  QTest::keyClick(d->txtValor, Qt::Key_End);
  Menu(p->mnuCaixa);
  ASSERT_NE(Ativo<frmCaixa>(), nullptr);
  CtrlTab();
  ASSERT_EQ(Ativo<frmDespesas>(), d);
  QTest::mouseMove(d->txtValor, inicio);
  QTest::mouseClick(d->txtValor, Qt::LeftButton, {}, inicio);
  EXPECT_EQ(d->txtValor->cursorPosition(), 0);
  Digita("5");
  EXPECT_EQ(d->txtValor->text().toStdString(), "512");
}

// A press at the point of the control as the window system delivers it,
// with no move of the pointer first: the pointer already rests there.
void PressionaPelaJanela(QWidget* controle, QPoint ponto) {
  QWidget* janela = controle->window();
  ASSERT_NE(janela->windowHandle(), nullptr);
  const QPoint naJanela = controle->mapTo(janela, ponto);
  ASSERT_EQ(janela->childAt(naJanela), controle);
  QTest::mousePress(janela->windowHandle(), Qt::LeftButton, {}, naJanela);
  Processa();
}
void SoltaPelaJanela(QWidget* controle, QPoint ponto) {
  QWidget* janela = controle->window();
  QTest::mouseRelease(janela->windowHandle(), Qt::LeftButton, {}, controle->mapTo(janela, ponto));
  Processa();
}
// The pointer moved onto the point of the control.
void ApontaPelaJanela(QWidget* controle, QPoint ponto) {
  QWidget* janela = controle->window();
  QTest::mouseMove(janela->windowHandle(), controle->mapTo(janela, ponto));
  Processa();
}

// The attendant goes over to another program with the pointer resting on
// the box (no window of this one is active any more), and half a minute later
// the window manager makes the main window active again.
void VoltaDeOutroPrograma(QWidget* principal, QLineEdit* caixa, QPoint ponto) {
  ApontaPelaJanela(caixa, ponto);
  QApplication::setActiveWindow(nullptr);
  Processa();
  ASSERT_EQ(QApplication::activeWindow(), nullptr);
  Relogio::Avanca(30);
  Ativa(principal);
}

// A real message box over the main window, answered by Space on its button
// or by a click on it; the window manager then makes the main window active
// again. The box comes up with its button under the pointer (resting at
// `ponteiro`, on the screen), so the pointer does not move as it is clicked.
void CaixaDeMensagem(QWidget* principal, bool pelaTecla, QPoint ponteiro) {
  QMessageBox caixa(QMessageBox::Information, QStringLiteral("Atenção!"), QStringLiteral("Aviso"), QMessageBox::Ok,
                    principal);
  caixa.setWindowModality(Qt::ApplicationModal);
  caixa.show();
  QAbstractButton* ok = caixa.button(QMessageBox::Ok);
  ASSERT_NE(ok, nullptr);
  caixa.move(caixa.pos() + ponteiro - ok->mapToGlobal(ok->rect().center()));
  Ativa(&caixa);
  const QPoint noBotao = ok->mapTo(&caixa, ok->rect().center());
  ASSERT_EQ(caixa.mapToGlobal(noBotao), ponteiro);
  if (pelaTecla)
    QTest::keyClick(ok, Qt::Key_Space);
  else
    QTest::mouseClick(caixa.windowHandle(), Qt::LeftButton, {}, noBotao);
  Processa();
  ASSERT_FALSE(caixa.isVisible());
  Ativa(principal);
}

// The entry desk with "bc1234" typed into its plate box; then something
// comes between (`antes`), and a press at the box's left end follows with
// the pointer resting there, then "a" is typed. Only the press that itself
// brings the window forward, in the same moment as its activation, is kept
// from the box; a press into a window that was active already is a click:
// the caret goes before "B".
struct EntreOsCliques {
  const char* nome;
  std::function<void(ComPrincipal&, QLineEdit* placa, QPoint ponto)> antes;
  const char* registrado;  // the plate the entry records
};
void PrintTo(const EntreOsCliques& c, std::ostream* os) { *os << c.nome; }
// A message box over the desk with its button under the pointer resting on
// the box, closed by Space or by a click, and a moment later.
std::function<void(ComPrincipal&, QLineEdit*, QPoint)> MensagemFechada(bool pelaTecla) {
  return [pelaTecla](ComPrincipal& t, QLineEdit* placa, QPoint ponto) {
    ApontaPelaJanela(placa, ponto);
    CaixaDeMensagem(t.p, pelaTecla, placa->mapToGlobal(ponto));
    Relogio::Avanca(1);
  };
}
const EntreOsCliques kEntreOsCliques[] = {
    // The menu "Movimento" opened by a click and closed by one Escape: the
    // menu bar keeps the keyboard, the desk stays the active window.
    {"MenuFechadoComUmEscape",
     [](ComPrincipal& t, QLineEdit* placa, QPoint ponto) {
       QMenuBar* barra = t.p->menuBar();
       const QRect titulo = barra->actionGeometry(t.p->mnuMovimento);
       ASSERT_TRUE(titulo.isValid());
       QTest::mouseMove(t.p->windowHandle(), barra->mapTo(t.p, titulo.center()));
       QTest::mouseClick(t.p->windowHandle(), Qt::LeftButton, {}, barra->mapTo(t.p, titulo.center()));
       Processa();
       QWidget* menu = QApplication::activePopupWidget();
       ASSERT_NE(menu, nullptr);
       QTest::keyClick(menu, Qt::Key_Escape);
       Processa();
       ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
       ApontaPelaJanela(placa, ponto);
     },
     "ABC1234"},
    // The program brought back by the window manager (Alt+Tab) with the
    // pointer resting on the box, and the click a moment later.
    {"AltTabComOPonteiroNaCaixa",
     [](ComPrincipal& t, QLineEdit* placa, QPoint ponto) {
       VoltaDeOutroPrograma(t.p, placa, ponto);
       Relogio::Avanca(1);
     },
     "ABC1234"},
    // A message box closed by Space, or by the mouse, with the pointer
    // resting on the box, and the click a moment later.
    {"MensagemFechadaComEspaco", MensagemFechada(true), "ABC1234"},
    {"MensagemFechadaPeloMouse", MensagemFechada(false), "ABC1234"},
    // The click that brings the program back from another one, with the
    // pointer resting on the box: the window manager makes the window active
    // and the press follows in the same moment. It is kept.
    {"CliqueQueTrazOProgramaDeVolta",
     [](ComPrincipal& t, QLineEdit* placa, QPoint ponto) {
       VoltaDeOutroPrograma(t.p, placa, ponto);
     },
     "BC1234A"},
};
class CliqueNaJanela : public ComPrincipal, public ::testing::WithParamInterface<EntreOsCliques> {};

TEST_P(CliqueNaJanela, OnlyThePressThatBringsTheWindowForwardIsKeptFromTheBox) {
  const EntreOsCliques& caso = GetParam();
  Tecla(Qt::Key_F3);
  auto* entrada = Ativo<frmEntrada>();
  ASSERT_NE(entrada, nullptr);
  QLineEdit* placa = entrada->txtPlaca;
  QTest::mouseClick(placa, Qt::LeftButton);
  Processa();
  ASSERT_EQ(QApplication::focusWidget(), placa);
  Digita("bc1234");
  ASSERT_EQ(placa->text().toStdString(), "BC1234");
  const QPoint inicio(2, placa->height() / 2);

  caso.antes(*this, placa, inicio);
  ASSERT_TRUE(p->isActiveWindow());
  ASSERT_EQ(Ativo<frmEntrada>(), entrada);
  PressionaPelaJanela(placa, inicio);
  SoltaPelaJanela(placa, inicio);
  ASSERT_EQ(QApplication::focusWidget(), placa) << Nome(QApplication::focusWidget());
  Digita("a");
  EXPECT_EQ(placa->text().toStdString(), caso.registrado);
  QTest::mouseClick(entrada->cmdConfirma, Qt::LeftButton);
  Processa();
  EXPECT_EQ(Conexao.Valor("Select Placa From Movto").toString().toStdString(), caso.registrado);
}

INSTANTIATE_TEST_SUITE_P(Casos, CliqueNaJanela, ::testing::ValuesIn(kEntreOsCliques),
                         [](const ::testing::TestParamInfo<EntreOsCliques>& i) { return std::string(i.param.nome); });

// A press kept from the box whose release never reaches it (a message box
// came up between the press and the release) ends with the next press: the
// next click into the box a moment later places the caret, and a drag across
// the text selects what it covered.
TEST_F(FocoDasJanelas, APressKeptWhoseReleaseWentElsewhereEndsWithTheNextPress) {
  Tecla(Qt::Key_F3);
  auto* entrada = Ativo<frmEntrada>();
  ASSERT_NE(entrada, nullptr);
  QLineEdit* placa = entrada->txtPlaca;
  QTest::mouseClick(placa, Qt::LeftButton);
  Processa();
  Digita("bc1234");
  const QPoint inicio(2, placa->height() / 2);
  const QPoint fim(placa->width() - 4, placa->height() / 2);

  VoltaDeOutroPrograma(p, placa, inicio);
  PressionaPelaJanela(placa, inicio);
  EXPECT_EQ(placa->cursorPosition(), 6);  // kept: it brought the program back
  CaixaDeMensagem(p, true, placa->mapToGlobal(inicio));
  SoltaPelaJanela(placa, inicio);  // a release with no press before it, after the box

  Relogio::Avanca(1);
  ClicaPelaJanela(placa, inicio);
  EXPECT_EQ(placa->cursorPosition(), 0);
  PressionaPelaJanela(placa, inicio);
  QTest::mouseMove(p->windowHandle(), placa->mapTo(p, fim));
  SoltaPelaJanela(placa, fim);
  EXPECT_EQ(placa->selectedText().toStdString(), "BC1234");
  Digita("a");
  EXPECT_EQ(placa->text().toStdString(), "A");
}

// The payment dialog over the exit desk in the main window, with a stay due
// 3,00: a discount above the amount is refused by a real message box.
class PagamentoComCaixa : public ComPrincipal {
 protected:
  void SetUp() override {
    ComPrincipal::SetUp();
    Relogio::Fixa(QDateTime(QDate(2026, 12, 14), QTime(10, 0, 0)));
    Conexao.Execute("Delete From Vagas");
    Conexao.Execute(
        "Update Empresa Set TarifaDiasNormais = 1, FracaoMeiaHora = 0, FracaoQuinzeMinutos = 0, Tolerancia = 0, "
        "PrimeiraHoraNormal = 30000, HoraAdicionalNormal = 15000, PrimeiraHoraConvenio = 30000, "
        "HoraAdicionalConvenio = 15000, TarifaConvenio = 1, AtivarSom = 0");
    for (const char* placa : {"AAA2222", "BBB3333"})
      DadosPatio::EntraVeiculo({.placa = placa, .ticket = placa[0] == 'A' ? 16 : 17, .vaga = placa[0] == 'A' ? 2 : 3,
                                .modelo = "PALIO", .cor = "PRATA",
                                .entrada = QDateTime(QDate(2026, 12, 14), QTime(9, 15, 0))});
    Dados::InsereCaixa(Moeda::DeReais(50), Moeda::DeReais(50));
    Conexao.Execute("Insert Into MovCaixa (Operador, Abertura, Movto, Status) Values ('ADMIN', ?, 500000, 0)",
                    {Relogio::Agora().addSecs(-3600)});
  }

  // The payment dialog for the plate, by "&Avulso" (modal) or by the
  // agreement choice's "Cobrar do usuario valor de convenio" (not modal).
  frmPagto* AbrePagamento(const char* placa, bool modal, const std::function<void(frmPagto*)>& acao) {
    Tecla(Qt::Key_F4);
    auto* desk = Ativo<frmSaida>();
    EXPECT_NE(desk, nullptr);
    if (!desk) return nullptr;
    QTest::keyClicks(desk->txtPlaca, placa);
    QTest::keyClick(desk->txtPlaca, Qt::Key_Tab);
    Processa();
    if (modal) {
      // The dialog is worked in inside its own loop, as the attendant does.
      Janelas::DefineGanchoModal([&acao](QWidget* j) {
        auto* d = qobject_cast<frmPagto*>(j);
        ASSERT_NE(d, nullptr);
        Ativa(d);
        acao(d);
      });
      QTest::mouseClick(desk->cmdConfirma, Qt::LeftButton);
      Janelas::DefineGanchoModal(nullptr);
      Processa();
      return nullptr;
    }
    QTest::mouseClick(desk->cmdConv, Qt::LeftButton);
    Processa();
    auto* escolha = JanelaUnica<frmSelConvenio>::Atual();
    EXPECT_NE(escolha, nullptr);
    if (!escolha) return nullptr;
    ClicaOpcao(escolha->optUsuario);
    QTest::mouseClick(escolha->cmdConfirma, Qt::LeftButton);
    Processa();
    frmPagto* d = JanelaUnica<frmPagto>::Atual();
    EXPECT_NE(d, nullptr);
    if (!d) return nullptr;
    EXPECT_FALSE(d->isModal());
    Ativa(d);
    acao(d);
    return d;
  }
};

// "1" Enter "2" Enter "9" Enter: the discount is refused by its message,
// answered with Enter. The keyboard is back in the dialog, in "Vr Recebido",
// whose amount is worked out as on any entering; the change shown is the one
// booked.
TEST_F(PagamentoComCaixa, AfterTheDiscountMessageTheDialogHasTheKeyboardAndWorksOutTheAmountReceived) {
  for (bool modal : {false, true}) {
    SCOPED_TRACE(modal ? "modal" : "sem modal");
    const char* placa = modal ? "BBB3333" : "AAA2222";
    caixas.reset();  // real boxes, answered by the keyboard
    QString mensagem;
    QString recebido, troco;
    QWidget* ativaDepois = nullptr;
    QWidget* focoDepois = nullptr;
    AbrePagamento(placa, modal, [&](frmPagto* d) {
      ASSERT_EQ(d->txtAPagar->text(), "R$ 3,00");
      ASSERT_EQ(QApplication::focusWidget(), d->txtDinheiro);
      Digita("5");
      Enter();
      Digita("0");
      Enter();
      ASSERT_EQ(QApplication::focusWidget(), d->txtDesconto);
      Digita("9");
      RespondeComEnter(&mensagem);
      Enter();
      ativaDepois = QApplication::activeWindow();
      focoDepois = QApplication::focusWidget();
      EXPECT_EQ(mensagem.toStdString(), "Desconto é maior que valor a pagar");
      EXPECT_EQ(ativaDepois, d);
      caixas = std::make_unique<RoteiroCaixas>();
      ASSERT_EQ(focoDepois, d->txtRecebido) << Nome(focoDepois);
      recebido = d->txtRecebido->text();
      Enter();
      troco = d->txtTroco->text();
      EXPECT_EQ(QApplication::focusWidget(), d->txtTroco);
      caixas->Responde(Resposta::Nao);  // no receipt
      QTest::mouseClick(d->cmdConfirma, Qt::LeftButton);
      Processa();
    });
    EXPECT_EQ(recebido.toStdString(), "5");
    EXPECT_EQ(troco.toStdString(), "R$ 2,00");
    EXPECT_EQ(Conexao.Valor("Select ValorTroco From Caixa").toLongLong(), 20000);
    EXPECT_TRUE(Conexao.Valor("Select ControleSaida From Movto Where Placa = ?", {QString::fromLatin1(placa)}).toBool());
    if (!caixas) caixas = std::make_unique<RoteiroCaixas>();
    if (auto* d = JanelaUnica<frmPagto>::Atual()) d->close();
    Conexao.Execute("Update Caixa Set ValorTroco = 0");
    if (auto* desk = JanelaUnica<frmSaida>::Atual()) desk->close();
    Processa();
  }
}

// A box typed in two parts, as a manager looks something up while typing:
// with a visit to another window in between (the cash view), or a click on
// the window's own title bar.
struct MeioDigitado {
  const char* nome;
  QAction* frmPrincipal::*menu;  // the window's menu item, if it has one
  // Done in the window before the box is entered (edit mode, the other boxes).
  std::function<void(QWidget*)> prepara;
  std::function<QLineEdit*(QWidget*)> caixa;
  const char* antes;   // typed before the visit
  const char* depois;  // typed after it
  const char* mostrado;  // the box once left with Tab
  // What else the window shows or stores then.
  std::function<void(QWidget*)> confere;
  // Opens a window reached otherwise than by a menu item (a dialog over the
  // exit desk) and returns it.
  std::function<QWidget*()> abre = nullptr;
  // The box is entered by a click and emptied before the first part is
  // typed; else the window has entered it itself, its text selected.
  bool esvazia = true;
};
enum class Volta {
  PeloMenu,       // the window's menu item
  CtrlTab,        // Ctrl+Tab among the child windows
  TituloProprio,  // no visit: a click on the window's own title bar
  CliqueNaCaixa,  // a click back into the box, from another window
};
void PrintTo(const MeioDigitado& m, std::ostream* os) { *os << m.nome; }
const char* NomeDaVolta(Volta v) {
  switch (v) {
    case Volta::PeloMenu: return "Menu";
    case Volta::CtrlTab: return "CtrlTab";
    case Volta::TituloProprio: return "TituloProprio";
    case Volta::CliqueNaCaixa: return "CliqueNaCaixa";
  }
  return "";
}
void PrintTo(Volta v, std::ostream* os) { *os << NomeDaVolta(v); }

// A stay of 45 minutes in the yard (AAA2222), the cash open, a company with
// a period of half an hour: the payment and the agreement exit over the
// exit desk.
class DigitadoEmDuasVezes : public ComPrincipal,
                            public ::testing::WithParamInterface<std::tuple<MeioDigitado, Volta>> {
 protected:
  void Prepara() override {
    Dados::InsereMensalista("JOAO", "MEN1234", "", "CIVIC");
    Conexao.Execute("Insert Into Servicos (Servico, Valor) Values ('LAVAGEM', ?)", {Moeda::DeReais(10)});
    Relogio::Fixa(QDateTime(QDate(2026, 12, 14), QTime(10, 0, 0)));
    Conexao.Execute("Delete From Vagas");
    Conexao.Execute(
        "Update Empresa Set TarifaDiasNormais = 1, FracaoMeiaHora = 1, FracaoQuinzeMinutos = 1, Tolerancia = 0, "
        "PrimeiraHoraNormal = 30000, HoraAdicionalNormal = 15000, PrimeiraHoraConvenio = 30000, "
        "HoraAdicionalConvenio = 15000, TarifaConvenio = 1, QuinzeMinutos = 10000, MeiaHora = 20000, AtivarSom = 0");
    DadosPatio::EntraVeiculo({.placa = "AAA2222", .ticket = 16, .vaga = 2, .modelo = "PALIO", .cor = "PRATA",
                              .entrada = QDateTime(QDate(2026, 12, 14), QTime(9, 15, 0))});
    Conexao.Execute("Insert Into Convenios (Empresa, DataCadastro, Periodo, ValorPeriodo, Status) "
                    "Values ('EMPRESA A', ?, '00:30', ?, 'ATIVO')",
                    {QDate(2026, 1, 5), Moeda::DeReais(10)});
    Dados::InsereCaixa(Moeda::DeReais(50), Moeda::DeReais(50));
    Conexao.Execute("Insert Into MovCaixa (Operador, Abertura, Movto, Status) Values ('ADMIN', ?, 500000, 0)",
                    {Relogio::Agora().addSecs(-3600)});
    Dados::InstalaImpressora();
  }
};

template <class T>
T* Janela(QWidget* w) {
  return qobject_cast<T*>(w);
}

frmPrincipal* Principal() { return JanelaUnica<frmPrincipal>::Atual(); }


// The exit desk with the plate looked up, and "C&onvenio" clicked: the
// agreement choice, answered with `opcao` (none: its default, the agreement
// exit).
void ConvenioNaSaida(QRadioButton* frmSelConvenio::*opcao) {
  Ativa(Principal());
  QTest::keyClick(Principal(), Qt::Key_F4);
  Processa();
  auto* desk = JanelaUnica<frmSaida>::Atual();
  ASSERT_NE(desk, nullptr);
  QTest::keyClicks(desk->txtPlaca, "AAA2222");
  QTest::keyClick(desk->txtPlaca, Qt::Key_Tab);
  Processa();
  QTest::mouseClick(desk->cmdConv, Qt::LeftButton);
  Processa();
  auto* escolha = JanelaUnica<frmSelConvenio>::Atual();
  ASSERT_NE(escolha, nullptr);
  if (opcao) ClicaOpcao(escolha->*opcao);
  QTest::mouseClick(escolha->cmdConfirma, Qt::LeftButton);
  Processa();
}

// "&Confirma" of a dialog over the exit desk, its receipt declined.
void ConfirmaSemRecibo(QPushButton* confirma) {
  ASSERT_TRUE(confirma->isEnabled());
  RoteiroCaixas::Atual()->Responde(Resposta::Nao);
  QTest::mouseClick(confirma, Qt::LeftButton);
  Processa();
}

qint64 MovimentoDoCaixa() { return Conexao.Valor("Select Movimento From Caixa").toLongLong(); }

const MeioDigitado kMeioDigitado[] = {
    {"DespesasValor", &frmPrincipal::mnuDespesas,
     [](QWidget* w) { QTest::keyClicks(Janela<frmDespesas>(w)->txtDesc, "teste"); },
     [](QWidget* w) { return Janela<frmDespesas>(w)->txtValor; }, "12", "5", "R$ 125,00",
     [](QWidget* w) {
       QTest::mouseClick(Janela<frmDespesas>(w)->cmdConfirma, Qt::LeftButton);
       Processa();
       EXPECT_EQ(Conexao.Valor("Select Valor From Despesa").toLongLong(), Moeda::DeReais(125).Raw());
     }},
    {"DespesasData", &frmPrincipal::mnuDespesas,
     [](QWidget* w) {
       QTest::keyClicks(Janela<frmDespesas>(w)->txtDesc, "teste");
       QTest::keyClicks(Janela<frmDespesas>(w)->txtValor, "7");
     },
     [](QWidget* w) { return Janela<frmDespesas>(w)->txtDataMov; }, "0212", "2026", "02/12/2026",
     [](QWidget* w) {
       QTest::mouseClick(Janela<frmDespesas>(w)->cmdConfirma, Qt::LeftButton);
       Processa();
       EXPECT_EQ(Conexao.Valor("Select DataMov From Despesa").toString().toStdString(), "2026-12-02 00:00:00");
     }},
    {"Retirada", &frmPrincipal::mnuSangria, [](QWidget*) {},
     [](QWidget* w) { return Janela<frmSangria>(w)->txtValor; }, "12", "5", "R$ 125,00", nullptr},
    {"Suprimento", &frmPrincipal::mnuSuprimento, [](QWidget*) {},
     [](QWidget* w) { return Janela<frmSuprimento>(w)->txtValor; }, "3", "4", "R$ 34,00", nullptr},
    {"MensalidadeAoAlterar", &frmPrincipal::mnuMensalistas,
     [](QWidget* w) { QTest::mouseClick(Janela<frmClientes>(w)->BT[1], Qt::LeftButton); },
     [](QWidget* w) { return Janela<frmClientes>(w)->TX[13]; }, "16", "0", "R$ 160,00", nullptr},
    {"PrecoDoServico", &frmPrincipal::mnuServico,
     [](QWidget* w) { QTest::mouseClick(Janela<frmServicos>(w)->BT[1], Qt::LeftButton); },
     [](QWidget* w) { return Janela<frmServicos>(w)->txtValor; }, "7", "5", "R$ 75,00", nullptr},
    {"ContagemDoPatio", &frmPrincipal::mnuEditaPatio, [](QWidget*) {},
     [](QWidget* w) { return Janela<frmPatio>(w)->txtVeiculos; }, "1", "2", "12", nullptr},
    {"PrimeiraHora", &frmPrincipal::mnuConfigura,
     [](QWidget* w) {
       auto* s = Janela<frmSistema>(w);
       QTest::mouseClick(s->BT[0], Qt::LeftButton);  // "A&lterar"
       QTabBar* abas = s->SSTab1->tabBar();
       QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(1).center());  // "Tarifas"
       Processa();
     },
     [](QWidget* w) { return Janela<frmSistema>(w)->TX[10]; }, "6", "5", "R$ 65,00",
     [](QWidget* w) { EXPECT_EQ(Janela<frmSistema>(w)->TX[9]->text().toStdString(), "R$ 32,50"); }},
    // The entry desk's plate, half typed: a click back into it is no
    // entering, which would select it.
    {"PlacaDaEntrada", &frmPrincipal::mnuEntrada, [](QWidget*) {},
     [](QWidget* w) { return Janela<frmEntrada>(w)->txtPlaca; }, "a", "bc1234", "ABC1234", nullptr},
    // The payment over the exit desk (not modal), "Dinheiro" entered by the
    // dialog with "0,0" selected: what is typed after the visit replaces it.
    {"DinheiroDoPagamento", nullptr, [](QWidget*) {},
     [](QWidget* w) { return Janela<frmPagto>(w)->txtDinheiro; }, "", "10", "R$ 10,00",
     [](QWidget* w) {
       const qint64 antes = MovimentoDoCaixa();
       ConfirmaSemRecibo(Janela<frmPagto>(w)->cmdConfirma);
       EXPECT_EQ(MovimentoDoCaixa() - antes, Moeda::DeReais(3).Raw());
       EXPECT_EQ(Conexao.Valor("Select ValorTroco From Caixa").toLongLong(), Moeda::DeReais(7).Raw());
     },
     [] {
       ConvenioNaSaida(&frmSelConvenio::optUsuario);
       return static_cast<QWidget*>(JanelaUnica<frmPagto>::Atual());
     },
     false},
    // The agreement exit (not modal), the company chosen: "A Pagar".
    {"APagarDoConvenio", nullptr,
     [](QWidget* w) {
       auto* c = Janela<frmSaidaConv>(w);
       ASSERT_EQ(c->lstConv->count(), 1);
       QTest::mouseClick(c->lstConv->viewport(), Qt::LeftButton, {},
                         c->lstConv->visualItemRect(c->lstConv->item(0)).center());
       Processa();
     },
     [](QWidget* w) { return Janela<frmSaidaConv>(w)->txtPagar; }, "2", "3", "R$ 23,00",
     [](QWidget* w) {
       const qint64 antes = MovimentoDoCaixa();
       ConfirmaSemRecibo(Janela<frmSaidaConv>(w)->cmdConfirma);
       EXPECT_EQ(MovimentoDoCaixa() - antes, Moeda::DeReais(23).Raw());
     },
     [] {
       ConvenioNaSaida(nullptr);
       return static_cast<QWidget*>(JanelaUnica<frmSaidaConv>::Atual());
     }},
};

// Every case with the ways back that reach its window: a dialog over the
// exit desk has no menu item, is no child window of the main window and
// its title bar is the window manager's.
std::vector<std::tuple<MeioDigitado, Volta>> Combinacoes() {
  std::vector<std::tuple<MeioDigitado, Volta>> r;
  for (const MeioDigitado& caso : kMeioDigitado)
    for (Volta v : {Volta::PeloMenu, Volta::CtrlTab, Volta::TituloProprio, Volta::CliqueNaCaixa})
      if (caso.menu || v == Volta::CliqueNaCaixa) r.emplace_back(caso, v);
  return r;
}

// While the attendant is away the box shows what was typed; back in it (by
// the window's menu item, Ctrl+Tab or a click into the box), or after a
// click on the window's own title bar, the keys typed go on after it, with
// the caret and the selection as they were left, and leaving the box with
// Tab works the whole text out: an amount in the currency format, a date
// with its year, the half-hour price from the first hour, a plate.
TEST_P(DigitadoEmDuasVezes, TheRestTypedAfterAVisitToAnotherWindowContinuesTheBox) {
  const auto& [caso, volta] = GetParam();
  QWidget* janela = nullptr;
  if (caso.abre) {
    janela = caso.abre();
  } else {
    Menu(p->*caso.menu);
    janela = p->AreaMdi->activeSubWindow() ? p->AreaMdi->activeSubWindow()->widget() : nullptr;
  }
  ASSERT_NE(janela, nullptr);
  Ativa(janela->window());
  caso.prepara(janela);
  Processa();
  QLineEdit* caixa = caso.caixa(janela);
  ASSERT_NE(caixa, nullptr);
  ASSERT_TRUE(caixa->isVisible());
  if (caso.esvazia) {
    QTest::mouseClick(caixa, Qt::LeftButton);
    Processa();
    ASSERT_EQ(QApplication::focusWidget(), caixa) << Nome(QApplication::focusWidget());
    QTest::keyClick(caixa, Qt::Key_Backspace);  // empties the box
    ASSERT_EQ(caixa->text().toStdString(), "");
  }
  ASSERT_EQ(QApplication::focusWidget(), caixa) << Nome(QApplication::focusWidget());
  if (*caso.antes) Digita(caso.antes);
  const QString digitado = caixa->text();
  const QString selecionado = caixa->selectedText();
  const int cursor = caixa->cursorPosition();

  if (volta == Volta::TituloProprio) {
    ClicaNaMoldura(janela, QStyle::SC_TitleBarLabel);
    Processa();
  } else {
    Menu(p->mnuCaixa);
    ASSERT_NE(Ativo<frmCaixa>(), nullptr);
    EXPECT_EQ(caixa->text().toStdString(), digitado.toStdString());
    switch (volta) {
      case Volta::CtrlTab: CtrlTab(); break;
      case Volta::PeloMenu: Menu(p->*caso.menu); break;
      default:
        // The press lands where the caret would go to the start.
        ClicaPelaJanela(caixa, QPoint(3, caixa->height() / 2));
        break;
    }
  }
  ASSERT_TRUE(janela->isActiveWindow());
  if (QMdiSubWindow* moldura = Moldura(janela)) ASSERT_EQ(p->AreaMdi->activeSubWindow(), moldura);
  ASSERT_EQ(QApplication::focusWidget(), caixa) << Nome(QApplication::focusWidget());
  EXPECT_EQ(caixa->text().toStdString(), digitado.toStdString());
  EXPECT_EQ(caixa->selectedText().toStdString(), selecionado.toStdString());
  EXPECT_EQ(caixa->cursorPosition(), cursor);

  Digita(caso.depois);
  QTest::keyClick(caixa, Qt::Key_Tab);
  Processa();
  EXPECT_NE(QApplication::focusWidget(), caixa);
  EXPECT_EQ(caixa->text().toStdString(), caso.mostrado);
  if (caso.confere) caso.confere(janela);
}

INSTANTIATE_TEST_SUITE_P(Caixas, DigitadoEmDuasVezes, ::testing::ValuesIn(Combinacoes()),
                         [](const ::testing::TestParamInfo<DigitadoEmDuasVezes::ParamType>& i) {
                           return std::string(std::get<0>(i.param).nome) + "_" +
                                  NomeDaVolta(std::get<1>(i.param));
                         });

}  // namespace

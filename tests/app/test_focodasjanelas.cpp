// Where the keyboard goes when a window comes back, as an attendant and a
// manager work with several windows open:
// - a register whose control in use hid itself as the window was left (the
//   paid-flag list of "Mensalistas") takes the next control in its order, not
//   one Qt remembers from an earlier visit;
// - a window coming back changes nothing typed in it (the registration date
//   of a new customer or company is not made today's date again);
// - a message box over the payment dialog gives the keyboard back to the
//   dialog, modal or not, and the move the box interrupted ("Desconto" to
//   "Vr Recebido") still works out the amount received and the change.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "Caixas.h"
#include "Dados.h"
#include "DadosPatio.h"
#include "PrincipalTeste.h"
#include "Relogio.h"
#include "frmCaixa.h"
#include "frmClientes.h"
#include "frmConvenios.h"
#include "frmEntrada.h"
#include "frmPagto.h"
#include "frmSaida.h"
#include "frmSelConvenio.h"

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

using FocoDasJanelas = ComPrincipal;

// The Pago list hides itself when it loses the focus. Coming back to the
// register, the focus goes on to the control after it ("Valor Mensalidade"),
// and what is typed next lands there, not in a box used on an earlier visit.
TEST_F(FocoDasJanelas, AWindowWhoseControlInUseHidItselfGoesOnToTheNextControl) {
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

    // On through the boxes until the paid-flag list has the focus.
    Digita("RUA A");
    for (int i = 0; i < 20 && QApplication::focusWidget() != c->lstPago; ++i) Enter();
    ASSERT_EQ(QApplication::focusWidget(), c->lstPago) << Nome(QApplication::focusWidget());

    // Over to the companies by their title bar, and back.
    ClicaNaMoldura(conv, QStyle::SC_TitleBarLabel);
    Processa();
    ASSERT_EQ(Ativo<frmConvenios>(), conv);
    EXPECT_FALSE(c->lstPago->isVisible());
    voltaAosClientes();
    ASSERT_EQ(Ativo<frmClientes>(), c);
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

}  // namespace

// The services order window and the service item dialog, driven as an
// attendant would: choose the plate, give the customer, add items by code,
// cancel the order.
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <QFile>

#include "Config.h"
#include "ConectaADO.h"
#include "DadosPatio.h"
#include "AbreJanela.h"
#include "Fixture.h"
#include "Janelas.h"
#include "ModGloboVar.h"
#include "frmAdServ.h"
#include "frmIncluiServ.h"
#include "frmSupervisor.h"

using namespace DadosPatio;

namespace {
// Fixture with two priced services and two vehicles in the yard (tickets 7 and 8). The order
// counter is set to 41, so the first order written takes 42, and a counter still at 41 shows that
// nothing was written.
class OrdemServicos : public TesteBanco {
 protected:
  void SetUp() override {
    TesteBanco::SetUp();
    // CadastraServico returns the service's code, which tests later type into the item dialog. The
    // tables store 2500 cents as 250000, as the rows checked below show.
    lavagem = CadastraServico("LAVAGEM SIMPLES", Moeda::DeCentavos(2500));
    cera = CadastraServico("ENCERAMENTO", Moeda::DeCentavos(4050));
    EntraVeiculo({.placa = "ABC1234", .ticket = 7, .vaga = 1});
    EntraVeiculo({.placa = "XYZ9876", .ticket = 8, .vaga = 2});
    // Without this line the order numbers the tests expect (42, then 43) would depend on the
    // counter's starting value.
    Conexao.Execute("Update Contador Set UltimoPedido = 41");
  }

  // Each test opens a single window and keeps its pointer for the whole test.
  frmAdServ* Abre() { return AbreFilho<frmAdServ>(); }

  // Types the start of a plate in the search box.
  static void Escolhe(frmAdServ* w, const QString& inicio) {
    // Focus is set first so that the typed keys reach the box's own key handling, which
    // upper-cases letters and drops some characters.
    w->txtPesquisa->setFocus();
    // The box is cleared so that a second call replaces the earlier text rather than adding to it.
    w->txtPesquisa->clear();
    QTest::keyClicks(w->txtPesquisa, inicio);
  }

  // Types a code in the item dialog and leaves the box with Enter.
  static void DigitaCodigo(frmIncluiServ* d, const QString& codigo) {
    d->txtCodigo->setFocus();
    // One Backspace clears a box holding a single character, such as the "0" the box shows after
    // an item is confirmed.
    QTest::keyClick(d->txtCodigo, Qt::Key_Backspace);
    QTest::keyClicks(d->txtCodigo, codigo);
    // Return moves the focus out of the box, and leaving it runs the lookup. The Enter test below
    // relies on the button being enabled before the focus moves.
    QTest::keyClick(d->txtCodigo, Qt::Key_Return);
  }

  // Presses the include button; the dialog is driven by acao.
  static void Inclui(frmAdServ* w, const std::function<void(frmIncluiServ*)>& acao) {
    // Records that the hook ran, so that a click which never opened the dialog fails the test
    // instead of passing silently.
    bool aberto = false;
    // The dialog is modal, so the click on cmdIncServ does not return while it is open. The hook
    // runs inside that modal call, which is the only moment the test can drive the dialog.
    Janelas::DefineGanchoModal([&](QWidget* j) {
      auto* d = qobject_cast<frmIncluiServ*>(j);
      // An ASSERT inside the lambda only returns from the lambda, so aberto stays false and the
      // check after the click reports the failure.
      ASSERT_NE(d, nullptr);
      aberto = true;
      d->activateWindow();
      // Typed keys go to the active window; without this wait they could reach the order window
      // instead of the dialog.
      EXPECT_TRUE(QTest::qWaitForWindowActive(d));
      acao(d);
      // Closes the dialog when acao left it open, so the modal call ends and the click on
      // cmdIncServ returns.
      if (d->isVisible()) QTest::mouseClick(d->cmdVolta, Qt::LeftButton);
    });
    QTest::mouseClick(w->cmdIncServ, Qt::LeftButton);
    // The hook is cleared so that a modal shown later in the test is not caught by this dialog's
    // handler.
    Janelas::DefineGanchoModal(nullptr);
    EXPECT_TRUE(aberto);
  }

  // Reads the grid row by row as "first|second". A cell without an item reads as empty, so a grid
  // holding only its blank row gives {"|"}.
  static QStringList Grade(QTableWidget* g) {
    QStringList l;
    for (int r = 0; r < g->rowCount(); ++r) {
      auto texto = [&](int c) { return g->item(r, c) ? g->item(r, c)->text() : QString(); };
      l << texto(0) + "|" + texto(1);
    }
    return l;
  }

  qint64 lavagem = 0;
  qint64 cera = 0;
};

// A plate without an order: the boxes stay empty and the customer can still be entered.
TEST_F(OrdemServicos, APlateWithoutOrderShowsEmptyBoxesAndTheCustomerFrameEnabled) {
  frmAdServ* w = Abre();
  EXPECT_EQ(w->LblMens->text(), "DIGITE A PLACA DO VEICULO");
  ASSERT_EQ(w->List1->count(), 2);
  // "xy" is shown as "XY", and the first plate starting with it is selected and copied into the
  // plate box.
  Escolhe(w, "xy");
  EXPECT_EQ(w->txtPesquisa->text(), "XY");
  EXPECT_EQ(w->List1->currentItem()->text(), "XYZ9876");
  EXPECT_EQ(w->txtPlaca->text(), "XYZ9876");
  EXPECT_TRUE(w->fraCliente->isEnabled());
  for (QLineEdit* e : {w->txtTicket, w->txtPedido, w->txtTotal, w->txtCliente, w->txtFone}) EXPECT_EQ(e->text(), "");
  EXPECT_EQ(w->LblMens->text(), "Não há despesas adicionais para esse veiculo.");
  // Even with no items, the grid keeps one blank row.
  EXPECT_EQ(Grade(w->GridServico), QStringList{"|"});
  EXPECT_EQ(w->GridServico->horizontalHeaderItem(0)->text(), "SERVIÇO");
  EXPECT_EQ(w->GridServico->horizontalHeaderItem(1)->text(), "VALOR");
}

TEST_F(OrdemServicos, SearchBoxDropsDashAndBlankWithItsMessages) {
  frmAdServ* w = Abre();
  GravadorMensagens msgs(w->LblMens);
  w->txtPesquisa->setFocus();
  // The dash and the blank are dropped as they are typed, leaving "ABC", which matches ABC1234.
  QTest::keyClicks(w->txtPesquisa, "a-b c");
  EXPECT_EQ(w->txtPesquisa->text(), "ABC");
  // The recorder keeps every text the label showed, in order. The three messages are checked from
  // the first hint onwards, so any messages before it do not matter.
  const auto de = msgs.textos.indexOf("PARA FACILITAR A PESQUISA...");
  ASSERT_GE(de, 0);
  EXPECT_EQ(msgs.textos.mid(de, 3), (QStringList{"PARA FACILITAR A PESQUISA...", "DIGITE LETRA E NUMEROS JUNTOS.",
                                                 "DIGITE A PLACA DO VEICULO"}));
  EXPECT_EQ(w->txtPlaca->text(), "ABC1234");
}

TEST_F(OrdemServicos, AnOrderOfTwoItemsTakesOneOrderNumber) {
  frmAdServ* w = Abre();
  Escolhe(w, "ABC");
  w->txtCliente->setFocus();
  // Entering the name box shows the prompt text in it.
  EXPECT_EQ(w->txtCliente->text(), "DIGITE O NOME DO CLIENTE");
  QTest::keyClicks(w->txtCliente, "joao silva");
  EXPECT_EQ(w->txtCliente->text(), "JOAO SILVA");
  w->txtFone->setFocus();
  QTest::keyClicks(w->txtFone, "12345678");
  // After the fourth digit a dash is added: "12345678" is shown as "1234-5678".
  EXPECT_EQ(w->txtFone->text(), "1234-5678");

  Inclui(w, [&](frmIncluiServ* d) {
    // When the dialog opens it already shows 42, the counter 41 plus one. The counter itself is
    // only written when an item is confirmed.
    EXPECT_EQ(w->txtPedido->text(), "42");
    EXPECT_EQ(w->txtTicket->text(), "7");
    EXPECT_FALSE(d->cmdConfirma->isEnabled());
    DigitaCodigo(d, QString::number(lavagem));
    EXPECT_EQ(d->txtServico->text(), "LAVAGEM SIMPLES");
    EXPECT_EQ(d->txtValor->text(), "R$ 25,00");
    ASSERT_TRUE(d->cmdConfirma->isEnabled());
    QTest::mouseClick(d->cmdConfirma, Qt::LeftButton);
    // After a confirm the dialog resets for the next item: the code box holds "0" and the name box
    // is empty.
    EXPECT_EQ(d->txtCodigo->text(), "0");
    EXPECT_EQ(d->txtServico->text(), "");
    EXPECT_EQ(w->txtTotal->text(), "R$ 25,00");
    DigitaCodigo(d, QString::number(cera));
    QTest::mouseClick(d->cmdConfirma, Qt::LeftButton);
    // Pressed again with the code "0": nothing more is written.
    QTest::mouseClick(d->cmdConfirma, Qt::LeftButton);
  });

  // Two items share one order, so the counter is written once and reads 42, not 43.
  EXPECT_EQ(Conexao.Valor("Select UltimoPedido From Contador").toInt(), 42);
  // One summary row for the order, whose total 655000 is 250000 plus 405000, that is R$ 25,00 plus
  // R$ 40,50.
  EXPECT_EQ(Linhas("SaldoServico"), QStringList{"7|42|ABC1234|655000|0|0|JOAO SILVA|1234-5678"});
  // Each item row carries the order, the ticket and a sequence number, 1 and 2.
  EXPECT_EQ(Linhas("ItensServicos"), (QStringList{"42|7|ABC1234|1|LAVAGEM SIMPLES|250000|0|0",
                                                  "42|7|ABC1234|2|ENCERAMENTO|405000|0|0"}));
  // Each history row repeats the customer's name and phone beside its item.
  EXPECT_EQ(Linhas("HistServicos"),
            (QStringList{"2026-12-14 00:00:00|7|42|ABC1234|1|LAVAGEM SIMPLES|250000|0|JOAO SILVA|1234-5678",
                         "2026-12-14 00:00:00|7|42|ABC1234|2|ENCERAMENTO|405000|0|JOAO SILVA|1234-5678"}));
  EXPECT_EQ(w->txtPedido->text(), "42");
  EXPECT_EQ(w->txtTotal->text(), "R$ 65,50");
  // Once the order exists, its customer can no longer be edited.
  EXPECT_FALSE(w->fraCliente->isEnabled());
  EXPECT_EQ(w->LblMens->text(), "A ficha será fechada na saida do veiculo.");
  EXPECT_EQ(Grade(w->GridServico), (QStringList{"LAVAGEM SIMPLES|R$ 25,00", "ENCERAMENTO|R$ 40,50", "|"}));

  // The next plate without an order is offered the next number.
  Escolhe(w, "XYZ");
  // XYZ9876 is shown 43, but no item is confirmed, so the counter stays at 42 and only ABC1234's
  // summary row exists.
  Inclui(w, [&](frmIncluiServ*) { EXPECT_EQ(w->txtPedido->text(), "43"); });
  EXPECT_EQ(Conexao.Valor("Select UltimoPedido From Contador").toInt(), 42);
  EXPECT_EQ(Conta("SaldoServico"), 1);
}

TEST_F(OrdemServicos, AnotherItemForAPendingOrderRaisesItsTotalAndKeepsItsCustomer) {
  // An earlier order 30 for the same plate, written under ticket 3, with its customer and phone.
  CriaPedido("ABC1234", 3, 30, {{lavagem, "LAVAGEM SIMPLES", Moeda::DeCentavos(2500)}}, "MARIA", "5555-1234");
  // A vehicle parked by a monthly customer, used for the mark checked below.
  EntraVeiculo({.placa = "MEN0001", .ticket = 9, .vaga = 3, .modalidade = "MENSALISTA"});
  frmAdServ* w = Abre();
  Escolhe(w, "ABC");
  // The customer of the pending order is shown in place of the prompt.
  EXPECT_EQ(w->txtCliente->text(), "MARIA");
  Inclui(w, [&](frmIncluiServ* d) {
    EXPECT_EQ(w->txtPedido->text(), "30");
    EXPECT_EQ(w->txtTicket->text(), "7");  // refreshed from the open stay
    DigitaCodigo(d, QString::number(cera));
    QTest::mouseClick(d->cmdConfirma, Qt::LeftButton);
  });
  // The order takes the current stay's ticket; earlier rows keep theirs.
  EXPECT_EQ(Linhas("SaldoServico"), QStringList{"7|30|ABC1234|655000|0|0|MARIA|5555-1234"});
  // The item written earlier keeps ticket 3.
  EXPECT_EQ(Conta("ItensServicos", "NTicket = 3"), 1);
  EXPECT_EQ(Conta("HistServicos", "NTicket = 7 And Pedido = 30 And Cliente = 'MARIA' And Fone = '5555-1234'"), 1);
  // The pending order is reused, so no number is drawn and the counter stays at 41.
  EXPECT_EQ(Conexao.Valor("Select UltimoPedido From Contador").toInt(), 41);

  // A monthly customer's order carries the mark; the casual one did not.
  Escolhe(w, "MEN");
  Inclui(w, [&](frmIncluiServ* d) {
    DigitaCodigo(d, QString::number(lavagem));
    QTest::mouseClick(d->cmdConfirma, Qt::LeftButton);
  });
  // The monthly vehicle has no order, so it draws 42 from the counter, which was still 41.
  EXPECT_EQ(Conta("SaldoServico", "Placa = 'MEN0001' And ClienteMensalista = 1 And Pedido = 42"), 1);
  EXPECT_EQ(Conta("ItensServicos", "Placa = 'MEN0001' And ClienteMensalista = 1"), 1);
  EXPECT_EQ(Conta("ItensServicos", "Placa = 'ABC1234' And ClienteMensalista = 1"), 0);
  // The name box's prompt is never stored as a customer name.
  EXPECT_EQ(Conta("SaldoServico", "Cliente = 'DIGITE O NOME DO CLIENTE'"), 0);
  EXPECT_EQ(Conta("HistServicos", "Cliente = 'DIGITE O NOME DO CLIENTE'"), 0);
  w->close();
  // Closing the window clears the global monthly flag, so it does not carry over to the next
  // window.
  EXPECT_FALSE(ModGloboVar::ClienteMensalista);
}

TEST_F(OrdemServicos, UnknownServiceCodeShowsItsMessagesAndWritesNothing) {
  frmAdServ* w = Abre();
  Escolhe(w, "ABC");
  Inclui(w, [&](frmIncluiServ* d) {
    EXPECT_EQ(d->LblMens->text(), "Digite o codigo do serviço");
    // Before any lookup the value box shows "0,0", a different format from the "R$ 0,00" shown
    // after one.
    EXPECT_EQ(d->txtValor->text(), "0,0");
    GravadorMensagens msgs(d->LblMens);
    DigitaCodigo(d, "99");
    // Looks up the first of the two messages and checks that the second follows it directly.
    EXPECT_EQ(msgs.textos.mid(msgs.textos.indexOf("Tipo de serviço não encontrado"), 2),
              (QStringList{"Tipo de serviço não encontrado", "Digite o codigo novamente"}));
    EXPECT_EQ(d->txtServico->text(), "Não encontrado");
    EXPECT_EQ(d->txtValor->text(), "R$ 0,00");
    EXPECT_FALSE(d->cmdConfirma->isEnabled());
    // A click on the disabled button does nothing.
    QTest::mouseClick(d->cmdConfirma, Qt::LeftButton);

    // A known code typed and confirmed at once is looked up first.
    DigitaCodigo(d, QString::number(lavagem));
    ASSERT_TRUE(d->cmdConfirma->isEnabled());
    // setText changes the code without leaving the box, so no lookup has run before the click.
    d->txtCodigo->setText("98");
    d->cmdConfirma->click();
    // The click looks up "98" first; the code is not found, so the button is disabled and no item
    // is added.
    EXPECT_FALSE(d->cmdConfirma->isEnabled());
    EXPECT_EQ(d->txtServico->text(), "Não encontrado");

    // Letters cannot be typed; an empty box becomes "0" when left.
    d->txtCodigo->setFocus();
    QTest::keyClick(d->txtCodigo, Qt::Key_Backspace);
    QTest::keyClicks(d->txtCodigo, "x");
    // The letter is refused; the box stays empty after the Backspace.
    EXPECT_EQ(d->txtCodigo->text(), "");
    QTest::keyClick(d->txtCodigo, Qt::Key_Return);
    // Leaving an empty code box puts "0" back in it.
    EXPECT_EQ(d->txtCodigo->text(), "0");
  });
  // None of the refused attempts wrote a row, and no order number was drawn.
  EXPECT_EQ(Conta("SaldoServico") + Conta("ItensServicos") + Conta("HistServicos"), 0);
  EXPECT_EQ(Conexao.Valor("Select UltimoPedido From Contador").toInt(), 41);
}

// Enter after a code goes on to "&Confirma" when the code is found (the
// button is enabled before the focus moves), so Space confirms the item; an
// unknown code leaves the button disabled and the focus passes it.
TEST_F(OrdemServicos, EnterAfterAKnownCodeGoesOnToConfirmaAndSpaceAddsTheItem) {
  frmAdServ* w = Abre();
  Escolhe(w, "ABC");
  Inclui(w, [&](frmIncluiServ* d) {
    DigitaCodigo(d, "99");
    // After an unknown code the disabled Confirma is skipped and the focus lands on cmdCancelar.
    EXPECT_EQ(QApplication::focusWidget(), d->cmdCancelar);
    DigitaCodigo(d, QString::number(lavagem));
    ASSERT_EQ(QApplication::focusWidget(), d->cmdConfirma);
    EXPECT_EQ(d->LblMens->text(), "Confirma o serviço");
    EXPECT_EQ(d->txtServico->text(), "LAVAGEM SIMPLES");
    // Space on the focused button clicks it, which adds the item.
    QTest::keyClick(d->cmdConfirma, Qt::Key_Space);
    EXPECT_EQ(w->txtTotal->text(), "R$ 25,00");
  });
  EXPECT_EQ(Linhas("ItensServicos"), QStringList{"42|7|ABC1234|1|LAVAGEM SIMPLES|250000|0|0"});
  EXPECT_EQ(Conta("HistServicos"), 1);
}

TEST_F(OrdemServicos, NoItemForAVehicleThatLeftTheYard) {
  frmAdServ* w = Abre();
  Escolhe(w, "ABC");
  // Marks the stay as ended after the plate was chosen, as an exit made at another desk would.
  Conexao.Execute("Update Movto Set ControleSaida = 1 Where Placa = 'ABC1234'");
  // The flag is set first so the test can see that opening the dialog clears it.
  ModGloboVar::ClienteMensalista = true;
  Inclui(w, [&](frmIncluiServ* d) {
    // The list is read again; the ticket box stays as loaded.
    ASSERT_EQ(w->List1->count(), 1);
    EXPECT_EQ(w->List1->item(0)->text(), "XYZ9876");
    // The list is read again without ABC1234, so no open stay is found and the ticket box is not
    // filled.
    EXPECT_EQ(w->txtTicket->text(), "");
    EXPECT_EQ(w->txtPedido->text(), "42");
    EXPECT_FALSE(ModGloboVar::ClienteMensalista);
    DigitaCodigo(d, QString::number(lavagem));
    QTest::mouseClick(d->cmdConfirma, Qt::LeftButton);
    // Refused through the plain error box of the confirmation.
    ASSERT_EQ(caixas->Mostradas().size(), 1u);
    // The box's text starts with the error number and names the plate. It has no icon and carries
    // the application's title.
    EXPECT_TRUE(caixas->Mostradas()[0].texto.startsWith("Erro N. 3021 ")) << caixas->Mostradas()[0].texto.toStdString();
    EXPECT_TRUE(caixas->Mostradas()[0].texto.contains("ABC1234"));
    EXPECT_EQ(caixas->Mostradas()[0].icone, Icone::Nenhum);
    EXPECT_EQ(caixas->Mostradas()[0].titulo, TituloAplicacao());
  });
  // The refused item left no rows, and the counter is unchanged.
  EXPECT_EQ(Conta("SaldoServico") + Conta("ItensServicos") + Conta("HistServicos"), 0);
  EXPECT_EQ(Conexao.Valor("Select UltimoPedido From Contador").toInt(), 41);
}

TEST_F(OrdemServicos, CustomerBoxesKeysAndLeavingAndEscClosing) {
  frmAdServ* w = Abre();
  Escolhe(w, "ABC");
  w->txtCliente->setFocus();
  QTest::keyClicks(w->txtCliente, "ana");
  EXPECT_EQ(w->txtCliente->text(), "ANA");
  // Enter in the name box moves the focus to the phone box.
  QTest::keyClick(w->txtCliente, Qt::Key_Return);
  ASSERT_TRUE(w->txtFone->hasFocus());
  // The letter is dropped and the dash is added after "1234".
  QTest::keyClicks(w->txtFone, "12a34");
  EXPECT_EQ(w->txtFone->text(), "1234-");
  // A single Backspace after the dash empties the whole box.
  QTest::keyClick(w->txtFone, Qt::Key_Backspace);
  EXPECT_EQ(w->txtFone->text(), "");
  QTest::keyClicks(w->txtFone, "12345678");
  EXPECT_EQ(w->txtFone->text(), "1234-5678");
  // Leaving the phone box, wherever for, lands on the include button.
  w->txtPesquisa->setFocus(Qt::MouseFocusReason);
  EXPECT_TRUE(w->cmdIncServ->hasFocus());
  EXPECT_EQ(w->txtCliente->text(), "ANA");
  // Entering the name box again puts the prompt back, selected.
  w->txtCliente->setFocus(Qt::MouseFocusReason);
  EXPECT_EQ(w->txtCliente->text(), "DIGITE O NOME DO CLIENTE");
  EXPECT_EQ(w->txtCliente->selectedText(), "DIGITE O NOME DO CLIENTE");

  // The QPointer becomes null once the window is deleted, which shows that Escape really destroyed
  // it.
  QPointer<frmAdServ> p(w);
  QTest::keyClick(w->txtPesquisa, Qt::Key_Escape);
  // Runs the pending deleteLater calls; without this the window would still exist when it is
  // checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(p.isNull());
}

// ABC1234 has order 42 with two items, plus a paid history row for order 30. XYZ9876 has order 41
// with one item. That gives PedidoAbc 3 before any cancelling, and 3 history rows for ABC1234.
class CancelaOrdem : public OrdemServicos {
 protected:
  void SetUp() override {
    OrdemServicos::SetUp();
    CriaPedido("ABC1234", 7, 42,
               {{lavagem, "LAVAGEM SIMPLES", Moeda::DeCentavos(2500)}, {cera, "ENCERAMENTO", Moeda::DeCentavos(4050)}});
    HistoricoPago("ABC1234", 2, 30, "LAVAGEM SIMPLES", Moeda::DeCentavos(2000));
    CriaPedido("XYZ9876", 8, 41, {{cera, "ENCERAMENTO", Moeda::DeCentavos(4050)}});
    // Sets the services-only mark, so the tests can check that cancelling leaves it as it was.
    Conexao.Execute("Update Movto Set SoServicos = 1 Where Placa = 'ABC1234'");
  }
  // Updates every operator row, since there is no Where clause.
  void Nivel(const QString& nivel) { Conexao.Execute("Update Operador Set TipoAcesso = ?", {nivel}); }
  // A user of level "TOTAL" logs in at the supervisor dialog (the open one,
  // or one shown for it).
  static void LoginSupervisor() {
    // Obtem returns the open supervisor dialog, or one created for it. Atual is null once that
    // dialog has been deleted.
    frmSupervisor* s = JanelaUnica<frmSupervisor>::Obtem();
    Janelas::MostraSemModal(s);
    s->TX[0]->setFocus();
    QTest::keyClicks(s->TX[0], "admin");
    s->TX[1]->setFocus();
    QTest::keyClicks(s->TX[1], "senha1");
    QTest::mouseClick(s->cmdOK, Qt::LeftButton);
    // Deletes the closed dialog now, so that Atual() reads null directly after a login.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Counts both item and summary rows for ABC1234: 2 plus 1 in the fixture.
  static qint64 PedidoAbc() { return Conta("ItensServicos", "Placa = 'ABC1234'") + Conta("SaldoServico", "Placa = 'ABC1234'"); }
};

TEST_F(CancelaOrdem, TotalOperatorCancelsTheOrderAndOnlyItsHistory) {
  frmAdServ* w = Abre();
  Escolhe(w, "ABC");
  GravadorMensagens msgs(w->LblMens);
  caixas->Responde(Resposta::Sim);
  QTest::mouseClick(w->cmdCancela, Qt::LeftButton);
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, "Cancelar serviços da placa ABC1234");
  EXPECT_EQ(caixas->Mostradas()[0].titulo, "Atenção");
  EXPECT_EQ(caixas->Mostradas()[0].icone, Icone::Pergunta);
  EXPECT_EQ(caixas->Mostradas()[0].botoes, Botoes::SimNao);
  // The whole sequence of label texts during the cancel, in order.
  EXPECT_EQ(msgs.textos, (QStringList{"Cancelando....", "Concluindo...", "Digite a placa..."}));
  EXPECT_EQ(PedidoAbc(), 0);
  // Only the paid order 30 keeps a history row; order 42's two rows are gone.
  EXPECT_EQ(Linhas("HistServicos").filter("|ABC1234|").size(), 1);
  EXPECT_EQ(Conta("HistServicos", "Placa = 'ABC1234' And Pedido = 30"), 1);
  // XYZ9876 keeps its history, item and summary rows, one each.
  EXPECT_EQ(Conta("HistServicos", "Placa = 'XYZ9876'") + Conta("ItensServicos", "Placa = 'XYZ9876'") +
                Conta("SaldoServico", "Placa = 'XYZ9876'"),
            3);
  // The stay is untouched, services-only mark included.
  EXPECT_EQ(Conta("Movto", "Placa = 'ABC1234' And SoServicos = 1 And ControleSaida = 0"), 1);
  for (QLineEdit* e : {w->txtPlaca, w->txtPedido, w->txtTicket, w->txtTotal}) EXPECT_EQ(e->text(), "");
  EXPECT_EQ(Grade(w->GridServico), QStringList{"|"});
  // With the boxes empty the buttons do nothing.
  QTest::mouseClick(w->cmdCancela, Qt::LeftButton);
  // The boxes are now empty, so the click asks nothing and the count of boxes stays 1.
  EXPECT_EQ(caixas->Mostradas().size(), 1u);
}

TEST_F(CancelaOrdem, AnsweringNoDeletesNothing) {
  frmAdServ* w = Abre();
  Escolhe(w, "ABC");
  caixas->Responde(Resposta::Nao);
  QTest::mouseClick(w->cmdCancela, Qt::LeftButton);
  EXPECT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(PedidoAbc(), 3);
  // Answering No keeps all three history rows as well.
  EXPECT_EQ(Conta("HistServicos", "Placa = 'ABC1234'"), 3);
}

TEST_F(CancelaOrdem, AnOrderPaidWhileTheQuestionIsUpIsNotCancelled) {
  frmAdServ* w = Abre();
  Escolhe(w, "ABC");
  // While "Cancelar serviços da placa ..." waits, the order is paid and
  // deleted, as a paid exit leaves it (its history stays).
  caixas->aoMostrar = [](const CaixaMostrada& c) -> std::optional<QString> {
    if (!c.texto.startsWith("Cancelar")) return std::nullopt;
    Conexao.Execute("Delete From ItensServicos Where Placa = 'ABC1234'");
    Conexao.Execute("Delete From SaldoServico Where Placa = 'ABC1234'");
    return QStringLiteral("Sim");
  };
  const QStringList historico = Linhas("HistServicos");
  QTest::mouseClick(w->cmdCancela, Qt::LeftButton);
  // The second box reports that the order changed while the question was open.
  ASSERT_EQ(caixas->Mostradas().size(), 2u);
  EXPECT_EQ(caixas->Mostradas()[1].texto,
            "O pedido 42 da placa ABC1234 mudou em outra tela (foi pago, cancelado ou teve serviços incluídos). "
            "Nada foi feito: a tela mostra agora o que está gravado.");
  // The history is compared as a whole: cancelling removed nothing.
  EXPECT_EQ(Linhas("HistServicos"), historico);
  // The vehicle is still in the yard: its plate shows, now without an order.
  EXPECT_EQ(w->txtPlaca->text(), "ABC1234");
  EXPECT_EQ(w->txtPedido->text(), "");
  EXPECT_EQ(w->txtTotal->text(), "");
  EXPECT_EQ(Grade(w->GridServico), QStringList{"|"});
  EXPECT_EQ(w->LblMens->text(), "Não há despesas adicionais para esse veiculo.");
}

TEST_F(CancelaOrdem, PartialOperatorGoesThroughTheSupervisor) {
  Nivel("PARCIAL");
  frmSupervisor::Tentativas = 3;
  frmAdServ* w = Abre();
  Escolhe(w, "ABC");
  ASSERT_FALSE(ModGloboVar::AutorizadoSupervisor);

  // Without authorisation: the supervisor is called, nothing is asked or deleted.
  QTest::mouseClick(w->cmdCancela, Qt::LeftButton);
  EXPECT_TRUE(caixas->Mostradas().empty());
  EXPECT_EQ(PedidoAbc(), 3);
  EXPECT_FALSE(ModGloboVar::AutorizadoSupervisor);
  ASSERT_NE(JanelaUnica<frmSupervisor>::Atual(), nullptr);
  EXPECT_TRUE(JanelaUnica<frmSupervisor>::Atual()->isVisible());

  // A "TOTAL" login in the supervisor dialog authorises once.
  LoginSupervisor();
  EXPECT_TRUE(ModGloboVar::AutorizadoSupervisor);
  EXPECT_EQ(JanelaUnica<frmSupervisor>::Atual(), nullptr);  // it closed
  caixas->Responde(Resposta::Nao);
  QTest::mouseClick(w->cmdCancela, Qt::LeftButton);
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(PedidoAbc(), 3);
  // Answering No does not use up the authorisation.
  EXPECT_TRUE(ModGloboVar::AutorizadoSupervisor);  // No leaves it in force

  caixas->Responde(Resposta::Sim);
  QTest::mouseClick(w->cmdCancela, Qt::LeftButton);
  EXPECT_EQ(caixas->Mostradas().size(), 2u);
  EXPECT_EQ(PedidoAbc(), 0);
  // The authorisation is spent by a cancel that goes ahead.
  EXPECT_FALSE(ModGloboVar::AutorizadoSupervisor);  // used up

  // Choosing a plate withdraws an authorisation, by typing or by a click,
  // even on the plate already chosen.
  Escolhe(w, "XYZ");
  LoginSupervisor();
  ASSERT_TRUE(ModGloboVar::AutorizadoSupervisor);
  // Choosing another plate and then coming back to the same one both withdraw the authorisation.
  Escolhe(w, "ABC");
  Escolhe(w, "XYZ");
  EXPECT_FALSE(ModGloboVar::AutorizadoSupervisor);
  LoginSupervisor();
  ASSERT_TRUE(ModGloboVar::AutorizadoSupervisor);
  // Clicks the item that is already selected, at the centre of its rectangle; even that click
  // withdraws the authorisation.
  QTest::mouseClick(w->List1->viewport(), Qt::LeftButton, {},
                    w->List1->visualItemRect(w->List1->currentItem()).center());
  EXPECT_EQ(w->txtPlaca->text(), "XYZ9876");
  EXPECT_FALSE(ModGloboVar::AutorizadoSupervisor);
  QTest::mouseClick(w->cmdCancela, Qt::LeftButton);
  // Without authorisation no question is asked, so the box count stays 2 and XYZ9876's order
  // remains.
  EXPECT_EQ(caixas->Mostradas().size(), 2u);
  EXPECT_EQ(Conta("SaldoServico", "Placa = 'XYZ9876'"), 1);

  // Closing the window withdraws it too.
  LoginSupervisor();
  ASSERT_TRUE(ModGloboVar::AutorizadoSupervisor);
  w->close();
  EXPECT_FALSE(ModGloboVar::AutorizadoSupervisor);
}

TEST_F(CancelaOrdem, PrintButtonPrintsTheOrderShown) {
  frmAdServ* w = Abre();
  Escolhe(w, "XYZ");
  // XYZ9876 loses its summary row while keeping its item, so below it counts as a plate without an
  // order.
  Conexao.Execute("Delete From SaldoServico Where Placa = 'XYZ9876'");
  Escolhe(w, "ABC");
  QFile impressora(Config::DispositivoImpressora());
  // Creates an empty printer file, so the bytes read back come from this printout alone.
  ASSERT_TRUE(impressora.open(QIODevice::WriteOnly));
  impressora.close();
  QTest::mouseClick(w->cmdImpServ, Qt::LeftButton);
  EXPECT_EQ(w->LblMens->text(), "DIGITE A PLACA DO VEICULO");
  EXPECT_TRUE(w->cmdImpServ->isEnabled());
  ASSERT_TRUE(impressora.open(QIODevice::ReadOnly));
  const QByteArray impresso = impressora.readAll();
  // The header line ends with CR LF.
  EXPECT_TRUE(impresso.contains("          SERVICOS ADICIONAIS\r\n"));
  EXPECT_TRUE(impresso.contains("Placa Veiculo : ABC1234"));
  EXPECT_TRUE(impresso.contains("Pedido N.     : 42"));
  EXPECT_TRUE(impresso.contains("LAVAGEM SIMPLES            R$ 25,00"));
  EXPECT_TRUE(impresso.contains("Total : R$ 65,50"));
  EXPECT_FALSE(impresso.contains("XYZ9876"));
  // A plate without an order prints nothing.
  caixas->Limpa();
  Escolhe(w, "XYZ");
  QTest::mouseClick(w->cmdImpServ, Qt::LeftButton);
  EXPECT_TRUE(caixas->Mostradas().empty());
}

// One way a printout can fail, with what the box and the window must show afterwards.
struct FalhaImpressao {
  const char* nome;
  const char* dispositivo;  // "" for none
  const char* caixa;
  const char* titulo;
  const char* mensagem;  // what the window shows afterwards
  bool botaoHabilitado;
};

class ImprimeOrdem : public CancelaOrdem, public ::testing::WithParamInterface<FalhaImpressao> {};

TEST_P(ImprimeOrdem, AFailedPrintoutShowsItsBoxAndLeavesTheWindowAsTheRoutineSetIt) {
  const FalhaImpressao& f = GetParam();
  // The /dev/full case is skipped on systems without that device.
  if (*f.dispositivo && !QFile::exists(f.dispositivo)) GTEST_SKIP() << "no " << f.dispositivo;
  // With no device given, the printer path becomes a name under Pasta() that the test never
  // creates.
  Config::DefineDispositivoImpressora(*f.dispositivo ? QString(f.dispositivo) : Pasta() + "/nenhuma");
  frmAdServ* w = Abre();
  Escolhe(w, "ABC");
  QTest::mouseClick(w->cmdImpServ, Qt::LeftButton);
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, f.caixa);
  EXPECT_EQ(caixas->Mostradas()[0].titulo, f.titulo);
  EXPECT_EQ(caixas->Mostradas()[0].icone, Icone::Informacao);
  EXPECT_EQ(w->LblMens->text(), f.mensagem);
  EXPECT_EQ(w->cmdImpServ->isEnabled(), f.botaoHabilitado);
  QFile log(Config::CaminhoLogErros());
  // An origin line naming ImpItensServicos is logged only in the write-failure case, the one whose
  // button ends up disabled.
  EXPECT_EQ(log.open(QIODevice::ReadOnly) &&
                log.readAll().contains("Origem         : Erro de impress\xE3o no modulo ImpItensServicos\r\n"),
            !f.botaoHabilitado);
}

// The two cases are a missing printer file and /dev/full, where every write fails. The third
// argument names each case by nome.
INSTANTIATE_TEST_SUITE_P(
    Casos, ImprimeOrdem,
    ::testing::Values(FalhaImpressao{"SemImpressora", "", "Não existe impressora instalada", "Atenção",
                                     "A ficha será fechada na saida do veiculo.", true},
                      FalhaImpressao{"ErroDeEscrita", "/dev/full", "Erro de impressão, verifique a impressora...",
                                     "Atenção!", "IMPRIMINDO....", false}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(OrdemServicos, EntryDeskHandsOverAPlateThatEnteredAfterTheListWasRead) {
  frmAdServ* w = Abre();
  // The plate enters after the window has read its list.
  EntraVeiculo({.placa = "NEW0001", .ticket = 9, .vaga = 3});
  // EscolhePlaca reads the list again, so the new plate is found and the list grows to 3.
  w->EscolhePlaca("NEW0001");
  EXPECT_EQ(w->txtPlaca->text(), "NEW0001");
  EXPECT_EQ(w->List1->count(), 3);
  EXPECT_EQ(w->LblMens->text(), "Não há despesas adicionais para esse veiculo.");
}

}  // namespace

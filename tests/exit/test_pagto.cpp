// The payment dialog driven as an attendant would: the load prices the stay
// on display, the keyboard road works out received and change, and the
// booking closes the stay and raises the cash in one go.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QPushButton>
#include <QPointer>
#include <QTest>

#include "AbreJanela.h"
#include "ConectaADO.h"
#include "Config.h"
#include "Dados.h"
#include "DadosPatio.h"
#include "BalcaoSaida.h"
#include "Fixture.h"
#include "Janelas.h"
#include "ModGloboVar.h"
#include "ModImp.h"
#include "SaidaAtual.h"
#include "Som.h"
#include "FechaEstadia.h"
#include "frmPagto.h"
#include "frmSaida.h"

using namespace DadosPatio;

namespace {
// Turns a literal such as "4,5" (comma before the cents) into a Moeda by dereferencing what
// Moeda::Converte returns; every call here passes a well-formed amount, so a literal it cannot
// read is not handled.
Moeda R(const char* t) { return *Moeda::Converte(QString::fromUtf8(t)); }

// Each test starts with two open stays, ABC1234 in space 2 from 8:00 and XYZ9876 in space 3 from
// 9:00. It also starts with a cash row and an open cash period of 100 each, and with the exit desk
// showing ABC1234 leaving at 9:55. The desk and sound hooks count clears and reloads and collect
// sound files, so tests can check them afterwards.
class Pagto : public TesteBanco {
 protected:
  void SetUp() override {
    TesteBanco::SetUp();
    // Reset here and again in TearDown, so print state from another test never carries over.
    ModImp::Reinicia();
    // First hour 8,00 and additional hour 4,50: a stay of 1 h 55 min costs 12,50.
    Dados::DefineEmpresa("PrimeiraHoraNormal", R("8").Raw());
    Dados::DefineEmpresa("HoraAdicionalNormal", R("4,5").Raw());
    // With this tolerance of 10 minutes the loaded dialog reports ToleranciaHora as 70;
    // LoadPricesTheStayAndFillsTheBoxes checks that figure.
    Dados::DefineEmpresa("Tolerancia", 10);
    Dados::DefineEmpresa("FracaoMeiaHora", 0);
    Dados::DefineEmpresa("TarifaDiasNormais", 1);
    Dados::DefineEmpresa("AtivarSom", 0);
    // Three free spaces. The two entries below take spaces 2 and 3, which is why a booking of
    // ABC1234 later leaves the rows "1|0", "2|0", "3|1".
    Dados::InsereVagas({false, false, false});
    // cod is the stay every test pays. It is passed to MostraNaSaida and used in the queries on
    // Movto.
    cod = EntraVeiculo({.placa = "ABC1234", .ticket = 152, .vaga = 2, .entrada = Em(8, 0)});
    EntraVeiculo({.placa = "XYZ9876", .ticket = 153, .vaga = 3, .entrada = Em(9, 0)});
    // Both columns start at 100. After a booking Movimento is 100 plus the amount charged, and
    // FundoCaixa stays 100.
    Dados::InsereCaixa(R("100"), R("100"));
    // Status false marks this single period as open. NoOpenCashPeriodIsRefusedBeforeAnyWrite sets
    // it true to leave no open period, and Periodo() reads this row's Movto.
    Conexao.Execute("Insert Into MovCaixa (Operador, Abertura, Movto, Status) Values ('ADMIN', ?, ?, ?)",
                    {Em(7, 0), R("100"), false});
    // An exit at 9:55 after an entry at 8:00 gives the 1 h 55 min stay the load prices.
    MostraNaSaida(cod, "ABC1234", Em(8, 0), Em(9, 55));
    // The first callback is counted as a desk clear and the second as a list reload; tests compare
    // both counts after a booking or a cancel.
    SaidaAtual::RegistraDesk([this] { ++limpezas; }, [this] { ++recargas; });
    // The sound hook records the file it would play, so tests can assert on sons instead of on
    // audio output.
    Som::DefineGancho([this](const QString& f) { sons << f; });
  }
  void TearDown() override {
    // Hooks and globals are undone before the base teardown, so the next test starts with no desk,
    // no message hook and no sound hook.
    SaidaAtual::RemoveDesk();
    SaidaAtual::Esquece();
    frmPagto::DefineMensagemDesk(nullptr);
    Som::DefineGancho(nullptr);
    ModImp::Reinicia();
    TesteBanco::TearDown();
  }

  // Every entry and exit falls on one fixed day, so the stay lengths depend only on the hours and
  // minutes given.
  static QDateTime Em(int h, int m, int s = 0) { return QDateTime(QDate(2026, 12, 14), QTime(h, m, s)); }

  // The exit desk showing a stay.
  static void MostraNaSaida(qint64 codMovto, const QString& placa, const QDateTime& entrada, const QDateTime& saida) {
    // Only the code, plate and times vary. Ticket, class, model and colour are fixed, so even the
    // plate-less stay shows ticket "152".
    SaidaAtual::Dados d;
    d.codMovto = codMovto;
    d.placa = placa;
    d.ticket = "152";
    d.modalidade = "AVULSO";
    d.modelo = "GOL";
    d.cor = "BRANCO";
    d.entrada = entrada;
    d.saida = saida;
    // This replaces the stay the dialog reads when it loads, so call it before Paga for the new
    // values to be priced.
    SaidaAtual::Define(d);
  }

  // Opens the dialog modally, as the exit desk does; acao drives it.
  void Paga(const std::function<void(frmPagto*)>& acao) {
    // aberto proves the modal hook ran. An ASSERT_NE failing inside the lambda returns only from
    // the lambda, so the EXPECT after Abre catches a dialog that never appeared.
    bool aberto = false;
    Janelas::DefineGanchoModal([&](QWidget* j) {
      auto* d = qobject_cast<frmPagto*>(j);
      ASSERT_NE(d, nullptr);
      aberto = true;
      // The dialog must be the active window before any key is sent; otherwise the focus checks
      // made with Foco() would see no focused widget in it.
      d->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(d));
      acao(d);
    });
    frmPagto::Abre(true);
    // The hook is cleared so later dialogs are not driven by this acao. processEvents lets a
    // pending close or deletion finish before tests check JanelaUnica<frmPagto>::Atual().
    Janelas::DefineGanchoModal(nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(aberto);
  }

  static void Digita(QLineEdit* caixa, const QString& texto) {
    // keyClicks sends one key event per character, so the box's key filtering and length limit
    // apply as they would for typing; setText would bypass them.
    QTest::keyClicks(caixa, texto);
  }
  static void Enter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }
  static QWidget* Foco() { return QApplication::focusWidget(); }

  // Snapshot of every table a booking may write. Tests compare it before and after to prove a
  // refused or failed confirmation changed nothing.
  static QStringList Tabelas() {
    QStringList l;
    for (const char* t : {"Movto", "Vagas", "Contador", "Caixa", "MovCaixa", "SaldoServico", "ItensServicos"})
      l << Linhas(t);
    return l;
  }
  static Moeda Caixa(const char* coluna) {
    // Reads one column of the single Caixa row as a raw integer and wraps it with Moeda::DeRaw,
    // the same form the fixture stores with Raw().
    return Moeda::DeRaw(Conexao.Valor(QStringLiteral("Select %1 From Caixa").arg(coluna)).toLongLong());
  }
  static Moeda Periodo() { return Moeda::DeRaw(Conexao.Valor("Select Movto From MovCaixa").toLongLong()); }
  // Returns an empty string when the log file cannot be opened, so "no log written" and "empty
  // log" read the same to the tests.
  static QString Log() {
    QFile f(Config::CaminhoLogErros());
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
  }

  qint64 cod = 0;
  // limpezas and recargas count the desk callbacks registered in SetUp; sons collects the files
  // the sound hook receives.
  int limpezas = 0, recargas = 0;
  QStringList sons;
};

// 1 h 55 min costs 8,00 for the first hour plus 4,50 for the second, so the amount due is 12,50.
// With no services, the total equals the parking. All five entry boxes start at "0,0" and the cash
// box has the focus.
TEST_F(Pagto, LoadPricesTheStayAndFillsTheBoxes) {
  Paga([](frmPagto* d) {
    EXPECT_EQ(d->windowTitle(), "Pagamento tipo:AVULSO HORA ADICIONAL ATIVA");
    EXPECT_EQ(d->lblMens->text(), "tempo : 1 Horas  55 Minutos");
    EXPECT_EQ(d->txtServicos->text(), "R$ 0,00");
    EXPECT_EQ(d->txtEstaciona->text(), "R$ 12,50");
    EXPECT_EQ(d->txtAPagar->text(), "R$ 12,50");
    for (QLineEdit* c : {d->txtDinheiro, d->txtCheque, d->txtDesconto, d->txtRecebido, d->txtTroco})
      EXPECT_EQ(c->text(), "0,0") << c->objectName().toStdString();
    EXPECT_EQ(Foco(), d->txtDinheiro);
    EXPECT_TRUE(d->cmdConfirma->isEnabled());
    EXPECT_EQ(frmPagto::APagar, R("12,5"));
    EXPECT_EQ(ModGloboVar::HorasPermanencia, 1);
    EXPECT_EQ(ModGloboVar::MinutosPermanencia, 55);
    EXPECT_EQ(ModGloboVar::ToleranciaHora, 70);
    d->cmdVolta->click();
  });
}

TEST_F(Pagto, PendingServicesAreAddedToTheParking) {
  // The service order must exist before Paga, because pending services are summed when the dialog
  // loads.
  CriaPedido("ABC1234", 152, 1, {{1, "LAVAGEM", R("12,5")}});
  MostraNaSaida(cod, "ABC1234", Em(8, 0), Em(8, 40));  // 40 minutes: P = 8,00
  // The first-hour price changes after the exit is set but before the load. A 40-minute stay falls
  // in the first hour, so parking is 5,00, and 5,00 plus 12,50 of services gives 17,50.
  Dados::DefineEmpresa("PrimeiraHoraNormal", R("5").Raw());
  Paga([](frmPagto* d) {
    EXPECT_EQ(d->txtServicos->text(), "R$ 12,50");
    EXPECT_EQ(d->txtEstaciona->text(), "R$ 5,00");
    EXPECT_EQ(d->txtAPagar->text(), "R$ 17,50");
    EXPECT_EQ(ModGloboVar::ValorServicos, R("12,5"));
    d->cmdVolta->click();
  });
}

// Enter moves the focus from cash to cheque, discount, received, change and then the confirm
// button, formatting each amount box as "R$ x,yy" on the way. Received is 20 + 0 = 20, first shown
// unformatted. Change is 20 − 12,50 = 7,50. Answering No to the receipt question leaves nothing
// printed.
TEST_F(Pagto, KeyboardRoadWorksOutReceivedAndChangeAndBooksThePayment) {
  Janelas::DefinePainel(2, "ANTES");
  QStringList mensagensDesk;
  frmPagto::DefineMensagemDesk([&](const QString& t) { mensagensDesk << t; });
  // The one queued answer is consumed by the receipt question shown after the booking.
  caixas->Responde(Resposta::Nao);
  Paga([&](frmPagto* d) {
    Digita(d->txtDinheiro, "20");
    Enter(d->txtDinheiro);
    EXPECT_EQ(d->txtDinheiro->text(), "R$ 20,00");
    EXPECT_EQ(Foco(), d->txtCheque);
    Enter(d->txtCheque);
    EXPECT_EQ(d->txtCheque->text(), "R$ 0,00");
    EXPECT_EQ(Foco(), d->txtDesconto);
    Enter(d->txtDesconto);
    EXPECT_EQ(Foco(), d->txtRecebido);
    EXPECT_EQ(d->txtRecebido->text(), "20");
    Enter(d->txtRecebido);
    EXPECT_EQ(d->txtRecebido->text(), "R$ 20,00");
    EXPECT_EQ(Foco(), d->txtTroco);
    EXPECT_EQ(d->txtTroco->text(), "R$ 7,50");
    Enter(d->txtTroco);
    EXPECT_EQ(Foco(), d->cmdConfirma);
    QTest::mouseClick(d->cmdConfirma, Qt::LeftButton);
  });
  // Only the receipt question appears. Its default is the second button, so Return alone would
  // decline printing.
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  const CaixaMostrada& c = caixas->Mostradas()[0];
  EXPECT_EQ(c.texto, "Deseja imprimir boleto de saida ?");
  EXPECT_EQ(c.titulo, "Impressão de Boleto");
  EXPECT_EQ(c.icone, Icone::Pergunta);
  EXPECT_EQ(c.botoes, Botoes::SimNao);
  EXPECT_EQ(c.botaoPadrao, BotaoPadrao::Segundo);

  // The cash row gains the amounts received: 20 in cash, 0 in cheque, 20 received, 7,50 change.
  // The cash movement and the period both go from 100 to 112,50.
  EXPECT_EQ(Caixa("ValorDinheiro"), R("20"));
  EXPECT_EQ(Caixa("ValorCheque"), R("0"));
  EXPECT_EQ(Caixa("ValorRecebido"), R("20"));
  EXPECT_EQ(Caixa("ValorTroco"), R("7,5"));
  EXPECT_EQ(Caixa("Movimento"), R("112,5"));
  EXPECT_EQ(Periodo(), R("112,5"));
  // No desk window is open: the payment leaves the status bar as it was.
  EXPECT_EQ(Janelas::Painel(2), "ANTES");
  // One booking clears the desk once and reloads its list once.
  EXPECT_EQ(limpezas, 1);
  EXPECT_EQ(recargas, 1);
  EXPECT_TRUE(mensagensDesk.isEmpty());  // no receipt
  EXPECT_EQ(JanelaUnica<frmPagto>::Atual(), nullptr);
  EXPECT_TRUE(sons.isEmpty());  // sound switched off
  EXPECT_TRUE(Dados::Impresso().isEmpty());
}

// Entering a box selects its whole text, by the keyboard and by a click
// alike: a click must not leave the caret where it landed.
TEST_F(Pagto, ClickingIntoAMoneyBoxSelectsItsWholeText) {
  caixas->Responde(Resposta::Nao);
  Paga([&](frmPagto* d) {
    auto clica = [](QLineEdit* caixa) {
      // The click lands 3 pixels from the left edge at mid-height, where a plain line edit would
      // put the caret rather than select.
      QTest::mouseClick(caixa, Qt::LeftButton, {}, QPoint(3, caixa->height() / 2));
      QApplication::processEvents();
    };
    // Typed boxes: what is typed replaces the whole text.
    struct Digitada {
      QLineEdit* caixa;
      const char* digitado;
    };
    // Discount, then cheque, then cash. This leaves received = 10 + 2 = 12 and change = 12 −
    // (12,50 − 1,00) = 0,50 for the boxes checked next.
    for (const Digitada& c : {Digitada{d->txtDesconto, "1"}, Digitada{d->txtCheque, "2"},
                              Digitada{d->txtDinheiro, "10"}}) {
      SCOPED_TRACE(c.caixa->objectName().toStdString());
      clica(c.caixa);
      ASSERT_TRUE(c.caixa->hasFocus());
      EXPECT_EQ(c.caixa->selectedText(), c.caixa->text());
      EXPECT_FALSE(c.caixa->text().isEmpty());
      QTest::keyClicks(c.caixa, c.digitado);
      // Typing into a fully selected box replaces the "0,0" entirely, leaving only the typed
      // figures.
      EXPECT_EQ(c.caixa->text(), c.digitado);
    }
    // Worked-out and read-only boxes show their whole text selected.
    struct Mostrada {
      QLineEdit* caixa;
      const char* texto;
    };
    // Received is shown unformatted as "12" because the focus reaches it by a click, not by Enter
    // from the box before it.
    for (const Mostrada& c : {Mostrada{d->txtRecebido, "12"}, Mostrada{d->txtTroco, "R$ 0,50"},
                              Mostrada{d->txtAPagar, "R$ 12,50"}, Mostrada{d->txtServicos, "R$ 0,00"}}) {
      SCOPED_TRACE(c.caixa->objectName().toStdString());
      clica(c.caixa);
      ASSERT_TRUE(c.caixa->hasFocus());
      EXPECT_EQ(c.caixa->text(), c.texto);
      EXPECT_EQ(c.caixa->selectedText(), c.texto);
    }
    // A click inside a box that has the focus already places the caret.
    clica(d->txtServicos);
    EXPECT_EQ(d->txtServicos->selectedText(), "");
    QTest::mouseClick(d->cmdConfirma, Qt::LeftButton);
  });
  EXPECT_EQ(Caixa("ValorDinheiro"), R("10"));
  EXPECT_EQ(Caixa("ValorCheque"), R("2"));
  // Cash 10 plus cheque 2 books a movement of 100 + 11,50. A log free of "tela pagto" shows the
  // confirm handler raised no error.
  EXPECT_EQ(Caixa("Movimento"), R("111,5"));  // 100 + 12,50 - 1,00
  EXPECT_EQ(Caixa("ValorTroco"), R("0,5"));
  EXPECT_FALSE(Log().contains("tela pagto"));
}

// A drag across part of an amount selects that part, also when the drag
// gives the box the focus: the figures typed replace the cents only.
TEST_F(Pagto, ADragAcrossTheCentsOfAnAmountSelectsTheCentsOnly) {
  caixas->Responde(Resposta::Nao);
  Paga([&](frmPagto* d) {
    // After Enter, the box reads "R$ 1,00" and the focus has moved to the cheque box.
    Digita(d->txtDinheiro, "1");
    Enter(d->txtDinheiro);
    ASSERT_EQ(d->txtDinheiro->text(), "R$ 1,00");
    ASSERT_EQ(Foco(), d->txtCheque);
    // Offsets 5 to 7 of "R$ 1,00" cover the two cent digits. Because the focus was on the cheque
    // box, the drag itself gives the cash box the focus, and the selection must survive that.
    ArrastaSobre(d->txtDinheiro, 5, 7);
    ASSERT_EQ(Foco(), d->txtDinheiro);
    EXPECT_EQ(d->txtDinheiro->selectedText(), "00");
    Digita(d->txtDinheiro, "50");
    EXPECT_EQ(d->txtDinheiro->text(), "R$ 1,50");
    // The dialog closes without confirming, so nothing is booked.
    d->close();
  });
}

TEST_F(Pagto, BookingWritesEveryColumnAndOnlyThePlatesServices) {
  // ABC1234 has 15,00 of services and XYZ9876 has 10,00. Only the paid plate's 15,00 is added to
  // its 12,50 of parking, giving 27,50.
  CriaPedido("ABC1234", 152, 1, {{1, "LAVAGEM", R("10")}, {2, "CERA", R("5")}});
  CriaPedido("XYZ9876", 153, 2, {{1, "LAVAGEM", R("10")}});
  // Non-zero starting values show that the booking adds to the cash columns rather than
  // overwriting them: 1+10, 2+20, 3+30, 4+4.
  Conexao.Execute("Update Caixa Set ValorDinheiro = ?, ValorCheque = ?, ValorRecebido = ?, ValorTroco = ?",
                  {R("1"), R("2"), R("3"), R("4")});
  const QStringList antes = Linhas("Movto");
  caixas->Responde(Resposta::Nao);
  Paga([](frmPagto* d) {
    EXPECT_EQ(d->txtAPagar->text(), "R$ 27,50");
    Digita(d->txtDinheiro, "10");
    Enter(d->txtDinheiro);
    Digita(d->txtCheque, "20");
    Enter(d->txtCheque);
    Digita(d->txtDesconto, "1,5");
    Enter(d->txtDesconto);
    QTest::mouseClick(d->cmdConfirma, Qt::LeftButton);
  });
  // The stay: exit at the moment it was priced to (09:55, though booked at
  // 10:00), the row's yard count lowered, amount charged, stay text, closed
  // flag; every other column as it was.
  Recordset rs;
  // Reads back the stay just closed by its code to check each column.
  rs.Open("Select * From Movto Where CodMovto = ?", Conexao, {static_cast<long long>(cod)});
  EXPECT_EQ(rs["Saida"].DataHora(), Em(9, 55));
  EXPECT_EQ(rs["VeiculosPatio"].Inteiro(), 0);
  // Charged 27,50 − 1,50 discount = 26.
  EXPECT_EQ(rs["ValorCobrado"].Dinheiro(), R("26"));
  EXPECT_EQ(rs["Permanencia"].Texto(), "1 Horas :55 Minutos");
  EXPECT_TRUE(rs["ControleSaida"].Logico());
  EXPECT_FALSE(rs["Cancelados"].Logico());
  EXPECT_EQ(rs["Entrada"].DataHora(), Em(8, 0));
  EXPECT_EQ(rs["NTicket"].Inteiro(), 152);
  EXPECT_EQ(rs["Vaga"].Inteiro(), 2);
  EXPECT_EQ(rs["Modalidade"].Texto(), "AVULSO");
  EXPECT_EQ(rs["Placa"].Texto(), "ABC1234");
  const QStringList depois = Linhas("Movto");
  // Row 1 of the snapshot is the XYZ9876 stay; this relies on Linhas returning rows in the same
  // order both times.
  EXPECT_EQ(depois.at(1), antes.at(1));  // the other stay untouched
  // Space 2 freed, the others as they were; one vehicle fewer in the yard.
  EXPECT_EQ(Linhas("Vagas"), (QStringList{"1|0", "2|0", "3|1"}));
  EXPECT_EQ(Conexao.Valor("Select VeiculosPatio From Contador").toLongLong(), 1);
  // Cash: D = 10, C = 20, R = 30, V = 27,50 - 1,50 = 26, T = 4.
  EXPECT_EQ(Caixa("ValorDinheiro"), R("11"));
  EXPECT_EQ(Caixa("ValorCheque"), R("22"));
  EXPECT_EQ(Caixa("ValorRecebido"), R("33"));
  EXPECT_EQ(Caixa("ValorTroco"), R("8"));
  EXPECT_EQ(Caixa("Movimento"), R("126"));
  EXPECT_EQ(Caixa("FundoCaixa"), R("100"));
  EXPECT_EQ(Periodo(), R("126"));
  // ABC1234's service rows are removed; XYZ9876's single order stays whole.
  EXPECT_EQ(Conta("SaldoServico", "Placa = ?", {"ABC1234"}), 0);
  EXPECT_EQ(Conta("ItensServicos", "Placa = ?", {"ABC1234"}), 0);
  EXPECT_EQ(Conta("SaldoServico", "Placa = ?", {"XYZ9876"}), 1);
  EXPECT_EQ(Conta("ItensServicos", "Placa = ?", {"XYZ9876"}), 1);
  EXPECT_EQ(Conta("HistServicos"), 3);
}

// Without Enter through received and change, confirm still works out received as 50 and change as
// 50 − 12,50 = 37,50, and books 12,50.
TEST_F(Pagto, ConfirmingWithoutPassingTheWorkedOutBoxesBooksTheComputedAmounts) {
  caixas->Responde(Resposta::Nao);
  Paga([](frmPagto* d) {
    Digita(d->txtDinheiro, "50");
    QTest::mouseClick(d->cmdConfirma, Qt::LeftButton);
  });
  EXPECT_EQ(Caixa("ValorRecebido"), R("50"));
  EXPECT_EQ(Caixa("ValorTroco"), R("37,5"));
  EXPECT_EQ(Caixa("Movimento"), R("112,5"));
}

TEST_F(Pagto, TooLittleCashOnEnteringTheReceivedBox) {
  Paga([&](frmPagto* d) {
    // GravadorMensagens records every text set on lblMens, so the test can prove the warning
    // appeared exactly once.
    GravadorMensagens m(d->lblMens);
    Digita(d->txtDinheiro, "10");
    Enter(d->txtDinheiro);
    // Cash 10 plus cheque 2,49 is 12,49, one cent short of 12,50. The check runs on entering the
    // received box, which Enter on the discount box does.
    Digita(d->txtCheque, "2,49");
    Enter(d->txtCheque);
    Enter(d->txtDesconto);
    EXPECT_EQ(m.textos, QStringList{"DINHEIRO INSUFICIENTE"});
    EXPECT_EQ(d->lblMens->text(), "DINHEIRO INSUFICIENTE");
    // Both boxes back at zero; the received box, left for the cash box, is
    // then shown in the currency format.
    EXPECT_EQ(d->txtRecebido->text(), "R$ 0,00");
    EXPECT_EQ(d->txtTroco->text(), "0,0");
    EXPECT_EQ(Foco(), d->txtDinheiro);
    // One cent more is enough.
    QTest::keyClick(d->txtDinheiro, Qt::Key_Backspace);
    Digita(d->txtDinheiro, "10,01");
    Enter(d->txtDinheiro);
    Enter(d->txtCheque);
    Enter(d->txtDesconto);
    EXPECT_EQ(Foco(), d->txtRecebido);
    // The sum is shown unformatted as "12,5" while the received box has the focus.
    EXPECT_EQ(d->txtRecebido->text(), "12,5");
    d->cmdVolta->click();
  });
}

// 12,49 checked at confirmation shows two messages in order, keeps the dialog open and returns the
// focus to cash. No table changes and the desk is not cleared.
TEST_F(Pagto, TooLittleCashAtConfirmationStoresNothing) {
  const QStringList antes = Tabelas();
  Paga([&](frmPagto* d) {
    GravadorMensagens m(d->lblMens);
    Digita(d->txtDinheiro, "12,49");
    QTest::mouseClick(d->cmdConfirma, Qt::LeftButton);
    EXPECT_EQ(m.textos, (QStringList{"DINHEIRO INSUFICIENTE", "DIGITE NOVO VALOR"}));
    EXPECT_EQ(Foco(), d->txtDinheiro);
    EXPECT_TRUE(d->isVisible());
    d->cmdVolta->click();
  });
  EXPECT_TRUE(caixas->Mostradas().empty());
  EXPECT_EQ(Tabelas(), antes);
  EXPECT_EQ(limpezas, 0);
}

TEST_F(Pagto, DiscountAboveTheAmountDueIsRefusedAndAnEqualOneBooksZero) {
  // Answers are consumed in order: OK for the discount warning, then No for the receipt question
  // after the booking.
  caixas->Responde(Resposta::OK);
  caixas->Responde(Resposta::Nao);
  Paga([](frmPagto* d) {
    d->txtDesconto->setFocus();
    // 12,51 exceeds the 12,50 due, so the box is reset to "0,0". A discount equal to the amount
    // due is accepted and books a charge of 0.
    Digita(d->txtDesconto, "12,51");
    Enter(d->txtDesconto);
    EXPECT_EQ(d->txtDesconto->text(), "0,0");
    d->txtDesconto->setFocus();
    QTest::keyClick(d->txtDesconto, Qt::Key_Backspace);
    Digita(d->txtDesconto, "12,50");
    Enter(d->txtDesconto);
    EXPECT_EQ(d->txtDesconto->text(), "R$ 12,50");
    QTest::mouseClick(d->cmdConfirma, Qt::LeftButton);
  });
  ASSERT_EQ(caixas->Mostradas().size(), 2u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, "Desconto é maior que valor a pagar");
  EXPECT_EQ(caixas->Mostradas()[0].titulo, "Atenção");
  EXPECT_EQ(caixas->Mostradas()[0].icone, Icone::Informacao);
  EXPECT_EQ(Conexao.Valor("Select ValorCobrado From Movto Where CodMovto = ?", {static_cast<long long>(cod)}).toLongLong(),
            0);
  EXPECT_TRUE(Conexao.Valor("Select ControleSaida From Movto Where CodMovto = ?", {static_cast<long long>(cod)}).toBool());
  // A zero charge leaves the cash movement at 100 while the stay is still closed.
  EXPECT_EQ(Caixa("Movimento"), R("100"));
}

TEST_F(Pagto, CancelaEmptiesThePaymentBoxesAndKeepsTheDialogOpen) {
  Paga([](frmPagto* d) {
    Digita(d->txtDinheiro, "20");
    Enter(d->txtDinheiro);
    Digita(d->txtCheque, "5");
    Enter(d->txtCheque);
    // The amount-due box is scribbled over to show that Cancelar rewrites it from the computed
    // 12,50 rather than keeping the box text.
    d->txtAPagar->setText("X");
    QTest::mouseClick(d->cmdCancelar, Qt::LeftButton);
    for (QLineEdit* c : {d->txtDinheiro, d->txtCheque, d->txtDesconto, d->txtRecebido, d->txtTroco})
      EXPECT_EQ(c->text(), "0,0");
    EXPECT_EQ(d->txtAPagar->text(), "R$ 12,50");
    EXPECT_EQ(Foco(), d->txtDinheiro);
    EXPECT_TRUE(d->isVisible());
    d->cmdVolta->click();
  });
}

TEST_F(Pagto, VoltarAndEscLeaveTheStayOpenAndClearTheFlags) {
  const QStringList antes = Tabelas();
  // The first round leaves with the Voltar button, the second with Esc. SaidaConvenio is set
  // before each round so that each exit path is seen clearing it.
  for (bool esc : {false, true}) {
    ModGloboVar::SaidaConvenio = true;
    Paga([&](frmPagto* d) {
      Digita(d->txtDinheiro, "20");
      if (esc) QTest::keyClick(d->txtDinheiro, Qt::Key_Escape);
      else QTest::mouseClick(d->cmdVolta, Qt::LeftButton);
    });
    EXPECT_EQ(JanelaUnica<frmPagto>::Atual(), nullptr);
    EXPECT_FALSE(ModGloboVar::SaidaConvenio);
    EXPECT_FALSE(ModGloboVar::CobrarServicosMensalista);
    EXPECT_EQ(ModGloboVar::ValorServicos, Moeda());
    // Leaving without booking resets the flags, services and amount due to defaults and writes
    // nothing, and the desk callbacks never fire.
    EXPECT_EQ(frmPagto::APagar, Moeda());
  }
  EXPECT_EQ(Tabelas(), antes);
  EXPECT_EQ(limpezas, 0);
  EXPECT_EQ(recargas, 0);
}

TEST_F(Pagto, BackspaceEmptiesAMoneyBoxAndOnlyAmountKeysPass) {
  Paga([](frmPagto* d) {
    // Only digits, comma and space pass: "1a2.3-4,5 " keeps "1234,5 ". Backspace then empties the
    // whole box, and Enter on an empty box gives "0,0".
    Digita(d->txtDinheiro, "1a2.3-4,5 ");
    EXPECT_EQ(d->txtDinheiro->text(), "1234,5 ");
    QTest::keyClick(d->txtDinheiro, Qt::Key_Backspace);
    EXPECT_EQ(d->txtDinheiro->text(), "");
    Enter(d->txtDinheiro);
    EXPECT_EQ(d->txtDinheiro->text(), "0,0");
    // Pasted text passes the same rules as typed text.
    QApplication::clipboard()->setText("R$ 5,25x");
    d->txtDinheiro->setFocus();
    d->txtDinheiro->selectAll();
    QTest::keyClick(d->txtDinheiro, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(d->txtDinheiro->text(), " 5,25");
    Enter(d->txtDinheiro);
    EXPECT_EQ(d->txtDinheiro->text(), "R$ 5,25");
    d->txtAPagar->setFocus();
    // The amount-due box ignores typing and keeps 12,50.
    QTest::keyClicks(d->txtAPagar, "99");
    EXPECT_EQ(d->txtAPagar->text(), "R$ 12,50");
    d->cmdVolta->click();
  });
}

// A money box takes at most ten characters, typed or pasted, as the money
// boxes of the settings: no amount the operator enters is too large to book.
TEST_F(Pagto, AMoneyBoxTakesTenCharactersTypedOrPasted) {
  caixas->Responde(Resposta::Nao);
  Paga([&](frmPagto* d) {
    ASSERT_EQ(Foco(), d->txtDinheiro);
    Digita(d->txtDinheiro, QString(20, QLatin1Char('9')));
    EXPECT_EQ(d->txtDinheiro->text(), QString(10, QLatin1Char('9')));
    Enter(d->txtDinheiro);
    EXPECT_EQ(d->txtDinheiro->text(), "R$ 9.999.999.999,00") << "the dialog's own text stays whole";
    ASSERT_EQ(Foco(), d->txtCheque);
    // A paste that would pass ten characters is refused whole.
    QApplication::clipboard()->setText(QString(20, QLatin1Char('9')));
    // Pasting twenty nines would pass ten characters, so the paste is dropped and the box keeps
    // "0,0". The five-character paste that follows replaces it, since the box was entered with its
    // text selected.
    QTest::keyClick(d->txtCheque, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(d->txtCheque->text(), "0,0");
    QApplication::clipboard()->setText("12345");
    QTest::keyClick(d->txtCheque, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(d->txtCheque->text(), "12345");
    // Backspace empties the cheque box, so Enter sets it back to zero before the road goes on to
    // confirm.
    QTest::keyClick(d->txtCheque, Qt::Key_Backspace);
    Enter(d->txtCheque);
    Enter(d->txtDesconto);
    Enter(d->txtRecebido);
    Enter(d->txtTroco);
    QTest::mouseClick(d->cmdConfirma, Qt::LeftButton);
  });
  // An empty log and a stored 9999999999 show the largest enterable amount books without error;
  // the movement still rises only by the 12,50 charged.
  EXPECT_EQ(Log(), "");
  EXPECT_EQ(Caixa("ValorDinheiro"), R("9999999999"));
  EXPECT_EQ(Caixa("Movimento"), R("112,5"));
  EXPECT_EQ(JanelaUnica<frmPagto>::Atual(), nullptr);
}

TEST_F(Pagto, ABoxThatIsNoAmountFailsTheBookingAndWritesNothing) {
  const QStringList antes = Tabelas();
  Paga([](frmPagto* d) {
    // "20,,5" passes the key filter but is no amount. Enter leaves it as typed, and confirm fails
    // with the error box and a log entry while every table stays as it was.
    Digita(d->txtDinheiro, "20,,5");
    Enter(d->txtDinheiro);
    EXPECT_EQ(d->txtDinheiro->text(), "20,,5");
    QTest::mouseClick(d->cmdConfirma, Qt::LeftButton);
    EXPECT_TRUE(d->isVisible());
    d->cmdVolta->click();
  });
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, "Verifique evento confirma na tela pagto");
  EXPECT_EQ(caixas->Mostradas()[0].titulo, "Atenção!");
  EXPECT_EQ(caixas->Mostradas()[0].icone, Icone::Informacao);
  EXPECT_TRUE(Log().contains("Origem         : Botão confirma na tela pagto"));
  EXPECT_EQ(Tabelas(), antes);
}

TEST_F(Pagto, AWriteFailingLateLeavesEveryTableAsItWas) {
  CriaPedido("ABC1234", 152, 1, {{1, "LAVAGEM", R("10")}});
  // The trigger makes deleting the plate's service rows abort. Every earlier write of the booking
  // must then be undone too, which the comparison with the snapshot checks.
  Conexao.Execute("Create Trigger Falha Before Delete On SaldoServico Begin Select Raise(Abort, 'disco cheio'); End");
  const QStringList antes = Tabelas();
  Paga([&](frmPagto* d) {
    Digita(d->txtDinheiro, "30");
    QTest::mouseClick(d->cmdConfirma, Qt::LeftButton);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(Tabelas(), antes);
    ASSERT_EQ(caixas->Mostradas().size(), 1u);
    EXPECT_EQ(caixas->Mostradas()[0].texto, "Verifique evento confirma na tela pagto");
    EXPECT_TRUE(Log().contains("disco cheio"));
    // Once the fault is gone, a second confirmation books the payment once.
    Conexao.Execute("Drop Trigger Falha");
    caixas->Responde(Resposta::Nao);
    // After the trigger is dropped, the second confirm books 12,50 of parking plus 10,00 of
    // services: the movement reaches 122,50, the yard count falls to 1, and only this booking
    // clears the desk.
    QTest::mouseClick(d->cmdConfirma, Qt::LeftButton);
  });
  EXPECT_EQ(limpezas, 0 + 1);
  EXPECT_EQ(Caixa("Movimento"), R("122,5"));
  EXPECT_EQ(Periodo(), R("122,5"));
  EXPECT_EQ(Conexao.Valor("Select VeiculosPatio From Contador").toLongLong(), 1);
}

TEST_F(Pagto, NoOpenCashPeriodIsRefusedBeforeAnyWrite) {
  // With the only period marked closed, confirmation is refused and the reason is logged; no table
  // changes.
  Conexao.Execute("Update MovCaixa Set Status = ?", {true});
  const QStringList antes = Tabelas();
  Paga([](frmPagto* d) {
    Digita(d->txtDinheiro, "20");
    QTest::mouseClick(d->cmdConfirma, Qt::LeftButton);
    d->cmdVolta->click();
  });
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, "Verifique evento confirma na tela pagto");
  EXPECT_TRUE(Log().contains("Não há período de caixa aberto."));
  EXPECT_EQ(Tabelas(), antes);
}

// A refusal, no error: said plainly, nothing logged, and the dialog of a
// stay that is gone closes.
TEST_F(Pagto, AStayClosedMeanwhileIsNotPaidAgain) {
  Paga([](frmPagto* d) {
    // The stay is closed behind the dialog's back after it has loaded. QPointer lets the test
    // check the dialog afterwards even if confirmation deletes it.
    Conexao.Execute("Update Movto Set ControleSaida = ? Where Placa = 'ABC1234'", {true});
    const QStringList antes = Tabelas();
    Digita(d->txtDinheiro, "20");
    QPointer<frmPagto> dialogo(d);
    QTest::mouseClick(d->cmdConfirma, Qt::LeftButton);
    EXPECT_EQ(Tabelas(), antes);
    EXPECT_TRUE(dialogo.isNull() || !dialogo->isVisible());
  });
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, FechaEstadia::MensagemNaoAberta());
  EXPECT_EQ(caixas->Mostradas()[0].icone, Icone::Exclamacao);
  EXPECT_EQ(caixas->Mostradas()[0].titulo, "Atenção!");
  EXPECT_EQ(Caixa("Movimento"), R("100"));
  EXPECT_TRUE(Log().isEmpty()) << Log().toStdString();
}

TEST_F(Pagto, ReceiptPrintsTheStayJustClosedAndTheSoundPlays) {
  // A printer is installed, sound is switched on, and an empty Saida.wav is created in the program
  // folder so the sound hook has a file to receive.
  Dados::InstalaImpressora();
  Dados::DefineEmpresa("AtivarSom", 1);
  QFile wav(QDir(Config::PastaPrograma()).filePath("Saida.wav"));
  ASSERT_TRUE(wav.open(QIODevice::WriteOnly));
  wav.close();
  QStringList mensagensDesk;
  frmPagto::DefineMensagemDesk([&](const QString& t) { mensagensDesk << t; });
  caixas->Responde(Resposta::Sim);
  Paga([](frmPagto* d) {
    Digita(d->txtDinheiro, "20");
    QTest::mouseClick(d->cmdConfirma, Qt::LeftButton);
  });
  const QByteArray impresso = Dados::Impresso();
  // Receipt lines end in CRLF. They show the priced exit and the 20 received, 7,50 change and zero
  // discount of this booking.
  EXPECT_TRUE(impresso.contains("            Nro Ticket  : 152\r\n"));
  EXPECT_TRUE(impresso.contains("Permanencia : 1 Horas  55 Minutos\r\n"));
  EXPECT_TRUE(impresso.contains("Saida       : 14/12/2026 09:55:00\r\n"));  // the moment priced
  EXPECT_TRUE(impresso.contains("Recebido    : R$ 20,00\r\n"));
  EXPECT_TRUE(impresso.contains("Troco       : R$ 7,50\r\n"));
  EXPECT_TRUE(impresso.contains("Desconto    : R$ 0,00\r\n"));
  EXPECT_EQ(mensagensDesk, (QStringList{"IMPRIMINDO....", "DIGITE A PLACA DO VEICULO"}));
  EXPECT_EQ(sons, QStringList{wav.fileName()});
}

TEST_F(Pagto, NoPrinterShowsTheNoticeAndTheBookingStands) {
  // Yes asks for the receipt, but no printer is installed. A second box gives the notice and
  // nothing is written to the printer device, while the booking, desk clear and dialog close all
  // stand.
  caixas->Responde(Resposta::Sim);
  Paga([](frmPagto* d) {
    Digita(d->txtDinheiro, "20");
    QTest::mouseClick(d->cmdConfirma, Qt::LeftButton);
  });
  ASSERT_EQ(caixas->Mostradas().size(), 2u);
  EXPECT_EQ(caixas->Mostradas()[1].texto, "Não existe impressora instalada");
  EXPECT_FALSE(QFile::exists(Config::DispositivoImpressora()));
  EXPECT_EQ(Caixa("Movimento"), R("112,5"));
  EXPECT_EQ(limpezas, 1);
  EXPECT_EQ(JanelaUnica<frmPagto>::Atual(), nullptr);
}

TEST_F(Pagto, TheOpenStaysOwnClassPricesItNotAnOldStayOfThePlate) {
  // An earlier motorcycle stay of the same plate, and a plate-less heavy
  // vehicle in the yard: neither prices today's car.
  Conexao.Execute("Insert Into Movto (Placa, Entrada, Saida, ControleSaida, Moto) Values ('ABC1234', ?, ?, ?, ?)",
                  {Em(6, 0), Em(7, 0), true, true});
  const qint64 semPlaca = EntraVeiculo({.placa = "S/PLACA", .ticket = 160, .vaga = 1, .entrada = Em(9, 0)});
  EntraVeiculo({.placa = "S/PLACA", .ticket = 161, .vaga = 4, .entrada = Em(9, 0)});
  Conexao.Execute("Update Movto Set Pesados = ? Where NTicket = 161", {true});
  Paga([](frmPagto* d) {
    EXPECT_EQ(d->windowTitle(), "Pagamento tipo:AVULSO HORA ADICIONAL ATIVA");
    d->cmdVolta->click();
  });
  MostraNaSaida(semPlaca, "S/PLACA", Em(9, 0), Em(9, 40));
  Paga([](frmPagto* d) {
    EXPECT_EQ(d->windowTitle(), "Pagamento tipo:AVULSO HORA ADICIONAL ATIVA");
    // The plate-less stay of 40 minutes, within the first hour, costs 8,00.
    EXPECT_EQ(d->txtEstaciona->text(), "R$ 8,00");
    d->cmdVolta->click();
  });
}

TEST_F(Pagto, MonthlyCustomersServicesThenACasualVehicleIsPricedAgain) {
  CriaPedido("ABC1234", 152, 1, {{1, "LAVAGEM", R("12,5")}});
  // The flag makes the load charge only services, 12,50, with no parking. Leaving clears it.
  ModGloboVar::CobrarServicosMensalista = true;
  Paga([](frmPagto* d) {
    EXPECT_EQ(d->windowTitle(), "Pagamento tipo:SERVIÇOS MENSALISTA");
    EXPECT_EQ(d->txtEstaciona->text(), "R$ 0,00");
    EXPECT_EQ(d->txtAPagar->text(), "R$ 12,50");
    d->cmdVolta->click();
  });
  EXPECT_FALSE(ModGloboVar::CobrarServicosMensalista);
  Paga([](frmPagto* d) {
    EXPECT_EQ(d->windowTitle(), "Pagamento tipo:AVULSO HORA ADICIONAL ATIVA");
    // The same stay opened again is priced as casual: 12,50 of parking plus the 12,50 of services
    // still pending, since nothing was booked.
    EXPECT_EQ(d->txtAPagar->text(), "R$ 25,00");
    d->cmdVolta->click();
  });
}

TEST_F(Pagto, NoRoadOrNoOpenStayMeansTheDialogCannotBook) {
  // With no tariff day enabled, no road applies: the dialog shows the notice, leaves the amount
  // empty and disables confirm. The second round closes the stay and gets a different notice.
  Dados::DefineEmpresa("TarifaDiasNormais", 0);
  Paga([](frmPagto* d) {
    EXPECT_EQ(d->windowTitle(), "Pagamento");
    EXPECT_EQ(d->lblMens->text(), "NENHUMA TARIFA SE APLICA A ESTA SAIDA");
    EXPECT_FALSE(d->cmdConfirma->isEnabled());
    EXPECT_TRUE(d->txtAPagar->text().isEmpty());
    d->cmdVolta->click();
  });
  Dados::DefineEmpresa("TarifaDiasNormais", 1);
  Conexao.Execute("Update Movto Set ControleSaida = ? Where CodMovto = ?", {true, static_cast<long long>(cod)});
  Paga([](frmPagto* d) {
    EXPECT_EQ(d->lblMens->text(), QStringLiteral("ESTE VEICULO NÃO ESTÁ MAIS NO PÁTIO"));
    EXPECT_FALSE(d->cmdConfirma->isEnabled());
    d->cmdVolta->click();
  });
}

TEST_F(Pagto, ALoadThatFailsIsLoggedAndTheDialogCannotBook) {
  // With no company row the load cannot price the stay. The failure is logged, and the disabled
  // confirm button ignores the click, so no box appears and the cash stays 100.
  Conexao.Execute("Delete From Empresa");
  Paga([](frmPagto* d) {
    EXPECT_EQ(d->lblMens->text(), QStringLiteral("NÃO FOI POSSÍVEL CALCULAR O PAGAMENTO"));
    EXPECT_FALSE(d->cmdConfirma->isEnabled());
    d->cmdConfirma->click();
    d->cmdVolta->click();
  });
  EXPECT_TRUE(caixas->Mostradas().empty());
  EXPECT_TRUE(Log().contains("Origem         : Carregar tela pagto"));
  EXPECT_EQ(Caixa("Movimento"), R("100"));
}

TEST_F(Pagto, OpensWithoutBeingModalFromTheAgreementChoice) {
  // Opened non-modally, no modal hook is involved, so the dialog is reached through JanelaUnica.
  // After close and processEvents it is no longer tracked.
  frmPagto::Abre(false);
  frmPagto* d = JanelaUnica<frmPagto>::Atual();
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->isVisible());
  EXPECT_FALSE(d->isModal());
  EXPECT_EQ(d->txtAPagar->text(), "R$ 12,50");
  d->close();
  QApplication::processEvents();
  EXPECT_EQ(JanelaUnica<frmPagto>::Atual(), nullptr);
}
}  // namespace

namespace {
TEST_F(Pagto, FromTheExitDeskAPaymentClearsTheDeskWhoseListComesBackHalfASecondLater) {
  // The desk hooks are removed so the real exit desk handles the clear and reload; AbrePagto makes
  // the desk open the payment modally.
  SaidaAtual::RemoveDesk();
  frmPagto::DefineMensagemDesk(nullptr);
  Dados::InstalaImpressora();
  frmSaida::AbrePagto = [] { frmPagto::Abre(true); };
  frmSaida* desk = SaidaComPlaca("ABC1234");
  // Tab leaves the plate box, and the desk loads the stay into SaidaAtual; the ASSERT checks that
  // it picked the right stay.
  QTest::keyClick(desk->txtPlaca, Qt::Key_Tab);
  ASSERT_EQ(SaidaAtual::Le().codMovto, cod);
  GravadorMensagens mensagensDesk(desk->LblMens);
  caixas->Responde(Resposta::Sim);
  bool pagou = false;
  Janelas::DefineGanchoModal([&](QWidget* j) {
    auto* d = qobject_cast<frmPagto*>(j);
    ASSERT_NE(d, nullptr);
    d->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(d));
    // Two hours at 8,00 plus 2 x 4,50.
    EXPECT_EQ(d->txtAPagar->text(), "R$ 17,00");
    Digita(d->txtDinheiro, "20");
    QTest::mouseClick(d->cmdConfirma, Qt::LeftButton);
    pagou = true;
  });
  // The desk's confirm opens the payment dialog, which the modal hook pays with 20 against 17,00,
  // leaving 3,00 change on the receipt.
  QTest::mouseClick(desk->cmdConfirma, Qt::LeftButton);
  Janelas::DefineGanchoModal(nullptr);
  ASSERT_TRUE(pagou);
  EXPECT_TRUE(mensagensDesk.textos.contains("IMPRIMINDO...."));
  EXPECT_EQ(desk->LblMens->text(), "DIGITE A PLACA DO VEICULO");
  EXPECT_TRUE(Dados::Impresso().contains("Troco       : R$ 3,00\r\n"));
  EXPECT_TRUE(desk->txtPlaca->text().isEmpty());
  EXPECT_EQ(desk->List1->count(), 0);
  EXPECT_FALSE(desk->cmdConfirma->isEnabled());
  EXPECT_FALSE(desk->cmdConv->isEnabled());
  // Right after the booking the desk is empty with its buttons disabled, and its timer is pending
  // to refill the list.
  EXPECT_TRUE(desk->Timer1->isActive());
  // The exit desk's own text, with the yard count as the payment left it.
  EXPECT_EQ(Janelas::Painel(2), "EXISTEM  1 VEICULOS NO PÁTIO");
  // Waiting 650 ms lets the timer fire and reload the list, which now holds only XYZ9876.
  QTest::qWait(650);
  ASSERT_EQ(desk->List1->count(), 1);
  EXPECT_EQ(desk->List1->item(0)->text(), "XYZ9876");
  EXPECT_TRUE(Conexao.Valor("Select ControleSaida From Movto Where CodMovto = ?", {static_cast<long long>(cod)}).toBool());
}
}  // namespace

// The monthly payment window: choosing a customer, paying, cancelling, the
// receipt, and the bookings written in one piece.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include "ConectaADO.h"
#include "Config.h"
#include "Dados.h"
#include "AbreJanela.h"
#include "Fixture.h"
#include "Janelas.h"
#include "ModGloboVar.h"
#include "ModImp.h"
#include "Relogio.h"
#include "Tela.h"
#include "frmBaixaMens.h"

namespace {
// These tests drive the monthly payment window frmBaixaMens. SetUp seeds a cash row, one closed
// and one open cash period, and helpers add monthly customers in Mensalidades and pending service
// orders per plate. Each test chooses a customer by clicking its list entry, then pays or cancels.
// It checks the boxes shown, the bookings in Caixa, MovCaixa and HistMensalistas, the orders
// deleted, the due date moved, and the receipt against a golden file. Failing writes and refused
// customers must leave the Estado snapshot as it was, with message boxes answered by the caixas
// stub.
QByteArray Golden(const char* nome) {
  QFile f(QDir(CANTILUZ_GOLDEN_DIR).filePath(nome));
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

// Each test starts with a cash row holding 60 in hand, 70 received and a Movimento of 100, plus a
// closed period of 5 and an open period of 40. A payment of T raises the first three by T and
// touches only the open period.
class BaixaMens : public TesteBanco {
 protected:
  void SetUp() override {
    TesteBanco::SetUp();
    ModImp::Reinicia();
    Dados::InsereCaixa(Moeda::DeReais(100), Moeda::DeReais(50));
    Conexao.Execute("Update Caixa Set ValorDinheiro = ?, ValorRecebido = ?", {Moeda::DeReais(60), Moeda::DeReais(70)});
    Conexao.Execute("Insert Into MovCaixa (Operador, Abertura, Movto, Status) Values ('VELHO', ?, ?, 1)",
                    {QDateTime(QDate(2026, 12, 13), QTime(8, 0)), Moeda::DeReais(5)});
    Conexao.Execute("Insert Into MovCaixa (Operador, Abertura, Movto, Status) Values ('ADMIN', ?, ?, 0)",
                    {QDateTime(QDate(2026, 12, 14), QTime(8, 0)), Moeda::DeReais(40)});
  }
  void TearDown() override {
    ModImp::Reinicia();
    TesteBanco::TearDown();
  }
  // Inserts an active customer with Pago set to 'SIM'. The fee defaults to raw 1500000, which is
  // R$ 150,00; an empty QVariant leaves it NULL. With cod 0 the code parameter stays null, so the
  // database assigns CodMens, which is returned through last_insert_rowid.
  static qint64 Cliente(const QString& nome, const QString& placa, const QString& placa2, const QDate& vencto,
                        const QVariant& valor = QVariant::fromValue(qlonglong(1500000)), qint64 cod = 0) {
    Param v(nullptr);
    v.v = valor;
    Param c(nullptr);
    if (cod) c = Param(static_cast<long long>(cod));
    Conexao.Execute("Insert Into Mensalidades (CodMens, Nome, Fone, Placa, Placa2, DataVencto, Pago, ValorMens, Status) "
                    "Values (?, ?, '3333-4444', ?, ?, ?, 'SIM', ?, 'ATIVO')",
                    {c, nome, placa, placa2, vencto, v});
    return Conexao.Valor("Select last_insert_rowid()").toLongLong();
  }
  // Adds one pending order for a plate: a header in SaldoServico and one item in ItensServicos
  // with the same total. A customer's services sum the orders of both his plates.
  static void Pedido(const QString& placa, qint64 pedido, Moeda total) {
    Conexao.Execute("Insert Into SaldoServico (NTicket, Pedido, Placa, Total) Values (1, ?, ?, ?)",
                    {static_cast<long long>(pedido), placa, total});
    Conexao.Execute("Insert Into ItensServicos (Pedido, NTicket, Placa, IdServ, Servico, Valor) Values (?, 1, ?, 1, 'LAVAGEM', ?)",
                    {static_cast<long long>(pedido), placa, total});
  }
  frmBaixaMens* Abre() { return AbreFilhoComoAtiva<frmBaixaMens>(); }
  // Clicks the entry whose text is nome, skipping ocorrencia earlier matches. ocorrencia is
  // decremented only on a match, so 1 picks the second of two equal names. The click lands on the
  // item's centre in the viewport, and a name that is not found fails the test.
  static void Escolhe(frmBaixaMens* w, const QString& nome, int ocorrencia = 0) {
    for (int i = 0; i < w->List1->count(); ++i)
      if (w->List1->item(i)->text() == nome && ocorrencia-- == 0) {
        QTest::mouseClick(w->List1->viewport(), Qt::LeftButton, {}, w->List1->visualItemRect(w->List1->item(i)).center());
        return;
      }
    FAIL() << "no entry " << nome.toStdString();
  }
  static qint64 Conta(const QString& sql, const Params& p = {}) { return Conexao.Valor(sql, p).toLongLong(); }
  static QString Texto(const QString& sql, const Params& p = {}) { return Conexao.Valor(sql, p).toString(); }
  static Moeda Dinheiro(const QString& sql, const Params& p = {}) {
    return Moeda::DeRaw(Conexao.Valor(sql, p).toLongLong());
  }
  const CaixaMostrada& Ultima() { return caixas->Mostradas().back(); }
  // Every money column and date a booking touches, to compare before and after.
  static QString Estado() {
    // The six queries snapshot the due dates with paid flags, the cash row, every period, and the
    // row counts of history, orders and items. Coalesce is needed because in SQLite text || NULL
    // yields NULL, which would drop that period from the list.
    QStringList s;
    for (const char* sql :
         {"Select group_concat(DataVencto || Pago, ';') From Mensalidades",
          "Select group_concat(DataCaixa || Operador || ValorDinheiro || ValorRecebido || Movimento, ';') From Caixa",
          "Select group_concat(Coalesce(Operador,'') || Coalesce(Abertura,'') || Movto || Status, ';') From MovCaixa",
          "Select Count(*) From HistMensalistas", "Select Count(*) From SaldoServico", "Select Count(*) From ItensServicos"})
      s << Conexao.Valor(sql).toString();
    return s.join('|');
  }
};

// Typed text turns upper case and selects the first entry, in name order, that starts with it. JO
// picks JOANA before JOSE, and JOS picks JOSE. JOSX matches nobody, so JOSE stays selected and
// shown.
TEST_F(BaixaMens, SearchTurnsUpperCaseSelectsTheFirstMatchAndKeepsItOnAMiss) {
  Cliente("MARIA", "AAA1111", "", QDate(2026, 12, 20));
  Cliente("JOSE", "BBB2222", "", QDate(2026, 12, 20));
  Cliente("JOANA", "CCC3333", "", QDate(2026, 12, 20));
  frmBaixaMens* w = Abre();
  EXPECT_EQ(w->windowTitle(), "Baixar Mensalidade");
  EXPECT_EQ(w->LblMens->text(), "Mensagem");
  EXPECT_FALSE(w->ChkRecibo->isChecked());
  EXPECT_EQ(w->txtNome->text(), "");
  ASSERT_EQ(w->List1->count(), 3);
  EXPECT_EQ(w->List1->item(0)->text(), "JOANA") << "sorted by name";
  QTest::keyClicks(w->txtCliente, "jo");
  EXPECT_EQ(w->txtCliente->text(), "JO");
  EXPECT_EQ(w->List1->currentItem()->text(), "JOANA");
  EXPECT_EQ(w->txtNome->text(), "JOANA");
  EXPECT_EQ(w->txtPlaca->text(), "CCC3333");
  QTest::keyClicks(w->txtCliente, "s");
  EXPECT_EQ(w->txtNome->text(), "JOSE");
  QTest::keyClicks(w->txtCliente, "x");
  EXPECT_EQ(w->List1->currentItem()->text(), "JOSE") << "a prefix matching nobody keeps the selection";
  EXPECT_EQ(w->txtNome->text(), "JOSE");
  // Esc does not close this window.
  QTest::keyClick(w->txtCliente, Qt::Key_Escape);
  EXPECT_TRUE(w->isVisible());
}

// The clock's today is ten days after the first due date. That case reads 10 days overdue, a due
// date of today still counts as 0 days overdue, and only a later date reads as paid up. With no
// orders, the total equals the R$ 150,00 fee.
TEST_F(BaixaMens, StatusLineForDueDatesPastTodayAndFuture) {
  struct Caso {
    QDate vencto;
    const char* linha;
  };
  const Caso casos[] = {{QDate(2026, 12, 4), "MENSALIDADE EM ATRASO  10  DIAS"},
                        {QDate(2026, 12, 14), "MENSALIDADE EM ATRASO  0  DIAS"},
                        {QDate(2026, 12, 15), "MENSALIDADE EM DIA"}};
  int n = 0;
  for (const Caso& c : casos) Cliente(QStringLiteral("C%1").arg(n++), QStringLiteral("PLA%1").arg(n), "", c.vencto);
  frmBaixaMens* w = Abre();
  n = 0;
  for (const Caso& c : casos) {
    Escolhe(w, QStringLiteral("C%1").arg(n++));
    EXPECT_EQ(w->LblMens->text(), c.linha);
    EXPECT_EQ(w->txtDataVencto->text(), c.vencto.toString("dd/MM/yyyy"));
    EXPECT_EQ(w->txtValor->text(), "R$ 150,00");
    EXPECT_EQ(w->txtServicos->text(), "R$ 0,00");
    EXPECT_EQ(w->txtTotalPagar->text(), "R$ 150,00");
  }
}

// Services add both plates' orders, 25,50 + 10,00 = 35,50, so the total is 185,50. The booking
// adds it to cash in hand (245,50), received (255,50), Movimento (285,50) and the open period
// (225,50), while the closed period keeps its 5. The paid-flag refresh also marks the other,
// overdue customer 'NÃO'.
TEST_F(BaixaMens, PaymentBooksEverythingAndDeletesBothPlatesOrders) {
  const qint64 cod = Cliente("JOSE DA SILVA", "ABC1234", "XYZ9876", QDate(2026, 12, 10));
  const qint64 outro = Cliente("OUTRO", "OUT0001", "", QDate(2026, 12, 10));
  Pedido("ABC1234", 7, Moeda::DeCentavos(2550));
  Pedido("XYZ9876", 8, Moeda::DeReais(10));
  Pedido("OUT0001", 9, Moeda::DeReais(3));
  frmBaixaMens* w = Abre();
  Escolhe(w, "JOSE DA SILVA");
  EXPECT_EQ(w->txtCod->text(), QString::number(cod));
  EXPECT_EQ(w->txtServicos->text(), "R$ 35,50") << "every pending order of either plate";
  EXPECT_EQ(w->txtTotalPagar->text(), "R$ 185,50");
  EXPECT_EQ(w->LblMens->text(), "MENSALIDADE EM ATRASO  4  DIAS");
  // Fixing the clock makes the booking time exact: it is written to Caixa.DataCaixa and to the
  // open period's Abertura.
  Relogio::Fixa(QDateTime(QDate(2026, 12, 14), QTime(10, 30, 15)));
  QStringList mensagens;
  QObject::connect(w->LblMens, &RotuloMensagem::Mostrou, [&](const QString& t) { mensagens << t; });
  caixas->Responde(Resposta::Sim);
  QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);

  ASSERT_EQ(caixas->Mostradas().size(), 1u) << caixas->Textos().join('|').toStdString();
  EXPECT_EQ(caixas->Mostradas()[0].texto, "Deseja baixar mensalidade de JOSE DA SILVA?");
  EXPECT_EQ(caixas->Mostradas()[0].titulo, "Atenção");
  EXPECT_EQ(caixas->Mostradas()[0].botoes, Botoes::SimNao);
  // The label's texts in order: three progress steps, then the prompt for the next customer.
  EXPECT_EQ(mensagens, QStringList({"PROCESSANDO DADOS...", "FINALIZANDO....", "CONCLUIDO..", "DIGITE O CODIGO DO CLIENTE"}));
  EXPECT_EQ(Texto("Select DataVencto From Mensalidades Where CodMens = ?", {static_cast<long long>(cod)}),
            "2027-01-10 00:00:00");
  EXPECT_EQ(Texto("Select Pago From Mensalidades Where CodMens = ?", {static_cast<long long>(cod)}), "SIM");
  EXPECT_EQ(Texto("Select Pago From Mensalidades Where CodMens = ?", {static_cast<long long>(outro)}), "NÃO")
      << "the refresh runs over every customer";
  // First Caixa row.
  Recordset cx;
  cx.Open("Select * From Caixa Order By CodCaixa", Conexao);
  EXPECT_EQ(cx.Fields("DataCaixa").DataHora(), QDateTime(QDate(2026, 12, 14), QTime(10, 30, 15)));
  EXPECT_EQ(cx.Fields("Operador").Texto(), "ADMIN");
  EXPECT_EQ(cx.Fields("ValorDinheiro").Dinheiro(), Moeda::DeCentavos(24550));
  EXPECT_EQ(cx.Fields("ValorRecebido").Dinheiro(), Moeda::DeCentavos(25550));
  EXPECT_EQ(cx.Fields("Movimento").Dinheiro(), Moeda::DeCentavos(28550));
  EXPECT_EQ(cx.Fields("FundoCaixa").Dinheiro(), Moeda::DeReais(50));
  // The open period, not the closed one.
  EXPECT_EQ(Dinheiro("Select Movto From MovCaixa Where Status = 0"), Moeda::DeCentavos(22550));
  EXPECT_EQ(Texto("Select Abertura From MovCaixa Where Status = 0"), "2026-12-14 10:30:15");
  EXPECT_EQ(Dinheiro("Select Movto From MovCaixa Where Status = 1"), Moeda::DeReais(5));
  EXPECT_EQ(Conta("Select Count(*) From MovCaixa"), 2);
  // History, column by column.
  Recordset h;
  h.Open("Select * From HistMensalistas", Conexao);
  ASSERT_EQ(h.RecordCount(), 1);
  EXPECT_EQ(h.Fields("DataMov").Texto(), "14/12/2026");
  EXPECT_EQ(h.Fields("CodMens").Inteiro(), cod);
  EXPECT_EQ(h.Fields("Mensalista").Texto(), "JOSE DA SILVA");
  EXPECT_EQ(h.Fields("Placa").Texto(), "ABC1234");
  EXPECT_EQ(h.Fields("Mensalidade").Dinheiro(), Moeda::DeReais(150));
  EXPECT_EQ(h.Fields("Servicos").Dinheiro(), Moeda::DeCentavos(3550));
  EXPECT_EQ(h.Fields("Valor").Dinheiro(), Moeda::DeCentavos(18550));
  // Both plates' orders and items gone, the other customer's kept.
  EXPECT_EQ(Conta("Select Count(*) From SaldoServico"), 1);
  EXPECT_EQ(Conta("Select Count(*) From ItensServicos"), 1);
  EXPECT_EQ(Conta("Select Count(*) From SaldoServico Where Placa = 'OUT0001'"), 1);
  // The window.
  EXPECT_EQ(w->txtDataVencto->text(), "10/01/2027");
  EXPECT_EQ(w->txtServicos->text(), "R$ 0,00");
  EXPECT_EQ(w->txtTotalPagar->text(), "R$ 150,00");
  EXPECT_FALSE(w->cmdConfirma->isEnabled());
  EXPECT_TRUE(w->cmdCancelaLancto->isEnabled());
  EXPECT_TRUE(w->txtCliente->hasFocus());
  // Choosing another customer does not enable Confirma; typing does.
  Escolhe(w, "OUTRO");
  EXPECT_FALSE(w->cmdConfirma->isEnabled());
  QTest::keyClicks(w->txtCliente, "o");
  EXPECT_TRUE(w->cmdConfirma->isEnabled());
}

// At each pause of the payment and of its cancellation the screen shows the
// status text of that moment (and, from "CONCLUIDO.." on, the due date
// moved), not an earlier one.
TEST_F(BaixaMens, EachStatusTextIsOnTheScreenDuringItsPause) {
  // At every pause, the hook records the label's text, the pause length, and whether the label and
  // the due-date box are visible. Payment and cancellation each make three pauses of 500 ms. The
  // cancellation moves the due date back one month and adds a second history row.
  Cliente("ANA", "AAA1111", "", QDate(2026, 12, 10));
  frmBaixaMens* w = Abre();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w->window()));
  Escolhe(w, "ANA");
  QApplication::processEvents();
  QStringList vistos;
  DefineGanchoPausa([&](int ms) {
    const bool rotulo = NaTela(w->LblMens), vencto = NaTela(w->txtDataVencto);
    vistos << QStringLiteral("%1 %2 %3%4")
                  .arg(w->LblMens->text())
                  .arg(ms)
                  .arg(rotulo ? QStringLiteral("na tela") : QStringLiteral("FORA DA TELA"))
                  .arg(vencto ? QString() : QStringLiteral(", data fora da tela"));
  });
  QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);
  EXPECT_EQ(vistos, QStringList({"PROCESSANDO DADOS... 500 na tela", "FINALIZANDO.... 500 na tela",
                                 "CONCLUIDO.. 500 na tela"}));
  EXPECT_EQ(w->txtDataVencto->text(), "10/01/2027");
  vistos.clear();
  QTest::mouseClick(w->cmdCancelaLancto, Qt::LeftButton);
  EXPECT_EQ(vistos, QStringList({"PROCESSANDO DADOS... 500 na tela", "FINALIZANDO.... 500 na tela",
                                 "CONCLUIDO.. 500 na tela"}));
  EXPECT_EQ(w->txtDataVencto->text(), "10/12/2026");
  EXPECT_EQ(Conta("Select Count(*) From HistMensalistas"), 2);
}

// With every period closed, the payment opens a new period holding the fee, 150, under ADMIN and
// with no Fechamento.
TEST_F(BaixaMens, PaymentWithNoOpenPeriodOpensOneAndCancellationTakesOut) {
  Conexao.Execute("Update MovCaixa Set Status = 1");
  Cliente("ANA", "AAA1111", "", QDate(2026, 12, 10));
  frmBaixaMens* w = Abre();
  Escolhe(w, "ANA");
  QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);
  ASSERT_EQ(Conta("Select Count(*) From MovCaixa Where Status = 0"), 1);
  EXPECT_EQ(Dinheiro("Select Movto From MovCaixa Where Status = 0"), Moeda::DeReais(150));
  EXPECT_EQ(Texto("Select Operador From MovCaixa Where Status = 0"), "ADMIN");
  EXPECT_TRUE(Conexao.Valor("Select Fechamento From MovCaixa Where Status = 0").isNull());

  // Right after the payment the cancellation takes out only the fee.
  caixas->Limpa();
  QTest::mouseClick(w->cmdCancelaLancto, Qt::LeftButton);
  ASSERT_FALSE(caixas->Mostradas().empty());
  EXPECT_EQ(caixas->Mostradas()[0].texto, "Deseja cancelar mensalidade de ANA?");
  EXPECT_EQ(Texto("Select DataVencto From Mensalidades"), "2026-12-10 00:00:00");
  EXPECT_EQ(Texto("Select Pago From Mensalidades"), "SIM") << "no refresh at a cancellation";
  EXPECT_EQ(Dinheiro("Select Movto From MovCaixa Where Status = 0"), Moeda());
  EXPECT_EQ(Dinheiro("Select ValorDinheiro From Caixa"), Moeda::DeReais(60));
  EXPECT_EQ(Dinheiro("Select Movimento From Caixa"), Moeda::DeReais(100));
  Recordset h;
  h.Open("Select * From HistMensalistas Order By rowid", Conexao);
  h.MoveLast();
  EXPECT_EQ(h.Fields("Valor").Dinheiro(), Moeda::DeReais(-150));
  EXPECT_EQ(h.Fields("Mensalidade").Dinheiro(), Moeda::DeReais(150));
  EXPECT_EQ(h.Fields("Servicos").Dinheiro(), Moeda());
  EXPECT_FALSE(w->cmdCancelaLancto->isEnabled());
  EXPECT_EQ(w->txtDataVencto->text(), "10/12/2026");
  // A cancellation with no period open opens one with minus the amount.
  w->close();
  Conexao.Execute("Update MovCaixa Set Status = 1");
  w = Abre();
  Escolhe(w, "ANA");
  QTest::mouseClick(w->cmdCancelaLancto, Qt::LeftButton);
  EXPECT_EQ(Dinheiro("Select Movto From MovCaixa Where Status = 0"), Moeda::DeReais(-150));
  EXPECT_EQ(Texto("Select DataVencto From Mensalidades"), "2026-11-10 00:00:00");
}

// Two customers with the same name each keep their own row. Their order in the list is not fixed,
// so the plates are sorted before comparing, and the loop stops on the entry showing BBB2222. Only
// that row's due date moves, and the history row carries its code.
TEST_F(BaixaMens, TwoCustomersOfOneNameEachPayTheirOwnRow) {
  const qint64 a = Cliente("MARIA", "AAA1111", "", QDate(2026, 12, 5));
  const qint64 b = Cliente("MARIA", "BBB2222", "", QDate(2026, 12, 25));
  frmBaixaMens* w = Abre();
  ASSERT_EQ(w->List1->count(), 2);
  QStringList placas;
  for (int i = 0; i < 2; ++i) {
    Escolhe(w, "MARIA", i);
    placas << w->txtPlaca->text();
  }
  placas.sort();
  EXPECT_EQ(placas, QStringList({"AAA1111", "BBB2222"}));
  for (int i = 0; i < 2; ++i) {
    Escolhe(w, "MARIA", i);
    if (w->txtPlaca->text() == "BBB2222") break;
  }
  ASSERT_EQ(w->txtCod->text(), QString::number(b));
  QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);
  EXPECT_EQ(Texto("Select DataVencto From Mensalidades Where CodMens = ?", {static_cast<long long>(b)}), "2027-01-25 00:00:00");
  EXPECT_EQ(Texto("Select DataVencto From Mensalidades Where CodMens = ?", {static_cast<long long>(a)}), "2026-12-05 00:00:00");
  EXPECT_EQ(Conta("Select CodMens From HistMensalistas"), b);
}

// Payment adds one calendar month and cancellation takes one away, both counted from the stored
// date rather than from today. A day past the target month's end becomes that month's last day:
// the 31st gives the 28th (the 29th in a leap year) or the 30th, while the 15th and the 14th keep
// their day.
TEST_F(BaixaMens, DueDateMovesFromTheStoredDate) {
  struct Caso {
    QDate de;
    QDate pago;
    QDate cancelado;
  };
  const Caso casos[] = {
      {QDate(2027, 1, 31), QDate(2027, 2, 28), QDate(2026, 12, 31)},
      {QDate(2028, 1, 31), QDate(2028, 2, 29), QDate(2027, 12, 31)},
      {QDate(2026, 3, 31), QDate(2026, 4, 30), QDate(2026, 2, 28)},
      {QDate(2024, 3, 31), QDate(2024, 4, 30), QDate(2024, 2, 29)},
      {QDate(2026, 12, 31), QDate(2027, 1, 31), QDate(2026, 11, 30)},
      {QDate(2027, 1, 15), QDate(2027, 2, 15), QDate(2026, 12, 15)},
      {QDate(2026, 9, 14), QDate(2026, 10, 14), QDate(2026, 8, 14)},  // three months behind stays behind
  };
  // Each case starts from a single customer. The window is closed and reopened after the stored
  // date is reset, so the cancellation starts from a window that shows that date.
  for (const Caso& c : casos) {
    Conexao.Execute("Delete From Mensalidades");
    Cliente("CLIENTE", "CLI0001", "", c.de);
    frmBaixaMens* w = Abre();
    Escolhe(w, "CLIENTE");
    QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);
    EXPECT_EQ(Texto("Select DataVencto From Mensalidades").left(10), c.pago.toString(Qt::ISODate)) << "paid " << c.de.toString().toStdString();
    w->close();
    QApplication::processEvents();
    Conexao.Execute("Update Mensalidades Set DataVencto = ?", {c.de});
    w = Abre();
    Escolhe(w, "CLIENTE");
    QTest::mouseClick(w->cmdCancelaLancto, Qt::LeftButton);
    EXPECT_EQ(Texto("Select DataVencto From Mensalidades").left(10), c.cancelado.toString(Qt::ISODate)) << "cancelled " << c.de.toString().toStdString();
    w->close();
    QApplication::processEvents();
  }
  // Three months behind, one payment later, still overdue.
  frmBaixaMens* w = Abre();
  Escolhe(w, "CLIENTE");
  EXPECT_EQ(w->LblMens->text(), "MENSALIDADE EM ATRASO  122  DIAS");
}

// With a printer installed and the receipt box checked, the payment shows only its confirmation
// and prints bytes equal to recibo_mensalidade.txt. The receipt lines kept in ModGloboVar give
// services of 25,50 and a total of 150,00 + 25,50 = 175,50, under a 40-dash separator.
TEST_F(BaixaMens, ReceiptAndCompanyBlockMatchTheGoldenFile) {
  Dados::DefineEmpresaRecibo("");
  Dados::DefineEmpresa("Mensagem2", "VOLTE SEMPRE");
  Cliente("JOSE DA SILVA", "ABC1234", "", QDate(2026, 12, 10), QVariant::fromValue(qlonglong(1500000)), 12);
  Pedido("ABC1234", 7, Moeda::DeCentavos(2550));
  Dados::InstalaImpressora();
  frmBaixaMens* w = Abre();
  Escolhe(w, "JOSE DA SILVA");
  w->ChkRecibo->setChecked(true);
  QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);
  EXPECT_EQ(caixas->Mostradas().size(), 1u) << caixas->Textos().join('|').toStdString();
  EXPECT_EQ(Dados::Impresso(), Golden("recibo_mensalidade.txt"));
  EXPECT_EQ(ModImp::Separador, QString(40, '-'));
  EXPECT_EQ(ModGloboVar::LinhaServicosRecibo, "Servicos    : R$ 25,50");
  EXPECT_EQ(ModGloboVar::LinhaTotalRecibo, "Total       : R$ 175,50");
  EXPECT_EQ(w->LblMens->text(), "DIGITE O CODIGO DO CLIENTE");
  EXPECT_EQ(Conta("Select Count(*) From HistMensalistas"), 1);
}

// Without the device file the booking still happens. A second box reports the missing printer, and
// the file is not created.
TEST_F(BaixaMens, WithoutAPrinterThePaymentIsStillBooked) {
  Cliente("ANA", "AAA1111", "", QDate(2026, 12, 10));
  QFile::remove(Config::DispositivoImpressora());
  frmBaixaMens* w = Abre();
  Escolhe(w, "ANA");
  w->ChkRecibo->setChecked(true);
  QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);
  ASSERT_EQ(caixas->Mostradas().size(), 2u);
  EXPECT_EQ(Ultima().texto, "Não existe impressora instalada");
  EXPECT_EQ(Ultima().titulo, "Atenção");
  EXPECT_FALSE(QFile::exists(Config::DispositivoImpressora()));
  EXPECT_EQ(Texto("Select DataVencto From Mensalidades"), "2027-01-10 00:00:00");
  EXPECT_EQ(Conta("Select Count(*) From HistMensalistas"), 1);
}

// Each case makes the last write of a booking fail. For the payment it is the update of Pago,
// which writes only because the customer is overdue and flagged 'NÃO'; for the cancellation it is
// the history insert. The two-box error, the unchanged Estado, the empty print and the old due
// date on screen show the booking undone as one piece.
TEST_F(BaixaMens, AFailingLastWriteLeavesEverythingAsItWasAndPrintsNothing) {
  Cliente("ANA", "AAA1111", "BBB2222", QDate(2026, 12, 10));
  Conexao.Execute("Update Mensalidades Set Pago = 'NÃO'");  // overdue: the payment's refresh writes "SIM"
  Pedido("BBB2222", 3, Moeda::DeReais(20));
  // Overdue, so the payment's paid-flag refresh really writes the row.
  Conexao.Execute("Update Mensalidades Set Pago = 'NÃO'");
  Dados::InstalaImpressora();
  struct Caso {
    const char* gatilho;  // makes the last write of the booking fail
    bool pagamento;
  };
  const Caso casos[] = {
      {"Create Trigger Falha Before Update Of Pago On Mensalidades Begin Select Raise(Abort, 'disco cheio'); End", true},
      {"Create Trigger Falha Before Insert On HistMensalistas Begin Select Raise(Abort, 'disco cheio'); End", false},
  };
  for (const Caso& c : casos) {
    Conexao.Execute(c.gatilho);
    const QString antes = Estado();
    frmBaixaMens* w = Abre();
    Escolhe(w, "ANA");
    w->ChkRecibo->setChecked(true);
    caixas->Limpa();
    QTest::mouseClick(c.pagamento ? w->cmdConfirma : w->cmdCancelaLancto, Qt::LeftButton);
    ASSERT_EQ(caixas->Mostradas().size(), 2u) << caixas->Textos().join('|').toStdString();
    EXPECT_EQ(Ultima().texto, c.pagamento ? "Verifique evento confirma na tela baixar mensalidade" : "Erro em cancelar mensalidade");
    EXPECT_EQ(Ultima().titulo, "Atenção!");
    EXPECT_EQ(Estado(), antes);
    EXPECT_TRUE(Dados::Impresso().isEmpty()) << "no receipt for a failed booking";
    EXPECT_EQ(w->txtDataVencto->text(), "10/12/2026");
    // The trigger is dropped and the window closed before the next case creates its own trigger
    // under the same name.
    Conexao.Execute("Drop Trigger Falha");
    w->close();
    QApplication::processEvents();
  }
  // Each failure is logged with its own origin line.
  QFile log(Pasta() + "/Erros.log");
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QByteArray texto = log.readAll();
  EXPECT_TRUE(texto.contains("Origem         : Bot\xe3o confirma na tela baixa mensalidade"));
  EXPECT_TRUE(texto.contains("Origem         : Erro em cancelar mensalidade"));
}

// A customer of an older file stored without a fee or without a due date is
// shown as he is (no error number, nothing logged); the payment and its
// cancellation are refused in a plain sentence and the customer read again,
// so that once the register stores what was missing the window shows it
// (refusing once more what it had not shown) and "&Confirma" books it,
// without choosing the customer again.
TEST_F(BaixaMens, ACustomerWithoutAFeeOrADueDateIsRefusedPlainlyAndBookedOnceTheRegisterStoresIt) {
  struct Caso {
    const char* nome;
    bool semValor;  // else without a due date
    const char* recusa;
    const char* linha;
    const char* completa;  // what the register then stores
  };
  const Caso casos[] = {
      {"SEMVALOR", true, "Mensalista sem valor de mensalidade cadastrado", "MENSALIDADE EM ATRASO  4  DIAS",
       "Update Mensalidades Set ValorMens = 1600000 Where Nome = 'SEMVALOR'"},
      {"SEMVENCTO", false, "Mensalista sem data de vencimento cadastrada", "MENSALIDADE SEM DATA DE VENCIMENTO",
       "Update Mensalidades Set DataVencto = '2026-12-20 00:00:00' Where Nome = 'SEMVENCTO'"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const qint64 cod = c.semValor ? Cliente(c.nome, "AAA1111", "", QDate(2026, 12, 10), QVariant())
                                  : Cliente(c.nome, "BBB2222", "", QDate());
    // The customer without a fee has a service pending: shown, with no total.
    if (c.semValor) Pedido("AAA1111", 7, Moeda::DeReais(15));
    frmBaixaMens* w = Abre();
    caixas->Limpa();
    // Choosing either customer shows no box. Without a fee, the value and total stay empty but the
    // due date and services show. Without a due date, the fee and total show and the status line
    // says the date is missing.
    Escolhe(w, c.nome);
    EXPECT_TRUE(caixas->Mostradas().empty()) << caixas->Textos().join(" | ").toStdString();
    EXPECT_EQ(w->txtNome->text(), c.nome);
    EXPECT_EQ(w->txtValor->text(), c.semValor ? "" : "R$ 150,00");
    EXPECT_EQ(w->txtDataVencto->text(), c.semValor ? "10/12/2026" : "");
    EXPECT_EQ(w->txtServicos->text(), c.semValor ? "R$ 15,00" : "R$ 0,00");
    EXPECT_EQ(w->txtTotalPagar->text(), c.semValor ? "" : "R$ 150,00");
    EXPECT_EQ(w->LblMens->text(), c.linha);
    const QString antes = Estado();
    // Both buttons, with the confirmation answered Sim, show a second box holding the refusal and
    // the information icon. They change nothing and keep the customer shown.
    for (QPushButton* b : {w->cmdConfirma, w->cmdCancelaLancto}) {
      caixas->Limpa();
      caixas->Responde(Resposta::Sim);
      QTest::mouseClick(b, Qt::LeftButton);
      ASSERT_EQ(caixas->Mostradas().size(), 2u) << caixas->Textos().join(" | ").toStdString();
      EXPECT_EQ(Ultima().texto, c.recusa);
      EXPECT_EQ(Ultima().icone, Icone::Informacao);
      EXPECT_EQ(Estado(), antes);
      EXPECT_EQ(w->txtNome->text(), c.nome);
    }
    // The register stores what was missing; the window still shows the
    // customer without it: refused, then shown as stored.
    Conexao.Execute(c.completa);
    const QString completo = Estado();
    caixas->Limpa();
    caixas->Responde(Resposta::Sim);
    // With the row completed in the table, Confirma refuses with the changed-values sentence,
    // writes nothing, and shows the row as stored. A fee of 160 plus 15 of services gives 175,00.
    QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);
    ASSERT_EQ(caixas->Mostradas().size(), 2u) << caixas->Textos().join(" | ").toStdString();
    EXPECT_EQ(Ultima().texto, "Os valores do mensalista mudaram, escolha o cliente novamente");
    EXPECT_EQ(Estado(), completo);
    EXPECT_EQ(w->txtValor->text(), c.semValor ? "R$ 160,00" : "R$ 150,00");
    EXPECT_EQ(w->txtDataVencto->text(), c.semValor ? "10/12/2026" : "20/12/2026");
    EXPECT_EQ(w->txtTotalPagar->text(), c.semValor ? "R$ 175,00" : "R$ 150,00");
    // "&Confirma" books what is shown.
    caixas->Limpa();
    caixas->Responde(Resposta::Sim);
    // The next Confirma books the total now shown, raw 1750000 (R$ 175,00) or 1500000, and moves
    // the due date one month on.
    QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);
    ASSERT_EQ(caixas->Mostradas().size(), 1u) << caixas->Textos().join(" | ").toStdString();
    EXPECT_EQ(Conta("Select Count(*) From HistMensalistas Where CodMens = ? And Valor = ?",
                    {static_cast<long long>(cod), c.semValor ? 1750000LL : 1500000LL}),
              1);
    EXPECT_EQ(Texto("Select DataVencto From Mensalidades Where CodMens = ?", {static_cast<long long>(cod)}),
              c.semValor ? "2027-01-10 00:00:00" : "2027-01-20 00:00:00");
    w->close();
    QApplication::processEvents();
  }
  // Neither refusal is logged as an error.
  EXPECT_FALSE(QFile::exists(Pasta() + "/Erros.log"));
}

// A customer without a fee is refused by both buttons before anything is written. One deleted
// after being chosen is refused as not found; his boxes are emptied and the reloaded list no
// longer holds him.
TEST_F(BaixaMens, ACustomerWithoutAFeeOrDeletedMeanwhileIsRefusedBeforeAnyChange) {
  Cliente("SEMVALOR", "AAA1111", "", QDate(2026, 12, 10), QVariant());
  Cliente("APAGADO", "BBB2222", "", QDate(2026, 12, 10));
  frmBaixaMens* w = Abre();
  const QString antes = Estado();
  Escolhe(w, "SEMVALOR");
  EXPECT_EQ(w->txtValor->text(), "");
  for (QPushButton* b : {w->cmdConfirma, w->cmdCancelaLancto}) {
    caixas->Limpa();
    QTest::mouseClick(b, Qt::LeftButton);
    ASSERT_EQ(caixas->Mostradas().size(), 2u);
    EXPECT_EQ(Ultima().texto, "Mensalista sem valor de mensalidade cadastrado");
    EXPECT_EQ(Estado(), antes);
  }
  Escolhe(w, "APAGADO");
  Conexao.Execute("Delete From Mensalidades Where Nome = 'APAGADO'");
  const QString semApagado = Estado();
  caixas->Limpa();
  QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);
  ASSERT_EQ(caixas->Mostradas().size(), 2u);
  EXPECT_EQ(Ultima().texto, "Mensalista não encontrado, escolha o cliente novamente");
  EXPECT_EQ(Estado(), semApagado);
  // Refused, the customer gone is no longer shown nor offered.
  EXPECT_EQ(w->txtNome->text(), "");
  EXPECT_EQ(w->txtValor->text(), "");
  EXPECT_TRUE(w->List1->findItems("APAGADO", Qt::MatchExactly).isEmpty());
  EXPECT_EQ(w->List1->count(), 1);
  // A list read before a removal: the customer chosen is said plainly (no
  // database error) to be gone, the boxes that showed him are emptied, and
  // the list no longer offers him.
  Cliente("APAGADO", "BBB2222", "", QDate(2026, 12, 10));
  w->CarregaLista();
  Escolhe(w, "APAGADO");
  ASSERT_EQ(w->txtNome->text(), "APAGADO");
  Conexao.Execute("Delete From Mensalidades Where Nome = 'APAGADO'");
  caixas->Limpa();
  Escolhe(w, "APAGADO");
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(Ultima().texto, "Mensalista não encontrado, escolha o cliente novamente");
  EXPECT_EQ(Ultima().icone, Icone::Informacao);
  EXPECT_EQ(w->txtNome->text(), "");
  EXPECT_EQ(w->txtCod->text(), "");
  Processa();
  EXPECT_TRUE(w->List1->findItems("APAGADO", Qt::MatchExactly).isEmpty());
  EXPECT_EQ(w->List1->count(), 1);
  // The list read again chooses nobody, not even when it takes the focus
  // again (the box's answer gives the keyboard back to it).
  w->txtCliente->setFocus(Qt::TabFocusReason);
  w->List1->setFocus(Qt::TabFocusReason);
  Processa();
  EXPECT_EQ(w->List1->currentItem(), nullptr);
  EXPECT_EQ(w->txtNome->text(), "");
  EXPECT_FALSE(QFile::exists(Pasta() + "/Erros.log"));
}
}  // namespace

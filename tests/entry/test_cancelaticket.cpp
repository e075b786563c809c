// Ticket cancellation, driven as an attendant would: type the ticket number,
// confirm, and see the stay, the space, the yard count and the cash.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <QFile>
#include <sqlcipher/sqlite3.h>

#include "Config.h"
#include "ConectaADO.h"
#include "Relogio.h"
#include "DadosPatio.h"
#include "AbreJanela.h"
#include "Fixture.h"
#include "Janelas.h"
#include "frmCancelaTicket.h"
#include "Tela.h"

using namespace DadosPatio;

namespace {
// Three stays: tickets 15 and 16 as ordinary entries in spaces 1 and 2, and 17 a MENSALISTA in
// space 3. A Caixa row and a MovCaixa row opened two hours earlier let each test check that the
// cash stays untouched.
class CancelaTicket : public TesteBanco {
 protected:
  void SetUp() override {
    TesteBanco::SetUp();
    // EntraVeiculo's result is used later as the Movto key (CodMovto).
    aaa = EntraVeiculo({.placa = "AAA1111", .ticket = 15, .vaga = 1, .modelo = "UNO"});
    bbb = EntraVeiculo({.placa = "BBB2222", .ticket = 16, .vaga = 2, .modelo = "PALIO"});
    mens = EntraVeiculo({.placa = "MMM3333", .ticket = 17, .vaga = 3, .modalidade = "MENSALISTA"});
    Conexao.Execute(
        "Insert Into Caixa (DataCaixa, Operador, ValorDinheiro, ValorCheque, ValorRecebido, ValorTroco, Movimento, "
        "FundoCaixa, ValorRetirada) Values (?, 'ADMIN', 1000000, 0, 1000000, 0, 1000000, 500000, 0)",
        {Relogio::Hoje()});
    Conexao.Execute("Insert Into MovCaixa (Operador, Abertura, Movto, Status) Values ('ADMIN', ?, 1000000, 0)",
                    {Relogio::Agora().addSecs(-7200)});
  }

  frmCancelaTicket* Abre() { return AbreFilho<frmCancelaTicket>(); }

  // Item texts in list order, so the expected ticket lists compare as ordered lists.
  static QStringList Lista(QListWidget* l) {
    QStringList r;
    for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
    return r;
  }

  qint64 aaa = 0, bbb = 0, mens = 0;
};

TEST_F(CancelaTicket, OpensOnTheFirstTicketWithConfirmaDisabled) {
  frmCancelaTicket* w = Abre();
  EXPECT_EQ(Lista(w->List1), (QStringList{"15", "16", "17"}));
  EXPECT_EQ(w->txtPlaca->text(), "AAA1111");
  EXPECT_EQ(w->txtModelo->text(), "UNO");
  EXPECT_FALSE(w->cmdConfirma->isEnabled());
  EXPECT_EQ(w->LblMens->text(), "DIGITE O N.DO TICKET");
  // The plate and model boxes show the stay; they are not typed into.
  QTest::keyClicks(w->txtPlaca, "ZZZ");
  EXPECT_EQ(w->txtPlaca->text(), "AAA1111");
}

TEST_F(CancelaTicket, CancelsTheStayFreesTheSpaceLowersTheCountAndLeavesTheCash) {
  const QStringList caixa = Linhas("Caixa"), movCaixa = Linhas("MovCaixa");
  const qint64 ultimoTicket = Conexao.Valor("Select UltimoTicket From Contador").toLongLong();
  frmCancelaTicket* w = Abre();
  GravadorMensagens msgs(w->LblMens);
  w->txtPesquisa->setFocus();
  QTest::keyClicks(w->txtPesquisa, "16");
  EXPECT_EQ(w->txtPlaca->text(), "BBB2222");
  EXPECT_EQ(w->txtModelo->text(), "PALIO");
  ASSERT_TRUE(w->cmdConfirma->isEnabled());
  // Fixing the clock lets Saida be compared to the exact second.
  Relogio::Fixa(QDateTime(QDate(2026, 12, 14), QTime(10, 30, 15)));
  QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);

  // The messages appear in this order on LblMens, ending with the prompt for the next ticket.
  EXPECT_EQ(msgs.textos, (QStringList{"PROCESSANDO....", "CANCELANDO...", "CONCLUIDO..", "DIGITE N.TICKET"}));
  Recordset rs;
  rs.Open("Select * From Movto Where CodMovto = ?", Conexao, {bbb});
  EXPECT_EQ(rs.Fields("Saida").Bruto().toString(), "2026-12-14 10:30:15");
  EXPECT_EQ(rs.Fields("Permanencia").Texto(), "CANCELADO");
  EXPECT_TRUE(rs.Fields("Cancelados").Logico());
  EXPECT_TRUE(rs.Fields("ControleSaida").Logico());
  EXPECT_EQ(rs.Fields("Modalidade").Texto(), "AVULSO");
  EXPECT_EQ(rs.Fields("NTicket").Int(), 16);
  // Only space 2 is counted as Status 0, and the yard count reads 2. The ticket counter, Caixa and
  // MovCaixa stay as they were: a cancellation takes no money.
  EXPECT_EQ(Conta("Vagas", "Status = 0"), 1);
  EXPECT_EQ(Conta("Vagas", "Vaga = 2 And Status = 0"), 1);
  EXPECT_EQ(Conexao.Valor("Select VeiculosPatio From Contador").toInt(), 2);
  EXPECT_EQ(Conexao.Valor("Select UltimoTicket From Contador").toLongLong(), ultimoTicket);
  EXPECT_EQ(Conta("Movto", "ControleSaida = 0"), 2);
  EXPECT_EQ(Linhas("Caixa"), caixa);
  EXPECT_EQ(Linhas("MovCaixa"), movCaixa);

  // Ticket 16 leaves the list with no row selected, and every box is emptied.
  EXPECT_EQ(Lista(w->List1), (QStringList{"15", "17"}));
  EXPECT_EQ(w->List1->currentRow(), -1);
  for (QLineEdit* e : {w->txtPesquisa, w->txtPlaca, w->txtModelo}) EXPECT_EQ(e->text(), "");
  EXPECT_FALSE(w->cmdConfirma->isEnabled());
  EXPECT_TRUE(caixas->Mostradas().empty());
}

TEST_F(CancelaTicket, NoPauseHoldsTheFilesWriteLock) {
  frmCancelaTicket* w = Abre();
  GravadorMensagens msgs(w->LblMens);
  // At every pause another connection (another copy of the program, a
  // backup) can begin writing at once: no group of writes is open.
  QStringList pausas;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w->window()));
  bool naTela = true;  // each message is on the screen during its pause
  // At each pause a second connection tries BEGIN IMMEDIATE with a zero busy timeout. SQLITE_OK
  // ("livre") means no other connection holds the write lock; the immediate rollback keeps the
  // probe from holding it itself.
  DefineGanchoPausa([&](int ms) {
    naTela = naTela && NaTela(w->LblMens);
    ConexaoBD outra;
    outra.Abre(Config::CaminhoBanco(), Config::SenhaBanco());
    sqlite3_busy_timeout(outra.Handle(), 0);
    const int rc = sqlite3_exec(outra.Handle(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    pausas << QStringLiteral("%1 %2 %3").arg(w->LblMens->text()).arg(ms).arg(rc == SQLITE_OK ? "livre" : "preso");
    if (rc == SQLITE_OK) sqlite3_exec(outra.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
  });
  w->txtPesquisa->setFocus();
  QTest::keyClicks(w->txtPesquisa, "16");
  QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);
  DefineGanchoPausa(nullptr);
  // One pause per message, 800 then 500 and 500 ms, each with the file free for writing.
  EXPECT_EQ(pausas, (QStringList{"PROCESSANDO.... 800 livre", "CANCELANDO... 500 livre", "CONCLUIDO.. 500 livre"}));
  EXPECT_TRUE(naTela);
  EXPECT_EQ(Conexao.Valor("Select Permanencia From Movto Where CodMovto = ?", {bbb}).toString(), "CANCELADO");
}

struct Recusa {
  const char* nome;
  const char* ticket;
  bool servicosPendentes;
  QStringList mensagens;
};

class RecusaTicket : public CancelaTicket, public ::testing::WithParamInterface<Recusa> {};

TEST_P(RecusaTicket, IsRefusedWithItsMessagesAndNothingWritten) {
  const Recusa& r = GetParam();
  // Orders for tickets 15 and 17 each leave a LAVAGEM service pending.
  if (r.servicosPendentes) {
    CriaPedido("AAA1111", 15, 5, {{1, "LAVAGEM", Moeda::DeReais(20)}});
    CriaPedido("MMM3333", 17, 6, {{1, "LAVAGEM", Moeda::DeReais(20)}});
  }
  const QStringList movto = Linhas("Movto"), vagas = Linhas("Vagas"), contador = Linhas("Contador");
  frmCancelaTicket* w = Abre();
  GravadorMensagens msgs(w->LblMens);
  w->txtPesquisa->setFocus();
  QTest::keyClicks(w->txtPesquisa, r.ticket);
  const QString placa = w->txtPlaca->text();
  ASSERT_TRUE(w->cmdConfirma->isEnabled());
  QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);
  // A mensalista with pending services gets the services message, so that check comes before the
  // mensalista one.
  EXPECT_EQ(msgs.textos, r.mensagens);
  EXPECT_EQ(Linhas("Movto"), movto);
  EXPECT_EQ(Linhas("Vagas"), vagas);
  EXPECT_EQ(Linhas("Contador"), contador);
  // The same ticket is still shown; the search box is empty, Confirma disabled.
  EXPECT_EQ(w->txtPlaca->text(), placa);
  EXPECT_EQ(w->txtPesquisa->text(), "");
  EXPECT_FALSE(w->cmdConfirma->isEnabled());
  EXPECT_EQ(w->List1->count(), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, RecusaTicket,
    ::testing::Values(
        Recusa{"ServicosPendentes", "15", true,
               {"USUARIO COM SERVIÇOS PENDENTES", "NÃO PODE SER CANCELADO", "DIGITE O N.DO TICKET"}},
        Recusa{"Mensalista", "17", false, {"USUARIO MENSALISTA", "NÃO PODE SER CANCELADO", "DIGITE O N.DO TICKET"}},
        Recusa{"MensalistaComServicos", "17", true,
               {"USUARIO COM SERVIÇOS PENDENTES", "NÃO PODE SER CANCELADO", "DIGITE O N.DO TICKET"}}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(CancelaTicket, SearchKeysAndANumberThatMatchesNoTicket) {
  frmCancelaTicket* w = Abre();
  w->txtPesquisa->setFocus();
  // The letter is dropped. "1" already shows the first ticket beginning with 1, 15; "17" then
  // shows MMM3333.
  QTest::keyClicks(w->txtPesquisa, "1x");
  EXPECT_EQ(w->txtPesquisa->text(), "1");
  EXPECT_EQ(w->txtPlaca->text(), "AAA1111");
  EXPECT_TRUE(w->cmdConfirma->isEnabled());
  QTest::keyClicks(w->txtPesquisa, "7");
  EXPECT_EQ(w->txtPlaca->text(), "MMM3333");
  // A number no ticket begins with shows no stay and cannot be confirmed.
  QTest::keyClicks(w->txtPesquisa, "9");
  EXPECT_EQ(w->txtPlaca->text(), "");
  EXPECT_EQ(w->txtModelo->text(), "");
  EXPECT_FALSE(w->cmdConfirma->isEnabled());
  // A single Backspace on "179" empties the box and keeps Confirma disabled.
  QTest::keyClick(w->txtPesquisa, Qt::Key_Backspace);
  EXPECT_EQ(w->txtPesquisa->text(), "");
  EXPECT_FALSE(w->cmdConfirma->isEnabled());
}

TEST_F(CancelaTicket, AStayClosedElsewhereMeanwhileGivesTheErrorAndChangesNothing) {
  frmCancelaTicket* w = Abre();
  w->txtPesquisa->setFocus();
  QTest::keyClicks(w->txtPesquisa, "15");
  // The stay is closed after it was selected, so the window still offers it when Confirma is
  // clicked.
  Conexao.Execute("Update Movto Set ControleSaida = 1, Saida = ? Where CodMovto = ?", {Relogio::Agora(), aaa});
  const QStringList movto = Linhas("Movto"), vagas = Linhas("Vagas"), contador = Linhas("Contador");
  QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, "Verifique evento cancelar ticket");
  EXPECT_EQ(caixas->Mostradas()[0].titulo, "Atenção!");
  EXPECT_EQ(caixas->Mostradas()[0].icone, Icone::Informacao);
  QFile log(Config::CaminhoLogErros());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  // The log is read as raw bytes, so the origin line is compared byte for byte, its line ending
  // included.
  EXPECT_TRUE(log.readAll().contains("Origem         : Bot\xE3o cancela ticket na tela cancelar ticket\r\n"));
  EXPECT_EQ(Linhas("Movto"), movto);
  EXPECT_EQ(Linhas("Vagas"), vagas);
  EXPECT_EQ(Linhas("Contador"), contador);
}

TEST_F(CancelaTicket, EmptyYardLeavesConfirmaDisabled) {
  // Every stay is marked as left, so the list is empty and no number typed can enable Confirma.
  Conexao.Execute("Update Movto Set ControleSaida = 1");
  frmCancelaTicket* w = Abre();
  EXPECT_EQ(w->List1->count(), 0);
  w->txtPesquisa->setFocus();
  QTest::keyClicks(w->txtPesquisa, "1");
  EXPECT_FALSE(w->cmdConfirma->isEnabled());
}
}  // namespace

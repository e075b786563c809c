// The fourteen lists of the query screen: which rows each lists, in what
// order, every cell's text and the label under the grid.
#include <sqlcipher/sqlite3.h>

#include <QFile>
#include <QHeaderView>
#include <QTableView>

#include "ConsultaTeste.h"
#include "Config.h"
#include "Datas.h"
#include "ListasConsulta.h"

using namespace DadosRelatorios;

namespace {
// The clock stands at Monday 14/12/2026 10:00:00.

// ------------------------------------------------------------ yard lists
class ListasPatio : public Consulta {
 protected:
  // Seven stays, with the clock at 14/12/2026 10:00. Only four are on the yard list of selection
  // 0: the two that left are out, and so is the one with ticket 0. Selections 12 and 13 split the
  // vehicles still parked by modality, and the ticket 0 stay does appear under 12.
  void SetUp() override {
    Consulta::SetUp();
    InsereEstadia({.entrada = Em(2026, 12, 14, 8), .ticket = 10, .placa = "AAA1111", .vaga = 3});
    InsereEstadia({.entrada = Em(2026, 12, 13, 7, 30), .ticket = 11, .operador = "JOAO", .placa = "MMM2222",
                   .modalidade = "MENSALISTA", .modelo = "CIVIC", .cor = "PRETO", .vaga = 4});
    InsereEstadia({.entrada = Em(2026, 12, 14, 9), .ticket = 12, .placa = "PES3333", .modalidade = "VEICULO PESADO",
                   .vaga = 5});
    // Ticket 0 is listed by selection 12 but not by selection 0, as the expected rows below show.
    InsereEstadia({.entrada = Em(2026, 12, 14, 9, 30), .ticket = 0, .placa = "ZER0000", .vaga = 6});
    // A stay with an exit time and the left flag set is not in the yard, so no yard list shows it.
    InsereEstadia({.entrada = Em(2026, 12, 14, 7), .ticket = 13, .placa = "SAI0000", .saida = Em(2026, 12, 14, 8),
                   .permanencia = "1 Horas :0 Minutos", .saiu = true});
    // It entered at midnight, so its DATA and ENTRADA cells show the date alone. It has no vaga,
    // so its last cell is empty.
    InsereEstadia({.entrada = Em(2026, 12, 12), .ticket = 14, .placa = "MOT4444", .modalidade = "MOTO",
                   .vaga = std::nullopt});
    // A cancelled stay also has an exit and the left flag, and it is left out of the yard lists
    // the same way.
    InsereEstadia({.entrada = Em(2026, 12, 14, 6), .ticket = 15, .placa = "CAN0000", .saida = Em(2026, 12, 14, 6, 5),
                   .permanencia = "CANCELADO", .saiu = true});
  }
};

// All three yard selections share the headings, widths and alignments. They differ in their rows,
// in whether the count label and the print button show, and in the label text.
TEST_F(ListasPatio, EachYardListItsStaysOldestFirstWithItsCount) {
  struct Caso {
    int sel;
    QStringList linhas;
    bool rotulo;
    QString texto;
    bool imprime;
  };
  // The count labels are compared exactly as the screen writes them. The monthly one has two
  // spaces before "veiculos", and each list is ordered by entry, oldest first.
  const Caso casos[] = {
      {0,
       {"12/12/2026|14|ADMIN|MOT4444|12/12/2026|MOTO|GOL|PRATA|",
        "13/12/2026 07:30:00|11|JOAO|MMM2222|13/12/2026 07:30:00|MENSALISTA|CIVIC|PRETO|4",
        "14/12/2026 08:00:00|10|ADMIN|AAA1111|14/12/2026 08:00:00|AVULSO|GOL|PRATA|3",
        "14/12/2026 09:00:00|12|ADMIN|PES3333|14/12/2026 09:00:00|VEICULO PESADO|GOL|PRATA|5"},
       false, "",
       false},
      {12,
       {"14/12/2026 08:00:00|10|ADMIN|AAA1111|14/12/2026 08:00:00|AVULSO|GOL|PRATA|3",
        "14/12/2026 09:30:00|0|ADMIN|ZER0000|14/12/2026 09:30:00|AVULSO|GOL|PRATA|6"},
       true, "2 veiculos", true},
      {13, {"13/12/2026 07:30:00|11|JOAO|MMM2222|13/12/2026 07:30:00|MENSALISTA|CIVIC|PRETO|4"}, true, "1  veiculos",
       true},
  };
  frmConsulta* c = Abre();
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.sel);
    Escolhe(c, k.sel);
    EXPECT_EQ(Titulos(c), (QStringList{"DATA", "NTICKET", "OPERADOR", "PLACA", "ENTRADA", "TIPO", "MODELO", "COR",
                                       "VAGA"}));
    EXPECT_EQ(Linhas(c), k.linhas);
    EXPECT_EQ(c->LblTotal->isVisible(), k.rotulo);
    if (k.rotulo) EXPECT_EQ(c->LblTotal->text(), k.texto);
    EXPECT_EQ(c->cmdImprime->isVisible(), k.imprime);
    // The widths are given in twips and converted through Twips, so the check does not depend on
    // the screen's pixel density.
    const int larguras[] = {1800, 900, 1700, 1000, 1800, 1200, 1300, 1200, 1000};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(c->GridConsulta->columnWidth(i), Twips(larguras[i]));
    // The alignment codes are compared as raw numbers, exactly as the grid reports them.
    EXPECT_EQ(c->Grade->ColAlignment(0), 2);
    EXPECT_EQ(c->Grade->ColAlignment(1), 3);
    EXPECT_EQ(c->Grade->ColAlignment(7), 3);
  }
}

// With Movto emptied, the grid keeps only its heading row and its empty last row, which is what
// two Rows means. No message box opens, even for the opening list.
TEST_F(ListasPatio, EmptyYardShowsHeadingsAZeroCountAndNoPrintButton) {
  Conexao.Execute("Delete From Movto");
  frmConsulta* c = Abre();
  EXPECT_EQ(c->Grade->Rows(), 2);
  // The two-space text of selection 13 stays even when the count is zero. The print button stays
  // hidden because there is nothing to print.
  for (auto [sel, texto] : {std::pair{12, "0 veiculos"}, std::pair{13, "0  veiculos"}}) {
    Escolhe(c, sel);
    EXPECT_EQ(c->Grade->Rows(), 2);
    EXPECT_EQ(c->LblTotal->text(), texto);
    EXPECT_FALSE(c->cmdImprime->isVisible());
  }
  EXPECT_TRUE(caixas->Mostradas().empty());
}

// ------------------------------------------------------------ movement lists
class ListasMovimento : public Consulta {};

// Now is 14/12 10:00, so thirty days back is 14/11 10:00. A stay entered at exactly 10:00 is left
// out along with the one at 09:59. Only the one at 10:01 and later stays are listed, oldest first.
TEST_F(ListasMovimento, ThirtyDaysBackToTheSecond) {
  InsereEstadia({.entrada = Em(2026, 11, 14, 9, 59), .ticket = 1, .placa = "FORA001"});
  InsereEstadia({.entrada = Em(2026, 11, 14, 10, 0), .ticket = 2, .placa = "FORA002"});
  // This stay is given no vaga, yet its row shows 1; in this test a stay with no vaga shown gets
  // 1.
  InsereEstadia({.entrada = Em(2026, 11, 14, 10, 1), .ticket = 3, .placa = "DENTRO1", .saida = Em(2026, 11, 14, 12),
                 .permanencia = "1 Horas :59 Minutos", .saiu = true, .cor = "AZUL"});
  InsereEstadia({.entrada = Em(2026, 12, 14, 9), .ticket = 4, .placa = "DENTRO2", .vaga = 7});
  frmConsulta* c = Abre();
  Escolhe(c, 3);
  EXPECT_EQ(Titulos(c), (QStringList{"DATA", "TICKET", "OPERADOR", "PLACA", "ENTRADA", "SAIDA", "PERMANENCIA",
                                     "MODELO", "COR", "VAGA"}));
  // Unlike the yard list, the DATA cell here holds only the date. A stay still in the yard has
  // empty SAIDA and PERMANENCIA cells.
  EXPECT_EQ(Linhas(c), (QStringList{
                           "14/11/2026|3|ADMIN|DENTRO1|14/11/2026 10:01:00|14/11/2026 12:00:00|1 Horas :59 Minutos|"
                           "GOL|AZUL|1",
                           "14/12/2026|4|ADMIN|DENTRO2|14/12/2026 09:00:00|||GOL|PRATA|7"}));
  EXPECT_FALSE(c->LblTotal->isVisible());
  EXPECT_EQ(c->GridConsulta->columnWidth(6), Twips(1500));
  EXPECT_EQ(c->Grade->ColAlignment(6), 3);
  EXPECT_EQ(c->Grade->ColAlignment(7), 1);
  EXPECT_EQ(c->Grade->ColAlignment(9), 3);
}

// Tickets 2 and 3 sit on either side of midnight between 04/12 and 05/12. That pins the date
// search to "entered on or after the day typed".
TEST_F(ListasMovimento, SearchesByPlatePatternDateAndColourBeginning) {
  InsereEstadia({.entrada = Em(2026, 12, 1, 8), .ticket = 1, .placa = "ABC1234", .saida = Em(2026, 12, 1, 9),
                 .permanencia = "1 Horas :0 Minutos", .saiu = true, .cor = "PRETO"});
  InsereEstadia({.entrada = Em(2026, 12, 4, 23, 59, 59), .ticket = 2, .placa = "ABC9999", .saida = Em(2026, 12, 5),
                 .permanencia = "CANCELADO", .saiu = true, .cor = "AZUL PRETO"});
  InsereEstadia({.entrada = Em(2026, 12, 5), .ticket = 3, .placa = "ABC1234", .saida = Em(2026, 12, 5, 1),
                 .permanencia = "1 Horas :0 Minutos", .saiu = true, .cor = "PRETO FOSCO"});
  InsereEstadia({.entrada = Em(2026, 12, 14, 9), .ticket = 4, .placa = "ABC1234", .cor = "BRANCO"});
  InsereEstadia({.entrada = Em(2026, 12, 14, 9, 30), .ticket = 5, .placa = "S/PLACA", .cor = "PRATA"});
  InsereEstadia({.entrada = Em(2026, 12, 14, 9, 40), .ticket = 6, .placa = "S/PLACA", .cor = "PRATA"});
  struct Caso {
    int sel;
    QString digitado;
    QList<int> tickets;
  };
  // The mask turns "abc-1234" into ABC1234. "%" and "_" act as Like wildcards, while "ABC123"
  // finds nothing because the whole plate must match. Colour matches only at the start, so AZUL
  // PRETO is missed by "PRE". Plate and date results come oldest first; colour results come newest
  // first.
  const Caso casos[] = {
      {6, "ABC1234", {1, 3, 4}}, {6, "abc-1234", {1, 3, 4}}, {6, "ABC%", {1, 2, 3, 4}},
      {6, "AB_1234", {1, 3, 4}}, {6, "AB'C", {}},           {6, "S/PLACA", {5, 6}},
      {6, "ABC123", {}},         {7, "05122026", {3, 4, 5, 6}}, {7, "14122026", {4, 5, 6}},
      {7, "15122026", {}},       {8, "PRE", {3, 1}},        {8, "pr", {6, 5, 3, 1}},
      {8, "AZUL", {2}},
  };
  frmConsulta* c = Abre();
  for (const Caso& k : casos) {
    SCOPED_TRACE((QString::number(k.sel) + " " + k.digitado).toStdString());
    Escolhe(c, k.sel);
    // Choosing a search selection clears the grid to two rows and sets column 6 to 1400 twips. A
    // search that finds rows widens it to 1500.
    EXPECT_EQ(c->GridConsulta->columnWidth(6), Twips(1400));
    EXPECT_EQ(c->Grade->Rows(), 2);
    QTest::keyClicks(c->txtPesquisa, k.digitado);
    QTest::mouseClick(c->cmdBusca, Qt::LeftButton);
    QList<int> tickets;
    for (int r = 1; r < c->Grade->Rows() - 1; ++r) tickets << c->Grade->TextMatrix(r, 1).toInt();
    EXPECT_EQ(tickets, k.tickets);
    EXPECT_EQ(c->cmdBusca->text(), "&Buscar");
    if (!k.tickets.isEmpty()) EXPECT_EQ(c->GridConsulta->columnWidth(6), Twips(1500));
  }
  // A stay in the yard shows empty exit and stay cells; a cancelled one its text.
  Escolhe(c, 6);
  QTest::keyClicks(c->txtPesquisa, "ABC%");
  QTest::mouseClick(c->cmdBusca, Qt::LeftButton);
  // A cancelled stay shows its exit as a date alone, because that exit was at midnight, and
  // CANCELADO as its permanence.
  EXPECT_EQ(Linhas(c).value(1), "04/12/2026|2|ADMIN|ABC9999|04/12/2026 23:59:59|05/12/2026|CANCELADO|GOL|AZUL PRETO|1");
  EXPECT_EQ(Linhas(c).value(3), "14/12/2026|4|ADMIN|ABC1234|14/12/2026 09:00:00|||GOL|BRANCO|1");
  // None of the searches above opened a message box, not even the one whose text holds a quote.
  EXPECT_TRUE(caixas->Mostradas().empty());
}

// The colour search cannot use an index for its Like, but it reads the stays
// newest first through the date index, without sorting them first, so the
// first screen shows as soon as the recent stays give enough rows.
TEST_F(ListasMovimento, TheColourSearchReadsThroughTheDateIndexWithoutSorting) {
  // EXPLAIN QUERY PLAN returns one row per step, and column 3 holds the step's text. The index
  // name must appear. "TEMP B-TREE" is how SQLite reports a sort it must do before the first row
  // comes out.
  const ListasConsulta::Lista l = ListasConsulta::ListarPorCor(QStringLiteral("PRE"));
  sqlite3_stmt* s = nullptr;
  const QByteArray sql = ("EXPLAIN QUERY PLAN " + l.sql).toUtf8();
  ASSERT_EQ(sqlite3_prepare_v2(Conexao.Handle(), sql.constData(), -1, &s, nullptr), SQLITE_OK);
  QStringList plano;
  while (sqlite3_step(s) == SQLITE_ROW) plano << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 3)));
  sqlite3_finalize(s);
  EXPECT_TRUE(plano.join('\n').contains("USING INDEX ixMovtoDataMov")) << plano.join('\n').toStdString();
  EXPECT_FALSE(plano.join('\n').contains("TEMP B-TREE")) << plano.join('\n').toStdString();
}

// 31/02/2026 passes the mask but is not a date. The search leaves the one listed row in place,
// shows an information box and writes no error log. It then puts focus back in the box with the
// whole text selected, so typing replaces it.
TEST_F(ListasMovimento, ADateThatIsNoDateIsRefusedWithAMessageAndLeavesTheGridAsItWas) {
  InsereEstadia({.entrada = Em(2026, 12, 14, 9), .ticket = 4, .placa = "ABC1234"});
  frmConsulta* c = Abre();
  Escolhe(c, 7);
  QTest::keyClicks(c->txtPesquisa, "01122026");
  QTest::mouseClick(c->cmdBusca, Qt::LeftButton);
  ASSERT_EQ(c->Grade->Quantidade(), 1);
  c->txtPesquisa->clear();
  QTest::keyClicks(c->txtPesquisa, "31022026");
  QTest::mouseClick(c->cmdBusca, Qt::LeftButton);
  EXPECT_EQ(c->Grade->Quantidade(), 1);
  EXPECT_EQ(c->cmdBusca->text(), "&Buscar");
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, "Digite uma data valida");
  EXPECT_EQ(caixas->Mostradas()[0].titulo, QString::fromUtf8("Atenção"));
  EXPECT_EQ(caixas->Mostradas()[0].icone, Icone::Informacao);
  EXPECT_FALSE(QFile::exists(Config::CaminhoLogErros()));
  EXPECT_TRUE(c->txtPesquisa->hasFocus());
  EXPECT_EQ(c->txtPesquisa->text(), "31/02/2026");
  EXPECT_EQ(c->txtPesquisa->selectedText(), "31/02/2026");
}

// The recursive CTE inserts 33000 stays, which is more than a signed 16-bit count can hold. The
// grid must still end with row 33000 holding ticket 33000 and one empty row after it, so Rows is
// 33002.
TEST_F(ListasMovimento, AListOfMoreThan32767RowsCompletes) {
  Conexao.Execute(
      "With Recursive n(i) As (Select 1 Union All Select i + 1 From n Where i < 33000) "
      "Insert Into Movto (DataMov, NTicket, Operador, Placa, Entrada, Modalidade, ControleSaida, Cor) "
      "Select '2026-12-10 08:00:00', i, 'ADMIN', 'AAA' || i, '2026-12-10 08:00:00', 'AVULSO', 1, 'PRATA' From n");
  frmConsulta* c = Abre();
  Escolhe(c, 3);
  EXPECT_EQ(c->Grade->Quantidade(), 33000);
  EXPECT_EQ(c->Grade->TextMatrix(33000, 1), "33000");
  EXPECT_EQ(c->Grade->Rows(), 33002);
  EXPECT_TRUE(caixas->Mostradas().empty());
}

// ------------------------------------------------------------ cash-period lists
class ListasCaixa : public Consulta {
 protected:
  // The clock reads 14/12 10:00. The comments give each period's distance from now, so the cutoffs
  // of the 30-day list (selection 1) and the 5-day list (selection 4) fall between neighbouring
  // periods. R takes cents: R(15050) shows as R$ 150,50.
  void SetUp() override {
    Consulta::SetUp();
    Conexao.Execute("Delete From MovCaixa");
    Periodo("ADMIN", Em(2026, 12, 14, 8), {}, R(15050));                          // open, today
    Periodo("JOAO", Em(2026, 11, 14, 9), Em(2026, 11, 14, 10, 1), R(123456));     // closed 30 days less a minute ago
    Periodo("ANA", Em(2026, 11, 14, 8), Em(2026, 11, 14, 9, 59), R(100));         // closed 30 days and a minute ago
    Periodo("BIA", Em(2026, 12, 9, 11), Em(2026, 12, 9, 18), R(-50));             // 4 days 23 hours ago
    Periodo("CAIO", Em(2026, 12, 9, 9), Em(2026, 12, 9, 10), R(1000));            // 5 days 1 hour ago
    Periodo("DORA", Em(2025, 12, 20, 8), Em(2025, 12, 20, 18), R(200));           // December a year ago
    Periodo({}, Em(2026, 12, 14), Em(2026, 12, 14, 9), R(1));                     // today at midnight, no operator
    Periodo("EVA", Em(2026, 1, 3, 8), Em(2026, 1, 3, 18), R(300));                // January
  }
};

// Totals worked out for selection 1: 1234,56 + 10,00 − 0,50 + 0,01 = 1244,07. The period that is
// still open is not in it. For selection 11, month 12 gathers December of both years and gives
// 162,01. The label reads "Total:" on three lists and "Total :" on the month list.
TEST_F(ListasCaixa, EachCashListItsPeriodsAndTotal) {
  const QString adm = "ADMIN|14/12/2026 08:00:00||R$ 150,50";
  const QString joao = "JOAO|14/11/2026 09:00:00|14/11/2026 10:01:00|R$ 1.234,56";
  // A negative amount is written with "- R$". An amount below one real has no zero before the
  // comma.
  const QString bia = "BIA|09/12/2026 11:00:00|09/12/2026 18:00:00|- R$ ,50";
  const QString caio = "CAIO|09/12/2026 09:00:00|09/12/2026 10:00:00|R$ 10,00";
  const QString dora = "DORA|20/12/2025 08:00:00|20/12/2025 18:00:00|R$ 2,00";
  // The period with no operator opened at midnight, so its opening cell shows the date alone.
  const QString meia = "|14/12/2026|14/12/2026 09:00:00|R$ ,01";
  const QString eva = "EVA|03/01/2026 08:00:00|03/01/2026 18:00:00|R$ 3,00";
  struct Caso {
    int sel, mes;
    QStringList linhas;
    QString rotulo;
  };
  const Caso casos[] = {
      {1, 0, {joao, caio, bia, meia}, "Total: R$ 1.244,07"},
      {4, 0, {bia, meia, adm}, "Total: R$ 150,01"},
      {5, 0, {meia, adm}, "Total: R$ 150,51"},
      {11, 12, {adm, bia, caio, dora, meia}, "Total : R$ 162,01"},
      {11, 1, {eva}, "Total : R$ 3,00"},
      {11, 2, {}, "Total : R$ 0,00"},
  };
  frmConsulta* c = Abre();
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.sel * 100 + k.mes);
    Escolhe(c, k.sel);
    if (k.mes) {
      EscolheMes(c, k.mes);
      QTest::mouseClick(c->cmdBusca, Qt::LeftButton);
    }
    EXPECT_EQ(Titulos(c), (QStringList{"OPERADOR", "ABERTURA DO CAIXA", "FECHAMENTO DO CAIXA", "MOVIMENTO DIARIO"}));
    QStringList linhas = Linhas(c);
    // Selection 11 keeps the database's order, so both sides are sorted before they are compared.
    if (k.sel == 11) linhas.sort();  // as the database returns them
    QStringList esperadas = k.linhas;
    if (k.sel == 11) esperadas.sort();
    EXPECT_EQ(linhas, esperadas);
    EXPECT_TRUE(c->LblTotal->isVisible());
    EXPECT_EQ(c->LblTotal->text(), k.rotulo);
  }
  EXPECT_TRUE(caixas->Mostradas().empty());
}

// Moving the clock to 16/12 leaves no period opened that day, and the period opened on 14/12 and
// still open does not count. The grid is emptied, the total becomes zero, and one information box
// says so.
TEST_F(ListasCaixa, TodayWithoutPeriodsSaysSoAndShowsAZeroTotal) {
  Relogio::Fixa(Em(2026, 12, 16, 10));
  frmConsulta* c = Abre();
  Escolhe(c, 5);
  EXPECT_EQ(c->Grade->Rows(), 2);
  EXPECT_EQ(c->LblTotal->text(), "Total: R$ 0,00");
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, QString::fromUtf8("Não existe registros"));
  EXPECT_EQ(caixas->Mostradas()[0].titulo, QString::fromUtf8("Atenção"));
  EXPECT_EQ(caixas->Mostradas()[0].icone, Icone::Informacao);
}

// Today's periods are found whatever the short-date setting.
TEST_F(ListasCaixa, TodayDoesNotDependOnTheShortDateSetting) {
  const QString antes = Datas::FormatoCurto();
  Datas::DefinirFormatoCurto("yyyy-MM-dd");
  frmConsulta* c = Abre();
  Escolhe(c, 5);
  const QStringList l = Linhas(c);
  Datas::DefinirFormatoCurto(antes);
  EXPECT_EQ(l, (QStringList{"|2026-12-14|2026-12-14 09:00:00|R$ ,01", "ADMIN|2026-12-14 08:00:00||R$ 150,50"}));
  EXPECT_EQ(c->LblTotal->text(), "Total: R$ 150,51");
}

// A view without the total column makes the selection 1 query fail. The screen then shows one box
// naming the event and SQLCipher, and writes the origin to the error log. The label keeps the text
// it had from selection 4.
TEST_F(ListasCaixa, AFailingListIsLoggedAndKeepsTheLabel) {
  frmConsulta* c = Abre();
  Escolhe(c, 4);
  const QString rotulo = c->LblTotal->text();
  // A cash table without its total column: the list's query fails.
  Conexao.Execute("Alter Table MovCaixa Rename To MovCaixaVelha");
  Conexao.Execute("Create View MovCaixa As Select CodMovCaixa, Operador, Abertura, Fechamento From MovCaixaVelha");
  Escolhe(c, 1);
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_TRUE(caixas->Mostradas()[0].texto.startsWith("Verifique evento Historico Caixa em tela consulta "));
  EXPECT_TRUE(caixas->Mostradas()[0].texto.contains("  em SQLCipher"));
  EXPECT_EQ(c->LblTotal->text(), rotulo);
  QFile log(Config::CaminhoLogErros());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromLatin1(log.readAll()).contains("Origem         : Carga em grid Historico Caixa na tela Consulta"));
}

// ------------------------------------------------------------ overdue fees and revenue
class ListasMensalistas : public Consulta {};

// Only active, unpaid fees due by now are listed, so the fees due tomorrow, the paid one and the
// inactive one are left out. The codes are rewritten to 42 and 123456 to show padding to five
// digits and a wider code kept whole. Total: 150,00 + 99,90 = 249,90.
TEST_F(ListasMensalistas, OverdueFeesOfActiveUnpaidCustomers) {
  const qint64 hoje = Mensalista("VENCE HOJE", "3333-4444", "AAA1111", Em(2026, 12, 14), "NÃO", R(15000), "ATIVO",
                                 "BBB2222", "RUA A, 1");
  Mensalista("VENCE AMANHA", {}, "CCC3333", Em(2026, 12, 15), "NÃO", R(100));
  Mensalista("PAGO", {}, "DDD4444", Em(2026, 10, 1), "SIM", R(100));
  Mensalista("INATIVO", {}, "EEE5555", Em(2026, 10, 1), "NÃO", R(100), "INATIVO");
  const qint64 antigo = Mensalista("ATRASADO", {}, "FFF6666", Em(2026, 10, 1), "NÃO", R(9990));
  Conexao.Execute("Update Mensalidades Set CodMens = 42 Where CodMens = ?", {static_cast<long long>(hoje)});
  Conexao.Execute("Update Mensalidades Set CodMens = 123456 Where CodMens = ?", {static_cast<long long>(antigo)});
  frmConsulta* c = Abre();
  Escolhe(c, 2);
  EXPECT_EQ(Titulos(c), (QStringList{"CODIGO", "NOME", "ENDEREÇO", "FONE", "PLACA", "PLACA2", "DATAVENCTO", "VALOR"}));
  QStringList linhas = Linhas(c);
  linhas.sort();
  EXPECT_EQ(linhas, (QStringList{"00042|VENCE HOJE|RUA A, 1|3333-4444|AAA1111|BBB2222|14/12/2026|R$ 150,00",
                                 "123456|ATRASADO|||FFF6666||01/10/2026|R$ 99,90"}));
  EXPECT_EQ(c->LblTotal->text(), "Total : R$ 249,90");
  EXPECT_TRUE(c->LblTotal->isVisible());

  // At midnight a fee due that day is not overdue yet.
  Relogio::Fixa(Em(2026, 12, 14));
  // At 14/12 00:00 the fee due that day is not before now, so only the October fee is listed.
  Escolhe(c, 2);
  EXPECT_EQ(c->Grade->Quantidade(), 1);
  Conexao.Execute("Delete From Mensalidades");
  Escolhe(c, 2);
  EXPECT_EQ(c->Grade->Rows(), 2);
  EXPECT_EQ(c->LblTotal->text(), "Total : R$ 0,00");
}

// Month 1 picks January of every year: 2025 and 2026, but not October, November or December. A
// payment with no services value leaves its cell empty. Negatives use the regional "-R$" form, so
// the total is 200 + 180 − 150 = 230,00.
TEST_F(ListasMensalistas, RevenueOfTheChosenMonthInEveryYear) {
  Pagamento(Em(2026, 1, 20, 15, 30), 42, "CARLOS", "CCC3333", R(15000), R(3000), R(18000));
  Pagamento(Em(2025, 1, 5), 7, "ANA", "AAA0001", R(20000), std::nullopt, R(20000));
  Pagamento(Em(2026, 1, 21), 42, "CARLOS", "CCC3333", R(-15000), R(0), R(-15000));
  Pagamento(Em(2026, 10, 1), 1, "OUTUBRO", "X", R(100), R(0), R(100));
  Pagamento(Em(2026, 11, 1), 1, "NOVEMBRO", "X", R(100), R(0), R(100));
  Pagamento(Em(2025, 12, 1), 1, "DEZEMBRO", "X", R(100), R(0), R(100));
  Servico(Em(2026, 1, 10, 14, 30), 15, 3, "BBB2222", 4, "LAVAGEM", R(8000));
  Servico(Em(2025, 1, 2), 1002, 120, "AAA1111", 1, "DUCHA", R(1500));
  Servico(Em(2026, 12, 2), 17, 5, "AAA0000", 1, "DEZEMBRO", R(100));
  frmConsulta* c = Abre();

  Escolhe(c, 10);
  EscolheMes(c, 1);
  QTest::mouseClick(c->cmdBusca, Qt::LeftButton);
  EXPECT_EQ(Titulos(c), (QStringList{"DATA", "CODIGO", "NOME", "PLACA", "MENSAL", QString::fromUtf8("SERVIÇOS"), "VALOR"}));
  EXPECT_EQ(Linhas(c), (QStringList{"05/01/2025|7|ANA|AAA0001|R$ 200,00||R$ 200,00",
                                    "20/01/2026 15:30:00|42|CARLOS|CCC3333|R$ 150,00|R$ 30,00|R$ 180,00",
                                    "21/01/2026|42|CARLOS|CCC3333|-R$ 150,00|R$ 0,00|-R$ 150,00"}));
  EXPECT_EQ(c->LblTotal->text(), "Total : R$ 230,00");
  EXPECT_EQ(c->Grade->ColAlignment(5), 3);

  // Switching to selection 9 keeps the month chosen and the revenue rows until Buscar is clicked.
  // The services list then gives 15 + 80 = 95,00.
  Escolhe(c, 9);  // the month list keeps its choice; the grid keeps the last list until the search
  EXPECT_EQ(c->CboMes->currentText(), "1");
  EXPECT_EQ(c->Grade->Quantidade(), 3);
  QTest::mouseClick(c->cmdBusca, Qt::LeftButton);
  EXPECT_EQ(Titulos(c), (QStringList{"DATA", "TICKET", "PEDIDO", "PLACA", "CODIGO", QString::fromUtf8("SERVIÇOS"),
                                     "VALOR"}));
  EXPECT_EQ(Linhas(c), (QStringList{"02/01/2025|1002|120|AAA1111|1|DUCHA|R$ 15,00",
                                    "10/01/2026 14:30:00|15|3|BBB2222|4|LAVAGEM|R$ 80,00"}));
  EXPECT_EQ(c->LblTotal->text(), "Total : R$ 95,00");

  // March has neither payments nor services, so the grid is empty and the label shows a zero
  // total.
  EscolheMes(c, 3);
  QTest::mouseClick(c->cmdBusca, Qt::LeftButton);
  EXPECT_EQ(c->Grade->Rows(), 2);
  EXPECT_EQ(c->LblTotal->text(), "Total : R$ 0,00");
}

// A null value gives an empty cell. Codigo5 pads to five digits and leaves wider codes as they
// are. MoedaPadrao reads ten-thousandths, so 5000 gives ",50" and −12345000 gives "- R$ 1.234,50".
// DataHora drops a midnight time, and Data always drops the time.
TEST(ListasConsultaTexto, CellFormats) {
  using ListasConsulta::Formato;
  using ListasConsulta::Texto;
  EXPECT_EQ(Texto(QVariant(), Formato::MoedaRegional), "");
  EXPECT_EQ(Texto(QVariant(42LL), Formato::Codigo5), "00042");
  EXPECT_EQ(Texto(QVariant(123456LL), Formato::Codigo5), "123456");
  EXPECT_EQ(Texto(QVariant(5000LL), Formato::MoedaPadrao), "R$ ,50");
  EXPECT_EQ(Texto(QVariant(-12345000LL), Formato::MoedaPadrao), "- R$ 1.234,50");
  EXPECT_EQ(Texto(QVariant(QStringLiteral("2026-12-14 00:00:00")), Formato::DataHora), "14/12/2026");
  EXPECT_EQ(Texto(QVariant(QStringLiteral("2026-12-14 08:05:09")), Formato::Data), "14/12/2026");
  EXPECT_EQ(Texto(QVariant(7LL), Formato::Texto), "7");
}
}  // namespace

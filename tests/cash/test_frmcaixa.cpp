// The cash view: the cash totals and the cancelled tickets as a person sees
// them in the two grids.
#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <QFile>

#include "Banco.h"
#include "Config.h"
#include "ConectaADO.h"
#include "Dados.h"
#include "Fixture.h"
#include "Janelas.h"
#include "Relogio.h"
#include "Twips.h"
#include "frmCaixa.h"
#include "frmPrincipal.h"

namespace {
// Drives the cash view through its real window against the database that TesteBanco prepares. Each
// test first seeds Caixa and Movto rows, then opens the single frmCaixa instance as a child of the
// main window and reads both grids cell by cell. Linha and Titulos turn one grid row, or the
// headings, into a string list, so a whole row compares in one check. Vazia builds the blank rows
// that follow the data. Seeding must come before Abre, because the grids are read straight after
// the window is shown.
class Caixa : public TesteBanco {
 protected:
  // Reuses the one frmCaixa instance that JanelaUnica keeps, shows it as a child window and drains
  // pending events before the test reads the grids.
  frmCaixa* Abre() {
    frmCaixa* w = JanelaUnica<frmCaixa>::Obtem();
    Janelas::MostraFilho(w);
    QApplication::processEvents();
    return w;
  }
  static QStringList Linha(QTableWidget* g, int r) {
    QStringList l;
    // A cell with no item reads as an empty string, which is how the blank rows after the data
    // compare equal to Vazia.
    for (int c = 0; c < g->columnCount(); ++c) l << (g->item(r, c) ? g->item(r, c)->text() : QString());
    return l;
  }
  static QStringList Titulos(QTableWidget* g) {
    QStringList l;
    // Every column is expected to carry a header item, since its text is read without a null
    // check.
    for (int c = 0; c < g->columnCount(); ++c) l << g->horizontalHeaderItem(c)->text();
    return l;
  }
  // Builds n default-constructed, hence empty, strings: Vazia(9) is a blank row of the nine-column
  // totals grid.
  static QStringList Vazia(int n) { return QStringList(QList<QString>(n)); }

  // Every row is dated 14/12/2026 and amounts are raw ten-thousandths, so 1234500 shows as R$
  // 123,45 and 50 rounds up to R$ 0,01.
  void InsereCaixa(const QString& op, qint64 dinheiro, qint64 cheque, qint64 recebido, qint64 troco, qint64 mov,
                   qint64 fundo, const QVariant& retirada) {
    // A null retirada binds SQL NULL, which the grid shows as an empty RETIRADA cell, while 70000
    // shows as R$ 7,00.
    Conexao.Execute("Insert Into Caixa (DataCaixa, Operador, ValorDinheiro, ValorCheque, ValorRecebido, ValorTroco, "
                    "Movimento, FundoCaixa, ValorRetirada) Values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {QDate(2026, 12, 14), op, static_cast<long long>(dinheiro), static_cast<long long>(cheque),
                     static_cast<long long>(recebido), static_cast<long long>(troco), static_cast<long long>(mov),
                     static_cast<long long>(fundo), retirada.isNull() ? Param(nullptr) : Param(retirada.toLongLong())});
  }
  // Marks the stay as cancelled, with the given exit time and a long operator name, and hands back
  // the same code.
  qint64 Cancela(qint64 cod, const QDateTime& quando) {
    Conexao.Execute("Update Movto Set Cancelados = 1, ControleSaida = 1, Permanencia = 'CANCELADO', Saida = ?, "
                    "Operador = 'OPERADOR COMPRIDO' Where CodMovto = ?",
                    {quando, cod});
    return cod;
  }
};

// Two totals rows and four stays, of which only two are cancelled; the two stays left uncancelled
// must not reach the second grid.
TEST_F(Caixa, ShowsBothCashRowsAndOnlyTheCancelledStays) {
  InsereCaixa("OPERADORA NOITE", 1234500, 200000, 1434500, 10000, 1924500, 500000, {});
  InsereCaixa("ADMIN", 50, 0, 50, 0, -120000, 0, 70000);
  const qint64 a = Dados::InsereEstadia("ABC1234", "GOL", "BRANCO", false, 15, QDateTime(QDate(2026, 12, 10), QTime(9, 5)));
  Dados::InsereEstadia("DEF5678", "UNO", "AZUL", true, 16);
  Dados::InsereEstadia("GHI9012", "PALIO", "PRATA", false, 17);
  const qint64 c = Dados::InsereEstadia("JKL3456", "FIAT STRADA", "PRETO", false, 18,
                                        QDateTime(QDate(2026, 12, 14), QTime(8, 0, 0)));
  // Stay a entered on 10/12 and is cancelled on 14/12; its DATA cell below shows the entry date.
  Cancela(a, QDateTime(QDate(2026, 12, 14), QTime(9, 30, 15)));
  Cancela(c, QDateTime(QDate(2026, 12, 14), QTime(9, 45, 0)));

  frmCaixa* w = Abre();
  EXPECT_EQ(w->windowTitle(), "Caixa");
  EXPECT_EQ(w->SSTab1->currentIndex(), 0);
  EXPECT_EQ(w->SSTab1->tabText(0), "Caixa");
  EXPECT_EQ(w->SSTab1->tabText(1), "Tickets Cancelados Ultimos 3 dias");

  QTableWidget* g = w->GridCaixa;
  EXPECT_EQ(Titulos(g), (QStringList{"DATA", "OPERADOR", "DINHEIRO", "CHEQUE", "RECEBIDO", "TROCO", "MOVIMENTO",
                                     "FUNDO/CAIXA", "RETIRADA"}));
  const int larguras[] = {1000, 1700, 900, 900, 900, 900, 1200, 1300, 1100};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(g->columnWidth(i), Twips(larguras[i])) << i;
  ASSERT_EQ(g->rowCount(), 4);
  // The first operator is expected cut to OPERADOR, while the long name in the cancelled grid is
  // shown whole.
  EXPECT_EQ(Linha(g, 0), (QStringList{"14/12/2026", "OPERADOR", "R$ 123,45", "R$ 20,00", "R$ 143,45", "R$ 1,00",
                                      "R$ 192,45", "R$ 50,00", ""}));
  // -120000 shows with the sign before the currency: -R$ 12,00.
  EXPECT_EQ(Linha(g, 1),
            (QStringList{"14/12/2026", "ADMIN", "R$ 0,01", "R$ 0,00", "R$ 0,01", "R$ 0,00", "-R$ 12,00", "R$ 0,00",
                         "R$ 7,00"}));
  // Two blank rows follow the data, so two totals rows give a row count of four.
  EXPECT_EQ(Linha(g, 2), Vazia(9));
  EXPECT_EQ(Linha(g, 3), Vazia(9));

  QTableWidget* k = w->GridCancelados;
  EXPECT_EQ(Titulos(k), (QStringList{"DATA", "NTICKET", "OPERADOR", "PLACA", "ENTRADA", "CANCELADO", "TIPO", "MODELO"}));
  const int largurasK[] = {900, 700, 1600, 900, 1700, 1700, 1100, 1400};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(k->columnWidth(i), Twips(largurasK[i])) << i;
  ASSERT_EQ(k->rowCount(), 4);
  EXPECT_EQ(Linha(k, 0), (QStringList{"10/12/2026", "15", "OPERADOR COMPRIDO", "ABC1234", "10/12/2026 09:05:00",
                                      "14/12/2026 09:30:15", "AVULSO", "GOL"}));
  EXPECT_EQ(Linha(k, 1), (QStringList{"14/12/2026", "18", "OPERADOR COMPRIDO", "JKL3456", "14/12/2026 08:00:00",
                                      "14/12/2026 09:45:00", "AVULSO", "FIAT STRADA"}));
  EXPECT_EQ(Linha(k, 2), Vazia(8));
  EXPECT_EQ(Linha(k, 3), Vazia(8));

  // The shared stays cursor is left with every stay and no filter.
  EXPECT_FALSE(rsMovto.Filtrado());
  EXPECT_EQ(rsMovto.RecordCount(), 4);
}

// With no totals and no cancelled stay, each grid still shows its two blank rows, and no message
// box appears.
TEST_F(Caixa, EmptyTablesShowHeadingsAndTwoEmptyRows) {
  Dados::InsereEstadia("DEF5678", "UNO", "AZUL", true, 16);
  frmCaixa* w = Abre();
  EXPECT_EQ(w->GridCaixa->rowCount(), 2);
  EXPECT_EQ(Linha(w->GridCaixa, 0), Vazia(9));
  EXPECT_EQ(w->GridCancelados->rowCount(), 2);
  EXPECT_EQ(Linha(w->GridCancelados, 1), Vazia(8));
  EXPECT_TRUE(caixas->Mostradas().empty());
}

TEST_F(Caixa, OpensFromTheMenuF5AndTheToolbarAndEscClosesIt) {
  frmPrincipal* p = JanelaUnica<frmPrincipal>::Obtem();
  p->show();
  p->activateWindow();
  QApplication::processEvents();
  QTest::keyClick(p, Qt::Key_F5);
  frmCaixa* w = JanelaUnica<frmCaixa>::Atual();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(p->isAncestorOf(w));
  w->cmdSai->setFocus();
  QTest::keyClick(w->cmdSai, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(JanelaUnica<frmCaixa>::Atual(), nullptr);
  p->Toolbar1_ButtonClick("Caixa");
  EXPECT_NE(JanelaUnica<frmCaixa>::Atual(), nullptr);
  JanelaUnica<frmCaixa>::Atual()->close();
  QApplication::processEvents();
  p->mnuCaixa->trigger();
  EXPECT_NE(JanelaUnica<frmCaixa>::Atual(), nullptr);
}

// Each loader has its own trap: the failure is logged and shown, and the
// other grid still loads.
TEST_F(Caixa, AFailingLoaderIsLoggedAndTheOtherStillRuns) {
  // One cancelled stay, so the cancelled grid should reach three rows even though the totals load
  // fails.
  const qint64 a = Dados::InsereEstadia("ABC1234", "GOL", "BRANCO", false, 15);
  Cancela(a, QDateTime(QDate(2026, 12, 14), QTime(9, 30, 15)));
  // A totals table that lost its columns.
  Conexao.Execute("Drop Table Caixa");
  Conexao.Execute("Create Table Caixa (CodCaixa INTEGER PRIMARY KEY AUTOINCREMENT, DataCaixa DATETIME)");
  frmCaixa* w = Abre();
  // Exactly one box: the failing totals loader reports once, and the cancelled loader raises none.
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_TRUE(caixas->Mostradas()[0].texto.startsWith("Verifique evento MontaFlex em Caixa "))
      << caixas->Mostradas()[0].texto.toStdString();
  EXPECT_TRUE(caixas->Mostradas()[0].texto.contains("  em "));
  EXPECT_EQ(caixas->Mostradas()[0].titulo, QStringLiteral("Atenção"));
  EXPECT_EQ(caixas->Mostradas()[0].icone, Icone::Informacao);
  QFile log(Config::CaminhoLogErros());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  // The error log on disk names the grid load as the source, with CRLF line ends.
  EXPECT_TRUE(log.readAll().contains("Origem         : Carga em grid na tela Caixa\r\n"));
  // The failed totals grid falls back to its two blank rows.
  EXPECT_EQ(w->GridCaixa->rowCount(), 2);
  EXPECT_EQ(w->GridCancelados->rowCount(), 3);
}
}  // namespace

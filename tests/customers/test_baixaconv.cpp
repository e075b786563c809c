// The settlement of a partner company's agreement stays.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>

#include "Banco.h"
#include "ConectaADO.h"
#include "Config.h"
#include "Dados.h"
#include "Fixture.h"
#include "Janelas.h"
#include "ModImp.h"
#include "Relogio.h"
#include "frmBaixaConv.h"

namespace {
// These tests drive the agreement settlement window frmBaixaConv against a test database. SetUp
// seeds one cash row and one open cash period, and helpers insert agreement companies and their
// stays. Each test opens the window, fires its 300 ms timer by hand, and checks the company shown,
// the grid, the total and what a settlement writes to Caixa, MovCaixa, Convenios and MovConvenios.
// Message boxes are answered through the caixas stub, and Estado snapshots those tables to prove
// an action changed nothing. A derived fixture makes the grid yield to the event loop at each
// stay, to check that clicks and keys arriving mid-fill are handled afterwards.
QByteArray Golden(const char* nome) {
  QFile f(QDir(CANTILUZ_GOLDEN_DIR).filePath(nome));
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

// Each test starts with one Caixa row holding 60 in hand and a Movimento of 100, and one open
// MovCaixa period holding 40. A settlement of total T must therefore leave 60 + T, 100 + T and 40
// + T.
class BaixaConv : public TesteBanco {
 protected:
  // The ValorDinheiro update comes after InsereCaixa because it overwrites what that helper
  // stored. The period gets Status 0, the only kind of period a settlement books into: with every
  // period at Status 1 the settlement is refused.
  void SetUp() override {
    TesteBanco::SetUp();
    ModImp::Reinicia();
    Dados::InsereCaixa(Moeda::DeReais(100), Moeda::DeReais(50));
    Conexao.Execute("Update Caixa Set ValorDinheiro = ?", {Moeda::DeReais(60)});
    Conexao.Execute("Insert Into MovCaixa (Operador, Abertura, Movto, Status) Values ('ADMIN', ?, ?, 0)",
                    {QDateTime(QDate(2026, 12, 14), QTime(8, 0)), Moeda::DeReais(40)});
  }
  // Resets the print module again before the base fixture tears down, so printed output from one
  // test never reaches the next.
  void TearDown() override {
    ModImp::Reinicia();
    TesteBanco::TearDown();
  }
  // Inserts a company with a fixed phone, a two-hour period worth R$ 10, and the given due date
  // and status. It returns last_insert_rowid, which is the code the window lists in lstConv; only
  // companies left ATIVO are listed.
  static qint64 Empresa(const QString& nome, const QDate& vencto, const QString& status = QStringLiteral("ATIVO")) {
    Conexao.Execute("Insert Into Convenios (Empresa, DataCadastro, Fone, DataVencto, Periodo, ValorPeriodo, Status) "
                    "Values (?, ?, '3333-4444', ?, '02:00', ?, ?)",
                    {nome, QDate(2026, 1, 1), vencto, Moeda::DeReais(10), status});
    return Conexao.Valor("Select last_insert_rowid()").toLongLong();
  }
  // Inserts one stay of the company whose code is conv. The Empresa column is always 'X', so the
  // window has to find stays through CodConvenio. Entry is at 08:05 and exit at midnight of the
  // same day, which the grid prints as a bare date. The value defaults to R$ 10.
  static void Estadia(qint64 conv, qint64 ticket, const QString& placa, const QString& modelo,
                      Moeda valor = Moeda::DeReais(10), const QString& permanencia = QStringLiteral("01:30"),
                      const QString& excedente = QStringLiteral("00:00")) {
    Conexao.Execute("Insert Into MovConvenios (DataMov, Empresa, Periodo, Valor, NTicket, Placa, Modelo, Entrada, Saida, "
                    "Permanencia, Excedente, CodConvenio, Status) Values (?, 'X', '02:00', ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)",
                    {QDate(2026, 12, 10), valor, static_cast<long long>(ticket), placa, modelo,
                     QDateTime(QDate(2026, 12, 10), QTime(8, 5, 0)), QDateTime(QDate(2026, 12, 10), QTime(0, 0)),
                     permanencia, excedente, static_cast<long long>(conv)});
  }
  // Calls Timer1_Timer directly instead of waiting for the timer, then processes events, so the
  // returned window already shows its first company, grid and total.
  frmBaixaConv* Abre() {
    frmBaixaConv* w = JanelaUnica<frmBaixaConv>::Obtem();
    Janelas::MostraFilho(w);
    QApplication::setActiveWindow(w);
    w->Timer1_Timer();  // 300 ms after opening
    QApplication::processEvents();
    return w;
  }
  // A missing item reads as an empty string, so the empty closing row compares equal to "" cell by
  // cell.
  static QString Celula(frmBaixaConv* w, int r, int c) {
    const QTableWidgetItem* i = w->GridConv->item(r, c);
    return i ? i->text() : QString();
  }
  static qint64 Conta(const QString& sql, const Params& p = {}) { return Conexao.Valor(sql, p).toLongLong(); }
  // Money columns hold raw integers; DeRaw reads them in ten-thousandths, the unit the many-stays
  // test sums in.
  static Moeda Dinheiro(const QString& sql) { return Moeda::DeRaw(Conexao.Valor(sql).toLongLong()); }
  // Joins four group_concat results with '|': the cash row's ValorDinheiro/Movimento, the period
  // movements, the due dates and the stay codes. Equal strings before and after an action mean
  // none of these was touched. A test that inserts companies or stays in between compares only
  // sections 0 and 1.
  static QString Estado() {
    QStringList s;
    for (const char* sql : {"Select group_concat(ValorDinheiro || '/' || Movimento, ';') From Caixa",
                            "Select group_concat(Movto, ';') From MovCaixa", "Select group_concat(DataVencto, ';') From Convenios",
                            "Select group_concat(CodMov, ';') From MovConvenios"})
      s << Conexao.Valor(sql).toString();
    return s.join('|');
  }
  const CaixaMostrada& Ultima() { return caixas->Mostradas().back(); }
};

// Only active companies are listed, in code order, and nothing is filled until the timer fires.
// The first company then shows 10,50 + 12,00 = 22,50 in stays.
TEST_F(BaixaConv, FirstActiveCompanyShownAfterTheTimerWithItsGrid) {
  Empresa("INATIVA", QDate(2026, 12, 1), "INATIVO");
  const qint64 a = Empresa("PADARIA DO ZE", QDate(2026, 12, 14));
  const qint64 b = Empresa("FARMACIA", QDate(2026, 12, 13));
  Estadia(a, 101, "ABC1234", "VOLKSWAGEN GOL", Moeda::DeCentavos(1050), "01:30", "00:00");
  Estadia(b, 500, "ZZZ0000", "UNO");
  Estadia(a, 102, "DEF5678", "UNO", Moeda::DeReais(12), "25:10", "23:10");
  frmBaixaConv* w = JanelaUnica<frmBaixaConv>::Obtem();
  Janelas::MostraFilho(w);
  EXPECT_EQ(w->windowTitle(), "Movimento Convenios");
  EXPECT_EQ(w->Timer1->interval(), 300);
  EXPECT_TRUE(w->Timer1->isActive());
  EXPECT_EQ(w->txtEmpresa->text(), "") << "nothing before the timer";
  ASSERT_EQ(w->lstConv->count(), 2);
  EXPECT_EQ(w->lstConv->item(0)->text(), QString::number(a));
  EXPECT_EQ(w->lstConv->item(1)->text(), QString::number(b));
  w->Timer1_Timer();
  EXPECT_FALSE(w->Timer1->isActive());
  EXPECT_EQ(w->txtEmpresa->text(), "PADARIA DO ZE");
  EXPECT_EQ(w->txtVencto->text(), "14/12/2026");
  EXPECT_EQ(w->txtPeriodo->text(), "02:00");
  EXPECT_EQ(w->txtFone->text(), "3333-4444");
  EXPECT_EQ(w->txtValor->text(), "R$ 10,00");
  EXPECT_EQ(w->txtTotal->text(), "R$ 22,50");
  // A due date equal to the clock's today still reads as paid up in this window.
  EXPECT_EQ(w->LblMens->text(), "MENSALIDADE EM DIA") << "on the payment day itself";
  // Headings, widths, cells and the closing empty row.
  const QStringList titulos = {"TICKET", "PLACA", "MODELO", "ENTRADA", "SAIDA", "PERMANENCIA", "tempo EXCEDIDO"};
  const int larguras[] = {700, 900, 1100, 1400, 1400, 1300, 1500};
  for (int c = 0; c < 7; ++c) {
    EXPECT_EQ(w->GridConv->horizontalHeaderItem(c)->text(), titulos[c]);
    // Widths are given in twips and turned into pixels at 15 twips per pixel, rounded: (700 + 7) /
    // 15 = 47.
    EXPECT_EQ(w->GridConv->columnWidth(c), (larguras[c] + 7) / 15);
  }
  ASSERT_EQ(w->GridConv->rowCount(), 3);
  const QStringList linha0 = {"101", "ABC1234", "VOLKSWAGEN GOL", "10/12/2026 08:05:00", "10/12/2026", "01:30", "00:00"};
  for (int c = 0; c < 7; ++c) EXPECT_EQ(Celula(w, 0, c), linha0[c]) << c;
  // Permanence and excess are shown as their stored text, even past 24 hours.
  EXPECT_EQ(Celula(w, 1, 5), "25:10") << "as stored";
  EXPECT_EQ(Celula(w, 1, 6), "23:10");
  for (int c = 0; c < 7; ++c) EXPECT_EQ(Celula(w, 2, c), "");
  EXPECT_EQ(w->GridConv->item(0, 0)->textAlignment(), Qt::AlignCenter);
  EXPECT_EQ(w->GridConv->item(0, 5)->textAlignment(), Qt::AlignCenter);
  // The other company, one day past its payment date.
  w->lstConv->setCurrentRow(1);
  EXPECT_EQ(w->txtEmpresa->text(), "FARMACIA");
  EXPECT_EQ(w->LblMens->text(), "EM ATRASO   1   DIAS.");
  EXPECT_EQ(w->GridConv->rowCount(), 2);
  EXPECT_EQ(w->txtTotal->text(), "R$ 10,00");
}

// With no active company, neither button shows a box. The second half adds an active company
// without stays, while stay code 1 points at the inactive company inserted first. The grid
// therefore holds only its closing row and the total is zero.
TEST_F(BaixaConv, WithoutActiveCompaniesOrStaysTheButtonsDoNothing) {
  Empresa("INATIVA", QDate(2026, 12, 1), "INATIVO");
  frmBaixaConv* w = Abre();
  EXPECT_EQ(w->lstConv->count(), 0);
  EXPECT_EQ(w->txtEmpresa->text(), "");
  const QString antes = Estado();
  QTest::mouseClick(w->cmdBaixar, Qt::LeftButton);
  QTest::mouseClick(w->cmdImpMov, Qt::LeftButton);
  EXPECT_TRUE(caixas->Mostradas().empty());
  w->close();
  QApplication::processEvents();

  Empresa("SEM ESTADIAS", QDate(2026, 12, 20));
  Estadia(1, 9, "OUT0000", "GOL");  // a stay of the inactive company only
  w = Abre();
  EXPECT_EQ(w->txtEmpresa->text(), "SEM ESTADIAS");
  EXPECT_EQ(w->GridConv->rowCount(), 1);
  EXPECT_EQ(w->txtTotal->text(), "R$ 0,00");
  QTest::mouseClick(w->cmdBaixar, Qt::LeftButton);
  QTest::mouseClick(w->cmdImpMov, Qt::LeftButton);
  EXPECT_TRUE(caixas->Mostradas().empty());
  // Only the cash sections are compared, because the company and stay inserted after antes change
  // the other two.
  EXPECT_EQ(Estado().section('|', 0, 1), antes.section('|', 0, 1));
}

// Three stays of R$ 10 give 30, and answering No to the Sim/Não box changes nothing. After Limpa,
// the next click settles without any further box. It adds 30 to cash in hand, Movimento and the
// open period, moves the due date one month on (clamped to the month's last day), and deletes only
// that company's stays.
TEST_F(BaixaConv, SettlementAnsweredNoThenYes) {
  const qint64 a = Empresa("PADARIA DO ZE", QDate(2027, 1, 31));
  const qint64 b = Empresa("FARMACIA", QDate(2026, 12, 13));
  for (int i = 0; i < 3; ++i) Estadia(a, 101 + i, "ABC123" + QString::number(i), "GOL");
  Estadia(b, 500, "ZZZ0000", "UNO");
  frmBaixaConv* w = Abre();
  ASSERT_EQ(w->txtTotal->text(), "R$ 30,00");
  const QString antes = Estado();
  caixas->Responde(Resposta::Nao);
  QTest::mouseClick(w->cmdBaixar, Qt::LeftButton);
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(Ultima().texto, "Deseja baixar fatura convenio de PADARIA DO ZE?");
  EXPECT_EQ(Ultima().titulo, "Atenção");
  EXPECT_EQ(Ultima().botoes, Botoes::SimNao);
  EXPECT_EQ(Estado(), antes);

  caixas->Limpa();
  QTest::mouseClick(w->cmdBaixar, Qt::LeftButton);
  EXPECT_EQ(caixas->Mostradas().size(), 1u) << "no message confirms the settlement";
  EXPECT_EQ(Dinheiro("Select ValorDinheiro From Caixa"), Moeda::DeReais(90));
  EXPECT_EQ(Dinheiro("Select Movimento From Caixa"), Moeda::DeReais(130));
  EXPECT_EQ(Dinheiro("Select ValorRecebido From Caixa"), Moeda());
  EXPECT_EQ(Dinheiro("Select Movto From MovCaixa Where Status = 0"), Moeda::DeReais(70));
  EXPECT_EQ(Conexao.Valor("Select DataVencto From Convenios Where CodConv = ?", {static_cast<long long>(a)}).toString(),
            "2027-02-28 00:00:00");
  EXPECT_EQ(Conta("Select Count(*) From MovConvenios Where CodConvenio = ?", {static_cast<long long>(a)}), 0);
  EXPECT_EQ(Conta("Select Count(*) From MovConvenios Where CodConvenio = ?", {static_cast<long long>(b)}), 1);
  // The grid is rebuilt empty, but the text boxes keep the old due date until the list row changes
  // and the company is read again.
  EXPECT_EQ(w->GridConv->rowCount(), 1);
  EXPECT_EQ(Celula(w, 0, 0), "");
  EXPECT_EQ(w->txtTotal->text(), "R$ 0,00");
  EXPECT_EQ(w->txtEmpresa->text(), "PADARIA DO ZE");
  EXPECT_EQ(w->txtVencto->text(), "31/01/2027") << "the boxes keep what they showed";
  // Shown again, the company shows its new payment date.
  w->lstConv->setCurrentRow(1);
  w->lstConv->setCurrentRow(0);
  EXPECT_EQ(w->txtVencto->text(), "28/02/2027");
}

// More stays than one statement takes keys for: every listed stay is summed
// and deleted, once, and the other company's stay stays.
TEST_F(BaixaConv, ASettlementOfManyStaysSumsAndDeletesEachListedStayOnce) {
  // The sum comes to 840700 raw units, R$ 84,07. The grid holds 1201 rows plus the closing one,
  // and the other company's single stay must survive the settlement.
  const qint64 a = Empresa("PADARIA DO ZE", QDate(2027, 1, 31));
  const qint64 b = Empresa("FARMACIA", QDate(2026, 12, 13));
  Conexao.BeginTrans();
  for (int i = 0; i < 1201; ++i) Estadia(a, 1000 + i, "ABC1234", "GOL", Moeda::DeRaw(100 + i));
  Estadia(b, 500, "ZZZ0000", "UNO");
  Conexao.CommitTrans();
  frmBaixaConv* w = Abre();
  ASSERT_EQ(w->GridConv->rowCount(), 1202);
  // 1201 stays of 0,0100 + i ten-thousandths: 1201 * 100 + 1200 * 1201 / 2.
  const Moeda total = Moeda::DeRaw(1201LL * 100 + 1200LL * 1201 / 2);
  EXPECT_EQ(w->txtTotal->text(), total.FormatoMoeda());
  caixas->Responde(Resposta::Sim);
  QTest::mouseClick(w->cmdBaixar, Qt::LeftButton);
  EXPECT_EQ(Dinheiro("Select ValorDinheiro From Caixa"), Moeda::DeReais(60) + total);
  EXPECT_EQ(Dinheiro("Select Movto From MovCaixa Where Status = 0"), Moeda::DeReais(40) + total);
  EXPECT_EQ(Conta("Select Count(*) From MovConvenios Where CodConvenio = ?", {static_cast<long long>(a)}), 0);
  EXPECT_EQ(Conta("Select Count(*) From MovConvenios Where CodConvenio = ?", {static_cast<long long>(b)}), 1);
  EXPECT_EQ(w->GridConv->rowCount(), 1);
}

// Only stays already in the grid are settled: cash in hand becomes 60 + 10 = 70, and the R$ 7 stay
// inserted after opening stays in the table. MostraConvenio then reads that stay as the single row
// before the closing one, with a total of R$ 7,00.
TEST_F(BaixaConv, AStayAddedAfterTheGridWasBuiltWaitsForTheNextSettlement) {
  const qint64 a = Empresa("PADARIA DO ZE", QDate(2026, 12, 31));
  Estadia(a, 101, "ABC1234", "GOL");
  frmBaixaConv* w = Abre();
  ASSERT_EQ(w->txtTotal->text(), "R$ 10,00");
  Estadia(a, 102, "NOV0001", "UNO", Moeda::DeReais(7));  // an agreement exit meanwhile
  QTest::mouseClick(w->cmdBaixar, Qt::LeftButton);
  EXPECT_EQ(Dinheiro("Select ValorDinheiro From Caixa"), Moeda::DeReais(70));
  EXPECT_EQ(Conta("Select Count(*) From MovConvenios"), 1);
  w->lstConv->setCurrentRow(0);
  w->MostraConvenio(a);
  ASSERT_EQ(w->GridConv->rowCount(), 2);
  EXPECT_EQ(Celula(w, 0, 1), "NOV0001");
  EXPECT_EQ(w->txtTotal->text(), "R$ 7,00");
}

// With every period closed, the click still asks first and then refuses with a second box. It
// opens no period, changes nothing in Estado and leaves both grid rows.
TEST_F(BaixaConv, NoOpenCashPeriodRefusesAndWritesNothing) {
  const qint64 a = Empresa("PADARIA DO ZE", QDate(2026, 12, 31));
  Estadia(a, 101, "ABC1234", "GOL");
  Conexao.Execute("Update MovCaixa Set Status = 1");
  frmBaixaConv* w = Abre();
  const QString antes = Estado();
  QTest::mouseClick(w->cmdBaixar, Qt::LeftButton);
  ASSERT_EQ(caixas->Mostradas().size(), 2u);
  EXPECT_EQ(Ultima().texto, "Não existe caixa aberto, faça a abertura do caixa antes de baixar a fatura");
  EXPECT_EQ(Estado(), antes);
  EXPECT_EQ(Conta("Select Count(*) From MovCaixa"), 1) << "never opens a period";
  EXPECT_EQ(w->GridConv->rowCount(), 2);
}

TEST_F(BaixaConv, AFailingDeletionLeavesEverythingAsItWas) {
  const qint64 a = Empresa("PADARIA DO ZE", QDate(2026, 12, 31));
  Estadia(a, 101, "ABC1234", "GOL");
  Estadia(a, 102, "DEF5678", "GOL");
  Conexao.Execute("Create Trigger Falha Before Delete On MovConvenios Begin Select Raise(Abort, 'disco cheio'); End");
  frmBaixaConv* w = Abre();
  const QString antes = Estado();
  QTest::mouseClick(w->cmdBaixar, Qt::LeftButton);
  ASSERT_EQ(caixas->Mostradas().size(), 2u);
  EXPECT_TRUE(Ultima().texto.startsWith("Erro tipo   disco cheio")) << Ultima().texto.toStdString();
  EXPECT_EQ(Estado(), antes);
  EXPECT_EQ(w->GridConv->rowCount(), 3) << "the grid still lists the stays";
  QFile log(Pasta() + "/Erros.log");
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_TRUE(log.readAll().contains("Origem         : Erro em botao baixa convenio."));
}

// Answering No to the print question prints nothing. The next click prints, with one more box
// reminding the operator to check the printer, and the bytes written match extrato_convenio.txt.
// With the printer device file removed, the click reports no printer and does not create that
// file.
TEST_F(BaixaConv, StatementMatchesTheGoldenFile) {
  Dados::DefineEmpresaRecibo();
  const qint64 a = Empresa("PADARIA DO ZE", QDate(2026, 12, 31));
  Estadia(a, 101, "ABC1234", "VOLKSWAGEN GOL");
  Estadia(a, 102, "DEF5678", "UNO");
  Estadia(a, 205, "GHI9012", "HB20");
  Dados::InstalaImpressora();
  frmBaixaConv* w = Abre();
  caixas->Responde(Resposta::Nao);
  QTest::mouseClick(w->cmdImpMov, Qt::LeftButton);
  EXPECT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(Ultima().texto, "Deseja imprimir movimento de convenio ?");
  EXPECT_TRUE(Dados::Impresso().isEmpty());
  caixas->Limpa();
  QTest::mouseClick(w->cmdImpMov, Qt::LeftButton);
  ASSERT_EQ(caixas->Mostradas().size(), 2u);
  EXPECT_EQ(Ultima().texto, "Verifique se a impressora está ligada.");
  EXPECT_EQ(Ultima().titulo, "Atenção !!!");
  EXPECT_EQ(Dados::Impresso(), Golden("extrato_convenio.txt"));

  // No printer: the message, nothing written.
  QFile::remove(Config::DispositivoImpressora());
  caixas->Limpa();
  QTest::mouseClick(w->cmdImpMov, Qt::LeftButton);
  EXPECT_EQ(Ultima().texto, "Não existe impressora instalada");
  EXPECT_FALSE(QFile::exists(Config::DispositivoImpressora()));
}

// Focus on cmdBaixar, and Enter events on txtVencto and on the grid's viewport, each put their own
// hint in LblMens. Esc from a button closes the window, after which JanelaUnica has no current
// instance.
TEST_F(BaixaConv, HintsAndEscape) {
  const qint64 a = Empresa("PADARIA DO ZE", QDate(2026, 12, 31));
  Estadia(a, 101, "ABC1234", "GOL");
  frmBaixaConv* w = Abre();
  w->cmdBaixar->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(w->LblMens->text(), "Da baixa no valor devido da empresa conveniada.");
  QEvent entra(QEvent::Enter);
  QApplication::sendEvent(w->txtVencto, &entra);
  EXPECT_EQ(w->LblMens->text(), "Data de vencimento para pagto dos tickets");
  QApplication::sendEvent(w->GridConv->viewport(), &entra);
  EXPECT_EQ(w->LblMens->text(), "Mostra o movimento do convenio.");
  QTest::keyClick(w->cmdBaixar, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(JanelaUnica<frmBaixaConv>::Atual(), nullptr);
}
// The grid lets the message loop run while it fills (on a long list; here at
// every stay): what the operator does meanwhile waits for the grid, and the
// list's handler never runs inside itself.
class BaixaConvDuranteAGrade : public BaixaConv {
 protected:
  // Interval 0 makes the grid yield at every stay. The three companies get codes 1 to 3 and
  // tickets c * 100 + t, so the second company's tickets are 201 to 203. The trace hook counts
  // each query reading a company's stays, which is one per grid fill.
  void SetUp() override {
    BaixaConv::SetUp();
    DefineIntervaloCessao(0);
    for (const char* nome : {"PADARIA DO ZE", "FARMACIA", "MERCADO"}) {
      const qint64 c = Empresa(QString::fromLatin1(nome), QDate(2026, 12, 20));
      for (int t = 1; t <= 3; ++t) Estadia(c, c * 100 + t, QStringLiteral("ABC%1").arg(c * 100 + t), "GOL");
    }
    ConexaoBD::DefineRastreio([this](const QString& sql) {
      if (sql.contains(QStringLiteral("From MovConvenios Where CodConvenio"))) ++leiturasDaGrade;
    });
  }
  // Removes the hook, whose lambda captures this fixture, before the fixture goes away, and puts
  // the yield interval back to 50.
  void TearDown() override {
    ConexaoBD::DefineRastreio(nullptr);
    DefineIntervaloCessao(50);
    BaixaConv::TearDown();
  }
  int leiturasDaGrade = 0;
};

TEST_F(BaixaConvDuranteAGrade, AMouseClickShowsTheCompanyOnceWithoutAnError) {
  frmBaixaConv* w = Abre();
  ASSERT_EQ(w->txtEmpresa->text(), "PADARIA DO ZE");
  leiturasDaGrade = 0;
  // The press makes the row current and fills the grid; the release waits
  // among the events the fill lets through.
  QWidget* vista = w->lstConv->viewport();
  const QPoint p = w->lstConv->visualItemRect(w->lstConv->item(1)).center();
  // The release is posted before the press, so it waits in the queue while the press fills the
  // grid. The test expects one grid read, no box, no error log, and the second company's three
  // stays totalling R$ 30,00.
  QCoreApplication::postEvent(vista, new QMouseEvent(QEvent::MouseButtonRelease, p, vista->mapToGlobal(p),
                                                     Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
  QTest::mousePress(vista, Qt::LeftButton, Qt::NoModifier, p);
  QApplication::processEvents();
  EXPECT_TRUE(caixas->Mostradas().empty()) << caixas->Textos().join(" / ").toStdString();
  EXPECT_FALSE(QFile::exists(Config::CaminhoLogErros()));
  EXPECT_EQ(w->txtEmpresa->text(), "FARMACIA");
  ASSERT_EQ(w->GridConv->rowCount(), 4);
  EXPECT_EQ(Celula(w, 0, 0), "201");
  EXPECT_EQ(Celula(w, 2, 0), "203");
  EXPECT_EQ(w->txtTotal->text(), "R$ 30,00");
  EXPECT_EQ(leiturasDaGrade, 1);
}

TEST_F(BaixaConvDuranteAGrade, AChoiceMadeWhileTheGridFillsIsShownAfterItAndTheButtonsWait) {
  frmBaixaConv* w = Abre();
  leiturasDaGrade = 0;
  const QString antes = Estado();
  // While the second company's grid fills, the down arrow chooses the third
  // and "&Baixar Débitos" and "&Imprime Movimento" are clicked.
  QCoreApplication::postEvent(w->lstConv, new QKeyEvent(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier));
  QMetaObject::invokeMethod(w->cmdBaixar, "click", Qt::QueuedConnection);
  QMetaObject::invokeMethod(w->cmdImpMov, "click", Qt::QueuedConnection);
  w->lstConv->setCurrentRow(1);
  QApplication::processEvents();
  EXPECT_TRUE(caixas->Mostradas().empty()) << caixas->Textos().join(" / ").toStdString();
  EXPECT_FALSE(QFile::exists(Config::CaminhoLogErros()));
  EXPECT_EQ(w->lstConv->currentRow(), 2);
  EXPECT_EQ(w->txtEmpresa->text(), "MERCADO");
  ASSERT_EQ(w->GridConv->rowCount(), 4);
  EXPECT_EQ(Celula(w, 0, 0), "301");
  EXPECT_EQ(w->txtTotal->text(), "R$ 30,00");
  EXPECT_EQ(leiturasDaGrade, 2) << "the second company's grid, then the third's";
  EXPECT_EQ(Estado(), antes);
}
}  // namespace

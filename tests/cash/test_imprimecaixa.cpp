// The cash statements window: its options and date frame, the date mask,
// the checks before printing and the printer dialog of the movement report.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "Banco.h"
#include "ConectaADO.h"
#include "Config.h"
#include "Dados.h"
#include "DadosSaida.h"
#include "AbreJanela.h"
#include "Fixture.h"
#include "Janelas.h"
#include "ModArquivoBanco.h"
#include "ModImp.h"
#include "Relogio.h"
#include "frmImprimeCaixa.h"
#include "frmPrincipal.h"

namespace {
// Works the cash statements window as an operator would, clicking options, typing dates and
// pressing Imprimir, while Dados captures the receipt printer so the printed text can be searched.
// The window's printer dialog and movement report are static hooks that tests replace with
// lambdas. TearDown sets both back to null and resets ModImp, because hooks left in place would
// carry into the next test. Periodo seeds an open cash period. DatasHabilitadas checks that the
// date frame and its four children agree.
class ImprimeCaixa : public TesteBanco {
 protected:
  // Resets the print module before installing the capture printer, so each test starts with
  // nothing printed.
  void SetUp() override {
    TesteBanco::SetUp();
    ModImp::Reinicia();
    Dados::InstalaImpressora();
  }
  void TearDown() override {
    // Null puts back the window's own dialog and report.
    frmImprimeCaixa::DefineDialogoImpressora(nullptr);
    frmImprimeCaixa::DefineRelatorioMovimento(nullptr);
    ModImp::Reinicia();
    TesteBanco::TearDown();
  }
  frmImprimeCaixa* Abre() { return AbreFilho<frmImprimeCaixa>(); }
  static void Clica(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
  // Each date box and label must follow the frame's enabled state; the frame's state is returned
  // for the caller to check.
  static bool DatasHabilitadas(frmImprimeCaixa* w) {
    const bool h = w->fraDatas->isEnabled();
    for (QWidget* c : std::initializer_list<QWidget*>{w->txtDataInicial, w->txtDataFinal, w->lblDataInicial, w->lblDataFinal})
      EXPECT_EQ(c->isEnabled(), h);
    return h;
  }
  // Inserts an open period (Status 0) for ADMIN; the centavos go through Moeda::DeCentavos, so 100
  // prints as R$ 1,00.
  static void Periodo(const QDateTime& abertura, qint64 centavos) {
    Conexao.Execute("Insert Into MovCaixa (Operador, Abertura, Movto, Status) Values ('ADMIN', ?, ?, 0)",
                    {abertura, Moeda::DeCentavos(centavos)});
  }
};

TEST_F(ImprimeCaixa, OptionsAndTheDateFrame) {
  frmImprimeCaixa* w = Abre();
  EXPECT_EQ(w->windowTitle(), "Extrato movimento caixa");
  EXPECT_EQ(w->fraOpcoes->title(), QStringLiteral("Selecione a opção"));
  EXPECT_EQ(w->fraOpcoes->toolTip(),
            QStringLiteral("OUTROS RELATORIOS SÃO GERADOS EM ") + Config::PastaArquivos());
  EXPECT_EQ(w->optExtratoDia->text(), "Imprimir movimento do caixa de hoje");
  EXPECT_EQ(w->optExtratoPeriodo->text(), "Imprimir movimento do caixa por periodo");
  EXPECT_EQ(w->optDespesa->text(), "Imprimir despesas por periodo");
  EXPECT_EQ(w->OptImpMovto->text(), "Imprimir Movimento dos mes anterior.");
  EXPECT_EQ(w->OptExtratoMesAnterior->text(), "Imprimir Movimento do caixa mes anterior.");
  EXPECT_EQ(w->fraDatas->title(), "Entre com as datas");
  EXPECT_TRUE(w->optExtratoDia->isChecked());
  // Today's statement needs no dates, so the frame starts disabled.
  EXPECT_FALSE(DatasHabilitadas(w));

  Clica(w->optExtratoPeriodo);
  EXPECT_TRUE(DatasHabilitadas(w));
  EXPECT_EQ(QApplication::focusWidget(), w->txtDataInicial);
  Clica(w->OptExtratoMesAnterior);  // keeps the frame as it is
  EXPECT_TRUE(DatasHabilitadas(w));
  // The movement report disables the frame, and the previous-month statement then keeps it
  // disabled, matching how it kept it enabled above.
  Clica(w->OptImpMovto);
  EXPECT_FALSE(DatasHabilitadas(w));
  Clica(w->OptExtratoMesAnterior);
  EXPECT_FALSE(DatasHabilitadas(w));
  Clica(w->optDespesa);
  EXPECT_TRUE(DatasHabilitadas(w));
  Clica(w->optExtratoDia);
  EXPECT_FALSE(DatasHabilitadas(w));
}

TEST_F(ImprimeCaixa, DateMask) {
  frmImprimeCaixa* w = Abre();
  Clica(w->optExtratoPeriodo);
  QLineEdit* e = w->txtDataInicial;
  // Letters are dropped and a slash is added after two digits: 1x2 gives 12/.
  QTest::keyClicks(e, "1x2");
  EXPECT_EQ(e->text(), "12/");
  QTest::keyClicks(e, "0a5");
  EXPECT_EQ(e->text(), "12/05/");
  EXPECT_EQ(e->cursorPosition(), 6);
  // 2026777 stops at ten characters, so only 2026 is taken.
  QTest::keyClicks(e, "2026777");
  EXPECT_EQ(e->text(), "12/05/2026");  // at most 10 characters after the second slash
  // Backspace clears the whole box, not one character.
  QTest::keyClick(e, Qt::Key_Backspace);
  EXPECT_EQ(e->text(), "");
  // A slash typed as the second character gives two slashes.
  QTest::keyClicks(e, "1/");
  EXPECT_EQ(e->text(), "1//");
  // Leaving a box that reads as a date writes it as dd/mm/yyyy.
  QTest::keyClick(e, Qt::Key_Backspace);
  QTest::keyClicks(e, "010326");
  EXPECT_EQ(e->text(), "01/03/26");
  w->txtDataFinal->setFocus();
  // Leaving the box widens the two-digit year: 26 becomes 2026.
  EXPECT_EQ(e->text(), "01/03/2026");
}

TEST_F(ImprimeCaixa, StartBoxIsReportedFirstAndNothingIsPrinted) {
  frmImprimeCaixa* w = Abre();
  // Both date options check the start box first, then the end box, then whether the end text is a
  // real date; each failure moves focus to the box at fault.
  for (QRadioButton* o : {w->optExtratoPeriodo, w->optDespesa}) {
    caixas->Limpa();
    Clica(o);
    w->txtDataInicial->clear();
    w->txtDataFinal->clear();
    Clica(w->cmdImprime);
    ASSERT_EQ(caixas->Mostradas().size(), 1u);
    EXPECT_EQ(caixas->Mostradas()[0].texto, "Digite uma data valida");
    EXPECT_EQ(caixas->Mostradas()[0].titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(QApplication::focusWidget(), w->txtDataInicial);
    // The end box next; then a text that is no date.
    w->txtDataInicial->setText("01/12/2026");
    Clica(w->cmdImprime);
    EXPECT_EQ(QApplication::focusWidget(), w->txtDataFinal);
    w->txtDataFinal->setText("31/02/2026");
    Clica(w->cmdImprime);
    // Three boxes by now: empty start, empty end, then 31 February.
    EXPECT_EQ(caixas->Textos(), QStringList(3, "Digite uma data valida"));
    EXPECT_EQ(QApplication::focusWidget(), w->txtDataFinal);
  }
  // None of the failed checks sent anything to the printer.
  EXPECT_TRUE(Dados::Impresso().isEmpty());
}

TEST_F(ImprimeCaixa, NothingSelectedGivesEachStatementsMessage) {
  Periodo(QDateTime(QDate(2026, 12, 1), QTime(8, 0)), 100);
  frmImprimeCaixa* w = Abre();
  // The default day statement has its own message when it finds no records.
  Clica(w->cmdImprime);
  EXPECT_EQ(caixas->Textos(), QStringList{"Não existe registros"});
  caixas->Limpa();
  Clica(w->optExtratoPeriodo);
  w->txtDataInicial->setText("02/12/2026");
  // The period opened at 08:00 on 1 December lies outside 02/12 to 13/12, so the period statement
  // shows its own no-records text.
  w->txtDataFinal->setText("13/12/2026");
  Clica(w->cmdImprime);
  EXPECT_EQ(caixas->Textos(), QStringList{QStringLiteral("Não há registros")});
  // The period that lies in the dates is printed, with the dates as typed.
  caixas->Limpa();
  w->txtDataInicial->setText("01/12/2026");
  Dados::InstalaImpressora();
  Clica(w->cmdImprime);
  EXPECT_TRUE(caixas->Mostradas().empty());
  // The heading repeats the dates as typed, and the seeded 100 centavos print as R$ 1,00.
  EXPECT_TRUE(Dados::Impresso().contains("DE 01/12/2026 A 13/12/2026\r\n"));
  EXPECT_TRUE(Dados::Impresso().contains("R$ 1,00\r\n"));
  // The window keeps its option and dates.
  EXPECT_TRUE(w->optExtratoPeriodo->isChecked());
  EXPECT_EQ(w->txtDataInicial->text(), "01/12/2026");
}

TEST_F(ImprimeCaixa, MonthAndExpenseStatementsFromTheWindow) {
  // One expense named LUZ, dated 10 December, which the expense statement must list.
  Conexao.Execute("Insert Into Despesa (Codigo, DataMov, \"Desc\", Valor) Values (1, ?, 'LUZ', 400)",
                  {QDate(2026, 12, 10)});
  frmImprimeCaixa* w = Abre();
  Clica(w->OptExtratoMesAnterior);
  Clica(w->cmdImprime);
  EXPECT_TRUE(Dados::Impresso().contains("EXTRATO CAIXA DO MES 11\r\n"));
  Dados::InstalaImpressora();
  Clica(w->optDespesa);
  QTest::keyClicks(w->txtDataInicial, "01122026");
  // Return ends the start date before the end date is typed; the digits 01122026 and 14122026 get
  // their slashes from the mask.
  QTest::keyClick(w->txtDataInicial, Qt::Key_Return);
  QTest::keyClicks(w->txtDataFinal, "14122026");
  Clica(w->cmdImprime);
  EXPECT_TRUE(Dados::Impresso().contains("10/12/2026 LUZ"));
  EXPECT_TRUE(caixas->Mostradas().empty());
}

// "&Imprimir" reached by its access key from a date box: the box is written
// as leaving it writes it, and the statement prints it so.
TEST_F(ImprimeCaixa, AccessKeyFromADateBoxPrintsTheDateAsLeavingWritesIt) {
  frmImprimeCaixa* w = Abre();
  Clica(w->optDespesa);
  QTest::keyClicks(w->txtDataInicial, "010326");
  QTest::keyClick(w->txtDataInicial, Qt::Key_Return);
  QTest::keyClicks(w->txtDataFinal, "311226");
  QTest::keyClick(w->txtDataFinal, Qt::Key_I, Qt::AltModifier);
  QTest::qWait(200);  // the access key's click is animated
  EXPECT_TRUE(caixas->Mostradas().empty());
  EXPECT_TRUE(Dados::Impresso().contains("DE 01/03/2026 A 31/12/2026\r\n")) << Dados::Impresso().left(120).toStdString();
  // The box itself is rewritten with the four-digit year.
  EXPECT_EQ(w->txtDataFinal->text(), "31/12/2026");
}

TEST_F(ImprimeCaixa, MovementReportGoesThroughThePrinterDialog) {
  int relatorios = 0;
  // Counts report runs, while the dialog hook decides whether printing goes on.
  frmImprimeCaixa::DefineRelatorioMovimento([&](QPrinter&) { ++relatorios; });
  frmImprimeCaixa::DefineDialogoImpressora([](QPrinter&) { return false; });
  frmImprimeCaixa* w = Abre();
  Clica(w->OptImpMovto);
  Clica(w->cmdImprime);
  // A cancelled dialog gives this message, and the report hook is not called.
  EXPECT_EQ(caixas->Textos(), QStringList{QStringLiteral("Alguma data inválida,ou foi cancelada a impressão")});
  EXPECT_EQ(caixas->Mostradas()[0].titulo, QStringLiteral("Atenção"));
  EXPECT_EQ(relatorios, 0);
  caixas->Limpa();
  frmImprimeCaixa::DefineDialogoImpressora([](QPrinter&) { return true; });
  Clica(w->cmdImprime);
  EXPECT_TRUE(caixas->Mostradas().empty());
  EXPECT_EQ(relatorios, 1);
  // The report goes to the QPrinter, not to the receipt printer.
  EXPECT_TRUE(Dados::Impresso().isEmpty());
}

// The movement report printed to a file of the database (the backup named
// in the print dialog) is refused before anything is written, and the
// window does not say it was sent.
TEST_F(ImprimeCaixa, MovementReportPrintedToAFileOfTheDatabaseIsRefused) {
  ASSERT_TRUE(ModArquivoBanco::FazBackupDiario());
  const QString backup = ModArquivoBanco::CaminhoBackup();
  const QByteArray antes = DadosSaida::Le(backup);
  // Points the dialog's PDF output at the backup file made above.
  frmImprimeCaixa::DefineDialogoImpressora([&](QPrinter& p) {
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(backup);
    return true;
  });
  frmImprimeCaixa* w = Abre();
  Clica(w->OptImpMovto);
  Clica(w->cmdImprime);
  EXPECT_EQ(caixas->Textos(), QStringList{"O arquivo " + backup +
                                          " é um arquivo do banco de dados e só o programa o grava. Escolha outro "
                                          "nome ou outra pasta.\r\nNada foi alterado."});
  // The backup bytes are unchanged, and the file still checks as a database.
  EXPECT_EQ(DadosSaida::Le(backup), antes);
  EXPECT_TRUE(ModArquivoBanco::ConfereBanco(backup));
}

TEST_F(ImprimeCaixa, OpensFromTheMenuAndEscClosesIt) {
  frmPrincipal* p = JanelaUnica<frmPrincipal>::Obtem();
  p->show();
  // The statements menu item opens the window inside the main window.
  p->mnuMovExtrato->trigger();
  frmImprimeCaixa* w = JanelaUnica<frmImprimeCaixa>::Atual();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(p->isAncestorOf(w));
  w->cmdImprime->setFocus();
  QTest::keyClick(w->cmdImprime, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(JanelaUnica<frmImprimeCaixa>::Atual(), nullptr);
}
}  // namespace

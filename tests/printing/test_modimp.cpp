// The receipt-printer channel, its line forms, the company block and the two
// entry tickets, written to the plain file that stands in for the printer.
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>

#include "Banco.h"
#include "ConectaADO.h"
#include "Config.h"
#include "Dados.h"
#include "Fixture.h"
#include "ImpressaoTeste.h"
#include "Janelas.h"
#include "ModImp.h"
#include "PortaImpressora.h"
#include "frmEntrada.h"

namespace {
// Reads a file's bytes, or gives an empty array when it cannot be opened.
QByteArray LeArquivo(const QString& caminho) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}
// Expected outputs are read from the build's CANTILUZ_GOLDEN_DIR.
QByteArray Golden(const char* nome) { return LeArquivo(QDir(CANTILUZ_GOLDEN_DIR).filePath(nome)); }

// ---------------------------------------------------------------- line forms

TEST(LinhaImpressa, CentringStartGoesHalfToTheEvenNeighbour) {
  // Each pair is a text length and the blanks before it on a 40-column line. The count is half of
  // 40 minus the length, with a .5 rounded to the even neighbour and anything negative taken as
  // zero. For example, 13 gives 13.5 and so 14, 11 gives 14.5 and so 14, 17 gives 11.5 and so 12,
  // and 45 gives 0.
  const std::pair<int, int> casos[] = {{13, 14}, {11, 14}, {19, 10}, {17, 12}, {37, 2}, {35, 2},
                                       {39, 0},  {38, 1},  {40, 0},  {45, 0},  {0, 20}, {14, 13}, {18, 11}};
  for (auto [comprimento, inicio] : casos) EXPECT_EQ(LinhaImpressa::Inicio(comprimento), inicio) << comprimento;
}

TEST(LinhaImpressa, CentredAndTabCentredLines) {
  using namespace LinhaImpressa;
  // The text is 19 long: (40 - 19) / 2 = 10.5, rounded to the even 10.
  EXPECT_EQ(Centrado("SERVICOS ADICIONAIS"), QString(10, ' ') + "SERVICOS ADICIONAIS");
  EXPECT_EQ(Centrado(""), QString(20, ' '));
  // The tab form starts one column before the plain one: 19 blanks instead of 20 for an empty
  // line.
  EXPECT_EQ(CentradoTab(""), QString(19, ' '));
  const QString tracos38 = "--------------------------------------";
  const QString tracos40 = "----------------------------------------";
  EXPECT_EQ(Tracos(38), tracos38);
  EXPECT_EQ(Centrado(tracos38), " --------------------------------------");
  EXPECT_EQ(Centrado(tracos40), "----------------------------------------");
  EXPECT_EQ(CentradoTab(tracos40), "----------------------------------------");
  // "RETIRADA" begins in column 17 centred, in column 16 tab-centred.
  EXPECT_EQ(Centrado("RETIRADA").indexOf('R') + 1, 17);
  EXPECT_EQ(CentradoTab("RETIRADA").indexOf('R') + 1, 16);
  // Nothing is cut at 40 columns.
  const QString longa(45, 'X');
  EXPECT_EQ(Centrado(longa), longa);
}

TEST(LinhaImpressa, ColumnStops) {
  using LinhaImpressa::Colunas;
  // Stops are 1-based columns. "SERVICO" is 7 long, so 20 blanks bring the line to column 28.
  EXPECT_EQ(Colunas({{1, "SERVICO"}, {28, "VALOR"}}), QStringList{"SERVICO" + QString(20, ' ') + "VALOR"});
  EXPECT_EQ(Colunas({{20, "Total : R$ 5,00"}}), QStringList{QString(19, ' ') + "Total : R$ 5,00"});
  // A field whose stop the line has already reached begins a new line.
  const QString nome(30, 'A');
  // Thirty letters run past column 28, so the value moves to a new line with 27 blanks.
  // Twenty-seven letters end at column 27, so X still fits at 28 on the same line.
  EXPECT_EQ(Colunas({{1, nome}, {28, "R$ 1,00"}}), (QStringList{nome, QString(27, ' ') + "R$ 1,00"}));
  EXPECT_EQ(Colunas({{1, QString(27, 'B')}, {28, "X"}}), QStringList{QString(27, 'B') + "X"});
}

TEST(PortaImpressora, ConvertsToTheCodePage) {
  bool ok = false;
  // ok is true when the code page is known. A character the code page lacks becomes '?', and an
  // unknown code page sets ok to false.
  EXPECT_EQ(PortaImpressora::Converte("NÃO ÇÉ ê", "CP850", &ok), QByteArray("N\xC7O \x80\x90 \x88"));
  EXPECT_TRUE(ok);
  EXPECT_EQ(PortaImpressora::Converte("1€2", "CP850"), QByteArray("1?2"));
  EXPECT_EQ(PortaImpressora::Converte("São", "ISO-8859-1"), QByteArray("S\xE3o"));
  PortaImpressora::Converte("x", "NAO-EXISTE-9", &ok);
  EXPECT_FALSE(ok);
}

// ---------------------------------------------------------------- ticket text

ModImp::DadosTicket Estadia152() {
  // A fixed stay with ticket 152, shared by the text tests.
  ModImp::DadosTicket d;
  d.nTicket = 152;
  d.entrada = QDateTime(QDate(2026, 12, 14), QTime(10, 0, 0));
  d.placa = "ABC1234";
  d.modelo = "GOL";
  d.cor = "BRANCO";
  d.modalidade = "AVULSO";
  return d;
}

// "Nro Ticket : 152" is 16 long, giving exactly 12 blanks. The space-number form, at 17 long,
// gives 11.5 and rounds to the even 12. "Vaga N      : 3", at 15 long, gives 12.5 and also rounds
// to 12.
TEST(TextoTicket, BothFormsCentreTheTicketLineAfterTwelveBlanks) {
  const QStringList simples = ModImp::TextoTicket(ModImp::MontaTicket(Estadia152()), ModImp::Separador38(), "M2", "M1");
  const QStringList vaga =
      ModImp::TextoTicket(ModImp::MontaTicketVaga(Estadia152(), "3"), ModImp::Separador38(), "M2", "M1");
  EXPECT_EQ(simples.first(), QString(12, ' ') + "Nro Ticket : 152");
  EXPECT_EQ(vaga.first(), QString(12, ' ') + "Nro Ticket  : 152");
  EXPECT_EQ(vaga.at(1), QString(12, ' ') + "Vaga N      : 3");
  // The plain ticket has eleven lines plus seven feed lines, 18 in all. The space-number form adds
  // its Vaga line, making 19.
  EXPECT_EQ(simples.size(), 18);  // eleven lines and the seven of the feed
  EXPECT_EQ(vaga.size(), 19);
  // The second message comes before the first; the last seven lines are empty.
  EXPECT_EQ(simples.at(7).trimmed(), "M2");
  EXPECT_EQ(simples.at(9).trimmed(), "M1");
  for (int i = 11; i < simples.size(); ++i) EXPECT_TRUE(simples.at(i).isEmpty());
}

TEST(TextoTicket, EmptySpaceLabelPrintsTheLabelAlone) {
  const QStringList l = ModImp::TextoTicket(ModImp::MontaTicketVaga(Estadia152(), ""), ModImp::Separador38(), "", "");
  // "Vaga N      : " is 14 long, so (40 - 14) / 2 = 13 blanks.
  EXPECT_EQ(l.at(1), "             Vaga N      : ");  // thirteen blanks before it
  EXPECT_EQ(l.at(8), QString(20, ' '));  // empty message: an empty centred line
}

TEST(TextoCabecalho, OperatorCutToFifteenAndEmptySeparatorGivesTwentyBlanks) {
  // Only the first 15 characters of the operator name are kept.
  EXPECT_EQ(ModImp::FormaLinhaOperador("OPERADORCOMNOMELONGO"), "Operador : OPERADORCOMNOME");
  const QStringList l = ModImp::TextoCabecalho("A", "B", "C", "D", "E", "");
  ASSERT_EQ(l.size(), 6);
  EXPECT_EQ(l.last(), QString(20, ' '));
}

// ---------------------------------------------------------------- printing

class Impressao : public TesteImpressao {
 protected:
  // Sets up stay 152 with space 3 stored, so ImpTicketVaga has a number to print.
  void SetUp() override {
    TesteImpressao::SetUp();
    Dados::DefineEmpresa("Mensagem2", "NÃO NOS RESPONSABILIZAMOS POR OBJETOS");
    cod = Dados::InsereEstadia("ABC1234", "GOL", "BRANCO", false, 152, QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    Conexao.Execute("Update Movto Set Vaga = 3 Where CodMovto = ?", {static_cast<long long>(cod)});
  }
  qint64 cod = 0;
};

TEST_F(Impressao, EntryTicketMatchesGoldenFile) {
  Dados::InstalaImpressora();
  ModImp::Impticket(cod);
  EXPECT_TRUE(caixas->Mostradas().empty());
  EXPECT_EQ(Dados::Impresso(), Golden("ticket_entrada.txt"));
  // Impticket leaves the module's separator, ticket line and second message set after printing.
  EXPECT_EQ(ModImp::Separador, QString(38, '-'));
  EXPECT_EQ(ModImp::LinhaTicket, "Nro Ticket : 152");
  EXPECT_EQ(ModImp::MensagemTicket2.toStdString(), "NÃO NOS RESPONSABILIZAMOS POR OBJETOS");
}

TEST_F(Impressao, EntryTicketWithSpaceMatchesGoldenFile) {
  Dados::InstalaImpressora();
  ModImp::ImpTicketVaga(cod);
  EXPECT_EQ(Dados::Impresso(), Golden("ticket_entrada_vaga.txt"));
}

TEST_F(Impressao, FirstCompanyBlockEndsWithTwentyBlanks) {
  Dados::InstalaImpressora();
  ModImp::ImpCabecalho();
  EXPECT_EQ(Dados::Impresso(), Golden("cabecalho_inicial.txt"));
}

TEST_F(Impressao, CompanyBlockReadsTheOperatorRecordCutToFifteen) {
  Dados::InstalaImpressora();
  Conexao.Execute("Update Operador Set Operador = ?", {"OPERADORCOMNOMELONGO"});
  ModImp::ImpCabecalho();
  EXPECT_TRUE(Dados::Impresso().contains("Operador : OPERADORCOMNOME\r\n"));
}

TEST_F(Impressao, EmptyOrUnsetMessagePrintsAnEmptyLine) {
  Dados::InstalaImpressora();
  for (const QVariant& vazio : {QVariant(QString()), QVariant()}) {
    // The device file is emptied each round, so Impresso holds only this ticket. Lines end in
    // CRLF, so splitting on '\n' leaves the '\r' at each line's end.
    QFile::resize(Config::DispositivoImpressora(), 0);
    Dados::DefineEmpresa("Mensagem", vazio);
    // Clears the boxes recorded in the previous round.
    caixas->Limpa();
    ModImp::Impticket(cod);
    EXPECT_TRUE(caixas->Mostradas().empty());
    const QList<QByteArray> linhas = Dados::Impresso().split('\n');
    ASSERT_GT(linhas.size(), 10);
    EXPECT_EQ(linhas.at(9), QByteArray(20, ' ') + "\r");
  }
  EXPECT_FALSE(PortaImpressora::Ocupada());
}

// Without a printer, each routine shows one notice and never creates the device file. The form's
// label and button stay as they were, so the check comes before the routine touches the form.
TEST_F(Impressao, NoPrinterShowsTheNoticeAndWritesNothing) {
  frmEntrada* w = JanelaUnica<frmEntrada>::Obtem();
  w->Mensagem("ANTES");
  w->cmdImprimeBoleto->setEnabled(true);
  ModImp::Impticket(cod);
  ModImp::ImpTicketVaga(cod);
  ASSERT_EQ(caixas->Mostradas().size(), 2u);
  for (const auto& c : caixas->Mostradas()) {
    EXPECT_EQ(c.texto, "Não existe impressora instalada");
    EXPECT_EQ(c.titulo, "Atenção");
    EXPECT_EQ(c.icone, Icone::Informacao);
  }
  EXPECT_FALSE(QFile::exists(Config::DispositivoImpressora()));
  EXPECT_EQ(w->LblMens->text(), "ANTES");
  EXPECT_TRUE(w->cmdImprimeBoleto->isEnabled());
  EXPECT_TRUE(ModImp::Separador.isEmpty());
}

TEST_F(Impressao, PrinterCheckNeedsAWritableDevice) {
  // Only an existing, writable file counts as a printer; a missing path, a folder and an empty
  // path all fail. The read-only case is skipped as root, since root can write regardless of
  // permission bits.
  EXPECT_FALSE(ModImp::ImpressoraInstalada());  // missing
  Dados::InstalaImpressora();
  EXPECT_TRUE(ModImp::ImpressoraInstalada());
  Config::DefineDispositivoImpressora(Pasta());  // a folder
  EXPECT_FALSE(ModImp::ImpressoraInstalada());
  Config::DefineDispositivoImpressora("");
  EXPECT_FALSE(ModImp::ImpressoraInstalada());
  if (geteuid() != 0) {
    const QString somenteLeitura = QDir(Pasta()).filePath("lp_ro");
    QFile f(somenteLeitura);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    QFile::setPermissions(somenteLeitura, QFile::ReadOwner);
    Config::DefineDispositivoImpressora(somenteLeitura);
    EXPECT_FALSE(ModImp::ImpressoraInstalada());
  }
}

TEST_F(Impressao, WriteFailureIsLoggedAndLeavesTheDeskPrinting) {
  // /dev/full opens, but every write to it fails, so the error comes after Impticket has already
  // set the desk to printing and disabled the button. Both changes remain after the error box.
  if (!QFile::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  Config::DefineDispositivoImpressora("/dev/full");
  frmEntrada* w = JanelaUnica<frmEntrada>::Obtem();
  w->cmdImprimeBoleto->setEnabled(true);
  ModImp::Impticket(cod, w->AndamentoImpressao());
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, "Erro de impressão, verifique a impressora...");
  EXPECT_EQ(caixas->Mostradas()[0].titulo, "Atenção!");
  EXPECT_EQ(caixas->Mostradas()[0].icone, Icone::Informacao);
  const QString log = QString::fromLatin1(LeArquivo(Config::CaminhoLogErros()));
  EXPECT_TRUE(log.contains("Origem         : Erro de impressão no modulo Impticket\r\n"));
  EXPECT_EQ(w->LblMens->text(), "IMPRIMINDO....");
  EXPECT_FALSE(w->cmdImprimeBoleto->isEnabled());
  EXPECT_FALSE(PortaImpressora::Ocupada());  // the port was closed
}

TEST_F(Impressao, SecondPrintoutCannotTakeTheBusyPort) {
  Dados::InstalaImpressora();
  // Only one PortaImpressora may hold the device open. A second Abre fails and sets an error text,
  // and it succeeds once the first one calls Fecha.
  PortaImpressora a, b;
  ASSERT_TRUE(a.Abre());
  EXPECT_FALSE(b.Abre());
  EXPECT_FALSE(b.Erro().isEmpty());
  a.Fecha();
  EXPECT_TRUE(b.Abre());
}
}  // namespace

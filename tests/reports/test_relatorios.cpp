// The fourteen data reports over a small database, and their two prompts
// driven as an operator would.
#include <QCoreApplication>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <tuple>

#include "ConectaADO.h"
#include "Config.h"
#include "Dados.h"
#include "Fixture.h"
#include "Janelas.h"
#include "ModGloboVar.h"
#include "ModRelatorios.h"
#include "Relogio.h"
#include "frmPrincipal.h"
#include "frmRelatorio.h"
#include "frmSelRelat.h"
#include "frmSelServicos.h"
#include "frmEntrada.h"

namespace {
// Builds a date-time with zero seconds; hours and minutes default to midnight.
QDateTime M(int a, int m, int d, int h = 0, int mi = 0) { return QDateTime(QDate(a, m, d), QTime(h, mi)); }
// Money from centavos: R(15000) is R$ 150,00, and a negative value makes a cancellation or
// reversal.
Moeda R(qint64 centavos) { return Moeda::DeCentavos(centavos); }

// Each test names the company that every report prints and connects to the database. TearDown
// resets the two globals the prompts write, so a mode or search text set by one test is not seen
// by the next.
class Relatorios : public TesteBanco {
 protected:
  void SetUp() override {
    TesteBanco::SetUp();
    Dados::DefineEmpresa("Nome", "ESTACIONAMENTO CENTRAL");
    ConectaADO::ConectaBanco();
  }
  void TearDown() override {
    ModGloboVar::OpcaoRelatorio = 0;
    ModGloboVar::PesquisaRelatorio.clear();
    TesteBanco::TearDown();
  }
  static void Mensalista(const char* nome, const QDateTime& vencto, qint64 centavos, const char* status,
                         const char* pago = "NÃO") {
    // Phone, plate and brand are fixed; only name, due date, monthly value, status and the paid
    // flag vary. The paid flag defaults to NÃO, read from UTF-8.
    Conexao.Execute(
        "Insert Into Mensalidades (Nome, Fone, Placa, Marca, DataVencto, ValorMens, Status, Pago) "
        "Values (?, '3333-4444', 'AAA1111', 'FIAT', ?, ?, ?, ?)",
        {nome, vencto, R(centavos), status, QString::fromUtf8(pago)});
  }
  static void Pagamento(const QDateTime& d, const char* nome, qint64 centavos) {
    // Every payment has CodMens 1 and no services, so Mensalidade and Valor carry the same amount.
    Conexao.Execute(
        "Insert Into HistMensalistas (DataMov, CodMens, Mensalista, Placa, Mensalidade, Servicos, Valor) "
        "Values (?, 1, ?, 'AAA1111', ?, 0, ?)",
        {d, nome, R(centavos), R(centavos)});
  }
  static void Periodo(const char* operador, const QDateTime& fechamento, qint64 centavos) {
    // The period opened an hour before it closed. Status is true only when the closing time is
    // valid, so a default QDateTime gives a period that is still open.
    Conexao.Execute("Insert Into MovCaixa (Operador, Abertura, Fechamento, Movto, Status) Values (?, ?, ?, ?, ?)",
                    {operador, fechamento.addSecs(-3600), fechamento, R(centavos), fechamento.isValid()});
  }
  static void Estadia(const char* placa, const QDateTime& entrada, const QDateTime& saida,
                      const char* permanencia = "1 Horas :0 Minutos") {
    // DataMov is the entry time, and ControleSaida is true only when an exit time is given;
    // ticket, operator, mode, model and colour are fixed.
    Conexao.Execute(
        "Insert Into Movto (DataMov, NTicket, Operador, Placa, Entrada, Saida, Modalidade, Permanencia, Modelo, "
        "Cor, ControleSaida) Values (?, 1, 'ADMIN', ?, ?, ?, 'AVULSO', ?, '12345', '777', ?)",
        {entrada, placa, entrada, saida, permanencia, saida.isValid()});
  }
  static void Servico(const QDateTime& d, const char* placa, const char* servico, qint64 centavos,
                      const char* cliente = "JOAO", const char* fone = "99887766") {
    // Ticket, order number and service id are fixed at 1, 7 and 1, with a default client and
    // phone.
    Conexao.Execute(
        "Insert Into HistServicos (DataMov, NTicket, Pedido, Placa, IdServ, Servico, Valor, Cliente, Fone) "
        "Values (?, 1, 7, ?, 1, ?, ?, ?, ?)",
        {d, placa, servico, R(centavos), cliente, fone});
  }
  static void Convenio(const QDateTime& d, const char* empresa, const char* placa, qint64 centavos) {
    // The car entered an hour before d and left at d, with a fixed period text.
    Conexao.Execute(
        "Insert Into HistConvenio (DataMov, Empresa, Periodo, Placa, Entrada, Saida, Valor) "
        "Values (?, ?, '02:00', ?, ?, ?, ?)",
        {d, empresa, placa, d.addSecs(-3600), d, R(centavos)});
  }
  static void Despesa(int codigo, const QDateTime& d, const char* desc, qint64 centavos) {
    // The caller gives Codigo, so expense rows keep a known code.
    Conexao.Execute("Insert Into Despesa (Codigo, DataMov, Desc, Valor) Values (?, ?, ?, ?)",
                    {codigo, d, desc, R(centavos)});
  }
  // The texts of one column of the report window's rows.
  static QStringList Coluna(frmRelatorio* f, const char* coluna) {
    // Finds the column's position by name and formats each cell through Campo with that column's
    // type. Dates therefore come out as dd/MM/yyyy and date-times with hh:mm:ss, as the
    // expectations spell them.
    QStringList r;
    MotorRelatorio::Tabela& t = f->Dados();
    const int i = t.Indice(coluna);
    for (int n = 0; n < t.NumLinhas(); ++n) {
      const auto& l = t.Linha(n);
      r << Campo(t.tipos[i], l[i], coluna).Texto();
    }
    return r;
  }
  // Caption of a named control in the window's current layout, as the report filled it in.
  static QString Legenda(frmRelatorio* f, const char* controle) { return f->LayoutAtual().Ctl(controle).legenda; }
};

// ---------------------------------------------------------------- selections

TEST_F(Relatorios, EachProcedureSelectsOrdersTitlesAndTotals) {
  // ANA's due date is the current day for these checks, which is why the previous-month reports
  // below say MES 11 and select November rows of any year.
  Mensalista("BRUNO", M(2026, 12, 20), 15000, "ATIVO");
  Mensalista("ANA", M(2026, 12, 14), 10000, "ATIVO");          // due today: not overdue
  Mensalista("CARLA", M(2026, 11, 1), 8000, "INATIVO", "SIM");  // inactive and marked paid, overdue
  Mensalista("DIEGO", M(2026, 12, 13), 12000, "ATIVO", "SIM");  // marked paid, overdue
  Pagamento(M(2026, 5, 10), "ANA", 10000);
  Pagamento(M(2025, 5, 3), "BRUNO", 15000);
  Pagamento(M(2026, 5, 20), "ANA", -10000);  // a cancellation
  Pagamento(M(2026, 10, 5), "ANA", 9000);
  Pagamento(M(2026, 1, 15), "ANA", 5000);
  // The still-open period and the December one fall outside every November selection.
  Periodo("JOSE", M(2026, 11, 10, 18), 20000);
  Periodo("MARIA", M(2025, 11, 2, 18), 5000);
  Periodo("ABERTO", QDateTime(), 700);
  Periodo("DEZ", M(2026, 12, 1, 18), 900);
  // NOV2026 appears twice: once wholly in November, and once entering on 31 October and leaving on
  // 1 November. The previous-month yard report counts the second one by its exit.
  Estadia("NOV2026", M(2026, 11, 3, 8), M(2026, 11, 3, 9));
  Estadia("NOV2025", M(2025, 11, 20, 8), M(2025, 11, 20, 9));
  // CANCEL keeps its row in the November yard report and comes last, because its exit on the 4th
  // is the latest. Yard reports carry no total.
  Estadia("CANCEL", M(2026, 11, 4, 8), M(2026, 11, 4, 8, 5), "CANCELADO");
  // NOPATIO has no exit yet and appears in none of the yard reports below.
  Estadia("NOPATIO", M(2026, 11, 30, 8), QDateTime());
  Estadia("DEZ2026", M(2026, 12, 2, 8), M(2026, 12, 2, 9));
  Estadia("NOV2026", M(2026, 10, 31, 22), M(2026, 11, 1, 1));
  // November services are LAVAGEM 30 + CERA 20 = 50. The search text 11/05/2026 finds the same
  // two, so the date search reads month first. ABC1234 adds December's POLIMENTO for 80, and so
  // does the lower-case pattern abc12%. %98_6 matches only XYZ9876.
  Servico(M(2026, 11, 5), "ABC1234", "LAVAGEM", 3000);
  Servico(M(2026, 11, 5), "XYZ9876", "CERA", 2000, "12345", "4444");
  Servico(M(2026, 12, 1), "ABC1234", "POLIMENTO", 5000);
  // November agreements total 10 + 15 + 7 = 32. Searching AB takes ABC LTDA and ABRIL SA across
  // both months, 10 + 15 + 10 = 35, and leaves XYZ out.
  Convenio(M(2026, 11, 3), "ABC LTDA", "CON0001", 1000);
  Convenio(M(2026, 11, 4), "ABRIL SA", "CON0002", 1500);
  Convenio(M(2026, 11, 5), "XYZ", "CON0003", 700);
  Convenio(M(2026, 12, 1), "ABC LTDA", "CON0004", 1000);
  Despesa(1, M(2026, 11, 10), "LUZ", 10000);
  Despesa(2, M(2026, 11, 11), "ESTORNO", -2000);
  Despesa(3, M(2026, 10, 1), "AGUA", 3000);

  // One report run: how to start it, the layout and window title it must show, the page heading in
  // Label1, one column's expected values in order, and, when totalLabel is set, the label holding
  // the total.
  struct Caso {
    const char* nome;
    std::function<void()> roda;
    const char* layout;
    const char* janela;
    QString pagina;
    const char* coluna;
    QStringList linhas;
    const char* totalLabel;  // nullptr: no total
    const char* total;
  };
  // The prompts' text box is read by three procedures: open one and type.
  auto comPrompt = [](int modo, const QString& texto, void (*proc)()) {
    return [=] {
      ModGloboVar::OpcaoRelatorio = static_cast<qint16>(modo);
      frmSelRelat* f = JanelaUnica<frmSelRelat>::Obtem();
      f->txtPesq->setText(texto);
      proc();
      f->close();
    };
  };
  // Procedures fed from the services prompt or an input box read PesquisaRelatorio directly, so
  // only the global is set.
  auto comPesquisa = [](const QString& texto, void (*proc)()) {
    return [=] {
      ModGloboVar::PesquisaRelatorio = texto;
      proc();
    };
  };
  // Totals traced. Active: ANA 100 + BRUNO 150 + DIEGO 120 = 370. Overdue takes CARLA 80 + DIEGO
  // 120 = 200 whatever their status or paid flag, but not ANA, who is due today. Month 5 sums May
  // of every year: 150 + 100 − 100 = 150. Cash takes both Novembers, MARIA 50 + JOSE 200 = 250,
  // ordered by closing. Expenses: LUZ 100 − ESTORNO 20 = 80.
  const std::vector<Caso> casos = {
      {"ativos", ModRelatorios::RelMensAtivos, "DRMens", "LISTA GERAL MENSALISTAS ATIVOS",
       "LISTA GERAL MENSALISTAS ATIVOS", "Nome", {"ANA", "BRUNO", "DIEGO"}, "Label9", "Total : R$ 370,00"},
      {"inativos", ModRelatorios::RelMensInativos, "DRMens", "LISTA GERAL MENSALISTAS INATIVOS",
       "LISTA GERAL MENSALISTAS INATIVOS", "Nome", {"CARLA"}, "Label9", "Total : R$ 80,00"},
      {"atraso", ModRelatorios::RelMensAtraso, "DRMens", "LISTA MENSALISTAS EM ATRASO", "LISTA MENSALISTAS EM ATRASO",
       "Nome", {"CARLA", "DIEGO"}, "Label9", "Total : R$ 200,00"},
      {"fatura 5", comPrompt(1, "5", ModRelatorios::RelFaturaMensMes), "DRFaturaMens",
       "FATURAMENTO MENSALISTAS NO MES", "FATURAMENTO MENSALISTAS NO MES 5", "DataMov",
       {"03/05/2025", "10/05/2026", "20/05/2026"}, "Label9", "Total : R$ 150,00"},
      {"fatura 1", comPrompt(1, "1", ModRelatorios::RelFaturaMensMes), "DRFaturaMens",
       "FATURAMENTO MENSALISTAS NO MES", "FATURAMENTO MENSALISTAS NO MES 1", "DataMov", {"15/01/2026"}, "Label9",
       "Total : R$ 50,00"},
      {"caixa", ModRelatorios::RelCaixaMesAnterior, "DRCaixa", "MOVIMENTO CAIXA MES 11", "MOVIMENTO CAIXA MES 11",
       "Operador", {"MARIA", "JOSE"}, "Label6", "Total : R$ 250,00"},
      {"patio", ModRelatorios::RelPatioMesAnterior, "DRPatio", "MOVIMENTO PATIO MES 11", "MOVIMENTO PATIO MES 11",
       "Placa", {"NOV2025", "NOV2026", "NOV2026", "CANCEL"}, nullptr, nullptr},
      {"patio data", comPrompt(2, "03/11/2026", ModRelatorios::RelPatioPorData), "DRPatio", "MOVIMENTO PATIO POR DATA",
       "MOVIMENTO PATIO POR DATA 03/11/2026", "Placa", {"NOV2026"}, nullptr, nullptr},
      {"patio placa", comPrompt(3, "NOV2026", ModRelatorios::RelPatioPorPlaca), "DRPatio",
       "MOVIMENTO PATIO POR N. DE PLACA", "MOVIMENTO PATIO POR N. DE PLACA NOV2026", "Entrada",
       {"31/10/2026 22:00:00", "03/11/2026 08:00:00"}, nullptr, nullptr},
      {"patio padrao", comPrompt(3, "NOV%", ModRelatorios::RelPatioPorPlaca), "DRPatio",
       "MOVIMENTO PATIO POR N. DE PLACA", "MOVIMENTO PATIO POR N. DE PLACA NOV%", "Placa",
       {"NOV2025", "NOV2026", "NOV2026"}, nullptr, nullptr},
      {"servicos", ModRelatorios::RelServicosMesAnterior, "DRServicos", "LISTA SERVIÇOS MES ANTERIOR",
       "LISTA SERVIÇOS MES ANTERIOR", "Servico", {"LAVAGEM", "CERA"}, "Label7", "Total : R$ 50,00"},
      {"servicos data", comPesquisa("11/05/2026", ModRelatorios::RelServicosPorData), "DRServicos",
       "LISTA SERVIÇOS POR DATA", "LISTA SERVIÇOS POR DATA", "Servico", {"LAVAGEM", "CERA"}, "Label7",
       "Total : R$ 50,00"},
      {"servicos placa", comPesquisa("ABC1234", ModRelatorios::RelServicosPorPlaca), "DRServicos",
       "LISTA SERVIÇOS POR PLACA", "LISTA SERVIÇOS POR PLACA", "Servico", {"LAVAGEM", "POLIMENTO"}, "Label7",
       "Total : R$ 80,00"},
      {"servicos placa minuscula", comPesquisa("abc12%", ModRelatorios::RelServicosPorPlaca), "DRServicos",
       "LISTA SERVIÇOS POR PLACA", "LISTA SERVIÇOS POR PLACA", "Servico", {"LAVAGEM", "POLIMENTO"}, "Label7",
       "Total : R$ 80,00"},
      {"servicos placa curinga", comPesquisa("%98_6", ModRelatorios::RelServicosPorPlaca), "DRServicos",
       "LISTA SERVIÇOS POR PLACA", "LISTA SERVIÇOS POR PLACA", "Servico", {"CERA"}, "Label7", "Total : R$ 20,00"},
      {"convenios", ModRelatorios::RelConveniosMesAnterior, "DRConvenio", "MOVIMENTO CONVENIOS MES 11",
       "MOVIMENTO CONVENIOS MES 11", "Empresa", {"ABC LTDA", "ABRIL SA", "XYZ"}, "Label9", "Total : R$ 32,00"},
      {"convenio AB", comPesquisa("AB", ModRelatorios::RelConvenioPorEmpresa), "DRConvenio",
       "MOVIMENTO CONVENIOS POR EMPRESA", "MOVIMENTO CONVENIOS POR EMPRESA", "Placa",
       {"CON0001", "CON0002", "CON0004"}, "Label9", "Total : R$ 35,00"},
      {"despesas", ModRelatorios::RelDespesasMesAnterior, "DRDespesas", "DESPESA DO MES ANTERIOR ",
       "DESPESAS DO MES 11", "Desc", {"LUZ", "ESTORNO"}, "Label7", "Total : R$ 80,00"},
  };
  // Each case must raise no message box. processEvents after close runs whatever the close queued
  // before the next case starts.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    c.roda();
    EXPECT_TRUE(caixas->Textos().isEmpty()) << caixas->Textos().join('|').toStdString();
    frmRelatorio* f = frmRelatorio::Janela(c.layout);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), QString::fromUtf8(c.janela));
    EXPECT_EQ(Legenda(f, "Label1"), c.pagina);
    EXPECT_EQ(Coluna(f, c.coluna), c.linhas);
    if (c.totalLabel) EXPECT_EQ(Legenda(f, c.totalLabel), c.total);
    // The page the operator sees carries the same title and company.
    const auto p = f->Pagina(1);
    bool titulo = false, empresa = false;
    for (const auto& i : p.itens) {
      titulo |= i.nome == "Label1" && i.texto == c.pagina;
      empresa |= i.texto == "ESTACIONAMENTO CENTRAL";
    }
    EXPECT_TRUE(titulo && empresa);
    f->close();
    QCoreApplication::processEvents();
  }
}

// For six layouts, checks each heading label's caption, the column each text box is bound to, and
// the label carrying the company, which differs between layouts.
TEST_F(Relatorios, HeadingsAndBindingsOfEachLayout) {
  struct Caso {
    void (*roda)();
    const char* layout;
    std::vector<std::pair<const char*, const char*>> titulos;  // label, caption
    std::vector<std::pair<const char*, const char*>> caixas;   // box, column
    const char* empresa;
  };
  const Caso casos[] = {
      {ModRelatorios::RelMensAtivos, "DRMens",
       {{"Label2", "CODIGO"}, {"Label3", "NOME"}, {"Label4", "FONE"}, {"Label5", "PLACA"}, {"Label6", "MARCA"},
        {"Label7", "VENCTO"}, {"Label8", "VALOR"}},
       {{"Text1", "CodMens"}, {"Text2", "Nome"}, {"Text3", "Fone"}, {"Text4", "Placa"}, {"Text5", "Marca"},
        {"Text6", "DataVencto"}, {"Text7", "ValorMens"}},
       "Label10"},
      {ModRelatorios::RelCaixaMesAnterior, "DRCaixa",
       {{"Label2", "OPERADOR"}, {"Label3", "ABERTURA"}, {"Label4", "FECHAMENTO"}, {"Label5", "MOVIMENTO"}},
       {{"Text1", "Operador"}, {"Text2", "Abertura"}, {"Text3", "Fechamento"}, {"Text4", "Movto"}},
       "Label7"},
      {ModRelatorios::RelPatioMesAnterior, "DRPatio",
       {{"Label2", "OPERADOR"}, {"Label3", "PLACA"}, {"Label4", "ENTRADA"}, {"Label5", "SAIDA"},
        {"Label6", "MODALIDADE"}, {"Label7", "PERMANENCIA"}, {"Label8", "MODELO"}, {"Label9", "COR"}},
       {{"Text1", "Operador"}, {"Text2", "Placa"}, {"Text3", "Entrada"}, {"Text4", "Saida"}, {"Text5", "Modalidade"},
        {"Text6", "Permanencia"}, {"Text7", "Modelo"}, {"Text8", "Cor"}},
       "Label10"},
      {ModRelatorios::RelServicosMesAnterior, "DRServicos",
       {{"Label2", "DATA"}, {"Label3", "PEDIDO"}, {"Label4", "PLACA"}, {"Label5", "SERVIÇO"}, {"Label6", "VALOR"},
        {"Label11", "CLIENTE"}, {"Label12", "FONE"}},
       {{"Text1", "DataMov"}, {"Text2", "Pedido"}, {"Text3", "Placa"}, {"Text4", "Servico"}, {"Text5", "Valor"},
        {"Text6", "Cliente"}, {"Text7", "Fone"}},
       "Label8"},
      {ModRelatorios::RelConveniosMesAnterior, "DRConvenio",
       {{"Label2", "DATA"}, {"Label3", "EMPRESA"}, {"Label4", "PERIODO"}, {"Label5", "PLACA"}, {"Label6", "ENTRADA"},
        {"Label7", "SAIDA"}, {"Label8", "VALOR"}},
       {{"Text1", "DataMov"}, {"Text2", "Empresa"}, {"Text3", "Periodo"}, {"Text4", "Placa"}, {"Text5", "Entrada"},
        {"Text6", "Saida"}, {"Text7", "Valor"}},
       "Label10"},
      {ModRelatorios::RelDespesasMesAnterior, "DRDespesas",
       {{"Label2", "COD."}, {"Label3", "DATA"}, {"Label4", "DESCRIÇÃO"}, {"Label5", "VALOR"}},
       {{"Text1", "Codigo"}, {"Text2", "DataMov"}, {"Text3", "Desc"}, {"Text4", "Valor"}},
       "Label8"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.layout);
    c.roda();
    frmRelatorio* f = frmRelatorio::Janela(c.layout);
    ASSERT_TRUE(f);
    // fromUtf8 because some captions carry Ç or Ã.
    for (auto [rotulo, titulo] : c.titulos) EXPECT_EQ(Legenda(f, rotulo), QString::fromUtf8(titulo)) << rotulo;
    for (auto [caixa, coluna] : c.caixas) EXPECT_EQ(f->LayoutAtual().Ctl(caixa).coluna, coluna) << caixa;
    EXPECT_EQ(Legenda(f, c.empresa), "ESTACIONAMENTO CENTRAL");
  }
  // The monthly payments' headings.
  ModGloboVar::OpcaoRelatorio = 1;
  JanelaUnica<frmSelRelat>::Obtem()->txtPesq->setText("5");
  ModRelatorios::RelFaturaMensMes();
  frmRelatorio* f = frmRelatorio::Janela("DRFaturaMens");
  ASSERT_TRUE(f);
  const char* esperados[] = {"DATA", "COD.", "MENSALISTA", "PLACA", "MENSALIDADE", "SERVIÇOS", "VALOR"};
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(Legenda(f, QString("Label%1").arg(i + 2).toLatin1().constData()), QString::fromUtf8(esperados[i]));
}

TEST_F(Relatorios, JanuaryReportsSelectDecemberAndSayTwelve) {
  // With the clock on 10 January 2027 the previous month is December, of every year: DEZ25 20 +
  // DEZ26 10 = 30, ordered by closing, with January left out.
  Relogio::Fixa(M(2027, 1, 10, 9));
  Periodo("DEZ26", M(2026, 12, 20, 18), 1000);
  Periodo("DEZ25", M(2025, 12, 20, 18), 2000);
  Periodo("JAN", M(2027, 1, 5, 18), 4000);
  ModRelatorios::RelCaixaMesAnterior();
  frmRelatorio* f = frmRelatorio::Janela("DRCaixa");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->windowTitle(), "MOVIMENTO CAIXA MES 12");
  EXPECT_EQ(Coluna(f, "Operador"), (QStringList{"DEZ25", "DEZ26"}));
  EXPECT_EQ(Legenda(f, "Label6"), "Total : R$ 30,00");
}

TEST_F(Relatorios, MonthOneNeverMatchesTenToTwelveAndATextThatIsNoNumberSelectsNothing) {
  Pagamento(M(2026, 10, 1), "A", 100);
  Pagamento(M(2026, 11, 1), "B", 100);
  Pagamento(M(2026, 12, 1), "C", 100);
  Pagamento(M(2026, 1, 1), "D", 100);
  // The month is compared as a number, not as text. 1 never picks October to December, 01 and "1 "
  // still give January's single row, and "1:" or 13 give none.
  for (auto [texto, quantos] : {std::pair{"1", 1}, {"01", 1}, {"1 ", 1}, {"1:", 0}, {"13", 0}}) {
    SCOPED_TRACE(texto);
    ModGloboVar::OpcaoRelatorio = 1;
    JanelaUnica<frmSelRelat>::Obtem()->txtPesq->setText(texto);
    ModRelatorios::RelFaturaMensMes();
    frmRelatorio* f = frmRelatorio::Janela("DRFaturaMens");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Dados().NumLinhas(), quantos);
  }
}

TEST_F(Relatorios, EmptySelectionShowsHeadingsAndAZeroTotal) {
  // With no inactive customers the report still lays out one page, with headings and a zero total.
  ModRelatorios::RelMensInativos();
  frmRelatorio* f = frmRelatorio::Janela("DRMens");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->Dados().NumLinhas(), 0);
  EXPECT_EQ(Legenda(f, "Label9"), "Total : R$ 0,00");
  EXPECT_EQ(f->NumeroPaginas(), 1);
  QStringList textos;
  for (const auto& i : f->Pagina(1).itens) textos << i.texto;
  EXPECT_TRUE(textos.contains("CODIGO"));
  EXPECT_TRUE(textos.contains("Total : R$ 0,00"));
  // A plate without stays: no detail line and no total line.
  ModGloboVar::OpcaoRelatorio = 3;
  JanelaUnica<frmSelRelat>::Obtem()->txtPesq->setText("NADA");
  ModRelatorios::RelPatioPorPlaca();
  frmRelatorio* p = frmRelatorio::Janela("DRPatio");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->Dados().NumLinhas(), 0);
  for (const auto& i : p->Pagina(1).itens) EXPECT_FALSE(i.texto.startsWith("Total")) << i.texto.toStdString();
}

TEST_F(Relatorios, TwoMonthlyCustomerListsInARowLeaveOneWindowShowingTheSecond) {
  // ANA's due date has passed and BIA's has not, so the overdue list keeps only ANA. Both lists
  // use the DRMens layout, and the second fills the same window instead of opening another.
  Mensalista("ANA", M(2026, 12, 1), 10000, "ATIVO");
  Mensalista("BIA", M(2026, 12, 30), 10000, "ATIVO");
  ModRelatorios::RelMensAtivos();
  frmRelatorio* primeira = frmRelatorio::Janela("DRMens");
  ModRelatorios::RelMensAtraso();
  EXPECT_EQ(frmRelatorio::Janela("DRMens"), primeira);
  EXPECT_EQ(primeira->windowTitle(), "LISTA MENSALISTAS EM ATRASO");
  EXPECT_EQ(Coluna(primeira, "Nome"), QStringList{"ANA"});
  int janelas = 0;
  // Each bool adds 0 or 1, counting the visible top-level report windows.
  for (QWidget* w : QApplication::topLevelWidgets()) janelas += qobject_cast<frmRelatorio*>(w) && w->isVisible();
  EXPECT_EQ(janelas, 1);
}

TEST_F(Relatorios, ReportKeepsItsRowsWhenTheSharedCursorIsReopenedAndTheTableChanges) {
  // More stays than one page, spread over two Novembers: the window shows
  // page 1 at once and reads the others later.
  for (int i = 0; i < 150; ++i)
    Estadia(qPrintable(QString("P%1").arg(i, 3, 10, QChar('0'))), M(2025 + i % 2, 11, 1 + i / 10, 8),
            M(2025 + i % 2, 11, 1 + i / 10, 9, i % 60));
  // Stay i goes to 2025 when i is even and to 2026 when odd, on day 1 + i / 10, leaving at
  // 09:i%60. Ordered by exit, the 75 even stays come first, starting with P000 (day 1, 09:00); the
  // first 2026 stay, P001 (day 1, 09:01), lands at index 75.
  ModRelatorios::RelPatioMesAnterior();
  frmRelatorio* f = frmRelatorio::Janela("DRPatio");
  ASSERT_TRUE(f);
  ASSERT_EQ(f->Dados().NumLinhas(), 150);
  EXPECT_GE(f->NumeroPaginas(), 3);
  // Another window reconnects and the table changes before the last pages are seen.
  ConectaADO::ConectaBanco();
  Conexao.Execute("Delete From Movto Where Placa Like 'P1%'");
  Estadia("NOVA", M(2026, 11, 30, 8), M(2026, 11, 30, 9));
  // rsMovto is reopened on the changed table, but the report's rows must not follow it: the
  // deleted P1xx plates are still listed and NOVA is not.
  rsMovto.Open("Select * From Movto Where Placa = ?", Conexao, {"NOVA"});
  const QStringList placas = Coluna(f, "Placa");
  ASSERT_EQ(placas.size(), 150);
  EXPECT_FALSE(placas.contains("NOVA"));
  EXPECT_TRUE(placas.contains("P149"));
  // Ordered by exit: every November of 2025 before those of 2026.
  EXPECT_EQ(placas.first(), "P000");
  EXPECT_EQ(placas.at(75), "P001");
  // Showing the last page lays it out, and the report's final item reads FIM.
  f->MostraPagina(f->NumeroPaginas());
  bool fim = false;
  for (const auto& i : f->Pagina(f->NumeroPaginas()).itens) fim |= i.texto == "FIM";
  EXPECT_TRUE(fim);
}

TEST_F(Relatorios, MonthSelectionStillWorksWhenTheColumnHoldsSomethingElseThanADate) {
  Periodo("BOM", M(2026, 11, 10, 18), 1000);
  // A row whose opening is NULL and whose closing is the text x must be skipped by the month test,
  // without making the selection fail.
  Conexao.Execute(
      "Insert Into MovCaixa (Operador, Abertura, Fechamento, Movto, Status) Values ('RUIM', NULL, 'x', 5, 1)");
  ModRelatorios::RelCaixaMesAnterior();
  frmRelatorio* f = frmRelatorio::Janela("DRCaixa");
  ASSERT_TRUE(f);
  EXPECT_EQ(Coluna(f, "Operador"), QStringList{"BOM"});
}

TEST_F(Relatorios, ServicesByDateWithEmptyOrInvalidValueAndCompanyWithCancelledBoxOpenNothing) {
  Servico(M(2026, 11, 5), "ABC1234", "LAVAGEM", 3000);
  // None of these is a full valid date, so no window opens, and the check at the end shows none of
  // them raised a message.
  for (const char* valor : {"", "99/99/2026", "05/11/2026x", "abc"}) {
    ModGloboVar::PesquisaRelatorio = valor;
    ModRelatorios::RelServicosPorData();
    EXPECT_EQ(frmRelatorio::Janela("DRServicos"), nullptr) << valor;
  }
  ModGloboVar::PesquisaRelatorio.clear();
  // An empty company search opens no window.
  ModRelatorios::RelConvenioPorEmpresa();
  EXPECT_EQ(frmRelatorio::Janela("DRConvenio"), nullptr);
  // Services by plate with an empty box opens a report without rows.
  ModRelatorios::RelServicosPorPlaca();
  ASSERT_TRUE(frmRelatorio::Janela("DRServicos"));
  EXPECT_EQ(frmRelatorio::Janela("DRServicos")->Dados().NumLinhas(), 0);
  EXPECT_TRUE(caixas->Textos().isEmpty());
}

TEST_F(Relatorios, FailuresAreLoggedToldAndOpenNoWindow) {
  struct Caso {
    const char* nome;
    std::function<void()> prepara;
    void (*roda)();
    const char* layout;
    const char* origem;
  };
  // Three failures: the expenses table is gone; a November service row has no Valor, so the
  // total's sum is empty; or the company table is empty and its recordset is reopened. Each must
  // open no window, show exactly one information message and write the procedure's name to the
  // error log.
  const Caso casos[] = {
      {"selection", [] { Conexao.Execute("Drop Table Despesa"); }, ModRelatorios::RelDespesasMesAnterior, "DRDespesas",
       "RelDespesasMesAnterior"},
      {"empty sum",
       [] {
         Conexao.Execute("Insert Into HistServicos (DataMov, Placa, Servico) Values ('2026-11-05 00:00:00', 'A', 'X')");
       },
       ModRelatorios::RelServicosMesAnterior, "DRServicos", "RelServicosMesAnterior"},
      {"no settings row",
       [] {
         Conexao.Execute("Delete From Empresa");
         rsEmpresa.Close();
         rsEmpresa.Open("Select * From Empresa", Conexao);
       },
       ModRelatorios::RelMensAtivos, "DRMens", "RelMensAtivos"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // The recorded messages are cleared and the log file removed, so each case is checked against
    // its own message and log entry only.
    caixas->Limpa();
    QFile::remove(Config::CaminhoLogErros());
    c.prepara();
    c.roda();
    EXPECT_EQ(frmRelatorio::Janela(c.layout), nullptr);
    ASSERT_EQ(caixas->Mostradas().size(), 1u);
    EXPECT_TRUE(caixas->Mostradas()[0].texto.startsWith(QString::fromUtf8("Não foi possível montar o relatório")));
    EXPECT_EQ(caixas->Mostradas()[0].icone, Icone::Informacao);
    QFile log(Config::CaminhoLogErros());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains(c.origem));
  }
}

// ---------------------------------------------------------------- prompts

class Prompts : public Relatorios {
 protected:
  frmSelRelat* Abre(int modo) {
    // The mode is set before Obtem because the caption follows the mode seen when the window first
    // comes up. A later mode change keeps the old caption, as a test below shows.
    ModGloboVar::OpcaoRelatorio = static_cast<qint16>(modo);
    frmSelRelat* f = JanelaUnica<frmSelRelat>::Obtem();
    Janelas::MostraSemModal(f);
    return f;
  }
};

TEST_F(Prompts, CaptionsByModeAndTheMonthKeyFilter) {
  frmSelRelat* f = Abre(1);
  EXPECT_EQ(f->windowTitle(), "DIGITE O NR. DO MES");
  EXPECT_EQ(f->Frame1->title(), "Ex: Janeiro = 1, etc..");
  EXPECT_EQ(f->cmdOK->text(), "&OK");
  EXPECT_EQ(f->cmdSair->text(), "&Sair");
  // Month mode keeps digits and spaces and drops letters, dashes and slashes, so 1a-2/ x becomes
  // "12 ". Backspace then clears the whole box, not one character.
  QTest::keyClicks(f->txtPesq, "1a-2/ x");
  EXPECT_EQ(f->txtPesq->text(), "12 ");
  QTest::keyClick(f->txtPesq, Qt::Key_Backspace);
  EXPECT_EQ(f->txtPesq->text(), "");
  f->close();
  EXPECT_EQ(ModGloboVar::OpcaoRelatorio, 0);
  // Date and plate modes have their own captions and an empty frame title.
  for (auto [modo, titulo] : {std::pair{2, "DIGITE A DATA"}, {3, "DIGITE A PLACA"}}) {
    frmSelRelat* g = Abre(modo);
    EXPECT_EQ(g->windowTitle(), titulo);
    EXPECT_EQ(g->Frame1->title(), "");
    g->close();
    QCoreApplication::processEvents();
  }
}

TEST_F(Prompts, DateModeInsertsTheSlashesAndBackspaceEmpties) {
  frmSelRelat* f = Abre(2);
  // A slash is added after the second and fourth digits, so 15032026 becomes 15/03/2026. Backspace
  // clears everything, even with the cursor moved left.
  QTest::keyClicks(f->txtPesq, "15032026");
  EXPECT_EQ(f->txtPesq->text(), "15/03/2026");
  QTest::keyClick(f->txtPesq, Qt::Key_Left);
  QTest::keyClick(f->txtPesq, Qt::Key_Backspace);
  EXPECT_EQ(f->txtPesq->text(), "");
  // A typed slash is kept in date mode, so 5 then / gives 5//. Letters are still dropped.
  QTest::keyClicks(f->txtPesq, "5/");
  EXPECT_EQ(f->txtPesq->text(), "5//");
  QTest::keyClick(f->txtPesq, Qt::Key_Backspace);
  QTest::keyClicks(f->txtPesq, "1a");
  EXPECT_EQ(f->txtPesq->text(), "1");
}

TEST_F(Prompts, PlateModeUpperCasesAndDropsTheDash) {
  frmSelRelat* f = Abre(3);
  // Plate mode upper-cases letters, drops the dash and keeps spaces. Here Backspace removes a
  // single character.
  QTest::keyClicks(f->txtPesq, "abc-12 4");
  EXPECT_EQ(f->txtPesq->text(), "ABC12 4");
  QTest::keyClick(f->txtPesq, Qt::Key_Backspace);
  EXPECT_EQ(f->txtPesq->text(), "ABC12 ");
}

TEST_F(Prompts, OkOnAnEmptyBoxDoesNothingAndSairClosesWithoutAReport) {
  frmSelRelat* f = Abre(3);
  // OK on an empty box leaves the prompt open and runs nothing, and so do Escape and Return typed
  // into the box. Sair closes it, resets the mode and runs nothing even with text in the box.
  f->cmdOK->click();
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(frmRelatorio::Janela("DRPatio"), nullptr);
  QTest::keyClick(f->txtPesq, Qt::Key_Escape);
  QTest::keyClick(f->txtPesq, Qt::Key_Return);
  EXPECT_TRUE(f->isVisible());
  QTest::keyClicks(f->txtPesq, "ABC");
  f->cmdSair->click();
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(ModGloboVar::OpcaoRelatorio, 0);
  EXPECT_EQ(frmRelatorio::Janela("DRPatio"), nullptr);
}

TEST_F(Prompts, OkInDateModeRewritesTheDateAndRunsTheYardReport) {
  Estadia("DIA5", M(2026, 3, 5, 8), M(2026, 3, 5, 9));
  Estadia("DIA6", M(2026, 3, 6, 8), M(2026, 3, 6, 9));
  frmSelRelat* f = Abre(2);
  f->txtPesq->setText("5/3/2026");  // set whole: typed, "5/" would get a second slash
  // OK pads day and month to two digits, as the heading 05/03/2026 shows. It selects only the 5
  // March stay, then closes the prompt and resets the mode.
  f->cmdOK->click();
  frmRelatorio* r = frmRelatorio::Janela("DRPatio");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->LayoutAtual().Ctl("Label1").legenda, "MOVIMENTO PATIO POR DATA 05/03/2026");
  EXPECT_EQ(Coluna(r, "Placa"), QStringList{"DIA5"});
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(ModGloboVar::OpcaoRelatorio, 0);
}

TEST_F(Prompts, ModeSwitchedWhileOpenKeepsTheCaptionButFollowsTheNewMode) {
  Estadia("ABC1234", M(2026, 3, 5, 8), M(2026, 3, 5, 9));
  frmSelRelat* f = Abre(1);
  EXPECT_EQ(Abre(3), f);  // chosen again from "Movimento Patio Por Nr. de Placa"
  // The caption stays the month one, but the key filter and OK follow mode 3: the plate is
  // upper-cased and the yard-by-plate report runs, not the monthly payments one.
  EXPECT_EQ(f->windowTitle(), "DIGITE O NR. DO MES");
  QTest::keyClicks(f->txtPesq, "abc1234");
  EXPECT_EQ(f->txtPesq->text(), "ABC1234");
  f->cmdOK->click();
  ASSERT_TRUE(frmRelatorio::Janela("DRPatio"));
  EXPECT_EQ(frmRelatorio::Janela("DRFaturaMens"), nullptr);
}

TEST_F(Prompts, OperatorWithoutTotalAccessGetsNoReportFromAnOpenPrompt) {
  // Access is checked when OK is pressed. Every operator now set to PARCIAL gets one message
  // containing TOTAL and no report.
  frmSelRelat* f = Abre(3);
  QTest::keyClicks(f->txtPesq, "ABC");
  Conexao.Execute("Update Operador Set TipoAcesso = 'PARCIAL'");  // an operator change meanwhile
  f->cmdOK->click();
  EXPECT_EQ(frmRelatorio::Janela("DRPatio"), nullptr);
  ASSERT_EQ(caixas->Textos().size(), 1);
  EXPECT_TRUE(caixas->Textos()[0].contains("TOTAL"));
}

TEST_F(Prompts, PastedTextPassesTheKeyFilter) {
  frmSelRelat* f = Abre(2);
  // Pasted text goes through the same filter as typed keys: the letters drop out of 1a5b0326, and
  // the six digits get their slashes as 15/03/26.
  QGuiApplication::clipboard()->setText("1a5b0326");
  QTest::keySequence(f->txtPesq, QKeySequence::Paste);
  EXPECT_EQ(f->txtPesq->text(), "15/03/26");
}

// Fetches the single services prompt and shows it.
frmSelServicos* AbreServicos() {
  frmSelServicos* f = JanelaUnica<frmSelServicos>::Obtem();
  Janelas::MostraSemModal(f);
  return f;
}

TEST_F(Prompts, ServicesPromptByDateHandsOnMonthDayYear) {
  Servico(M(2026, 12, 25), "ABC1234", "LAVAGEM", 3000);
  frmSelServicos* f = AbreServicos();
  EXPECT_EQ(f->windowTitle(), QString::fromUtf8("Listar Serviços"));
  EXPECT_TRUE(f->OptPorData->isChecked());
  // Date is the choice when the prompt opens, and digits past eight are dropped. OK rewrites both
  // the box and PesquisaRelatorio as month/day/year, 12/25/2026, which RelServicosPorData reads.
  QTest::keyClicks(f->txtPesq, "25122026999");
  EXPECT_EQ(f->txtPesq->text(), "25/12/2026");
  f->cmdOK->click();
  EXPECT_EQ(ModGloboVar::PesquisaRelatorio, "12/25/2026");
  EXPECT_EQ(f->txtPesq->text(), "12/25/2026");
  frmRelatorio* r = frmRelatorio::Janela("DRServicos");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->windowTitle(), QString::fromUtf8("LISTA SERVIÇOS POR DATA"));
  EXPECT_EQ(Coluna(r, "Servico"), QStringList{"LAVAGEM"});
  EXPECT_FALSE(f->isVisible());
}

TEST_F(Prompts, ServicesPromptByPlateAndTheChoiceEmptiesTheBox) {
  Servico(M(2026, 12, 25), "ABC12", "LAVAGEM", 3000);
  frmSelServicos* f = AbreServicos();
  // Picking the plate option empties the box. Plate input is upper-cased with the dash dropped,
  // Backspace removes one character, and the box holds at most eight characters, so the W of 2XYZW
  // is lost.
  QTest::keyClicks(f->txtPesq, "12");
  f->OptPorPlaca->click();
  EXPECT_EQ(f->txtPesq->text(), "");
  QTest::keyClicks(f->txtPesq, "abc-12");
  EXPECT_EQ(f->txtPesq->text(), "ABC12");
  QTest::keyClick(f->txtPesq, Qt::Key_Backspace);
  EXPECT_EQ(f->txtPesq->text(), "ABC1");
  QTest::keyClicks(f->txtPesq, "2XYZW");
  EXPECT_EQ(f->txtPesq->text(), "ABC12XYZ");  // eight characters at most
  f->txtPesq->setText("ABC12");
  f->cmdOK->click();
  EXPECT_EQ(ModGloboVar::PesquisaRelatorio, "ABC12");
  ASSERT_TRUE(frmRelatorio::Janela("DRServicos"));
  EXPECT_EQ(frmRelatorio::Janela("DRServicos")->windowTitle(), QString::fromUtf8("LISTA SERVIÇOS POR PLACA"));
}

TEST_F(Prompts, ServicesPromptWithEmptyOrInvalidDateOrNoChoiceOpensNothing) {
  frmSelServicos* f = AbreServicos();
  // OK on an empty box closes the prompt and leaves PesquisaRelatorio empty.
  f->cmdOK->click();  // empty box
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(ModGloboVar::PesquisaRelatorio, "");
  QCoreApplication::processEvents();
  f = AbreServicos();
  // In date mode 99999 becomes 99/99/9 and is handed over as it stands; swapping month and day
  // leaves it unchanged.
  QTest::keyClicks(f->txtPesq, "99999");
  f->cmdOK->click();
  EXPECT_EQ(ModGloboVar::PesquisaRelatorio, "99/99/9");
  QCoreApplication::processEvents();
  // A window with no choice made (never shown, so the focus never chose one).
  frmSelServicos* semEscolha = JanelaUnica<frmSelServicos>::Obtem();
  semEscolha->txtPesq->setText("ABC");
  // cmdOK_Click is called directly on a prompt with neither option chosen: it runs no report and
  // shows no message.
  semEscolha->cmdOK_Click();
  EXPECT_EQ(frmRelatorio::Janela("DRServicos"), nullptr);
  EXPECT_TRUE(caixas->Textos().isEmpty());
}

TEST_F(Prompts, ServicesPromptEnterMovesOnAndEscCloses) {
  frmSelServicos* f = AbreServicos();
  f->activateWindow();
  f->txtPesq->setFocus();
  // Return in the box moves the focus on without closing the prompt, and Escape then closes it.
  QTest::keyClick(f->txtPesq, Qt::Key_Return);
  EXPECT_TRUE(f->isVisible());
  EXPECT_FALSE(f->txtPesq->hasFocus() && QApplication::focusWidget() == f->txtPesq);
  QTest::keyClick(f->txtPesq, Qt::Key_Escape);
  EXPECT_FALSE(f->isVisible());
}
}  // namespace

// ---------------------------------------------------------------- menu entries

namespace {
TEST_F(Relatorios, EntriesOfTheGeneralReportsMenuRunTheirReportsAndPrompts) {
  frmPrincipal* p = JanelaUnica<frmPrincipal>::Obtem();
  // With a main window the report windows are children of its working
  // area: each is found by its layout.
  const std::tuple<QAction*, const char*, const char*> diretos[] = {
      {p->mnuMensAtivos, "DRMens", "LISTA GERAL MENSALISTAS ATIVOS"},
      {p->mnuMensInativos, "DRMens", "LISTA GERAL MENSALISTAS INATIVOS"},
      {p->mnuMensAtraso, "DRMens", "LISTA MENSALISTAS EM ATRASO"},
      {p->mnuCaixaMesAnterior, "DRCaixa", "MOVIMENTO CAIXA MES 11"},
      {p->mnuDespesasMesAnterior, "DRDespesas", "DESPESA DO MES ANTERIOR "},
      {p->mnuPatioMesAnterior, "DRPatio", "MOVIMENTO PATIO MES 11"},
      {p->mnuServicosMesAnterior, "DRServicos", "LISTA SERVIÇOS MES ANTERIOR"},
      {p->mnuConveniosMesAnterior, "DRConvenio", "MOVIMENTO CONVENIOS MES 11"},
  };
  // Each item runs its report at once. Windows are found by layout, so the three items that share
  // DRMens are told apart by title.
  for (auto [item, layout, titulo] : diretos) {
    item->trigger();
    frmRelatorio* w = frmRelatorio::Janela(layout);
    const bool achou = w && w->windowTitle() == QString::fromUtf8(titulo);
    EXPECT_TRUE(achou) << titulo;
  }
  EXPECT_TRUE(caixas->Textos().isEmpty());

  // The monthly payments item shows the prompt as a top-level window in month mode. The plate item
  // then reuses that same prompt and switches it to mode 3.
  p->mnuFaturaMensPorMes->trigger();
  frmSelRelat* s = JanelaUnica<frmSelRelat>::Atual();
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->isVisible());
  EXPECT_TRUE(s->isWindow());
  EXPECT_EQ(s->windowTitle(), "DIGITE O NR. DO MES");
  p->mnuPatioPorPlaca->trigger();
  EXPECT_EQ(JanelaUnica<frmSelRelat>::Atual(), s);
  EXPECT_EQ(ModGloboVar::OpcaoRelatorio, 3);
  s->close();

  // The services-by-date item shows the services prompt.
  p->mnuServicosPorData->trigger();
  ASSERT_TRUE(JanelaUnica<frmSelServicos>::Atual());
  EXPECT_TRUE(JanelaUnica<frmSelServicos>::Atual()->isVisible());

  // The November agreements window left by the loop is closed first, so the lookups below see only
  // what the company search opens.
  frmRelatorio::Janela("DRConvenio")->close();
  QCoreApplication::processEvents();
  Convenio(M(2026, 11, 3), "ABC LTDA", "CON0001", 1000);
  // RespondeTexto queues AB as the input box's answer. The second run finds nothing queued, treats
  // the box as cancelled and opens no window.
  caixas->RespondeTexto("AB");
  p->mnuConvenioPorEmpresa->trigger();
  ASSERT_TRUE(frmRelatorio::Janela("DRConvenio"));
  EXPECT_EQ(frmRelatorio::Janela("DRConvenio")->windowTitle(), "MOVIMENTO CONVENIOS POR EMPRESA");
  frmRelatorio::Janela("DRConvenio")->close();
  QCoreApplication::processEvents();
  p->mnuConvenioPorEmpresa->trigger();  // cancelled input box
  EXPECT_EQ(frmRelatorio::Janela("DRConvenio"), nullptr);
}
}  // namespace

// ---------------------------------------------------------------- over the desks

namespace {
// A report run while the entry desk is open comes up above it, in front of
// every other window of the working area, with the keyboard: through the date
// prompt (typed and confirmed with its button) and straight from the menu.
TEST_F(Relatorios, ReportWindowOpensInFrontOfTheEntryDeskWithTheFocus) {
  Estadia("DIA5", M(2026, 3, 5, 8), M(2026, 3, 5, 9));
  frmPrincipal* p = JanelaUnica<frmPrincipal>::Obtem();
  p->show();
  p->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(p));

  struct Caso {
    const char* nome;
    std::function<void()> roda;
    const char* layout;
  };
  // The prompt of an item: its caption checked, the text typed, "&OK" clicked.
  auto comPrompt = [&](QAction* item, const char* titulo, const char* texto) {
    return [=] {
      item->trigger();
      frmSelRelat* s = JanelaUnica<frmSelRelat>::Atual();
      ASSERT_TRUE(s);
      // Waiting until the prompt is active makes the typed keys reach its box. The date filter
      // then turns 05032026 into 05/03/2026.
      ASSERT_TRUE(QTest::qWaitForWindowActive(s));
      EXPECT_EQ(s->windowTitle(), titulo);
      QTest::keyClicks(s->txtPesq, texto);
      QTest::mouseClick(s->cmdOK, Qt::LeftButton);
    };
  };
  const std::vector<Caso> casos = {
      {"prompt DIGITE A DATA", comPrompt(p->mnuPatioPorData, "DIGITE A DATA", "05032026"), "DRPatio"},
      {"prompt DIGITE A PLACA", comPrompt(p->mnuPatioPorPlaca, "DIGITE A PLACA", "DIA5"), "DRPatio"},
      {"menu Movimento Patio Mes Anterior", [&] { p->mnuPatioMesAnterior->trigger(); }, "DRPatio"},
      {"menu Lista Geral Mensalistas Ativos", [&] { p->mnuMensAtivos->trigger(); }, "DRMens"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // The entry desk is shown again in each case, with the main window active and the plate box
    // focused, so it is the active child when the report runs.
    frmEntrada* entrada = JanelaUnica<frmEntrada>::Obtem();
    Janelas::MostraFilho(entrada);
    p->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(p));
    entrada->txtPlaca->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(p->AreaMdi->activeSubWindow()->widget(), entrada);

    c.roda();
    // Flushing deferred deletions before the checks removes any window whose close queued its
    // deletion, such as a closed prompt.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();

    frmRelatorio* r = frmRelatorio::Janela(c.layout);
    ASSERT_TRUE(r);
    EXPECT_EQ(QApplication::activeWindow(), p);
    ASSERT_TRUE(p->AreaMdi->activeSubWindow());
    EXPECT_EQ(p->AreaMdi->activeSubWindow()->widget(), r);
    // StackingOrder lists the children with the top-most last, so the report must be the last
    // entry.
    const QList<QMdiSubWindow*> pilha = p->AreaMdi->subWindowList(QMdiArea::StackingOrder);
    ASSERT_FALSE(pilha.isEmpty());
    EXPECT_EQ(pilha.last()->widget(), r);
    QWidget* foco = QApplication::focusWidget();
    EXPECT_TRUE(foco && (foco == r || r->isAncestorOf(foco)))
        << (foco ? foco->objectName().toStdString() + " " + foco->metaObject()->className() : "no focus");
    // The report is closed and pending deletions flushed, so the next case starts without it.
    r->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  }
}
}  // namespace

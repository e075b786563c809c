// The exit moment. A stay may sit on the exit desk for a long while before
// the attendant chooses its way out; the way out measures it up to the moment
// it is chosen, and the desk's "Data/Hora Saida", the price, the stay text,
// the receipt and the stored row all agree with that moment. A payment dialog
// or an agreement exit window keeps the price it quoted while it is open.
#include <QGroupBox>
#include <QPointer>
#include <QRadioButton>

#include "AbreJanela.h"
#include "BaseSaida.h"
#include "Dados.h"
#include "frmOpcaoPagto.h"
#include "frmPagto.h"
#include "frmSaidaConv.h"
#include "frmSelConvenio.h"

using namespace DadosPatio;

namespace {

QDateTime Em(int h, int m, int s = 0) { return QDateTime(QDate(2026, 12, 14), QTime(h, m, s)); }

// The moment the road is chosen ("&Avulso", "C&onvenio"), and the moment of a
// later choice (the charging question, the services choice, the agreement
// choice), both well after the desk showed the stay at 10:00:30.
const QDateTime kEscolha = Em(11, 43);
const QDateTime kSegunda = Em(11, 45);

class MomentoSaida : public BaseSaida {
 protected:
  void SetUp() override {
    BaseSaida::SetUp();
    // First hour 5,00 and 2,00 an hour (agreement: 3,00 and 1,00), 5 minutes' tolerance.
    UsaPagtoReal();
    Conexao.Execute("Update Empresa Set Tolerancia = 5, TarifaConvenio = 1");
    Conexao.Execute("Insert Into Convenios (Empresa, DataCadastro, Periodo, ValorPeriodo, Status) "
                    "Values ('EMPRESA A', ?, '08:00', ?, 'ATIVO')",
                    {QDate(2026, 1, 5), Moeda::DeCentavos(1000)});
    Dados::InstalaImpressora();
    caixas->aoMostrar = [](const CaixaMostrada& c) -> std::optional<QString> {
      // The charging question is answered two minutes after the click.
      if (c.texto.startsWith(QStringLiteral("O sistema não está habilitado"))) Relogio::Fixa(kSegunda);
      return QStringLiteral("Sim");
    };
  }

  // The payment dialog as it comes up: what the desk and the dialog show,
  // then a payment of 100,00.
  void Paga(frmPagto* d) {
    visto << desk->txtHoraSaida->text() << d->lblMens->text() << d->txtAPagar->text();
    PagaEmDinheiro(d, "100");
  }

  // The modal windows of the roads: the services choice is answered two
  // minutes later with the option given, the payment dialog is paid.
  void Modais(QRadioButton* (*opcao)(frmOpcaoPagto*)) {
    Janelas::DefineGanchoModal([this, opcao](QWidget* w) {
      if (auto* o = qobject_cast<frmOpcaoPagto*>(w)) {
        Relogio::Fixa(kSegunda);
        opcao(o)->setChecked(true);
        QTest::mouseClick(o->cmdConfirma, Qt::LeftButton);
      } else if (auto* d = qobject_cast<frmPagto*>(w)) {
        Paga(d);
      } else {
        w->close();
      }
    });
  }

  // "C&onvenio", then the agreement choice two minutes later.
  void Convenio(bool empresa) {
    Relogio::Fixa(kEscolha);
    QTest::mouseClick(desk->cmdConv, Qt::LeftButton);
    frmSelConvenio* s = JanelaUnica<frmSelConvenio>::Atual();
    ASSERT_NE(s, nullptr);
    Relogio::Fixa(kSegunda);
    (empresa ? s->optEmpresa : s->optUsuario)->setChecked(true);
    QTest::mouseClick(s->cmdConfirma, Qt::LeftButton);
    Processa();
  }

  // The agreement exit as it comes up: what the desk and the window show;
  // then the company is chosen and the exit confirmed.
  void Credita() {
    frmSaidaConv* c = JanelaUnica<frmSaidaConv>::Atual();
    ASSERT_NE(c, nullptr);
    visto << desk->txtHoraSaida->text() << c->MensagemPadrao << c->txtTempo->text();
    c->activateWindow();
    QApplication::processEvents();
    c->lstConv->setCurrentRow(0);
    QTest::mouseClick(c->cmdConfirma, Qt::LeftButton);
    Processa();
  }

  static QStringList Estadia(const QString& placa) {
    Recordset rs;
    rs.Open("Select Saida, Permanencia, ValorCobrado, ControleSaida From Movto Where Placa = ?", Conexao, {placa});
    if (rs.Eof()) return {};
    return {rs.Fields(0).Bruto().toString(), rs.Fields(1).Texto(), rs.Fields(2).Bruto().toString(),
            rs.Fields(3).Bruto().toString()};
  }

  QStringList visto;
};

// One way out: the plate typed at the desk and the stay's whole plate, how
// the road is taken, what the desk and the road's window showed, the row
// stored (Saida, Permanencia, ValorCobrado, ControleSaida; the free exits
// write no amount) and the receipt's lines.
class PorVia;
struct Via {
  const char* nome;
  const char* digitada;
  const char* placa;
  void (*conduz)(PorVia*);
  QStringList visto;
  QStringList linha;
  QStringList recibo;
};

void PrintTo(const Via& v, std::ostream* os) { *os << v.nome; }

class PorVia : public MomentoSaida, public ::testing::WithParamInterface<Via> {
 public:
  static void Avulso(PorVia* t) {
    Relogio::Fixa(kEscolha);
    QTest::mouseClick(t->desk->cmdConfirma, Qt::LeftButton);
    Processa();
  }
  static void PagaAvulso(PorVia* t) {
    t->Modais([](frmOpcaoPagto* o) { return o->OptReceber; });
    Avulso(t);
  }
  static void Livre(PorVia* t) { Avulso(t); }
  static void SemCobranca(PorVia* t) {
    frmSaida::DefineCobrancaHabilitada(false);
    Avulso(t);
  }
  static void Debita(PorVia* t) {
    CriaPedido("MMM3333", 17, 4, {{1, "LAVAGEM", Moeda::DeCentavos(1250)}});
    t->Modais([](frmOpcaoPagto* o) { return o->OptDebitar; });
    Avulso(t);
  }
  static void RecebeServicos(PorVia* t) {
    CriaPedido("MMM3333", 17, 4, {{1, "LAVAGEM", Moeda::DeCentavos(1250)}});
    t->Modais([](frmOpcaoPagto* o) { return o->OptReceber; });
    Avulso(t);
  }
  static void Credita(PorVia* t) {
    t->Convenio(true);
    t->MomentoSaida::Credita();
  }
  static void CobraDoUsuario(PorVia* t) {
    t->Convenio(false);
    frmPagto* d = JanelaUnica<frmPagto>::Atual();
    ASSERT_NE(d, nullptr);
    t->Paga(d);
  }
};

TEST_P(PorVia, MeasuresTheStayUpToTheMomentTheWayOutIsChosen) {
  const Via& v = GetParam();
  Mostra(QString::fromLatin1(v.digitada));
  ASSERT_EQ(desk->txtHoraSaida->text(), "14/12/2026 10:00:30");  // the moment it was shown
  v.conduz(this);
  Janelas::DefineGanchoModal(nullptr);
  frmSaida::DefineCobrancaHabilitada(true);

  EXPECT_EQ(visto, v.visto);
  EXPECT_EQ(Estadia(QString::fromLatin1(v.placa)), v.linha);
  const QString impresso = QString::fromLatin1(Dados::Impresso());
  for (const QString& l : v.recibo) EXPECT_TRUE(impresso.contains(l)) << l.toStdString();
  if (v.recibo.isEmpty()) EXPECT_EQ(impresso, QString());
  EXPECT_EQ(SaidaAtual::Le().codMovto, 0);  // the desk was cleared by the road
}

// AAA2222 came in at 06:50, MMM3333 (monthly) at 08:00, BBB3333 at 08:05.
INSTANTIATE_TEST_SUITE_P(
    Vias, PorVia,
    ::testing::Values(
        // 4 h 53 min: 5,00 + 4 x 2,00 (3 h 10 min when shown: 11,00).
        Via{"Avulso", "AAA", "AAA2222", &PorVia::PagaAvulso,
            {"14/12/2026 11:43:00", "tempo : 4 Horas  53 Minutos", "R$ 13,00"},
            {"2026-12-14 11:43:00", "4 Horas :53 Minutos", "130000", "1"},
            {"Saida       : 14/12/2026 11:43:00", "Permanencia : 4 Horas  53 Minutos", "Valor       : R$ 13,00"}},
        Via{"MensalistaLivre", "MMM", "MMM3333", &PorVia::Livre, {},
            {"2026-12-14 11:43:00", "3 Horas :43 Minutos", "", "1"}, {}},
        // The charging question answered at 11:45.
        Via{"CobrancaDesligada", "BBB", "BBB3333", &PorVia::SemCobranca, {},
            {"2026-12-14 11:45:00", "3 Horas :40 Minutos", "", "1"}, {}},
        // The services choice confirmed at 11:45.
        Via{"DebitarEmConta", "MMM", "MMM3333", &PorVia::Debita, {},
            {"2026-12-14 11:45:00", "3 Horas :45 Minutos", "", "1"}, {}},
        Via{"ReceberAgora", "MMM", "MMM3333", &PorVia::RecebeServicos,
            {"14/12/2026 11:45:00", "tempo : 3 Horas  45 Minutos", "R$ 12,50"},
            {"2026-12-14 11:45:00", "3 Horas :45 Minutos", "125000", "1"},
            {"Saida       : 14/12/2026 11:45:00", "Permanencia : 3 Horas  45 Minutos"}},
        // The agreement choice confirmed at 11:45: 4 h 55 min, within the
        // company's 8 hours.
        Via{"Creditar", "AAA", "AAA2222", &PorVia::Credita,
            {"14/12/2026 11:45:00", "tempo : 4 Horas  55 Minutos", "04:55"},
            {"2026-12-14 11:45:00", "4 Horas :55 Minutos", "0", "1"},
            {"Saida : 14/12/2026 11:45:00", "Permanencia : 04:55"}},
        // 4 h 55 min at the agreement tariff: 3,00 + 4 x 1,00.
        Via{"CobrarDoUsuario", "AAA", "AAA2222", &PorVia::CobraDoUsuario,
            {"14/12/2026 11:45:00", "tempo : 4 Horas  55 Minutos", "R$ 7,00"},
            {"2026-12-14 11:45:00", "4 Horas :55 Minutos", "70000", "1"},
            {"Saida       : 14/12/2026 11:45:00", "Permanencia : 4 Horas  55 Minutos", "Valor       : R$ 7,00"}}),
    [](const ::testing::TestParamInfo<Via>& i) { return std::string(i.param.nome); });

// The agreement rows keep the exit moment of the road too.
TEST_F(MomentoSaida, TheAgreementRowsKeepTheMomentTheAgreementWasChosen) {
  Mostra("AAA");
  Convenio(true);
  Credita();
  EXPECT_EQ(Linhas("MovConvenios"),
            QStringList{"1|2026-12-14 11:45:00|EMPRESA A|08:00|100000|16|AAA2222|PALIO|2026-12-14 06:50:00|"
                        "2026-12-14 11:45:00|04:55|00:00|1|0"});
  EXPECT_EQ(Linhas("HistConvenio"),
            QStringList{"2026-12-14 00:00:00|EMPRESA A|08:00|AAA2222|2026-12-14 06:50:00|2026-12-14 11:45:00|100000|0"});
}

// The payment dialog left open by the agreement choice keeps the price it
// quoted: asked for again through the same choice for its stay it comes back
// as it was, and the desk shows the moment it priced, not a later one.
// Another vehicle on the desk gets the clock's moment.
TEST_F(MomentoSaida, AnOpenPaymentKeepsItsQuoteAndTheDeskItsMoment) {
  Mostra("AAA");
  Convenio(false);
  QPointer<frmPagto> d = JanelaUnica<frmPagto>::Atual();
  ASSERT_TRUE(d);
  const QStringList cotado{d->windowTitle(), d->lblMens->text(), d->txtAPagar->text()};
  EXPECT_EQ(cotado, (QStringList{"Pagamento tipo:CONVENIO", "tempo : 4 Horas  55 Minutos", "R$ 7,00"}));

  Relogio::Fixa(Em(12, 30));
  auto digita = [this](const char* placa) {
    desk->activateWindow();
    QApplication::processEvents();
    desk->txtPlaca->clear();
    QTest::keyClicks(desk->txtPlaca, placa);
  };
  digita("BBB");
  EXPECT_EQ(desk->txtHoraSaida->text(), "14/12/2026 12:30:00");
  EXPECT_EQ(SaidaAtual::Le().saida, Em(12, 30));
  digita("AAA");
  EXPECT_EQ(desk->txtHoraSaida->text(), "14/12/2026 11:45:00");
  // The same choice for the same stay brings the open dialog back as it was.
  QTest::mouseClick(desk->cmdConv, Qt::LeftButton);
  frmSelConvenio* s = JanelaUnica<frmSelConvenio>::Atual();
  ASSERT_NE(s, nullptr);
  s->optUsuario->setChecked(true);
  QTest::mouseClick(s->cmdConfirma, Qt::LeftButton);
  Processa();
  EXPECT_TRUE(caixas->Mostradas().empty());
  EXPECT_EQ(JanelaUnica<frmPagto>::Atual(), d.data());
  EXPECT_EQ(desk->txtHoraSaida->text(), "14/12/2026 11:45:00");
  EXPECT_EQ(SaidaAtual::Le().saida, kSegunda);
  EXPECT_EQ((QStringList{d->windowTitle(), d->lblMens->text(), d->txtAPagar->text()}), cotado);

  // Paid at 12:30, the stay is booked, stored and printed as quoted: its exit
  // is the moment the dialog priced, so the row's exit and stay text agree.
  Paga(d);
  EXPECT_EQ(Estadia("AAA2222"), (QStringList{"2026-12-14 11:45:00", "4 Horas :55 Minutos", "70000", "1"}));
  const QString impresso = QString::fromLatin1(Dados::Impresso());
  EXPECT_TRUE(impresso.contains("Saida       : 14/12/2026 11:45:00")) << impresso.toStdString();
  EXPECT_TRUE(impresso.contains("Permanencia : 4 Horas  55 Minutos")) << impresso.toStdString();
  EXPECT_TRUE(impresso.contains("Valor       : R$ 7,00")) << impresso.toStdString();
}

// The agreement exit window keeps its figures while it is open: asked for
// again for its stay it comes back unchanged, its excess is worked out and
// its rows booked up to the moment it was loaded.
TEST_F(MomentoSaida, AnOpenAgreementExitKeepsItsFiguresAndTheDeskItsMoment) {
  Mostra("AAA");
  Convenio(true);
  QPointer<frmSaidaConv> c = JanelaUnica<frmSaidaConv>::Atual();
  ASSERT_TRUE(c);
  EXPECT_EQ(c->txtTempo->text(), "04:55");

  Relogio::Fixa(Em(12, 30));
  desk->activateWindow();
  QApplication::processEvents();
  QTest::mouseClick(desk->cmdConv, Qt::LeftButton);
  frmSelConvenio* s = JanelaUnica<frmSelConvenio>::Atual();
  ASSERT_NE(s, nullptr);
  QTest::mouseClick(s->cmdConfirma, Qt::LeftButton);
  Processa();
  EXPECT_EQ(JanelaUnica<frmSaidaConv>::Atual(), c.data());
  EXPECT_EQ(desk->txtHoraSaida->text(), "14/12/2026 11:45:00");
  EXPECT_EQ(c->txtTempo->text(), "04:55");
  EXPECT_EQ(c->MensagemPadrao, "tempo : 4 Horas  55 Minutos");

  c->activateWindow();
  QApplication::processEvents();
  c->lstConv->setCurrentRow(0);
  EXPECT_EQ(c->txtExcede->text(), "00:00");
  QTest::mouseClick(c->cmdConfirma, Qt::LeftButton);
  Processa();
  EXPECT_EQ(Estadia("AAA2222"), (QStringList{"2026-12-14 11:45:00", "4 Horas :55 Minutos", "0", "1"}));
  EXPECT_EQ(Conta("MovConvenios", "Saida = ? And Permanencia = '04:55'", {kSegunda}), 1);
  EXPECT_EQ(Conta("HistConvenio", "Saida = ?", {kSegunda}), 1);
  // Printed at 12:30, the receipt shows the exit that was priced and stored.
  const QString impresso = QString::fromLatin1(Dados::Impresso());
  EXPECT_TRUE(impresso.contains(" Saida : 14/12/2026 11:45:00\r\n")) << impresso.toStdString();
  EXPECT_FALSE(impresso.contains("12:30")) << impresso.toStdString();
}

// A quote holds only for the way out whose window made it. The stay shown at
// 10:00:30 gets a first way out at 11:45 through "C&onvenio", and its window
// is left open; at 12:30 a second way out is chosen and booked. The same
// choice brings the window back as it was; any other closes it (it can never
// book the stay afterwards) and measures the stay up to 12:30, and what is
// charged, stored and printed agrees with that moment.
enum class Segunda { Avulso, Creditar, Cobrar };
struct Troca {
  const char* nome;
  bool primeiraCredita;  // first choice: charged to the company, else paid by the driver
  Segunda segunda;
  bool mesmaJanela;
  QStringList visto;  // the desk's exit, the stay length and the amount or time the window shows
  QStringList linha;  // Saida, Permanencia, ValorCobrado, ControleSaida
  const char* recibo;
};
void PrintTo(const Troca& t, std::ostream* os) { *os << t.nome; }

class TrocaDeVia : public MomentoSaida, public ::testing::WithParamInterface<Troca> {};

TEST_P(TrocaDeVia, AQuoteHoldsOnlyForTheWayOutThatMadeIt) {
  const Troca& t = GetParam();
  Mostra("AAA");
  Convenio(t.primeiraCredita);
  QPointer<QWidget> primeira = t.primeiraCredita ? static_cast<QWidget*>(JanelaUnica<frmSaidaConv>::Atual())
                                                 : static_cast<QWidget*>(JanelaUnica<frmPagto>::Atual());
  ASSERT_TRUE(primeira);

  Relogio::Fixa(Em(12, 30));
  desk->activateWindow();
  QApplication::processEvents();
  if (t.segunda == Segunda::Avulso) {
    Modais([](frmOpcaoPagto* o) { return o->OptReceber; });
    QTest::mouseClick(desk->cmdConfirma, Qt::LeftButton);
    Processa();
    Janelas::DefineGanchoModal(nullptr);
  } else {
    QTest::mouseClick(desk->cmdConv, Qt::LeftButton);
    frmSelConvenio* s = JanelaUnica<frmSelConvenio>::Atual();
    ASSERT_NE(s, nullptr);
    (t.segunda == Segunda::Creditar ? s->optEmpresa : s->optUsuario)->setChecked(true);
    QTest::mouseClick(s->cmdConfirma, Qt::LeftButton);
    Processa();
    if (t.mesmaJanela) {
      QWidget* agora = t.segunda == Segunda::Creditar ? static_cast<QWidget*>(JanelaUnica<frmSaidaConv>::Atual())
                                                      : static_cast<QWidget*>(JanelaUnica<frmPagto>::Atual());
      EXPECT_EQ(agora, primeira.data());
    } else {
      EXPECT_TRUE(primeira.isNull() || !primeira->isVisible());
    }
    if (t.segunda == Segunda::Creditar) {
      Credita();
    } else {
      frmPagto* d = JanelaUnica<frmPagto>::Atual();
      ASSERT_NE(d, nullptr);
      Paga(d);
    }
  }
  Processa();

  EXPECT_EQ(visto, t.visto);
  EXPECT_EQ(Estadia("AAA2222"), t.linha);
  EXPECT_TRUE(primeira.isNull() || !primeira->isVisible());
  // Only the way out taken booked: agreement rows only for the company.
  EXPECT_EQ(Conta("MovConvenios"), t.segunda == Segunda::Creditar ? 1 : 0);
  EXPECT_EQ(Conta("HistConvenio"), t.segunda == Segunda::Creditar ? 1 : 0);
  const QString impresso = QString::fromLatin1(Dados::Impresso());
  EXPECT_TRUE(impresso.contains(QString::fromLatin1(t.recibo))) << impresso.toStdString();
}

// AAA2222 came in at 06:50: 4 h 55 min at 11:45, 5 h 40 min at 12:30.
// Desk's tariffs 5,00 + 2,00 an hour; the agreement's 3,00 + 1,00.
INSTANTIATE_TEST_SUITE_P(
    Vias, TrocaDeVia,
    ::testing::Values(
        // The agreement exit window left open, then the driver pays at the desk instead.
        Troca{"CreditarDepoisAvulso", true, Segunda::Avulso, false,
              {"14/12/2026 12:30:00", "tempo : 5 Horas  40 Minutos", "R$ 15,00"},
              {"2026-12-14 12:30:00", "5 Horas :40 Minutos", "150000", "1"},
              "Saida       : 14/12/2026 12:30:00"},
        Troca{"CobrarDepoisAvulso", false, Segunda::Avulso, false,
              {"14/12/2026 12:30:00", "tempo : 5 Horas  40 Minutos", "R$ 15,00"},
              {"2026-12-14 12:30:00", "5 Horas :40 Minutos", "150000", "1"},
              "Saida       : 14/12/2026 12:30:00"},
        Troca{"CobrarDepoisCreditar", false, Segunda::Creditar, false,
              {"14/12/2026 12:30:00", "tempo : 5 Horas  40 Minutos", "05:40"},
              {"2026-12-14 12:30:00", "5 Horas :40 Minutos", "0", "1"},
              " Saida : 14/12/2026 12:30:00"},
        Troca{"CreditarDepoisCobrar", true, Segunda::Cobrar, false,
              {"14/12/2026 12:30:00", "tempo : 5 Horas  40 Minutos", "R$ 8,00"},
              {"2026-12-14 12:30:00", "5 Horas :40 Minutos", "80000", "1"},
              "Saida       : 14/12/2026 12:30:00"},
        Troca{"CobrarDepoisCobrar", false, Segunda::Cobrar, true,
              {"14/12/2026 11:45:00", "tempo : 4 Horas  55 Minutos", "R$ 7,00"},
              {"2026-12-14 11:45:00", "4 Horas :55 Minutos", "70000", "1"},
              "Saida       : 14/12/2026 11:45:00"},
        Troca{"CreditarDepoisCreditar", true, Segunda::Creditar, true,
              {"14/12/2026 11:45:00", "tempo : 4 Horas  55 Minutos", "04:55"},
              {"2026-12-14 11:45:00", "4 Horas :55 Minutos", "0", "1"},
              " Saida : 14/12/2026 11:45:00"}),
    [](const ::testing::TestParamInfo<Troca>& i) { return std::string(i.param.nome); });

// A way out chosen and then declined books nothing, so the window of another
// way out open for the stay stays as the attendant left it (the company
// chosen in it, its figures) and then books the stay at the moment it
// priced. Declined: "Não" to the charging question, or the payment refused
// because a payment dialog is open for another vehicle. AAA2222 is first
// sent out at 11:45; the second way out is tried at 12:30.
enum class Recusa { NaoACobranca, PagamentoDeOutraPlaca };
struct ViaRecusada {
  const char* nome;
  bool primeiraCredita;  // the window left open: the agreement exit, else the agreement payment
  Recusa recusa;
  bool segundaConvenio;  // the way out declined: "C&onvenio" then the driver pays, else "&Avulso"
  const char* caixa;     // the box that declined it
};
void PrintTo(const ViaRecusada& v, std::ostream* os) { *os << v.nome; }

class ViaDeclinada : public MomentoSaida, public ::testing::WithParamInterface<ViaRecusada> {};

TEST_P(ViaDeclinada, LeavesTheOtherWayOutsWindowAsItWasAndItBooksAfterwards) {
  const ViaRecusada& v = GetParam();
  caixas->aoMostrar = nullptr;
  Mostra("AAA");
  Convenio(v.primeiraCredita);
  QPointer<frmSaidaConv> c = JanelaUnica<frmSaidaConv>::Atual();
  QPointer<frmPagto> d = JanelaUnica<frmPagto>::Atual();
  ASSERT_TRUE(v.primeiraCredita ? !c.isNull() : !d.isNull());
  if (c) {
    c->activateWindow();
    QApplication::processEvents();
    c->lstConv->setCurrentRow(0);  // the company chosen, the exit not confirmed yet
    ASSERT_TRUE(c->cmdConfirma->isEnabled());
  }
  const QStringList figuras = c ? QStringList{c->txtTempo->text(), c->txtValor->text(), c->fraPlaca->title()}
                                : QStringList{d->lblMens->text(), d->txtAPagar->text()};

  // Another vehicle's payment left open at the agreement tariff.
  QPointer<frmPagto> outro;
  if (v.recusa == Recusa::PagamentoDeOutraPlaca) {
    desk->activateWindow();
    QApplication::processEvents();
    desk->txtPlaca->clear();
    QTest::keyClicks(desk->txtPlaca, "BBB");
    Convenio(false);
    outro = JanelaUnica<frmPagto>::Atual();
    ASSERT_TRUE(outro);
    ASSERT_EQ(outro->CodMovto(), curto);
    ASSERT_TRUE(c);
    desk->activateWindow();
    QApplication::processEvents();
    desk->txtPlaca->clear();
    QTest::keyClicks(desk->txtPlaca, "AAA");
  } else {
    frmSaida::DefineCobrancaHabilitada(false);
    caixas->Responde(Resposta::Nao);
  }
  const QString momentoDesk = desk->txtHoraSaida->text();
  const QStringList antes = Tudo();

  Relogio::Fixa(Em(12, 30));
  desk->activateWindow();
  QApplication::processEvents();
  if (v.segundaConvenio) {
    QTest::mouseClick(desk->cmdConv, Qt::LeftButton);
    frmSelConvenio* s = JanelaUnica<frmSelConvenio>::Atual();
    ASSERT_NE(s, nullptr);
    s->optUsuario->setChecked(true);
    QTest::mouseClick(s->cmdConfirma, Qt::LeftButton);
  } else {
    QTest::mouseClick(desk->cmdConfirma, Qt::LeftButton);
  }
  Processa();
  ASSERT_EQ(caixas->Mostradas().size(), 1u) << caixas->Textos().join("|").toStdString();
  EXPECT_TRUE(caixas->Mostradas()[0].texto.startsWith(QString::fromUtf8(v.caixa)))
      << caixas->Mostradas()[0].texto.toStdString();
  EXPECT_EQ(Tudo(), antes);

  // The window left open is the same, with what it showed and what was chosen.
  if (v.primeiraCredita) {
    ASSERT_FALSE(c.isNull());
    EXPECT_TRUE(c->isVisible());
    EXPECT_EQ(c->lstConv->currentRow(), 0);
    EXPECT_TRUE(c->cmdConfirma->isEnabled());
    EXPECT_EQ((QStringList{c->txtTempo->text(), c->txtValor->text(), c->fraPlaca->title()}), figuras);
  } else {
    ASSERT_FALSE(d.isNull());
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ((QStringList{d->lblMens->text(), d->txtAPagar->text()}), figuras);
  }
  EXPECT_EQ(JanelaUnica<frmPagto>::Atual(), v.primeiraCredita ? outro.data() : d.data());
  // Answered "Não", nothing happened: the desk shows the moment it showed.
  if (v.recusa == Recusa::NaoACobranca) EXPECT_EQ(desk->txtHoraSaida->text(), momentoDesk);

  // It books the stay as it priced it, at 11:45.
  if (v.primeiraCredita) {
    c->activateWindow();
    QApplication::processEvents();
    QTest::mouseClick(c->cmdConfirma, Qt::LeftButton);
    Processa();
    EXPECT_EQ(Estadia("AAA2222"), (QStringList{"2026-12-14 11:45:00", "4 Horas :55 Minutos", "0", "1"}));
    EXPECT_EQ(Conta("MovConvenios", "Saida = ?", {kSegunda}), 1);
  } else {
    Paga(d);
    EXPECT_EQ(Estadia("AAA2222"), (QStringList{"2026-12-14 11:45:00", "4 Horas :55 Minutos", "70000", "1"}));
  }
  EXPECT_EQ(Estadia("BBB3333").value(3), "0");
}

INSTANTIATE_TEST_SUITE_P(
    Vias, ViaDeclinada,
    ::testing::Values(
        ViaRecusada{"CreditarAbertaAvulsoRespondidoNao", true, Recusa::NaoACobranca, false,
                    "O sistema não está habilitado a fazer cobrança"},
        ViaRecusada{"CobrarAbertoAvulsoRespondidoNao", false, Recusa::NaoACobranca, false,
                    "O sistema não está habilitado a fazer cobrança"},
        ViaRecusada{"CreditarAbertaAvulsoComPagamentoDeOutraPlaca", true, Recusa::PagamentoDeOutraPlaca, false,
                    "Existe um pagamento aberto para a placa BBB3333"},
        ViaRecusada{"CreditarAbertaCobrarComPagamentoDeOutraPlaca", true, Recusa::PagamentoDeOutraPlaca, true,
                    "Existe um pagamento aberto para a placa BBB3333"}),
    [](const ::testing::TestParamInfo<ViaRecusada>& i) { return std::string(i.param.nome); });

// Windows left open while the desk moves on to another vehicle: the
// agreement exit comes up afresh for the vehicle on display, and the agreement
// choice, left open, leads to that vehicle measured up to its confirmation.
TEST_F(MomentoSaida, AWindowLeftOpenCarriesNoValueOfAnotherVehicle) {
  Mostra("BBB");
  Convenio(true);
  QPointer<frmSaidaConv> antiga = JanelaUnica<frmSaidaConv>::Atual();
  ASSERT_TRUE(antiga);
  EXPECT_EQ(antiga->txtTempo->text(), "03:40");

  Relogio::Fixa(Em(12, 30));
  desk->activateWindow();
  QApplication::processEvents();
  desk->txtPlaca->clear();
  QTest::keyClicks(desk->txtPlaca, "AAA");
  QTest::mouseClick(desk->cmdConv, Qt::LeftButton);
  QTest::mouseClick(JanelaUnica<frmSelConvenio>::Atual()->cmdConfirma, Qt::LeftButton);
  Processa();
  frmSaidaConv* nova = JanelaUnica<frmSaidaConv>::Atual();
  ASSERT_NE(nova, nullptr);
  EXPECT_TRUE(antiga.isNull() || !antiga->isVisible());
  EXPECT_EQ(nova->fraPlaca->title(), "Placa : AAA2222");
  EXPECT_EQ(nova->txtTempo->text(), "05:40");
  EXPECT_EQ(desk->txtHoraSaida->text(), "14/12/2026 12:30:00");
  nova->close();
  Processa();

  // The agreement choice asked for AAA2222 and left open; the desk shows
  // BBB3333 when it is confirmed, ten minutes later.
  desk->activateWindow();
  QApplication::processEvents();
  QTest::mouseClick(desk->cmdConv, Qt::LeftButton);
  frmSelConvenio* s = JanelaUnica<frmSelConvenio>::Atual();
  ASSERT_NE(s, nullptr);
  desk->activateWindow();
  QApplication::processEvents();
  desk->txtPlaca->clear();
  QTest::keyClicks(desk->txtPlaca, "BBB");
  Relogio::Fixa(Em(12, 40));
  s->optUsuario->setChecked(true);
  QTest::mouseClick(s->cmdConfirma, Qt::LeftButton);
  Processa();
  frmPagto* d = JanelaUnica<frmPagto>::Atual();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(desk->txtHoraSaida->text(), "14/12/2026 12:40:00");
  // BBB3333: 4 h 35 min at the agreement tariff.
  EXPECT_EQ(d->lblMens->text(), "tempo : 4 Horas  35 Minutos");
  EXPECT_EQ(d->txtAPagar->text(), "R$ 7,00");
  Paga(d);
  EXPECT_EQ(Estadia("BBB3333"), (QStringList{"2026-12-14 12:40:00", "4 Horas :35 Minutos", "70000", "1"}));
  EXPECT_EQ(Estadia("AAA2222").value(3), "0");
}

}  // namespace

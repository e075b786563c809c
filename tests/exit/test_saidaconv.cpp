// The agreement exit window, from the agreement choice to the booking: the
// companies offered, the excess and its price, the amount rules, both roads'
// rows column by column, the refusals and failing writes.
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QRadioButton>
#include <QRegularExpression>

#include <QMainWindow>
#include <QWindow>

#include "AbreJanela.h"
#include "BaseSaida.h"
#include "Dados.h"
#include "FechaEstadia.h"
#include "frmSaidaConv.h"
#include "frmSelConvenio.h"
#include "Tela.h"

using namespace DadosPatio;

namespace {

class SaidaConv : public BaseSaida {
 protected:
  void SetUp() override {
    BaseSaida::SetUp();
    auto empresa = [](const char* nome, const char* periodo, qint64 centavos, const char* status) {
      Conexao.Execute("Insert Into Convenios (Empresa, DataCadastro, Periodo, ValorPeriodo, Status) "
                      "Values (?, ?, ?, ?, ?)",
                      {nome, QDate(2026, 1, 5), periodo, Moeda::DeCentavos(centavos), status});
    };
    empresa("EMPRESA A", "02:00", 1000, "ATIVO");
    empresa("EMPRESA B", "04:00", 900, "INATIVO");
    empresa("EMPRESA C", "02:00", 1200, "ATIVO");
    empresa("EMPRESA D", "00:30", 800, "ATIVO");
    Conexao.Execute(
        "Update Empresa Set QuinzeMinutos = ?, MeiaHora = ?, FracaoQuinzeMinutos = 1, FracaoMeiaHora = 1",
        {Moeda::DeCentavos(300), Moeda::DeCentavos(550)});
    Dados::InstalaImpressora();
  }
  // The agreement exit receipts printed so far, their lines joined.
  static QString Recibos() {
    const QByteArray impresso = Dados::Impresso();
    const qsizetype i = impresso.indexOf("SAIDA CONVENIO");
    return i < 0 ? QString() : QString::fromLatin1(impresso.mid(i, impresso.indexOf("Total : ", i) + 20 - i));
  }

  // The desk shows the plate, "C&onvenio", "Creditar para convenio empresa".
  frmSaidaConv* Abre(const QString& placa) {
    Mostra(placa);
    QTest::mouseClick(desk->cmdConv, Qt::LeftButton);
    frmSelConvenio* s = JanelaUnica<frmSelConvenio>::Atual();
    if (!s) return nullptr;
    QTest::mouseClick(s->cmdConfirma, Qt::LeftButton);
    QApplication::processEvents();
    w = JanelaUnica<frmSaidaConv>::Atual();
    if (w) {
      w->activateWindow();
      QApplication::processEvents();
      msgs = std::make_unique<GravadorMensagens>(w->LblMens);
    }
    return w;
  }

  static QStringList Lista(QListWidget* l) {
    QStringList r;
    for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
    return r;
  }
  // Chooses a company by its code with the keyboard, as the list's own event does.
  void Escolhe(const QString& codigo) {
    const auto itens = w->lstConv->findItems(codigo, Qt::MatchExactly);
    ASSERT_EQ(itens.size(), 1);
    w->lstConv->setCurrentItem(itens[0]);
  }
  // Enters and leaves the amount box.
  void PassaPorPagar(const QString& digitado = {}) {
    w->txtPagar->setFocus();
    if (!digitado.isEmpty()) {
      w->txtPagar->selectAll();
      QTest::keyClicks(w->txtPagar, digitado);
    }
    w->cmdVolta->setFocus();
    w->cmdConfirma->setFocus();
  }
  QStringList Linha(const QString& sql, const Params& p = {}) {
    Recordset rs;
    rs.Open(sql, Conexao, p);
    QStringList l;
    if (rs.Eof()) return l;
    for (int i = 0; i < rs.ColunaCount(); ++i) l << rs.Fields(i).Bruto().toString();
    return l;
  }


 public:
  QPointer<frmSaidaConv> w;
  std::unique_ptr<GravadorMensagens> msgs;
};

TEST_F(SaidaConv, OpensWithTheActiveCompaniesTheStayAndNothingChosen) {
  ASSERT_TRUE(Abre("BBB"));
  EXPECT_EQ(w->windowTitle(), ".");
  EXPECT_EQ(w->lblTitulo->text(), "SAIDA CONVENIO");
  EXPECT_EQ(Lista(w->lstConv), (QStringList{"1", "3", "4"}));
  EXPECT_EQ(w->lstConv->currentRow(), -1);
  EXPECT_EQ(w->fraPlaca->title(), "Placa : BBB3333");
  EXPECT_EQ(w->txtTempo->text(), "01:55");
  EXPECT_EQ(w->txtExcede->text(), "00:00");
  EXPECT_EQ(w->txtValor->text(), "R$ 0,00");
  EXPECT_EQ(w->txtPagar->text(), "R$ 0,00");
  EXPECT_EQ(w->Horas, 1);
  EXPECT_EQ(w->Minutos, 55);
  EXPECT_EQ(w->MensagemPadrao, "tempo : 1 Horas  55 Minutos");
  EXPECT_EQ(w->LblMens->text(), "tempo limite do convenio esgotado.");
  EXPECT_TRUE(w->optCobrar->isVisible());
  EXPECT_TRUE(w->optCobrar->isChecked());
  EXPECT_TRUE(w->chkImpTick->isChecked());
  EXPECT_FALSE(w->cmdConfirma->isEnabled());
  // Entering and leaving the amount box enables nothing while no company is chosen.
  PassaPorPagar();
  EXPECT_FALSE(w->cmdConfirma->isEnabled());
  w->cmdConfirma_Click();
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, QStringLiteral("Escolha na lista o código da empresa conveniada."));
}

TEST_F(SaidaConv, EnteringTheListChoosesTheFirstCompanyAndHintsFollowTheFocus) {
  ASSERT_TRUE(Abre("BBB"));
  w->cmdVolta->setFocus();
  QTest::keyClick(w->cmdVolta, Qt::Key_Tab);
  ASSERT_TRUE(w->lstConv->hasFocus());
  EXPECT_EQ(w->lstConv->currentRow(), 0);
  EXPECT_EQ(w->txtEmpresa->text(), "EMPRESA A");
  EXPECT_EQ(w->LblMens->text(), "Selecione a empresa por codigo,em seguida tecle ENTER");
  // Enter moves on as Tab does: into the amount box.
  QTest::keyClick(w->lstConv, Qt::Key_Return);
  EXPECT_TRUE(w->txtPagar->hasFocus());
  EXPECT_EQ(w->LblMens->text(), "Valor do excedente do tempo cedido pelo convenio.");
  w->cmdConfirma->setFocus();
  EXPECT_EQ(w->LblMens->text(), "Confirma saida.");
  QTest::mouseMove(w->txtPeriodo);
  EXPECT_EQ(w->LblMens->text(), "Periodo cedido pelo convenio.");
  QTest::mouseMove(w->txtValor);
  EXPECT_EQ(w->LblMens->text(), "Valor de hora adicional");
}

TEST_F(SaidaConv, ACompanyWithoutExcessHidesTheOptionsAndEnablesConfirm) {
  ASSERT_TRUE(Abre("BBB"));
  Escolhe("1");
  EXPECT_EQ(w->txtEmpresa->text(), "EMPRESA A");
  EXPECT_EQ(w->txtPeriodo->text(), "02:00");
  EXPECT_EQ(w->txtValorCusto->text(), "R$ 10,00");
  EXPECT_EQ(w->txtExcede->text(), "00:00");
  EXPECT_EQ(w->txtPagar->text(), "R$ 0,00");
  EXPECT_FALSE(w->optCobrar->isVisible());
  EXPECT_FALSE(w->optNCobrar->isVisible());
  EXPECT_TRUE(w->cmdConfirma->isEnabled());
}

TEST_F(SaidaConv, AnExcessShowsTheOptionsAndConfirmWaitsForTheAmount) {
  ASSERT_TRUE(Abre("AAA"));  // 3 h 10 min against 02:00
  Escolhe("1");
  EXPECT_EQ(w->txtTempo->text(), "03:10");
  EXPECT_EQ(w->txtExcede->text(), "01:10");
  EXPECT_EQ(w->txtValor->text(), "R$ 5,50");
  EXPECT_EQ(w->txtPagar->text(), "R$ 16,50");  // half-hour price x 3 whole hours
  EXPECT_TRUE(w->optCobrar->isVisible());
  EXPECT_TRUE(w->optCobrar->isChecked());
  EXPECT_FALSE(w->cmdConfirma->isEnabled());
  // An amount below the base is raised to it; a higher one stays; a text
  // that is no amount becomes the base.
  PassaPorPagar("2,00");
  EXPECT_EQ(w->txtPagar->text(), "R$ 5,50");
  EXPECT_TRUE(w->cmdConfirma->isEnabled());
  PassaPorPagar("20,00");
  EXPECT_EQ(w->txtPagar->text(), "R$ 20,00");
  PassaPorPagar("1:2,,3");
  EXPECT_EQ(w->txtPagar->text(), "R$ 5,50");
  // Letters and dots cannot be typed; Backspace empties the box.
  w->txtPagar->setFocus();
  w->txtPagar->selectAll();
  QTest::keyClicks(w->txtPagar, "a7.b");
  EXPECT_EQ(w->txtPagar->text(), "7");
  QTest::keyClick(w->txtPagar, Qt::Key_Backspace);
  EXPECT_EQ(w->txtPagar->text(), "");
  // A paste keeps what typing would.
  QApplication::clipboard()->setText("R$ 2a5,5.0");
  QTest::keyClick(w->txtPagar, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(w->txtPagar->text(), " 25,50");
  w->cmdVolta->setFocus();
  EXPECT_EQ(w->txtPagar->text(), "R$ 25,50");
}

TEST_F(SaidaConv, ClickingIntoTheAmountBoxSelectsItsWholeText) {
  ASSERT_TRUE(Abre("AAA"));
  Escolhe("1");
  w->cmdVolta->setFocus();
  QTest::mouseClick(w->txtPagar, Qt::LeftButton, {}, QPoint(3, w->txtPagar->height() / 2));
  QApplication::processEvents();
  ASSERT_TRUE(w->txtPagar->hasFocus());
  EXPECT_EQ(w->txtPagar->selectedText(), "R$ 16,50");
  QTest::keyClicks(w->txtPagar, "20");
  EXPECT_EQ(w->txtPagar->text(), "20");
  w->cmdVolta->setFocus();
  EXPECT_EQ(w->txtPagar->text(), "R$ 20,00");
}

TEST_F(SaidaConv, ASecondCompanyWithTheSameAllowanceKeepsTheFiguresAndBooksItsOwnRow) {
  ASSERT_TRUE(Abre("AAA"));
  Escolhe("1");
  PassaPorPagar();
  ASSERT_TRUE(w->cmdConfirma->isEnabled());
  Escolhe("3");
  EXPECT_EQ(w->txtEmpresa->text(), "EMPRESA C");
  EXPECT_EQ(w->txtValorCusto->text(), "R$ 12,00");
  EXPECT_EQ(w->txtExcede->text(), "01:10");
  EXPECT_EQ(w->txtPagar->text(), "R$ 16,50");
  EXPECT_FALSE(w->cmdConfirma->isEnabled());
  PassaPorPagar();
  ASSERT_TRUE(w->cmdConfirma->isEnabled());
  QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);
  EXPECT_EQ(Linha("Select Empresa, Valor, CodConvenio From MovConvenios"), (QStringList{"EMPRESA C", "120000", "3"}));
  EXPECT_EQ(Linha("Select Empresa, Valor From HistConvenio"), (QStringList{"EMPRESA C", "120000"}));
}

TEST_F(SaidaConv, CobrarExcedenteBooksTheStayTheCashAndTheCompanysRows) {
  const QStringList outras = Linhas("Movto").filter(QRegularExpression("^(2|3)\\|"));
  ASSERT_TRUE(Abre("AAA"));
  Escolhe("1");
  PassaPorPagar("20,00");
  Relogio::Fixa(Mostrada().addSecs(95));  // booked a little after the desk showed it
  msgs->textos.clear();
  QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);
  QApplication::processEvents();

  EXPECT_EQ(msgs->textos.mid(msgs->textos.indexOf("Processando saida....")),
            (QStringList{"Processando saida....", "Registrando saida convenio...", "Processando liberação de  vaga...",
                         "Registrando valores no caixa...", "Registrando movimento de conveniados...",
                         "Finalizando....", "tempo : 3 Horas  10 Minutos"}));
  // The stay row: closed as an agreement stay with the amount charged, its
  // exit the moment its stay was measured to, not the later booking.
  EXPECT_EQ(Linha("Select Saida, Modalidade, VeiculosPatio, ValorCobrado, Permanencia, ControleSaida, NTicket, Vaga, "
                  "Entrada, Placa From Movto Where CodMovto = ?",
                  {avulso}),
            (QStringList{"2026-12-14 10:00:30", "CONVENIO", "0", "200000", "3 Horas :10 Minutos", "1", "16", "2",
                         "2026-12-14 06:50:00", "AAA2222"}));
  EXPECT_EQ(Linhas("Movto").filter(QRegularExpression("^(2|3)\\|")), outras);
  EXPECT_EQ(Conta("Vagas", "Vaga = 2 And Status = 0"), 1);
  EXPECT_EQ(Conta("Vagas", "Status = 1"), 2);
  EXPECT_EQ(Conexao.Valor("Select VeiculosPatio From Contador").toInt(), 2);
  // The cash: the first totals row and the open period take the amount.
  EXPECT_EQ(Linha("Select ValorDinheiro, ValorCheque, ValorRecebido, ValorTroco, Movimento, FundoCaixa, ValorRetirada "
                  "From Caixa"),
            (QStringList{"1200000", "0", "1000000", "0", "1700000", "500000", "0"}));
  EXPECT_EQ(Linhas("MovCaixa").mid(0, 1).join("").section('|', 4, 5), "2000000|1");
  EXPECT_EQ(Linhas("MovCaixa").value(1).section('|', 4, 5), "1700000|0");
  // The company's rows, column by column.
  EXPECT_EQ(Linhas("MovConvenios"),
            QStringList{"1|2026-12-14 10:02:05|EMPRESA A|02:00|100000|16|AAA2222|PALIO|2026-12-14 06:50:00|"
                        "2026-12-14 10:00:30|03:10|01:10|1|0"});
  EXPECT_EQ(Linhas("HistConvenio"),
            QStringList{"2026-12-14 00:00:00|EMPRESA A|02:00|AAA2222|2026-12-14 06:50:00|2026-12-14 10:00:30|100000|0"});
  // The receipt, printed while the desk still showed the stay; then the desk
  // is cleared and the window closed.
  const QString recibo = Recibos();
  for (const char* linha : {"Empresa : EMPRESA A", "Ticket : 16", "Placa : AAA2222", "Modelo : PALIO",
                            "Entrada : 14/12/2026 06:50:00", "Concedido : 02:00", "Permanencia : 03:10",
                            "Excedente : 01:10", "Total : R$ 20,00"})
    EXPECT_TRUE(recibo.contains(QString::fromLatin1(linha))) << linha;
  EXPECT_EQ(desk->txtHoraEntrada->text(), "");
  EXPECT_EQ(SaidaAtual::Le().codMovto, 0);
  EXPECT_TRUE(w.isNull() || !w->isVisible());
  EXPECT_TRUE(caixas->Mostradas().empty());
}

TEST_F(SaidaConv, WithoutExcessCobrarExcedenteBooksZero) {
  const QStringList caixa = Linhas("Caixa"), movCaixa = Linhas("MovCaixa");
  ASSERT_TRUE(Abre("BBB"));
  Escolhe("1");
  QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);
  EXPECT_EQ(Linha("Select Modalidade, ValorCobrado, Permanencia From Movto Where CodMovto = ?", {curto}),
            (QStringList{"CONVENIO", "0", "1 Horas :55 Minutos"}));
  EXPECT_EQ(Linhas("Caixa"), caixa);
  EXPECT_EQ(Linhas("MovCaixa"), movCaixa);
  EXPECT_EQ(Linha("Select Excedente, Permanencia, NTicket From MovConvenios"), (QStringList{"00:00", "01:55", "18"}));
}

TEST_F(SaidaConv, NaoCobrarLeavesTheCashAndStillRecordsTheAmountOnTheStay) {
  const QStringList caixa = Linhas("Caixa"), movCaixa = Linhas("MovCaixa");
  ASSERT_TRUE(Abre("AAA"));
  Escolhe("4");  // 00:30: an excess of 02:40
  EXPECT_EQ(w->txtExcede->text(), "02:40");
  w->optNCobrar->setChecked(true);
  w->chkImpTick->setChecked(false);
  PassaPorPagar();
  msgs->textos.clear();
  QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);
  EXPECT_EQ(msgs->textos.mid(msgs->textos.indexOf("Processando saida...")),
            (QStringList{"Processando saida...", "Liberando a vaga...", "Registrando movimento do convenio...",
                         "Finalizando...."}));
  EXPECT_EQ(Linha("Select Modalidade, ValorCobrado, ControleSaida From Movto Where CodMovto = ?", {avulso}),
            (QStringList{"CONVENIO", "165000", "1"}));
  EXPECT_EQ(Linhas("Caixa"), caixa);
  EXPECT_EQ(Linhas("MovCaixa"), movCaixa);
  EXPECT_EQ(Linha("Select Empresa, Periodo, Valor, Excedente, CodConvenio From MovConvenios"),
            (QStringList{"EMPRESA D", "00:30", "80000", "02:40", "4"}));
  EXPECT_EQ(Conta("HistConvenio"), 1);
  EXPECT_EQ(Recibos(), "");  // "Imprime Ticket" off
  EXPECT_EQ(Conexao.Valor("Select VeiculosPatio From Contador").toInt(), 2);
  EXPECT_TRUE(w.isNull() || !w->isVisible());
}

TEST_F(SaidaConv, TheStayItWasOpenedForIsBookedWhateverTheDeskShowsLater) {
  ASSERT_TRUE(Abre("BBB"));
  Escolhe("1");
  // The desk moves on to another vehicle meanwhile.
  desk->activateWindow();
  QApplication::processEvents();
  desk->txtPlaca->clear();
  QTest::keyClicks(desk->txtPlaca, "AAA");
  ASSERT_EQ(SaidaAtual::Le().codMovto, avulso);
  w->activateWindow();
  QApplication::processEvents();
  QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);
  EXPECT_EQ(Conta("Movto", "CodMovto = ? And ControleSaida = 1 And Modalidade = 'CONVENIO'", {curto}), 1);
  EXPECT_EQ(Conta("Movto", "CodMovto = ? And ControleSaida = 0", {avulso}), 1);
  EXPECT_EQ(Linha("Select Placa, Modelo From MovConvenios"), (QStringList{"BBB3333", "UNO"}));
  // The desk keeps the vehicle it shows now.
  EXPECT_EQ(SaidaAtual::Le().codMovto, avulso);
  EXPECT_EQ(desk->txtModelo->text(), "PALIO");
}

TEST_F(SaidaConv, AWindowLeftOpenIsLoadedForTheStayOnDisplay) {
  ASSERT_TRUE(Abre("BBB"));
  QPointer<frmSaidaConv> primeira = w;
  Escolhe("1");
  PassaPorPagar();
  ASSERT_TRUE(w->cmdConfirma->isEnabled());
  // Left open; the desk goes on to AAA2222 and asks for its agreement exit.
  desk->activateWindow();
  QApplication::processEvents();
  desk->txtPlaca->clear();
  ASSERT_TRUE(Abre("AAA"));
  Processa();
  EXPECT_TRUE(primeira.isNull());  // nothing was booked there
  EXPECT_EQ(w->fraPlaca->title(), "Placa : AAA2222");
  EXPECT_EQ(w->txtTempo->text(), "03:10");
  EXPECT_EQ(w->MensagemPadrao, "tempo : 3 Horas  10 Minutos");
  EXPECT_EQ(w->lstConv->currentRow(), -1);
  EXPECT_EQ(w->txtEmpresa->text(), "");
  EXPECT_FALSE(w->cmdConfirma->isEnabled());
  Escolhe("1");
  EXPECT_EQ(w->txtExcede->text(), "01:10");
  PassaPorPagar();
  QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);
  EXPECT_EQ(Conta("Movto", "CodMovto = ? And ControleSaida = 1 And Modalidade = 'CONVENIO'", {avulso}), 1);
  EXPECT_EQ(Conta("Movto", "CodMovto = ? And ControleSaida = 0", {curto}), 1);
  EXPECT_EQ(Linha("Select Placa, Permanencia, Excedente From MovConvenios"),
            (QStringList{"AAA2222", "03:10", "01:10"}));
  EXPECT_EQ(Conta("MovConvenios"), 1);
  // Asked again for the stay it shows, the open window is only brought back.
  QTest::mouseClick(desk->cmdPesquisa, Qt::LeftButton);  // the agreement road leaves the list empty
  ASSERT_TRUE(Abre("BBB"));
  QPointer<frmSaidaConv> aberta = w;
  Escolhe("3");
  desk->activateWindow();
  QApplication::processEvents();
  QTest::mouseClick(desk->cmdConv, Qt::LeftButton);
  QTest::mouseClick(JanelaUnica<frmSelConvenio>::Atual()->cmdConfirma, Qt::LeftButton);
  Processa();
  EXPECT_EQ(JanelaUnica<frmSaidaConv>::Atual(), aberta.data());
  EXPECT_EQ(aberta->txtEmpresa->text(), "EMPRESA C");
}

// The list was read when the window opened: a company removed or set
// inactive since then is said plainly when chosen, is no longer shown (not
// even the company shown before it) and is no longer offered.
TEST_F(SaidaConv, AChoiceOfACompanyRemovedOrSetInactiveSaysSoAndDropsIt) {
  ASSERT_TRUE(Abre("BBB"));
  Escolhe("1");
  ASSERT_EQ(w->txtEmpresa->text(), "EMPRESA A");
  ASSERT_TRUE(w->cmdConfirma->isEnabled());
  const QStringList antes = Tudo();
  const struct {
    const char* mudanca;  // made in another window after the list was read
    const char* codigo;
    const char* texto;
    QStringList lista;
  } casos[] = {
      {"Delete From Convenios Where CodConv = 3", "3",
       "Esta empresa conveniada não existe mais: foi excluída em outra janela. Escolha outra empresa na lista.",
       {"1", "4"}},
      {"Update Convenios Set Status = 'INATIVO' Where CodConv = 4", "4",
       "A empresa conveniada EMPRESA D não está mais ativa: o cadastro dela foi alterado em outra janela. Escolha "
       "outra empresa na lista.",
       {"1"}},
  };
  for (const auto& c : casos) {
    Conexao.Execute(c.mudanca);
    caixas->Limpa();
    const auto itens = w->lstConv->findItems(c.codigo, Qt::MatchExactly);
    ASSERT_EQ(itens.size(), 1);
    QTest::mouseClick(w->lstConv->viewport(), Qt::LeftButton, {}, w->lstConv->visualItemRect(itens[0]).center());
    Processa();
    ASSERT_EQ(caixas->Mostradas().size(), 1u) << caixas->Textos().join(" | ").toStdString();
    EXPECT_EQ(caixas->Mostradas()[0].texto, QString::fromUtf8(c.texto));
    for (QLineEdit* e : {w->txtEmpresa, w->txtPeriodo, w->txtValorCusto}) EXPECT_EQ(e->text(), "");
    EXPECT_EQ(Lista(w->lstConv), c.lista);
    EXPECT_EQ(w->lstConv->currentItem(), nullptr);
    EXPECT_FALSE(w->cmdConfirma->isEnabled());
    EXPECT_EQ(Tudo(), antes);  // nothing booked
  }
  // The company still offered is booked.
  Escolhe("1");
  EXPECT_EQ(w->txtEmpresa->text(), "EMPRESA A");
  QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);
  EXPECT_EQ(Linha("Select Empresa, Valor, CodConvenio From MovConvenios"), (QStringList{"EMPRESA A", "100000", "1"}));
  EXPECT_TRUE(Log().isEmpty()) << Log().toStdString();
}

// The window has no task-bar entry: it is kept above the main window (its
// transient parent), so that the main window coming up after a box or a
// dialog cannot hide it.
TEST_F(SaidaConv, StaysAboveTheMainWindow) {
  // Without a main window (as in the other tests) it is a window of its own.
  ASSERT_TRUE(Abre("BBB"));
  const QPoint lugar = w->pos();
  EXPECT_EQ(w->parentWidget(), nullptr);
  FechaJanelas();

  QMainWindow* principal = PrincipalComAreaMdi(1200, 900);  // deleted with the other windows
  principal->show();
  principal->activateWindow();
  QApplication::processEvents();
  ASSERT_TRUE(Abre("BBB"));
  ASSERT_TRUE(w->isWindow());
  ASSERT_NE(w->windowHandle(), nullptr);
  EXPECT_EQ(w->windowHandle()->transientParent(), principal->windowHandle());
  EXPECT_EQ(w->parentWidget(), principal);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->pos(), lugar);  // still centred on the screen, not on the main window
  EXPECT_EQ(w->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
  FechaJanelas();
  Janelas::DefineAreaMdi(nullptr);
}

TEST_F(SaidaConv, VoltarAndEscCloseWithoutBooking) {
  const QStringList antes = Tudo();
  ASSERT_TRUE(Abre("AAA"));
  Escolhe("1");
  QTest::mouseClick(w->cmdVolta, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_TRUE(w.isNull());
  ASSERT_TRUE(Abre("AAA"));
  QTest::keyClick(w->lstConv, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_TRUE(w.isNull());
  EXPECT_EQ(Tudo(), antes);
  EXPECT_EQ(SaidaAtual::Le().codMovto, avulso);
}

struct Recusa {
  const char* nome;
  std::function<void(SaidaConv&)> prepara;
  const char* texto;
  bool removida = false;  // the stay is gone: the window closes and the desk no longer shows it
};

class RecusaConv : public SaidaConv, public ::testing::WithParamInterface<Recusa> {};

TEST_P(RecusaConv, IsRefusedWithAClearMessageAndNothingWritten) {
  const QStringList antes0 = Tudo();
  ASSERT_TRUE(Abre("AAA"));
  Escolhe("1");
  PassaPorPagar();
  GetParam().prepara(*this);
  const QStringList antes = Tudo();
  w->cmdConfirma_Click();
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, QString::fromUtf8(GetParam().texto));
  EXPECT_EQ(Tudo(), antes);
  EXPECT_EQ(Recibos(), "");
  if (GetParam().removida) {
    QApplication::processEvents();
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_EQ(SaidaAtual::Le().codMovto, 0);
    return;
  }
  ASSERT_FALSE(w.isNull());
  EXPECT_TRUE(w->isVisible());
  (void)antes0;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, RecusaConv,
    ::testing::Values(
        Recusa{"EstadiaFechada",
               [](SaidaConv&) {
                 Conexao.Execute("Update Movto Set ControleSaida = 1, Permanencia = 'CANCELADO' Where Placa = 'AAA2222'");
               },
               "Este veiculo não está mais no pátio: a estadia foi encerrada ou cancelada em outra tela. Faça nova "
               "pesquisa.",
               true},
        Recusa{"ValorQueNaoEDinheiro", [](SaidaConv& t) { t.w->txtPagar->setText("1:2,,3"); },
               "O valor a pagar não é um valor em reais: corrija o valor."},
        Recusa{"SemCaixaAberto", [](SaidaConv&) { Conexao.Execute("Update MovCaixa Set Status = 1"); },
               "Não existe caixa aberto para registrar o excedente. Abra o caixa ou escolha Não Cobrar."}),
    [](const auto& i) { return std::string(i.param.nome); });

// The booking's messages and its refusals come once its group of writes has
// ended, in the order they came: each line is what showed at a pause or a
// box, and whether a group was open then.
TEST_F(SaidaConv, MessagesAndRefusalsComeAfterTheGroupOfWritesInTheirOrder) {
  QStringList vistos;
  DefineGanchoPausa([&](int ms) {
    vistos << QStringLiteral("%1 %2%3").arg(w->LblMens->text()).arg(ms).arg(Conexao.EmTransacao() ? " em grupo" : "");
  });
  caixas->aoMostrar = [&](const CaixaMostrada& c) -> std::optional<QString> {
    vistos << QStringLiteral("caixa: %1%2").arg(c.texto, Conexao.EmTransacao() ? " em grupo" : "");
    return std::nullopt;
  };
  // Refused inside the booking: the stay was closed elsewhere meanwhile.
  ASSERT_TRUE(Abre("AAA"));
  Escolhe("1");
  PassaPorPagar();
  Conexao.Execute("Update Movto Set ControleSaida = 1, Permanencia = 'CANCELADO' Where Placa = 'AAA2222'");
  QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);
  EXPECT_EQ(vistos, (QStringList{"Processando saida.... 200", "caixa: " + FechaEstadia::MensagemNaoAberta()}));
  w->close();
  QApplication::processEvents();
  // Booked; each message is on the screen during its pause.
  vistos.clear();
  ASSERT_TRUE(Abre("BBB"));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  Escolhe("1");
  PassaPorPagar();
  ASSERT_TRUE(w->cmdConfirma->isEnabled());
  bool naTela = true;
  DefineGanchoPausa([&](int ms) {
    naTela = naTela && NaTela(w->LblMens);
    vistos << QStringLiteral("%1 %2%3").arg(w->LblMens->text()).arg(ms).arg(Conexao.EmTransacao() ? " em grupo" : "");
  });
  QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);
  DefineGanchoPausa(nullptr);
  EXPECT_TRUE(naTela);
  EXPECT_EQ(vistos, (QStringList{"Processando saida.... 200", "Registrando saida convenio... 200",
                                 "Processando liberação de  vaga... 200", "Registrando valores no caixa... 200",
                                 "Registrando movimento de conveniados... 200", "Finalizando.... 200"}));
  EXPECT_EQ(Conexao.Valor("Select ControleSaida From Movto Where CodMovto = ?", {curto}).toInt(), 1);
}

struct Falha {
  const char* nome;
  bool cobrar;
  const char* gatilho;
};

class FalhaConv : public SaidaConv, public ::testing::WithParamInterface<Falha> {};

TEST_P(FalhaConv, AFailingWriteWritesNothingIsLoggedAndTheWindowStays) {
  const Falha& f = GetParam();
  Conexao.Execute(QStringLiteral("Create Trigger falha %1 Begin Select Raise(Abort, 'falha'); End").arg(f.gatilho));
  const QStringList antes = Tudo();
  ASSERT_TRUE(Abre("AAA"));
  Escolhe("1");
  if (!f.cobrar) w->optNCobrar->setChecked(true);
  PassaPorPagar();
  QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(Tudo(), antes);
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_TRUE(caixas->Mostradas()[0].texto.startsWith("Erro tipo  ")) << caixas->Mostradas()[0].texto.toStdString();
  EXPECT_TRUE(caixas->Mostradas()[0].texto.contains("falha"));
  EXPECT_TRUE(Log().contains("Confirma saida convenio"));
  EXPECT_EQ(Recibos(), "");
  ASSERT_FALSE(w.isNull());
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(SaidaAtual::Le().codMovto, avulso);
}

INSTANTIATE_TEST_SUITE_P(
    Passos, FalhaConv,
    ::testing::Values(Falha{"CobrarVagas", true, "Before Update On Vagas"},
                      Falha{"CobrarPeriodo", true, "Before Update On MovCaixa"},
                      Falha{"CobrarHistorico", true, "Before Insert On HistConvenio"},
                      Falha{"NaoCobrarContador", false, "Before Update On Contador"},
                      Falha{"NaoCobrarMovimento", false, "Before Insert On MovConvenios"}),
    [](const auto& i) { return std::string(i.param.nome); });

}  // namespace

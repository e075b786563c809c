// The exit desk, driven as an attendant would: type a plate or a ticket, leave
// the box, press the road buttons, and see the boxes, the messages, the boxes
// asked and the rows written.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QFileInfo>
#include <QRegularExpression>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "ConectaADO.h"
#include "Config.h"
#include "DadosPatio.h"
#include "FechaEstadia.h"
#include "AbreJanela.h"
#include "Fixture.h"
#include "Janelas.h"
#include "ModGloboVar.h"
#include "Relogio.h"
#include "SaidaAtual.h"
#include "Tela.h"
#include "Som.h"
#include "frmCancelaTicket.h"
#include "frmSaida.h"
#include "frmSelConvenio.h"

using namespace DadosPatio;

namespace {
// The moment the clock is fixed at in SetUp. It is the exit time the desk shows and the one it
// records for the stay on display.
const QDateTime kMostrada(QDate(2026, 12, 14), QTime(10, 0, 30));

// Three stays enter: AAB1111 at the default entry, AAA2222 at 08:05 and the monthly MMM3333 at
// 06:50. The count starts from 0, so it ends at 3. AAB1111 is marked DIARISTA and ADMIN gets an
// open register and session. The hooks keep every window and sound from reaching the screen or
// speaker and record them instead.
class Desk : public TesteBanco {
 protected:
  void SetUp() override {
    TesteBanco::SetUp();
    Conexao.Execute("Delete From Vagas");
    Conexao.Execute("Update Contador Set VeiculosPatio = 0");
    aab = EntraVeiculo({.placa = "AAB1111", .ticket = 15, .vaga = 1, .modelo = "UNO", .cor = "AZUL"});
    aaa = EntraVeiculo({.placa = "AAA2222", .ticket = 16, .vaga = 2, .modelo = "PALIO", .cor = "PRATA",
                        .entrada = QDateTime(QDate(2026, 12, 14), QTime(8, 5, 0))});
    mens = EntraVeiculo({.placa = "MMM3333", .ticket = 17, .vaga = 3, .modalidade = "MENSALISTA", .modelo = "GOL",
                         .cor = "PRETO", .entrada = QDateTime(QDate(2026, 12, 14), QTime(6, 50, 0))});
    Conexao.Execute("Update Movto Set ModoCobranca = 'DIARISTA' Where CodMovto = ?", {aab});
    Conexao.Execute(
        "Insert Into Caixa (DataCaixa, Operador, ValorDinheiro, ValorCheque, ValorRecebido, ValorTroco, Movimento, "
        "FundoCaixa, ValorRetirada) Values (?, 'ADMIN', 1000000, 0, 1000000, 0, 1000000, 500000, 0)",
        {Relogio::Hoje()});
    Conexao.Execute("Insert Into MovCaixa (Operador, Abertura, Movto, Status) Values ('ADMIN', ?, 1000000, 0)",
                    {Relogio::Agora().addSecs(-7200)});
    Relogio::Fixa(kMostrada);
    // The real payment opener is kept so that TearDown can restore it. The replacement only
    // records "frmPagto".
    pagto_ = frmSaida::AbrePagto;
    frmSaida::AbrePagto = [this] { abertas << "frmPagto"; };
    // Each modal window is recorded by class name and closed at once, so a road that opens one
    // returns control to the test.
    Janelas::DefineGanchoModal([this](QWidget* w) {
      abertas << QString::fromLatin1(w->metaObject()->className());
      w->close();
    });
    Som::DefineGancho([this](const QString& f) { sons << QFileInfo(f).fileName(); });
  }
  void TearDown() override {
    frmSaida::AbrePagto = pagto_;
    Som::DefineGancho(nullptr);
    TesteBanco::TearDown();
  }

  frmSaida* Abre() { return AbreFilho<frmSaida>(); }

  // The list's texts in display order, for comparing a whole list at once.
  static QStringList Lista(QListWidget* l) {
    QStringList r;
    for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
    return r;
  }
  // Types into the plate box and leaves it, as Tab does.
  static void Digita(frmSaida* w, const QString& texto) {
    // The focus comes first so that the box's focus hint is raised and the keys pass through the
    // box's key rules.
    w->txtPlaca->setFocus();
    QTest::keyClicks(w->txtPlaca, texto);
  }
  // The messages from the first one of a road on (the focus hints that a
  // click and the clearing of the desk bring come before it).
  static QStringList Desde(const QStringList& textos, const QString& primeira) {
    // When the first message is absent, the whole list comes back, so a failing comparison shows
    // every message.
    const qsizetype i = textos.indexOf(primeira);
    return i < 0 ? textos : textos.mid(i);
  }
  // Tab leaves the box, which runs the desk's leave handling: the plate is completed or, in ticket
  // mode, the ticket is searched.
  static void Sai(frmSaida* w) { QTest::keyClick(w->txtPlaca, Qt::Key_Tab); }

  // The six display boxes in a fixed order. A cleared desk reads as six empty strings.
  QStringList Tela(frmSaida* w) {
    return {w->txtPlaca->text(), w->txtHoraEntrada->text(), w->txtHoraSaida->text(), w->txtTipo->text(),
            w->txtModelo->text(), w->txtCor->text()};
  }
  // The desk plays the exit sound only when this file exists in the program folder, as
  // NoSoundWithTheSwitchOffOrNoFile shows. The content only needs to be written.
  static void EscreveSom() {
    QFile f(QDir(Config::PastaPrograma()).filePath("Saida.wav"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("RIFF");
  }
  // The rows of every table an exit can write, joined together, so that a refused or abandoned
  // road can be shown to write nothing.
  QStringList Tudo() {
    QStringList l;
    for (const char* t : {"Movto", "Vagas", "Contador", "Caixa", "MovCaixa", "SaldoServico"}) l << Linhas(t);
    return l;
  }

  // The windows opened by the roads: modal ones as the modal hook saw them,
  // the agreement choice while it is open.
  QStringList Abertas() {
    QStringList l = abertas;
    // The agreement choice is not modal, so the modal hook never sees it. It counts only while it
    // is visible.
    if (frmSelConvenio* s = JanelaUnica<frmSelConvenio>::Atual(); s && s->isVisible()) l << "frmSelConvenio";
    return l;
  }

  // Codes of the diarista, avulso and monthly stays entered in SetUp.
  qint64 aab = 0, aaa = 0, mens = 0;
  QStringList abertas, sons;
  // The saved payment opener, restored in TearDown.
  std::function<void()> pagto_;
};

TEST_F(Desk, OpensWithTheSortedYardListRoadsOffAndTheCountOnPanelTwo) {
  frmSaida* w = Abre();
  EXPECT_EQ(Lista(w->List1), (QStringList{"AAA2222", "AAB1111", "MMM3333"}));
  EXPECT_TRUE(w->optPlaca->isChecked());
  EXPECT_FALSE(w->cmdConfirma->isEnabled());
  EXPECT_FALSE(w->cmdConv->isEnabled());
  EXPECT_EQ(w->windowTitle(), ".");
  EXPECT_EQ(w->Label4->text(), "SAIDA");
  EXPECT_EQ(Janelas::Painel(2), "EXISTEM  3 VEICULOS NO PÁTIO");
  EXPECT_EQ(SaidaAtual::Le().codMovto, 0);
  // The recorder starts after opening, so the first message it sees is the hint for the box's
  // focus.
  GravadorMensagens msgs(w->LblMens);
  w->txtPlaca->setFocus();
  EXPECT_EQ(msgs.textos.value(0), "Digite a placa");
  QTest::keyClick(w->txtPlaca, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(JanelaUnica<frmSaida>::Atual(), nullptr);
  EXPECT_EQ(Janelas::Painel(2), "(Cadastra Clientes - F2) (Entrada - F3) (Saida - F4) (Caixa - F5) (Consulta - F6)");
}

TEST_F(Desk, ATypedBeginningSelectsTheFirstPlateShowsItsStayAndLeavingCompletesIt) {
  frmSaida* w = Abre();
  GravadorMensagens msgs(w->LblMens);
  // The list is searched by beginning. AAA2222 sorts before AAB1111, so it is the first plate
  // starting with "AA".
  Digita(w, "aa");  // lower case arrives in upper case
  EXPECT_EQ(w->txtPlaca->text(), "AA");
  EXPECT_EQ(w->List1->currentItem()->text(), "AAA2222");
  EXPECT_EQ(Tela(w), (QStringList{"AA", "14/12/2026 08:05:00", "14/12/2026 10:00:30", "AVULSO", "PALIO", "PRATA"}));
  EXPECT_EQ(w->txtTick->text(), "16");
  EXPECT_TRUE(msgs.textos.contains("Listando as placas"));
  EXPECT_TRUE(w->cmdConfirma->isEnabled());
  EXPECT_TRUE(w->cmdConv->isEnabled());
  // The clock moves 90 s before the box is left, yet the recorded exit stays at kMostrada. The
  // exit time is the one shown when the stay was found.
  Relogio::Fixa(kMostrada.addSecs(90));
  Sai(w);
  EXPECT_EQ(w->txtPlaca->text(), "AAA2222");
  // The stay on display, as the other exit windows read it.
  const SaidaAtual::Dados d = SaidaAtual::Le();
  EXPECT_EQ(d.codMovto, aaa);
  EXPECT_EQ(d.placa, "AAA2222");
  EXPECT_EQ(d.ticket, "16");
  EXPECT_EQ(d.modalidade, "AVULSO");
  EXPECT_EQ(d.modelo, "PALIO");
  EXPECT_EQ(d.cor, "PRATA");
  EXPECT_EQ(d.entrada, QDateTime(QDate(2026, 12, 14), QTime(8, 5, 0)));
  EXPECT_EQ(d.saida, kMostrada);
}

TEST_F(Desk, RoadButtonsFollowThePlateBoxAndDoNothingWithoutAStay) {
  frmSaida* w = Abre();
  // "Z" matches no plate but still enables both buttons. Calling click() in code moves no focus,
  // so neither road runs.
  Digita(w, "Z");
  EXPECT_TRUE(w->cmdConfirma->isEnabled());
  EXPECT_TRUE(w->cmdConv->isEnabled());
  EXPECT_EQ(w->txtHoraEntrada->text(), "");
  const QStringList antes = Tudo();
  const QStringList lista = Lista(w->List1);
  w->cmdConfirma->click();  // the box keeps the focus
  w->cmdConv->click();
  EXPECT_TRUE(Abertas().isEmpty());
  EXPECT_EQ(Tudo(), antes);
  EXPECT_TRUE(caixas->Mostradas().empty());
  // Leaving the box with a plate that is not in the yard says so as the
  // ticket search does: no error box, nothing logged, the box emptied.
  GravadorMensagens msgs(w->LblMens);
  // A real mouse click takes the focus from the box. The leave handling then runs first, finds no
  // plate "Z" and clears the box before the road can act.
  QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);
  EXPECT_EQ(msgs.textos.mid(0, 2), (QStringList{"Não foi encontrado", "Digite nova pesquisa"}));
  EXPECT_TRUE(caixas->Mostradas().empty());
  EXPECT_FALSE(QFile::exists(Config::CaminhoLogErros()));
  EXPECT_EQ(w->txtPlaca->text(), "");
  EXPECT_FALSE(w->cmdConfirma->isEnabled());
  EXPECT_FALSE(w->cmdConv->isEnabled());
  EXPECT_EQ(Lista(w->List1), lista) << "the yard list stays";
  EXPECT_TRUE(Abertas().isEmpty());
  EXPECT_EQ(Tudo(), antes);
  Digita(w, "Z");
  EXPECT_TRUE(w->cmdConfirma->isEnabled());
  // Emptying the box disables both road buttons again.
  QTest::keyClick(w->txtPlaca, Qt::Key_Backspace);
  EXPECT_FALSE(w->cmdConfirma->isEnabled());
  EXPECT_FALSE(w->cmdConv->isEnabled());
}

TEST_F(Desk, ATicketIsFoundAndItsPlateSelected) {
  frmSaida* w = Abre();
  QTest::mouseClick(w->optTicket, Qt::LeftButton);
  EXPECT_TRUE(w->optTicket->isChecked());
  GravadorMensagens msgs(w->LblMens);
  // Only digits reach the box in ticket mode, so "1a7" becomes ticket 17, the monthly stay.
  Digita(w, "1a7");  // letters cannot be typed in ticket mode
  EXPECT_EQ(w->txtPlaca->text(), "17");
  EXPECT_EQ(msgs.textos.value(0), "Digite o Nr. do Ticket.");
  Sai(w);
  EXPECT_EQ(w->txtTipo->text(), "MENSALISTA");
  EXPECT_EQ(w->txtModelo->text(), "GOL");
  EXPECT_EQ(w->List1->currentItem()->text(), "MMM3333");
  EXPECT_EQ(SaidaAtual::Le().codMovto, mens);
  EXPECT_TRUE(caixas->Mostradas().empty());
  // Leaving the list puts the plate in the box.
  QTest::keyClick(w->List1, Qt::Key_Tab);
  EXPECT_EQ(w->txtPlaca->text(), "MMM3333");
}

TEST_F(Desk, ATicketNotFoundReturnsToPlateSearchWithAReloadedList) {
  // Each entry closes its window and processes events, so the next Abre builds a fresh desk in
  // plate mode. The messages start at index 1 because index 0 is the ticket hint that the focus
  // raises.
  for (const char* digitado : {"99", "/", " "}) {
    frmSaida* w = Abre();
    QTest::mouseClick(w->optTicket, Qt::LeftButton);
    GravadorMensagens msgs(w->LblMens);
    Digita(w, digitado);
    Sai(w);
    EXPECT_EQ(msgs.textos.mid(1, 2), (QStringList{"Não foi encontrado", "Digite nova pesquisa"})) << digitado;
    EXPECT_TRUE(w->optPlaca->isChecked());
    EXPECT_EQ(Lista(w->List1), (QStringList{"AAA2222", "AAB1111", "MMM3333"}));
    EXPECT_EQ(Tela(w), QStringList(6, QString()));
    EXPECT_EQ(SaidaAtual::Le().codMovto, 0);
    EXPECT_TRUE(caixas->Mostradas().empty());
    w->close();
    QApplication::processEvents();
  }
}

TEST_F(Desk, SpaceInTicketModeLeavesOneBlankAndAClosedStaysTicketIsNotFound) {
  Conexao.Execute("Update Movto Set ControleSaida = 1 Where CodMovto = ?", {aaa});
  frmSaida* w = Abre();
  QTest::mouseClick(w->optTicket, Qt::LeftButton);
  Digita(w, "12");
  // Space in ticket mode replaces the box's text with a single blank.
  QTest::keyClick(w->txtPlaca, Qt::Key_Space);
  EXPECT_EQ(w->txtPlaca->text(), " ");
  w->txtPlaca->clear();
  Digita(w, "16");
  GravadorMensagens msgs(w->LblMens);
  Sai(w);
  EXPECT_TRUE(msgs.textos.contains("Não foi encontrado"));
  // AAA2222 was closed in the setup of this test, so its ticket 16 is not found and its plate is
  // left out of the reloaded list.
  EXPECT_EQ(Lista(w->List1), (QStringList{"AAB1111", "MMM3333"}));
}

// Each message of a free exit is on the screen during its pause, the desk
// already cleared; the focus, leaving "&Avulso" as it turns off, ends on
// "&Nova Pesquisa".
TEST_F(Desk, FreeExitShowsEachMessageDuringItsPause) {
  frmSaida* w = Abre();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w->window()));
  Digita(w, "M");
  Sai(w);
  QStringList vistas;
  bool todasNaTela = true, limpa = true;
  // With pauses off, the hook runs at each pause without waiting. It records the message on
  // screen, whether the desk widgets are still visible and whether the boxes are already empty.
  DefinePausas(false);
  DefineGanchoPausa([&](int) {
    vistas << w->LblMens->text();
    todasNaTela = todasNaTela && NaTela(w->LblMens) && NaTela(w->txtHoraEntrada) && NaTela(w->cmdConfirma) &&
                  NaTela(w->List1);
    limpa = limpa && Tela(w) == QStringList(6, QString());
  });
  QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);
  DefineGanchoPausa(nullptr);
  DefinePausas(true);
  EXPECT_EQ(vistas, (QStringList{"USUARIO MENSALISTA", "PROCESSANDO SAIDA...", "CONCLUIDO"}));
  EXPECT_TRUE(todasNaTela);
  EXPECT_TRUE(limpa);
  EXPECT_EQ(w->LblMens->text(), "DIGITE A PLACA DO VEICULO");
  EXPECT_FALSE(w->cmdConfirma->isEnabled());
  EXPECT_FALSE(w->cmdConv->isEnabled());
  // The focus moves on as "&Avulso" turns off and comes to rest on "&Nova Pesquisa".
  EXPECT_EQ(QApplication::focusWidget(), w->cmdPesquisa);
}

TEST_F(Desk, MonthlyCustomerLeavesFree) {
  EscreveSom();
  Conexao.Execute("Update Empresa Set AtivarSom = 1");
  const QStringList caixa = Linhas("Caixa"), movCaixa = Linhas("MovCaixa");
  frmSaida* w = Abre();
  Digita(w, "M");
  Sai(w);
  // Confirmed 45 s after showing, so the stay is recorded up to 10:01:15. From 06:50 that is 3 h
  // 11 min 15 s, stored as 3 hours and 11 minutes.
  Relogio::Fixa(kMostrada.addSecs(45));  // confirmed a little later
  GravadorMensagens msgs(w->LblMens);
  QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);

  EXPECT_EQ(Desde(msgs.textos, "USUARIO MENSALISTA"),
            (QStringList{"USUARIO MENSALISTA", "PROCESSANDO SAIDA...", "CONCLUIDO", "DIGITE A PLACA DO VEICULO"}));
  Recordset rs;
  rs.Open("Select * From Movto Where CodMovto = ?", Conexao, {mens});
  // DataMov holds the day of the stay at midnight.
  EXPECT_EQ(rs.Fields("DataMov").Bruto().toString(), "2026-12-14 00:00:00");
  EXPECT_EQ(rs.Fields("NTicket").Int(), 17);
  EXPECT_EQ(rs.Fields("Operador").Texto(), "ADMIN");
  EXPECT_EQ(rs.Fields("Placa").Texto(), "MMM3333");
  EXPECT_EQ(rs.Fields("Entrada").Bruto().toString(), "2026-12-14 06:50:00");
  EXPECT_EQ(rs.Fields("Saida").Bruto().toString(), "2026-12-14 10:01:15");
  EXPECT_EQ(rs.Fields("Modalidade").Texto(), "MENSALISTA");
  EXPECT_EQ(rs.Fields("VeiculosPatio").Int(), 2);  // 3 at entry, lowered by one
  EXPECT_EQ(rs.Fields("ValorCobrado").Bruto().toLongLong(), 0);
  EXPECT_EQ(rs.Fields("Permanencia").Texto(), "3 Horas :11 Minutos");  // up to the click, not the showing
  EXPECT_FALSE(rs.Fields("Cancelados").Logico());
  EXPECT_TRUE(rs.Fields("ControleSaida").Logico());
  EXPECT_EQ(rs.Fields("Modelo").Texto(), "GOL");
  EXPECT_EQ(rs.Fields("Cor").Texto(), "PRETO");
  EXPECT_EQ(rs.Fields("Vaga").Int(), 3);
  EXPECT_FALSE(rs.Fields("SoServicos").Logico());
  EXPECT_EQ(rs.Fields("ModoCobranca").Texto(), "AVULSO");
  EXPECT_EQ(Linhas("Vagas"), (QStringList{"1|1", "2|1", "3|0"}));
  EXPECT_EQ(Conexao.Valor("Select VeiculosPatio From Contador").toInt(), 2);
  EXPECT_EQ(Conta("Movto", "ControleSaida = 0"), 2);
  // A free exit takes no money, so the register tables stay as they were.
  EXPECT_EQ(Linhas("Caixa"), caixa);
  EXPECT_EQ(Linhas("MovCaixa"), movCaixa);
  EXPECT_EQ(sons, QStringList{"Saida.wav"});
  EXPECT_EQ(ModGloboVar::HorasPermanencia, 3);
  EXPECT_EQ(ModGloboVar::MinutosPermanencia, 11);
  // The desk is cleared and its list stays empty; the status bar shows the
  // yard count as the exit left it.
  EXPECT_EQ(Tela(w), QStringList(6, QString()));
  // The list is not reloaded after the exit. Only "&Nova Pesquisa", a mode change or the armed
  // timer reload it.
  EXPECT_EQ(w->List1->count(), 0);
  EXPECT_EQ(SaidaAtual::Le().codMovto, 0);
  EXPECT_EQ(Janelas::Painel(2), "EXISTEM  2 VEICULOS NO PÁTIO");
  EXPECT_TRUE(caixas->Mostradas().empty());
  EXPECT_TRUE(Abertas().isEmpty());
}

TEST_F(Desk, NoSoundWithTheSwitchOffOrNoFile) {
  // The first pass has the switch on but no file, and the second has the file but the switch off.
  // Each pass reopens the monthly stay so that it can leave again.
  for (bool arquivo : {false, true}) {
    if (arquivo) EscreveSom();
    Conexao.Execute("Update Empresa Set AtivarSom = ?", {!arquivo});
    Conexao.Execute("Update Movto Set ControleSaida = 0 Where CodMovto = ?", {mens});
    frmSaida* w = Abre();
    // The whole plate is typed. The click then leaves the box, completes the search and confirms,
    // all in one step.
    Digita(w, "MMM3333");
    QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);
    EXPECT_EQ(Conta("Movto", "CodMovto = ? And ControleSaida = 1", {mens}), 1);
    w->close();
    QApplication::processEvents();
  }
  EXPECT_TRUE(sons.isEmpty());
}

TEST_F(Desk, MonthlyCustomerWithPendingServicesGoesToTheServicesChoice) {
  CriaPedido("MMM3333", 17, 4, {{1, "LAVAGEM", Moeda::DeRaw(200049)}, {2, "CERA", Moeda::DeRaw(100000)}});
  // Taken before the exit so that the test can show that choosing how to pay for services writes
  // nothing by itself.
  const QStringList antes = Tudo();
  frmSaida* w = Abre();
  Digita(w, "MMM");
  QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);
  EXPECT_EQ(Abertas(), QStringList{"frmOpcaoPagto"});
  EXPECT_EQ(ModGloboVar::ValorServicos, Moeda::DeCentavos(3000));  // 30,0049 rounded to cents
  EXPECT_EQ(Tudo(), antes);
}

TEST_F(Desk, AnyOtherVehicleGoesToThePaymentDialog) {
  // The flag is raised first to show that the normal road lowers it.
  ModGloboVar::SaidaConvenio = true;
  frmSaida* w = Abre();
  Digita(w, "AAA");
  QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);
  EXPECT_EQ(Abertas(), QStringList{"frmPagto"});
  EXPECT_FALSE(ModGloboVar::SaidaConvenio);
  // A dialog closed without a booking leaves the stay with "&Avulso" off.
  EXPECT_FALSE(w->cmdConfirma->isEnabled());
  EXPECT_TRUE(w->cmdConv->isEnabled());
  EXPECT_EQ(SaidaAtual::Le().codMovto, aaa);
  // A booking clears the desk and arms the one reload of the list.
  SaidaAtual::LimpaDesk();
  SaidaAtual::ArmaRecarga();
  EXPECT_EQ(w->List1->count(), 0);
  EXPECT_TRUE(w->Timer1->isActive());
  EXPECT_EQ(w->Timer1->interval(), 500);
  Conexao.Execute("Update Movto Set ControleSaida = 1 Where CodMovto = ?", {aaa});
  // Called directly instead of waiting 500 ms. The reload drops the stay closed just before, and
  // the timer stops, so the reload happens only once.
  w->Timer1_Timer();  // as the timer firing
  EXPECT_EQ(Lista(w->List1), (QStringList{"AAB1111", "MMM3333"}));
  EXPECT_FALSE(w->Timer1->isActive());
}

TEST_F(Desk, ChargingOffAnsweredNoWritesNothingAndYesLetsTheVehicleOutFree) {
  frmSaida::DefineCobrancaHabilitada(false);
  EscreveSom();
  Conexao.Execute("Update Empresa Set AtivarSom = 1");
  const QStringList antes = Tudo();
  frmSaida* w = Abre();
  Digita(w, "AAB");
  // The first answer is No. The box defaults to its second button, so a plain Enter would also
  // decline.
  caixas->Responde(Resposta::Nao);
  QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  const CaixaMostrada& c = caixas->Mostradas()[0];
  EXPECT_EQ(c.texto, "O sistema não está habilitado a fazer cobrança, continua S/N ?");
  EXPECT_EQ(c.titulo, "Atenção");
  EXPECT_EQ(c.icone, Icone::Pergunta);
  EXPECT_EQ(c.botoes, Botoes::SimNao);
  EXPECT_EQ(c.botaoPadrao, BotaoPadrao::Segundo);
  EXPECT_EQ(Tudo(), antes);
  EXPECT_EQ(SaidaAtual::Le().codMovto, aab);

  caixas->Responde(Resposta::Sim);
  GravadorMensagens msgs(w->LblMens);
  QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);
  EXPECT_EQ(Desde(msgs.textos, QStringLiteral("SEM CONFIGURAÇÃO PARA COBRANÇA")),
            (QStringList{"SEM CONFIGURAÇÃO PARA COBRANÇA", "HABILITE A COBRANÇA NA CONFIGURAÇÃO.",
                                      "PROCESSANDO SAIDA....", "CONCLUIDO..", "DIGITE A PLACA DO VEICULO"}));
  // The stay closes free with its measured time, its space is freed and the count drops from 3 to
  // 2. No sound plays on this road even with the file and the switch on.
  EXPECT_EQ(Conta("Movto", "CodMovto = ? And ControleSaida = 1 And Permanencia = ?", {aab, "1 Horas :0 Minutos"}), 1);
  EXPECT_EQ(Conta("Vagas", "Vaga = 1 And Status = 0"), 1);
  EXPECT_EQ(Conexao.Valor("Select VeiculosPatio From Contador").toInt(), 2);
  EXPECT_TRUE(sons.isEmpty());
  EXPECT_TRUE(Abertas().isEmpty());
  EXPECT_EQ(Tela(w), QStringList(6, QString()));
}

TEST_F(Desk, ChargingSwitchLivesInTheSettingsFileAndIsOnByDefault) {
  EXPECT_TRUE(frmSaida::CobrancaHabilitada());
  QFile ini(Config::CaminhoIni());
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  EXPECT_TRUE(ini.readAll().contains("Cobranca=true"));
  // The settings file must not be readable by the group or by others.
  EXPECT_EQ(ini.permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
  // The second ticket message is never read as the switch.
  Conexao.Execute("Update Empresa Set Mensagem2 = ''");
  frmSaida* w = Abre();
  Digita(w, "AAB");
  QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);
  EXPECT_EQ(Abertas(), QStringList{"frmPagto"});
  EXPECT_TRUE(caixas->Mostradas().empty());
}

// One refused agreement: the test's name, the plate, whether a service order is created for it
// first, and the messages expected in order.
struct RecusaConvenio {
  const char* nome;
  const char* placa;
  bool servicos;
  QStringList mensagens;
};

class ConvenioRecusado : public Desk, public ::testing::WithParamInterface<RecusaConvenio> {};

TEST_P(ConvenioRecusado, ShowsItsMessagesAndSendsTheOperatorToAvulso) {
  const RecusaConvenio& r = GetParam();
  // Ticket 16 belongs to AAA2222, the only plate with services among the cases.
  if (r.servicos) CriaPedido(r.placa, 16, 4, {{1, "LAVAGEM", Moeda::DeReais(20)}});
  const QStringList antes = Tudo();
  frmSaida* w = Abre();
  Digita(w, r.placa);
  GravadorMensagens msgs(w->LblMens);
  QTest::mouseClick(w->cmdConv, Qt::LeftButton);
  // Only the messages from the first expected one on are compared, cut to the expected count, so
  // the hints raised before and after it are ignored.
  EXPECT_EQ(Desde(msgs.textos, r.mensagens[0]).mid(0, r.mensagens.size()), r.mensagens);
  EXPECT_TRUE(w->cmdConfirma->hasFocus());
  EXPECT_TRUE(Abertas().isEmpty());
  EXPECT_FALSE(ModGloboVar::SaidaConvenio);
  EXPECT_EQ(Tudo(), antes);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ConvenioRecusado,
    ::testing::Values(
        RecusaConvenio{"Servicos", "AAA2222", true,
                       {"USUARIO COM SERVIÇOS PENDENTES", "USE SAIDA COMO AVULSO", "USE O DESCONTO DO CONVENIO"}},
        RecusaConvenio{"Mensalista", "MMM3333", false, {"Usuario Mensalista", "Use saida normal.", "Confirme a saida."}},
        RecusaConvenio{"Diarista", "AAB1111", false, {"Usuario diarista", "Use saida normal.", "Confirme a saida."}}),
    [](const auto& i) { return std::string(i.param.nome); });

// Only an avulso stay reaches the agreement choice. It opens with the flag raised and the stay
// still on display.
TEST_F(Desk, ConvenioOpensTheAgreementChoiceWithTheFlagRaised) {
  frmSaida* w = Abre();
  Digita(w, "AAA");
  QTest::mouseClick(w->cmdConv, Qt::LeftButton);
  EXPECT_EQ(Abertas(), QStringList{"frmSelConvenio"});
  EXPECT_TRUE(ModGloboVar::SaidaConvenio);
  EXPECT_EQ(SaidaAtual::Le().codMovto, aaa);
}

TEST_F(Desk, NovaPesquisaAndAModeChangeReloadTheList) {
  frmSaida* w = Abre();
  Digita(w, "MMM");
  QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);
  // The free monthly exit leaves the list empty, so each reload below is visible in the list.
  ASSERT_EQ(w->List1->count(), 0);
  QTest::mouseClick(w->cmdPesquisa, Qt::LeftButton);
  EXPECT_EQ(Lista(w->List1), (QStringList{"AAA2222", "AAB1111"}));
  QTest::mouseClick(w->optTicket, Qt::LeftButton);
  EXPECT_EQ(Lista(w->List1), (QStringList{"AAA2222", "AAB1111"}));
  // "&Nova Pesquisa" in ticket mode returns to plate mode, each plate once.
  QTest::mouseClick(w->cmdPesquisa, Qt::LeftButton);
  EXPECT_TRUE(w->optPlaca->isChecked());
  EXPECT_EQ(Lista(w->List1), (QStringList{"AAA2222", "AAB1111"}));
  QTest::mouseClick(w->optTicket, Qt::LeftButton);
  QTest::mouseClick(w->optPlaca, Qt::LeftButton);
  EXPECT_EQ(Lista(w->List1), (QStringList{"AAA2222", "AAB1111"}));
}

TEST_F(Desk, HintsOnFocusAndMouse) {
  frmSaida* w = Abre();
  GravadorMensagens msgs(w->LblMens);
  Digita(w, "AAA");
  w->List1->setFocus();
  w->cmdConfirma->setFocus();
  w->cmdConv->setFocus();
  w->cmdPesquisa->setFocus();
  QTest::mouseMove(w->cmdConv);
  // The regular expression keeps texts that start with an upper-case letter followed by a
  // lower-case one: the hints. The all-capitals road messages are dropped.
  EXPECT_EQ(msgs.textos.filter(QRegularExpression("^[A-Z][a-z]")),
            (QStringList{"Digite a placa", "Listando as placas", "Busca placa de veiculos estacionados.",
                         "Saida avulso,diarista,veic.pesados ou mensalista.", "Confirma saida de usuario conveniado.",
                         "Inicia nova busca", "Usuario conveniado"}));
}

TEST_F(Desk, AStayClosedElsewhereWhileOnDisplayIsRefusedAndNothingWritten) {
  frmSaida* w = Abre();
  Digita(w, "MMM");
  ASSERT_EQ(SaidaAtual::Le().codMovto, mens);

  // Closed meanwhile, as another window leaves a stay it has let out.
  Conexao.Execute(
      "Update Movto Set Saida = ?, Permanencia = 'CANCELADO', Cancelados = 1, ControleSaida = 1 Where CodMovto = ?",
      {Relogio::Agora(), mens});
  const QStringList antes = Tudo();
  // The window is activated so that the click reaches the desk after the direct database update.
  w->activateWindow();
  QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, FechaEstadia::MensagemNaoAberta());
  EXPECT_EQ(Tudo(), antes);
  EXPECT_TRUE(sons.isEmpty());
}

TEST_F(Desk, ATicketCancelledInTheCancelWindowWhileOnDisplayIsRefused) {
  frmSaida::DefineCobrancaHabilitada(false);
  frmSaida* w = Abre();
  Digita(w, "AAA");
  ASSERT_EQ(SaidaAtual::Le().codMovto, aaa);
  // The cancel window finds ticket 16 as soon as its search box is set and cancels the stay while
  // the desk still shows it.
  frmCancelaTicket* c = JanelaUnica<frmCancelaTicket>::Obtem();
  Janelas::MostraFilho(c);
  c->txtPesquisa->setText("16");
  ASSERT_EQ(c->txtPlaca->text(), "AAA2222");
  QTest::mouseClick(c->cmdConfirma, Qt::LeftButton);
  ASSERT_EQ(Conta("Movto", "CodMovto = ? And Permanencia = 'CANCELADO'", {aaa}), 1);
  c->close();
  const QStringList antes = Tudo();
  // Charging is off, so the first box is the question about going on. Answering Yes leads to the
  // refusal, which is the second box.
  caixas->Responde(Resposta::Sim);
  QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);
  ASSERT_EQ(caixas->Mostradas().size(), 2u) << caixas->Textos().join("|").toStdString();
  EXPECT_EQ(caixas->Mostradas()[1].texto, FechaEstadia::MensagemNaoAberta());
  EXPECT_EQ(Tudo(), antes);
  EXPECT_EQ(Tela(w), QStringList(6, QString()));
}

class FalhaNaSaida : public Desk, public ::testing::WithParamInterface<const char*> {};

TEST_P(FalhaNaSaida, AFailingWriteLeavesTheStayOpenAndIsLoggedAndShown) {
  // A trigger aborts updates on the named table, so the exit write fails part way.
  Conexao.Execute(
      QStringLiteral("Create Trigger falha Before Update On %1 Begin Select Raise(Abort, 'falha'); End").arg(GetParam()));
  const QStringList antes = Tudo();
  frmSaida* w = Abre();
  Digita(w, "MMM");
  QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, "Verifique botão confirma em tela saida");
  EXPECT_EQ(caixas->Mostradas()[0].icone, Icone::Informacao);
  EXPECT_EQ(Tudo(), antes);
  EXPECT_EQ(Conta("Movto", "CodMovto = ? And ControleSaida = 0", {mens}), 1);
  QFile log(Config::CaminhoLogErros());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  // The failure is written to the error log as well as shown in the box.
  EXPECT_TRUE(log.readAll().contains("Confirma em tela saida"));
  EXPECT_TRUE(sons.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Passos, FalhaNaSaida, ::testing::Values("Vagas", "Contador"));

TEST_F(Desk, TheQueryScreenHandsOverAPlateAsTyped) {
  // The handed-over plate is upper-cased, searched and shown, and the desk opens if it was closed.
  frmSaida* w = frmSaida::MostraComPlaca("aab1111");
  ASSERT_EQ(JanelaUnica<frmSaida>::Atual(), w);
  EXPECT_EQ(w->txtPlaca->text(), "AAB1111");
  EXPECT_EQ(w->txtModelo->text(), "UNO");
  EXPECT_EQ(SaidaAtual::Le().codMovto, aab);
  EXPECT_TRUE(w->cmdConfirma->isEnabled());
  // An open desk takes the new plate the same way.
  frmSaida::MostraComPlaca("AAA2222");
  EXPECT_EQ(SaidaAtual::Le().codMovto, aaa);
}

TEST_F(Desk, TheQueryScreenHandOverSearchesAPlateEvenInTicketMode) {
  // Through the ticket rules "XYZ0015" would become ticket 15, which AAB1111 holds.
  const qint64 xyz = EntraVeiculo({.placa = "XYZ0015", .ticket = 30, .vaga = 4, .modelo = "KA", .cor = "VERDE"});
  frmSaida* w = Abre();
  QTest::mouseClick(w->optTicket, Qt::LeftButton);
  ASSERT_TRUE(w->optTicket->isChecked());
  // The hand-over switches the desk back to plate mode before searching.
  frmSaida::MostraComPlaca("XYZ0015");
  EXPECT_TRUE(w->optPlaca->isChecked());
  EXPECT_EQ(w->txtPlaca->text(), "XYZ0015");
  EXPECT_EQ(w->txtModelo->text(), "KA");
  EXPECT_EQ(w->List1->currentItem() ? w->List1->currentItem()->text() : QString(), "XYZ0015");
  EXPECT_EQ(SaidaAtual::Le().codMovto, xyz);
  // Leaving the box completes the plate; no ticket is searched.
  Sai(w);
  EXPECT_EQ(w->txtPlaca->text(), "XYZ0015");
  EXPECT_EQ(w->txtModelo->text(), "KA");
  EXPECT_EQ(SaidaAtual::Le().codMovto, xyz);
  EXPECT_TRUE(caixas->Mostradas().empty());
  // Pasted text in the box now follows the plate rules: letters are kept.
  w->txtPlaca->clear();
  w->txtPlaca->setFocus();
  // Pasting goes through the same key rules as typing, now in plate mode, so the letters are kept
  // and upper-cased.
  QApplication::clipboard()->setText("aab");
  QTest::keyClick(w->txtPlaca, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(w->txtPlaca->text(), "AAB");
  EXPECT_EQ(SaidaAtual::Le().codMovto, aab);
}

TEST_F(Desk, PastedTextPassesTheKeyRules) {
  frmSaida* w = Abre();
  w->txtPlaca->setFocus();
  QApplication::clipboard()->setText("mmm");
  QTest::keyClick(w->txtPlaca, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(w->txtPlaca->text(), "MMM");
  EXPECT_EQ(w->List1->currentItem()->text(), "MMM3333");
  QTest::mouseClick(w->optTicket, Qt::LeftButton);
  w->txtPlaca->setFocus();
  // In ticket mode the pasted letter is dropped, leaving "16".
  QApplication::clipboard()->setText("1x6");
  QTest::keyClick(w->txtPlaca, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(w->txtPlaca->text(), "16");
}

}  // namespace

// The entry desk driven as an attendant would: keys, Enter between fields,
// clicks on the buttons; checked through what the desk shows and the rows it
// writes.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

#include "AbreJanela.h"
#include "Banco.h"
#include "ConectaADO.h"
#include "Config.h"
#include "Dados.h"
#include "Fixture.h"
#include "Janelas.h"
#include "ModGloboVar.h"
#include "ModImp.h"
#include "Relogio.h"
#include "Som.h"
#include "frmEntrada.h"

namespace {
// Fixture for the desk tests, built on the database fixture. It opens the single entry window and
// drives it only through focus, keystrokes and clicks. It also keeps every status text the window
// emits and every sound name it asks for, so tests check what the attendant would see and hear as
// well as the rows written.
class Entrada : public TesteBanco {
 protected:
  // The base SetUp runs first, so the database is ready before the print module is reset and the
  // sound hook is installed.
  void SetUp() override {
    TesteBanco::SetUp();
    ModImp::Reinicia();
    // From here on, each sound name the desk passes to Som goes into sons instead, where the sound
    // tests compare it.
    Som::DefineGancho([this](const QString& a) { sons << a; });
  }
  // The hook is cleared before the base TearDown because its lambda captures this fixture and must
  // not outlive it.
  void TearDown() override {
    Som::DefineGancho(nullptr);
    TesteBanco::TearDown();
  }

  // Takes the window from JanelaUnica, shows it as a child and waits until it is the active
  // window. The focus-based helpers below read QApplication::focusWidget, which only points into
  // the desk once the window is active.
  frmEntrada* Abre() {
    w = JanelaUnica<frmEntrada>::Obtem();
    // Connected before the window is shown, so status texts emitted from the show onward are
    // captured in order.
    QObject::connect(w, &frmEntrada::mensagemMostrada, [this](const QString& m) { mensagens << m; });
    Janelas::MostraFilho(w);
    QApplication::setActiveWindow(w);
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    // Lets the window's start-up focus and texts settle before the first assertion reads them.
    QApplication::processEvents();
    return w;
  }
  // The widget holding keyboard focus. Every key helper sends to it, so tests move through the
  // desk in the window's own Enter and Tab order.
  QWidget* Foco() { return QApplication::focusWidget(); }
  // Sends one key and then processes events, so any focus move or text check triggered by that key
  // has run before the next assertion. ASSERT_NE only returns from this helper; the calling test
  // still fails.
  void Tecla(Qt::Key k) {
    QWidget* f = Foco();
    ASSERT_NE(f, nullptr);
    QTest::keyClick(f, k);
    QApplication::processEvents();
  }
  // Types a whole string into the focused widget without processing events afterwards. The next
  // Tecla or Clica flushes them.
  void Digita(const QString& s) {
    ASSERT_NE(Foco(), nullptr);
    QTest::keyClicks(Foco(), s);
  }
  // Radio buttons and check boxes go through ClicaOpcao; any other widget gets a left mouse click.
  // Events are processed afterwards in both cases.
  void Clica(QWidget* b) {
    if (qobject_cast<QRadioButton*>(b) || qobject_cast<QCheckBox*>(b))
      ClicaOpcao(static_cast<QAbstractButton*>(b));
    else
      QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
  }
  // From the casual option, as the desk starts: Enter, Enter, the plate.
  void VaiParaPlaca() {
    // Focus is set explicitly, so the helper works right after Abre as well as in the middle of a
    // test.
    w->optAvulso->setFocus();
    QApplication::processEvents();
    // The first Enter from optAvulso reaches ChkDiarista, as the day-rate test relies on; the
    // second reaches the plate box.
    Tecla(Qt::Key_Return);
    Tecla(Qt::Key_Return);
    // Stops the caller here if the desk's Enter order no longer leads to txtPlaca.
    ASSERT_EQ(Foco(), w->txtPlaca);
  }
  // Model chosen in the list by typing its name, then Enter.
  void EscolheModelo(const QString& nome) {
    ASSERT_EQ(Foco(), w->cboModelo);
    // An empty name keeps whatever model the list already shows and just confirms it with Enter.
    if (nome.isEmpty()) {
      Tecla(Qt::Key_Return);
      return;
    }
    // The row is found first, then the list is stepped with arrow keys one row at a time, so the
    // combo's own key handling makes the choice. For example, from index 0 to index 2 that is two
    // Down keys.
    const int i = w->cboModelo->findText(nome);
    // A missing name would give -1, and the Up loop below would then never end at index 0. The
    // assertion stops it first and prints the name.
    ASSERT_GE(i, 0) << nome.toStdString();
    while (w->cboModelo->currentIndex() < i) QTest::keyClick(w->cboModelo, Qt::Key_Down);
    while (w->cboModelo->currentIndex() > i) QTest::keyClick(w->cboModelo, Qt::Key_Up);
    // Enter confirms the model and moves the focus on, which EntradaCompleta expects to land on
    // cmdConfirma.
    Tecla(Qt::Key_Return);
  }
  // A whole entry typed at the desk: plate, Enter, colour code, Enter, model,
  // Enter, Enter on "&Confirma".
  void EntradaCompleta(const QString& placa, const QString& cor, const QString& modelo) {
    VaiParaPlaca();
    Digita(placa);
    Tecla(Qt::Key_Return);
    ASSERT_EQ(Foco(), w->txtCor);
    // The colour box arrives holding one code digit (1 by default). A single Backspace clears it
    // before the wanted code is typed.
    Tecla(Qt::Key_Backspace);
    Digita(cor);
    Tecla(Qt::Key_Return);
    EscolheModelo(modelo);
    // Only when the focus is on the confirm button does the last Enter record the stay.
    ASSERT_EQ(Foco(), w->cmdConfirma);
    Tecla(Qt::Key_Return);
  }
  // Resets the desk for the next vehicle and leaves the focus on optAvulso, the point VaiParaPlaca
  // starts from.
  void NovaEntrada() { Clica(w->cmdNovaEntrada); }

  // Converts with toLongLong, so flag columns compare with bools as 0 and 1.
  qint64 Valor(const QString& sql, const Params& p = {}) { return Conexao.Valor(sql, p).toLongLong(); }
  QString Texto(const QString& sql, const Params& p = {}) { return Conexao.Valor(sql, p).toString(); }

  // True when the texts appear in this order among the messages shown.
  bool EmOrdem(const QStringList& esperadas) const {
    // Greedy match of a subsequence: a message advances i only when it equals the next expected
    // text, so other messages may come in between. With shown {A, X, B, A}: expected {A, B} gives
    // i = 2 and true, {B, A} also true, {B, X} false. An empty list is always true.
    int i = 0;
    for (const QString& m : mensagens)
      if (i < esperadas.size() && m == esperadas[i]) ++i;
    return i == esperadas.size();
  }

  // The desk under test; it stays null until Abre runs.
  frmEntrada* w = nullptr;
  // Every text sent through mensagemMostrada, in order. Tests clear it just before the step they
  // check, so EmOrdem and the equality checks see only that step.
  QStringList mensagens;
  // Sound names handed to the hook; empty means the desk asked for no sound.
  QStringList sons;
};

// A full casual entry. With the spaces {taken, free, taken}, the preview picks space 2, and the
// counters 41 tickets and 7 vehicles become 42 and 8, both in the tables and in the globals.
TEST_F(Entrada, CasualEntryWritesTheStaySpaceAndCounters) {
  Dados::InsereModelo("CAMINHAO", true, false);
  Dados::InsereModelo("GOL");
  Dados::InsereCor(2, "PRATA");
  Dados::DefineContador(41, 7);
  // true marks an occupied space, so the first free row is space 2.
  Dados::InsereVagas({true, false, true});
  Abre();

  VaiParaPlaca();
  EXPECT_EQ(w->LblVaga->text(), "2");
  // NovaVaga stays false because an existing free row is used and no new space is added.
  EXPECT_FALSE(w->NovaVaga);
  // Typed in lower case, shown in upper case.
  Digita("abc1234");
  EXPECT_EQ(w->txtPlaca->text(), "ABC1234");
  // Ticket preview = stored last ticket 41 + 1, shown before anything is written.
  EXPECT_EQ(w->txtTicket->text(), "42");
  // The entry time shown while typing is the fixture's fixed clock.
  EXPECT_EQ(w->txtDataEntrada->text(), "14/12/2026 10:00:00");
  EXPECT_TRUE(w->cmdConfirma->isEnabled());
  Tecla(Qt::Key_Return);
  EXPECT_EQ(w->lblCor->text(), "BRANCO");  // the code box starts at colour 1
  Tecla(Qt::Key_Backspace);
  Digita("2");
  EXPECT_EQ(w->lblCor->text(), "PRATA");
  Tecla(Qt::Key_Return);
  // Cleared here, so the ordered check below sees only the texts from the model step onward.
  mensagens.clear();
  EscolheModelo("GOL");
  EXPECT_TRUE(w->optAvulso->isChecked());
  // Enter on the confirm button records the stay.
  Tecla(Qt::Key_Return);

  // The stay row, column by column.
  Recordset m;
  m.Open("Select * From Movto", Conexao);
  ASSERT_EQ(m.RecordCount(), 1);
  EXPECT_EQ(m.Fields("DataMov").DataHora(), MomentoInicial());
  EXPECT_EQ(m.Fields("NTicket").Inteiro(), 42);
  EXPECT_EQ(m.Fields("Operador").Texto(), "ADMIN");
  EXPECT_EQ(m.Fields("Placa").Texto(), "ABC1234");
  EXPECT_EQ(m.Fields("Entrada").DataHora(), MomentoInicial());
  EXPECT_TRUE(m.Fields("Saida").Nulo());
  EXPECT_EQ(m.Fields("Modalidade").Texto(), "AVULSO");
  // The stay stores the yard count after this entry: 7 + 1 = 8.
  EXPECT_EQ(m.Fields("VeiculosPatio").Inteiro(), 8);
  EXPECT_TRUE(m.Fields("ValorCobrado").Nulo());
  EXPECT_TRUE(m.Fields("Permanencia").Nulo());
  EXPECT_FALSE(m.Fields("Cancelados").Logico());
  EXPECT_FALSE(m.Fields("ControleSaida").Logico());
  EXPECT_EQ(m.Fields("Modelo").Texto(), "GOL");
  EXPECT_EQ(m.Fields("Cor").Texto(), "PRATA");
  EXPECT_EQ(m.Fields("Vaga").Inteiro(), 2);
  EXPECT_FALSE(m.Fields("Pesados").Logico());
  EXPECT_FALSE(m.Fields("Medios").Logico());
  EXPECT_FALSE(m.Fields("SoServicos").Logico());
  EXPECT_EQ(m.Fields("ModoCobranca").Texto(), "AVULSO");
  EXPECT_FALSE(m.Fields("Moto").Logico());

  // The chosen space is now taken (status 1) and no row was added, since an existing free row was
  // used.
  EXPECT_EQ(Valor("Select Status From Vagas Where Vaga = 2"), 1);
  EXPECT_EQ(Valor("Select Count(*) From Vagas"), 3);
  EXPECT_EQ(Valor("Select UltimoTicket From Contador"), 42);
  EXPECT_EQ(Valor("Select VeiculosPatio From Contador"), 8);
  // The globals follow the stored counters.
  EXPECT_EQ(ModGloboVar::UltimoTicket, 42);
  EXPECT_EQ(ModGloboVar::VeiculosPatio, 8);

  EXPECT_TRUE(EmOrdem({"CONFIRMANDO ENTRADA", "CONFIRMANDO DADOS", "CONCLUIDO", "DIGITE A PLACA DO VEICULO.",
                       "IMPRIME TICKET DE ENTRADA"}))
      << mensagens.join(" | ").toStdString();
  // Focus moves to the ticket button, and the confirm button is disabled, so a second Enter prints
  // instead of recording twice.
  EXPECT_EQ(Foco(), w->cmdImprimeBoleto);
  EXPECT_FALSE(w->cmdConfirma->isEnabled());
  EXPECT_TRUE(w->cmdImprimeBoleto->isEnabled());
  EXPECT_TRUE(w->cmdServicos->isEnabled());
  EXPECT_TRUE(sons.isEmpty());  // no Entrada.wav in the program folder

  // The next vehicle: the preview shows the following ticket and space.
  NovaEntrada();
  EXPECT_TRUE(w->txtPlaca->text().isEmpty());
  EXPECT_TRUE(w->txtTicket->text().isEmpty());
  EXPECT_FALSE(w->cmdServicos->isEnabled());
  EXPECT_EQ(Foco(), w->optAvulso);
  VaiParaPlaca();
  Digita("XYZ9876");
  // The next preview shows ticket 43. Spaces 1 to 3 are now all taken, so space 4 would be a new
  // row and NovaVaga is true.
  EXPECT_EQ(w->txtTicket->text(), "43");
  EXPECT_EQ(w->LblVaga->text(), "4");
  EXPECT_TRUE(w->NovaVaga);
}

// The entry is recorded at the moment of "&Confirma"; once recorded, the
// desk shows that moment, the one the ticket prints, not the one shown while
// the plate was being typed.
TEST_F(Entrada, TheDeskShowsTheMomentTheEntryWasRecorded) {
  Dados::InsereModelo("GOL");
  Abre();
  VaiParaPlaca();
  Digita("abc1234");
  EXPECT_EQ(w->txtDataEntrada->text(), "14/12/2026 10:00:00");
  Tecla(Qt::Key_Return);
  Tecla(Qt::Key_Return);
  EscolheModelo("GOL");
  // The clock moves 47 seconds between typing and confirming. Both the stored stay and the desk
  // must take the later moment.
  Relogio::Fixa(MomentoInicial().addSecs(47));
  Tecla(Qt::Key_Return);
  ASSERT_EQ(Valor("Select Count(*) From Movto"), 1);
  // Read as text, so the stored form is compared with its seconds.
  EXPECT_EQ(Conexao.Valor("Select Entrada From Movto").toString().toStdString(), "2026-12-14 10:00:47");
  EXPECT_EQ(w->txtDataEntrada->text(), "14/12/2026 10:00:47");
}

TEST_F(Entrada, PlateAlreadyInTheYardIsRefused) {
  // An open stay already exists for this plate, so confirming it again must be refused.
  Dados::InsereEstadia("ABC1234", "GOL", "BRANCO", false);
  Dados::DefineContador(5, 1);
  Dados::InsereVagas({true, false});
  Abre();
  VaiParaPlaca();
  Digita("ABC1234");
  // The red mark is shown by hand so the test can see the refusal hide it.
  w->Shape1->show();
  mensagens.clear();
  Clica(w->cmdConfirma);
  EXPECT_TRUE(EmOrdem({"VEICULO JÁ SE ENCONTRA NO PATIO", "DIGITE A PLACA DO VEICULO"}))
      << mensagens.join(" | ").toStdString();
  EXPECT_TRUE(w->txtPlaca->text().isEmpty());
  EXPECT_EQ(Foco(), w->optAvulso);
  EXPECT_TRUE(w->Shape1->isHidden());
  // Still only the stay that was there before; the ticket, yard count and free space are all
  // unchanged.
  EXPECT_EQ(Valor("Select Count(*) From Movto"), 1);
  EXPECT_EQ(Valor("Select UltimoTicket From Contador"), 5);
  EXPECT_EQ(Valor("Select VeiculosPatio From Contador"), 1);
  EXPECT_EQ(Valor("Select Count(*) From Vagas Where Status = 0"), 1);
  EXPECT_FALSE(w->cmdImprimeBoleto->isEnabled());
}

TEST_F(Entrada, PlateRulesBlanksDashesLengthAndNoPlateOnce) {
  Abre();
  VaiParaPlaca();
  mensagens.clear();
  // Keys are sent one at a time. The dash and the blank never reach the box, and the three hint
  // texts are all that the whole sequence shows.
  for (Qt::Key k : {Qt::Key_A, Qt::Key_B, Qt::Key_Minus, Qt::Key_1, Qt::Key_Space, Qt::Key_2, Qt::Key_3}) Tecla(k);
  EXPECT_EQ(w->txtPlaca->text(), "AB123");
  EXPECT_EQ(mensagens, (QStringList{"PARA FACILITAR A PESQUISA...", "DIGITE LETRA E NUMEROS JUNTOS.",
                                    "DIGITE A PLACA DO VEICULO"}));
  // Fewer than six characters keep the confirm button disabled.
  EXPECT_FALSE(w->cmdConfirma->isEnabled());  // 5 characters
  Digita("4");
  EXPECT_TRUE(w->cmdConfirma->isEnabled());  // 6
  Digita("5");
  EXPECT_TRUE(w->cmdConfirma->isEnabled());  // 7
  Digita("6");
  // The box holds at most seven characters.
  EXPECT_EQ(w->txtPlaca->text(), "AB12345");  // no 8th character

  // An empty plate box becomes "S/PLACA", which counts as one plate.
  w->txtPlaca->selectAll();
  Tecla(Qt::Key_Backspace);
  EXPECT_FALSE(w->cmdConfirma->isEnabled());
  // Enter on an empty plate box fills in S/PLACA, which is accepted as a valid plate.
  Tecla(Qt::Key_Return);
  EXPECT_EQ(w->txtPlaca->text(), "S/PLACA");
  EXPECT_TRUE(w->cmdConfirma->isEnabled());
  Clica(w->cmdConfirma);
  EXPECT_EQ(Texto("Select Placa From Movto"), "S/PLACA");

  NovaEntrada();
  VaiParaPlaca();
  // A second S/PLACA is refused like any plate already in the yard, because the first S/PLACA stay
  // is still open.
  Tecla(Qt::Key_Return);
  EXPECT_EQ(w->txtPlaca->text(), "S/PLACA");
  mensagens.clear();
  Clica(w->cmdConfirma);
  EXPECT_TRUE(mensagens.contains("VEICULO JÁ SE ENCONTRA NO PATIO"));
  EXPECT_EQ(Valor("Select Count(*) From Movto"), 1);
}

// A customer is matched by the second of two plates. The desk checks the monthly option, selects
// the customer's model, and shows the red mark because the due time lies before the fixed clock.
TEST_F(Entrada, MonthlyCustomerFoundBySecondPlateWithRedMark) {
  Dados::InsereModelo("CIVIC");
  Dados::InsereModelo("SCANIA", true, false);
  Dados::InsereMensalista("JOAO", "AAA1111", "BBB2222", "CIVIC", QDateTime(QDate(2026, 12, 14), QTime(0, 0)),
                          "INATIVO");
  Abre();
  VaiParaPlaca();
  Digita("BBB2222");
  Tecla(Qt::Key_Return);
  EXPECT_TRUE(ModGloboVar::ClienteMensalista);
  EXPECT_TRUE(w->optMensalista->isChecked());
  EXPECT_EQ(w->cboModelo->currentText(), "CIVIC");
  EXPECT_FALSE(w->Shape1->isHidden());  // due today: earlier than now
  Tecla(Qt::Key_Return);                  // colour
  // Passing the model with Enter does not switch the class back to the model's.
  Tecla(Qt::Key_Return);                  // model: stays monthly
  EXPECT_TRUE(w->optMensalista->isChecked());
  Tecla(Qt::Key_Return);  // "&Confirma"
  EXPECT_EQ(Texto("Select Modalidade From Movto Where Placa = 'BBB2222'"), "MENSALISTA");
  EXPECT_TRUE(w->Shape1->isHidden());

  // The next plate is nobody's: its class comes from the model again.
  NovaEntrada();
  EntradaCompleta("CCC3333", "1", "SCANIA");
  EXPECT_EQ(Texto("Select Modalidade From Movto Where Placa = 'CCC3333'"), "VEICULO PESADO");
}

TEST_F(Entrada, RedMarkFollowsTheDueDate) {
  struct Caso {
    const char* placa;
    QDateTime vencimento;
    bool marca;
  };
  // A due time before the fixed clock shows the mark; one after it, or no due time at all, does
  // not.
  const Caso casos[] = {{"AAA1111", QDateTime(QDate(2026, 12, 14), QTime(0, 0)), true},
                        {"BBB2222", QDateTime(QDate(2026, 12, 15), QTime(0, 0)), false},
                        {"CCC3333", QDateTime(), false}};
  for (const Caso& c : casos) Dados::InsereMensalista("CLIENTE", c.placa, "", "", c.vencimento);
  Abre();
  for (const Caso& c : casos) {
    VaiParaPlaca();
    // Clears the previous case's plate and its trailing X, since VaiParaPlaca does not empty the
    // box.
    w->txtPlaca->clear();
    Digita(c.placa);
    Tecla(Qt::Key_Return);
    EXPECT_TRUE(w->optMensalista->isChecked()) << c.placa;
    EXPECT_EQ(!w->Shape1->isHidden(), c.marca) << c.placa;
    // Any key typed in the plate box hides the mark.
    w->txtPlaca->setFocus();
    QApplication::processEvents();
    Tecla(Qt::Key_End);
    Digita("X");
    EXPECT_TRUE(w->Shape1->isHidden());
  }
}

TEST_F(Entrada, MonthlyOptionRefusedForAnUnknownPlate) {
  Dados::DefineContador(10, 2);
  Abre();
  VaiParaPlaca();
  Digita("ZZZ9999");
  // The monthly option is checked by hand for a plate that no customer has.
  Clica(w->optMensalista);
  EXPECT_TRUE(w->optMensalista->isChecked());
  mensagens.clear();
  Clica(w->cmdConfirma);
  EXPECT_EQ(mensagens.mid(0, 3),
            (QStringList{"ACESSO NEGADO !!!", "CLIENTE NÃO CADASTRADO NO SISTEMA COMO MENSALISTA",
                         "ACIONE MENU OU TECLE F2 PARA CADASTRAR MENSALISTAS"}));
  // The refusal resets the desk: boxes empty, focus and option back on casual.
  EXPECT_TRUE(w->txtPlaca->text().isEmpty());
  EXPECT_TRUE(w->txtDataEntrada->text().isEmpty());
  EXPECT_TRUE(w->txtTicket->text().isEmpty());
  EXPECT_EQ(Foco(), w->optAvulso);
  EXPECT_TRUE(w->optAvulso->isChecked());
  // Nothing is written, and neither counter moves.
  EXPECT_EQ(Valor("Select Count(*) From Movto"), 0);
  EXPECT_EQ(Valor("Select UltimoTicket From Contador"), 10);
  EXPECT_EQ(Valor("Select VeiculosPatio From Contador"), 2);
}

// Each case records one stay. The model's flags decide the class and its three flags; the day-rate
// box decides only the billing mode.
TEST_F(Entrada, ModelClassAndDayRateDecideTheKindOfStay) {
  Dados::InsereModelo("HONDA CG", false, false, false, true);
  Dados::InsereModelo("SCANIA", true, false, true, false);
  Dados::InsereModelo("HILUX", false, false, true, false);
  Dados::InsereModelo("GOL");
  struct Caso {
    const char* placa;
    const char* modelo;
    bool diarista;
    const char* modalidade;
    bool pesados, medios, moto;
    const char* cobranca;
  };
  const Caso casos[] = {{"MOT0001", "HONDA CG", false, "MOTO", false, false, true, "AVULSO"},
                        {"PES0001", "SCANIA", false, "VEICULO PESADO", true, false, false, "AVULSO"},
                        {"MED0001", "HILUX", false, "VEICULO MEDIO", false, true, false, "AVULSO"},
                        {"DIA0001", "GOL", true, "AVULSO", false, false, false, "DIARISTA"}};
  Abre();
  for (const Caso& c : casos) {
    NovaEntrada();
    // The box is toggled only when its state differs from the case, whatever the previous case
    // left. One Enter from optAvulso reaches it and Space toggles it.
    if (w->ChkDiarista->isChecked() != c.diarista) {
      Tecla(Qt::Key_Return);  // to "Diarista"
      ASSERT_EQ(Foco(), w->ChkDiarista);
      Tecla(Qt::Key_Space);
    }
    EntradaCompleta(c.placa, "1", c.modelo);
    Recordset m;
    m.Open("Select * From Movto Where Placa = ?", Conexao, {c.placa});
    ASSERT_FALSE(m.Eof()) << c.placa;
    EXPECT_EQ(m.Fields("Modalidade").Texto(), c.modalidade);
    EXPECT_EQ(m.Fields("Pesados").Logico(), c.pesados) << c.placa;
    EXPECT_EQ(m.Fields("Medios").Logico(), c.medios) << c.placa;
    EXPECT_EQ(m.Fields("Moto").Logico(), c.moto) << c.placa;
    EXPECT_EQ(m.Fields("ModoCobranca").Texto(), c.cobranca);
    EXPECT_EQ(m.Fields("Modelo").Texto(), c.modelo);
  }
}

// Both the earlier stay's model and the customer's model are missing from the list. The lookup
// must show no message box and still check the monthly option, leaving the list on its only model.
TEST_F(Entrada, ModelMissingFromTheListDoesNotStopTheCustomerLookUp) {
  Dados::InsereModelo("GOL");
  Dados::InsereEstadia("MMM1111", "FUSCA", "AZUL", true);
  Dados::InsereMensalista("MARIA", "MMM1111", "", "FERRARI");
  Abre();
  VaiParaPlaca();
  Digita("MMM1111");
  Tecla(Qt::Key_Return);
  EXPECT_TRUE(caixas->Mostradas().empty());
  EXPECT_TRUE(w->optMensalista->isChecked());
  EXPECT_EQ(w->cboModelo->currentText(), "GOL");
  Clica(w->cmdConfirma);
  // ControleSaida = 0 selects the new open stay, not the earlier closed one.
  EXPECT_EQ(Texto("Select Modalidade From Movto Where Placa = 'MMM1111' And ControleSaida = 0"), "MENSALISTA");
}

TEST_F(Entrada, EarlierStayPrefillsModelAndColour) {
  Dados::InsereModelo("GOL");
  Dados::InsereModelo("UNO");
  Dados::InsereCor(4, "VERMELHO");
  Dados::InsereEstadia("PRE1234", "UNO", "VERMELHO", true);
  Abre();
  // After an entry the shared stay cursor holds that plate's open stays only:
  // the earlier stay of another plate is no longer looked at.
  struct Caso {
    const char* entradaAntes;
    const char* modelo, *codigo, *cor;
  };
  // Without an entry before, the earlier stay fills in its model and colour. After another plate's
  // entry, the earlier stay is no longer read, and the values left by that entry show instead.
  const Caso casos[] = {{nullptr, "UNO", "4", "VERMELHO"}, {"NEW0001", "GOL", "1", "BRANCO"}};
  for (const Caso& c : casos) {
    NovaEntrada();
    if (c.entradaAntes) {
      EntradaCompleta(c.entradaAntes, "1", "GOL");
      NovaEntrada();
    }
    VaiParaPlaca();
    Digita("PRE1234");
    Tecla(Qt::Key_Return);
    EXPECT_EQ(w->cboModelo->currentText(), c.modelo);
    EXPECT_EQ(w->txtCor->text(), c.codigo);
    EXPECT_EQ(w->lblCor->text(), c.cor);
  }
}

TEST_F(Entrada, ColourCodeRules) {
  Dados::InsereCor(2, "PRATA");
  Abre();
  VaiParaPlaca();
  Digita("COR1234");
  Tecla(Qt::Key_Return);
  ASSERT_EQ(Foco(), w->txtCor);
  Tecla(Qt::Key_Backspace);
  EXPECT_TRUE(w->txtCor->text().isEmpty());
  // Letters are dropped, so only the digit remains.
  Digita("a2");  // letters are dropped
  EXPECT_EQ(w->txtCor->text(), "2");
  EXPECT_EQ(w->lblCor->text(), "PRATA");
  Tecla(Qt::Key_Backspace);
  // An unknown code is replaced by code 1.
  Digita("9");  // no such colour: code 1
  EXPECT_EQ(w->txtCor->text(), "1");
  EXPECT_EQ(w->lblCor->text(), "BRANCO");
  Tecla(Qt::Key_Backspace);
  Tecla(Qt::Key_Return);  // left empty: code 1
  EXPECT_EQ(w->txtCor->text(), "1");
}

// Shows the attendant's side of a failed stay insert. A message box and a log line appear, and the
// space and counters stay as they were, so a retry uses them again.
TEST_F(Entrada, FailedStayInsertLeavesSpaceAndCountersUntouched) {
  Dados::DefineContador(41, 7);
  Dados::InsereVagas({true, false});
  // The trigger aborts every insert into Movto, so the stay insert fails after the space and
  // counters would already have been taken.
  Conexao.Execute("Create Trigger FalhaMovto Before Insert On Movto Begin Select Raise(Abort, 'falha de teste'); End");
  Abre();
  VaiParaPlaca();
  Digita("ERR1234");
  Clica(w->cmdConfirma);
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, "Verifique confirma em Entrada");
  EXPECT_EQ(caixas->Mostradas()[0].titulo, "Atenção!");
  // The error log names where the failure came from.
  QFile log(Config::CaminhoLogErros());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromLatin1(log.readAll()).contains("Origem         : Botão confirma em Entrada"));
  EXPECT_EQ(Valor("Select Count(*) From Vagas"), 2);
  EXPECT_EQ(Valor("Select Status From Vagas Where Vaga = 2"), 0);
  EXPECT_EQ(Valor("Select UltimoTicket From Contador"), 41);
  EXPECT_EQ(Valor("Select VeiculosPatio From Contador"), 7);
  EXPECT_EQ(Valor("Select Count(*) From Movto"), 0);
  EXPECT_EQ(ModGloboVar::UltimoTicket, 41);
  EXPECT_FALSE(w->cmdImprimeBoleto->isEnabled());
  EXPECT_FALSE(w->cmdServicos->isEnabled());

  // Once the fault is gone the same entry goes through on the same space.
  Conexao.Execute("Drop Trigger FalhaMovto");
  // Without the trigger, the same confirmation gets ticket 42 and space 2, so the failed attempt
  // used up neither.
  Clica(w->cmdConfirma);
  EXPECT_EQ(Valor("Select NTicket From Movto"), 42);
  EXPECT_EQ(Valor("Select Vaga From Movto"), 2);
}

TEST_F(Entrada, TicketButtonPrintsTheStayJustRecorded) {
  Dados::InstalaImpressora();
  Dados::InsereVagas({true, false});
  Abre();
  for (bool comVaga : {false, true}) {
    // ImprimirVaga decides whether the ticket prints the space line or the ticket number line.
    Dados::DefineEmpresa("ImprimirVaga", comVaga);
    // The printer device is emptied so each case starts with nothing printed.
    QFile::resize(Config::DispositivoImpressora(), 0);
    NovaEntrada();
    EntradaCompleta(comVaga ? "TIK0002" : "TIK0001", "1", "");
    ASSERT_EQ(Foco(), w->cmdImprimeBoleto);
    // Another window reopens the shared stay cursor on other rows meanwhile.
    Dados::InsereEstadia("OUT9999", "GOL", "BRANCO", false, 999);
    rsMovto.Open("Select * From Movto", Conexao);
    rsMovto.MoveLast();
    mensagens.clear();
    Tecla(Qt::Key_Return);  // Enter on "&Imprime Ticket"
    const QString impresso = QString::fromLatin1(Dados::Impresso());
    EXPECT_TRUE(impresso.contains(comVaga ? "Placa       : TIK0002" : "Placa       : TIK0001"));
    EXPECT_FALSE(impresso.contains("OUT9999"));
    EXPECT_EQ(impresso.contains("Vaga N      : "), comVaga);
    EXPECT_EQ(impresso.contains("Nro Ticket : "), !comVaga);
    // Space 1 is taken and the first case took space 2, so the second vehicle gets a new space 3.
    if (comVaga) EXPECT_TRUE(impresso.contains("Vaga N      : 3\r\n"));
    EXPECT_TRUE(EmOrdem({"IMPRIMINDO....", "DIGITE A PLACA DO VEICULO", "PRESSIONE ENTER PARA INICIAR A ENTRADA."}))
        << mensagens.join(" | ").toStdString();
    EXPECT_TRUE(w->cmdImprimeBoleto->isEnabled());
    EXPECT_TRUE(w->optAvulso->isChecked());
    EXPECT_EQ(Foco(), w->cmdNovaEntrada);
    // The extra stay is removed so the next case starts with only the desk's own stays.
    Conexao.Execute("Delete From Movto Where Placa = 'OUT9999'");
  }
}

TEST_F(Entrada, TicketWithoutPrinterShowsTheNoticeAndLeavesTheDesk) {
  Abre();
  EntradaCompleta("NOP1234", "1", "");
  Tecla(Qt::Key_Return);  // Enter on "&Imprime Ticket"
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, "Não existe impressora instalada");
  // Without a printer, no device file is created, and the desk keeps its prompt and the enabled
  // ticket button.
  EXPECT_FALSE(QFile::exists(Config::DispositivoImpressora()));
  EXPECT_EQ(w->LblMens->text(), "IMPRIME TICKET DE ENTRADA");
  EXPECT_TRUE(w->cmdImprimeBoleto->isEnabled());
}

TEST_F(Entrada, ServicesButtonAsksWhetherToChargeParking) {
  struct Caso {
    const char* placa;
    Resposta resposta;
    bool soServicos;
  };
  const Caso casos[] = {{"SRV0001", Resposta::Nao, true}, {"SRV0002", Resposta::Sim, false}};
  // The earlier stays are closed, so each plate can enter again and has a closed stay that the
  // answer must not touch.
  for (const Caso& c : casos) Dados::InsereEstadia(c.placa, "GOL", "BRANCO", true);  // earlier, closed stays
  Abre();
  for (const Caso& c : casos) {
    NovaEntrada();
    EntradaCompleta(c.placa, "1", "");
    caixas->Limpa();
    caixas->Responde(c.resposta);
    Clica(w->cmdServicos);
    ASSERT_EQ(caixas->Mostradas().size(), 1u);
    const CaixaMostrada& q = caixas->Mostradas()[0];
    EXPECT_EQ(q.texto, "Cobrar estacionamento S/N ? ");
    EXPECT_EQ(q.titulo, "Atenção");
    EXPECT_EQ(q.botoes, Botoes::SimNao);
    EXPECT_EQ(q.botaoPadrao, BotaoPadrao::Segundo);
    EXPECT_EQ(q.icone, Icone::Nenhum);
    // Only the open stay takes the answer. No (do not charge parking) sets SoServicos; Yes leaves
    // it clear.
    EXPECT_EQ(Valor("Select SoServicos From Movto Where Placa = ? And ControleSaida = 0", {c.placa}), c.soServicos);
    EXPECT_EQ(Valor("Select SoServicos From Movto Where Placa = ? And ControleSaida = 1", {c.placa}), 0);
    EXPECT_FALSE(w->cmdServicos->isEnabled());
    // The services window took the focus; the attendant comes back to the desk.
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  }
}

TEST_F(Entrada, ServicesForAMonthlyCustomerAskNothing) {
  Dados::InsereMensalista("JOAO", "MEN0001", "", "");
  Abre();
  VaiParaPlaca();
  Digita("MEN0001");
  Tecla(Qt::Key_Return);
  Clica(w->cmdConfirma);
  Clica(w->cmdServicos);
  // A monthly customer is asked nothing, and the stay's flag stays clear.
  EXPECT_TRUE(caixas->Mostradas().empty());
  EXPECT_FALSE(w->cmdServicos->isEnabled());
  EXPECT_EQ(Valor("Select SoServicos From Movto"), 0);
}

TEST_F(Entrada, EntrySoundNeedsTheFileAndTheSwitch) {
  struct Caso {
    bool arquivo, ligado, toca;
  };
  // A sound plays only when the wave file exists and AtivarSom is on; missing either gives
  // silence.
  const Caso casos[] = {{true, true, true}, {false, true, false}, {true, false, false}};
  Abre();
  int n = 0;
  for (const Caso& c : casos) {
    const QString wav = QDir(Pasta()).filePath("Entrada.wav");
    QFile::remove(wav);
    if (c.arquivo) {
      QFile f(wav);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("RIFF");
    }
    Dados::DefineEmpresa("AtivarSom", c.ligado);
    sons.clear();
    NovaEntrada();
    // Each case uses a distinct plate, so no entry is refused as already in the yard.
    EntradaCompleta(QStringLiteral("SOM000%1").arg(++n), "1", "");
    EXPECT_EQ(Valor("Select Count(*) From Movto"), n);
    EXPECT_EQ(sons, c.toca ? QStringList{wav} : QStringList{});
  }
}

TEST_F(Entrada, StatusPanelWhileOpenAndHintAfterEsc) {
  Dados::DefineContador(0, 12);
  // A balance of 150,00 that already holds a float of 50,00: the cash holds
  // 150,00, and the float is not counted twice.
  Dados::InsereCaixa(Moeda::DeReais(150), Moeda::DeReais(50));
  Abre();
  // While the desk is open, the second panel shows the stored yard count and the cash total.
  EXPECT_EQ(Janelas::Painel(2).toStdString(), "EXISTEM  12 VEICULOS NO PÁTIO <-> TOTAL EM CAIXA : R$ 150,00");
  EXPECT_EQ(w->LblVaga->text(), "1");  // empty table: space 1 added, free
  EXPECT_EQ(Valor("Select Count(*) From Vagas Where Status = 0"), 1);
  Tecla(Qt::Key_Escape);
  // Deferred deletes are flushed so the closed window is really gone before Atual is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(JanelaUnica<frmEntrada>::Atual(), nullptr);
  // After the desk closes, the panel goes back to the shortcut hint.
  EXPECT_EQ(Janelas::Painel(2), "(Cadastra Clientes - F2) (Entrada - F3) (Saida - F4) (Caixa - F5) (Consulta - F6)");
}

// The attendant reads the yard count on the status bar to know whether the lot
// is full: each entry recorded at the open desk shows the new count at once,
// and a change of the cash made meanwhile shows the new total.
TEST_F(Entrada, StatusPanelFollowsEachEntryAndTheCashWhileOpen) {
  Dados::DefineContador(0, 0);
  Dados::InsereCaixa(Moeda::DeReais(150), Moeda::DeReais(50));
  Abre();
  EXPECT_EQ(Janelas::Painel(2), QStringLiteral("EXISTEM  0 VEICULOS NO PÁTIO <-> TOTAL EM CAIXA : R$ 150,00"));
  // Each entry raises the stored yard count by one, and the panel shows the new count right after
  // the confirmation.
  for (int n = 1; n <= 5; ++n) {
    NovaEntrada();
    EntradaCompleta(QStringLiteral("PAT000%1").arg(n), "1", "");
    ASSERT_EQ(Valor("Select VeiculosPatio From Contador"), n);
    EXPECT_EQ(Janelas::Painel(2),
              QStringLiteral("EXISTEM  %1 VEICULOS NO PÁTIO <-> TOTAL EM CAIXA : R$ 150,00").arg(n));
  }
  // A withdrawal booked elsewhere while the desk stays open.
  Transacao t(Conexao);
  // 11990 cents, shown as R$ 119,90 once stored.
  Conexao.Execute("Update Caixa Set Movimento = ?", {Moeda::DeCentavos(11990)});
  EXPECT_EQ(Janelas::Painel(2), QStringLiteral("EXISTEM  5 VEICULOS NO PÁTIO <-> TOTAL EM CAIXA : R$ 150,00"))
      << "nothing shows before the booking is stored";
  t.Confirma();
  EXPECT_EQ(Janelas::Painel(2), QStringLiteral("EXISTEM  5 VEICULOS NO PÁTIO <-> TOTAL EM CAIXA : R$ 119,90"));
}
}  // namespace

// "&Nova Entrada" and a refused "&Confirma" start the next vehicle with an
// empty plate box and "&Confirma" disabled, whether the button was clicked or
// pressed by its access key from the plate box: no "S/PLACA" that nobody
// typed, and pressing on lets no vehicle in.
TEST_F(Entrada, NextVehicleStartsWithAnEmptyPlateBox) {
  Dados::InsereModelo("GOL");
  // The due time lies after the fixed clock, so the plate shows no red mark.
  Dados::InsereMensalista("JOAO", "AAA1111", "", "GOL", QDateTime(QDate(2027, 1, 14), QTime(0, 0)));
  Abre();
  EntradaCompleta("PRK1234", "1", "GOL");
  ASSERT_EQ(Valor("Select Count(*) From Movto"), 1);
  // Presses a button by its access key from where the focus is.
  auto atalho = [this](Qt::Key tecla, QPushButton* b) {
    QTest::keyClick(Foco(), tecla, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([b] { return !b->isDown(); }));
    QApplication::processEvents();
  };
  struct Caso {
    const char* nome;
    std::function<void()> faz;
  };
  const Caso casos[] = {
      {"Alt+N, empty plate box", [&] { atalho(Qt::Key_N, w->cmdNovaEntrada); }},
      {"Alt+N, part of a plate typed", [&] { Digita("ABC12"); atalho(Qt::Key_N, w->cmdNovaEntrada); }},
      {"click, empty plate box", [&] { Clica(w->cmdNovaEntrada); }},
      {"Alt+C, plate already in the yard", [&] { Digita("PRK1234"); atalho(Qt::Key_C, w->cmdConfirma); }},
      {"Alt+C, no monthly customer's plate",
       [&] {
         Digita("AAA1111");
         Tecla(Qt::Key_Return);
         ASSERT_TRUE(w->optMensalista->isChecked());
         // Shift+Tab back into the line edit selects its text, so the typed plate replaces the
         // customer's while the monthly option stays checked.
         QTest::keyClick(Foco(), Qt::Key_Tab, Qt::ShiftModifier);
         ASSERT_EQ(Foco(), w->txtPlaca);
         Digita("XYZ9876");
         atalho(Qt::Key_C, w->cmdConfirma);
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    NovaEntrada();
    VaiParaPlaca();
    c.faz();
    // Every case must leave the desk reset: focus on optAvulso, an empty plate box and the confirm
    // button disabled.
    EXPECT_EQ(Foco(), w->optAvulso);
    EXPECT_EQ(w->txtPlaca->text(), "");
    EXPECT_FALSE(w->cmdConfirma->isEnabled());
    // Pressing Alt+C again on the reset desk must record nothing more.
    atalho(Qt::Key_C, w->cmdConfirma);
    EXPECT_EQ(Valor("Select Count(*) From Movto"), 1);
    // The attendant goes on to the plate box and types the next plate.
    VaiParaPlaca();
    EXPECT_EQ(w->txtPlaca->text(), "");
  }
}

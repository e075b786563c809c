// The partner-company register, driven as the operator drives it.
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ConectaADO.h"
#include "AbreJanela.h"
#include "Fixture.h"
#include "Janelas.h"
#include "Relogio.h"
#include "frmConvenios.h"

namespace {
// Fixture for the partner-company register: its helpers seed rows into Convenios through Conexao,
// open frmConvenios, drive its TX boxes and BT buttons as the operator would, and read the table
// back, while the caixas recorder the tests consult keeps each message box shown with its text,
// title, icon and buttons.
class Convenios : public TesteBanco {
 protected:
  // Seeds one fully filled company, registered 31/01/2026, due 31/12/2026, two hours for 8,00,
  // with a Null mobile so the first test can check that an empty mobile box stays empty; codes
  // follow insert order, so a company added after one seeded row gets code 2.
  static void Insere(const QString& nome, const QString& status = QStringLiteral("ATIVO")) {
    Conexao.Execute(
        "Insert Into Convenios (Empresa, DataCadastro, Endereco, Bairro, Fone, Celular, DataVencto, Periodo, "
        "ValorPeriodo, Observacao, Status) Values (?, ?, 'RUA X', 'CENTRO', '33334444', Null, ?, '02:00', ?, '', ?)",
        {nome, QDate(2026, 1, 31), QDate(2026, 12, 31), Moeda::DeReais(8), status});
  }
  // Opens the register as the active child window; it shows the first stored company at once, as
  // the first test reads PADARIA straight after opening.
  frmConvenios* Abre() { return AbreFilhoComoAtiva<frmConvenios>(); }
  // The enabled check makes a click on a disabled button fail with its index instead of doing
  // nothing; a failed ASSERT here leaves only this helper and the test goes on. processEvents lets
  // focus moves and message boxes queued by the click run before the next check.
  void Clica(frmConvenios* w, int i) {
    ASSERT_TRUE(w->BT[i]->isEnabled()) << "button " << i;
    QTest::mouseClick(w->BT[i], Qt::LeftButton);
    QApplication::processEvents();
  }
  // Focus is moved without keys, so the window's own focus handling (date proposals, colours, the
  // check on the box being left) runs with nothing typed.
  static void Entra(QWidget* c) {
    c->setFocus();
    QApplication::processEvents();
  }
  // The column name is spliced into the SQL, while the company name is bound as a parameter and
  // must match exactly.
  static QString Coluna(const QString& coluna, const QString& nome) {
    return Conexao.Valor(QStringLiteral("Select %1 From Convenios Where Empresa = ?").arg(coluna), {nome}).toString();
  }
  // Every company name in code order; tests compare it to see that a refused save inserted nothing
  // and a delete removed only the company asked.
  static QStringList Nomes() {
    Recordset rs;
    rs.Open("Select Empresa From Convenios Order By CodConv", Conexao);
    QStringList l;
    for (; !rs.Eof(); rs.MoveNext()) l << rs.Fields(0).Texto();
    return l;
  }
  // The window shows each box's mode colour in the Base role of its palette, so that is the colour
  // read here.
  static QColor Cor(QWidget* c) { return c->palette().color(QPalette::Base); }
  // Fills the required boxes of a new company: phone 1111-2222, period 01:30 and value 5. Entering
  // TX[2] and TX[7] without typing lets the window write today's date and propose the payment
  // date, and ending in TX[10] makes TX[9] be left, so its value is formatted before any save.
  void Preenche(frmConvenios* w, const QString& nome) {
    QTest::keyClicks(w->TX[1], nome);
    Entra(w->TX[2]);
    Entra(w->TX[5]);
    QTest::keyClicks(w->TX[5], "11112222");
    Entra(w->TX[7]);
    Entra(w->TX[8]);
    QTest::keyClicks(w->TX[8], "0130");
    Entra(w->TX[9]);
    QTest::keyClicks(w->TX[9], "5");
    Entra(w->TX[10]);
  }
  // Tests that depend on exactly one box assert the count of recorded boxes before reading the
  // last one.
  const CaixaMostrada& Ultima() { return caixas->Mostradas().back(); }
};

// Trace of an add: the phone mask puts the dash after four digits and stops at nine characters, so
// the extra digit of "56789" is dropped; the period mask adds ":" after the hours and keeps only
// "30" of "3099"; 31/01/2027 proposes 28/02/2027, February's last day; lowercase input is stored
// uppercase.
TEST_F(Convenios, AddWithMasksTodayAndTheProposedPaymentDate) {
  Insere("PADARIA");
  frmConvenios* w = Abre();
  EXPECT_EQ(w->TX[1]->text(), "PADARIA");
  EXPECT_EQ(w->TX[6]->text(), "") << "an empty mobile";
  EXPECT_EQ(w->TX[5]->text(), "3333-4444");
  EXPECT_EQ(w->TX[8]->text(), "02:00");
  EXPECT_EQ(w->TX[9]->text(), "R$ 8,00");
  EXPECT_TRUE(w->BT[0]->hasFocus());
  // Button 0 starts an add: the code box shows 2, the next after the seeded company, and focus
  // goes to the name.
  Clica(w, 0);
  EXPECT_EQ(w->TX[0]->text(), "2");
  EXPECT_TRUE(w->TX[1]->hasFocus());
  QTest::keyClicks(w->TX[1], "farmacia");
  QTest::keyClick(w->TX[1], Qt::Key_Return);
  ASSERT_TRUE(w->TX[2]->hasFocus());
  // In add mode the registration box is filled with today's date as soon as it gets the focus.
  EXPECT_EQ(w->TX[2]->text(), "14/12/2026");
  QTest::keyClicks(w->TX[2], "31012027");
  EXPECT_EQ(w->TX[2]->text(), "31/01/2027");
  QTest::keyClick(w->TX[2], Qt::Key_Return);
  QTest::keyClick(w->TX[3], Qt::Key_Return);
  QTest::keyClick(w->TX[4], Qt::Key_Return);
  ASSERT_TRUE(w->TX[5]->hasFocus());
  QTest::keyClicks(w->TX[5], "1234");
  EXPECT_EQ(w->TX[5]->text(), "1234-");
  EXPECT_EQ(w->TX[5]->maxLength(), 9);
  QTest::keyClicks(w->TX[5], "56789");
  EXPECT_EQ(w->TX[5]->text(), "1234-5678");
  QTest::keyClick(w->TX[5], Qt::Key_Return);
  QTest::keyClick(w->TX[6], Qt::Key_Return);
  ASSERT_TRUE(w->TX[7]->hasFocus());
  EXPECT_EQ(w->TX[7]->text(), "28/02/2027") << "registration date one month on";
  // The proposal is selected whole, so digits typed next replace it rather than being appended to
  // it.
  EXPECT_EQ(w->TX[7]->selectedText(), "28/02/2027");
  QTest::keyClick(w->TX[7], Qt::Key_Return);
  ASSERT_TRUE(w->TX[8]->hasFocus());
  QTest::keyClicks(w->TX[8], "01");
  EXPECT_EQ(w->TX[8]->text(), "01:");
  EXPECT_EQ(w->TX[8]->maxLength(), 5);
  QTest::keyClicks(w->TX[8], "3099");
  EXPECT_EQ(w->TX[8]->text(), "01:30");
  EXPECT_EQ(w->TX[8]->toolTip(), "DIGITE O PERIODO NO FORMATO HH:MM");
  QTest::keyClick(w->TX[8], Qt::Key_Return);
  // "12,5" is turned into "R$ 12,50" when Enter leaves the box, and 1250 centavos is what the row
  // stores.
  QTest::keyClicks(w->TX[9], "12,5");
  QTest::keyClick(w->TX[9], Qt::Key_Return);
  EXPECT_EQ(w->TX[9]->text(), "R$ 12,50");
  QTest::keyClicks(w->TX[10], "obs");
  QTest::keyClick(w->TX[10], Qt::Key_Return);
  QApplication::processEvents();
  // The status box is reached after the notes; Enter on it leaves ATIVO and moves focus to Gravar.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // status
  QApplication::processEvents();
  ASSERT_TRUE(w->BT[3]->hasFocus());
  Clica(w, 3);
  EXPECT_EQ(Ultima().texto, "Os dados foram gravados com sucesso ! ");
  EXPECT_EQ(Ultima().titulo, "Gravando..");
  Recordset rs;
  rs.Open("Select * From Convenios Where Empresa = 'FARMACIA'", Conexao);
  ASSERT_FALSE(rs.Eof());
  EXPECT_EQ(rs.Fields("CodConv").Inteiro(), 2);
  EXPECT_EQ(rs.Fields("DataCadastro").Data(), QDate(2027, 1, 31));
  EXPECT_EQ(rs.Fields("Fone").Texto(), "1234-5678");
  EXPECT_EQ(rs.Fields("Celular").Texto(), "");
  EXPECT_EQ(rs.Fields("DataVencto").Data(), QDate(2027, 2, 28));
  EXPECT_EQ(rs.Fields("Periodo").Texto(), "01:30");
  EXPECT_EQ(rs.Fields("ValorPeriodo").Dinheiro(), Moeda::DeCentavos(1250));
  EXPECT_EQ(rs.Fields("Observacao").Texto(), "OBS");
  EXPECT_EQ(rs.Fields("Status").Texto(), "ATIVO");
  // After the save the window browses again: every button but Gravar is enabled.
  for (int i = 0; i <= 10; ++i) EXPECT_EQ(w->BT[i]->isEnabled(), i != 3) << i;
}

// The payment date proposal is the registration date one month on, clamped to the month's last
// day: 31/01/2028 gives 29/02/2028 in a leap year, 31/12/2026 rolls into 2027, and 30/04/2026
// keeps day 30 in May; text that is no date proposes nothing.
TEST_F(Convenios, PaymentDateProposalByMonthEndsForAnEmptyBoxAndAStoredDateStays) {
  Insere("PADARIA");
  frmConvenios* w = Abre();
  struct Caso {
    const char* cadastro;
    const char* proposta;
  };
  const Caso casos[] = {{"31/01/2027", "28/02/2027"}, {"31/01/2028", "29/02/2028"}, {"31/03/2026", "30/04/2026"},
                        {"31/12/2026", "31/01/2027"}, {"15/06/2026", "15/07/2026"}, {"30/04/2026", "30/05/2026"},
                        {"SEM DATA", ""}};  // no date: the box keeps its text
  for (const Caso& c : casos) {
    w->TX[2]->setText(c.cadastro);
    w->TX[7]->clear();
    // Entering another box first makes each pass a fresh focus-in on TX[7], which is when the
    // proposal is made.
    Entra(w->TX[10]);
    Entra(w->TX[7]);
    EXPECT_EQ(w->TX[7]->text(), c.proposta) << c.cadastro << " (browsing, empty box)";
  }
  // A stored company keeps its payment date, in browse and in edit mode,
  // selected whole so that typing replaces it.
  Clica(w, 9);
  Entra(w->TX[10]);
  Entra(w->TX[7]);
  EXPECT_EQ(w->TX[7]->text(), "31/12/2026");
  Entra(w->TX[10]);
  Clica(w, 1);
  Entra(w->TX[7]);
  EXPECT_EQ(w->TX[7]->text(), "31/12/2026");
  EXPECT_EQ(w->TX[7]->selectedText(), "31/12/2026");
}

// A payment date typed for a new company is what the company gets: coming
// back into the box, by Shift+Tab or by a click, proposes nothing.
TEST_F(Convenios, ATypedPaymentDateStaysWhenTheBoxIsEnteredAgain) {
  Insere("PADARIA");
  frmConvenios* w = Abre();
  struct Caso {
    const char* nome;
    bool clique;  // back by a click, else by Shift+Tab
  };
  for (const Caso& c : {Caso{"FARMACIA", false}, Caso{"MERCADO", true}}) {
    SCOPED_TRACE(c.nome);
    // Each pass starts its own add from browse mode; the save of the first pass left the window
    // browsing again.
    Clica(w, 0);
    Preenche(w, c.nome);
    Entra(w->TX[7]);
    EXPECT_EQ(w->TX[7]->text(), "14/01/2027") << "today's registration one month on";
    QTest::keyClicks(w->TX[7], "05022027");
    SaiEVolta(w->TX[7], c.clique);
    ASSERT_TRUE(w->TX[7]->hasFocus());
    EXPECT_EQ(w->TX[7]->text(), "05/02/2027");
    Clica(w, 3);
    EXPECT_EQ(Ultima().texto, "Os dados foram gravados com sucesso ! ");
    // Coluna reads the stored date as text, in the form the database gives it, with a midnight
    // time.
    EXPECT_EQ(Coluna("DataVencto", c.nome), "2027-02-05 00:00:00");
    EXPECT_EQ(w->TX[7]->text(), "05/02/2027");
  }
}

// Fixing a phone number walks through "Data Pagto" on the way to "&Gravar":
// the payment date stays.
TEST_F(Convenios, EditKeepsTheStoredPaymentDate) {
  Insere("PADARIA");
  frmConvenios* w = Abre();
  Clica(w, 1);
  Entra(w->TX[5]);
  // Backspace clears the shown phone so the eight digits make a new masked number, 5555-6666.
  QTest::keyClick(w->TX[5], Qt::Key_Backspace);
  QTest::keyClicks(w->TX[5], "55556666");
  // Enter walks the boxes one by one, through Data Pagto, up to Gravar; the bound of 30 presses
  // makes a focus chain that never reaches Gravar fail at the ASSERT below instead of looping
  // forever.
  for (int i = 0; i < 30 && QApplication::focusWidget() != w->BT[3]; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
  }
  ASSERT_EQ(QApplication::focusWidget(), w->BT[3]);
  EXPECT_EQ(w->TX[7]->text(), "31/12/2026");
  QTest::keyClick(w->BT[3], Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(Ultima().texto, "Os dados foram gravados com sucesso ! ");
  EXPECT_EQ(Coluna("Fone", "PADARIA"), "5555-6666");
  EXPECT_EQ(Coluna("DataVencto", "PADARIA"), "2026-12-31 00:00:00");
}

// The period is checked when TX[8] is left: only two-digit hours up to 23 with a colon and
// two-digit minutes pass, so "9:30", "25:00", ":30" and " 1:00" are refused; an empty box passes
// as it is. A refusal tells "Periodo incorreto", empties the box and keeps the focus in it.
TEST_F(Convenios, AllowanceCheck) {
  Insere("PADARIA");
  frmConvenios* w = Abre();
  Clica(w, 1);
  struct Caso {
    const char* digitado;  // set as the box's text
    const char* depois;    // nullptr: refused
  };
  const Caso casos[] = {{"09:30", "09:30"}, {"23:59", "23:59"}, {"9:30", nullptr}, {"30:00", nullptr},
                        {"45:00", nullptr}, {"25:00", nullptr}, {":30", nullptr},  {" 1:00", nullptr},
                        {"2", nullptr},     {"", ""}};
  for (const Caso& c : casos) {
    Entra(w->TX[8]);
    // setText skips the typing mask, so malformed text that the keyboard could not produce reaches
    // the check.
    w->TX[8]->setText(c.digitado);
    // Cleared after setText and before leaving the box, so only a box raised by the period check
    // is counted.
    caixas->Limpa();
    Entra(w->TX[9]);
    QApplication::processEvents();
    if (c.depois) {
      EXPECT_TRUE(caixas->Mostradas().empty()) << c.digitado;
      EXPECT_EQ(w->TX[8]->text(), c.depois) << c.digitado;
    } else {
      ASSERT_EQ(caixas->Mostradas().size(), 1u) << c.digitado;
      EXPECT_EQ(Ultima().texto, "Periodo incorreto");
      EXPECT_EQ(Ultima().titulo, "Atenção");
      EXPECT_EQ(w->TX[8]->text(), "") << c.digitado;
      EXPECT_TRUE(w->TX[8]->hasFocus()) << c.digitado;
    }
  }
}

// Each pass fills the required boxes before its own and leaves its box empty, so the save stops at
// the first empty one in this order; only the name case leaves the focus elsewhere, and no pass
// inserts a row.
TEST_F(Convenios, RequiredBoxesInOrderWithTheirFocus) {
  Insere("PADARIA");
  frmConvenios* w = Abre();
  Clica(w, 0);
  struct Caso {
    int campo;
    const char* mensagem;
    bool foco;
    const char* texto;
  };
  const Caso casos[] = {
      {1, "Campo Empresa é obrigatório", false, "NOVA"},
      {2, "Campo Data Cadastro é obrigatório", true, "01/02/2026"},
      {5, "Campo Fone é obrigatório", true, "1111-2222"},
      {7, "Campo Data Pagto é obrigatório.", true, "01/03/2026"},
      {8, "Campo Periodo é obrigatório.", true, "01:00"},
      {9, "Campo Valor é obrigatório.", true, "3"},
  };
  for (const Caso& c : casos) {
    w->TX[2]->clear();  // getting the focus in add mode writes today
    for (const Caso& d : casos)
      if (&d < &c) w->TX[d.campo]->setText(d.texto);
    // Focus is moved away from every required box first, so the focus check after the save shows
    // where the window put it.
    Entra(w->TX[10]);
    caixas->Limpa();
    Clica(w, 3);
    ASSERT_EQ(caixas->Mostradas().size(), 1u) << c.mensagem;
    EXPECT_EQ(Ultima().texto, QString::fromUtf8(c.mensagem));
    EXPECT_EQ(Ultima().titulo, "Atenção");
    EXPECT_EQ(w->TX[c.campo]->hasFocus(), c.foco) << c.mensagem;
  }
  EXPECT_EQ(Nomes(), QStringList({"PADARIA"}));
}

// "50% DESCONTO" checks that "%" in a stored name is not taken as a pattern: "50X DESCONTO" is
// accepted as new. A refused duplicate keeps add mode, focus on the name.
TEST_F(Convenios, DuplicateNameRefusedEditToAnotherNameAccepted) {
  Insere("PADARIA");
  Insere("50% DESCONTO");
  frmConvenios* w = Abre();
  for (const char* nome : {"PADARIA", "50% DESCONTO"}) {
    Clica(w, 0);
    Preenche(w, nome);
    caixas->Limpa();
    Clica(w, 3);
    ASSERT_EQ(caixas->Mostradas().size(), 1u) << nome;
    EXPECT_EQ(Ultima().texto, "Empresa já foi cadastrada");
    EXPECT_TRUE(w->TX[1]->hasFocus());
    EXPECT_TRUE(w->BT[3]->isEnabled()) << "add mode stays";
    // Button 5 cancels the refused add, so the next pass starts from browse mode.
    Clica(w, 5);
  }
  // A name that the "%" of a stored one would match is no duplicate, and the
  // register still browses the whole table.
  Clica(w, 0);
  Preenche(w, "50X DESCONTO");
  Clica(w, 3);
  EXPECT_EQ(Nomes(), QStringList({"PADARIA", "50% DESCONTO", "50X DESCONTO"}));
  Clica(w, 9);
  EXPECT_EQ(w->TX[1]->text(), "PADARIA");
  // An edit may take another company's name.
  Clica(w, 1);
  w->TX[1]->setText("50X DESCONTO");
  Clica(w, 3);
  EXPECT_EQ(Ultima().texto, "Os dados foram gravados com sucesso ! ");
  // Editing PADARIA to a name already stored passes the save: the code order now shows two "50X
  // DESCONTO".
  EXPECT_EQ(Nomes(), QStringList({"50X DESCONTO", "50% DESCONTO", "50X DESCONTO"}));
}

// Deleting asks a Yes/No question naming the company shown; the scripted No keeps both rows, and
// with nothing scripted again the second question lets A be deleted and B shown. The last company
// left is refused with a message.
TEST_F(Convenios, DeleteAsksAndTheLastCompanyStays) {
  Insere("A");
  Insere("B");
  frmConvenios* w = Abre();
  caixas->Responde(Resposta::Nao);
  Clica(w, 2);
  EXPECT_EQ(Ultima().texto, "Deseja excluir A ? ");
  EXPECT_EQ(Ultima().titulo, "Excluindo...");
  EXPECT_EQ(Ultima().botoes, Botoes::SimNao);
  EXPECT_EQ(Nomes(), QStringList({"A", "B"}));
  Clica(w, 2);
  EXPECT_EQ(Nomes(), QStringList({"B"}));
  EXPECT_EQ(w->TX[1]->text(), "B");
  caixas->Limpa();
  Clica(w, 2);
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(Ultima().texto, "Não é possível excluir o registro\r\naltere o nome e aproveite o codigo");
}

TEST_F(Convenios, MissedFindThenNavigationAndTheRowShown) {
  for (const char* n : {"A", "B", "C"}) Insere(n);
  frmConvenios* w = Abre();
  Clica(w, 7);
  // RespondeTexto gives the text typed into the search prompt that button 4 opens.
  caixas->RespondeTexto("A");
  Clica(w, 4);
  EXPECT_EQ(Ultima().texto, "Não foi encontrado o registro");
  EXPECT_EQ(w->TX[1]->text(), "B");
  // Gravar in edit mode after the miss writes the company shown.
  Clica(w, 1);
  w->TX[10]->setText("EDITADA");
  Clica(w, 3);
  EXPECT_EQ(Coluna("Observacao", "B"), "EDITADA");
  EXPECT_EQ(Coluna("Observacao", "C"), "");
  EXPECT_EQ(Coluna("Observacao", "A"), "");
  // Another miss; ">" and ">|" do nothing; "<" shows the last, "|<" the first.
  caixas->RespondeTexto("A");
  Clica(w, 4);
  Clica(w, 7);
  EXPECT_EQ(w->TX[1]->text(), "B");
  Clica(w, 10);
  EXPECT_EQ(w->TX[1]->text(), "B");
  Clica(w, 8);
  EXPECT_EQ(w->TX[1]->text(), "C");
  caixas->RespondeTexto("Z");
  Clica(w, 4);
  Clica(w, 9);
  EXPECT_EQ(w->TX[1]->text(), "A");
  // After a save, a delete deletes the company on screen.
  Clica(w, 7);
  Clica(w, 1);
  Clica(w, 3);
  caixas->Limpa();
  Clica(w, 2);
  EXPECT_EQ(caixas->Mostradas().front().texto, "Deseja excluir B ? ");
  EXPECT_EQ(Nomes(), QStringList({"A", "C"}));
}

// Browsing, name, address, district, phones and notes turn light yellow when entered and keep it;
// the dates, period and value show light green, and the code box light blue. In add mode each box
// is yellow while focused and green again once left.
TEST_F(Convenios, BoxColoursInEachMode) {
  Insere("A");
  frmConvenios* w = Abre();
  // Browsing: name, address, district, phones and notes turn yellow and stay so.
  for (int i : {1, 3, 4, 5, 6, 10}) {
    Entra(w->TX[i]);
    EXPECT_EQ(Cor(w->TX[i]), Cadastros::kAmareloClaro) << i;
    Entra(w->TX[8]);
    EXPECT_EQ(Cor(w->TX[i]), Cadastros::kAmareloClaro) << i << " stays yellow outside add mode";
  }
  for (int i : {2, 7, 8, 9}) {
    Entra(w->TX[i]);
    EXPECT_EQ(Cor(w->TX[i]), Cadastros::kVerdeClaro) << i;
  }
  EXPECT_EQ(Cor(w->TX[0]), Cadastros::kAzulClaro);
  // Closing and opening again starts the add-mode check from fresh colours instead of the yellow
  // kept from browsing.
  w->close();
  QApplication::processEvents();
  w = Abre();
  Clica(w, 0);
  for (int i = 1; i <= 10; ++i) {
    Entra(w->TX[i]);
    EXPECT_EQ(Cor(w->TX[i]), Cadastros::kAmareloClaro) << i;
    // TX[1] cannot be left for itself, so its pass leaves for TX[3].
    Entra(w->TX[i == 1 ? 3 : 1]);
    EXPECT_EQ(Cor(w->TX[i]), Cadastros::kVerdeClaro) << i << " green again in add mode";
  }
}

// A date that does not exist and an amount too large are told, naming the
// box, and nothing is logged; a price that is no amount at all goes through
// the save's trap.
TEST_F(Convenios, BadInputIsToldOrGoesThroughTheSaveTrapAndAWrongStatusIsRefused) {
  Insere("A");
  frmConvenios* w = Abre();
  struct Caso {
    int campo;
    const char* texto;
    const char* mensagem;  // nullptr: the save's trap
  };
  const Caso casos[] = {{2, "31/02/2026", "Digite uma data valida no campo Data Cadastro."},
                        {7, "99/99/99", "Digite uma data valida no campo Data Pagto."},
                        {7, "31/02/2026", "Digite uma data valida no campo Data Pagto."},
                        {9, "999999999999999", "Valor grande demais no campo Valor Periodo."},
                        {9, "1,2,3", nullptr}};
  for (const Caso& c : casos) {
    Clica(w, 0);
    Preenche(w, "NOVA");
    w->TX[c.campo]->setText(c.texto);
    caixas->Limpa();
    // The log is removed before each save, so any log found afterwards was written by that save.
    QFile::remove(Pasta() + "/Erros.log");
    Clica(w, 3);
    ASSERT_EQ(caixas->Mostradas().size(), 1u) << c.texto;
    QFile log(Pasta() + "/Erros.log");
    if (c.mensagem) {
      EXPECT_EQ(Ultima().texto.toStdString(), c.mensagem);
      EXPECT_EQ(Ultima().titulo, "Atenção");
      EXPECT_EQ(Ultima().icone, Icone::Informacao);
      EXPECT_FALSE(log.exists()) << c.texto;
      EXPECT_TRUE(w->TX[c.campo]->hasFocus()) << c.texto;
    } else {
      EXPECT_EQ(Ultima().texto, "Verifique evento click BT3 em convenios");
      EXPECT_EQ(Ultima().titulo, "Atenção!");
      ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << c.texto;
      EXPECT_TRUE(log.readAll().contains("Evento click BT3 em convenios"));
    }
    EXPECT_EQ(Nomes(), QStringList({"A"}));
    EXPECT_TRUE(w->BT[3]->isEnabled());
    Clica(w, 5);
  }
  Clica(w, 0);
  Preenche(w, "NOVA");
  w->cboStatus->setFocus();
  w->cboStatus->lineEdit()->clear();
  // Any status other than ATIVO or INATIVO is refused at the save, whatever case it was typed in.
  QTest::keyClicks(w->cboStatus->lineEdit(), "suspenso");
  caixas->Limpa();
  Clica(w, 3);
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(Ultima().texto, "Campo Status deve ser ATIVO ou INATIVO");
  EXPECT_EQ(Nomes(), QStringList({"A"}));
  // An emptied status becomes ATIVO when the box is left.
  w->cboStatus->setFocus();
  w->cboStatus->lineEdit()->clear();
  Entra(w->TX[1]);
  EXPECT_EQ(w->cboStatus->currentText(), "ATIVO");
  Clica(w, 3);
  EXPECT_EQ(Nomes(), QStringList({"A", "NOVA"}));
}

// A row holding only name and status cannot be shown: the Null values raise an error box with no
// icon, logged for MostraDados, and the name box stays empty.
TEST_F(Convenios, ARowWithoutARequiredValueFailsToShowWithItsOwnBox) {
  Conexao.Execute("Insert Into Convenios (Empresa, Status) Values ('INCOMPLETA', 'ATIVO')");
  frmConvenios* w = Abre();
  ASSERT_FALSE(caixas->Mostradas().empty());
  EXPECT_TRUE(Ultima().texto.startsWith("Erro tipo Uso inválido de Nulo"));
  EXPECT_EQ(Ultima().icone, Icone::Nenhum);
  EXPECT_EQ(w->TX[1]->text(), "");
  QFile log(Pasta() + "/Erros.log");
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_TRUE(log.readAll().contains("Evento MostraDados em convenios"));
}
}  // namespace

namespace {
// A click into a box that proposes a date selects it as Tab or Enter does:
// what the operator types next replaces the proposal, wherever the click
// fell in the box.
TEST_F(Convenios, AClickIntoAProposedDateSelectsItSoTypingReplacesIt) {
  // With no company stored the click-and-type helper runs on an empty register: the registration
  // proposal is replaced by 01/02/2026, and the payment proposal by the single digit "6".
  frmConvenios* w = Abre();
  Clica(w, 0);
  QTest::keyClicks(w->TX[1], "PADARIA");
  ClicaEDigitaSobreProposta({{w->TX[2], "01022026", "01/02/2026"}, {w->TX[7], "6", "6"}});
}
}  // namespace

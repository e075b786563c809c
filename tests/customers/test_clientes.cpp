// The monthly-customer register, driven as the operator drives it.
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
#include "frmClientes.h"

namespace {
// Fixture for the monthly-customer window: the static helpers reach the table through the shared
// connection, and the others drive the form with real clicks and keys, processing events after
// each step so that focus handlers and masks run before the next check.
class Clientes : public TesteBanco {
 protected:
  // A complete customer, as a save would have stored it.
  static void Insere(const QString& nome, const QString& placa, const QString& placa2 = {},
                     const QDate& vencto = QDate(2026, 12, 20), const QString& pago = QStringLiteral("SIM")) {
    Conexao.Execute(
        "Insert Into Mensalidades (Nome, DataCadastro, Endereco, Bairro, Referencia, Cidade, Fone, Placa, Marca, "
        "Placa2, DataVencto, Pago, ValorMens, Modalidade, Observacao, Status) "
        "Values (?, ?, 'RUA A', 'CENTRO', '', 'SAO PAULO', '12345678', ?, 'FIAT', ?, ?, ?, ?, 'MENSAL', '', 'ATIVO')",
        {nome, QDate(2026, 1, 10), placa, placa2, vencto, pago, Moeda::DeReais(150)});
  }
  frmClientes* Abre() { return AbreFilhoComoAtiva<frmClientes>(); }
  // Asserting the button is enabled first makes a disabled button fail loudly, since a click on a
  // disabled widget would do nothing; being a fatal assertion in a void helper, it ends only this
  // helper, not the test.
  void Clica(frmClientes* w, int i) {
    ASSERT_TRUE(w->BT[i]->isEnabled()) << "button " << i;
    QTest::mouseClick(w->BT[i], Qt::LeftButton);
  }
  static void Entra(QWidget* c) {
    // Processing events after setFocus lets the box's focus-in handling run, which is where the
    // form proposes dates, before the caller reads the box.
    c->setFocus();
    QApplication::processEvents();
  }
  static void Enter(QWidget* w = nullptr) {
    // With no widget given, Return goes to whatever holds the focus, which lets a test follow the
    // form's own Enter-to-next-box chain.
    QTest::keyClick(w ? w : QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
  }
  static QString Valor(const QString& coluna, const QString& nome) {
    return Conexao.Valor(QStringLiteral("Select %1 From Mensalidades Where Nome = ?").arg(coluna), {nome}).toString();
  }
  static QStringList Nomes() {
    Recordset rs;
    // Ordered by CodMens, so the list reads in insertion order and tests can compare it with a
    // literal list.
    rs.Open("Select Nome From Mensalidades Order By CodMens", Conexao);
    QStringList l;
    for (; !rs.Eof(); rs.MoveNext()) l << rs.Fields(0).Texto();
    return l;
  }
  // Fills every required box of an add, the masks and filters at work.
  void Preenche(frmClientes* w, const QString& nome, const QString& placa) {
    // Entering TX[2] and TX[11] without typing leaves their proposed dates in place, and entering
    // TX[3] first moves the focus off TX[2] so that the date box is left.
    QTest::keyClicks(w->TX[1], nome);
    Entra(w->TX[2]);
    Entra(w->TX[3]);
    QTest::keyClicks(w->TX[3], "rua b");
    QTest::keyClicks(w->TX[4], "bela vista");
    QTest::keyClicks(w->TX[7], "55556666");
    QTest::keyClicks(w->TX[8], placa);
    Entra(w->TX[11]);
    Entra(w->TX[13]);
    QTest::keyClicks(w->TX[13], "99");
  }
  // Reads the newest box shown; callers only use it after a click that should have shown at least
  // one.
  const CaixaMostrada& Ultima() { return caixas->Mostradas().back(); }
};

TEST_F(Clientes, AddWithTheMasksAtWorkEnterThroughTheForm) {
  Insere("ANA", "AAA1111");
  // The insert and delete use up code 2, so the next code is 3 even though the highest remaining
  // code is 1.
  Conexao.Execute("Insert Into Mensalidades (Nome) Values ('APAGADO')");
  Conexao.Execute("Delete From Mensalidades Where Nome = 'APAGADO'");
  frmClientes* w = Abre();
  EXPECT_EQ(w->TX[1]->text(), "ANA");
  Clica(w, 0);
  // ANA holds 1 and the deleted row used 2, so the add must show 3, the value the database hands
  // out, and not the highest existing code plus one.
  EXPECT_EQ(w->TX[0]->text(), "3") << "the code the database will give, not last + 1";
  EXPECT_TRUE(w->TX[1]->hasFocus());
  EXPECT_EQ(w->TX[1]->palette().color(QPalette::Base), Cadastros::kAmareloClaro);
  QTest::keyClicks(w->TX[1], "beto silva");
  Enter();
  ASSERT_TRUE(w->TX[2]->hasFocus());
  EXPECT_EQ(w->TX[1]->palette().color(QPalette::Base), Cadastros::kVerdeClaro);
  EXPECT_EQ(w->TX[2]->text(), "14/12/2026") << "today in add mode";
  EXPECT_EQ(w->TX[2]->selectedText(), "14/12/2026");
  // Trace of the mask: "0","1" then a slash gives "01/"; the letter is dropped, "-" and "0"
  // follow, then a slash; "2202" fills the box to ten characters, and the trailing "61" is
  // refused.
  QTest::keyClicks(w->TX[2], "0a1-0220261");  // eight digits give a date; the letter is dropped
  EXPECT_EQ(w->TX[2]->text(), "01/-0/2202") << "the mask counts characters, as typed";
  QTest::keyClick(w->TX[2], Qt::Key_Backspace);
  EXPECT_EQ(w->TX[2]->text(), "");
  // Same count with plain digits: "01/02/2026" fills the ten characters, and the final "1" is
  // dropped.
  QTest::keyClicks(w->TX[2], "010220261");
  EXPECT_EQ(w->TX[2]->text(), "01/02/2026") << "ten characters at most after the second slash";
  Enter();
  QTest::keyClicks(w->TX[3], "rua b");
  Enter();
  QTest::keyClicks(w->TX[4], "bela vista");
  Enter();
  Enter();  // Referencia
  QTest::keyClicks(w->TX[6], "santos");
  Enter();
  ASSERT_TRUE(w->TX[7]->hasFocus());
  // After four digits the phone mask adds a hyphen; of the next "56789", only four digits fit, so
  // the box stops at nine characters.
  QTest::keyClicks(w->TX[7], "1234");
  EXPECT_EQ(w->TX[7]->text(), "1234-");
  QTest::keyClicks(w->TX[7], "56789");
  EXPECT_EQ(w->TX[7]->text(), "1234-5678");
  Enter();
  // The plate box upper-cases and keeps only letters and digits: "abc-1 234" becomes "ABC1234".
  QTest::keyClicks(w->TX[8], "abc-1 234");
  EXPECT_EQ(w->TX[8]->text(), "ABC1234");
  Enter();
  QTest::keyClicks(w->TX[9], "gol");
  Enter();
  Enter();  // 2º Placa
  ASSERT_TRUE(w->TX[11]->hasFocus());
  // The due-date proposal is the add-mode date one month on: 14/12/2026 gives 14/01/2027.
  EXPECT_EQ(w->TX[11]->text(), "14/01/2027") << "today one month on";
  Enter();
  ASSERT_TRUE(w->TX[12]->hasFocus());
  ASSERT_TRUE(w->lstPago->isVisible());
  EXPECT_EQ(w->lstPago->currentItem()->text(), "NÃO");
  Enter();
  ASSERT_TRUE(w->lstPago->hasFocus());
  // The list opens on NÃO; one Down picks SIM, and Enter copies it into TX[12] and hides the list.
  QTest::keyClick(w->lstPago, Qt::Key_Down);
  Enter();
  EXPECT_FALSE(w->lstPago->isVisible());
  EXPECT_EQ(w->TX[12]->text(), "SIM");
  ASSERT_TRUE(w->TX[13]->hasFocus());
  // The letter is dropped and "150,5" is formatted on Enter as "R$ 150,50", which is stored as
  // 15050 centavos.
  QTest::keyClicks(w->TX[13], "1a50,5");
  Enter();
  EXPECT_EQ(w->TX[13]->text(), "R$ 150,50");
  EXPECT_EQ(w->TX[14]->text(), "MENSAL");
  Enter();
  QTest::keyClicks(w->TX[15], "obs");
  Enter();
  ASSERT_TRUE(w->cboStatus->hasFocus() || w->cboStatus->lineEdit()->hasFocus());
  Enter();
  ASSERT_TRUE(w->BT[3]->hasFocus()) << "Gravar after the status";
  Clica(w, 3);

  EXPECT_EQ(Ultima().texto, "Os dados foram gravados com sucesso ! ");
  EXPECT_EQ(Ultima().titulo, "Gravando..");
  Recordset rs;
  rs.Open("Select * From Mensalidades Where Nome = 'BETO SILVA'", Conexao);
  ASSERT_FALSE(rs.Eof());
  EXPECT_EQ(rs.Fields("CodMens").Inteiro(), 3);
  // The register date is the one typed over the proposal, not today.
  EXPECT_EQ(rs.Fields("DataCadastro").Data(), QDate(2026, 2, 1));
  EXPECT_EQ(rs.Fields("Endereco").Texto(), "RUA B");
  EXPECT_EQ(rs.Fields("Bairro").Texto(), "BELA VISTA");
  EXPECT_EQ(rs.Fields("Cidade").Texto(), "SANTOS");
  EXPECT_EQ(rs.Fields("Fone").Texto(), "1234-5678");
  EXPECT_EQ(rs.Fields("Placa").Texto(), "ABC1234");
  EXPECT_EQ(rs.Fields("Marca").Texto(), "GOL");
  EXPECT_EQ(rs.Fields("Placa2").Texto(), "");
  EXPECT_EQ(rs.Fields("DataVencto").Data(), QDate(2027, 1, 14));
  EXPECT_EQ(rs.Fields("Pago").Texto(), "SIM");
  EXPECT_EQ(rs.Fields("ValorMens").Dinheiro(), Moeda::DeCentavos(15050));
  EXPECT_EQ(rs.Fields("Modalidade").Texto(), "MENSAL");
  EXPECT_EQ(rs.Fields("Observacao").Texto(), "OBS");
  EXPECT_EQ(rs.Fields("Status").Texto(), "ATIVO");
  // After a save: every button but Gravar, Cancelar included.
  for (int i = 0; i <= 10; ++i) EXPECT_EQ(w->BT[i]->isEnabled(), i != 3) << i;
  EXPECT_EQ(w->TX[0]->text(), "3");
}

TEST_F(Clientes, RequiredFieldsInOrderWithTheirFocus) {
  Insere("ANA", "AAA1111");
  frmClientes* w = Abre();
  Clica(w, 0);
  struct Caso {
    // foco says whether the form moves the focus to that box along with its message; the first
    // three cases expect it not to.
    int campo;  // filled after the message
    const char* mensagem;
    bool foco;
    const char* texto;
  };
  const Caso casos[] = {
      {1, "Campo Nome é obrigatório", false, "NOVO"},
      {2, "Campo Data Cadastro é obrigatório", false, "01/02/2026"},
      {3, "Campo Endereço é obrigatório", false, "RUA"},
      {4, "Campo Bairro é obrigatório", true, "B"},
      {7, "Campo Fone é obrigatório", true, "1111-2222"},
      {8, "Campo Placa do Veiculo é obrigatório.", true, "XYZ9999"},
      {11, "Campo Data vencimento é obrigatório.", true, "01/03/2026"},
      {13, "Campo Valor Mensalidade é obrigatório.", true, "10"},
  };
  for (const Caso& c : casos) {
    // Putting the focus on the observation box before each save makes the focus checks below
    // depend on the form and not on where the last setText left it.
    Entra(w->TX[15]);
    // Cleared each pass so that exactly one message box is counted for each save attempt.
    caixas->Limpa();
    Clica(w, 3);
    ASSERT_EQ(caixas->Mostradas().size(), 1u) << c.mensagem;
    EXPECT_EQ(Ultima().texto, QString::fromUtf8(c.mensagem));
    EXPECT_EQ(Ultima().titulo, "Atenção");
    EXPECT_EQ(Ultima().icone, Icone::Informacao);
    if (c.foco)
      EXPECT_TRUE(w->TX[c.campo]->hasFocus()) << c.mensagem;
    else
      EXPECT_FALSE(w->TX[c.campo]->hasFocus()) << c.mensagem;
    // Filling the box named by the message lets the next save reach the next required field, so
    // the table also fixes the order of the checks.
    w->TX[c.campo]->setText(c.texto);
  }
  EXPECT_EQ(Nomes(), QStringList({"ANA"}));
  caixas->Limpa();
  Clica(w, 3);
  EXPECT_EQ(Ultima().texto, "Os dados foram gravados com sucesso ! ");
  EXPECT_EQ(Nomes(), QStringList({"ANA", "NOVO"}));
  // Pago was never chosen through its list here, and the save stores it empty.
  EXPECT_EQ(Valor("Pago", "NOVO"), "") << "Pago and Modalidade empty when not passed through";
}

TEST_F(Clientes, DuplicatePlateAndNameRefusedSecondPlateAccepted) {
  Insere("ANA", "AAA1111", "BBB2222");
  frmClientes* w = Abre();
  Clica(w, 0);
  Preenche(w, "carla", "aaa1111");
  Clica(w, 3);
  // ANA's main plate AAA1111 is refused, and the add mode stays, with the focus on the plate box.
  EXPECT_EQ(Ultima().texto, "Placa já foi cadastrada");
  EXPECT_TRUE(w->TX[8]->hasFocus());
  EXPECT_TRUE(w->BT[3]->isEnabled()) << "still in add mode";

  w->TX[8]->setText("CCC3333");
  w->TX[1]->setText("ANA");
  Clica(w, 3);
  // With the plate changed, the name check runs next and refuses ANA again.
  EXPECT_EQ(Ultima().texto, "Nome de mensalista ja existe, se for nome igual, tente abreviar o sobrenome.");
  EXPECT_TRUE(w->TX[1]->hasFocus());
  EXPECT_EQ(Nomes(), QStringList({"ANA"}));

  // A plate that is only another customer's second plate is accepted.
  w->TX[1]->setText("CARLA");
  w->TX[8]->setText("BBB2222");
  Clica(w, 3);
  EXPECT_EQ(Ultima().texto, "Os dados foram gravados com sucesso ! ");
  EXPECT_EQ(Nomes(), QStringList({"ANA", "CARLA"}));
}

TEST_F(Clientes, EditChangesOnlyTheCustomerOnScreen) {
  Insere("ANA", "AAA1111");
  Insere("BIA", "BBB2222");
  Insere("CAIO", "CCC3333");
  frmClientes* w = Abre();
  Clica(w, 7);
  ASSERT_EQ(w->TX[1]->text(), "BIA");
  // Another window reopens the shared cursor on a row of its own.
  rsMensalidades.Open("Select * From Mensalidades Where Nome = 'CAIO'", Conexao);
  Clica(w, 1);
  // In edit mode only BT[3] and BT[5] are expected enabled among those checked; BT[6] is not
  // checked.
  for (int i : {0, 1, 2, 4, 7, 8, 9, 10}) EXPECT_FALSE(w->BT[i]->isEnabled()) << i;
  EXPECT_TRUE(w->BT[3]->isEnabled());
  EXPECT_TRUE(w->BT[5]->isEnabled());
  w->TX[9]->setText("CORSA");
  // Edit mode skips the plate check, so another customer's plate is saved without a message.
  w->TX[8]->setText("AAA1111");  // another customer's plate: no check in edit mode
  Clica(w, 3);
  EXPECT_EQ(Valor("Marca", "BIA"), "CORSA");
  EXPECT_EQ(Valor("Marca", "ANA"), "FIAT");
  EXPECT_EQ(Valor("Marca", "CAIO"), "FIAT");
  // After the save (and its reconnect) the next edit is still BIA's.
  Clica(w, 1);
  Entra(w->TX[11]);
  EXPECT_EQ(w->TX[11]->text(), "20/12/2026") << "the stored due date stays in edit mode";
  EXPECT_EQ(w->TX[11]->selectedText(), "20/12/2026");
  QTest::keyClicks(w->TX[11], "05012027");
  Clica(w, 3);
  // The stored date reads back in the "yyyy-MM-dd hh:mm:ss" text form the tests compare with.
  EXPECT_EQ(Conexao.Valor("Select DataVencto From Mensalidades Where Nome = 'BIA'").toString(), "2027-01-05 00:00:00");
  EXPECT_EQ(Conexao.Valor("Select DataVencto From Mensalidades Where Nome = 'ANA'").toString(), "2026-12-20 00:00:00");
  // And a delete after the save deletes BIA.
  caixas->Limpa();
  Clica(w, 2);
  EXPECT_EQ(caixas->Mostradas().front().texto, "Deseja excluir BIA ? ");
  EXPECT_EQ(Nomes(), QStringList({"ANA", "CAIO"}));
  // After the delete the form shows the first customer, ANA.
  EXPECT_EQ(w->TX[1]->text(), "ANA") << "the first customer after a delete";
}

// Fixing a phone number walks through "Data Vencto" on the way to
// "&Gravar": an overdue customer stays overdue.
TEST_F(Clientes, EditKeepsTheStoredDueDateUnlessRetyped) {
  // Due 01/11/2026 and not paid, so the proposal that an add would get must not replace it.
  Insere("ANA", "AAA1111", {}, QDate(2026, 11, 1), QStringLiteral("NÃO"));
  frmClientes* w = Abre();
  Clica(w, 1);
  Entra(w->TX[7]);
  QTest::keyClick(w->TX[7], Qt::Key_Backspace);
  QTest::keyClicks(w->TX[7], "55556666");
  // At most thirty Enters keep the loop from running forever if the chain never reaches BT[3].
  for (int i = 0; i < 30 && QApplication::focusWidget() != w->BT[3]; ++i) Enter();
  ASSERT_EQ(QApplication::focusWidget(), w->BT[3]);
  EXPECT_EQ(w->TX[11]->text(), "01/11/2026");
  Enter(w->BT[3]);
  EXPECT_EQ(Ultima().texto, "Os dados foram gravados com sucesso ! ");
  EXPECT_EQ(Valor("Fone", "ANA"), "5555-6666");
  EXPECT_EQ(Valor("DataVencto", "ANA"), "2026-11-01 00:00:00");
  EXPECT_EQ(w->TX[11]->text(), "01/11/2026");
  // An emptied box gets the proposal of a new customer.
  Clica(w, 1);
  // Clearing the box first makes entering it propose the new-customer date, 14/01/2027, selected
  // so typing replaces it.
  w->TX[11]->clear();
  Entra(w->TX[11]);
  EXPECT_EQ(w->TX[11]->text(), "14/01/2027");
  EXPECT_EQ(w->TX[11]->selectedText(), "14/01/2027");
}

// A due date in the box, proposed or typed, is what the customer gets:
// coming back into the box, by Shift+Tab or by a click, proposes nothing.
TEST_F(Clientes, ADueDateInTheBoxStaysWhenTheBoxIsEnteredAgain) {
  Insere("ANA", "AAA1111");
  frmClientes* w = Abre();
  struct Caso {
    const char* nome;
    // An empty plate makes the case move to the first customer with BT[9] and edit it instead of
    // adding.
    const char* placa;  // empty: an edit of the customer of that name
    bool clique;        // back by a click, else by Shift+Tab
    const char* digitado;
    const char* mostrado;
    const char* guardado;
  };
  const Caso casos[] = {
      {"BETO", "BBB2222", false, "05022027", "05/02/2027", "2027-02-05 00:00:00"},
      {"CAIO", "CCC3333", true, "06022027", "06/02/2027", "2027-02-06 00:00:00"},
      {"DUDA", "DDD4444", true, "", "14/01/2027", "2027-01-14 00:00:00"},  // the proposal kept
      {"ANA", "", false, "07022027", "07/02/2027", "2027-02-07 00:00:00"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    if (*c.placa) {
      Clica(w, 0);
      Preenche(w, c.nome, c.placa);
    } else {
      Clica(w, 9);
      ASSERT_EQ(w->TX[1]->text(), c.nome);
      Clica(w, 1);
    }
    Entra(w->TX[11]);
    QTest::keyClicks(w->TX[11], c.digitado);
    // SaiEVolta leaves the box and comes back by a click or by Shift+Tab, as clique chooses; the
    // box must keep its date rather than propose again.
    SaiEVolta(w->TX[11], c.clique);
    ASSERT_TRUE(w->TX[11]->hasFocus());
    EXPECT_EQ(w->TX[11]->text(), c.mostrado);
    Clica(w, 3);
    EXPECT_EQ(Ultima().texto, "Os dados foram gravados com sucesso ! ");
    EXPECT_EQ(Valor("DataVencto", c.nome), c.guardado);
    EXPECT_EQ(w->TX[11]->text(), c.mostrado);
  }
}

TEST_F(Clientes, DeleteAsksAndTheLastCustomerStays) {
  Insere("ANA", "AAA1111");
  Insere("BIA", "BBB2222");
  frmClientes* w = Abre();
  // The Não answer refuses the first question; the second click's question is not refused, since
  // ANA is then deleted.
  caixas->Responde(Resposta::Nao);
  Clica(w, 2);
  EXPECT_EQ(Ultima().texto, "Deseja excluir ANA ? ");
  EXPECT_EQ(Ultima().titulo, "Excluindo...");
  EXPECT_EQ(Ultima().botoes, Botoes::SimNao);
  EXPECT_EQ(Ultima().icone, Icone::Pergunta);
  EXPECT_EQ(Nomes(), QStringList({"ANA", "BIA"}));
  Clica(w, 2);
  EXPECT_EQ(Nomes(), QStringList({"BIA"}));
  EXPECT_EQ(w->TX[1]->text(), "BIA");
  caixas->Limpa();
  // With one customer left the delete is refused with its own message, and the table keeps BIA.
  Clica(w, 2);
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(Ultima().texto, "Não é possível excluir o registro\r\naltere o nome e aproveite o codigo");
  EXPECT_EQ(Ultima().titulo, "Atenção");
  EXPECT_EQ(Nomes(), QStringList({"BIA"}));
}

TEST_F(Clientes, FindForwardAndAMissWithTheNavigationAfterIt) {
  // Plates are the first three letters plus "1234", so each customer gets a distinct plate.
  for (const char* n : {"ANA", "BRUNO", "BETO", "CAIO"}) Insere(n, QString(n).left(3) + "1234");
  frmClientes* w = Abre();
  Clica(w, 7);
  caixas->RespondeTexto("b");
  // The search answer "b" starts at the current row, BRUNO, which itself matches.
  Clica(w, 4);
  EXPECT_EQ(caixas->Mostradas()[0].texto, "Digite o nome para pesquisa");
  EXPECT_EQ(caixas->Mostradas()[0].titulo, "Pesquisa");
  EXPECT_EQ(w->TX[1]->text(), "BRUNO") << "the current row included";
  Clica(w, 7);
  caixas->RespondeTexto("A");
  caixas->Limpa();
  // From BETO the forward search for "A" reaches CAIO and the end without a match, so two boxes
  // appear: the question and the miss.
  Clica(w, 4);  // ANA is before the current row
  ASSERT_EQ(caixas->Mostradas().size(), 2u);
  EXPECT_EQ(Ultima().texto, "Não foi encontrado o registro");
  EXPECT_EQ(w->TX[1]->text(), "BETO") << "the boxes keep what they showed";
  // After the miss the register stands after the last row.
  caixas->Limpa();
  // After the miss BT[7] and BT[10] leave the boxes unchanged, and BT[1] does not enable BT[3].
  Clica(w, 7);
  EXPECT_EQ(w->TX[1]->text(), "BETO");
  Clica(w, 10);
  EXPECT_EQ(w->TX[1]->text(), "BETO");
  Clica(w, 1);
  EXPECT_FALSE(w->BT[3]->isEnabled()) << "no edit without a current row";
  Clica(w, 4);
  // Neither the find nor the delete shows a box while no row is current.
  Clica(w, 2);
  EXPECT_TRUE(caixas->Mostradas().empty());
  Clica(w, 8);
  EXPECT_EQ(w->TX[1]->text(), "CAIO") << "< shows the last customer";
  // From CAIO a forward search for "A" finds nothing again.
  Clica(w, 4);  // find again: another miss
  Clica(w, 9);
  EXPECT_EQ(w->TX[1]->text(), "ANA") << "|< shows the first";
}

TEST_F(Clientes, BothEndsOfTheNavigation) {
  for (const char* n : {"ANA", "BIA", "CAIO"}) Insere(n, QString(n).left(3) + "1234");
  frmClientes* w = Abre();
  // Each pair is a button and the name expected after it; BT[8] on the first row and BT[7] on the
  // last leave the form where it was.
  const std::pair<int, const char*> passos[] = {{8, "ANA"}, {7, "BIA"}, {10, "CAIO"}, {7, "CAIO"},
                                                {8, "BIA"}, {9, "ANA"},  {8, "ANA"},   {7, "BIA"}};
  for (const auto& [botao, nome] : passos) {
    Clica(w, botao);
    EXPECT_EQ(w->TX[1]->text(), nome) << "BT" << botao;
  }
  EXPECT_EQ(w->BT[7]->toolTip(), "PROXIMO REGISTRO");
  EXPECT_EQ(w->BT[8]->toolTip(), "REGISTRO ANTERIOR");
  EXPECT_EQ(w->BT[10]->toolTip(), "ULTIMO REGISTRO");
}

TEST_F(Clientes, EscDropsUnsavedInput) {
  Insere("ANA", "AAA1111");
  frmClientes* w = Abre();
  Clica(w, 0);
  QTest::keyClicks(w->TX[1], "nova");
  // Escape with an unsaved add closes the window, and the typed name never reaches the table.
  QTest::keyClick(w->TX[1], Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(JanelaUnica<frmClientes>::Atual(), nullptr);
  EXPECT_EQ(Nomes(), QStringList({"ANA"}));
}

// A date that does not exist and an amount too large are told, naming the
// box, and nothing is logged; a fee that is no amount at all goes through
// the save's trap.
TEST_F(Clientes, BadInputIsToldOrGoesThroughTheSaveTrapAndAWrongStatusIsRefused) {
  Insere("ANA", "AAA1111");
  frmClientes* w = Abre();
  struct Caso {
    int campo;
    const char* texto;
    const char* mensagem;  // nullptr: the save's trap
  };
  // 31/02 and 29/02/2027 are impossible dates, 99/99/9999 is out of range; the long fee overflows,
  // and "1,2,3" parses as no amount at all.
  const Caso casos[] = {{2, "31/02/2026", "Digite uma data valida no campo Data Cadastro."},
                        {11, "99/99/9999", "Digite uma data valida no campo Data Vencto."},
                        {11, "29/02/2027", "Digite uma data valida no campo Data Vencto."},
                        {13, "99999999999999999999", "Valor grande demais no campo Valor Mensalidade."},
                        {13, "1,2,3", nullptr}};
  for (const Caso& c : casos) {
    Clica(w, 0);
    Preenche(w, "NOVO", "NNN1234");
    w->TX[c.campo]->setText(c.texto);
    caixas->Limpa();
    // Removing the log before each save makes its presence reflect only this save.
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
      EXPECT_EQ(Ultima().texto, "Verifique evento click BT3 em Mensalidades");
      EXPECT_EQ(Ultima().titulo, "Atenção!");
      ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << c.texto;
      EXPECT_TRUE(log.readAll().contains("Evento click BT3 em Mensalidades"));
    }
    EXPECT_EQ(Nomes(), QStringList({"ANA"})) << c.texto;
    EXPECT_TRUE(w->BT[3]->isEnabled()) << "the mode is kept";
    // After any refusal or trap the form stays in add mode, and BT[5] ends it before the next
    // case.
    EXPECT_TRUE(w->NovoRegistro);
    Clica(w, 5);
  }
  // In edit mode too: nothing of the customer changes.
  Clica(w, 1);
  w->TX[11]->setText("31/04/2027");
  caixas->Limpa();
  Clica(w, 3);
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(Ultima().texto, "Digite uma data valida no campo Data Vencto.");
  // The refused edit leaves ANA's stored due date as inserted.
  EXPECT_EQ(Valor("DataVencto", "ANA"), "2026-12-20 00:00:00");
  EXPECT_TRUE(w->BT[3]->isEnabled());
  Clica(w, 5);
  Clica(w, 0);
  Preenche(w, "NOVO", "NNN1234");
  w->cboStatus->setFocus();
  w->cboStatus->lineEdit()->clear();
  // The status box keeps "ATIV" as typed; the save refuses anything but ATIVO or INATIVO, and one
  // more "o" makes it pass.
  QTest::keyClicks(w->cboStatus->lineEdit(), "ativ");
  EXPECT_EQ(w->cboStatus->currentText(), "ATIV");
  caixas->Limpa();
  Clica(w, 3);
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(Ultima().texto, "Campo Status deve ser ATIVO ou INATIVO");
  EXPECT_EQ(Nomes(), QStringList({"ANA"}));
  QTest::keyClicks(w->cboStatus->lineEdit(), "o");
  Clica(w, 3);
  EXPECT_EQ(Valor("Status", "NOVO"), "ATIVO");
}

TEST_F(Clientes, LoadRefreshesThePaidFlagsAndAnEmptyTableOpensQuietly) {
  Insere("ANA", "AAA1111", {}, QDate(2026, 12, 1), "SIM");
  frmClientes* w = Abre();
  // Opening the form rewrote ANA's Pago to NÃO in the table.
  EXPECT_EQ(Valor("Pago", "ANA"), "NÃO");
  // The box still shows SIM because the table refresh runs after the boxes are filled.
  EXPECT_EQ(w->TX[12]->text(), "SIM") << "shown before the refresh, as the load runs it last";
  w->close();
  QApplication::processEvents();
  Conexao.Execute("Delete From Mensalidades");
  w = Abre();
  for (int i = 7; i <= 10; ++i) EXPECT_FALSE(w->BT[i]->isEnabled());
  EXPECT_FALSE(w->BT[3]->isEnabled());
  EXPECT_FALSE(w->BT[5]->isEnabled());
  caixas->Limpa();
  // On an empty table BT[1], BT[2] and BT[4] show no box, and the add shows no code.
  for (int i : {1, 2, 4}) Clica(w, i);
  EXPECT_TRUE(caixas->Mostradas().empty()) << "nothing to edit, delete, find or cancel";
  Clica(w, 0);
  EXPECT_EQ(w->TX[0]->text(), "") << "no code shown on an empty table";
}
TEST_F(Clientes, AFailingLoadIsLoggedAndShownAndTheWindowStaysOpen) {
  Insere("ANA", "AAA1111", {}, QDate(2026, 12, 1), "SIM");
  // The trigger aborts any update of Pago, so the load's refresh of the paid flags fails.
  Conexao.Execute("Create Trigger Falha Before Update Of Pago On Mensalidades Begin Select Raise(Abort, 'disco cheio'); End");
  frmClientes* w = nullptr;
  // The failure is handled inside the load: no exception leaves it, one message is shown, the
  // window stays open with ANA shown, and the log names the load.
  ASSERT_NO_THROW(w = Abre());
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(Ultima().texto, "Verifique evento Load em clientes");
  EXPECT_EQ(Ultima().titulo, "Atenção!");
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->TX[1]->text(), "ANA");
  QFile log(Pasta() + "/Erros.log");
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_TRUE(log.readAll().contains("Origem         : Evento Load em clientes"));
}

TEST_F(Clientes, CancelAfterAddShowsTheLastCustomer) {
  Insere("ANA", "AAA1111");
  Insere("BIA", "BBB2222");
  frmClientes* w = Abre();
  Clica(w, 0);
  QTest::keyClicks(w->TX[1], "rascunho");
  // Cancel after an add shows the last customer, BIA, leaves add mode, and disables BT[3] and
  // BT[5]; nothing is stored.
  Clica(w, 5);
  EXPECT_EQ(w->TX[1]->text(), "BIA");
  EXPECT_FALSE(w->NovoRegistro);
  for (int i = 0; i <= 10; ++i) EXPECT_EQ(w->BT[i]->isEnabled(), i != 3 && i != 5) << i;
  EXPECT_EQ(Nomes(), QStringList({"ANA", "BIA"}));
}
}  // namespace

namespace {
// A click into a box that proposes a date selects it as Tab or Enter does:
// what the operator types next replaces the proposal, wherever the click
// fell in the box.
TEST_F(Clientes, AClickIntoAProposedDateSelectsItSoTypingReplacesIt) {
  frmClientes* w = Abre();
  Clica(w, 0);
  QTest::keyClicks(w->TX[1], "beto silva");
  // Each entry is a box, what is typed after clicking into it and what must remain; TX[11] showing
  // just "6" proves the whole proposal was replaced.
  ClicaEDigitaSobreProposta({{w->TX[2], "01022026", "01/02/2026"}, {w->TX[11], "6", "6"}});
}
}  // namespace

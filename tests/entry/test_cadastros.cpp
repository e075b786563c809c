// The registers of vehicle models, colours and services, driven as the
// operator drives them: typing into the boxes and clicking the buttons.
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "Cadastro.h"
#include "ConectaADO.h"
#include "Config.h"
#include "AbreJanela.h"
#include "Fixture.h"
#include "Janelas.h"
#include "ModArquivoBanco.h"
#include "frmCores.h"
#include "frmModelos.h"
#include "frmServicos.h"

namespace {
// What differs between the registers where their behaviour is shared.
struct Registro {
  // Labels the parameter: PrintTo prints it and the suite's name generator turns it into the
  // test-name suffix, so it must be a valid test name.
  const char* nome;
  // tabela and colunaNome build the queries that read back and clear the rows; colunaNome is the
  // column holding the name the window shows.
  QString tabela, colunaNome;
  // abre opens the register's window. campoNome returns its name box, which Mostrado reads and the
  // tests type into.
  std::function<JanelaCadastro*()> abre;
  std::function<QLineEdit*(JanelaCadastro*)> campoNome;
  // Fills what a new row needs besides its name.
  std::function<void(JanelaCadastro*)> completa;
  // Indices into w->BT. The service catalogue puts delete at 2 and find at 4; the other two
  // registers put delete at 1 and find at 2. Add and save are 0 and 3 in all three.
  int adicionar, excluir, gravar, localizar;
  // Exact box texts expected for an empty name, a duplicate name and the find prompt; any
  // difference in spacing or punctuation fails the comparison.
  QString msgNomeVazio, msgDuplicado, perguntaLocalizar;
  // Text and title of the box after a successful save. The services texts differ, including a
  // trailing space.
  QString msgGravado, tituloGravado;
  // Names shown after the clicks 8, 7, 10, 7, 7, 8, 9 on the rows A, B, C.
  QStringList navegacao;
  // Name shown after deleting D (the last of A, B, C, D).
  QString aposExcluirUltima;
  // The service catalogue's way: find and delete act only while the register
  // stands on a row, and a delete shows the first row.
  bool exigeLinha;
  // The control Enter in the name box moves to.
  std::function<QWidget*(JanelaCadastro*)> aposNome;
};

// Lets gtest print a Registro by its name rather than its raw bytes when a parameterised assertion
// fails.
void PrintTo(const Registro& r, std::ostream* os) { *os << r.nome; }

// Inserts one row with what each table needs besides its name: a model is marked Leves and a
// service is priced at ten reais. Any tabela other than Modelos or Cores falls through to
// Servicos.
void Insere(const QString& tabela, const QString& nome) {
  if (tabela == "Modelos")
    Conexao.Execute("Insert Into Modelos (Modelos, Leves) Values (?, ?)", {nome, true});
  else if (tabela == "Cores")
    Conexao.Execute("Insert Into Cores (Cor) Values (?)", {nome});
  else
    Conexao.Execute("Insert Into Servicos (Servico, Valor) Values (?, ?)", {nome, Moeda::DeReais(10)});
}

// Reads one column of every row into a list. AbreCom and the checks compare these lists against
// the rows each test inserted.
QStringList Nomes(const QString& tabela, const QString& coluna) {
  Recordset rs;
  rs.Open(QStringLiteral("Select %1 From %2 Order By 1").arg(coluna, tabela), Conexao);
  QStringList l;
  for (; !rs.Eof(); rs.MoveNext()) l << rs.Fields(0).Texto();
  return l;
}

// Types text key by key, accented letters included.
void Digita(QWidget* w, const QString& texto) {
  for (const QChar c : texto)
    QTest::sendKeyEvent(QTest::Click, w, static_cast<Qt::Key>(c.toUpper().unicode()), c, Qt::NoModifier);
}

// Returns the form as the common JanelaCadastro base, so the abre lambdas of all three registers
// share one signature.
template <class T>
JanelaCadastro* Abre() {
  return AbreFilhoComoAtiva<T>();
}

// Models and colours stop at both ends. Starting on A with rows A, B, C, clicks 8, 7, 10, 7, 7, 8,
// 9 show A (stays), B, C, C, C (stays), B, A: after two extra ">" presses on C, one "<" goes
// straight to B.
const Registro kModelos{
    "Modelos",
    "Modelos",
    "Modelos",
    [] { return Abre<frmModelos>(); },
    [](JanelaCadastro* w) { return static_cast<frmModelos*>(w)->txtModelo; },
    [](JanelaCadastro*) {},
    0, 1, 3, 2,
    "Digite o modelo",
    "Nome do Modelo já existe,tente outro",
    "Digite o modelo para pesquisa",
    "Dados gravados com sucesso !",
    "Atenção",
    {"A", "B", "C", "C", "C", "B", "A"},
    "C",
    false,
    [](JanelaCadastro* w) -> QWidget* { return static_cast<frmModelos*>(w)->OptMotos; }};

// Same texts and navigation as the models except the messages. Enter in the name box moves to
// BT[0], the add button.
const Registro kCores{
    "Cores",
    "Cores",
    "Cor",
    [] { return Abre<frmCores>(); },
    [](JanelaCadastro* w) { return static_cast<frmCores*>(w)->txtCor; },
    [](JanelaCadastro*) {},
    0, 1, 3, 2,
    "Digite a cor",
    "tipo de cor já existe,tente outro",
    "Digite a cor para pesquisa",
    "Dados gravados com sucesso !",
    "Atenção",
    {"A", "B", "C", "C", "C", "B", "A"},
    "C",
    false,
    [](JanelaCadastro* w) -> QWidget* { return w->BT[0]; }};

// completa types a price of 7,5 because a service cannot be saved without one (see
// MissingOrUnreadablePriceStoresNothing).
const Registro kServicos{
    "Servicos",
    "Servicos",
    "Servico",
    [] { return Abre<frmServicos>(); },
    [](JanelaCadastro* w) { return static_cast<frmServicos*>(w)->txtServico; },
    [](JanelaCadastro* w) { QTest::keyClicks(static_cast<frmServicos*>(w)->txtValor, "7,5"); },
    0, 2, 3, 4,
    "Campo tipo de serviço é obrigatório",
    "Tipo de servico já foi cadastrado",
    "Digite o nome para pesquisa",
    "Os dados foram gravados com sucesso ! ",
    "Gravando..",
    // ">" on the last row passes after it and "<" on the first before it,
    // the boxes keeping the row; the next press brings the row back.
    {"A", "A", "C", "C", "C", "C", "A"},
    "A",
    true,
    [](JanelaCadastro* w) -> QWidget* { return static_cast<frmServicos*>(w)->txtValor; }};

// Every TEST_P below runs once per register; GetParam supplies its Registro.
class Registros : public TesteBanco, public ::testing::WithParamInterface<Registro> {
 protected:
  // The table holds exactly these rows, in this order, before the window opens.
  JanelaCadastro* AbreCom(const QStringList& nomes) {
    const Registro& r = GetParam();
    // Clearing the table first makes the window open on exactly the rows listed, with nothing left
    // over from the fixture or from earlier inserts.
    Conexao.Execute("Delete From " + r.tabela);
    for (const QString& n : nomes) Insere(r.tabela, n);
    return r.abre();
  }
  // The name box stands for the row the register currently shows.
  QString Mostrado(JanelaCadastro* w) { return GetParam().campoNome(w)->text(); }
  void Clica(JanelaCadastro* w, int i) {
    // A click on a disabled button is silently ignored, and the test would then check stale state.
    // Asserting enabled first makes such a click fail by name.
    ASSERT_TRUE(w->BT[i]->isEnabled()) << "button " << i;
    QTest::mouseClick(w->BT[i], Qt::LeftButton);
  }
  QStringList Linhas() { return Nomes(GetParam().tabela, GetParam().colunaNome); }
  // back() on an empty list is undefined, so callers check that a box was shown before calling
  // this.
  const CaixaMostrada& UltimaCaixa() { return caixas->Mostradas().back(); }
};

// A lower-case name with accents is stored and shown as "BETA ÇÃO". After the save, save is
// disabled again while add and delete are enabled.
TEST_P(Registros, AddsTheTypedNameInUpperCase) {
  const Registro& r = GetParam();
  JanelaCadastro* w = AbreCom({"ALFA"});
  Clica(w, r.adicionar);
  EXPECT_TRUE(Mostrado(w).isEmpty());
  // Digita is used instead of keyClicks so each accented letter reaches the box as its own key
  // event.
  Digita(r.campoNome(w), "beta ção");
  r.completa(w);
  Clica(w, r.gravar);
  EXPECT_EQ(Linhas(), QStringList({"ALFA", "BETA ÇÃO"}));
  ASSERT_FALSE(caixas->Mostradas().empty());
  EXPECT_EQ(UltimaCaixa().texto, r.msgGravado);
  EXPECT_EQ(UltimaCaixa().titulo, r.tituloGravado);
  EXPECT_EQ(Mostrado(w), "BETA ÇÃO");
  EXPECT_FALSE(w->BT[r.gravar]->isEnabled());
  EXPECT_TRUE(w->BT[r.adicionar]->isEnabled());
  EXPECT_TRUE(w->BT[r.excluir]->isEnabled());
}

// The save shows exactly one box, stores nothing, and leaves save enabled so the operator can type
// the missing name.
TEST_P(Registros, EmptyNameIsRefused) {
  const Registro& r = GetParam();
  JanelaCadastro* w = AbreCom({"ALFA"});
  Clica(w, r.adicionar);
  r.completa(w);
  Clica(w, r.gravar);
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(UltimaCaixa().texto, r.msgNomeVazio);
  EXPECT_EQ(UltimaCaixa().titulo, "Atenção");
  EXPECT_EQ(Linhas(), QStringList({"ALFA"}));
  EXPECT_TRUE(w->BT[r.gravar]->isEnabled());
}

TEST_P(Registros, DuplicateNameIsRefusedWhateverItsCaseButAPrefixIsNot) {
  const Registro& r = GetParam();
  JanelaCadastro* w = AbreCom({"ALFA", "BETA"});
  Clica(w, r.adicionar);
  // "alfa" must be refused against the stored "ALFA": the duplicate check ignores case.
  QTest::keyClicks(r.campoNome(w), "alfa");
  r.completa(w);
  Clica(w, r.gravar);
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(UltimaCaixa().texto, r.msgDuplicado);
  EXPECT_EQ(UltimaCaixa().titulo, "Atenção");
  EXPECT_EQ(UltimaCaixa().icone, Icone::Informacao);
  EXPECT_EQ(Linhas(), QStringList({"ALFA", "BETA"}));
  EXPECT_TRUE(w->BT[r.gravar]->isEnabled()) << "stays in add mode";

  // A name that is only the beginning of a stored one is no duplicate.
  r.campoNome(w)->clear();
  // "alf" is only the start of "ALFA". The find matches by prefix, but the duplicate check must
  // not, so this save succeeds.
  QTest::keyClicks(r.campoNome(w), "alf");
  Clica(w, r.gravar);
  EXPECT_EQ(UltimaCaixa().texto, r.msgGravado);
  EXPECT_EQ(Linhas(), QStringList({"ALFA", "BETA", "ALF"}));
}

TEST_P(Registros, FindsByPrefixTakingTheTypedTextLiterally) {
  const Registro& r = GetParam();
  // %, _ and the quote are special in SQL LIKE patterns and string literals. Read as a pattern,
  // "A_" would first match "ABC" and "%" would match every row. The cases expect "A_C" and a miss
  // instead.
  JanelaCadastro* w = AbreCom({"ABC", "A%C", "A_C", "AXC", "O'BRIEN"});
  struct Caso {
    const char* digitado;
    const char* mostrado;  // nullptr: not found
  };
  const Caso casos[] = {{"a%", "A%C"}, {"A_", "A_C"}, {"ax", "AXC"}, {"o'b", "O'BRIEN"}, {"%", nullptr}, {"B", nullptr}};
  for (const Caso& c : casos) {
    // The services find searches on from the current row (FindSearchesOnFromTheCurrentRow), so
    // every case starts from the first row.
    Clica(w, 9);  // from the first row
    const QString antes = Mostrado(w);
    caixas->Limpa();
    caixas->RespondeTexto(c.digitado);
    Clica(w, r.localizar);
    // The first box is always the input prompt; a second one appears only when nothing is found.
    ASSERT_GE(caixas->Mostradas().size(), 1u) << c.digitado;
    EXPECT_TRUE(caixas->Mostradas()[0].entrada);
    EXPECT_EQ(caixas->Mostradas()[0].texto, r.perguntaLocalizar);
    EXPECT_EQ(caixas->Mostradas()[0].titulo, "Pesquisa");
    if (c.mostrado) {
      EXPECT_EQ(caixas->Mostradas().size(), 1u) << c.digitado;
      EXPECT_EQ(Mostrado(w), c.mostrado) << c.digitado;
    } else {
      ASSERT_EQ(caixas->Mostradas().size(), 2u) << c.digitado;
      EXPECT_EQ(caixas->Mostradas()[1].texto, "Não foi encontrado o registro");
      EXPECT_EQ(caixas->Mostradas()[1].titulo, "Atenção");
      EXPECT_EQ(Mostrado(w), antes) << "the boxes keep what they showed";
    }
  }
  // An empty answer (or a cancelled box) does nothing.
  Clica(w, 9);
  caixas->Limpa();
  // Only the prompt is expected: an empty answer brings no "not found" box.
  Clica(w, r.localizar);
  EXPECT_EQ(caixas->Mostradas().size(), 1u);
}

TEST_P(Registros, NavigatesToBothEnds) {
  const Registro& r = GetParam();
  JanelaCadastro* w = AbreCom({"A", "B", "C"});
  EXPECT_EQ(Mostrado(w), "A");
  // BT8 is "<", BT7 ">", BT10 ">|" and BT9 "|<"; the expected names per register are in
  // Registro::navegacao.
  const int cliques[] = {8, 7, 10, 7, 7, 8, 9};
  for (int i = 0; i < 7; ++i) {
    Clica(w, cliques[i]);
    EXPECT_EQ(Mostrado(w), r.navegacao[i]) << "click " << i << " on BT" << cliques[i];
  }
  // Navigation never shows a box, not even at either end.
  EXPECT_TRUE(caixas->Mostradas().empty());
}

TEST_P(Registros, EmptyTableOpensWithNavigationDisabledAndNothingToDelete) {
  const Registro& r = GetParam();
  JanelaCadastro* w = AbreCom({});
  // BT7 to BT10 are the four navigation buttons; with no rows all of them must be disabled.
  for (int i = 7; i <= 10; ++i) EXPECT_FALSE(w->BT[i]->isEnabled()) << i;
  EXPECT_TRUE(Mostrado(w).isEmpty());
  // Without a row the service catalogue's delete and find do nothing; in the
  // others the delete asks about the empty name box (the Yes a Yes/No box gets
  // here deletes nothing) and the find answers that nothing was found.
  const std::pair<int, QString> comandos[] = {{r.excluir, "Deseja excluir  ? "},
                                              {r.localizar, "Não foi encontrado o registro"}};
  caixas->RespondeTexto("A");
  // The delete question names the empty box, hence the two spaces in "Deseja excluir  ? ". The "A"
  // answer feeds the find prompt; on the service catalogue neither command shows a box at all.
  for (const auto& [botao, ultima] : comandos) {
    caixas->Limpa();
    Clica(w, botao);
    if (r.exigeLinha) {
      EXPECT_TRUE(caixas->Mostradas().empty()) << "BT" << botao;
    } else {
      ASSERT_FALSE(caixas->Mostradas().empty()) << "BT" << botao;
      EXPECT_EQ(UltimaCaixa().texto, ultima);
    }
  }
  Clica(w, r.adicionar);
  // Add only clears the boxes for typing; a row exists only once save runs.
  EXPECT_EQ(Linhas(), QStringList()) << "adding stores nothing before the save";
  QTest::keyClicks(r.campoNome(w), "primeiro");
  r.completa(w);
  Clica(w, r.gravar);
  EXPECT_EQ(Linhas(), QStringList({"PRIMEIRO"}));
  EXPECT_EQ(Mostrado(w), "PRIMEIRO");
  // Only the service catalogue's save enables ">" and "<"; "|<" and ">|" wait
  // for the window to open again.
  EXPECT_EQ(w->BT[7]->isEnabled(), r.exigeLinha);
  EXPECT_EQ(w->BT[8]->isEnabled(), r.exigeLinha);
  EXPECT_FALSE(w->BT[9]->isEnabled());
  EXPECT_FALSE(w->BT[10]->isEnabled());
}

// Deletes the last row D, then the first row, checking what each register shows afterwards.
TEST_P(Registros, DeletesTheShownRowAfterTheQuestion) {
  const Registro& r = GetParam();
  JanelaCadastro* w = AbreCom({"A", "B", "C", "D"});
  Clica(w, 10);
  ASSERT_EQ(Mostrado(w), "D");

  // With No answered, the question appears once with its title, icon and Yes/No buttons, and all
  // four rows remain.
  caixas->Responde(Resposta::Nao);
  Clica(w, r.excluir);
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(UltimaCaixa().texto, "Deseja excluir D ? ");
  EXPECT_EQ(UltimaCaixa().titulo, "Excluindo...");
  EXPECT_EQ(UltimaCaixa().icone, Icone::Pergunta);
  EXPECT_EQ(UltimaCaixa().botoes, Botoes::SimNao);
  EXPECT_EQ(Linhas(), QStringList({"A", "B", "C", "D"}));

  caixas->Responde(Resposta::Sim);
  Clica(w, r.excluir);
  EXPECT_EQ(Linhas(), QStringList({"A", "B", "C"}));
  // After D is deleted, models and colours show C and the services catalogue shows A, as held in
  // aposExcluirUltima.
  EXPECT_EQ(Mostrado(w), r.aposExcluirUltima);

  Clica(w, 9);
  caixas->Responde(Resposta::Sim);
  // BT9 has moved to A, so this Yes deletes A and leaves B and C.
  Clica(w, r.excluir);
  EXPECT_EQ(Linhas(), QStringList({"B", "C"}));
  if (r.exigeLinha) {
    EXPECT_EQ(Mostrado(w), "B") << "the first row is shown";
  } else {
    // The register stands before the first row and the boxes keep the deleted
    // row; deleting it again asks and deletes nothing; "<" shows the new first row.
    EXPECT_EQ(Mostrado(w), "A");
    caixas->Limpa();
    caixas->Responde(Resposta::Sim);
    Clica(w, r.excluir);
    ASSERT_EQ(caixas->Mostradas().size(), 1u);
    EXPECT_EQ(UltimaCaixa().texto, "Deseja excluir A ? ");
    EXPECT_EQ(Linhas(), QStringList({"B", "C"}));
    Clica(w, 8);
    EXPECT_EQ(Mostrado(w), "B");
  }
}

// A table's only row is refused with a single information box, without the Yes/No question, and
// stays shown.
TEST_P(Registros, TheLastRowIsNeverDeleted) {
  const Registro& r = GetParam();
  JanelaCadastro* w = AbreCom({"UNICO"});
  Clica(w, r.excluir);
  ASSERT_EQ(caixas->Mostradas().size(), 1u) << "refused without a question";
  EXPECT_EQ(UltimaCaixa().texto, "Não é possível excluir o registro\r\naltere o nome e aproveite o codigo");
  EXPECT_EQ(UltimaCaixa().titulo, "Atenção");
  EXPECT_EQ(UltimaCaixa().icone, Icone::Informacao);
  EXPECT_EQ(Linhas(), QStringList({"UNICO"}));
  EXPECT_EQ(Mostrado(w), "UNICO");
}

// The window shows B while another reopening narrows the shared recordset to A. The delete must
// still name and remove B, so it cannot rely on the shared cursor's position.
TEST_P(Registros, DeleteActsOnTheShownRowWhateverAnotherWindowDidToTheSharedCursor) {
  const Registro& r = GetParam();
  JanelaCadastro* w = AbreCom({"A", "B", "C"});
  Clica(w, 7);
  ASSERT_EQ(Mostrado(w), "B");
  // Another window reconnects and narrows the shared cursor to one row.
  ConectaADO::ConectaBanco();
  // Picks the module recordset that belongs to this register's table; any table other than Modelos
  // or Cores means services.
  Recordset* compartilhado = r.tabela == "Modelos" ? &rsModelos : r.tabela == "Cores" ? &rsCores : &rsServicos;
  compartilhado->Open("Select * From " + r.tabela + " Where " + r.colunaNome + " = ?", Conexao, {"A"});
  Clica(w, r.excluir);
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(UltimaCaixa().texto, "Deseja excluir B ? ");
  EXPECT_EQ(Linhas(), QStringList({"A", "C"}));
}

// A search for "ZZZ" misses while B is shown. The boxes still show B, but the registers differ on
// what a later delete acts on.
TEST_P(Registros, DeleteAfterAFailedSearch) {
  const Registro& r = GetParam();
  JanelaCadastro* w = AbreCom({"A", "B", "C"});
  Clica(w, 7);
  caixas->RespondeTexto("ZZZ");
  Clica(w, r.localizar);
  ASSERT_EQ(Mostrado(w), "B");
  caixas->Limpa();
  caixas->Responde(Resposta::Sim);
  Clica(w, r.excluir);
  if (r.exigeLinha) {
    // Past the last row the delete asks nothing and does nothing.
    EXPECT_TRUE(caixas->Mostradas().empty());
    EXPECT_EQ(Linhas(), QStringList({"A", "B", "C"}));
  } else {
    // The row still shown is the one named and deleted.
    ASSERT_EQ(caixas->Mostradas().size(), 1u);
    EXPECT_EQ(UltimaCaixa().texto, "Deseja excluir B ? ");
    EXPECT_EQ(Linhas(), QStringList({"A", "C"}));
  }
}

// Enter in the name box moves the focus exactly one control on: OptMotos, BT[0] or txtValor
// depending on the register. The window stays open.
TEST_P(Registros, EnterMovesTheFocusOn) {
  const Registro& r = GetParam();
  JanelaCadastro* w = AbreCom({"A"});
  QLineEdit* nome = r.campoNome(w);
  nome->setFocus();
  // Lets the focus change be processed before hasFocus is checked.
  QApplication::processEvents();
  ASSERT_TRUE(nome->hasFocus());
  QTest::keyClick(nome, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), r.aposNome(w)) << "one step on, however far the key travels";
  EXPECT_TRUE(w->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Todos, Registros, ::testing::Values(kModelos, kCores, kServicos),
                         [](const ::testing::TestParamInfo<Registro>& i) { return std::string(i.param.nome); });

// ---------------------------------------------------------------- models

class Modelos : public TesteBanco {
 protected:
  // The cast is sound because Abre<frmModelos> created a frmModelos.
  frmModelos* AbreModelos() { return static_cast<frmModelos*>(Abre<frmModelos>()); }
  // The class flags of the named model, as "Pesados,Leves,Medios,Moto" digits.
  QString Flags(const QString& nome) {
    // Returns "missing" when no row has that name; otherwise four digits in the SELECT order, so a
    // heavy model reads "1000".
    Recordset rs;
    rs.Open("Select Pesados, Leves, Medios, Moto From Modelos Where Modelos = ?", Conexao, {nome});
    if (rs.Eof()) return "missing";
    QString s;
    for (int i = 0; i < 4; ++i) s += rs.Fields(i).Logico() ? '1' : '0';
    return s;
  }
};

TEST_F(Modelos, TheClassChosenIsStoredAsExactlyOneTrueFlag) {
  struct Caso {
    QRadioButton* frmModelos::*opcao;
    const char* flags;
  };
  const Caso casos[] = {{&frmModelos::OptPesados, "1000"},
                        {&frmModelos::OptLeves, "0100"},
                        {&frmModelos::OptMedios, "0010"},
                        {&frmModelos::OptMotos, "0001"}};
  // A row with both Pesados and Medios true checks how the form picks a single option to show from
  // several flags.
  Conexao.Execute("Insert Into Modelos (Modelos, Pesados, Medios) Values ('CAMINHAO', 1, 1)");
  frmModelos* w = AbreModelos();
  EXPECT_TRUE(w->OptMedios->isChecked()) << "of several flags the last in the order Pesados, Leves, Medios, Moto shows";
  int n = 0;
  for (const Caso& c : casos) {
    // Names MODELO1 to MODELO4 are typed in lower case and looked up in upper case, since the save
    // stores names upper-cased.
    const QString nome = QStringLiteral("MODELO%1").arg(++n);
    QTest::mouseClick(w->BT[0], Qt::LeftButton);
    // The class is chosen after add and before the name, so the save must take the option's state
    // at that moment.
    ClicaOpcao(w->*c.opcao);
    QTest::keyClicks(w->txtModelo, nome.toLower());
    QTest::mouseClick(w->BT[3], Qt::LeftButton);
    EXPECT_EQ(Flags(nome), c.flags) << nome.toStdString();
  }
}

TEST_F(Modelos, AddKeepsTheClassShownAndNoneSelectedStoresNoFlag) {
  Conexao.Execute("Insert Into Modelos (Modelos, Pesados) Values ('SCANIA', 1)");
  Conexao.Execute("Insert Into Modelos (Modelos) Values ('SEM CLASSE')");
  frmModelos* w = AbreModelos();
  ASSERT_TRUE(w->OptPesados->isChecked());
  // A new model starts with the class of the row shown before.
  QTest::mouseClick(w->BT[0], Qt::LeftButton);
  EXPECT_TRUE(w->OptPesados->isChecked());
  QTest::keyClicks(w->txtModelo, "VOLVO");
  QTest::mouseClick(w->BT[3], Qt::LeftButton);
  EXPECT_EQ(Flags("VOLVO"), "1000");

  // A row stored with no class shows no option selected, and a model saved
  // from it has all four flags false.
  QTest::mouseClick(w->BT[9], Qt::LeftButton);
  QTest::mouseClick(w->BT[7], Qt::LeftButton);
  ASSERT_EQ(w->txtModelo->text(), "SEM CLASSE");
  // Each bool converts to 0 or 1, so the sum counts the checked options.
  EXPECT_EQ(w->OptMotos->isChecked() + w->OptLeves->isChecked() + w->OptMedios->isChecked() +
                w->OptPesados->isChecked(),
            0);
  caixas->Limpa();
  QTest::mouseClick(w->BT[0], Qt::LeftButton);
  QTest::keyClicks(w->txtModelo, "OUTRO");
  QTest::mouseClick(w->BT[3], Qt::LeftButton);
  // Exactly one box, the success message: a model with no class is not an error.
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, "Dados gravados com sucesso !");
  EXPECT_EQ(Flags("OUTRO"), "0000");
}

TEST_F(Modelos, OpensWithMotoSelectedAndEscDoesNotClose) {
  frmModelos* w = AbreModelos();
  EXPECT_EQ(w->windowTitle(), "Modelos de Veiculos");
  EXPECT_TRUE(w->OptMotos->isChecked());
  EXPECT_FALSE(w->BT[3]->isEnabled());
  EXPECT_EQ(w->BT[7]->toolTip(), "PROXIMO REGISTRO");
  EXPECT_EQ(w->BT[8]->toolTip(), "REGISTRO ANTERIOR");
  EXPECT_EQ(w->BT[10]->toolTip(), "ULTIMO REGISTRO");
  EXPECT_EQ(w->txtModelo->palette().color(QPalette::Base), QColor(192, 255, 192));
  // Esc in the name box must neither close nor hide the window; JanelaUnica still reports it as
  // the open instance afterwards.
  QTest::keyClick(w->txtModelo, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(JanelaUnica<frmModelos>::Atual(), w);
  EXPECT_TRUE(w->isVisible());
}

// ---------------------------------------------------------------- colours

class Cores : public TesteBanco {};

TEST_F(Cores, ShowsTheCodeTheDatabaseGivesTheNewColour) {
  Conexao.Execute("Insert Into Cores (Cor) Values ('PRETO')");
  Conexao.Execute("Insert Into Cores (Cor) Values ('AZUL')");
  Conexao.Execute("Delete From Cores Where Cor = 'AZUL'");  // code 3 is never given again
  auto* w = static_cast<frmCores*>(Abre<frmCores>());
  EXPECT_EQ(w->txtCodCor->text(), "1");
  EXPECT_EQ(w->txtCor->text(), "BRANCO");
  EXPECT_TRUE(w->txtCodCor->isReadOnly());
  QTest::mouseClick(w->BT[0], Qt::LeftButton);
  // The code shown on add is the one the insert then receives. PRETO got 2 and the deleted AZUL 3,
  // so the next code is 4; a maximum-plus-one over the remaining rows would give 3.
  EXPECT_EQ(w->txtCodCor->text(), "4");
  QTest::keyClicks(w->txtCor, "verde");
  QTest::mouseClick(w->BT[3], Qt::LeftButton);
  EXPECT_EQ(Conexao.Valor("Select CodCor From Cores Where Cor = 'VERDE'").toInt(), 4);
  EXPECT_EQ(w->txtCodCor->text(), "4");
}

// ---------------------------------------------------------------- services

class Servicos : public TesteBanco {
 protected:
  // Inserts the given (name, whole reais) rows on top of whatever the table already holds, then
  // opens the catalogue.
  frmServicos* AbreServicos(std::initializer_list<std::pair<const char*, int>> linhas) {
    for (const auto& [nome, reais] : linhas)
      Conexao.Execute("Insert Into Servicos (Servico, Valor) Values (?, ?)", {nome, Moeda::DeReais(reais)});
    return static_cast<frmServicos*>(Abre<frmServicos>());
  }
  Moeda Valor(const QString& nome) {
    // The stored value is read back as the raw integer Moeda keeps, so 25,50 compares equal to
    // DeCentavos(2550).
    return Moeda::DeRaw(Conexao.Valor("Select Valor From Servicos Where Servico = ?", {nome}).toLongLong());
  }
};

TEST_F(Servicos, EditRewritesTheShownServiceEvenAfterAReconnect) {
  frmServicos* w = AbreServicos({{"LAVAGEM", 10}, {"ENCERAMENTO", 20}});
  QTest::mouseClick(w->BT[7], Qt::LeftButton);
  ASSERT_EQ(w->txtServico->text(), "ENCERAMENTO");
  EXPECT_EQ(w->txtValor->text(), "R$ 20,00");
  QTest::mouseClick(w->BT[1], Qt::LeftButton);
  EXPECT_FALSE(w->BT[1]->isEnabled());
  EXPECT_TRUE(w->BT[3]->isEnabled());
  // Reopening the connection resets the shared cursor to the first row, LAVAGEM. The save must
  // still rewrite ENCERAMENTO, the row the window shows.
  ConectaADO::ConectaBanco();  // another window opens: the shared cursor is on the first row
  w->txtValor->clear();
  QTest::keyClicks(w->txtValor, "25,5");
  QTest::mouseClick(w->BT[3], Qt::LeftButton);
  ASSERT_FALSE(caixas->Mostradas().empty());
  EXPECT_EQ(caixas->Mostradas().back().texto, "Os dados foram gravados com sucesso ! ");
  EXPECT_EQ(caixas->Mostradas().back().titulo, "Gravando..");
  EXPECT_EQ(Valor("ENCERAMENTO"), Moeda::DeCentavos(2550));
  EXPECT_EQ(Valor("LAVAGEM"), Moeda::DeReais(10));
  EXPECT_EQ(w->txtServico->text(), "ENCERAMENTO");
  EXPECT_EQ(w->txtValor->text(), "R$ 25,50");

  // Saved again, the same row is rewritten: the register stayed on it.
  QTest::mouseClick(w->BT[1], Qt::LeftButton);
  w->txtServico->setText("ENCERAMENTO COMPLETO");
  QTest::mouseClick(w->BT[3], Qt::LeftButton);
  EXPECT_EQ(Nomes("Servicos", "Servico"), QStringList({"LAVAGEM", "ENCERAMENTO COMPLETO"}));
}

// "Recuperar Backup" asked for while an edit of a service is open: it would
// replace the price the catalogue shows. The restore names the catalogue,
// asks to close it and changes nothing; the edit goes on and saves what was
// typed. Closed as the sentence asks, the restore runs, and the catalogue
// opened again shows the restored price.
struct ServicoRestaurado {
  const char* nome;
  // When set, the price box is emptied with Backspace and this text is typed into it.
  const char* preco;  // typed with the name; nullptr: the name alone
};
void PrintTo(const ServicoRestaurado& c, std::ostream* os) { *os << c.nome; }
class ServicosRestaurados : public Servicos, public ::testing::WithParamInterface<ServicoRestaurado> {};

TEST_P(ServicosRestaurados, TheRestoreWaitsUntilTheCatalogueIsClosed) {
  const ServicoRestaurado& c = GetParam();
  // The backup holds LAVAGEM at 10. The later update raises the live price to 15, so restored and
  // live values can be told apart.
  Conexao.Execute("Insert Into Servicos (Servico, Valor) Values ('LAVAGEM', ?)", {Moeda::DeReais(10)});
  ASSERT_TRUE(ModArquivoBanco::FazBackupDiario());
  ConectaADO::ConectaBanco();
  Conexao.Execute("Update Servicos Set Valor = ?", {Moeda::DeReais(15)});
  frmServicos* w = AbreServicos({});
  ASSERT_EQ(w->txtValor->text(), "R$ 15,00");
  QTest::mouseClick(w->BT[1], Qt::LeftButton);
  w->txtServico->setFocus();
  // selectAll makes the typed text replace the name instead of being added to it.
  w->txtServico->selectAll();
  QTest::keyClicks(w->txtServico, "lavagem simples");
  if (c.preco) {
    w->txtValor->setFocus();
    QTest::keyClick(w->txtValor, Qt::Key_Backspace);
    QTest::keyClicks(w->txtValor, c.preco);
  }

  RestauroRecusado(
      "Para recuperar o backup, feche antes a janela \"Cadastro de serviços Adicionais\".\r\nNada foi alterado.");
  EXPECT_EQ(Nomes("Servicos", "Servico"), QStringList({"LAVAGEM"}));
  EXPECT_EQ(Valor("LAVAGEM"), Moeda::DeReais(15)) << "nothing changed";

  // The edit goes on and saves what was typed.
  caixas->Limpa();
  QTest::mouseClick(w->BT[3], Qt::LeftButton);
  ASSERT_EQ(caixas->Mostradas().size(), 1u) << caixas->Textos().join(" | ").toStdString();
  EXPECT_EQ(caixas->Mostradas()[0].texto, "Os dados foram gravados com sucesso ! ");
  EXPECT_EQ(Nomes("Servicos", "Servico"), QStringList({"LAVAGEM SIMPLES"}));
  // "12" typed gives 12 reais. With the name alone, the edit keeps the 15 the box showed.
  EXPECT_EQ(Valor("LAVAGEM SIMPLES"), c.preco ? Moeda::DeReais(12) : Moeda::DeReais(15));

  // "&Fechar", then the restore runs; opened again, the catalogue shows it.
  QTest::mouseClick(w->BT[6], Qt::LeftButton);
  // Processing deferred deletes lets the closed window actually go, so JanelaUnica reports none
  // before the restore is tried again.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(JanelaUnica<frmServicos>::Atual(), nullptr);
  RestauraBackup();
  EXPECT_EQ(Nomes("Servicos", "Servico"), QStringList({"LAVAGEM"}));
  EXPECT_EQ(Valor("LAVAGEM"), Moeda::DeReais(10));
  w = AbreServicos({});
  EXPECT_EQ(w->txtServico->text(), "LAVAGEM");
  EXPECT_EQ(w->txtValor->text(), "R$ 10,00");
}

INSTANTIATE_TEST_SUITE_P(Casos, ServicosRestaurados,
                         ::testing::Values(ServicoRestaurado{"OnlyTheName", nullptr},
                                           ServicoRestaurado{"TheNameAndThePrice", "12"}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(Servicos, PriceTakesDigitsAndACommaAndShowsAsMoney) {
  frmServicos* w = AbreServicos({{"LAVAGEM", 10}});
  QTest::mouseClick(w->BT[0], Qt::LeftButton);
  QTest::keyClicks(w->txtServico, "polimento");
  QTest::mouseClick(w->txtValor, Qt::LeftButton);
  // The letter and the dot are dropped, so "9a.9" leaves "99".
  QTest::keyClicks(w->txtValor, "9a.9");
  EXPECT_EQ(w->txtValor->text(), "99");
  QTest::keyClick(w->txtValor, Qt::Key_Backspace);
  EXPECT_EQ(w->txtValor->text(), "") << "Backspace empties the box";
  QTest::keyClicks(w->txtValor, "12,5");
  w->txtServico->setFocus();  // leaving the box
  QApplication::processEvents();
  // On leaving the box, "12,5" is shown as money with two decimals and saved as 1250 centavos.
  EXPECT_EQ(w->txtValor->text(), "R$ 12,50");
  QTest::mouseClick(w->BT[3], Qt::LeftButton);
  EXPECT_EQ(Valor("POLIMENTO"), Moeda::DeCentavos(1250));
}

TEST_F(Servicos, MissingOrUnreadablePriceStoresNothing) {
  frmServicos* w = AbreServicos({{"LAVAGEM", 10}});
  QTest::mouseClick(w->BT[0], Qt::LeftButton);
  QTest::keyClicks(w->txtServico, "POLIMENTO");
  QTest::mouseClick(w->BT[3], Qt::LeftButton);
  ASSERT_EQ(caixas->Mostradas().size(), 1u);
  EXPECT_EQ(caixas->Mostradas()[0].texto, "Campo valor é obrigatório");
  EXPECT_EQ(caixas->Mostradas()[0].titulo, "Atenção");

  // "1 2" passes the empty check but cannot be read as a price. The save then reports an error
  // box, writes a log entry naming the save handler, and stores no row.
  QTest::keyClicks(w->txtValor, "1 2");
  QTest::mouseClick(w->BT[3], Qt::LeftButton);
  ASSERT_EQ(caixas->Mostradas().size(), 2u);
  EXPECT_EQ(caixas->Mostradas()[1].texto, "Verifique evento click BT3 em serviços");
  EXPECT_EQ(caixas->Mostradas()[1].titulo, "Atenção!");
  QFile log(Config::CaminhoLogErros());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromLatin1(log.readAll()).contains("Origem         : Evento click BT3 em serviços"));
  EXPECT_EQ(Nomes("Servicos", "Servico"), QStringList({"LAVAGEM"}));
  EXPECT_TRUE(w->BT[3]->isEnabled()) << "still in add mode to correct the price";

  // Moving on afterwards writes nothing half-set either.
  QTest::mouseClick(w->BT[10], Qt::LeftButton);
  QTest::mouseClick(w->BT[9], Qt::LeftButton);
  EXPECT_EQ(Nomes("Servicos", "Servico"), QStringList({"LAVAGEM"}));
}

TEST_F(Servicos, FieldsTurnYellowOnlyWhileAdding) {
  frmServicos* w = AbreServicos({{"LAVAGEM", 10}});
  const QColor amarelo(255, 255, 128), verde(192, 255, 192);
  // txtIdServ keeps its own fixed colour; only the name and price boxes change.
  EXPECT_EQ(w->txtIdServ->palette().color(QPalette::Base), QColor(192, 192, 255));
  w->txtServico->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(w->txtServico->palette().color(QPalette::Base), verde);
  QTest::mouseClick(w->BT[0], Qt::LeftButton);
  EXPECT_TRUE(w->txtServico->hasFocus());
  EXPECT_EQ(w->txtServico->palette().color(QPalette::Base), amarelo);
  w->txtValor->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(w->txtServico->palette().color(QPalette::Base), verde);
  EXPECT_EQ(w->txtValor->palette().color(QPalette::Base), amarelo);
}

TEST_F(Servicos, CancelShowsTheLastRowAndEscClosesWithoutSaving) {
  frmServicos* w = AbreServicos({{"LAVAGEM", 10}, {"ENCERAMENTO", 20}});
  EXPECT_EQ(w->windowTitle(), "Cadastro de serviços Adicionais");
  for (int i = 0; i <= 10; ++i) EXPECT_TRUE(w->BT[i]->isEnabled()) << i;
  QTest::mouseClick(w->BT[0], Qt::LeftButton);
  // Add shows the next id, 3, for the two stored services; cancel returns to the last row, id 2,
  // and disables cancel and save.
  EXPECT_EQ(w->txtIdServ->text(), "3");
  EXPECT_TRUE(w->txtServico->text().isEmpty());
  QTest::mouseClick(w->BT[5], Qt::LeftButton);
  EXPECT_EQ(w->txtServico->text(), "ENCERAMENTO");
  EXPECT_EQ(w->txtIdServ->text(), "2");
  EXPECT_FALSE(w->BT[5]->isEnabled());
  EXPECT_FALSE(w->BT[3]->isEnabled());

  QTest::mouseClick(w->BT[0], Qt::LeftButton);
  QTest::keyClicks(w->txtServico, "POLIMENTO");
  // Esc while adding closes the window, and the typed POLIMENTO is never stored.
  QTest::keyClick(w->txtServico, Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(JanelaUnica<frmServicos>::Atual(), nullptr);
  EXPECT_EQ(Nomes("Servicos", "Servico"), QStringList({"LAVAGEM", "ENCERAMENTO"}));
}

TEST_F(Servicos, PastEitherEndEditAndDeleteDoNothing) {
  frmServicos* w = AbreServicos({{"LAVAGEM", 10}, {"ENCERAMENTO", 20}});
  // "<" on the first row passes before it; ">|" then ">" passes after the last.
  const std::vector<int> cliques[] = {{8}, {10, 7}};
  for (const auto& passos : cliques) {
    for (int b : passos) QTest::mouseClick(w->BT[b], Qt::LeftButton);
    const int passo = passos.back();
    const QString mostrado = w->txtServico->text();
    QTest::mouseClick(w->BT[1], Qt::LeftButton);
    // Edit did nothing, so add is still enabled; delete asks nothing, and the boxes keep their
    // text.
    EXPECT_TRUE(w->BT[0]->isEnabled()) << "Alterar did nothing after BT" << passo;
    caixas->Limpa();
    caixas->Responde(Resposta::Sim);
    QTest::mouseClick(w->BT[2], Qt::LeftButton);
    EXPECT_TRUE(caixas->Mostradas().empty()) << "no question after BT" << passo;
    EXPECT_EQ(Nomes("Servicos", "Servico"), QStringList({"LAVAGEM", "ENCERAMENTO"}));
    EXPECT_EQ(w->txtServico->text(), mostrado);
  }
}

TEST_F(Servicos, FindSearchesOnFromTheCurrentRow) {
  frmServicos* w = AbreServicos({{"LAVAGEM", 10}, {"ENCERAMENTO", 20}, {"LAVAGEM COMPLETA", 30}});
  caixas->RespondeTexto("lav");
  QTest::mouseClick(w->BT[4], Qt::LeftButton);
  // The search starts at the current row, which counts as a match. From ENCERAMENTO, "lav" then
  // skips to LAVAGEM COMPLETA rather than going back to LAVAGEM.
  EXPECT_EQ(w->txtServico->text(), "LAVAGEM") << "the current row itself counts";
  QTest::mouseClick(w->BT[7], Qt::LeftButton);
  caixas->RespondeTexto("lav");
  QTest::mouseClick(w->BT[4], Qt::LeftButton);
  EXPECT_EQ(w->txtServico->text(), "LAVAGEM COMPLETA");
  caixas->RespondeTexto("enc");
  QTest::mouseClick(w->BT[4], Qt::LeftButton);
  EXPECT_EQ(caixas->Mostradas().back().texto, "Não foi encontrado o registro");
  // After a miss the find does nothing until a row is current again.
  caixas->Limpa();
  // A miss leaves the register past the last row, so find shows no prompt until "|<" puts it on a
  // row again.
  QTest::mouseClick(w->BT[4], Qt::LeftButton);
  EXPECT_TRUE(caixas->Mostradas().empty());
  QTest::mouseClick(w->BT[9], Qt::LeftButton);
  caixas->RespondeTexto("enc");
  QTest::mouseClick(w->BT[4], Qt::LeftButton);
  EXPECT_EQ(w->txtServico->text(), "ENCERAMENTO");
}
}  // namespace

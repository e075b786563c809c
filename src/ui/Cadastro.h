#pragma once
// The register pattern shared by the registers of vehicle models, colours,
// services, monthly customers and partner companies.
//
// A register shows one row of its table at a time. Two things are kept apart:
//   - where the register stands in the table (its current row, or before the
//     first row, or after the last one), which the navigation buttons and the
//     find by name move;
//   - which stored row the boxes show, by its key.
// Every command that edits, saves or deletes acts on the row the boxes show,
// found again by its key; what another window does to the shared cursors
// never changes which row that is.
//
// The register reads through a cursor of its own, opened again on the whole
// table (in key order, the table's own order) at the start of every command
// and put back where the register stood, so rows written by other windows
// show and a reconnect made by another window costs the register nothing.
//
// Other windows also change the row the boxes show (a monthly payment moves
// a customer's due date, a settlement a company's payment date) while the
// register stays open. A register that shows its columns through
// Cadastros::RegistroMostrado therefore shows the row as stored when it is
// brought forward while browsing and when "A&lterar" starts an edit, and a
// save of a stored row writes only the columns whose box the user changed,
// refusing a change to a column another window changed meanwhile.
#include <QColor>
#include <QDate>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QValidator>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "Banco.h"

class QBoxLayout;
class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;

class Cadastro {
 public:
  // How the navigation buttons behave at the ends of the table:
  // Limitada: ">" on the last row and "<" on the first stay there;
  // Protegida: ">" on the last row passes after it (the boxes keep the last
  // row), "<" on the first passes before it; a second press does nothing.
  // Ajustada: ">" on the last row and "<" on the first stay there, but while
  // the register stands after the last row (a find that missed) ">" and ">|"
  // do nothing, "<" goes to the last row and "|<" to the first.
  enum class Navegacao { Limitada, Protegida, Ajustada };

  Cadastro(QString tabela, QString colunaChave, QString colunaNome, Navegacao nav);
  Cadastro(const Cadastro&) = delete;
  Cadastro& operator=(const Cadastro&) = delete;

  const QString& Tabela() const { return tabela_; }
  const QString& ColunaChave() const { return chave_; }
  const QString& ColunaNome() const { return nome_; }

  // Opens the register on the table's first row (before it when the table is
  // empty); the boxes show nothing yet.
  void Abre();
  // Opens the cursor again on the whole table and puts it back where the
  // register stood (on the following row when that row is gone).
  void Renova();

  // The register's cursor on its current row (opened again when a reconnect
  // closed it).
  Recordset& Atual();
  bool Bof();  // before the first row (also when the table is empty)
  bool Eof();  // after the last row (also when the table is empty)
  bool NaLinha() { return !Bof() && !Eof(); }
  int Total();  // rows in the table

  // Navigation buttons 7 ">", 8 "<", 9 "|<" and 10 ">|"; afterwards the
  // window shows the current row when there is one.
  void Navega(int botao);

  // Find by name prefix, compared without regard to case; the typed text is
  // plain text (no character of it is a wildcard). From the first row, or
  // from the current row (itself included). Found: the register stands on
  // it; not found: after the last row.
  bool LocalizaPrefixo(const QString& texto, bool daAtual);
  // Looks for a row whose whole name equals the text, without regard to case;
  // when found the register stands on it.
  bool LocalizaNome(const QString& nome);

  // Moves to the last row and returns the code the table will give its next
  // row; nothing when the table is empty.
  std::optional<qint64> ProximoCodigo();

  // The row the boxes show.
  std::optional<qint64> Mostrado() const { return mostrado_; }
  void MarcaMostrado();  // the boxes now show the current row
  void EsqueceMostrado() { mostrado_.reset(); }
  // Stands on the row the boxes show; false when they show none or it is no
  // longer in the table.
  bool VaiParaMostrado();
  // The stored name of the row the boxes show (empty when none).
  QString NomeMostrado();
  // Opens the cursor on the row the boxes show, as stored now, found by its
  // key through a query of its own: where the register stands does not
  // change. False when the boxes show no row or it is no longer stored.
  bool LeMostrado(Recordset& rs) const;

  // Adds a row with the columns the function sets, the key numbered by the
  // database; the register stands on it and the boxes are taken to show it.
  qint64 Adiciona(const std::function<void(Recordset&)>& campos);
  // Rewrites the row the boxes show; throws when there is none.
  void AlteraMostrado(const std::function<void(Recordset&)>& campos);
  // Deletes the row the boxes show (the caller has made sure there is one)
  // and stands on the first row, or on the previous one (before the first
  // row when the deleted row was the first).
  void ExcluiMostrado(bool irParaPrimeiro);

  // The last remaining row is never deleted: with one row left this shows
  // the refusal and returns true.
  bool RecusaExcluirUltimo();

 private:
  enum class Lugar { Antes, Linha, Depois };
  void Registra();
  qint64 ChaveAtual();
  int IndiceChave();
  int IndiceNome();

  QString tabela_, chave_, nome_, sql_;
  Navegacao nav_;
  Recordset rs_;
  Lugar lugar_ = Lugar::Antes;
  qint64 chaveLugar_ = 0;
  std::optional<qint64> mostrado_;
};

namespace Cadastros {
// Typed or pasted letters turn into upper case; nothing else changes.
class ValidaMaiusculas : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& texto, int&) const override {
    texto = texto.toUpper();
    return Acceptable;
  }
};

inline const QColor kVerdeClaro{192, 255, 192};
inline const QColor kAmareloClaro{255, 255, 128};
inline const QColor kAzulClaro{192, 192, 255};

// "Não é possível excluir o registro" CR LF "altere o nome e aproveite o codigo"
QString TextoUltimoRegistro();
// Twips of the old screens to pixels (15 twips a pixel).
int Pixels(int twips);
// Background colour of a text box.
void DefineCor(QWidget* campo, const QColor& cor);
// A text box of a register: its object name, background colour and
// alignment; at most that many characters (0: no limit).
QLineEdit* CriaCampo(QWidget* pai, const QString& nome, const QColor& cor, int tamanho = 0,
                     Qt::Alignment alinhamento = Qt::AlignCenter);
// Letters typed into the box turn into upper case as they are typed
// (accented letters included).
void Maiusculas(QLineEdit* campo);
// What a money box takes: the digits 0 to 9, the comma and the blank.
bool CaractereDinheiro(QChar c);
// A money box: digits, the comma, the space bar and Enter pass, Backspace
// empties the whole box, every other character is dropped; on leaving the box
// inside its window an amount is shown in the currency format (other text
// stays as typed). Going over to another window and back changes nothing.
void CampoDinheiro(QLineEdit* campo);
// Light yellow while the box has the focus and the function answers true
// (add mode), light green otherwise; a box left for another window keeps its
// colour, as it is still the control in use there.
void CorDeEntrada(QLineEdit* campo, std::function<bool()> amarelo);
// Origin text of the error log and text of the box for a failed command:
// "Evento click BT<n> em <origem>" and "Verifique evento click BT<n> em <texto>".
std::pair<QString, QString> TextosErro(int indice, const QString& origem, const QString& texto);
// The status box of the customer and company registers: "ATIVO" or
// "INATIVO" offered (the first shown), typed letters in upper case, what is
// typed stays as typed, light green.
QComboBox* CriaStatus(QWidget* pai);
// The status must be "ATIVO" or "INATIVO": any other shows the message, puts
// the focus in the box and gives false.
bool StatusValido(QComboBox* status);
// The date a date box holds. A text that is no date is ordinary input, told
// and not logged: "Digite uma data valida no campo <rotulo>." (title
// "Atenção"), the focus in the box, nothing.
std::optional<QDate> DataDoCampo(QLineEdit* campo, const QString& rotulo);
// A money box holding an amount larger than the money columns take: "Valor
// grande demais no campo <rotulo>." (title "Atenção"), the focus in the box,
// true. Any other text that is no amount is left to the caller.
bool ValorGrandeDemais(QLineEdit* campo, const QString& rotulo);

// The most characters the operator can type or paste into a money box. The
// amounts a window writes there itself (currency format) may be longer and
// stay whole: a box length would cut them ("R$ 1.234,56" to "R$ 1.234,5")
// and a save would store the cut amount. An amount in the currency format
// (which no key can type: "R" and "$" are dropped) and a change that
// shortens the text are always taken. Set it before EntradaTexto::Aplica, so
// the text rules act first.
class LimiteDigitado : public QValidator {
 public:
  LimiteDigitado(QLineEdit* caixa, int limite);
  State validate(QString& texto, int& pos) const override;

 private:
  qsizetype limite_;
  qsizetype tamanho_ = 0;
};

// A yes/no column as its check box shows it.
inline QString TextoLogico(bool sim) { return sim ? QStringLiteral("1") : QStringLiteral("0"); }
// What a box shows, as text: a text box's text, an editable list's text, "1"
// or "0" for a check box; empty for anything else.
QString TextoDaCaixa(const QWidget* caixa);
// Puts a text into a box in the same form. A text box with the focus that had
// its whole text selected (as the boxes that select on entering do) has the
// new text selected too, so what is typed next still replaces it.
void PoeNaCaixa(QWidget* caixa, const QString& texto);
// The answer to a save of a row that is no longer stored (deleted in another
// window, or gone with a restored backup): nothing was written.
QString TextoRegistroExcluido();
// The refusal of a save that would overwrite what another window stored:
// "O campo Data Vencto foi alterado em outra janela ..." naming each field.
QString TextoAlteradoEmOutraJanela(const QStringList& rotulos);

// After a refused save: the focus in the box of the refused value, its whole
// text selected, so that the value typed next replaces the stored one shown.
// Selected here and not by the box's entering rule: the focus often comes
// back with the window after the message box, which is no entering.
void FocoParaRedigitar(QWidget* caixa);

// A window busy with one of its own commands while this lives: the flag is
// raised, and lowered again when the command ends, unless the command closed
// and destroyed the window meanwhile.
class Ocupada {
 public:
  Ocupada(QWidget* janela, bool& ocupado) : janela_(janela), ocupado_(ocupado) { ocupado_ = true; }
  Ocupada(const Ocupada&) = delete;
  Ocupada& operator=(const Ocupada&) = delete;
  ~Ocupada() {
    if (janela_) ocupado_ = false;
  }

 private:
  QPointer<QWidget> janela_;
  bool& ocupado_;
};

// What a window showed of one stored row, so that a save of that row writes
// only the columns whose box the user changed and never puts back a value
// another window stored meanwhile. Columns are the table's, by position; each
// has the box that shows it (none for a column not shown) and the label the
// messages name it by. Values are compared as the window shows them (the
// texts of the boxes), so a value read and shown again never looks changed.
//
// Two lists are kept per column: the text the window made of the stored
// value when it last read the row, and the text its box held right after.
// The user changed a column when its box holds another text than the second;
// another window changed it when the stored row now gives another text than
// the first.
class RegistroMostrado {
 public:
  // The box of each column by position (nullptr: the column has none) and its
  // label.
  void DefineCaixas(std::vector<QWidget*> caixas, QStringList rotulos);
  // Columns the window works out from others as the user types (the settings
  // editor's half-hour and fifteen-minute prices): a save writes them
  // whenever their box differs from the stored value, and they never refuse.
  void DefineDerivadas(QList<int> colunas) { derivadas_ = std::move(colunas); }
  bool Definido() const { return !caixas_.empty(); }

  // Puts the row's texts into every box; changes are measured from here.
  void Mostra(const QStringList& linha);
  // The same for a window that has put the row into its boxes itself.
  void Lembra(const QStringList& linha);
  // Forgets the row (the boxes no longer show a stored row).
  void Esquece();
  bool Vazio() const { return linha_.isEmpty(); }
  // The texts the boxes hold now, one per column.
  QStringList Caixas() const;
  // The row as stored now into the boxes the user left alone (and into those
  // of the columns given); every other box keeps what the user typed, which
  // still counts as changed from what was shown before.
  void Atualiza(const QStringList& guardado, const QList<int>& tambem = {});

  // A save of the row set against the row as stored now: first the boxes the
  // user left alone show the stored row (Atualiza); then the columns to write
  // (the user changed them and they differ from the stored value, or they are
  // worked out and differ) and the conflicts (the user changed them and
  // another window stored another value meanwhile).
  struct Confronto {
    QList<int> gravar, conflitos;
  };
  Confronto Confronta(const QStringList& guardado);
  // Refuses a save with conflicts: the stored values into the boxes of the
  // conflicts and of the columns the user left alone, then the message naming
  // the conflicting fields (title "Atenção"). Returns the box of the first
  // conflict, for the focus.
  QWidget* Recusa(const QStringList& guardado, const QList<int>& conflitos);
  // After a save: the stored row is the new starting point of every column;
  // the boxes the user left alone show it.
  void Gravado(const QStringList& guardado);

 private:
  std::vector<QPointer<QWidget>> caixas_;
  QStringList rotulos_;
  QList<int> derivadas_;
  QStringList linha_;       // the stored texts when last read
  QStringList mostradas_;   // what the boxes held right after
};

// Runs the function whenever the focus comes into the window from outside it
// (another window, a dialog or box that closed over it, the program made
// active again), but not the first time: then the window is opening and shows
// what its load has just read. Moves inside the window call nothing. Kept as
// a member of the window, so nothing is called once the window's own
// destruction has begun.
class AoVoltar {
 public:
  AoVoltar() = default;
  AoVoltar(const AoVoltar&) = delete;
  AoVoltar& operator=(const AoVoltar&) = delete;
  ~AoVoltar();
  void Define(QWidget* janela, std::function<void()> acao);

 private:
  QMetaObject::Connection conexao_;
};

// The columns a save sets on a row: every column given, for a new row; for a
// stored row only those the register lets through (the ones the user
// changed), the others keeping what is stored.
class Escrita {
 public:
  explicit Escrita(Recordset& rs, std::function<bool(int)> grava = {}) : rs_(rs), grava_(std::move(grava)) {}
  template <class T>
  void Define(int coluna, const T& valor) {
    if (Grava(coluna)) rs_.Define(coluna, valor);
  }
  template <class T>
  void Define(const QString& nome, const T& valor) {
    if (Grava(rs_.IndiceColuna(nome))) rs_.Define(nome, valor);
  }

 private:
  bool Grava(int coluna) const { return !grava_ || grava_(coluna); }
  Recordset& rs_;
  std::function<bool(int)> grava_;
};
}  // namespace Cadastros

// The window of a register: the control array BT (indexes 0 to 10, the
// navigation buttons 7 ">", 8 "<", 9 "|<", 10 ">|" common to all), the add
// flag NovoRegistro, MostraDados, the load, the find by name prefix, the
// delete with its question, Enter as Tab, one error trap per command.
class JanelaCadastro : public QWidget {
  Q_OBJECT

 public:
  // What sets one register apart from the others.
  struct Definicao {
    QString tabela, colunaChave, colunaNome;
    Cadastro::Navegacao navegacao = Cadastro::Navegacao::Limitada;
    int topo = 0, esquerda = 0, altura = 0, largura = 0;  // twips
    int botaoFechar = 4;
    bool escFecha = false;
    bool gravarAoAbrir = false;  // Gravar (3) enabled when the window opens
    QString perguntaLocalizar;
    // The service catalogue's way: the find runs from the current row, and
    // find and delete act only while the register stands on a row (the
    // delete then asks nothing); after a delete the first row is shown.
    bool exigeLinha = false;
    // Error texts of the command with that index (Cadastros::TextosErro).
    std::function<std::pair<QString, QString>(int)> textosErro;
  };

  std::array<QPushButton*, 11> BT{};
  bool NovoRegistro = false;

  // Shows the current row in the boxes (nothing when the register stands on
  // no row; a value that cannot be read leaves the boxes as they were).
  void MostraDados();
  // The click of a button of the array, by its index.
  void BT_Click(int indice);
  // Position and size, reconnect, the register on the table's first row
  // shown; the navigation buttons stay disabled when the table was empty.
  void Form_Load();

  Cadastro& Registro() { return cad_; }

 protected:
  explicit JanelaCadastro(Definicao d);

  // Puts the columns of the row into the boxes.
  virtual void MostraLinha(Recordset& rs) = 0;

  // Creates button BT(indice) with its caption (the navigation buttons get
  // their tooltips); a click runs the command under the error trap.
  QPushButton* CriaBotao(int indice, const QString& texto, std::function<void()> comando = {});
  // The navigation row: 9 "|<", 8 "<", 7 ">", 10 ">|".
  QHBoxLayout* CriaNavegacao();
  // The commands of the registers that add, edit, save and cancel, and what
  // ends an edit without a save (EncerraEdicao): the buttons of browsing
  // again, and the boxes emptied when no stored row is left to show.
  struct ComandosEdicao {
    std::function<void()> adicionar, alterar, gravar, cancelar;
    std::function<void()> navegando, limpa;
  };
  // Buttons 0 "&Adicionar", 1 "A&lterar", 2 "&Excluir", 3 "&Gravar",
  // 4 "Local&izar", 5 "&Cancelar" and 6 "&Fechar", added in that order;
  // Excluir and Localizar run the shared commands.
  void CriaBotoesEdicao(QBoxLayout* l, const ComandosEdicao& c);
  // The name box: what the duplicate check compares and the delete question
  // names when no stored row is shown.
  void DefineCampoNome(QLineEdit* campo) { campoNome_ = campo; }
  // Called by the window's constructor once its controls exist: the window
  // sees every key of its controls first.
  void InstalaTeclado();
  // Enables or disables the navigation buttons 7 to 10.
  void HabilitaNavegacao(bool sim);

  // Shared commands.
  void Localizar();
  void Excluir();
  // Empties the name box, sets NovoRegistro and puts the focus in the box;
  // the boxes show no stored row any more.
  void IniciaInclusao();
  // The start of an edit ("A&lterar"): the register stands on the row the
  // boxes show and, in a register that shows its columns through vista_, the
  // boxes the user has not changed show that row as stored now; the texts
  // then in the boxes are what the save measures the user's changes from.
  // False when the boxes show no stored row.
  bool IniciaEdicao();
  // Ends add or edit mode without writing anything (Cancelar, or a save of a
  // row no longer stored): the boxes show the row the register stands on, as
  // stored (the following row when the row shown is gone, the last row when
  // it stands after it, the first when before it); with no row left the
  // boxes are emptied and the navigation is off. The buttons are those of
  // browsing.
  void EncerraEdicao();
  // Shows in the box the code the database will give the next row (nothing
  // on an empty table); the register stands on the last row.
  void MostraProximoCodigo(QLineEdit* campo);
  // IniciaInclusao of the registers whose boxes turn light yellow in add
  // mode: a name box that already had the focus (no focus change paints it)
  // turns yellow at once, and the code box shows the next code.
  void IniciaInclusaoAmarela(QLineEdit* campoCodigo);
  // Buttons of the registers that edit and cancel: Adicionar, Alterar,
  // Excluir, Localizar and the navigation off while editing, Gravar on only
  // while editing, Cancelar on while editing or when told, Fechar always.
  void DefineBotoesEdicao(bool edicao, bool cancelar);
  // Buttons 0, 1, 2 off and 3 on in add mode; the other way round after it.
  void ModoInclusao(bool sim);
  // An empty box shows the message (title "Atenção"), takes the focus (unless
  // told not to) and gives false.
  bool Preenchido(QLineEdit* campo, const QString& mensagem, bool foco = true);
  // A stored row has the typed name (whatever its case): the message, the
  // focus in the name box, true. The register then stands on that row.
  bool NomeRepetido(const QString& mensagem);
  // A stored row holds exactly the box's text in that column: the message,
  // the focus in the box, true. The register does not move.
  bool JaCadastrado(const QString& coluna, QLineEdit* campo, const QString& mensagem);
  // Gravar of the registers whose save always adds: the name is required and
  // must be new; the row is added with the columns the function sets.
  void GravaNovo(const QString& nomeVazio, const QString& nomeRepetido,
                 const std::function<void(Recordset&)>& campos);
  // Gravar of the registers that add or rewrite, once the boxes were checked:
  // the row is added (add mode) or the shown row rewritten with the columns
  // the function sets; then the buttons are set for a saved row, the success
  // message shows, add mode ends, the database is connected again and the
  // register shows the saved row as stored.
  // In a register that shows its columns through vista_, a rewrite sets only
  // the columns whose box the user changed since the edit started; when
  // another window stored another value meanwhile in a column the user
  // changed, nothing is written: the boxes of those columns show the stored
  // value, the message names them and the edit stays open. When the row the
  // boxes show is no longer stored, nothing is written either: the message
  // says so (nothing logged) and the edit ends (EncerraEdicao).
  void GravaLinha(const std::function<void(Cadastros::Escrita&)>& campos, const std::function<void()>& botoesGravado);

  // The texts the boxes show for a row, one per column of the table by
  // position, for a register that shows its columns through vista_ (it puts
  // them there with vista_.Mostra in MostraLinha). Others give none.
  virtual QStringList TextosDaLinha(Recordset&) { return {}; }
  // The boxes of the columns, set by a register that compares.
  Cadastros::RegistroMostrado vista_;

  bool eventFilter(QObject* alvo, QEvent* e) override;

  Cadastro cad_;

 private:
  void DefineGeometria(int topo, int esquerda, int altura, int largura);
  // The register brought forward: while browsing, the boxes the user left
  // alone show the row as stored now (where the register stands, should the
  // row be gone). Adding or editing, nothing changes.
  void VoltaAoRegistro();
  // The row the register stands on, as stored now (the following row when
  // the one shown is gone, the last when it stands after it, the first when
  // before it), shown; with no row left the boxes are emptied and the
  // navigation is off, and false is given. Ending an edit and coming back to
  // a register whose row is gone both end here.
  bool MostraOndeEsta();

  Definicao def_;
  std::array<std::function<void()>, 11> comandos_{};
  ComandosEdicao edicao_;
  QLineEdit* campoNome_ = nullptr;
  bool ocupado_ = false;  // a command is running
  Cadastros::AoVoltar volta_;
};

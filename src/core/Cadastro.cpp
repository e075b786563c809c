/*
 * Keeps a register window's cursor over one table ordered by its key column, together with the
 * window frame and the text-box helpers around it. After every move, Registra notes where the
 * cursor stands: before the first row, after the last, or on a row key. Renova can then reopen the
 * query and come back to the same place. mostrado_ holds the key of the row the form shows, and
 * edits and deletes reach it through VaiParaMostrado, which finds that key again in a fresh query.
 * JanelaCadastro numbers its buttons, sends 7 to 10 to Navega and the rest to Comando, and reopens
 * the cursor first.
 */
#include "Cadastro.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QValidator>
#include <algorithm>

#include "Caixas.h"
#include "ConectaADO.h"
#include "GravaErros.h"
#include "Moeda.h"

// ---------------------------------------------------------------- Cadastro

Cadastro::Cadastro(QString tabela, QString colunaChave, QString colunaNome, Navegacao nav)
    : tabela_(std::move(tabela)), chave_(std::move(colunaChave)), nome_(std::move(colunaNome)), nav_(nav) {
  // Table and column names come from the code, never from typed text.
  sql_ = QStringLiteral("Select * From %1 Order By %2").arg(tabela_, chave_);
}

int Cadastro::IndiceChave() { return rs_.IndiceColuna(chave_); }
int Cadastro::IndiceNome() { return rs_.IndiceColuna(nome_); }
// The key column is read as an integer; all matching of the remembered place and of the shown row
// compares these integers.
qint64 Cadastro::ChaveAtual() { return rs_.Fields(IndiceChave()).Inteiro(); }

// Only Linha stores a key; in Antes or Depois, chaveLugar_ keeps an older value that Renova does
// not read.
void Cadastro::Registra() {
  if (rs_.Bof()) {
    lugar_ = Lugar::Antes;
  } else if (rs_.Eof()) {
    lugar_ = Lugar::Depois;
  } else {
    lugar_ = Lugar::Linha;
    chaveLugar_ = ChaveAtual();
  }
}

// Opening forgets the shown row; Registra then records the place the fresh cursor shows, which on
// a non-empty table is the first row.
void Cadastro::Abre() {
  lugar_ = Lugar::Antes;
  mostrado_.reset();
  rs_.Open(sql_, Conexao);
  Registra();
}

// Reopening picks up rows changed elsewhere. Example for Linha: with keys 3, 5 and 9 and row 5
// deleted meanwhile, the cursor lands on 9, the first key not below 5.
void Cadastro::Renova() {
  rs_.Open(sql_, Conexao);
  switch (lugar_) {
    case Lugar::Antes:
      if (!rs_.Eof()) rs_.MovePrevious();  // the first row is current after opening
      break;
    case Lugar::Depois:
      // An empty result is left as opened.
      if (!rs_.Eof()) {
        rs_.MoveLast();
        rs_.MoveNext();
      }
      break;
    case Lugar::Linha: {
      const int ic = IndiceChave();
      const qint64 k = chaveLugar_;
      rs_.FindIf([ic, k](Recordset& r) { return r.Fields(ic).Inteiro() >= k; });
      break;
    }
  }
  Registra();
}

// Every read of the cursor goes through here, so a closed cursor is first reopened at the
// remembered place.
Recordset& Cadastro::Atual() {
  if (!rs_.Aberto()) Renova();
  return rs_;
}

bool Cadastro::Bof() { return Atual().Bof(); }
bool Cadastro::Eof() { return Atual().Eof(); }
int Cadastro::Total() { return Atual().RecordCount(); }

// Buttons are 7 next, 8 previous, 9 first and 10 last; any other index changes nothing and is not
// registered.
void Cadastro::Navega(int botao) {
  Recordset& rs = Atual();
  // Limitada never leaves the cursor before the first row or after the last. For example, 7 on the
  // last row steps past it and comes back, and 8 on the first row returns to it. An empty table
  // ignores every button.
  if (nav_ == Navegacao::Limitada) {
    if (rs.RecordCount() == 0) return;
    switch (botao) {
      case 7:
        if (rs.Bof()) rs.MoveFirst();
        else if (rs.Eof()) rs.MoveLast();
        else {
          rs.MoveNext();
          if (rs.Eof()) rs.MoveLast();
        }
        break;
      case 8:
        if (rs.Eof()) rs.MoveLast();
        else if (rs.Bof()) rs.MoveFirst();
        else {
          rs.MovePrevious();
          if (rs.Bof()) rs.MoveFirst();
        }
        break;
      case 9: rs.MoveFirst(); break;
      case 10: rs.MoveLast(); break;
      default: return;
    }
  } else {
    // Free navigation may step onto BOF or EOF, one step past either end.
    switch (botao) {
      case 7:
        if (!rs.Eof()) rs.MoveNext();
        break;
      case 8:
        if (!rs.Bof()) rs.MovePrevious();
        break;
      case 9:
        if (!rs.Bof()) rs.MoveFirst();
        break;
      case 10:
        if (!rs.Eof()) rs.MoveLast();
        break;
      default: return;
    }
  }
  Registra();
}

bool Cadastro::LocalizaPrefixo(const QString& texto, bool daAtual) {
  Recordset& rs = Atual();
  // Without daAtual, or from before the first row, the search starts at the first row. Names match
  // by case-insensitive prefix, so "AB" finds "abc".
  if (!daAtual || rs.Bof()) rs.MoveFirst();
  const int in = IndiceNome();
  const bool achou =
      rs.FindIf([in, &texto](Recordset& r) { return r.Fields(in).Texto().startsWith(texto, Qt::CaseInsensitive); }, false);
  Registra();
  return achou;
}

// The whole name must match, case ignored; the place is registered whether or not a row matched.
bool Cadastro::LocalizaNome(const QString& nome) {
  Recordset& rs = Atual();
  const int in = IndiceNome();
  const bool achou =
      rs.FindIf([in, &nome](Recordset& r) { return r.Fields(in).Texto().compare(nome, Qt::CaseInsensitive) == 0; });
  Registra();
  return achou;
}

// Gives no code for an empty table; otherwise it leaves the cursor on the last row.
std::optional<qint64> Cadastro::ProximoCodigo() {
  Recordset& rs = Atual();
  if (rs.RecordCount() == 0) return std::nullopt;
  rs.MoveLast();
  Registra();
  // The database never gives a code twice, also after the highest row was
  // deleted; its counter tells the next one.
  const QVariant seq = Conexao.Valor(QStringLiteral("Select seq From sqlite_sequence Where name = ?"), {tabela_});
  // Example: a highest key of 12 and a sequence of 15, after rows 13 to 15 were deleted, gives 16.
  // A table with no sequence row gives 13.
  return std::max(ChaveAtual(), seq.isNull() ? 0 : seq.toLongLong()) + 1;
}

// Only a real row can become the shown one; at BOF or EOF the earlier shown key stays.
void Cadastro::MarcaMostrado() {
  Recordset& rs = Atual();
  if (rs.Bof() || rs.Eof()) return;
  mostrado_ = ChaveAtual();
}

// Searches a fresh query for the exact shown key. If the key is gone, it is dropped and the cursor
// goes back to the remembered place.
bool Cadastro::VaiParaMostrado() {
  if (!mostrado_) return false;
  Renova();
  const int ic = IndiceChave();
  const qint64 k = *mostrado_;
  if (rs_.FindIf([ic, k](Recordset& r) { return r.Fields(ic).Inteiro() == k; })) {
    Registra();
    return true;
  }
  mostrado_.reset();
  Renova();  // back where the register stood
  return false;
}

// Returns empty text when no row is shown or the shown row no longer exists.
QString Cadastro::NomeMostrado() {
  if (!VaiParaMostrado()) return {};
  return rs_.Fields(IndiceNome()).Texto();
}

// The new row's key, read by Registra after Update, becomes both the remembered place and the
// shown row, and is returned.
qint64 Cadastro::Adiciona(const std::function<void(Recordset&)>& campos) {
  Renova();
  rs_.AddNew();
  try {
    campos(rs_);
    rs_.Update();
  } catch (...) {
    rs_.CancelUpdate();  // nothing half-set is written by a later move
    throw;
  }
  Registra();
  mostrado_ = chaveLugar_;
  return chaveLugar_;
}

// When the shown row cannot be found, throws the same error number and text as a missing current
// row. A failing field setter or Update cancels the edit and rethrows.
void Cadastro::AlteraMostrado(const std::function<void(Recordset&)>& campos) {
  if (!VaiParaMostrado())
    throw ErroBanco(3021, "BOF ou EOF é verdadeiro, ou o registro atual foi excluído. A operação requer um registro atual.",
                    "ADODB.Recordset");
  try {
    campos(rs_);
    rs_.Update();
  } catch (...) {
    rs_.CancelUpdate();
    throw;
  }
}

// Nothing happens when the shown row is gone. After the delete, the cursor goes to the first row,
// or to the row before the deleted one, falling back to the first row when none is before it.
void Cadastro::ExcluiMostrado(bool irParaPrimeiro) {
  if (!VaiParaMostrado()) return;
  rs_.Delete();
  mostrado_.reset();
  if (irParaPrimeiro) {
    rs_.MoveFirst();
  } else {
    rs_.MovePrevious();
    if (rs_.Bof()) rs_.MoveFirst();
  }
  Registra();
}

// True means the deletion must not go on: a table with exactly one row keeps it, and the message
// says to rename it instead.
bool Cadastro::RecusaExcluirUltimo() {
  if (Total() != 1) return false;
  MsgBox(Cadastros::TextoUltimoRegistro(), Icone::Informacao, QStringLiteral("Atenção"));
  return true;
}

// ---------------------------------------------------------------- helpers

namespace {
// Turns the text into upper case as it is typed or set.
class ValidaMaiusculas : public QValidator {
 public:
  using QValidator::QValidator;
  // Every text is accepted; typing is never rejected, only raised to upper case.
  State validate(QString& texto, int&) const override {
    texto = texto.toUpper();
    return Acceptable;
  }
};

// Money boxes drop paste and cut, and Backspace empties the whole box. Typed text passes only as
// ASCII digits, commas and spaces. When the box loses focus, its text is rewritten in currency
// form if Moeda::Converte can read it; unreadable text stays as typed.
class FiltroDinheiro : public QObject {
 public:
  explicit FiltroDinheiro(QLineEdit* campo) : QObject(campo), campo_(campo) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      if (k->matches(QKeySequence::Paste) || k->matches(QKeySequence::Cut)) return true;
      if (k->key() == Qt::Key_Backspace) {
        campo_->clear();
        return false;  // and then acts on the empty box
      }
      if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) return false;
      const QString t = k->text();
      if (t.isEmpty()) return false;  // arrows, Delete, Home, Tab...
      for (const QChar c : t)
        if (!(c.isDigit() && c.unicode() < 128) && c != QLatin1Char(',') && c != QLatin1Char(' ')) return true;
      return false;
    }
    if (e->type() == QEvent::FocusOut) {
      const QString t = campo_->text();
      if (!t.isEmpty())
        if (auto m = Moeda::Converte(t)) campo_->setText(m->FormatoMoeda());
    }
    return false;
  }

 private:
  QLineEdit* campo_;
};

// While the box has focus it is light yellow if the callback exists and returns true, and light
// green otherwise. It turns light green again when the focus leaves.
class FiltroCor : public QObject {
 public:
  FiltroCor(QLineEdit* campo, std::function<bool()> amarelo) : QObject(campo), campo_(campo), amarelo_(std::move(amarelo)) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::FocusIn)
      Cadastros::DefineCor(campo_, amarelo_ && amarelo_() ? Cadastros::kAmareloClaro : Cadastros::kVerdeClaro);
    else if (e->type() == QEvent::FocusOut)
      Cadastros::DefineCor(campo_, Cadastros::kVerdeClaro);
    return false;
  }

 private:
  QLineEdit* campo_;
  std::function<bool()> amarelo_;
};
}  // namespace

namespace Cadastros {
QString TextoUltimoRegistro() {
  return QStringLiteral("Não é possível excluir o registro\r\naltere o nome e aproveite o codigo");
}

// Rounds to the nearest whole value: 7 gives 0, 8 gives 1, and 3600 gives 240.
int Pixels(int twips) { return (twips + 7) / 15; }

void DefineCor(QWidget* campo, const QColor& cor) {
  QPalette p = campo->palette();
  p.setColor(QPalette::Base, cor);
  campo->setPalette(p);
}

// The validator has the box as its parent and is deleted with it.
void Maiusculas(QLineEdit* campo) { campo->setValidator(new ValidaMaiusculas(campo)); }

void CampoDinheiro(QLineEdit* campo) {
  campo->setContextMenuPolicy(Qt::NoContextMenu);
  // The filter has the box as its parent, so each call adds one more filter that lives as long as
  // the box.
  campo->installEventFilter(new FiltroDinheiro(campo));
}

void CorDeEntrada(QLineEdit* campo, std::function<bool()> amarelo) {
  campo->installEventFilter(new FiltroCor(campo, std::move(amarelo)));
}
}  // namespace Cadastros

// ---------------------------------------------------------------- JanelaCadastro

JanelaCadastro::JanelaCadastro(const QString& tabela, const QString& colunaChave, const QString& colunaNome,
                               Cadastro::Navegacao nav, int botaoFechar, bool escFecha)
    : QWidget(nullptr), cad_(tabela, colunaChave, colunaNome, nav), botaoFechar_(botaoFechar), escFecha_(escFecha) {
  // The window is deleted when closed, which is why eventFilter guards itself with a QPointer
  // after a click.
  setAttribute(Qt::WA_DeleteOnClose);
  // Fixed tool-window border: a title and a close box, no minimise or maximise.
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

// Buttons are found by index in BT and by the object name BTn; a click always calls BT_Click with
// that index.
QPushButton* JanelaCadastro::CriaBotao(int indice, const QString& texto) {
  auto* b = new QPushButton(texto, this);
  b->setObjectName(QStringLiteral("BT%1").arg(indice));
  switch (indice) {
    case 7: b->setToolTip(QStringLiteral("PROXIMO REGISTRO")); break;
    case 8: b->setToolTip(QStringLiteral("REGISTRO ANTERIOR")); break;
    case 10: b->setToolTip(QStringLiteral("ULTIMO REGISTRO")); break;
    default: break;
  }
  BT.at(indice) = b;
  connect(b, &QPushButton::clicked, this, [this, indice]() { BT_Click(indice); });
  return b;
}

// Arguments are in twips and converted by Pixels. The position is kept for showEvent, which places
// the MDI frame there.
void JanelaCadastro::DefineGeometria(int topo, int esquerda, int altura, int largura) {
  posicao_ = QPoint(Cadastros::Pixels(esquerda), Cadastros::Pixels(topo));
  QSize tamanho(Cadastros::Pixels(largura), Cadastros::Pixels(altura));
  // Never smaller than the controls need with this screen's fonts.
  tamanho = tamanho.expandedTo(minimumSizeHint());
  setFixedSize(tamanho);
  move(posicao_);
}

// When the window is placed in an MDI area, its frame gets the same fixed border as the
// stand-alone window.
bool JanelaCadastro::event(QEvent* e) {
  if (e->type() == QEvent::ParentChange)
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
      // As a child of the main window: a title and a close box, no minimise
      // or maximise, and no resizing.
      sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint);
      sub->setOption(QMdiSubWindow::RubberBandResize, false);
    }
  return QWidget::event(e);
}

// The frame is sized to its content once and then fixed, so its border cannot resize it either.
void JanelaCadastro::showEvent(QShowEvent* e) {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    sub->move(posicao_);
    sub->adjustSize();
    sub->setFixedSize(sub->size());
  }
  QWidget::showEvent(e);
}

// Only the buttons 7 to 10 that were created are touched.
void JanelaCadastro::HabilitaNavegacao(bool sim) {
  for (int i = 7; i <= 10; ++i)
    if (BT[i]) BT[i]->setEnabled(sim);
}

// Must be called after all controls exist: a widget created later gets no filter, and its keys are
// not handled here.
void JanelaCadastro::InstalaTeclado() {
  installEventFilter(this);
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

bool JanelaCadastro::eventFilter(QObject* alvo, QEvent* e) {
  if (e->type() != QEvent::KeyPress) return QWidget::eventFilter(alvo, e);
  // A key a control leaves unused travels on to its parents: act on it once,
  // where it was first delivered (the control with the focus).
  if (!alvo->isWidgetType() || !static_cast<QWidget*>(alvo)->hasFocus()) return QWidget::eventFilter(alvo, e);
  auto* k = static_cast<QKeyEvent*>(e);
  // Esc closes the window only when it was built with escFecha.
  if (k->key() == Qt::Key_Escape && escFecha_) {
    close();
    return true;
  }
  if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
    if (auto* b = qobject_cast<QPushButton*>(alvo)) {
      // Enter on a button presses it, then moves on as Tab would.
      QPointer<QWidget> eu(this);
      b->click();
      if (eu && b->hasFocus()) focusNextPrevChild(true);
      return true;
    }
    focusNextPrevChild(true);
    return false;  // the key itself goes on to the control
  }
  return QWidget::eventFilter(alvo, e);
}

// An index out of range, or one with no button, is ignored. The cursor is reopened before each
// action, so the command works on current data. Any exception is logged with the origin and text
// that TextosErro gives for that button.
void JanelaCadastro::BT_Click(int indice) {
  if (indice < 0 || indice >= static_cast<int>(BT.size()) || !BT[indice]) return;
  if (indice == botaoFechar_) {
    close();
    return;
  }
  try {
    cad_.Renova();
    if (indice >= 7) {
      cad_.Navega(indice);
      MostraDados();
    } else {
      Comando(indice);
    }
  } catch (...) {
    const auto [origem, texto] = TextosErro(indice);
    GravaErros::TrataErro(origem, texto);
  }
}

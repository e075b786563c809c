#include "Cadastro.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>
#include <algorithm>
#include <memory>

#include "Dialogos.h"
#include "Caixas.h"
#include "ConectaADO.h"
#include "EntradaTexto.h"
#include "Foco.h"
#include "GravaErros.h"
#include "ModFormata.h"
#include "Moeda.h"

// ---------------------------------------------------------------- Cadastro

Cadastro::Cadastro(QString tabela, QString colunaChave, QString colunaNome, Navegacao nav)
    : tabela_(std::move(tabela)), chave_(std::move(colunaChave)), nome_(std::move(colunaNome)), nav_(nav) {
  // Table and column names come from the code, never from typed text.
  sql_ = QStringLiteral("Select * From %1 Order By %2").arg(tabela_, chave_);
}

int Cadastro::IndiceChave() { return rs_.IndiceColuna(chave_); }
int Cadastro::IndiceNome() { return rs_.IndiceColuna(nome_); }
qint64 Cadastro::ChaveAtual() { return rs_.Fields(IndiceChave()).Inteiro(); }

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

void Cadastro::Abre() {
  lugar_ = Lugar::Antes;
  mostrado_.reset();
  rs_.Open(sql_, Conexao);
  Registra();
}

void Cadastro::Renova() {
  rs_.Open(sql_, Conexao);
  switch (lugar_) {
    case Lugar::Antes:
      if (!rs_.Eof()) rs_.MovePrevious();  // the first row is current after opening
      break;
    case Lugar::Depois:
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

Recordset& Cadastro::Atual() {
  if (!rs_.Aberto()) Renova();
  return rs_;
}

bool Cadastro::Bof() { return Atual().Bof(); }
bool Cadastro::Eof() { return Atual().Eof(); }
int Cadastro::Total() { return Atual().RecordCount(); }

void Cadastro::Navega(int botao) {
  Recordset& rs = Atual();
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
  } else if (nav_ == Navegacao::Ajustada) {
    switch (botao) {
      case 7:
        if (rs.Eof()) break;
        rs.MoveNext();
        if (rs.Eof()) rs.MoveLast();
        break;
      case 8:
        if (rs.Bof()) break;
        rs.MovePrevious();
        if (rs.Bof()) rs.MoveFirst();
        break;
      case 9:
        if (!rs.Bof()) rs.MoveFirst();
        break;
      case 10:
        if (!rs.Eof()) rs.MoveLast();
        break;
      default: return;
    }
  } else {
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
  if (!daAtual || rs.Bof()) rs.MoveFirst();
  const int in = IndiceNome();
  const bool achou =
      rs.FindIf([in, &texto](Recordset& r) { return r.Fields(in).Texto().startsWith(texto, Qt::CaseInsensitive); }, false);
  Registra();
  return achou;
}

bool Cadastro::LocalizaNome(const QString& nome) {
  Recordset& rs = Atual();
  const int in = IndiceNome();
  const bool achou =
      rs.FindIf([in, &nome](Recordset& r) { return r.Fields(in).Texto().compare(nome, Qt::CaseInsensitive) == 0; });
  Registra();
  return achou;
}

std::optional<qint64> Cadastro::ProximoCodigo() {
  Recordset& rs = Atual();
  if (rs.RecordCount() == 0) return std::nullopt;
  rs.MoveLast();
  Registra();
  // The database never gives a code twice, also after the highest row was
  // deleted; its counter tells the next one.
  const QVariant seq = Conexao.Valor(QStringLiteral("Select seq From sqlite_sequence Where name = ?"), {tabela_});
  return std::max(ChaveAtual(), seq.isNull() ? 0 : seq.toLongLong()) + 1;
}

void Cadastro::MarcaMostrado() {
  Recordset& rs = Atual();
  if (rs.Bof() || rs.Eof()) return;
  mostrado_ = ChaveAtual();
}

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

QString Cadastro::NomeMostrado() {
  if (!VaiParaMostrado()) return {};
  return rs_.Fields(IndiceNome()).Texto();
}

bool Cadastro::LeMostrado(Recordset& rs) const {
  if (!mostrado_) return false;
  // Table and column names come from the code; the key is bound.
  rs.Open(QStringLiteral("Select * From %1 Where %2 = ?").arg(tabela_, chave_), Conexao,
          {static_cast<long long>(*mostrado_)});
  return !rs.Eof();
}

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

void Cadastro::ExcluiMostrado(bool irParaPrimeiro) {
  if (!VaiParaMostrado()) return;
  rs_.Delete();
  mostrado_.reset();
  if (irParaPrimeiro)
    rs_.MoveFirst();
  else
    rs_.MovePrevious();
  Registra();
}

bool Cadastro::RecusaExcluirUltimo() {
  if (Total() != 1) return false;
  MsgBox(Cadastros::TextoUltimoRegistro(), Icone::Informacao, QStringLiteral("Atenção"));
  return true;
}

// ---------------------------------------------------------------- helpers

namespace {
class FiltroDinheiro : public QObject {
 public:
  explicit FiltroDinheiro(QLineEdit* campo) : QObject(campo), campo_(campo) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      // A paste passes through the box's rules; a cut takes nothing in.
      if (k->matches(QKeySequence::Paste)) return false;
      if (k->matches(QKeySequence::Cut)) return true;
      if (k->key() == Qt::Key_Backspace) {
        campo_->clear();
        return false;  // and then acts on the empty box
      }
      if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) return false;
      // Tab and Shift+Tab leave the box as in any other.
      if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) return false;
      const QString t = k->text();
      if (t.isEmpty()) return false;  // arrows, Delete, Home, Tab...
      for (const QChar c : t)
        if (!Cadastros::CaractereDinheiro(c)) return true;
      return false;
    }
    // Only a leaving inside the window: going over to another window leaves
    // a half-typed amount as it is, for the digits typed after coming back.
    if (e->type() == QEvent::FocusOut && Foco::Saida(e)) {
      const QString t = campo_->text();
      if (!t.isEmpty())
        if (auto m = Moeda::Converte(t)) campo_->setText(m->FormatoMoeda());
    }
    return false;
  }

 private:
  QLineEdit* campo_;
};

class FiltroCor : public QObject {
 public:
  FiltroCor(QLineEdit* campo, std::function<bool()> amarelo) : QObject(campo), campo_(campo), amarelo_(std::move(amarelo)) {}
  bool eventFilter(QObject*, QEvent* e) override {
    // Entering and leaving inside the window: a box left for another window
    // keeps its colour until the attendant goes on elsewhere in its window.
    if (e->type() == QEvent::FocusIn && Foco::Chegada(e))
      Cadastros::DefineCor(campo_, amarelo_ && amarelo_() ? Cadastros::kAmareloClaro : Cadastros::kVerdeClaro);
    else if (e->type() == QEvent::FocusOut && Foco::Saida(e))
      Cadastros::DefineCor(campo_, Cadastros::kVerdeClaro);
    return false;
  }

 private:
  QLineEdit* campo_;
  std::function<bool()> amarelo_;
};

const QString kAtivo = QStringLiteral("ATIVO");
const QString kInativo = QStringLiteral("INATIVO");
}  // namespace

namespace Cadastros {
QString TextoUltimoRegistro() {
  return QStringLiteral("Não é possível excluir o registro\r\naltere o nome e aproveite o codigo");
}

int Pixels(int twips) { return (twips + 7) / 15; }

void DefineCor(QWidget* campo, const QColor& cor) {
  QPalette p = campo->palette();
  p.setColor(QPalette::Base, cor);
  campo->setPalette(p);
}

QLineEdit* CriaCampo(QWidget* pai, const QString& nome, const QColor& cor, int tamanho, Qt::Alignment alinhamento) {
  auto* campo = new QLineEdit(pai);
  campo->setObjectName(nome);
  if (tamanho > 0) campo->setMaxLength(tamanho);
  campo->setAlignment(alinhamento);
  DefineCor(campo, cor);
  return campo;
}

void Maiusculas(QLineEdit* campo) { EntradaTexto::Aplica(campo, {.maiusculas = true}); }

bool CaractereDinheiro(QChar c) {
  return (c.isDigit() && c.unicode() < 128) || c == QLatin1Char(',') || c == QLatin1Char(' ');
}

void CampoDinheiro(QLineEdit* campo) {
  campo->setContextMenuPolicy(Qt::NoContextMenu);
  EntradaTexto::Aplica(campo, {.aceita = CaractereDinheiro});
  campo->installEventFilter(new FiltroDinheiro(campo));
}

void CorDeEntrada(QLineEdit* campo, std::function<bool()> amarelo) {
  campo->installEventFilter(new FiltroCor(campo, std::move(amarelo)));
}

std::pair<QString, QString> TextosErro(int indice, const QString& origem, const QString& texto) {
  return {QStringLiteral("Evento click BT%1 em ").arg(indice) + origem,
          QStringLiteral("Verifique evento click BT%1 em ").arg(indice) + texto};
}

QComboBox* CriaStatus(QWidget* pai) {
  auto* status = new QComboBox(pai);
  status->setObjectName(QStringLiteral("cboStatus"));
  status->setEditable(true);
  status->setInsertPolicy(QComboBox::NoInsert);
  status->setCompleter(nullptr);  // what is typed stays as typed
  // The shared text rules, letters in upper case, given here: the combo box
  // hands its keys and focus to its line edit past the line edit's event
  // filters, so the rules could not put themselves back in front of a
  // validator set after them.
  EntradaTexto::Aplica(status->lineEdit(), {.maiusculas = true});
  DefineCor(status, kVerdeClaro);
  DefineCor(status->lineEdit(), kVerdeClaro);
  status->addItems({kAtivo, kInativo});
  status->setCurrentIndex(0);
  return status;
}

bool StatusValido(QComboBox* status) {
  const QString texto = status->currentText();
  if (texto == kAtivo || texto == kInativo) return true;
  MsgBox(QStringLiteral("Campo Status deve ser ATIVO ou INATIVO"), Icone::Informacao, QStringLiteral("Atenção"));
  status->setFocus();
  return false;
}

std::optional<QDate> DataDoCampo(QLineEdit* campo, const QString& rotulo) {
  if (auto d = ModFormata::LeData(campo->text())) return d;
  MsgBox(QStringLiteral("Digite uma data valida no campo ") + rotulo + QLatin1Char('.'), Icone::Informacao,
         QStringLiteral("Atenção"));
  campo->setFocus();
  return std::nullopt;
}

bool ValorGrandeDemais(QLineEdit* campo, const QString& rotulo) {
  if (!Moeda::GrandeDemais(campo->text())) return false;
  MsgBox(QStringLiteral("Valor grande demais no campo ") + rotulo + QLatin1Char('.'), Icone::Informacao,
         QStringLiteral("Atenção"));
  campo->setFocus();
  return true;
}

LimiteDigitado::LimiteDigitado(QLineEdit* caixa, int limite) : QValidator(caixa), limite_(limite) {
  QObject::connect(caixa, &QLineEdit::textChanged, this, [this](const QString& t) { tamanho_ = t.size(); });
}

QValidator::State LimiteDigitado::validate(QString& texto, int&) const {
  if (texto.size() <= limite_ || texto.size() < tamanho_) return Acceptable;
  const auto v = Moeda::Converte(texto);
  return v && v->FormatoMoeda() == texto ? Acceptable : Invalid;
}

// ---------------------------------------------------------------- the row shown

QString TextoDaCaixa(const QWidget* caixa) {
  if (const auto* t = qobject_cast<const QLineEdit*>(caixa)) return t->text();
  if (const auto* c = qobject_cast<const QComboBox*>(caixa)) return c->currentText();
  if (const auto* k = qobject_cast<const QCheckBox*>(caixa)) return TextoLogico(k->isChecked());
  return {};
}

void PoeNaCaixa(QWidget* caixa, const QString& texto) {
  if (auto* t = qobject_cast<QLineEdit*>(caixa)) {
    const bool inteiro = t->hasFocus() && (t->text().isEmpty() || t->selectedText() == t->text());
    t->setText(texto);
    if (inteiro) t->selectAll();
  } else if (auto* c = qobject_cast<QComboBox*>(caixa)) {
    c->setEditText(texto);
  } else if (auto* k = qobject_cast<QCheckBox*>(caixa)) {
    k->setChecked(texto == TextoLogico(true));
  }
}

void FocoParaRedigitar(QWidget* caixa) {
  if (!caixa) return;
  caixa->setFocus();
  if (auto* t = qobject_cast<QLineEdit*>(caixa)) GravaErros::SelecionaTexto(t);
}

QString TextoRegistroExcluido() {
  return QStringLiteral("Este registro não existe mais: foi excluído em outra janela. Nada foi gravado.");
}

QString TextoAlteradoEmOutraJanela(const QStringList& rotulos) {
  QString nomes = rotulos.value(0);
  for (qsizetype i = 1; i < rotulos.size(); ++i)
    nomes += (i + 1 == rotulos.size() ? QStringLiteral(" e ") : QStringLiteral(", ")) + rotulos[i];
  if (rotulos.size() == 1)
    return QStringLiteral("O campo ") + nomes +
           QStringLiteral(" foi alterado em outra janela depois que este registro foi mostrado. Nada foi gravado: "
                          "o valor gravado está na tela; confira e digite de novo o que deseja.");
  return QStringLiteral("Os campos ") + nomes +
         QStringLiteral(" foram alterados em outra janela depois que este registro foi mostrado. Nada foi gravado: "
                        "os valores gravados estão na tela; confira e digite de novo o que deseja.");
}

void RegistroMostrado::DefineCaixas(std::vector<QWidget*> caixas, QStringList rotulos) {
  caixas_.assign(caixas.begin(), caixas.end());
  rotulos_ = std::move(rotulos);
}

QStringList RegistroMostrado::Caixas() const {
  QStringList t;
  for (const QPointer<QWidget>& c : caixas_) t << TextoDaCaixa(c);
  return t;
}

void RegistroMostrado::Mostra(const QStringList& linha) {
  for (size_t c = 0; c < caixas_.size(); ++c)
    if (caixas_[c]) PoeNaCaixa(caixas_[c], linha.value(static_cast<qsizetype>(c)));
  Lembra(linha);
}

void RegistroMostrado::Lembra(const QStringList& linha) {
  linha_ = linha;
  mostradas_ = Caixas();
}

void RegistroMostrado::Esquece() {
  linha_.clear();
  mostradas_.clear();
}

void RegistroMostrado::Atualiza(const QStringList& guardado, const QList<int>& tambem) {
  if (Vazio()) {
    Mostra(guardado);
    return;
  }
  // Which boxes the user left alone is decided before any box changes. In
  // column order, as a row is shown, each of them takes the stored text when
  // that changed, and also when filling an earlier box changed it (a price
  // worked out from another): the boxes then read as the row shown afresh.
  const QStringList antes = Caixas();
  std::vector<bool> livre(caixas_.size());
  for (size_t i = 0; i < caixas_.size(); ++i) {
    const int c = static_cast<int>(i);
    livre[i] = tambem.contains(c) || antes.value(c) == mostradas_.value(c);
    if (!livre[i] || !caixas_[i]) continue;
    const QString agora = TextoDaCaixa(caixas_[i]);
    const bool mudou = guardado.value(c) != linha_.value(c) || agora != antes.value(c);
    if ((mudou || tambem.contains(c)) && agora != guardado.value(c)) PoeNaCaixa(caixas_[i], guardado.value(c));
  }
  const QStringList depois = Caixas();
  for (size_t i = 0; i < caixas_.size(); ++i) {
    if (!livre[i]) continue;
    const int c = static_cast<int>(i);
    linha_[c] = guardado.value(c);
    mostradas_[c] = depois.value(c);
  }
}

RegistroMostrado::Confronto RegistroMostrado::Confronta(const QStringList& guardado) {
  // The boxes the user left alone are not written; they show the stored row
  // first, so what is worked out from them is too.
  Atualiza(guardado);
  Confronto r;
  const QStringList agora = Caixas();
  for (qsizetype c = 0; c < agora.size(); ++c) {
    const int coluna = static_cast<int>(c);
    if (!caixas_[c] || agora[c] == guardado.value(c)) continue;  // nothing to write
    if (derivadas_.contains(coluna)) {
      r.gravar << coluna;
    } else if (agora[c] != mostradas_.value(c)) {  // the user changed it
      if (guardado.value(c) != linha_.value(c))
        r.conflitos << coluna;
      else
        r.gravar << coluna;
    }
  }
  return r;
}

QWidget* RegistroMostrado::Recusa(const QStringList& guardado, const QList<int>& conflitos) {
  Atualiza(guardado, conflitos);
  QStringList nomes;
  for (int c : conflitos) nomes << rotulos_.value(c);
  MsgBox(TextoAlteradoEmOutraJanela(nomes), Icone::Informacao, QStringLiteral("Atenção"));
  return conflitos.isEmpty() ? nullptr : caixas_[static_cast<size_t>(conflitos.front())].data();
}

void RegistroMostrado::Gravado(const QStringList& guardado) {
  Atualiza(guardado);
  linha_ = guardado;
  mostradas_ = Caixas();
}

AoVoltar::~AoVoltar() { QObject::disconnect(conexao_); }

void AoVoltar::Define(QWidget* janela, std::function<void()> acao) {
  QObject::disconnect(conexao_);
  auto entrou = std::make_shared<bool>(false);
  conexao_ = QObject::connect(qApp, &QApplication::focusChanged, janela,
                              [janela, entrou, acao = std::move(acao)](QWidget* antes, QWidget* agora) {
                                auto dentro = [janela](const QWidget* w) {
                                  return w && (w == janela || janela->isAncestorOf(w));
                                };
                                if (!dentro(agora) || dentro(antes)) return;
                                if (!*entrou) {
                                  *entrou = true;
                                  return;
                                }
                                if (janela->isVisible()) acao();
                              });
}
}  // namespace Cadastros

// ---------------------------------------------------------------- JanelaCadastro

JanelaCadastro::JanelaCadastro(Definicao d)
    : QWidget(nullptr), cad_(d.tabela, d.colunaChave, d.colunaNome, d.navegacao), def_(std::move(d)) {
  setAttribute(Qt::WA_DeleteOnClose);
  // Fixed tool-window border: a title and a close box, no minimise or maximise.
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  volta_.Define(this, [this] { VoltaAoRegistro(); });
}

QPushButton* JanelaCadastro::CriaBotao(int indice, const QString& texto, std::function<void()> comando) {
  auto* b = new QPushButton(texto, this);
  b->setObjectName(QStringLiteral("BT%1").arg(indice));
  switch (indice) {
    case 7: b->setToolTip(QStringLiteral("PROXIMO REGISTRO")); break;
    case 8: b->setToolTip(QStringLiteral("REGISTRO ANTERIOR")); break;
    case 10: b->setToolTip(QStringLiteral("ULTIMO REGISTRO")); break;
    default: break;
  }
  BT.at(indice) = b;
  comandos_.at(indice) = std::move(comando);
  connect(b, &QPushButton::clicked, this, [this, indice]() { BT_Click(indice); });
  return b;
}

QHBoxLayout* JanelaCadastro::CriaNavegacao() {
  auto* l = new QHBoxLayout;
  l->addWidget(CriaBotao(9, QStringLiteral("|<")));
  l->addWidget(CriaBotao(8, QStringLiteral("<")));
  l->addWidget(CriaBotao(7, QStringLiteral(">")));
  l->addWidget(CriaBotao(10, QStringLiteral(">|")));
  return l;
}

void JanelaCadastro::DefineGeometria(int topo, int esquerda, int altura, int largura) {
  QSize tamanho(Cadastros::Pixels(largura), Cadastros::Pixels(altura));
  // Never smaller than the controls need with this screen's fonts.
  tamanho = tamanho.expandedTo(minimumSizeHint());
  setFixedSize(tamanho);
  move(Cadastros::Pixels(esquerda), Cadastros::Pixels(topo));
}

void JanelaCadastro::Form_Load() {
  DefineGeometria(def_.topo, def_.esquerda, def_.altura, def_.largura);
  ConectaADO::ConectaBanco();
  if (!def_.gravarAoAbrir) BT[3]->setEnabled(false);
  cad_.Abre();
  if (cad_.Bof()) {
    HabilitaNavegacao(false);
  } else {
    HabilitaNavegacao(true);
    MostraDados();
  }
}

void JanelaCadastro::HabilitaNavegacao(bool sim) {
  for (int i = 7; i <= 10; ++i)
    if (BT[i]) BT[i]->setEnabled(sim);
}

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
  if (k->key() == Qt::Key_Escape && def_.escFecha) {
    close();
    return true;
  }
  if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
    if (auto* b = qobject_cast<QPushButton*>(alvo)) {
      // Enter on a button presses it, then moves on as Tab would.
      QPointer<QWidget> eu(this);
      b->click();
      if (eu && b->hasFocus()) {
        Dialogos::FocoPorTeclado(this);
        focusNextPrevChild(true);
      }
      return true;
    }
    Dialogos::FocoPorTeclado(this);
    focusNextPrevChild(true);
    return false;  // the key itself goes on to the control
  }
  return QWidget::eventFilter(alvo, e);
}

void JanelaCadastro::BT_Click(int indice) {
  if (indice < 0 || indice >= static_cast<int>(BT.size()) || !BT[indice]) return;
  if (indice == def_.botaoFechar) {
    close();
    return;
  }
  if (indice < 7 && !comandos_[indice]) return;
  // The boxes a command's own message boxes hand the focus back to are the
  // command's business: being brought forward meanwhile shows nothing.
  const Cadastros::Ocupada ocupada(this, ocupado_);
  try {
    cad_.Renova();
    if (indice >= 7) {
      cad_.Navega(indice);
      MostraDados();
    } else {
      comandos_[indice]();
    }
  } catch (...) {
    const auto [origem, texto] = def_.textosErro(indice);
    GravaErros::TrataErro(origem, texto);
  }
}

void JanelaCadastro::MostraDados() {
  try {
    if (!cad_.NaLinha()) return;
    MostraLinha(cad_.Atual());
    cad_.MarcaMostrado();
  } catch (...) {
    // the boxes keep what they showed
  }
}

// ---------------------------------------------------------------- shared commands

void JanelaCadastro::Localizar() {
  if (def_.exigeLinha && !cad_.NaLinha()) return;
  const QString texto = InputBox(def_.perguntaLocalizar, QStringLiteral("Pesquisa"), QString());
  if (texto.isEmpty()) return;
  if (cad_.LocalizaPrefixo(texto, def_.exigeLinha))
    MostraDados();
  else
    MsgBox(QStringLiteral("Não foi encontrado o registro"), Icone::Informacao, QStringLiteral("Atenção"));
}

void JanelaCadastro::Excluir() {
  if (cad_.RecusaExcluirUltimo()) return;
  if (def_.exigeLinha && !cad_.NaLinha()) return;
  // The question names the stored row that would be deleted. With no stored
  // row shown (an empty table, or the row shown was just deleted) it names
  // what the name box holds, and nothing is deleted.
  const QString guardado = cad_.NomeMostrado();
  const bool haLinha = cad_.Mostrado().has_value();
  const QString nome = haLinha ? guardado : campoNome_->text();
  if (MsgBox(QStringLiteral("Deseja excluir ") + nome + QStringLiteral(" ? "), Icone::Pergunta,
             QStringLiteral("Excluindo..."), Botoes::SimNao) != Resposta::Sim)
    return;
  if (!haLinha) return;
  cad_.ExcluiMostrado(def_.exigeLinha);
  MostraDados();
}

void JanelaCadastro::IniciaInclusao() {
  campoNome_->clear();
  NovoRegistro = true;
  cad_.EsqueceMostrado();
  vista_.Esquece();
  campoNome_->setFocus();
}

bool JanelaCadastro::IniciaEdicao() {
  if (!cad_.VaiParaMostrado()) return false;
  if (vista_.Definido()) vista_.Atualiza(TextosDaLinha(cad_.Atual()));
  return true;
}

void JanelaCadastro::VoltaAoRegistro() {
  if (ocupado_ || NovoRegistro || (BT[3] && BT[3]->isEnabled())) return;
  if (!vista_.Definido() || !cad_.Mostrado()) return;
  // Nothing here may put a box over the window being brought forward: a row
  // that cannot be read leaves the boxes as they were, the error goes to the
  // log only.
  GravaErros::Protege(QStringLiteral("Registro mostrado novamente em ") + cad_.Tabela(), {}, [this] {
    Recordset rs;
    if (cad_.LeMostrado(rs)) {
      vista_.Atualiza(TextosDaLinha(rs));
      return;
    }
    // The row is gone (deleted in another window, a backup restored): the
    // row the register stands on now, or empty boxes with none left.
    MostraOndeEsta();
  });
}

bool JanelaCadastro::MostraOndeEsta() {
  // BT_Click or the caller has opened the register again, on the following
  // row when the one it stood on is gone.
  cad_.EsqueceMostrado();
  cad_.Renova();
  if (cad_.Eof())
    cad_.Navega(8);
  else if (cad_.Bof())
    cad_.Navega(7);
  if (cad_.NaLinha()) {
    MostraDados();
    return true;
  }
  vista_.Esquece();
  if (edicao_.limpa) edicao_.limpa();
  HabilitaNavegacao(false);
  return false;
}

void JanelaCadastro::MostraProximoCodigo(QLineEdit* campo) {
  // Only a preview: the database numbers the new row.
  if (auto codigo = cad_.ProximoCodigo()) campo->setText(QString::number(*codigo));
}

void JanelaCadastro::ModoInclusao(bool sim) {
  for (int i = 0; i <= 2; ++i) BT[i]->setEnabled(!sim);
  BT[3]->setEnabled(sim);
}

bool JanelaCadastro::Preenchido(QLineEdit* campo, const QString& mensagem, bool foco) {
  if (!campo->text().isEmpty()) return true;
  MsgBox(mensagem, Icone::Informacao, QStringLiteral("Atenção"));
  if (foco) campo->setFocus();
  return false;
}

bool JanelaCadastro::NomeRepetido(const QString& mensagem) {
  if (!cad_.LocalizaNome(campoNome_->text())) return false;
  MsgBox(mensagem, Icone::Informacao, QStringLiteral("Atenção"));
  campoNome_->setFocus();
  return true;
}

void JanelaCadastro::GravaNovo(const QString& nomeVazio, const QString& nomeRepetido,
                               const std::function<void(Recordset&)>& campos) {
  if (!Preenchido(campoNome_, nomeVazio)) return;
  if (NomeRepetido(nomeRepetido)) return;
  cad_.Adiciona(campos);
  MostraDados();  // as stored, with the code the database gave the row
  ModoInclusao(false);
  MsgBox(QStringLiteral("Dados gravados com sucesso !"), Icone::Informacao, QStringLiteral("Atenção"));
}

void JanelaCadastro::GravaLinha(const std::function<void(Cadastros::Escrita&)>& campos,
                                const std::function<void()>& botoesGravado) {
  if (NovoRegistro) {
    cad_.Adiciona([&](Recordset& rs) {
      Cadastros::Escrita e(rs);
      campos(e);
    });
  } else {
    // The row shown may be gone since the edit started (deleted in another
    // window, or a backup restored without it): there is nothing to rewrite,
    // which is no error of the program.
    Recordset guardado;
    const bool lido = cad_.LeMostrado(guardado);
    if (cad_.Mostrado() && !lido) {
      MsgBox(Cadastros::TextoRegistroExcluido(), Icone::Informacao, QStringLiteral("Atenção"));
      EncerraEdicao();
      return;
    }
    // Every column, in a register that does not compare; otherwise only the
    // columns the user changed, measured against the row as stored now. A
    // save with no stored row shown is refused by the rewrite itself.
    std::function<bool(int)> grava;
    QStringList textos;
    if (lido && vista_.Definido() && !vista_.Vazio()) textos = TextosDaLinha(guardado);
    if (!textos.isEmpty()) {
      const Cadastros::RegistroMostrado::Confronto c = vista_.Confronta(textos);
      if (!c.conflitos.isEmpty()) {
        Cadastros::FocoParaRedigitar(vista_.Recusa(textos, c.conflitos));
        return;
      }
      grava = [gravar = c.gravar](int coluna) { return gravar.contains(coluna); };
    }
    cad_.AlteraMostrado([&](Recordset& rs) {
      Cadastros::Escrita e(rs, grava);
      campos(e);
    });
  }
  botoesGravado();
  MsgBox(QStringLiteral("Os dados foram gravados com sucesso ! "), Icone::Informacao, QStringLiteral("Gravando.."));
  NovoRegistro = false;
  ConectaADO::ConectaBanco();
  // The register stays on the saved row and shows it as stored.
  MostraDados();
}

void JanelaCadastro::EncerraEdicao() {
  NovoRegistro = false;
  // Where the register stands, as stored now.
  const bool linha = MostraOndeEsta();
  if (edicao_.navegando) edicao_.navegando();
  if (!linha) HabilitaNavegacao(false);
}

void JanelaCadastro::CriaBotoesEdicao(QBoxLayout* l, const ComandosEdicao& c) {
  edicao_ = c;
  l->addWidget(CriaBotao(0, QStringLiteral("&Adicionar"), c.adicionar));
  l->addWidget(CriaBotao(1, QStringLiteral("A&lterar"), c.alterar));
  l->addWidget(CriaBotao(2, QStringLiteral("&Excluir"), [this] { Excluir(); }));
  l->addWidget(CriaBotao(3, QStringLiteral("&Gravar"), c.gravar));
  l->addWidget(CriaBotao(4, QStringLiteral("Local&izar"), [this] { Localizar(); }));
  l->addWidget(CriaBotao(5, QStringLiteral("&Cancelar"), c.cancelar));
  l->addWidget(CriaBotao(6, QStringLiteral("&Fechar")));
}

void JanelaCadastro::IniciaInclusaoAmarela(QLineEdit* campoCodigo) {
  IniciaInclusao();
  if (campoNome_->hasFocus()) Cadastros::DefineCor(campoNome_, Cadastros::kAmareloClaro);
  MostraProximoCodigo(campoCodigo);
}

void JanelaCadastro::DefineBotoesEdicao(bool edicao, bool cancelar) {
  for (int i : {0, 1, 2, 4}) BT[i]->setEnabled(!edicao);
  BT[3]->setEnabled(edicao);
  BT[5]->setEnabled(edicao || cancelar);
  BT[6]->setEnabled(true);
  HabilitaNavegacao(!edicao);
}

bool JanelaCadastro::JaCadastrado(const QString& coluna, QLineEdit* campo, const QString& mensagem) {
  // Table and column names come from the code, never from typed text.
  const QString sql = QStringLiteral("Select Count(*) From %1 Where %2 = ?").arg(cad_.Tabela(), coluna);
  if (Conexao.Valor(sql, {campo->text()}).toLongLong() == 0) return false;
  MsgBox(mensagem, Icone::Informacao, QStringLiteral("Atenção"));
  campo->setFocus();
  return true;
}

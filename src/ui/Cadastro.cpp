#include "Cadastro.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>
#include <algorithm>

#include "Dialogos.h"
#include "Caixas.h"
#include "ConectaADO.h"
#include "EntradaTexto.h"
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
}  // namespace Cadastros

// ---------------------------------------------------------------- JanelaCadastro

JanelaCadastro::JanelaCadastro(Definicao d)
    : QWidget(nullptr), cad_(d.tabela, d.colunaChave, d.colunaNome, d.navegacao), def_(std::move(d)) {
  setAttribute(Qt::WA_DeleteOnClose);
  // Fixed tool-window border: a title and a close box, no minimise or maximise.
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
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
  campoNome_->setFocus();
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

void JanelaCadastro::GravaLinha(const std::function<void(Recordset&)>& campos,
                                const std::function<void()>& botoesGravado) {
  if (NovoRegistro)
    cad_.Adiciona(campos);
  else
    cad_.AlteraMostrado(campos);
  botoesGravado();
  MsgBox(QStringLiteral("Os dados foram gravados com sucesso ! "), Icone::Informacao, QStringLiteral("Gravando.."));
  NovoRegistro = false;
  ConectaADO::ConectaBanco();
  // The register stays on the saved row and shows it as stored.
  MostraDados();
}

void JanelaCadastro::CriaBotoesEdicao(QBoxLayout* l, const ComandosEdicao& c) {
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

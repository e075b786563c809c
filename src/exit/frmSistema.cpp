#include "frmSistema.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>
#include <optional>
#include <stdexcept>

#include "ArquivoSeguro.h"
#include "AuxJanelas.h"
#include "AvisoEmpresa.h"
#include "Banco.h"
#include "Cadastro.h"
#include "Caixas.h"
#include "ConectaADO.h"
#include "Config.h"
#include "Dialogos.h"
#include "Foco.h"
#include "GravaErros.h"
#include "Janelas.h"
#include "ModAcesso.h"
#include "ModFormata.h"
#include "Moeda.h"

namespace {
// Columns of Empresa by position.
constexpr int kColTolerancia = 26;
constexpr int kColunas = 35;

// The column each box writes: TX 0 to 21 write #0 to #21, TX 22 to 24
// write #31 to #33.
int ColunaDoCampo(int n) { return n <= 21 ? n : n + 9; }

bool EhDinheiro(int n) { return n >= 6; }

struct DefCampo {
  const char* legenda;
  int tamanho;
};
// Captions and the most characters the operator can type, by box number.
const DefCampo kCampos[25] = {
    {"Nome Empresa", 35},     {"Endereço", 40},       {"Fone Comercial", 30},   {"CNPJ", 30},
    {"Mensagem", 35},         {"2º Mensagem", 35},    {"Diaria Normal", 15},    {"Diaria V.Médios", 10},
    {"Diaria V.Pesados", 10}, {"1/2 Hora", 10},       {"1º Hora", 10},          {"Hora Adicional", 10},
    {"1º Hora", 10},          {"Hora Adicional", 10}, {"1º Hora", 10},          {"Hora Adicional", 10},
    {"1º Hora", 10},          {"Hora Adicional", 10}, {"1º Hora", 10},          {"Hora Adicional", 10},
    {"1º Hora", 10},          {"Hora Adicional", 10}, {"1º Hora", 10},          {"Hora Adicional", 10},
    {"15 Minutos", 10}};

const char* const kMensagens[25] = {
    "Campo Empresa é obrigatório",
    "Campo Endereço é obrigatório",
    "Campo Telefone é obrigatório",
    "Campo CNPJ é obrigatório",
    "Campo Mensagem é obrigatorio.",
    "Campo 2º Mensagem é obrigatório.",
    "Campo Valor Diaria Normal é obrigatório.",
    "Campo Diaria V.medios é obrigatório.",
    "Campo Diaria V.Pesado é obrigatório.",
    "Campo 1/2 Hora é obrigatório.",
    "Campo 1º Hora Normal é obrigatório.",
    "Campo Hora Adicional é obrigatório.",
    "Campo 1º Hora Fim de semana obrigatório.",
    "Campo Hora adicional é obrigatório.",
    "Campo 1º Hora noite é obrigatório.",
    "Campo Hora Adicional é obrigatório.",
    "Campo 1º Convenio é obrigatório.",
    "Campo Hora Adicional é obrigatório.",
    "Campo 1º Hora V.medio é obrigatório.",
    "Campo Hora Adicional é obrigatório.",
    "Campo 1º Hora V.Pesado é obrigatório.",
    "Campo Hora Adicional é obrigatório.",
    "Campo 1º Hora  é obrigatório.",
    "Campo Hora Adicional é obrigatório.",
    "Campo 15 minutos é obrigatório.",
};

// A failure of the save with the reason that the error log records.
[[noreturn]] void Falha(const QString& descricao) { throw ErroBanco(13, descricao, QStringLiteral("frmSistema")); }

// The tolerance as the fee engine reads it: whole minutes from 0 up.
std::optional<qint64> Tolerancia(const QString& texto) {
  const QString t = texto.trimmed();
  if (t.isEmpty()) return std::nullopt;
  for (const QChar c : t)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
  bool ok = false;
  const qint64 n = t.toLongLong(&ok);
  return ok && n <= 0x7FFFFFFF ? std::optional<qint64>(n) : std::nullopt;
}
}  // namespace

frmSistema::DialogoArquivo frmSistema::Cdlg = [](QWidget* pai, const QString& titulo, const QString& filtro) {
  return QFileDialog::getOpenFileName(pai, titulo, QString(), filtro);
};

QString frmSistema::MensagemVazio(int n) { return QString::fromUtf8(kMensagens[n]); }

frmSistema::frmSistema() {
  MontaTela();
  Form_Load();
}

void frmSistema::MontaTela() {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Configuração Sistema"));
  // Fixed tool-window frame with a close box, no minimise or maximise.
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  for (int n = 0; n < 25; ++n) {
    auto* t = new QLineEdit(this);
    t->setObjectName(QStringLiteral("TX%1").arg(n));
    if (EhDinheiro(n)) {
      t->setMaxLength(32767);
      t->setValidator(new Cadastros::LimiteDigitado(t, kCampos[n].tamanho));
    } else {
      t->setMaxLength(kCampos[n].tamanho);
    }
    Cadastros::DefineCor(t, Cadastros::kVerdeClaro);
    TX[n] = t;
    auto* l = new QLabel(QString::fromUtf8(kCampos[n].legenda), this);
    l->setObjectName(QStringLiteral("LB%1").arg(n));
    l->setBuddy(t);
    LB[n] = l;
  }
  for (int n : {0, 1, 4, 5}) Cadastros::Maiusculas(TX[n]);
  ModFormata::FiltraTeclas(TX[2], QStringLiteral("-"));
  ModFormata::InsereHifenFone(TX[2]);
  TX[2]->setAlignment(Qt::AlignCenter);
  ModFormata::FiltraTeclas(TX[3], QStringLiteral("/-"));
  for (int n = 6; n < 25; ++n) {
    ModFormata::FiltraTeclas(TX[n], QStringLiteral(","));
    TX[n]->setAlignment(Qt::AlignCenter);
  }
  // The two worked-out prices cannot be typed into (Backspace still empties them).
  TX[9]->setReadOnly(true);
  TX[24]->setReadOnly(true);
  for (int n = 0; n < 25; ++n) connect(TX[n], &QLineEdit::textChanged, this, [this, n] { TX_Change(n); });

  auto chk = [this](const char* nome, const char* legenda) {
    auto* c = new QCheckBox(QString::fromUtf8(legenda), this);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
  };
  ChkMeiaHora = chk("ChkMeiaHora", "1/2 Hora");
  ChkDiaNormal = chk("ChkDiaNormal", "Dias Normais");
  ChkFimSemana = chk("ChkFimSemana", "Fim de Semana");
  ChkNoite = chk("ChkNoite", "Noite");
  ChkSom = chk("ChkSom", "Ativar Som Entrada");
  ChkConvenio = chk("ChkConvenio", "Convenio");
  ChkVaga = chk("ChkVaga", "Imprimir Vaga no ticket");
  chkQuinzeMinutos = chk("chkQuinzeMinutos", "15 Minutos");
  ChkCobranca = chk("ChkCobranca", "Habilitar Cobrança");
  ChkDiaNormal->setEnabled(false);
  CboTolera = new QComboBox(this);
  CboTolera->setObjectName(QStringLiteral("CboTolera"));
  CboTolera->setEditable(true);
  CboTolera->setInsertPolicy(QComboBox::NoInsert);
  Dialogos::PintaVerde(CboTolera);
  Dialogos::PintaVerde(CboTolera->lineEdit());

  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));

  // "Dados da Empresa"
  auto* empresa = new QWidget;
  {
    auto* g = new QGridLayout(empresa);
    auto par = [&](int n, int linha, int coluna, int largura) {
      g->addWidget(LB[n], linha, coluna, 1, largura);
      g->addWidget(TX[n], linha + 1, coluna, 1, largura);
    };
    par(0, 0, 0, 2);
    par(1, 2, 0, 1);
    par(2, 2, 1, 1);
    par(3, 4, 0, 1);
    par(4, 4, 1, 1);
    par(5, 6, 0, 2);
    g->setRowStretch(8, 1);
  }
  // A framed group of prices: its heading, then the first-period and the
  // additional-period boxes with their labels.
  auto grupo = [this](QHBoxLayout* grupos, QWidget* cabeca, int primeira, int adicional) {
    auto* caixa = new QGroupBox(this);
    auto* g = new QVBoxLayout(caixa);
    g->addWidget(cabeca);
    for (int n : {primeira, adicional}) {
      g->addWidget(LB[n]);
      g->addWidget(TX[n]);
    }
    grupos->addWidget(caixa);
  };
  // "Tarifas"
  auto* tarifas = new QWidget;
  {
    auto* v = new QVBoxLayout(tarifas);
    auto* topo = new QGridLayout;
    for (int n : {6, 7, 8}) {
      topo->addWidget(LB[n], 0, n - 6);
      topo->addWidget(TX[n], 1, n - 6);
    }
    LB[24]->hide();  // the fifteen-minute switch heads its price
    topo->addWidget(chkQuinzeMinutos, 0, 3);
    topo->addWidget(TX[24], 1, 3);
    LB[9]->hide();  // the half-hour switch heads its price
    topo->addWidget(ChkMeiaHora, 0, 4);
    topo->addWidget(TX[9], 1, 4);
    v->addLayout(topo);
    auto* grupos = new QHBoxLayout;
    grupo(grupos, ChkDiaNormal, 10, 11);
    grupo(grupos, ChkFimSemana, 12, 13);
    grupo(grupos, ChkNoite, 14, 15);
    grupo(grupos, new QLabel(QStringLiteral("Motos"), this), 22, 23);
    v->addLayout(grupos);
    v->addStretch();
  }
  // "Outras Tarifas"
  auto* outras = new QWidget;
  {
    auto* v = new QVBoxLayout(outras);
    auto* topo = new QHBoxLayout;
    auto* tol = new QVBoxLayout;
    tol->addWidget(new QLabel(QStringLiteral("Tolerância(Minutos)"), this));
    tol->addWidget(CboTolera);
    topo->addLayout(tol);
    topo->addWidget(ChkSom);
    topo->addWidget(ChkVaga);
    topo->addWidget(ChkCobranca);
    v->addLayout(topo);
    auto* grupos = new QHBoxLayout;
    grupo(grupos, ChkConvenio, 16, 17);
    grupo(grupos, new QLabel(QStringLiteral("Veiculo Medio"), this), 18, 19);
    grupo(grupos, new QLabel(QStringLiteral("Veiculo Pesado"), this), 20, 21);
    v->addLayout(grupos);
    v->addStretch();
  }
  SSTab1->addTab(empresa, QStringLiteral("Dados da Empresa"));
  SSTab1->addTab(tarifas, QStringLiteral("Tarifas"));
  SSTab1->addTab(outras, QStringLiteral("Outras Tarifas"));

  const char* const legendas[4] = {"A&lterar", "&Gravar", "&Sair", "&Inserir LogoMarca"};
  for (int i = 0; i < 4; ++i) {
    BT[i] = new QPushButton(QString::fromUtf8(legendas[i]), this);
    BT[i]->setObjectName(QStringLiteral("BT%1").arg(i));
    BT[i]->setAutoDefault(false);
    connect(BT[i], &QPushButton::clicked, this, [this, i] { BT_Click(i); });
  }
  auto* botoes = new QHBoxLayout;
  for (int i : {0, 1, 3, 2}) botoes->addWidget(BT[i]);
  auto* tudo = new QVBoxLayout(this);
  tudo->addWidget(SSTab1);
  tudo->addLayout(botoes);

  // The window sees every key first: Enter as Tab, Esc closes.
  AuxJanelas::PreVisualizaTeclas(this, this);

  // The control of every column by position and the name a message gives
  // it; the prices of the groups are named with their group.
  std::vector<QWidget*> controles(kColunas, nullptr);
  QStringList rotulos;
  for (int c = 0; c < kColunas; ++c) rotulos << QString();
  const char* const grupos[] = {"Dias Normais", "Fim de Semana", "Noite", "Convenio", "Veiculo Medio", "Veiculo Pesado"};
  for (int n = 0; n < 25; ++n) {
    const int c = ColunaDoCampo(n);
    controles[c] = TX[n];
    rotulos[c] = QString::fromUtf8(kCampos[n].legenda);
    if (n >= 10 && n <= 21) rotulos[c] += QStringLiteral(" (%1)").arg(QString::fromUtf8(grupos[(n - 10) / 2]));
    if (n == 22 || n == 23) rotulos[c] += QStringLiteral(" (Motos)");
  }
  const std::pair<int, QWidget*> outros[] = {{22, ChkMeiaHora}, {23, ChkDiaNormal}, {24, ChkFimSemana},
                                             {25, ChkNoite},    {26, CboTolera},    {27, ChkSom},
                                             {29, ChkConvenio}, {30, ChkVaga},      {34, chkQuinzeMinutos}};
  for (const auto& [c, controle] : outros) {
    controles[c] = controle;
    if (auto* k = qobject_cast<QCheckBox*>(controle)) rotulos[c] = k->text();
  }
  rotulos[kColTolerancia] = QStringLiteral("Tolerância(Minutos)");
  vista_.DefineCaixas(std::move(controles), rotulos);
  // The two prices worked out from the first hour follow it.
  vista_.DefineDerivadas({9, 33});
  volta_.Define(this, [this] { VoltaAoEditor(); });
}

// ---------------------------------------------------------------- load

void frmSistema::Form_Load() {
  Dialogos::Posiciona(this, 200, 1800, 5925, 8685);
  ConectaADO::ConectaBanco();
  BT[1]->setEnabled(false);
  CboTolera->clear();
  for (int i = 1; i <= 10; ++i) CboTolera->addItem(QString::number(i));
  CboTolera->setCurrentIndex(0);
  ChkMeiaHora->setChecked(true);
  ChkDiaNormal->setChecked(true);
  ChkFimSemana->setChecked(true);
  ChkNoite->setChecked(true);
  ChkConvenio->setChecked(true);
  chkQuinzeMinutos->setChecked(true);
  ChkSom->setChecked(false);
  ChkVaga->setChecked(false);
  MostraDados();
  ChkCobranca->setChecked(Config::CobrancaHabilitada());
  SSTab1->setCurrentIndex(0);
}

void frmSistema::MostraDados() {
  try {
    if (!rsEmpresa.Aberto() || rsEmpresa.Bof()) return;
    if (rsEmpresa.Eof()) {
      rsEmpresa.MovePrevious();
      if (rsEmpresa.Bof()) return;  // an empty table
    }
    for (int n = 0; n < 25; ++n) {
      const Campo f = rsEmpresa.Fields(ColunaDoCampo(n));
      if (!EhDinheiro(n)) TX[n]->setText(f.Texto());
      else TX[n]->setText(f.Nulo() ? QString() : f.Dinheiro().FormatoMoeda());
    }
    ChkMeiaHora->setChecked(rsEmpresa.Fields(22).Logico());
    ChkDiaNormal->setChecked(rsEmpresa.Fields(23).Logico());
    ChkFimSemana->setChecked(rsEmpresa.Fields(24).Logico());
    ChkNoite->setChecked(rsEmpresa.Fields(25).Logico());
    CboTolera->setEditText(rsEmpresa.Fields(kColTolerancia).Texto());
    ChkSom->setChecked(rsEmpresa.Fields(27).Logico());
    ChkConvenio->setChecked(rsEmpresa.Fields(29).Logico());
    ChkVaga->setChecked(rsEmpresa.Fields(30).Logico());
    chkQuinzeMinutos->setChecked(rsEmpresa.Fields(34).Logico());
    // What the operator changes from here on is measured from this.
    vista_.Lembra(TextosDaLinha(rsEmpresa));
  } catch (...) {
    GravaErros::TrataErro(QStringLiteral("Evento MostraDados em Sistema"),
                          QStringLiteral("Verifique evento MostraDados em Sistema"));
  }
}

QStringList frmSistema::TextosDaLinha(Recordset& rs) {
  QStringList t;
  for (int c = 0; c < kColunas; ++c) {
    const Campo f = rs.Fields(c);
    if (c <= 5)
      t << f.Texto();
    else if (c <= 21 || (c >= 31 && c <= 33))
      t << (f.Nulo() ? QString() : f.Dinheiro().FormatoMoeda());
    else if (c == kColTolerancia)
      t << f.Texto();
    else if (c == 28)
      t << QString();
    else
      t << Cadastros::TextoLogico(f.Logico());
  }
  return t;
}

void frmSistema::VoltaAoEditor() {
  if (ocupado_ || BT[1]->isEnabled() || vista_.Vazio()) return;
  // With the database closed (a file copy running) there is nothing to read.
  if (!Conexao.Aberta()) return;
  // No box over the window being brought forward: a row that cannot be read
  // leaves the controls as they were, the error goes to the log only.
  GravaErros::Protege(QStringLiteral("Configuração mostrada novamente"), {}, [this] {
    if (const auto linha = LinhaGuardada()) vista_.Atualiza(*linha);
  });
}

std::optional<QStringList> frmSistema::LinhaGuardada() {
  Recordset rs;
  rs.Open(QStringLiteral("Select * From Empresa"), Conexao);
  if (rs.Eof() || rs.ColunaCount() < kColunas) return std::nullopt;
  return TextosDaLinha(rs);
}

void frmSistema::MostraPagina(QWidget* controle) {
  for (QWidget* p = controle ? controle->parentWidget() : nullptr; p; p = p->parentWidget())
    if (const int i = SSTab1->indexOf(p); i >= 0) SSTab1->setCurrentIndex(i);
}

// ---------------------------------------------------------------- boxes

void frmSistema::CalculaFracao() {
  if (TX[10]->text().isEmpty()) return;
  // A text that is no amount (a lone comma, two commas) leaves both boxes as
  // they are.
  const auto p = Moeda::Converte(TX[10]->text());
  if (!p) return;
  const Moeda::Fracoes f = Moeda::CalculaFracao(*p);
  TX[9]->setText(f.meiaHora.FormatoMoeda());
  TX[24]->setText(f.quinzeMinutos.FormatoMoeda());
}

void frmSistema::TX_Change(int indice) {
  // The phone dash is the box's own mask (ModFormata).
  if (indice == 10) CalculaFracao();
}

void frmSistema::TX_LostFocus(int) {
  for (int n = 6; n < 25; ++n)
    if (const auto v = Moeda::Converte(TX[n]->text())) {
      const QString t = v->FormatoMoeda();
      if (TX[n]->text() != t) TX[n]->setText(t);
    }
  if (TX[10]->text().isEmpty()) TX[10]->setText(Moeda().FormatoMoeda());
}

// ---------------------------------------------------------------- buttons

void frmSistema::BT_Click(int indice) {
  // The boxes a button's own message boxes hand the focus back to are its
  // business: being brought forward meanwhile shows nothing.
  const Cadastros::Ocupada ocupada(this, ocupado_);
  switch (indice) {
    case 0: Alterar(); break;
    case 1: Gravar(); break;
    case 2: close(); break;
    case 3: InsereLogo(); break;
    default: break;
  }
}

void frmSistema::Alterar() {
  try {
    // The edit starts from the row as stored now, in every control the
    // operator left alone.
    if (const auto linha = LinhaGuardada()) vista_.Atualiza(*linha);
    BT[0]->setEnabled(false);
    BT[1]->setEnabled(true);
  } catch (...) {
    const auto [origem, texto] = Cadastros::TextosErro(0, QStringLiteral("Sistema."), QStringLiteral("Sistema"));
    GravaErros::TrataErro(origem, texto);
  }
}

void frmSistema::Gravar() {
  BT[0]->setEnabled(true);
  BT[1]->setEnabled(false);
  try {
    // The window may have been opened by another operator: the rights are
    // those of the operator at the moment of the save.
    if (!ModAcesso::ConfereTotal(QStringLiteral("alterar a configuração"))) return;
    // The box may stand on a page that is not shown.
    for (int n = 0; n < 25; ++n)
      if (TX[n]->text().isEmpty()) {
        MsgBox(MensagemVazio(n), Icone::Informacao, n == 4 ? QStringLiteral("atenção") : QStringLiteral("Atenção"));
        MostraPagina(TX[n]);
        TX[n]->setFocus();
        return;
      }
    // An amount too large for its column is ordinary input: told, not logged.
    for (int n = 6; n < 25; ++n) {
      if (!Moeda::GrandeDemais(TX[n]->text())) continue;
      MostraPagina(TX[n]);
      Cadastros::ValorGrandeDemais(TX[n], QString::fromUtf8(kCampos[n].legenda));
      return;
    }
    // The row is rewritten in place, by column position; #28 is not touched.
    // Every value is read before the one update, so a box that holds no
    // amount leaves the row as it was.
    Recordset rs;
    rs.Open(QStringLiteral("Select * From Empresa"), Conexao);
    // The row gone since the editor showed it (a backup restored without
    // it) is no error of the program: told plainly, nothing written, and the
    // edit has ended.
    if (rs.Eof()) {
      MsgBox(Cadastros::TextoRegistroExcluido(), Icone::Informacao, QStringLiteral("Atenção"));
      return;
    }
    if (rs.ColunaCount() < kColunas) Falha(QStringLiteral("O registro de configuração (Empresa) está incompleto."));
    // Only the columns whose control the operator changed are written: a row
    // stored anew while the editor was open (a backup restored) keeps the
    // rest. A change to a column stored anew is refused, the stored value
    // shown in its control.
    const QStringList guardado = TextosDaLinha(rs);
    std::function<bool(int)> grava = [](int) { return true; };
    if (!vista_.Vazio()) {
      const Cadastros::RegistroMostrado::Confronto c = vista_.Confronta(guardado);
      if (!c.conflitos.isEmpty()) {
        if (QWidget* controle = vista_.Recusa(guardado, c.conflitos)) {
          MostraPagina(controle);
          Cadastros::FocoParaRedigitar(controle);
        }
        return;
      }
      grava = [gravar = c.gravar](int coluna) { return gravar.contains(coluna); };
    }
    QStringList atribuicoes;
    Params valores;
    auto define = [&](int coluna, const Param& v) {
      if (!grava(coluna)) return;
      atribuicoes << QStringLiteral("\"%1\" = ?").arg(rs.NomeColuna(coluna));
      valores.push_back(v);
    };
    for (int n = 0; n < 25; ++n) {
      const int coluna = ColunaDoCampo(n);
      if (!EhDinheiro(n)) {
        define(coluna, TX[n]->text());
        continue;
      }
      const auto v = Moeda::Converte(TX[n]->text());
      if (!v) Falha(QStringLiteral("Tipos incompatíveis: o campo %1 não contém um valor (%2).").arg(n).arg(TX[n]->text()));
      define(coluna, *v);
    }
    define(22, ChkMeiaHora->isChecked());
    define(23, ChkDiaNormal->isChecked());
    define(24, ChkFimSemana->isChecked());
    define(25, ChkNoite->isChecked());
    const auto tolerancia = Tolerancia(CboTolera->currentText());
    if (!tolerancia)
      Falha(QStringLiteral("Tipos incompatíveis: a tolerância não é um número inteiro de minutos (%1).")
                .arg(CboTolera->currentText()));
    define(kColTolerancia, static_cast<long long>(*tolerancia));
    define(27, ChkSom->isChecked());
    define(29, ChkConvenio->isChecked());
    define(30, ChkVaga->isChecked());
    define(34, chkQuinzeMinutos->isChecked());
    rs.Close();
    if (!atribuicoes.isEmpty()) {
      valores.push_back(static_cast<long long>(
          Conexao.Valor(QStringLiteral("Select rowid From Empresa Order By rowid Limit 1")).toLongLong()));
      const int n = Conexao.Execute(QStringLiteral("Update Empresa Set ") + atribuicoes.join(QStringLiteral(", ")) +
                                        QStringLiteral(" Where rowid = ?"),
                                    valores);
      if (n != 1) Falha(QStringLiteral("O registro de configuração (Empresa) não foi alterado."));
    }
    // The charging switch lives in Cantiluz.ini, written with the row.
    if (!Config::DefineCobrancaHabilitada(ChkCobranca->isChecked()))
      throw ErroBanco(75, QStringLiteral("Não foi possível gravar a cobrança em ") + Config::CaminhoIni(),
                      QStringLiteral("frmSistema"));
    // The row as stored is where the next edit starts from; the controls the
    // operator left alone show it.
    if (const auto linha = LinhaGuardada()) vista_.Gravado(*linha);
    AvisoEmpresa::AnunciaNome(TX[0]->text());
    MsgBox(QStringLiteral("Os dados foram alterados com sucesso !!"), Icone::Informacao, QStringLiteral("Atenção"));
  } catch (...) {
    const auto [origem, texto] = Cadastros::TextosErro(1, QStringLiteral("Sistema."), QStringLiteral("Sistema"));
    GravaErros::TrataErro(origem, texto);
  }
}

void frmSistema::InsereLogo() {
  try {
    // The rights of the operator at the moment of the click, not of the one
    // who opened the window.
    if (!ModAcesso::ConfereTotal(QStringLiteral("inserir a logomarca"))) return;
    const QString arquivo =
        Cdlg(this, QStringLiteral("Inserir Logotipo da Empresa"), QStringLiteral("Arquivos JPEG (*.jpg)"));
    if (arquivo.isEmpty()) return;
    QImageReader leitor(arquivo);
    leitor.setAutoTransform(true);
    const QImage figura = leitor.read();
    if (figura.isNull())
      throw ErroBanco(481, QStringLiteral("Figura inválida: ") + leitor.errorString(), QStringLiteral("LoadPicture"));
    AvisoEmpresa::AnunciaLogo(QPixmap::fromImage(figura));
    // The picture as JPEG, written whole (a new file renamed over the old
    // one), so the main window always finds a readable logo at its start.
    QByteArray bytes;
    {
      QBuffer buffer(&bytes);
      buffer.open(QIODevice::WriteOnly);
      if (!figura.save(&buffer, "JPG", 95))
        throw ErroBanco(75, QStringLiteral("Não foi possível converter a figura."), QStringLiteral("SavePicture"));
    }
    const QString destino = QDir(Config::PastaPrograma()).filePath(QStringLiteral("Logo.jpg"));
    const QString temporario = ArquivoSeguro::Temporario(destino);
    {
      QFile f(temporario);
      if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ErroBanco(75, f.errorString(), QStringLiteral("SavePicture"));
      f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
      if (ArquivoSeguro::Escreve(f, bytes.constData(), bytes.size()) != bytes.size() || !f.flush()) {
        f.close();
        QFile::remove(temporario);
        throw ErroBanco(75, QStringLiteral("Não foi possível gravar Logo.jpg"), QStringLiteral("SavePicture"));
      }
      f.close();
    }
    QString erro;
    if (!ArquivoSeguro::Substitui(temporario, destino, &erro)) {
      QFile::remove(temporario);
      throw ErroBanco(75, erro, QStringLiteral("SavePicture"));
    }
    close();
  } catch (...) {
    const GravaErros::Erro e = GravaErros::ErroAtual();
    MsgBox(QString::number(e.numero) + QLatin1Char(' ') + e.fonte);
  }
}

// ---------------------------------------------------------------- keys and focus

bool frmSistema::eventFilter(QObject* obj, QEvent* e) {
  if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
    close();
    return true;
  }
  // A box left inside the window: going over to another window (a child of
  // the main window too) leaves a half-typed price as it is, and the keys
  // typed after coming back go on after it.
  if (e->type() == QEvent::FocusOut) {
    if (Foco::Saida(e) && isVisible())
      for (int n = 0; n < 25; ++n)
        if (obj == TX[n]) {
          TX_LostFocus(n);
          break;
        }
  }
  return QWidget::eventFilter(obj, e);
}

#include "frmClientes.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QValidator>
#include <QVBoxLayout>

#include "Caixas.h"
#include "ConectaADO.h"
#include "Dialogos.h"
#include "AuxJanelas.h"
#include "Foco.h"
#include "GravaErros.h"
#include "ModFormata.h"
#include "ModVencimento.h"
#include "Moeda.h"
#include "Relogio.h"

namespace {

// Plates: letters in upper case; "-" and blanks never enter the box, typed or
// pasted.
class ValidaPlaca : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& texto, int& pos) const override {
    QString limpo;
    int novaPos = pos;
    for (int i = 0; i < texto.size(); ++i) {
      const QChar c = texto.at(i);
      if (c == QLatin1Char('-') || c.isSpace()) {
        if (i < pos) --novaPos;
        continue;
      }
      limpo += c.toUpper();
    }
    texto = limpo;
    pos = novaPos;
    return Acceptable;
  }
};


// Reading what the boxes hold into the column types; a fee that does not
// read fails like a column refusing it.
[[noreturn]] void TipoIncompativel() { throw ErroBanco(13, QStringLiteral("Tipo incompatível"), TituloAplicacao()); }
}  // namespace

frmClientes::frmClientes()
    : JanelaCadastro({.tabela = "Mensalidades", .colunaChave = "CodMens", .colunaNome = "Nome",
                      .navegacao = Cadastro::Navegacao::Ajustada,
                      .topo = 10, .esquerda = 800, .altura = 5880, .largura = 10300,
                      .botaoFechar = 6, .escFecha = true, .gravarAoAbrir = false,
                      .perguntaLocalizar = "Digite o nome para pesquisa", .exigeLinha = true,
                      .textosErro = [](int i) {
                        return Cadastros::TextosErro(i, i == 3 ? QStringLiteral("Mensalidades") : QStringLiteral("clientes"),
                                                     i == 3 ? QStringLiteral("Mensalidades") : QStringLiteral("clientes"));
                      }}) {
  setWindowTitle(QStringLiteral("Cadastro de Mensalistas"));
  Dialogos::FonteTahoma(this);

  auto* quadro = new QFrame(this);
  quadro->setFrameShape(QFrame::Box);
  struct Definicao {
    const char* rotulo;
    int tamanho;
    bool centrado;
  };
  static const Definicao defs[16] = {
      {"Codigo", 8, true},           {"Nome", 35, false},         {"Data Cadastro", 20, true},
      {"Endereço", 40, false},       {"Bairro", 30, false},       {"Referencia", 30, false},
      {"Cidade", 20, false},         {"Fone", 15, true},          {"Placa do Veiculo", 7, true},
      {"Marca do Veiculo", 35, false}, {"2º Placa", 7, true},     {"Data Vencto", 35, true},
      {"Pago", 35, true},            {"Valor Mensalidade", 35, true}, {"Modalidade", 35, true},
      {"Observação", 45, false},
  };
  for (int i = 0; i < 16; ++i) {
    TX[i] = Cadastros::CriaCampo(quadro, QStringLiteral("TX%1").arg(i), i == 0 ? Cadastros::kAzulClaro : Cadastros::kVerdeClaro,
                                 defs[i].tamanho, defs[i].centrado ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
  }
  TX[0]->setReadOnly(true);
  TX[0]->setFocusPolicy(Qt::NoFocus);
  TX[12]->setReadOnly(true);
  TX[14]->setReadOnly(true);
  DefineCampoNome(TX[1]);

  for (int i : {1, 3, 4, 5, 6, 9, 15}) TX[i]->setValidator(new Cadastros::ValidaMaiusculas(TX[i]));
  for (int i : {8, 10}) TX[i]->setValidator(new ValidaPlaca(TX[i]));
  for (int i : {2, 7, 11}) ModFormata::FiltraTeclas(TX[i], QStringLiteral("-"));
  ModFormata::InsereBarraData(TX[2]);
  ModFormata::InsereBarraData(TX[11]);
  ModFormata::InsereHifenFone(TX[7]);
  Cadastros::CampoDinheiro(TX[13]);

  cboStatus = Cadastros::CriaStatus(quadro);

  lstPago = new QListWidget(quadro);

  lstPago->setUniformItemSizes(true);  // one line of text each: no size asked of every item
  lstPago->setObjectName(QStringLiteral("lstPago"));
  Cadastros::DefineCor(lstPago, Cadastros::kVerdeClaro);
  lstPago->hide();

  // Rows of the layout, as the register shows them.
  auto* grade = new QGridLayout(quadro);
  auto coloca = [&](int i, int linha, int coluna, int largura) {
    grade->addWidget(new QLabel(QString::fromUtf8(defs[i].rotulo), quadro), linha * 2, coluna, 1, largura);
    grade->addWidget(TX[i], linha * 2 + 1, coluna, 1, largura);
  };
  coloca(0, 0, 0, 1);
  coloca(1, 0, 1, 4);
  coloca(2, 0, 5, 1);
  coloca(3, 1, 0, 4);
  coloca(4, 1, 4, 2);
  coloca(5, 2, 0, 3);
  coloca(6, 2, 3, 2);
  coloca(7, 2, 5, 1);
  coloca(8, 3, 0, 1);
  coloca(9, 3, 1, 4);
  coloca(10, 3, 5, 1);
  coloca(11, 4, 0, 1);
  coloca(12, 4, 1, 1);
  coloca(13, 4, 2, 2);
  coloca(14, 4, 4, 2);
  coloca(15, 5, 0, 4);
  grade->addWidget(new QLabel(QStringLiteral("Status"), quadro), 10, 4, 1, 2);
  grade->addWidget(cboStatus, 11, 4, 1, 2);

  auto* botoes = new QVBoxLayout;
  CriaBotoesEdicao(botoes, {.adicionar = [this] { Adicionar(); },
                          .alterar = [this] { Alterar(); },
                          .gravar = [this] { Gravar(); },
                          .cancelar = [this] { Cancelar(); },
                          .navegando = [this] { DefineBotoes(Estado::Cancelado); },
                          .limpa = [this] { LimpaCampos(); }});
  botoes->addLayout(CriaNavegacao());
  botoes->addStretch();

  auto* l = new QHBoxLayout(this);
  l->addWidget(quadro, 1);
  l->addLayout(botoes);

  // Only Gravar and Adicionar among the buttons are tab stops.
  for (int i = 0; i <= 10; ++i)
    if (i != 0 && i != 3) BT[i]->setFocusPolicy(Qt::ClickFocus);
  QWidget* ordem[] = {TX[1],  TX[2],  TX[3],  TX[4],  TX[5],  TX[6],  TX[7],  TX[8],     TX[9], TX[10],
                      TX[11], TX[12], lstPago, TX[13], TX[14], TX[15], cboStatus, BT[3], BT[0]};
  for (size_t i = 0; i + 1 < std::size(ordem); ++i) setTabOrder(ordem[i], ordem[i + 1]);

  for (int i = 1; i <= 15; ++i) TX[i]->installEventFilter(this);
  cboStatus->installEventFilter(this);
  cboStatus->lineEdit()->installEventFilter(this);
  lstPago->installEventFilter(this);
  connect(lstPago, &QListWidget::itemDoubleClicked, this, [this] { lstPago_Escolhe(); });

  InstalaTeclado();

  lstPago->addItems({QStringLiteral("NÃO"), QStringLiteral("SIM")});

  // Columns 0 to 15 in TX(0) to TX(15), the status (16) in its box.
  std::vector<QWidget*> caixas(TX.begin(), TX.end());
  caixas.push_back(cboStatus);
  QStringList rotulos;
  for (const Definicao& d : defs) rotulos << QString::fromUtf8(d.rotulo);
  rotulos << QStringLiteral("Status");
  vista_.DefineCaixas(std::move(caixas), rotulos);

  // The load: a database failure after the connection is logged and told,
  // and the window stays open on what it could show.
  try {
    Form_Load();
    BT[5]->setEnabled(false);
    ModVencimento::AtualizaPago(Conexao);
  } catch (...) {
    GravaErros::TrataErro(QStringLiteral("Evento Load em clientes"), QStringLiteral("Verifique evento Load em clientes"));
  }
}

void frmClientes::LimpaCampos() {
  for (QLineEdit* c : TX) c->clear();
}

bool frmClientes::EmEdicao() const { return BT[3]->isEnabled(); }

QStringList frmClientes::TextosDaLinha(Recordset& rs) {
  QStringList t;
  for (int i = 0; i < 16; ++i) {
    const Campo c = rs.Fields(i);
    QString s;
    if (c.Nulo()) {
      s.clear();
    } else if (i == 2 || i == 11) {
      s = ModFormata::FormataData(c.Data());
    } else if (i == 7) {
      s = ModFormata::FormataFone(c.Texto());
    } else if (i == 13) {
      s = c.Dinheiro().FormatoMoeda();
    } else {
      s = c.Texto();
    }
    t << s;
  }
  t << rs.Fields(16).Texto();
  return t;
}

void frmClientes::MostraLinha(Recordset& rs) {
  try {
    // Every value is read before any box changes.
    vista_.Mostra(TextosDaLinha(rs));
  } catch (...) {
    GravaErros::TrataErro(QStringLiteral("Evento MostraDados em Mensalidades"),
                          QStringLiteral("Verifique evento MostraDados em Mensalidades"));
    throw;
  }
}

void frmClientes::DefineBotoes(Estado e) {
  DefineBotoesEdicao(e == Estado::Edicao, e == Estado::Gravado);
}

void frmClientes::Adicionar() {
  LimpaCampos();
  IniciaInclusaoAmarela(TX[0]);
  DefineBotoes(Estado::Edicao);
}

void frmClientes::Alterar() {
  // Only while the register stands on a row, and on the row the boxes show,
  // as stored now: a payment booked meanwhile shows its due date and flag.
  if (!cad_.NaLinha() || !IniciaEdicao()) return;
  DefineBotoes(Estado::Edicao);
}

void frmClientes::Gravar() {
  if (!Preenchido(TX[1], QStringLiteral("Campo Nome é obrigatório"), false)) return;
  if (!Preenchido(TX[2], QStringLiteral("Campo Data Cadastro é obrigatório"), false)) return;
  if (!Preenchido(TX[3], QStringLiteral("Campo Endereço é obrigatório"), false)) return;
  if (!Preenchido(TX[4], QStringLiteral("Campo Bairro é obrigatório"), true)) return;
  if (!Preenchido(TX[7], QStringLiteral("Campo Fone é obrigatório"), true)) return;
  if (!Preenchido(TX[8], QStringLiteral("Campo Placa do Veiculo é obrigatório."), true)) return;
  if (!Preenchido(TX[11], QStringLiteral("Campo Data vencimento é obrigatório."), true)) return;
  if (!Preenchido(TX[13], QStringLiteral("Campo Valor Mensalidade é obrigatório."), true)) return;
  // A customer with any other status would silently leave the lists of the
  // active and the overdue customers.
  if (!Cadastros::StatusValido(cboStatus)) return;
  const QString status = cboStatus->currentText();
  if (NovoRegistro) {
    if (JaCadastrado(QStringLiteral("Placa"), TX[8], QStringLiteral("Placa já foi cadastrada"))) return;
    if (JaCadastrado(QStringLiteral("Nome"), TX[1],
                     QStringLiteral("Nome de mensalista ja existe, se for nome igual, tente abreviar o sobrenome.")))
      return;
  }
  // Everything is read before anything is written: a box that does not read
  // stores nothing.
  const std::optional<QDate> cadastro = Cadastros::DataDoCampo(TX[2], QStringLiteral("Data Cadastro"));
  if (!cadastro) return;
  const std::optional<QDate> vencto = Cadastros::DataDoCampo(TX[11], QStringLiteral("Data Vencto"));
  if (!vencto) return;
  if (Cadastros::ValorGrandeDemais(TX[13], QStringLiteral("Valor Mensalidade"))) return;
  const std::optional<Moeda> valor = Moeda::Converte(TX[13]->text());
  if (!valor) TipoIncompativel();
  QStringList textos;
  for (int i = 0; i < 16; ++i) textos << TX[i]->text();
  auto campos = [&](Cadastros::Escrita& rs) {
    for (int i = 1; i <= 15; ++i) {
      switch (i) {
        case 2: rs.Define(i, *cadastro); break;
        case 7: rs.Define(i, ModFormata::FormataFone(textos[i])); break;
        case 11: rs.Define(i, *vencto); break;
        case 13: rs.Define(i, *valor); break;
        default: rs.Define(i, textos[i]); break;
      }
    }
    rs.Define(16, status);
  };
  GravaLinha(campos, [this] { DefineBotoes(Estado::Gravado); });
}

void frmClientes::Cancelar() {
  // Always ends the edit, also when the row shown is gone meanwhile.
  EncerraEdicao();
}

void frmClientes::lstPago_Escolhe() {
  if (QListWidgetItem* item = lstPago->currentItem()) TX[12]->setText(item->text());
  lstPago->hide();
}

void frmClientes::TX_GotFocus(int i) {
  if (NovoRegistro) Cadastros::DefineCor(TX[i], Cadastros::kAmareloClaro);
  switch (i) {
    case 2:
      if (NovoRegistro) {
        TX[2]->setText(ModFormata::FormataData(Relogio::Hoje()));
        GravaErros::SelecionaTexto(TX[2]);
      }
      break;
    case 11:
      // Only an empty box is proposed today plus one month. A date already
      // there, stored or typed, stays (selected, so typing replaces it):
      // passing through the box on the way to "&Gravar", or coming back to it,
      // must not change the due date.
      if (EmEdicao()) {
        if (TX[11]->text().isEmpty())
          TX[11]->setText(
              ModFormata::FormataData(ModVencimento::PassoMes(Relogio::Hoje(), ModVencimento::Sentido::Adiante)));
        GravaErros::SelecionaTexto(TX[11]);
      }
      break;
    case 12: {
      const QRect r = TX[12]->geometry();
      lstPago->setGeometry(r.x(), r.y(), r.width(), r.height() * 3);
      lstPago->setCurrentRow(0);
      lstPago->show();
      lstPago->raise();
      break;
    }
    case 14:
      if (EmEdicao()) TX[14]->setText(QStringLiteral("MENSAL"));
      break;
    default: break;
  }
}

void frmClientes::TX_LostFocus(int i) {
  if (NovoRegistro) Cadastros::DefineCor(TX[i], Cadastros::kVerdeClaro);
  switch (i) {
    case 2:
      if (TX[2]->text().isEmpty()) TX[2]->setText(ModFormata::FormataData(Relogio::Hoje()));
      TX[2]->setText(ModFormata::RefazData(TX[2]->text()));
      break;
    case 11: TX[11]->setText(ModFormata::RefazData(TX[11]->text())); break;
    case 14:
      if (EmEdicao()) TX[14]->setText(QStringLiteral("MENSAL"));
      break;
    default: break;  // the fee is shown as money by its own box
  }
}

bool frmClientes::eventFilter(QObject* alvo, QEvent* e) {
  const auto tipo = e->type();
  if (tipo == QEvent::FocusIn || tipo == QEvent::FocusOut) {
    const bool entra = tipo == QEvent::FocusIn;
    for (int i = 1; i <= 15; ++i)
      if (alvo == TX[i]) {
        // The window coming back to the front gives the box the focus back:
        // no entering or leaving, and nothing typed changes.
        if (entra ? Foco::Chegada(e) : Foco::Saida(e)) entra ? TX_GotFocus(i) : TX_LostFocus(i);
        return JanelaCadastro::eventFilter(alvo, e);
      }
    if (alvo == cboStatus->lineEdit() || alvo == cboStatus) {
      if (NovoRegistro && (entra ? Foco::Chegada(e) : Foco::Saida(e))) {
        const QColor cor = entra ? Cadastros::kAmareloClaro : Cadastros::kVerdeClaro;
        Cadastros::DefineCor(cboStatus, cor);
        Cadastros::DefineCor(cboStatus->lineEdit(), cor);
      }
    } else if (alvo == lstPago && !entra && lstPago->isVisible() && Foco::Saida(e)) {
      // Left inside the register: the line shown is chosen. Over to another
      // window the list stays open as it is, and has the focus again when
      // the register comes back.
      lstPago_Escolhe();
    }
  }
  return JanelaCadastro::eventFilter(alvo, e);
}

/*
 * Register window for the agreement companies of the Convenios table: company, registration date,
 * address, district, phones, payment date, period, period value, notes and status. The constructor
 * builds the boxes, key filters, layout and tab order, and binds TX[0] to TX[10] plus the status
 * box to columns 0 to 11 through vista_. TextosDaLinha turns a stored row into the boxes' texts
 * and MostraLinha shows them all at once. Gravar checks the boxes and reads every value before
 * handing a writer of columns 1 to 11 to GravaLinha. Focus events reach TX_GotFocus and
 * TX_LostFocus only through eventFilter; these propose dates and reformat or check what was typed.
 */
#include "frmConvenios.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QValidator>
#include <QVBoxLayout>

#include "Caixas.h"
#include "ConectaADO.h"
#include "Dialogos.h"
#include "Datas.h"
#include "AuxJanelas.h"
#include "Foco.h"
#include "GravaErros.h"
#include "ModFormata.h"
#include "ModVencimento.h"
#include "Moeda.h"
#include "Relogio.h"

namespace {
// Text the status box receives when it is left empty.
const QString kAtivo = QStringLiteral("ATIVO");


// Error 13, raised when the period or the value does not read, so such a box fails like a column
// refusing its type.
[[noreturn]] void TipoIncompativel() { throw ErroBanco(13, QStringLiteral("Tipo incompatível"), TituloAplicacao()); }
// Error 94, raised by TextosDaLinha when a required column is null, before any box changes.
[[noreturn]] void UsoDeNulo() { throw ErroBanco(94, QStringLiteral("Uso inválido de Nulo"), TituloAplicacao()); }

// The boxes that turn light yellow on getting the focus in every mode.
bool AmareloSempre(int i) { return i == 1 || i == 3 || i == 4 || i == 5 || i == 6 || i == 10; }
}  // namespace

frmConvenios::frmConvenios()
    : JanelaCadastro({.tabela = "Convenios", .colunaChave = "CodConv", .colunaNome = "Empresa",
                      .navegacao = Cadastro::Navegacao::Ajustada,
                      .topo = 50, .esquerda = 1100, .altura = 4845, .largura = 10335,
                      .botaoFechar = 6, .escFecha = true, .gravarAoAbrir = false,
                      .perguntaLocalizar = "Digite o nome para pesquisa", .exigeLinha = true,
                      .textosErro = [](int i) {
                        // Both error texts use the same word for every index i.
                        return Cadastros::TextosErro(i, QStringLiteral("convenios"), QStringLiteral("convenios"));
                      }}) {
  setWindowTitle(QStringLiteral("Cadastro de convênios"));
  // Labels use the window's Tahoma font at 9 points.
  const QFont fonte = Dialogos::FonteTahoma(this);
  QFont fonteRotulo = fonte;
  fonteRotulo.setPointSizeF(9);

  auto* quadro = new QFrame(this);
  quadro->setFrameShape(QFrame::Box);
  struct Definicao {
    const char* rotulo;
    int tamanho;
    bool centrado;
  };
  // Label, width and centring of each box; the index is also the column the box shows.
  static const Definicao defs[11] = {
      {"Codigo", 8, true},      {"Empresa", 40, false},     {"Data Cadastro", 20, true}, {"Endereço", 40, false},
      {"Bairro", 30, false},    {"Fone", 15, true},         {"Celular", 15, true},       {"Data Pagto", 15, true},
      {" Periodo ", 10, true},  {"Valor Periodo", 15, true}, {"Observação", 45, false},
  };
  // The code box is light blue and every other box light green; each box gets its label in LB at
  // the same index.
  for (int i = 0; i < 11; ++i) {
    TX[i] = Cadastros::CriaCampo(quadro, QStringLiteral("TX%1").arg(i), i == 0 ? Cadastros::kAzulClaro : Cadastros::kVerdeClaro,
                                 defs[i].tamanho, defs[i].centrado ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    LB[i] = new QLabel(QString::fromUtf8(defs[i].rotulo), quadro);
    LB[i]->setFont(fonteRotulo);
  }
  lblempresa = LB[1];
  lblempresa->setObjectName(QStringLiteral("lblempresa"));
  // The code is never typed or tabbed into.
  TX[0]->setReadOnly(true);
  TX[0]->setFocusPolicy(Qt::NoFocus);
  DefineCampoNome(TX[1]);
  // Company, address, district and notes go through the upper-case validator.
  for (int i : {1, 3, 4, 10}) TX[i]->setValidator(new Cadastros::ValidaMaiusculas(TX[i]));
  ModFormata::FiltraTeclas(TX[2], QStringLiteral(":/"));
  ModFormata::FiltraTeclas(TX[7], QStringLiteral(":/"));
  ModFormata::FiltraTeclas(TX[5], QStringLiteral(":-"));
  ModFormata::FiltraTeclas(TX[6], QStringLiteral(":-"));
  ModFormata::FiltraTeclas(TX[8], QStringLiteral(":"));
  ModFormata::FiltraTeclas(TX[9], QStringLiteral(":,"));
  ModFormata::InsereBarraData(TX[2]);
  ModFormata::InsereBarraData(TX[7]);
  ModFormata::InsereHifenFone(TX[5]);
  ModFormata::InsereHifenFone(TX[6]);
  ModFormata::InsereDoisPontosHora(TX[8]);
  TX[8]->setToolTip(DicaPeriodo());

  cboStatus = Cadastros::CriaStatus(quadro);
  auto* lblStatus = new QLabel(QStringLiteral("Status"), quadro);
  lblStatus->setFont(fonteRotulo);

  // Each label goes on grid row linha*2 and its box just below, both spanning largura columns:
  // linha 1 gives grid rows 2 and 3.
  auto* grade = new QGridLayout(quadro);
  auto coloca = [&](QWidget* rotulo, QWidget* campo, int linha, int coluna, int largura) {
    grade->addWidget(rotulo, linha * 2, coluna, 1, largura);
    grade->addWidget(campo, linha * 2 + 1, coluna, 1, largura);
  };
  coloca(LB[0], TX[0], 0, 0, 1);
  coloca(LB[1], TX[1], 0, 1, 3);
  coloca(LB[2], TX[2], 0, 4, 1);
  coloca(LB[3], TX[3], 1, 0, 3);
  coloca(LB[4], TX[4], 1, 3, 2);
  coloca(LB[5], TX[5], 2, 0, 1);
  coloca(LB[6], TX[6], 2, 1, 1);
  coloca(LB[7], TX[7], 2, 2, 1);
  coloca(LB[8], TX[8], 2, 3, 1);
  coloca(LB[9], TX[9], 2, 4, 1);
  coloca(LB[10], TX[10], 3, 0, 3);
  coloca(lblStatus, cboStatus, 3, 3, 2);

  auto* quadroBotoes = new QFrame(this);
  quadroBotoes->setFrameShape(QFrame::Box);
  auto* botoes = new QVBoxLayout(quadroBotoes);
  CriaBotoesEdicao(botoes, {.adicionar = [this] { Adicionar(); },
                          .alterar = [this] { Alterar(); },
                          .gravar = [this] { Gravar(); },
                          .cancelar = [this] { Cancelar(); },
                          .navegando = [this] { DefineBotoes(Estado::Cancelado); },
                          .limpa = [this] { LimpaCampos(); }});

  auto* esquerda = new QVBoxLayout;
  esquerda->addWidget(quadro);
  esquerda->addLayout(CriaNavegacao());
  BT[9]->setToolTip(QStringLiteral("PRIMEIRO REGISTRO"));
  auto* l = new QHBoxLayout(this);
  l->addLayout(esquerda, 1);
  l->addWidget(quadroBotoes);

  // Only BT[0] and BT[3] remain tab stops; the other buttons take the focus only by click.
  for (int i = 0; i <= 10; ++i)
    if (i != 0 && i != 3) BT[i]->setFocusPolicy(Qt::ClickFocus);
  // The tab chain runs from BT[0] through boxes 1 to 10 and the status to BT[3]; the code box is
  // not in it.
  QWidget* ordem[] = {BT[0], TX[1], TX[2], TX[3], TX[4], TX[5], TX[6], TX[7], TX[8], TX[9], TX[10], cboStatus, BT[3]};
  for (size_t i = 0; i + 1 < std::size(ordem); ++i) setTabOrder(ordem[i], ordem[i + 1]);

  for (int i = 1; i <= 10; ++i) TX[i]->installEventFilter(this);
  cboStatus->installEventFilter(this);
  cboStatus->lineEdit()->installEventFilter(this);
  InstalaTeclado();

  // Columns 0 to 10 in TX(0) to TX(10), the status (11) in its box.
  std::vector<QWidget*> caixas(TX.begin(), TX.end());
  // Twelve widgets for twelve columns: the status box is column 11.
  caixas.push_back(cboStatus);
  QStringList rotulos;
  // Labels are trimmed, so " Periodo " names its column without the blanks.
  for (const Definicao& d : defs) rotulos << QString::fromUtf8(d.rotulo).trimmed();
  rotulos << lblStatus->text();
  vista_.DefineCaixas(std::move(caixas), rotulos);

  // A load failure is logged and the window stays open; BT[5] is disabled only when Form_Load
  // returns.
  try {
    Form_Load();
    BT[5]->setEnabled(false);
  } catch (...) {
    GravaErros::TrataErro(QStringLiteral("Evento Load em convenios"), QStringLiteral("Verifique evento Load em convenios"));
  }
  // BT[0] gets the focus whether or not the load succeeded.
  BT[0]->setFocus();
}

void frmConvenios::LimpaCampos() {
  for (QLineEdit* c : TX) c->clear();
}

// Required columns go through obrigatorio and fail on null; columns 3, 4, 6 and 10 are read
// directly.
QStringList frmConvenios::TextosDaLinha(Recordset& rs) {
  // A required column without a value fails.
  auto obrigatorio = [&](int i) {
    const Campo c = rs.Fields(i);
    if (c.Nulo()) UsoDeNulo();
    return c;
  };
  QStringList t;
  t << obrigatorio(0).Texto();
  t << obrigatorio(1).Texto();
  t << ModFormata::FormataData(obrigatorio(2).Data());
  t << rs.Fields(3).Texto();
  t << rs.Fields(4).Texto();
  t << ModFormata::FormataFone(obrigatorio(5).Texto());
  t << ModFormata::FormataFone(rs.Fields(6).Texto());
  t << ModFormata::FormataData(obrigatorio(7).Data());
  // A period that reads as a time is shown in the formatted hour form; any other stored text is
  // shown as it is.
  const QString periodo = obrigatorio(8).Texto();
  const auto hora = Datas::LeHora(periodo);
  t << (hora ? ModFormata::FormataHora(*hora) : periodo);
  t << obrigatorio(9).Dinheiro().FormatoMoeda();
  t << rs.Fields(10).Texto();
  t << obrigatorio(11).Texto();
  return t;
}

void frmConvenios::MostraLinha(Recordset& rs) {
  try {
    // Every value is read before any box changes.
    vista_.Mostra(TextosDaLinha(rs));
  } catch (...) {
    // The current error is read first, then logged, shown to the operator with its description and
    // source, and rethrown so the caller sees the failure.
    const GravaErros::Erro erro = GravaErros::ErroAtual();
    GravaErros::TrataErro(QStringLiteral("Evento MostraDados em convenios"));
    MsgBox(QStringLiteral("Erro tipo ") + erro.descricao + QLatin1Char(' ') + erro.fonte);
    throw;
  }
}

void frmConvenios::DefineBotoes(Estado e) {
  DefineBotoesEdicao(e == Estado::Edicao, e == Estado::Gravado);
}

void frmConvenios::Adicionar() {
  LimpaCampos();
  IniciaInclusaoAmarela(TX[0]);
  DefineBotoes(Estado::Edicao);
}

void frmConvenios::Alterar() {
  // No edit while the register stands before its first row.
  if (cad_.Bof()) return;
  // Edits act on the company the boxes show, wherever the register stood,
  // as stored now: a settlement booked meanwhile shows its payment date.
  if (!IniciaEdicao()) return;
  DefineBotoes(Estado::Edicao);
}

void frmConvenios::Gravar() {
  // Required boxes are checked in order and the first empty one stops the save.
  if (!Preenchido(TX[1], QStringLiteral("Campo Empresa é obrigatório"), false)) return;
  if (!Preenchido(TX[2], QStringLiteral("Campo Data Cadastro é obrigatório"), true)) return;
  if (!Preenchido(TX[5], QStringLiteral("Campo Fone é obrigatório"), true)) return;
  if (!Preenchido(TX[7], QStringLiteral("Campo Data Pagto é obrigatório."), true)) return;
  if (!Preenchido(TX[8], QStringLiteral("Campo Periodo é obrigatório."), true)) return;
  if (!Preenchido(TX[9], QStringLiteral("Campo Valor é obrigatório."), true)) return;
  // Only active companies are offered at the exit and in the settlement: any
  // other status would silently hide a company and its stays.
  if (!Cadastros::StatusValido(cboStatus)) return;
  const QString status = cboStatus->currentText();
  // Only a new company is checked against an existing Empresa of the same name.
  if (NovoRegistro && JaCadastrado(QStringLiteral("Empresa"), TX[1], QStringLiteral("Empresa já foi cadastrada"))) return;
  // Everything is read before anything is written.
  const std::optional<QDate> cadastro = Cadastros::DataDoCampo(TX[2], QStringLiteral("Data Cadastro"));
  if (!cadastro) return;
  const std::optional<QDate> pagto = Cadastros::DataDoCampo(TX[7], QStringLiteral("Data Pagto"));
  if (!pagto) return;
  if (Cadastros::ValorGrandeDemais(TX[9], QStringLiteral("Valor Periodo"))) return;
  // A period or value that does not read throws error 13 here, before anything is written.
  const auto periodo = Datas::LeHora(TX[8]->text());
  if (!periodo) TipoIncompativel();
  const std::optional<Moeda> valor = Moeda::Converte(TX[9]->text());
  if (!valor) TipoIncompativel();
  QStringList textos;
  // The texts are copied before the write; the writer fills columns 1 to 11 and never the code
  // column.
  for (QLineEdit* c : TX) textos << c->text();
  auto campos = [&](Cadastros::Escrita& rs) {
    rs.Define(1, textos[1]);
    rs.Define(2, *cadastro);
    rs.Define(3, textos[3]);
    rs.Define(4, textos[4]);
    rs.Define(5, textos[5]);
    rs.Define(6, textos[6]);
    rs.Define(7, *pagto);
    // The period is stored in the same hour form the box shows.
    rs.Define(8, ModFormata::FormataHora(*periodo));
    rs.Define(9, *valor);
    rs.Define(10, textos[10]);
    rs.Define(11, status);
  };
  GravaLinha(campos, [this] { DefineBotoes(Estado::Gravado); });
}

void frmConvenios::Cancelar() {
  // Always ends the edit, also when the row shown is gone meanwhile.
  EncerraEdicao();
}

void frmConvenios::TX_GotFocus(int i) {
  // Boxes named by AmareloSempre turn yellow on entry in every mode, the others only for a new
  // record; leaving turns a box green again only for a new record.
  if (AmareloSempre(i) || NovoRegistro) Cadastros::DefineCor(TX[i], Cadastros::kAmareloClaro);
  switch (i) {
    case 2:
      if (NovoRegistro) {
        TX[2]->setText(ModFormata::FormataData(Relogio::Hoje()));
        GravaErros::SelecionaTexto(TX[2]);
      }
      break;
    case 7:
      // An empty box is proposed the registration date one month on; a date
      // already there, stored or typed, stays (selected, so typing replaces
      // it). A registration box holding no date leaves the box as it is.
      if (TX[7]->text().isEmpty()) {
        // The proposal needs a readable registration date; PassoMes moves it one month forward.
        if (auto d = ModFormata::LeData(TX[2]->text()))
          TX[7]->setText(ModFormata::FormataData(ModVencimento::PassoMes(*d, ModVencimento::Sentido::Adiante)));
      }
      GravaErros::SelecionaTexto(TX[7]);
      break;
    default: break;
  }
}

void frmConvenios::TX_LostFocus(int i) {
  if (NovoRegistro) Cadastros::DefineCor(TX[i], Cadastros::kVerdeClaro);
  switch (i) {
    case 2:
      // Only a new record left with an empty registration date gets today's date.
      if (NovoRegistro && TX[2]->text().isEmpty()) TX[2]->setText(ModFormata::FormataData(Relogio::Hoje()));
      break;
    case 7: TX[7]->setText(ModFormata::RefazData(TX[7]->text())); break;
    case 8: ConferePeriodo(); break;
    case 9:
      // The value is rewritten in money form only when the box is not empty and reads as money.
      if (auto m = Moeda::Converte(TX[9]->text()); m && !TX[9]->text().isEmpty()) TX[9]->setText(m->FormatoMoeda());
      break;
    default: break;
  }
}

// A non-empty period must start with 0, 1 or 2 and read as a time: "09:30" is rewritten in the
// hour form, while "9:30" is refused by the first-character check alone.
void frmConvenios::ConferePeriodo() {
  const QString texto = TX[8]->text();
  if (texto.isEmpty()) return;  // the save asks for it
  const QChar primeiro = texto.at(0);
  // The first character must be an hour's first digit (0, 1 or 2), and the
  // whole text a time of day.
  const bool primeiroBom = primeiro.unicode() >= '0' && primeiro.unicode() <= '2';
  const auto hora = primeiroBom ? Datas::LeHora(texto) : std::nullopt;
  if (hora) {
    TX[8]->setText(ModFormata::FormataHora(*hora));
    return;
  }
  MsgBox(QStringLiteral("Periodo incorreto"), Icone::Informacao, QStringLiteral("Atenção"));
  // The box is emptied and gets the focus back on the next turn of the event loop, after the
  // current focus change has finished; the QPointer skips this when the box no longer exists.
  TX[8]->clear();
  QPointer<QLineEdit> caixa(TX[8]);
  QTimer::singleShot(0, caixa, [caixa] {
    if (caixa) caixa->setFocus();
  });
}

void frmConvenios::cboStatus_LostFocus() {
  // An empty status becomes ATIVO when the status box is left.
  if (cboStatus->currentText().isEmpty()) cboStatus->setEditText(kAtivo);
}

bool frmConvenios::eventFilter(QObject* alvo, QEvent* e) {
  const auto tipo = e->type();
  if (tipo == QEvent::FocusIn || tipo == QEvent::FocusOut) {
    const bool entra = tipo == QEvent::FocusIn;
    // The loop returns at the first matching box, so each focus event reaches one handler at most.
    for (int i = 1; i <= 10; ++i)
      if (alvo == TX[i]) {
        // The window coming back to the front gives the box the focus back:
        // no entering or leaving, and nothing typed changes.
        if (entra ? Foco::Chegada(e) : Foco::Saida(e)) entra ? TX_GotFocus(i) : TX_LostFocus(i);
        return JanelaCadastro::eventFilter(alvo, e);
      }
    // The status box and its line edit are handled the same way, only when Foco::Saida counts the
    // event as a real leave.
    if (!entra && (alvo == cboStatus || alvo == cboStatus->lineEdit()) && Foco::Saida(e)) cboStatus_LostFocus();
  }
  return JanelaCadastro::eventFilter(alvo, e);
}

#include "frmSaidaConv.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "Banco.h"
#include "Caixas.h"
#include "ConectaADO.h"
#include "Config.h"
#include "Datas.h"
#include "EntradaTexto.h"
#include "FechaEstadia.h"
#include "Foco.h"
#include "GravaErros.h"
#include "Janelas.h"
#include "ModImp.h"
#include "ModSaidaConvenio.h"
#include "Relogio.h"

namespace {
// The plain error boxes of this window: the record in the log, then the
// error's description and source after the given beginning.
void TrataErroSimples(const QString& origem, const QString& inicio) {
  const GravaErros::Erro e = GravaErros::ErroAtual();
  GravaErros::GravaLogErro(e.numero, e.descricao, e.fonte, Datas::DataGeral(Relogio::Agora()), origem,
                           Config::CaminhoLogErros());
  MsgBox(inicio + e.descricao + QLatin1Char(' ') + e.fonte);
}

QLineEdit* Caixa(QWidget* pai, bool travada) {
  auto* e = new QLineEdit(pai);
  e->setAlignment(Qt::AlignCenter);
  e->setReadOnly(travada);
  if (travada) e->setFocusPolicy(Qt::NoFocus);
  e->setMouseTracking(true);
  Dialogos::PintaVerde(e);
  return e;
}

// The refusal of a vehicle whose plate has pending services, in the words
// "C&onvenio" refuses it with.
QString MensagemServicosPendentes(const QString& placa) {
  return QStringLiteral("USUARIO COM SERVIÇOS PENDENTES: a placa ") + placa +
         QStringLiteral(" tem serviços a pagar, incluídos em outra tela. A saída de convênio não foi registrada. "
                        "USE SAIDA COMO AVULSO, USE O DESCONTO DO CONVENIO.");
}

// A cash-totals row and an open cash period, which the excess charged needs.
bool CaixaAberto() {
  return Conexao.Valor(QStringLiteral("Select Count(*) From Caixa")).toLongLong() > 0 &&
         Conexao.Valor(QStringLiteral("Select Count(*) From MovCaixa Where Status = ?"), {false}).toLongLong() > 0;
}
QString MensagemSemCaixa() {
  return QStringLiteral("Não existe caixa aberto para registrar o excedente. Abra o caixa ou escolha Não Cobrar.");
}

// The keys the amount box takes: digits and ":", ",", blank.
bool AceitaPagar(QChar c) { return (c >= u'0' && c <= u':') || c == u',' || c == u' '; }
}  // namespace

frmSaidaConv::frmSaidaConv() {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("."));
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  MontaTela();
  AuxJanelas::PreVisualizaTeclas(this, this);
  Form_Load();
}

void frmSaidaConv::MontaTela() {
  lblTitulo = AuxJanelas::Faixa(this, QStringLiteral("SAIDA CONVENIO"), QColor(192, 255, 192), 14);

  fraCodigo = new QGroupBox(QStringLiteral("Codigo"), this);
  lstConv = new QListWidget(fraCodigo);
  lstConv->setUniformItemSizes(true);  // one line of text each: no size asked of every item
  lstConv->setMouseTracking(true);
  Dialogos::PintaVerde(lstConv);
  (new QVBoxLayout(fraCodigo))->addWidget(lstConv);
  fraCodigo->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("Codigo000000")) + 30);

  fraEmpresa = new QGroupBox(this);
  fraEmpresa->setMouseTracking(true);
  fraCodigo->setMouseTracking(true);
  txtEmpresa = Caixa(fraEmpresa, true);
  txtEmpresa->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  txtEmpresa->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("EMPRESA CONVENIADA DE NOME LONGO")));
  txtPeriodo = Caixa(fraEmpresa, true);
  txtValorCusto = Caixa(fraEmpresa, true);
  txtPeriodo->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("000:00")) + 16);
  txtValorCusto->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("R$ 99.999,99")) + 16);
  auto* le = new QGridLayout(fraEmpresa);
  le->addWidget(new QLabel(QStringLiteral("Empresa - Convenio"), fraEmpresa), 0, 0);
  le->addWidget(new QLabel(QStringLiteral("Periodo"), fraEmpresa), 0, 1);
  le->addWidget(new QLabel(QStringLiteral("Valor"), fraEmpresa), 0, 2);
  le->addWidget(txtEmpresa, 1, 0);
  le->addWidget(txtPeriodo, 1, 1);
  le->addWidget(txtValorCusto, 1, 2);

  fraPlaca = new QGroupBox(QStringLiteral("Placa : "), this);
  fraPlaca->setMouseTracking(true);
  txtTempo = Caixa(fraPlaca, true);
  txtExcede = Caixa(fraPlaca, true);
  txtValor = Caixa(fraPlaca, true);
  txtPagar = Caixa(fraPlaca, false);
  for (QLineEdit* e : {txtTempo, txtExcede, txtValor, txtPagar})
    e->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("R$ 99.999,99")) + 16);
  // Pasted text keeps only what the key filter lets through when typed.
  EntradaTexto::Aplica(txtPagar, {.aceita = AceitaPagar});
  optCobrar = new QRadioButton(QStringLiteral("Cobrar Excedente"), fraPlaca);
  optNCobrar = new QRadioButton(QStringLiteral("Não Cobrar"), fraPlaca);
  optCobrar->setChecked(true);
  chkImpTick = new QCheckBox(QStringLiteral("Imprime Ticket"), fraPlaca);
  chkImpTick->setChecked(true);
  auto* lp = new QGridLayout(fraPlaca);
  const std::pair<const char*, QLineEdit*> rotulos[] = {
      {"Permanencia", txtTempo}, {"Excedente", txtExcede}, {"Valor/Base", txtValor}, {"A Pagar", txtPagar}};
  for (int i = 0; i < 4; ++i) {
    lp->addWidget(new QLabel(QString::fromLatin1(rotulos[i].first), fraPlaca), 0, i);
    lp->addWidget(rotulos[i].second, 1, i);
  }
  lp->addWidget(optCobrar, 2, 0, 1, 2);
  lp->addWidget(optNCobrar, 2, 2);
  lp->addWidget(chkImpTick, 2, 3);

  cmdConfirma = new QPushButton(QStringLiteral("&Confirmar Saida"), this);
  cmdVolta = new QPushButton(QStringLiteral("&Voltar"), this);
  LblMens = new RotuloMensagem(QStringLiteral("Mensagem"), this);

  auto* direita = new QVBoxLayout;
  direita->addWidget(fraEmpresa);
  direita->addWidget(fraPlaca);
  auto* meio = new QHBoxLayout;
  meio->addWidget(fraCodigo);
  meio->addLayout(direita, 1);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(cmdConfirma);
  botoes->addWidget(cmdVolta);
  auto* tudo = new QVBoxLayout(this);
  tudo->addWidget(lblTitulo);
  tudo->addLayout(meio, 1);
  tudo->addLayout(botoes);
  tudo->addWidget(Dialogos::LinhaDaMensagem(LblMens));

  setTabOrder(lstConv, txtPagar);
  setTabOrder(txtPagar, optCobrar);
  setTabOrder(optCobrar, optNCobrar);
  setTabOrder(optNCobrar, chkImpTick);
  setTabOrder(chkImpTick, cmdConfirma);
  setTabOrder(cmdConfirma, cmdVolta);

  connect(lstConv, &QListWidget::currentRowChanged, this, [this](int) { lstConv_Click(); });
  connect(txtPeriodo, &QLineEdit::textChanged, this, [this] { txtPeriodo_Change(); });
  connect(txtTempo, &QLineEdit::textChanged, this,
          [this] { LblMens->Mostra(QStringLiteral("tempo de permanencia no patio.")); });
  connect(txtExcede, &QLineEdit::textChanged, this,
          [this] { LblMens->Mostra(QStringLiteral("tempo limite do convenio esgotado.")); });
  connect(cmdConfirma, &QPushButton::clicked, this, [this] { cmdConfirma_Click(); });
  connect(cmdVolta, &QPushButton::clicked, this, [this] { close(); });
}

void frmSaidaConv::Form_Load() {
  Dialogos::Centraliza(this, 4620, 7575);
  setFixedSize(size().expandedTo(minimumSizeHint()));
  ConectaADO::ConectaBanco();
  estadia_ = SaidaAtual::Le();
  const FechaEstadia::Medida m = FechaEstadia::Mede(estadia_.entrada, estadia_.saida);
  Horas = m.horas;
  Minutos = m.minutos;
  txtTempo->setText(ModSaidaConvenio::HHMM(Horas * 60 + Minutos));
  MensagemPadrao = QStringLiteral("tempo : ") + QString::number(Horas) + QStringLiteral(" Horas  ") +
                   QString::number(Minutos) + QStringLiteral(" Minutos");
  MostraPadrao();
  CarregaLista();
  fraPlaca->setTitle(QStringLiteral("Placa : ") + estadia_.placa);
  cmdConfirma->setEnabled(false);
  // The window comes up with no company chosen: the list chooses the first
  // one when the operator enters it.
  cmdVolta->setFocus(Qt::OtherFocusReason);
  txtExcede->setText(QStringLiteral("00:00"));
  txtValor->setText(Moeda().FormatoMoeda());
  txtPagar->setText(Moeda().FormatoMoeda());
}

void frmSaidaConv::CarregaLista() {
  try {
    rsConvenios.Close();
    rsConvenios.Open(QStringLiteral("Select * From Convenios Where Status = ?"), Conexao, {QStringLiteral("ATIVO")});
    QStringList codigos;
    for (; !rsConvenios.Eof(); rsConvenios.MoveNext())
      codigos << rsConvenios.Fields(QStringLiteral("CodConv")).Texto();
    const QSignalBlocker bloqueio(lstConv);
    lstConv->clear();
    lstConv->addItems(codigos);
    // None current, also once the list takes the focus back without the
    // operator entering it (the view would make its first entry current).
    lstConv->setCurrentIndex(QModelIndex());
  } catch (...) {
    TrataErroSimples(QStringLiteral("Evento busca na lista"), QStringLiteral("Erro tipo  "));
  }
}

void frmSaidaConv::MostraPadrao() { LblMens->Mostra(MensagemPadrao); }

void frmSaidaConv::lstConv_GotFocus() {
  if (lstConv->count() > 0) lstConv->setCurrentRow(0);
  LblMens->Mostra(QStringLiteral("Selecione a empresa por codigo,em seguida tecle ENTER"));
}

void frmSaidaConv::lstConv_Click() {
  if (lstConv->count() == 0 || !lstConv->currentItem()) return;
  cmdConfirma->setEnabled(false);
  try {
    const qint64 codigo = lstConv->currentItem()->text().toLongLong();
    const std::optional<ModSaidaConvenio::Empresa> e = ModSaidaConvenio::LeEmpresa(rsConvenios, Conexao, codigo);
    if (!e || !e->ativa) {
      // A company removed or set inactive since the list was read: said
      // plainly, and no longer shown nor offered once this choice is over
      // (the list is not read again while it signals the choice).
      const QString motivo = e ? ModSaidaConvenio::MensagemEmpresaInativa(e->nome)
                               : ModSaidaConvenio::MensagemEmpresaRemovida();
      const QPointer<frmSaidaConv> eu(this);
      Recusa(motivo + QStringLiteral(" Escolha outra empresa na lista."));
      if (eu) QMetaObject::invokeMethod(this, [this] { EsqueceEmpresa(); }, Qt::QueuedConnection);
      return;
    }
    MostraEmpresa(*e);
  } catch (...) {
    TrataErroSimples(QStringLiteral("Evento busca na lista"), QStringLiteral("Erro tipo  "));
  }
}

void frmSaidaConv::MostraEmpresa(const ModSaidaConvenio::Empresa& e) {
  escolhida_ = e;
  txtEmpresa->setText(e.nome);
  txtPeriodo->setText(e.periodo);
  txtValorCusto->setText(e.valor.FormatoMoeda());
}

void frmSaidaConv::EsqueceEmpresa() {
  escolhida_.reset();
  cmdConfirma->setEnabled(false);
  for (QLineEdit* c : {txtEmpresa, txtPeriodo, txtValorCusto}) c->clear();
  // The figures as the window comes up with no company chosen.
  txtExcede->setText(QStringLiteral("00:00"));
  txtValor->setText(Moeda().FormatoMoeda());
  txtPagar->setText(Moeda().FormatoMoeda());
  optCobrar->show();
  optNCobrar->show();
  optCobrar->setChecked(true);
  CarregaLista();
  MostraPadrao();
}

void frmSaidaConv::ReleEmpresa() {
  if (!escolhida_) return;
  try {
    const std::optional<ModSaidaConvenio::Empresa> e =
        ModSaidaConvenio::LeEmpresa(rsConvenios, Conexao, escolhida_->codigo);
    if (!e || !e->ativa) {
      EsqueceEmpresa();
      return;
    }
    if (ModSaidaConvenio::MesmosValores(*e, *escolhida_)) return;
    const bool cobrar = optCobrar->isChecked();
    MostraEmpresa(*e);
    // A new allowance prices the excess again and proposes to charge it; the
    // operator's choice stands.
    if (!optCobrar->isHidden()) (cobrar ? optCobrar : optNCobrar)->setChecked(true);
    RegraPagar();
  } catch (...) {
    TrataErroSimples(QStringLiteral("Evento busca na lista"), QStringLiteral("Erro tipo  "));
  }
}

void frmSaidaConv::txtPeriodo_Change() {
  if (!txtPeriodo->text().isEmpty() && !txtTempo->text().isEmpty()) Excesso();
}

void frmSaidaConv::Excesso() {
  try {
    const FechaEstadia::Medida m = FechaEstadia::Mede(estadia_.entrada, estadia_.saida);
    Horas = m.horas;
    Minutos = m.minutos;
    const auto periodo = ModSaidaConvenio::LePeriodo(txtPeriodo->text());
    if (!periodo) throw ErroBanco(13, QStringLiteral("Tipo incompatível"), QStringLiteral("Periodo"));
    Recordset rs;
    rs.Open(QStringLiteral("Select FracaoQuinzeMinutos, QuinzeMinutos, FracaoMeiaHora, MeiaHora From Empresa "
                           "Order By rowid Limit 1"),
            Conexao);
    ModSaidaConvenio::Tarifas t;
    if (!rs.Eof()) {
      if (!rs.Fields(0).Nulo()) t.fracaoQuinzeMinutos = rs.Fields(0).Logico();
      t.quinzeMinutos = rs.Fields(1).Dinheiro();
      if (!rs.Fields(2).Nulo()) t.fracaoMeiaHora = rs.Fields(2).Logico();
      t.meiaHora = rs.Fields(3).Dinheiro();
    }
    const ModSaidaConvenio::Excedente e = ModSaidaConvenio::Excesso(*periodo, estadia_.entrada, estadia_.saida, t);
    if (!e.excede) {
      txtExcede->setText(QStringLiteral("00:00"));
      txtValor->setText(Moeda().FormatoMoeda());
      txtPagar->setText(Moeda().FormatoMoeda());
      optCobrar->hide();
      optNCobrar->hide();
      cmdConfirma->setEnabled(escolhida_.has_value());
      return;
    }
    txtExcede->setText(e.texto);
    if (e.linha == 0) return;
    txtValor->setText(e.base.FormatoMoeda());
    txtPagar->setText(e.pagar.FormatoMoeda());
    optCobrar->show();
    optNCobrar->show();
    optCobrar->setChecked(true);
  } catch (...) {
    TrataErroSimples(QStringLiteral("Erro na função Excesso"), QStringLiteral("Erro tipo..  "));
  }
}

// ---------------------------------------------------------------- the amount box

void frmSaidaConv::RegraPagar() {
  if (txtPagar->text().isEmpty()) txtPagar->setText(Moeda().FormatoMoeda());
  const Moeda base = Moeda::Converte(txtValor->text()).value_or(Moeda());
  // A text that is no amount, or an amount below the base, becomes the base.
  const std::optional<Moeda> digitado = Moeda::Converte(txtPagar->text());
  const Moeda valor = digitado && *digitado >= base ? *digitado : base;
  txtPagar->setText(valor.FormatoMoeda());
  MostraPadrao();
  cmdConfirma->setEnabled(lstConv->count() > 0 && escolhida_.has_value());
}

void frmSaidaConv::txtPagar_GotFocus() {
  RegraPagar();
  GravaErros::SelecionaTexto(txtPagar);
  LblMens->Mostra(QStringLiteral("Valor do excedente do tempo cedido pelo convenio."));
}

void frmSaidaConv::txtPagar_LostFocus() { RegraPagar(); }

bool frmSaidaConv::txtPagar_KeyPress(QKeyEvent* k) {
  if (k->matches(QKeySequence::Paste)) return false;
  if (!AuxJanelas::EhCaractere(k)) return false;
  if (k->key() == Qt::Key_Backspace) {
    txtPagar->clear();
    return false;
  }
  if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) return false;
  const QString t = k->text();
  return t.isEmpty() || !AceitaPagar(t.at(0));
}

// ---------------------------------------------------------------- the booking

void frmSaidaConv::Recusa(const QString& texto) {
  MsgBox(texto, Icone::Exclamacao, QStringLiteral("Atenção"));
  MostraPadrao();
}

void frmSaidaConv::cmdConfirma_Click() {
  if (!escolhida_) {
    Recusa(QStringLiteral("Escolha na lista o código da empresa conveniada."));
    return;
  }
  const std::optional<Moeda> valor = Moeda::Converte(txtPagar->text());
  if (!valor) {
    Recusa(QStringLiteral("O valor a pagar não é um valor em reais: corrija o valor."));
    return;
  }
  const Moeda a = *valor;
  const ModSaidaConvenio::Empresa empresa = *escolhida_;
  const bool cobrar = optCobrar->isChecked();
  const QString tempo = txtTempo->text(), excede = txtExcede->text();
  FechaEstadia::Fechada fechada;
  // The booking's messages and a refusal are shown once its group of writes
  // has ended, in the order they came: a pause or a box inside the group
  // would hold the file's write lock meanwhile.
  QStringList passos;
  std::optional<QString> recusa;
  const auto mostraPassos = [&] {
    for (const QString& m : std::as_const(passos)) {
      LblMens->Mostra(m);
      Pausa(200);
    }
    passos.clear();
  };
  try {
    if (cobrar && !CaixaAberto()) {
      Recusa(MensagemSemCaixa());
      return;
    }
    // The shared cursors of the tables written are reopened on the rows this
    // booking touches: after the window's reconnect they stand over whole
    // tables, which a write would make them read in full first.
    rsMovCaixa.Close();
    rsMovCaixa.Open(QStringLiteral("Select * From MovCaixa Where Status = ?"), Conexao, {false});
    rsMovConvenios.Close();
    rsMovConvenios.Open(QStringLiteral("Select * From MovConvenios Where CodConvenio = ?"), Conexao, {empresa.codigo});
    rsHistConvenio.Close();  // the history only grows: opened on no row
    rsHistConvenio.Open(QStringLiteral("Select * From HistConvenio Where rowid > (Select Max(rowid) From HistConvenio)"),
                        Conexao);
    recusa = [&]() -> std::optional<QString> {
      Transacao t(Conexao);
      passos << (cobrar ? QStringLiteral("Processando saida....") : QStringLiteral("Processando saida..."));
      // Checked before the first write: the stay still open, the company
      // still as the window shows it, and no pending services. The company
      // may have been removed, set inactive or changed in its register
      // while this window stayed open: its rows would be booked to a company
      // the settlement no longer knows, or at an allowance and a price it no
      // longer has. "C&onvenio" refuses a vehicle with pending services; one
      // added by the services window after that check is refused here: the
      // services stay owed for the "&Avulso" payment.
      if (!FechaEstadia::Aberta(Conexao, estadia_.codMovto)) return FechaEstadia::MensagemNaoAberta();
      if (auto recusa = ModSaidaConvenio::ConfereEmpresa(Conexao, empresa)) return recusa;
      if (Conexao.Valor(QStringLiteral("Select Count(*) From SaldoServico Where Placa = ?"), {estadia_.placa})
              .toLongLong() > 0)
        return MensagemServicosPendentes(estadia_.placa);
      if (cobrar && !CaixaAberto()) return MensagemSemCaixa();
      const FechaEstadia::Pedido pedido{.codMovto = estadia_.codMovto,
                                        .saida = estadia_.saida,
                                        .permanencia = FechaEstadia::TextoPermanencia(Horas, Minutos),
                                        .valorCobrado = a,
                                        .convenio = true};
      if (!FechaEstadia::Fecha(Conexao, pedido, &fechada)) return FechaEstadia::MensagemNaoAberta();
      if (cobrar) {
        passos << QStringLiteral("Registrando saida convenio...") << QStringLiteral("Processando liberação de  vaga...");
        Conexao.Execute(QStringLiteral("Update Caixa Set ValorDinheiro = ValorDinheiro + ?, Movimento = Movimento + ? "
                                       "Where rowid = (Select rowid From Caixa Order By rowid Limit 1)"),
                        {a, a});
        Conexao.Execute(QStringLiteral("Update MovCaixa Set Movto = Movto + ? "
                                       "Where rowid = (Select rowid From MovCaixa Where Status = ? Order By rowid "
                                       "Limit 1)"),
                        {a, false});
        passos << QStringLiteral("Registrando valores no caixa...");
      } else {
        passos << QStringLiteral("Liberando a vaga...");
      }
      Conexao.Execute(
          QStringLiteral("Insert Into MovConvenios (DataMov, Empresa, Periodo, Valor, NTicket, Placa, Modelo, Entrada, "
                         "Saida, Permanencia, Excedente, CodConvenio, Status) Values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
          {Relogio::Agora(), empresa.nome, empresa.periodo, empresa.valor, fechada.ticket, estadia_.placa,
           estadia_.modelo, estadia_.entrada, estadia_.saida, tempo, excede, empresa.codigo, false});
      Conexao.Execute(QStringLiteral("Insert Into HistConvenio (DataMov, Empresa, Periodo, Placa, Entrada, Saida, Valor, "
                                     "Status) Values (?, ?, ?, ?, ?, ?, ?, ?)"),
                      {Relogio::Hoje(), empresa.nome, empresa.periodo, estadia_.placa, estadia_.entrada, estadia_.saida,
                       empresa.valor, false});
      t.Confirma();
      return std::nullopt;
    }();
  } catch (...) {
    mostraPassos();
    TrataErroSimples(QStringLiteral("Confirma saida convenio"), QStringLiteral("Erro tipo  "));
    return;
  }
  mostraPassos();
  if (recusa) {
    Recusa(*recusa);
    // A stay closed or cancelled in another window is no longer offered: the
    // window closes, and the desk showing it is cleared and reads its list
    // again without it, for a new search. Otherwise the window stays open,
    // showing the company as stored now.
    if (FechaEstadia::Aberta(Conexao, estadia_.codMovto)) {
      ReleEmpresa();
      return;
    }
    if (SaidaAtual::Le().codMovto == estadia_.codMovto) {
      SaidaAtual::LimpaDesk();
      SaidaAtual::ArmaRecarga();
    }
    close();
    return;
  }

  // The exit printed is the moment stored in the stay and its agreement rows.
  const ModImp::DadosSaidaConvenio recibo{.empresa = empresa.nome,
                                          .ticket = estadia_.ticket,
                                          .placa = estadia_.placa,
                                          .modelo = estadia_.modelo,
                                          .entrada = Datas::DataGeral(estadia_.entrada),
                                          .saida = Datas::DataGeral(estadia_.saida),
                                          .periodo = empresa.periodo,
                                          .tempo = tempo,
                                          .excede = excede,
                                          .pagar = txtPagar->text()};
  if (cobrar) {
    LblMens->Mostra(QStringLiteral("Registrando movimento de conveniados..."));
    Pausa(200);
    LblMens->Mostra(QStringLiteral("Finalizando...."));
    Pausa(200);
    MostraPadrao();
    if (chkImpTick->isChecked()) ModImp::ImpSaidaConvenio(recibo);
  } else {
    if (chkImpTick->isChecked()) ModImp::ImpSaidaConvenio(recibo);
    LblMens->Mostra(QStringLiteral("Registrando movimento do convenio..."));
    Pausa(200);
    LblMens->Mostra(QStringLiteral("Finalizando...."));
    Pausa(200);
  }
  // The desk is cleared only while it still shows the stay just booked.
  if (SaidaAtual::Le().codMovto == estadia_.codMovto) SaidaAtual::LimpaDesk();
  close();
}

// ---------------------------------------------------------------- keys, focus and hints

bool frmSaidaConv::eventFilter(QObject* obj, QEvent* e) {
  switch (e->type()) {
    case QEvent::KeyPress: {
      if (AuxJanelas::EscFecha(this, e)) return true;
      if (obj == txtPagar) return txtPagar_KeyPress(static_cast<QKeyEvent*>(e));
      break;
    }
    case QEvent::FocusIn: {
      if (!Foco::Chegada(e)) break;
      const auto razao = static_cast<QFocusEvent*>(e)->reason();
      // The list is entered by the operator (keys or mouse); the focus it
      // gets when the window comes up chooses no company.
      if (obj == lstConv) {
        if (razao == Qt::TabFocusReason || razao == Qt::BacktabFocusReason || razao == Qt::MouseFocusReason ||
            razao == Qt::ShortcutFocusReason)
          lstConv_GotFocus();
      }
      else if (obj == txtPagar) txtPagar_GotFocus();
      else if (obj == optCobrar) LblMens->Mostra(QStringLiteral("Selecione aqui para registrar valor no caixa."));
      else if (obj == optNCobrar) LblMens->Mostra(QStringLiteral("Selecione aqui para liberar a saida sem cobrança."));
      else if (obj == cmdConfirma) LblMens->Mostra(QStringLiteral("Confirma saida."));
      else if (obj == cmdVolta) LblMens->Mostra(QStringLiteral("Volta a janela anterior."));
      break;
    }
    case QEvent::FocusOut: {
      if (!Foco::Saida(e)) break;
      if (obj == txtPagar) txtPagar_LostFocus();
      else if (obj == lstConv || obj == optCobrar || obj == cmdConfirma || obj == cmdVolta) MostraPadrao();
      break;
    }
    case QEvent::MouseMove:
      if (obj == fraCodigo || obj == fraEmpresa) MostraPadrao();
      else if (obj == fraPlaca) {
        fraPlaca->setCursor(Qt::SizeHorCursor);
        LblMens->Mostra(QStringLiteral("TECLE ENTER PARA CONTINUAR"));
      } else if (obj == lstConv || obj == lstConv->viewport())
        LblMens->Mostra(QStringLiteral("Selecione o codigo da empresa conveniada"));
      else if (obj == txtEmpresa) LblMens->Mostra(QStringLiteral("Nome da empresa conveniada"));
      else if (obj == txtPeriodo) LblMens->Mostra(QStringLiteral("Periodo cedido pelo convenio."));
      else if (obj == txtValor) LblMens->Mostra(QStringLiteral("Valor de hora adicional"));
      break;
    default: break;
  }
  return QWidget::eventFilter(obj, e);
}

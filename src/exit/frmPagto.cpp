#include "frmPagto.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>
#include <stdexcept>

#include "AuxJanelas.h"
#include "Banco.h"
#include "Cadastro.h"
#include "Caixas.h"
#include "ConectaADO.h"
#include "EntradaTexto.h"
#include "FechaEstadia.h"
#include "Config.h"
#include "Foco.h"
#include "GravaErros.h"
#include "Janelas.h"
#include "ModGloboVar.h"
#include "ModImpSaida.h"
#include "ModPagto.h"
#include "Relogio.h"
#include "SaidaAtual.h"
#include "Som.h"
#include "frmSaida.h"

Moeda frmPagto::Dinheiro, frmPagto::Cheque, frmPagto::Desconto, frmPagto::Recebido, frmPagto::Total,
    frmPagto::Troco, frmPagto::Estadia, frmPagto::APagar;
ModTarifa::Resultado frmPagto::Calculo;

namespace {
const QString kZero = QStringLiteral("0,0");
std::function<void(const QString&)> mensagemDesk;

// An amount as a plain number with a decimal comma and no trailing zeros
// ("20", "12,5"), as the received box shows the sum before it is left.
QString NumeroSimples(Moeda m) {
  const qint64 raw = m.Raw();
  const quint64 mag = raw < 0 ? quint64(0) - quint64(raw) : quint64(raw);
  QString t = (raw < 0 ? QStringLiteral("-") : QString()) + QString::number(mag / Moeda::kEscala);
  QString fracao = QString::number(mag % Moeda::kEscala).rightJustified(4, QLatin1Char('0'));
  while (fracao.endsWith(QLatin1Char('0'))) fracao.chop(1);
  if (!fracao.isEmpty()) t += QLatin1Char(',') + fracao;
  return t;
}

// The amount a box holds; nothing when its text is no amount.
std::optional<Moeda> Le(const QLineEdit* caixa) { return Moeda::Converte(caixa->text()); }

// The amount a box holds, for the confirmation: a text that is no amount
// stops the booking through its error trap, before anything is written.
Moeda LeOuFalha(const QLineEdit* caixa, const char* nome) {
  if (const auto v = Le(caixa)) return *v;
  throw std::runtime_error(std::string("O campo ") + nome + " não contém um valor: " +
                           caixa->text().left(20).toStdString());
}

void Colore(QLineEdit* caixa, const QColor& fundo, const QColor& texto = Qt::black) {
  QPalette p = caixa->palette();
  p.setColor(QPalette::Base, fundo);
  p.setColor(QPalette::Text, texto);
  caixa->setPalette(p);
}

// The characters a money box takes: digits, the decimal comma and the blank.
bool CaractereDinheiro(QChar c) { return EntradaTexto::DigitoOuBranco(c) || c == QLatin1Char(','); }

// The exit desk's message line: the one registered, else the open desk's.
std::function<void(const QString&)> MensagemDesk() {
  if (mensagemDesk) return mensagemDesk;
  return [](const QString& t) {
    if (frmSaida* desk = JanelaUnica<frmSaida>::Atual()) desk->LblMens->Mostra(t);
  };
}

// The exit sound, when the settings turn it on and its file is there.
void TocaSomSaida() {
  bool som = false;
  try {
    som = Conexao.Valor(QStringLiteral("Select AtivarSom From Empresa")).toLongLong() != 0;
  } catch (...) {
  }
  const QString arquivo = QDir(Config::PastaPrograma()).filePath(QStringLiteral("Saida.wav"));
  if (som && QFile::exists(arquivo)) Som::Toca(arquivo);
}

}  // namespace

frmPagto::frmPagto() {
  MontaTela();
  Form_Load();
}

void frmPagto::DefineMensagemDesk(std::function<void(const QString&)> mensagem) {
  mensagemDesk = std::move(mensagem);
}

void frmPagto::Abre(bool modal) {
  const SaidaAtual::Dados saida = SaidaAtual::Le();
  if (frmPagto* aberto = JanelaUnica<frmPagto>::Atual()) {
    // A payment dialog belongs to the stay it priced: one left open (the
    // agreement choice opens it modelessly) is never used for another stay.
    // Nothing is booked and no dialog opens; the attendant is sent to it.
    if (aberto->codMovto_ != saida.codMovto) {
      MsgBox(QStringLiteral("Existe um pagamento aberto para a placa ") + aberto->placa_ +
                 QStringLiteral(". Conclua ou feche esse pagamento antes de outra saída."),
             Icone::Exclamacao, QStringLiteral("Atenção!"));
      // "&Avulso" turned itself off before asking for the dialog.
      if (frmSaida* desk = JanelaUnica<frmSaida>::Atual())
        desk->cmdConfirma->setEnabled(!desk->txtPlaca->text().isEmpty());
      aberto->raise();
      aberto->activateWindow();
      return;
    }
    // The same way out for the same stay brings the dialog back with its
    // quote.
    if (SaidaAtual::MesmaVia(aberto->via_, saida.via)) {
      aberto->raise();
      aberto->activateWindow();
      return;
    }
    // One of another way out for this stay gives way to the new one.
    aberto->close();
  }
  frmPagto* w = JanelaUnica<frmPagto>::Obtem();
  // The way out goes ahead once the dialog can take the payment: an agreement
  // exit window open for this stay is closed then, and not before.
  if (w->podeConfirmar_) SaidaAtual::SegueVia(saida.via);
  if (modal) Janelas::MostraModal(w);
  else Janelas::MostraSemModal(w);
}

void frmPagto::MontaTela() {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Pagamento"));
  // Fixed tool-window border without control box, minimise or maximise.
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

  const QFont fonteCaixa(QStringLiteral("Tahoma"), 12, QFont::Bold);
  QFont fonteBotao(QStringLiteral("Tahoma"));
  fonteBotao.setPointSizeF(11.25);
  fonteBotao.setBold(true);

  auto caixa = [&](const char* nome) {
    auto* c = new QLineEdit(this);
    c->setObjectName(QString::fromLatin1(nome));
    c->setFont(fonteCaixa);
    c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return c;
  };
  txtDinheiro = caixa("txtDinheiro");
  txtCheque = caixa("txtCheque");
  txtServicos = caixa("txtServicos");
  txtEstaciona = caixa("txtEstaciona");
  txtAPagar = caixa("txtAPagar");
  txtDesconto = caixa("txtDesconto");
  txtRecebido = caixa("txtRecebido");
  txtTroco = caixa("txtTroco");
  for (QLineEdit* c : {txtDinheiro, txtCheque, txtDesconto, txtRecebido, txtTroco}) Colore(c, Cadastros::kVerdeClaro);
  Colore(txtServicos, QColor(255, 224, 192));
  Colore(txtEstaciona, QColor(255, 192, 128));
  Colore(txtAPagar, QColor(0, 0, 192), Qt::white);
  for (QLineEdit* c : {txtServicos, txtEstaciona, txtAPagar, txtRecebido, txtTroco}) c->setReadOnly(true);
  // The three amounts the load fills are reached only by mouse.
  for (QLineEdit* c : {txtServicos, txtEstaciona, txtAPagar}) c->setFocusPolicy(Qt::ClickFocus);

  cmdConfirma = new QPushButton(QStringLiteral("&Confirma"), this);
  cmdCancelar = new QPushButton(QStringLiteral("C&ancela"), this);
  cmdVolta = new QPushButton(QStringLiteral("&Voltar"), this);
  for (QPushButton* b : {cmdConfirma, cmdCancelar, cmdVolta}) {
    b->setFont(fonteBotao);
    b->setAutoDefault(false);
  }
  lblMens = new RotuloMensagem(QStringLiteral("Mensagem"), this);
  lblMens->setObjectName(QStringLiteral("lblMens"));

  auto* grade = new QGridLayout;
  const std::pair<const char*, QLineEdit*> linhas[] = {
      {"Dinheiro", txtDinheiro},   {"Cheque", txtCheque},           {"Serviços", txtServicos},
      {"Estacionamento", txtEstaciona}, {"Total a Pagar", txtAPagar}, {"Desconto", txtDesconto},
      {"Vr Recebido", txtRecebido}, {"Troco", txtTroco}};
  int linha = 0;
  for (const auto& [rotulo, c] : linhas) {
    auto* l = new QLabel(QString::fromUtf8(rotulo), this);
    l->setFont(fonteBotao);
    l->setBuddy(c);
    grade->addWidget(l, linha, 0);
    grade->addWidget(c, linha, 1);
    ++linha;
  }
  auto* botoes = new QHBoxLayout;
  for (QPushButton* b : {cmdConfirma, cmdCancelar, cmdVolta}) botoes->addWidget(b);
  auto* tudo = new QVBoxLayout(this);
  tudo->addLayout(grade);
  tudo->addWidget(lblMens);
  tudo->addLayout(botoes);

  QWidget* ordem[] = {txtDinheiro, txtCheque, txtDesconto, txtRecebido, txtTroco, cmdConfirma, cmdCancelar, cmdVolta};
  for (size_t i = 0; i + 1 < std::size(ordem); ++i) setTabOrder(ordem[i], ordem[i + 1]);

  connect(cmdConfirma, &QPushButton::clicked, this, [this] { cmdConfirma_Click(); });
  connect(cmdCancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
  connect(cmdVolta, &QPushButton::clicked, this, [this] { cmdVolta_Click(); });

  // Pasted or dropped text keeps only what could have been typed, and at most
  // ten characters of it, as the settings' money boxes (the amounts the
  // dialog writes itself stay whole).
  for (QLineEdit* c : {txtDinheiro, txtCheque, txtDesconto, txtRecebido, txtTroco}) {
    c->setValidator(new Cadastros::LimiteDigitado(c, 10));
    EntradaTexto::Aplica(c, {.aceita = CaractereDinheiro});
  }
  // The dialog sees every key first: Esc, Enter as Tab, the money keys.
  AuxJanelas::PreVisualizaTeclas(this, this);
}

// ---------------------------------------------------------------- load

void frmPagto::Form_Load() {
  Dialogos::Centraliza(this, 5775, 5160);
  estadia_ = SaidaAtual::Le();
  codMovto_ = estadia_.codMovto;
  placa_ = estadia_.placa;
  saida_ = estadia_.saida;
  via_ = estadia_.via;
  // What steers the price is kept with the dialog: the callers lower the
  // flags once it has opened, and a new pricing (Precifica) needs them.
  cobrarServicosMensalista_ = ModGloboVar::CobrarServicosMensalista;
  saidaConvenio_ = ModGloboVar::SaidaConvenio;
  carga_ = Relogio::Agora();
  Precifica(true);
}

void frmPagto::Precifica(bool reconecta) {
  for (QLineEdit* c : {txtCheque, txtDinheiro, txtDesconto, txtRecebido, txtTroco}) c->setText(kZero);
  Dinheiro = Cheque = Desconto = Recebido = Troco = Moeda();
  try {
    if (reconecta) ConectaADO::ConectaBanco();
    const ModPagto::Carga carga = ModPagto::Carrega(estadia_, cobrarServicosMensalista_, saidaConvenio_, carga_);
    const ModTarifa::Resultado& r = carga.calculo;
    lblMens->Mostra(r.mensagem);
    horas_ = r.medida.horas;
    minutos_ = r.medida.minutos;
    ModGloboVar::HorasPermanencia = horas_;
    ModGloboVar::MinutosPermanencia = minutos_;
    if (!carga.estadiaAberta) {
      NaoPodeConfirmar(QStringLiteral("ESTE VEICULO NÃO ESTÁ MAIS NO PÁTIO"));
      return;
    }
    ModGloboVar::ValorServicos = r.valorServicos;
    if (r.via == ModTarifa::Via::Nenhuma) {
      NaoPodeConfirmar(QStringLiteral("NENHUMA TARIFA SE APLICA A ESTA SAIDA"));
      return;
    }
    servicos_ = carga.servicos;
    Preenche(r);
  } catch (...) {
    GravaErros::TrataErro(QStringLiteral("Carregar tela pagto"));
    NaoPodeConfirmar(QStringLiteral("NÃO FOI POSSÍVEL CALCULAR O PAGAMENTO"));
    return;
  }
  txtDinheiro->setFocus();
  GravaErros::SelecionaTexto(txtDinheiro);
}

void frmPagto::Preenche(const ModTarifa::Resultado& r) {
  Calculo = r;
  if (r.toleranciaCarregada) {
    ModGloboVar::Tolerancia = r.tolerancia;
    ModGloboVar::ToleranciaHora = r.toleranciaHora;
  }
  if (r.estadiaCalculada) Estadia = r.estadia;
  txtServicos->setText(r.valorServicos.FormatoMoeda());
  txtEstaciona->setText((r.estadiaCalculada ? r.estadia : Moeda()).FormatoMoeda());
  APagar = r.aPagar;
  txtAPagar->setText(APagar.FormatoMoeda());
  setWindowTitle(r.titulo);
  if (r.limpaSaidaConvenio) ModGloboVar::SaidaConvenio = false;
  podeConfirmar_ = true;
  cmdConfirma->setEnabled(true);
}

void frmPagto::NaoPodeConfirmar(const QString& mensagem) {
  podeConfirmar_ = false;
  APagar = Moeda();
  lblMens->Mostra(mensagem);
  cmdConfirma->setEnabled(false);
  cmdVolta->setFocus();
}

void frmPagto::Form_Unload() {
  APagar = Moeda();
  ModGloboVar::ValorServicos = Moeda();
  ModGloboVar::SaidaConvenio = false;
  ModGloboVar::CobrarServicosMensalista = false;
}

void frmPagto::closeEvent(QCloseEvent* e) {
  Form_Unload();
  QWidget::closeEvent(e);
}

// ---------------------------------------------------------------- boxes

void frmPagto::FormataAoSair(QLineEdit* caixa) {
  if (caixa->text().isEmpty()) caixa->setText(kZero);
  else if (const auto v = Le(caixa)) caixa->setText(v->FormatoMoeda());
}

bool frmPagto::TeclaDinheiro(QLineEdit* caixa, QKeyEvent* k) {
  if (k->key() == Qt::Key_Backspace) {
    // Empties the whole box, even a read-only one, and then acts on it.
    caixa->clear();
    return false;
  }
  // Shortcuts (paste, cut, select all) go to the box, which keeps only the
  // money characters of a paste.
  if (!AuxJanelas::EhCaractere(k) || (k->modifiers() & Qt::ControlModifier)) return false;
  return !CaractereDinheiro(k->text().at(0));
}

void frmPagto::txtDinheiro_GotFocus() { GravaErros::SelecionaTexto(txtDinheiro); }
void frmPagto::txtCheque_GotFocus() { GravaErros::SelecionaTexto(txtCheque); }
void frmPagto::txtDesconto_GotFocus() { GravaErros::SelecionaTexto(txtDesconto); }

void frmPagto::txtDesconto_LostFocus() {
  FormataAoSair(txtDesconto);
  const auto desconto = Le(txtDesconto);
  if (desconto) Desconto = *desconto;
  if (desconto && *desconto > APagar) {
    MsgBox(QStringLiteral("Desconto é maior que valor a pagar"), Icone::Informacao, QStringLiteral("Atenção"));
    txtDesconto->setText(kZero);
    Desconto = Moeda();
  }
}

bool frmPagto::Insuficiente(Moeda recebido, Moeda total) { return recebido < total; }

void frmPagto::txtRecebido_GotFocus() {
  GravaErros::SelecionaTexto(txtRecebido);
  const auto dinheiro = Le(txtDinheiro), cheque = Le(txtCheque), desconto = Le(txtDesconto);
  if (!dinheiro || !cheque || !desconto) {
    // A box holding no amount: nothing can be worked out until it is typed again.
    lblMens->Mostra(QStringLiteral("DIGITE UM VALOR VÁLIDO"));
    txtRecebido->setText(kZero);
    txtTroco->setText(kZero);
    txtDinheiro->setFocus();
    return;
  }
  Dinheiro = *dinheiro;
  Cheque = *cheque;
  Desconto = *desconto;
  Recebido = Dinheiro + Cheque;
  txtRecebido->setText(NumeroSimples(Recebido));
  GravaErros::SelecionaTexto(txtRecebido);
  if (Insuficiente(Recebido, APagar - Desconto)) {
    lblMens->Mostra(QStringLiteral("DINHEIRO INSUFICIENTE"));
    Pausa(800);
    txtRecebido->setText(kZero);
    txtTroco->setText(kZero);
    txtDinheiro->setFocus();
  }
}

void frmPagto::txtTroco_GotFocus() {
  const auto recebido = Le(txtRecebido), desconto = Le(txtDesconto);
  if (recebido) Recebido = *recebido;
  if (desconto) Desconto = *desconto;
  Total = APagar - Desconto;
  Troco = Recebido - Total;
  txtTroco->setText(Troco.FormatoMoeda());
  GravaErros::SelecionaTexto(txtTroco);
}

void frmPagto::txtAPagar_GotFocus() {
  txtAPagar->setText(APagar.FormatoMoeda());
  GravaErros::SelecionaTexto(txtAPagar);
}

void frmPagto::txtAPagar_LostFocus() {
  if (const auto v = Le(txtAPagar)) txtAPagar->setText(v->FormatoMoeda());
}

void frmPagto::txtServicos_GotFocus() { GravaErros::SelecionaTexto(txtServicos); }

// ---------------------------------------------------------------- buttons

void frmPagto::cmdCancelar_Click() {
  for (QLineEdit* c : {txtDinheiro, txtCheque, txtDesconto, txtRecebido, txtTroco}) c->setText(kZero);
  txtAPagar->setText(APagar.FormatoMoeda());
  txtDinheiro->setFocus();
}

void frmPagto::cmdVolta_Click() { close(); }

void frmPagto::cmdConfirma_Click() {
  if (!podeConfirmar_) return;
  ModPagto::Pagamento p;
  bool mostrava = false;
  try {
    // Amounts from what was typed and what the load priced, never from the
    // worked-out boxes: V = due - discount, R = cash + cheque, T = R - V.
    Cheque = LeOuFalha(txtCheque, "Cheque");
    Desconto = LeOuFalha(txtDesconto, "Desconto");
    Dinheiro = LeOuFalha(txtDinheiro, "Dinheiro");
    if (Desconto > APagar) {
      MsgBox(QStringLiteral("Desconto é maior que valor a pagar"), Icone::Informacao, QStringLiteral("Atenção"));
      txtDesconto->setText(kZero);
      Desconto = Moeda();
      txtDesconto->setFocus();
      return;
    }
    Total = APagar - Desconto;
    Recebido = Dinheiro + Cheque;
    if (Insuficiente(Recebido, Total)) {
      lblMens->Mostra(QStringLiteral("DINHEIRO INSUFICIENTE"));
      Pausa(800);
      lblMens->Mostra(QStringLiteral("DIGITE NOVO VALOR"));
      Pausa(500);
      txtDinheiro->setFocus();
      return;
    }
    Troco = Recebido - Total;
    txtRecebido->setText(Recebido.FormatoMoeda());
    txtTroco->setText(Troco.FormatoMoeda());

    p.codMovto = codMovto_;
    p.placa = placa_;
    // The stay text is the measure this dialog priced, not whatever the
    // desk worked out since for another vehicle.
    p.saida = saida_;
    p.horas = horas_;
    p.minutos = minutos_;
    p.dinheiro = Dinheiro;
    p.cheque = Cheque;
    p.recebido = Recebido;
    p.troco = Troco;
    p.total = Total;
    p.servicos = servicos_;
    // Once booked, the status bar shows the desk worked in with the new yard
    // count (PainelPatio hears of every group of writes committed).
    const std::optional<QString> recusa = ModPagto::Baixa(p);
    if (recusa) {
      // Another window changed the stay or the plate's services while the
      // dialog was open: nothing was booked (the group has ended). Said
      // plainly, then the dialog shows what is stored now: the payment
      // priced again with the services as stored, so that confirming again
      // charges them; a stay closed or cancelled is no longer offered (the
      // dialog closes, and the desk showing it is cleared and reads its list
      // again without it, for a new search).
      MsgBox(*recusa, Icone::Exclamacao, QStringLiteral("Atenção!"));
      if (FechaEstadia::Aberta(Conexao, codMovto_)) {
        Precifica(false);
        return;
      }
    } else if (MsgBox(QStringLiteral("Deseja imprimir boleto de saida ?"), Icone::Pergunta,
                      QStringLiteral("Impressão de Boleto"), Botoes::SimNao, BotaoPadrao::Segundo) == Resposta::Sim) {
      ModImp::ImpSaida(codMovto_, p.horas, p.minutos,
                       {txtEstaciona->text(), txtServicos->text(), txtAPagar->text(), txtRecebido->text(),
                        txtDesconto->text(), txtTroco->text()},
                       MensagemDesk());
    }
    // The desk is cleared only while it still shows the stay just booked, or
    // gone (a modeless dialog may be confirmed after the desk moved on).
    mostrava = SaidaAtual::Le().codMovto == codMovto_;
    if (mostrava) SaidaAtual::LimpaDesk();
    if (!recusa) TocaSomSaida();
  } catch (...) {
    GravaErros::TrataErro(QStringLiteral("Botão confirma na tela pagto"),
                          QStringLiteral("Verifique evento confirma na tela pagto"));
    return;
  }
  close();
  // The exit desk waits for its list: both roads off until it is reloaded.
  // A desk showing another stay keeps it, its list and its roads (the reload
  // appends to the list, so it runs only after the clearing).
  if (!mostrava) return;
  if (frmSaida* desk = JanelaUnica<frmSaida>::Atual()) {
    desk->cmdConfirma->setEnabled(false);
    desk->cmdConv->setEnabled(false);
  }
  SaidaAtual::ArmaRecarga();
}

// ---------------------------------------------------------------- keys and focus

bool frmPagto::eventFilter(QObject* obj, QEvent* e) {
  switch (e->type()) {
    case QEvent::KeyPress: {
      auto* k = static_cast<QKeyEvent*>(e);
      if (k->key() == Qt::Key_Escape) {
        cmdVolta_Click();
        return true;
      }
      if (obj == txtDinheiro || obj == txtCheque || obj == txtDesconto || obj == txtRecebido || obj == txtTroco)
        return TeclaDinheiro(static_cast<QLineEdit*>(obj), k);
      break;
    }
    case QEvent::FocusIn:
      // Coming back to the dialog from another window is no entering of a
      // box; a move into a box that a message interrupted still is.
      if (!Foco::Chegada(e)) break;
      if (obj == txtDinheiro) txtDinheiro_GotFocus();
      else if (obj == txtCheque) txtCheque_GotFocus();
      else if (obj == txtDesconto) txtDesconto_GotFocus();
      else if (obj == txtRecebido) txtRecebido_GotFocus();
      else if (obj == txtTroco) txtTroco_GotFocus();
      else if (obj == txtAPagar) txtAPagar_GotFocus();
      else if (obj == txtServicos) txtServicos_GotFocus();
      break;
    case QEvent::FocusOut:
      if (!Foco::Saida(e) || !isVisible()) break;
      if (obj == txtDinheiro || obj == txtCheque || obj == txtRecebido || obj == txtTroco)
        FormataAoSair(static_cast<QLineEdit*>(obj));
      else if (obj == txtDesconto) txtDesconto_LostFocus();
      else if (obj == txtAPagar) txtAPagar_LostFocus();
      break;
    default: break;
  }
  return QWidget::eventFilter(obj, e);
}

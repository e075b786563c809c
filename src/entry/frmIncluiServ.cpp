/*
 * Adds one service item to a vehicle's service order, working alongside the open frmAdServ window.
 * The operator types a service code; leaving the box, or pressing Tab on it, looks the code up in
 * Servicos, shows its name and price, and enables Confirma when a row is found. Confirma repeats
 * the lookup if the text has changed, then GravaItem writes the item inside one transaction and
 * the services window reloads its list. codigoConsultado_, encontrado_ and valor_ carry the last
 * lookup through to the confirmation; consultadoNaTecla_ stops a second lookup when the focus
 * leaves right after Tab.
 */
#include "frmIncluiServ.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "Banco.h"
#include "Caixas.h"
#include "ConectaADO.h"
#include "EntradaTexto.h"
#include "Foco.h"
#include "GravaErros.h"
#include "Janelas.h"
#include "ModGloboVar.h"
#include "Relogio.h"
#include "frmAdServ.h"

namespace {
// Placeholder text of the client box in frmAdServ; GravaItem records it as an empty client.
const QString kPromptCliente = QStringLiteral("DIGITE O NOME DO CLIENTE");

// Code typed in the box: digits (blanks ignored); nullopt when it is no whole
// number a code can be.
std::optional<qint64> Codigo(const QString& texto) {
  // Blanks are dropped before parsing, so " 1 2 " gives 12 and an all-blank box gives 0.
  QString t = texto;
  t.remove(QLatin1Char(' '));
  if (t.isEmpty()) return qint64(0);
  bool ok = false;
  const qint64 n = t.toLongLong(&ok);
  // Any text that is not a whole number, such as "1a", gives nullopt, which the lookup reports as
  // not found.
  return ok ? std::optional<qint64>(n) : std::nullopt;
}
}  // namespace

frmIncluiServ::frmIncluiServ() {
  AuxJanelas::Moldura(this, QStringLiteral("."), false);
  setFont(QFont(QStringLiteral("Tahoma"), 9));
  lblTitulo = AuxJanelas::Faixa(this, QStringLiteral("Incluir Serviço"), Qt::white, 12);
  txtCodigo = new QLineEdit(this);
  txtCodigo->setAlignment(Qt::AlignCenter);
  txtCodigo->setMaxLength(18);
  EntradaTexto::Aplica(txtCodigo, {.aceita = EntradaTexto::DigitoOuBranco});  // as typed
  txtServico = new QLineEdit(this);
  txtServico->setReadOnly(true);
  // Read-only and click-focus only, so Tab never stops on the service or value boxes.
  txtServico->setFocusPolicy(Qt::ClickFocus);
  txtValor = new QLineEdit(this);
  txtValor->setReadOnly(true);
  txtValor->setAlignment(Qt::AlignCenter);
  txtValor->setFocusPolicy(Qt::ClickFocus);
  // Only the code box takes typing.
  for (QLineEdit* e : {txtCodigo, txtServico, txtValor}) Dialogos::PintaVerde(e);
  cmdConfirma = new QPushButton(QStringLiteral("&Confirma"), this);
  cmdCancelar = new QPushButton(QStringLiteral("C&ancela"), this);
  cmdVolta = new QPushButton(QStringLiteral("&Voltar"), this);
  LblMens = new RotuloMensagem(QString(), this);

  auto* campos = new QGridLayout;
  campos->addWidget(new QLabel(QStringLiteral("Codigo   : "), this), 0, 0);
  campos->addWidget(txtCodigo, 0, 1);
  campos->addWidget(new QLabel(QStringLiteral("Serviço :"), this), 1, 0);
  campos->addWidget(txtServico, 1, 1);
  campos->addWidget(new QLabel(QStringLiteral("Valor     :"), this), 2, 0);
  campos->addWidget(txtValor, 2, 1);
  auto* botoes = new QHBoxLayout;
  for (QPushButton* b : {cmdConfirma, cmdCancelar, cmdVolta}) botoes->addWidget(b);
  auto* tudo = new QVBoxLayout(this);
  tudo->addWidget(lblTitulo);
  tudo->addLayout(campos);
  tudo->addLayout(botoes);
  tudo->addWidget(LblMens);
  setTabOrder(txtCodigo, cmdConfirma);
  setTabOrder(cmdConfirma, cmdCancelar);
  setTabOrder(cmdCancelar, cmdVolta);

  connect(cmdConfirma, &QPushButton::clicked, this, [this] { cmdConfirma_Click(); });
  connect(cmdCancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
  connect(cmdVolta, &QPushButton::clicked, this, [this] { close(); });

  AuxJanelas::PreVisualizaTeclas(this, this);
  Janelas::Imovel(this);  // cannot be moved
  // Runs last, once every control exists, because it writes to the boxes and to the Confirma
  // button.
  Form_Load();
}

void frmIncluiServ::Form_Load() {
  Dialogos::Centraliza(this, 3500, 5100);
  ConectaADO::ConectaBanco();
  txtCodigo->setText(QStringLiteral("0"));
  txtValor->setText(QStringLiteral("0,0"));
  LblMens->Mostra(QStringLiteral("Digite o codigo do serviço"));
  // Stays disabled until a lookup finds a service.
  cmdConfirma->setEnabled(false);
  txtCodigo->setFocus();
}

void frmIncluiServ::txtCodigo_GotFocus() {
  LblMens->Mostra(QStringLiteral("Digite o codigo de serviço."));
  // Every entry into the box starts again from "0", selected, so the first digit typed replaces
  // it.
  txtCodigo->setText(QStringLiteral("0"));
  GravaErros::SelecionaTexto(txtCodigo);
}

bool frmIncluiServ::TeclaCodigo(QKeyEvent* k) {
  // Returning true swallows the key. Non-character keys such as the arrows pass through unchanged.
  if (!AuxJanelas::EhCaractere(k)) return false;
  // Backspace empties the whole box instead of deleting one character.
  if (k->key() == Qt::Key_Backspace) {
    txtCodigo->clear();
    return true;
  }
  const QChar c = k->text().at(0);
  // Any printable key other than a digit or a blank is dropped.
  return !(c.isDigit() || c == QLatin1Char(' '));
}

void frmIncluiServ::txtCodigo_LostFocus() {
  if (txtCodigo->text().isEmpty()) txtCodigo->setText(QStringLiteral("0"));
  // Records which text this lookup answered, so Confirma and the FocusOut handler can tell when a
  // new lookup is needed.
  codigoConsultado_ = txtCodigo->text();
  encontrado_ = false;
  try {
    ConectaADO::ConectaBanco();
    const auto codigo = Codigo(txtCodigo->text());
    if (codigo) rsServicos.Open(QStringLiteral("Select * From Servicos Where IdServ = ?"), Conexao, {*codigo});
    // Both an unparseable code and a code with no Servicos row end up here, and both disable
    // Confirma.
    if (!codigo || rsServicos.Eof()) {
      LblMens->Mostra(QStringLiteral("Tipo de serviço não encontrado"));
      Pausa(800);
      LblMens->Mostra(QStringLiteral("Digite o codigo novamente"));
      txtServico->setText(QStringLiteral("Não encontrado"));
      txtValor->setText(Moeda().FormatoMoeda());
      cmdConfirma->setEnabled(false);
      return;
    }
    encontrado_ = true;
    // valor_ keeps the price until the next lookup; GravaItem records this value, not the text
    // shown in the value box.
    valor_ = rsServicos.Fields("Valor").Dinheiro();
    txtServico->setText(rsServicos.Fields("Servico").Texto());
    txtValor->setText(valor_.FormatoMoeda());
    cmdConfirma->setEnabled(true);
  } catch (...) {
    MsgBox(QStringLiteral("Erro N. ") + GravaErros::TextoErroAtual());
  }
}

void frmIncluiServ::txtValor_LostFocus() {
  if (const auto v = Moeda::Converte(txtValor->text())) txtValor->setText(v->FormatoMoeda());
}

void frmIncluiServ::cmdConfirma_Click() {
  // The code box is looked up before the confirmation, as leaving it does.
  if (txtCodigo->text() != codigoConsultado_) txtCodigo_LostFocus();
  const QString codigo = txtCodigo->text();
  // A zero code, an empty box or a failed lookup records nothing and shows no message.
  if (codigo.isEmpty() || Codigo(codigo).value_or(0) == 0 || !encontrado_) return;
  try {
    GravaItem();
  } catch (...) {
    MsgBox(QStringLiteral("Erro N. ") + GravaErros::TextoErroAtual());
    return;
  }
  // The services window shows the order again with the new item.
  if (frmAdServ* servicos = JanelaUnica<frmAdServ>::Atual()) servicos->CarregaServicos();
  // Resets the box to "0" for the next code.
  txtCodigo->setFocus();
  txtCodigo_GotFocus();
  // Marks the reset "0" as already looked up. A Confirma pressed before a new code is typed then
  // skips the query and stops at the zero check.
  codigoConsultado_ = txtCodigo->text();
  txtValor->clear();
  txtServico->clear();
}

void frmIncluiServ::GravaItem() {
  frmAdServ* adserv = JanelaUnica<frmAdServ>::Atual();
  // With no services window open nothing is recorded, and Confirma still resets the form.
  if (!adserv) return;
  const QString placa = adserv->txtPlaca->text();
  QString cliente = adserv->txtCliente->text();
  if (cliente == kPromptCliente) cliente.clear();
  const QString fone = adserv->txtFone->text();
  const qint64 idServ = Codigo(txtCodigo->text()).value_or(0);
  const QString servico = txtServico->text();
  // Comes from a global value, not from this dialog or from frmAdServ.
  const bool mensalista = ModGloboVar::ClienteMensalista;

  // Each write below happens before t.Confirma(); any throw leaves this method before the confirm
  // is reached.
  Transacao t(Conexao);
  // The item belongs to the vehicle's current stay, which must still be open
  // (it may have left the yard after the services window read its list).
  const QVariant ticket = Conexao.Valor(
      QStringLiteral("Select NTicket From Movto Where Placa = ? And ControleSaida = ? Order By CodMovto Desc"),
      {placa, false});
  // Error 3021 reaches cmdConfirma_Click's handler and is shown as "Erro N. ...".
  if (ticket.isNull())
    throw ErroBanco(3021, QStringLiteral("O veículo ") + placa + QStringLiteral(" não está mais no pátio."),
                    QStringLiteral("Movto"));
  const qint64 nTicket = ticket.toLongLong();

  // One order per plate: the first service creates it and later services add to it.
  rsSaldoServico.Open(QStringLiteral("Select * From SaldoServico Where Placa = ?"), Conexao, {placa});
  qint64 pedido = 0;
  if (rsSaldoServico.Eof()) {
    // A new order takes the next number; the counter moves once per order.
    pedido = Conexao.Valor(QStringLiteral("Select UltimoPedido From Contador")).toLongLong() + 1;
    rsSaldoServico.AddNew();
    rsSaldoServico.Define("NTicket", nTicket);
    rsSaldoServico.Define("Pedido", pedido);
    rsSaldoServico.Define("Placa", placa);
    rsSaldoServico.Define("Total", valor_);
    rsSaldoServico.Define("ClienteMensalista", mensalista);
    rsSaldoServico.Define("Status", false);
    rsSaldoServico.Define("Cliente", cliente);
    rsSaldoServico.Define("Fone", fone);
    rsSaldoServico.Update();
    Conexao.Execute(QStringLiteral("Update Contador Set UltimoPedido = ?"), {pedido});
    // Lets the services window know the order number it now belongs to.
    adserv->Pedido = static_cast<qint32>(pedido);
  } else {
    // An existing order keeps its number and its stored client, which overrides the client typed
    // in the services window.
    pedido = rsSaldoServico.Fields("Pedido").Inteiro();
    cliente = rsSaldoServico.Fields("Cliente").Texto();
    rsSaldoServico.Define("NTicket", nTicket);
    // Example: a stored total of 30,00 plus a service at 15,00 gives 45,00. Status is reset to
    // false because the order has a new item.
    rsSaldoServico.Define("Total", rsSaldoServico.Fields("Total").Dinheiro() + valor_);
    rsSaldoServico.Define("ClienteMensalista", mensalista);
    rsSaldoServico.Define("Status", false);
    rsSaldoServico.Update();
  }
  // For a new order this is the phone just written; for an existing one it is the phone already
  // stored.
  const QString foneHist = rsSaldoServico.Fields("Fone").Texto();
  Conexao.Execute(QStringLiteral("Insert Into ItensServicos (Pedido, NTicket, Placa, IdServ, Servico, Valor, "
                                 "ClienteMensalista, Status) Values (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {pedido, nTicket, placa, idServ, servico, valor_, mensalista, false});
  Conexao.Execute(QStringLiteral("Insert Into HistServicos (DataMov, NTicket, Pedido, Placa, IdServ, Servico, "
                                 "Valor, Status, Cliente, Fone) Values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {Relogio::Hoje(), nTicket, pedido, placa, idServ, servico, valor_, false, cliente, foneHist});
  // Confirmed only after the order, the item and the history rows have all been written.
  t.Confirma();
}

void frmIncluiServ::cmdCancelar_Click() {
  txtCodigo->setFocus();
  txtCodigo_GotFocus();
  codigoConsultado_ = txtCodigo->text();
  txtServico->clear();
  // Confirma is left enabled here, but the reset "0" is rejected by the zero check.
  txtValor->setText(QStringLiteral("0,0"));
}

bool frmIncluiServ::eventFilter(QObject* obj, QEvent* ev) {
  if (ev->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(ev);
    if (k->key() == Qt::Key_Escape) {
      close();
      return true;
    }
    if (obj == txtCodigo && k->key() == Qt::Key_Tab && k->modifiers() == Qt::NoModifier) {
      // Tab, and Enter sent on as Tab, look the code up before the focus
      // moves: a service found enables "&Confirma" in time to take the focus,
      // which would otherwise pass over the still disabled button to
      // "C&ancela". The leaving that follows does not look it up again.
      txtCodigo_LostFocus();
      consultadoNaTecla_ = true;
      // Returning false lets Tab move the focus on as usual.
      return false;
    }
    if (obj == txtCodigo) return TeclaCodigo(k);
  } else if (ev->type() == QEvent::FocusIn) {
    // Coming back to the dialog from another window is no entering of a box.
    if (!Foco::Chegada(ev)) return false;
    // Each control's message appears as the focus enters it.
    if (obj == txtCodigo) txtCodigo_GotFocus();
    else if (obj == cmdConfirma) LblMens->Mostra(QStringLiteral("Confirma o serviço"));
    else if (obj == cmdCancelar) LblMens->Mostra(QStringLiteral("Cancela essa busca, e tenta novamente"));
    else if (obj == cmdVolta) LblMens->Mostra(QStringLiteral("Volta na janela de serviços"));
  } else if (ev->type() == QEvent::FocusOut) {
    const bool saiu = Foco::Saida(ev);
    // The isVisible check skips the lookup while the dialog is closing or hidden. The Tab shortcut
    // is honoured only if the text still matches what was looked up.
    if (saiu && obj == txtCodigo && isVisible() && !(consultadoNaTecla_ && txtCodigo->text() == codigoConsultado_))
      txtCodigo_LostFocus();
    // Any departure clears the flag, so the next exit from the box looks up again unless Tab has
    // just done so.
    if (obj == txtCodigo) consultadoNaTecla_ = false;
    // Rewrites the value box in currency format when it parses as money.
    if (saiu && obj == txtValor) txtValor_LostFocus();
  }
  return QWidget::eventFilter(obj, ev);
}

// Escape closes the dialog for keys that reach the dialog itself rather than going through the
// filter.
void frmIncluiServ::keyPressEvent(QKeyEvent* ev) {
  if (ev->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(ev);
}

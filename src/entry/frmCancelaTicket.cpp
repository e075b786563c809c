/*
 * Builds the cancel-ticket window and runs it. Form_Load reads the stays still in the yard once
 * into estadias_, and List1 gets one row per stay in the same order, so row i of the list and
 * index i of the vector always describe the same stay. Typing in the search box moves the list to
 * the first ticket beginning with the text; the row change calls MostraEstadia, which shows plate
 * and model and sets mostrada_. Confirming checks the operator's right, refuses plates with
 * pending services and monthly stays, writes the cancellation in one Transacao, then removes the
 * stay from list and vector together.
 */
#include "frmCancelaTicket.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "Banco.h"
#include "ConectaADO.h"
#include "Dialogos.h"
#include "EntradaTexto.h"
#include "GravaErros.h"
#include "ModAcesso.h"
#include "Relogio.h"

// Every control is built and connected before Form_Load runs at the end, so the first row chosen
// there already shows its stay through the connected signal.
frmCancelaTicket::frmCancelaTicket() {
  AuxJanelas::Moldura(this, QStringLiteral("Cancela Ticket"), true);

  fraTicket = new QGroupBox(QStringLiteral("Ticket N."), this);
  txtPesquisa = new QLineEdit(fraTicket);
  EntradaTexto::Aplica(txtPesquisa, {.aceita = EntradaTexto::DigitoOuBranco});  // as typed
  Dialogos::PintaVerde(txtPesquisa);
  List1 = new QListWidget(fraTicket);
  List1->setUniformItemSizes(true);  // one line of text each: no size asked of every item
  Dialogos::PintaVerde(List1);
  auto* lt = new QVBoxLayout(fraTicket);
  lt->addWidget(txtPesquisa);
  lt->addWidget(List1);

  cmdConfirma = new QPushButton(QStringLiteral("&Confirma"), this);
  cmdSair = new QPushButton(QStringLiteral("&Sair"), this);
  // The boxes show the stay found; they are not typed into.
  txtPlaca = new QLineEdit(this);
  txtModelo = new QLineEdit(this);
  for (QLineEdit* e : {txtPlaca, txtModelo}) {
    e->setAlignment(Qt::AlignCenter);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    Dialogos::PintaVerde(e);
  }
  LblMens = new RotuloMensagem(QStringLiteral("Mensagem"), this);

  // The ticket list needs room for numbers only; the plate and model boxes
  // take the rest, enough for a whole model name.
fraTicket->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 40);
txtModelo->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("MERCEDES BENZ SPRINTER")) + 16);

  auto* dados = new QGridLayout;
  dados->addWidget(new QLabel(QStringLiteral("Placa"), this), 0, 0);
  dados->addWidget(txtPlaca, 0, 1);
  dados->addWidget(new QLabel(QStringLiteral("Modelo"), this), 1, 0);
  dados->addWidget(txtModelo, 1, 1);
  auto* botoes = new QVBoxLayout;
  botoes->addWidget(cmdConfirma);
  botoes->addWidget(cmdSair);
  botoes->addStretch();
  auto* direita = new QVBoxLayout;
  direita->addLayout(dados);
  direita->addLayout(botoes);
  auto* meio = new QHBoxLayout;
  meio->addWidget(fraTicket);
  meio->addLayout(direita, 1);
  auto* tudo = new QVBoxLayout(this);
  tudo->addLayout(meio, 1);
  tudo->addWidget(Dialogos::LinhaDaMensagem(LblMens));

  // Tab goes from the search box to Confirma and Sair and reaches the list last, since the list is
  // normally driven from the search box.
  setTabOrder(txtPesquisa, cmdConfirma);
  setTabOrder(cmdConfirma, cmdSair);
  setTabOrder(cmdSair, List1);

  // currentRowChanged fires for mouse, arrow keys and setCurrentRow from the search alike, so each
  // way of choosing a row shows the stay; a row set again to the current one emits nothing.
  connect(List1, &QListWidget::currentRowChanged, this, [this](int) { List1_Click(); });
  connect(txtPesquisa, &QLineEdit::textChanged, this, [this] { txtPesquisa_Change(); });
  connect(cmdConfirma, &QPushButton::clicked, this, [this] { cmdConfirma_Click(); });
  connect(cmdSair, &QPushButton::clicked, this, [this] { close(); });

  AuxJanelas::PreVisualizaTeclas(this, this);
  Form_Load();
}

void frmCancelaTicket::Form_Load() {
  Dialogos::Posiciona(this, 150, 3000, 3090, 5925);
  ConectaADO::ConectaBanco();
  cmdConfirma->setEnabled(false);
  LblMens->Mostra(QStringLiteral("DIGITE O N.DO TICKET"));
  txtPesquisa->setFocus();
  try {
    Recordset rs;
    // The bound false matches ControleSaida, so only stays that have not left are read; ordering
    // by CodMovto keeps the list in the order the stays were recorded.
    rs.Open(QStringLiteral("Select CodMovto, NTicket, Placa, Modelo From Movto Where ControleSaida = ? "
                           "Order By CodMovto"),
            Conexao, {false});
    // Each row is stored in estadias_ before any list item exists, and the items are added from
    // the vector afterwards, which keeps both in the same order.
    for (; !rs.Eof(); rs.MoveNext())
      estadias_.push_back({rs.Fields("CodMovto").Inteiro(), rs.Fields("NTicket").Texto(), rs.Fields("Placa").Texto(),
                           rs.Fields("Modelo").Texto()});
  } catch (...) {
    // On a read failure no item is added, so the list stays empty, mostrada_ stays 0 and Confirma
    // can do nothing.
    GravaErros::TrataErro(QStringLiteral("Abertura da tela cancelar ticket"),
                          QStringLiteral("Verifique evento cancelar ticket"));
    return;
  }
  // With no open stays no row is chosen and the search box changes nothing, since
  // txtPesquisa_Change returns at once on an empty list.
  if (estadias_.empty()) return;
  for (const Estadia& e : estadias_) List1->addItem(e.ticket);
  // Choosing row 0 emits currentRowChanged, so the first stay's plate and model are shown before
  // anything is typed.
  List1->setCurrentRow(0);
}

// An out-of-range row, including -1 from a cleared choice, empties the boxes and sets mostrada_ to
// 0, which cmdConfirma_Click takes as nothing to cancel.
void frmCancelaTicket::MostraEstadia(int linha) {
  if (linha < 0 || linha >= static_cast<int>(estadias_.size())) {
    mostrada_ = 0;
    txtPlaca->clear();
    txtModelo->clear();
    return;
  }
  const Estadia& e = estadias_[static_cast<size_t>(linha)];
  mostrada_ = e.codMovto;
  txtPlaca->setText(e.placa);
  txtModelo->setText(e.modelo);
}

void frmCancelaTicket::List1_Click() { MostraEstadia(List1->currentRow()); }

void frmCancelaTicket::txtPesquisa_Change() {
  // An empty list has nothing to match, so typing leaves Confirma disabled as Form_Load set it.
  if (List1->count() == 0) return;
  const QString texto = txtPesquisa->text().toUpper();
  // An emptied search box disables Confirma but leaves the last stay shown in the boxes.
  if (texto.isEmpty()) {
    cmdConfirma->setEnabled(false);
    return;
  }
  // The first prefix match wins, in CodMovto order: with tickets "120" and "1205" in that order,
  // typing "120" chooses "120" and only "1205" chooses the second.
  for (int i = 0; i < List1->count(); ++i) {
    if (List1->item(i)->text().toUpper().startsWith(texto)) {
      // setCurrentRow on the row already current emits no signal, so the stay is shown directly to
      // keep the boxes and mostrada_ filled.
      if (List1->currentRow() == i)
        MostraEstadia(i);
      else
        List1->setCurrentRow(i);
      cmdConfirma->setEnabled(true);
      return;
    }
  }
  // A number that no ticket begins with shows no stay.
  {
    // The blocker keeps the -1 choice from calling List1_Click; the boxes and mostrada_ are
    // cleared explicitly just after.
    const QSignalBlocker bloqueio(List1);
    List1->setCurrentRow(-1);
  }
  MostraEstadia(-1);
  cmdConfirma->setEnabled(false);
}

// The reason stays for 800 ms, the refusal for pausaFinal ms, then the prompt returns; clearing
// the search box fires txtPesquisa_Change with empty text, which disables Confirma.
void frmCancelaTicket::Recusa(const QString& motivo, int pausaFinal) {
  LblMens->Mostra(motivo);
  Pausa(800);
  LblMens->Mostra(QStringLiteral("NÃO PODE SER CANCELADO"));
  Pausa(pausaFinal);
  LblMens->Mostra(QStringLiteral("DIGITE O N.DO TICKET"));
  txtPesquisa->clear();
  txtPesquisa->setFocus();
}

void frmCancelaTicket::cmdConfirma_Click() {
  // Nothing is cancelled unless a stay is shown.
  if (mostrada_ == 0) return;
  // The key is kept apart because MostraEstadia(-1) at the end resets mostrada_, and the list
  // cleanup needs it.
  const qint64 codMovto = mostrada_;
  try {
    // The right to cancel is checked now: the operator may have changed since
    // the window opened. A supervisor's authorisation holds for the operator
    // it was given to.
    const bool autorizado = !autorizadoPara_.isEmpty() && autorizadoPara_ == ModAcesso::OperadorRegistrado();
    // ConfereTotal is asked only when no matching authorisation exists; a refusal returns with the
    // stay still shown and nothing written.
    if (!autorizado && !ModAcesso::ConfereTotal(QStringLiteral("cancelar tickets"))) return;
    const QString placa = txtPlaca->text();
    // Pending services are looked up by plate, not by stay, so any SaldoServico row for the plate
    // refuses the cancellation.
    if (Conexao.Valor(QStringLiteral("Select Count(*) From SaldoServico Where Placa = ?"), {placa}).toLongLong() > 0) {
      Recusa(QStringLiteral("USUARIO COM SERVIÇOS PENDENTES"), 800);
      return;
    }
    Recordset rs;
    // The stay is read again by its key and still-open flag; an empty result means another window
    // closed it after the list was read.
    rs.Open(QStringLiteral("Select * From Movto Where CodMovto = ? And ControleSaida = ?"), Conexao,
            {codMovto, false});
    // The monthly check runs only on a row found; the not-found case is turned into an error
    // further on and ends in the catch, leaving the list untouched.
    if (!rs.Eof() && rs.Fields("Modalidade").Texto() == QLatin1String("MENSALISTA")) {
      Recusa(QStringLiteral("USUARIO MENSALISTA"), 500);
      return;
    }
    LblMens->Mostra(QStringLiteral("PROCESSANDO...."));
    Pausa(800);
    // The stay may have been closed by another window since the list was read.
    if (rs.Eof()) throw ErroBanco(3021, QStringLiteral("O ticket não está mais no pátio"), QStringLiteral("Movto"));
    // Shown before the writes: a pause inside the group would hold the
    // file's write lock for its length.
    LblMens->Mostra(QStringLiteral("CANCELANDO..."));
    Pausa(500);
    {
      // The stay, its space and the yard counter are written inside one Transacao that is
      // confirmed only after all three statements have run.
      Transacao t(Conexao);
      // The space number is taken from the row before it is changed and updated.
      const qint64 vaga = rs.Fields("Vaga").Inteiro();
      rs.Define("Saida", Relogio::Agora());
      rs.Define("Permanencia", QStringLiteral("CANCELADO"));
      rs.Define("Cancelados", true);
      rs.Define("ControleSaida", true);
      rs.Update();
      Conexao.Execute(QStringLiteral("Update Vagas Set Status = ? Where Vaga = ?"), {false, vaga});
      // The counter is lowered in the statement itself, relative to the stored value, not from a
      // value cached in the window.
      Conexao.Execute(QStringLiteral("Update Contador Set VeiculosPatio = VeiculosPatio - 1"));
      t.Confirma();
    }
    LblMens->Mostra(QStringLiteral("CONCLUIDO.."));
    Pausa(500);
  } catch (...) {
    GravaErros::TrataErro(QStringLiteral("Botão cancela ticket na tela cancelar ticket"),
                          QStringLiteral("Verifique evento cancelar ticket"));
    return;
  }
  {
    // Blocked so that removing the item and clearing the choice cannot call List1_Click while list
    // and vector differ by one row.
    const QSignalBlocker bloqueio(List1);
    // The same index serves both containers because they hold the stays in the same order.
    for (size_t i = 0; i < estadias_.size(); ++i) {
      if (estadias_[i].codMovto == codMovto) {
        delete List1->takeItem(static_cast<int>(i));
        estadias_.erase(estadias_.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
    }
    // No row stays chosen, so the next search starts from nothing and no stay is shown.
    List1->setCurrentRow(-1);
    List1->clearSelection();
  }
  txtPesquisa->clear();
  MostraEstadia(-1);
  txtPesquisa->setFocus();
  LblMens->Mostra(QStringLiteral("DIGITE N.TICKET"));
  cmdConfirma->setEnabled(false);
}

// Keys typed in the search box are filtered before the box sees them.
bool frmCancelaTicket::eventFilter(QObject* obj, QEvent* ev) {
  if (ev->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(ev);
    if (obj == txtPesquisa && AuxJanelas::EhCaractere(k)) {
      // Backspace empties the whole search instead of one character, which clears the shown match
      // through txtPesquisa_Change.
      if (k->key() == Qt::Key_Backspace) {
        txtPesquisa->clear();
        return true;
      }
      const QChar c = k->text().at(0);
      // Returning true swallows the key: only digits and spaces reach the box, so "12a" types as
      // "12".
      return !(c.isDigit() || c == QLatin1Char(' '));
    }
  }
  return QWidget::eventFilter(obj, ev);
}

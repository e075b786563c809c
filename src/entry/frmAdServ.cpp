#include "frmAdServ.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include "Banco.h"
#include "Caixas.h"
#include "ConectaADO.h"
#include "EntradaTexto.h"
#include "Foco.h"
#include "GravaErros.h"
#include "Janelas.h"
#include "ModGloboVar.h"
#include "ModImpServicos.h"
#include "Relogio.h"
#include "frmIncluiServ.h"
#include "frmSupervisor.h"

using Dialogos::Twips;

namespace {
const QString kPromptCliente = QStringLiteral("DIGITE O NOME DO CLIENTE");

QLineEdit* CaixaTravada(QWidget* pai) {
  auto* e = new QLineEdit(pai);
  e->setReadOnly(true);
  e->setAlignment(Qt::AlignCenter);
  e->setFocusPolicy(Qt::ClickFocus);
  Dialogos::PintaVerde(e);
  return e;
}
}  // namespace

frmAdServ::frmAdServ() {
  AuxJanelas::Moldura(this, QStringLiteral("."), false);
  setFont(QFont(QStringLiteral("Tahoma"), 9));
  lblTitulo = AuxJanelas::Faixa(this, QStringLiteral("SERVIÇOS"), QColor(192, 255, 192), 14);

  fraPlaca = new QGroupBox(QStringLiteral("Digite a placa"), this);
  txtPesquisa = new QLineEdit(fraPlaca);
  txtPesquisa->setMaxLength(8);
  txtPesquisa->setAlignment(Qt::AlignCenter);
  // What the key filters let through when typed, for pasted text too.
  EntradaTexto::Aplica(txtPesquisa, {.maiusculas = true, .descartados = QStringLiteral("- ")});
  Dialogos::PintaVerde(txtPesquisa);
  List1 = new QListWidget(fraPlaca);
  List1->setUniformItemSizes(true);  // one line of text each: no size asked of every item
  List1->setSortingEnabled(true);
  Dialogos::PintaVerde(List1);
  auto* lp = new QVBoxLayout(fraPlaca);
  lp->addWidget(txtPesquisa);
  lp->addWidget(List1);

  fraPedido = new QGroupBox(this);
  txtPlaca = CaixaTravada(fraPedido);
  txtTicket = CaixaTravada(fraPedido);
  txtPedido = CaixaTravada(fraPedido);
  txtTotal = CaixaTravada(fraPedido);
  auto* lo = new QGridLayout(fraPedido);
  lo->addWidget(new QLabel(QStringLiteral("Placa"), fraPedido), 0, 0);
  lo->addWidget(new QLabel(QStringLiteral("Ticket"), fraPedido), 0, 1);
  lo->addWidget(new QLabel(QStringLiteral("Pedido N."), fraPedido), 0, 2);
  lo->addWidget(new QLabel(QStringLiteral("Total"), fraPedido), 0, 3);
  lo->addWidget(txtPlaca, 1, 0);
  lo->addWidget(txtTicket, 1, 1);
  lo->addWidget(txtPedido, 1, 2);
  lo->addWidget(txtTotal, 1, 3);

  fraCliente = new QGroupBox(this);
  txtCliente = new QLineEdit(fraCliente);
  txtCliente->setMaxLength(35);
  Dialogos::PintaVerde(txtCliente);
  txtFone = new QLineEdit(fraCliente);
  txtFone->setMaxLength(10);
  EntradaTexto::Aplica(txtCliente, {.maiusculas = true});
  EntradaTexto::Aplica(txtFone, {.aceita = [](QChar c) { return EntradaTexto::DigitoOuBranco(c) || c == u'-'; }});
  Dialogos::PintaVerde(txtFone);
  auto* lc = new QGridLayout(fraCliente);
  lc->addWidget(new QLabel(QStringLiteral("Cliente"), fraCliente), 0, 0);
  lc->addWidget(new QLabel(QStringLiteral("Fone"), fraCliente), 0, 1);
  lc->addWidget(txtCliente, 1, 0);
  lc->addWidget(txtFone, 1, 1);
  lc->setColumnStretch(0, 3);
  lc->setColumnStretch(1, 1);

  GridServico = new QTableWidget(this);
  GridServico->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridServico->setSelectionMode(QAbstractItemView::NoSelection);
  GridServico->verticalHeader()->hide();
  GridServico->setFocusPolicy(Qt::NoFocus);
  // Room for both columns, and for the scroll bar of a long order.
  GridServico->setMinimumWidth(Twips(4300) + Twips(1200) + 2 * GridServico->frameWidth() +
                               GridServico->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2);
  fraPlaca->setMaximumWidth(GridServico->fontMetrics().horizontalAdvance(QStringLiteral("WWW0000")) * 2);

  cmdIncServ = new QPushButton(QStringLiteral("I&ncluir Serviços"), this);
  cmdImpServ = new QPushButton(QStringLiteral("&Imprimir"), this);
  cmdCancela = new QPushButton(QStringLiteral("&Cancelar Serviços"), this);
  cmdFecha = new QPushButton(QStringLiteral("&Fechar"), this);
  LblMens = new RotuloMensagem(QString(), this);

  auto* direita = new QVBoxLayout;
  direita->addWidget(fraPedido);
  direita->addWidget(fraCliente);
  direita->addWidget(GridServico, 1);
  auto* meio = new QHBoxLayout;
  meio->addWidget(fraPlaca);
  meio->addLayout(direita, 1);
  auto* botoes = new QHBoxLayout;
  for (QPushButton* b : {cmdIncServ, cmdImpServ, cmdCancela, cmdFecha}) botoes->addWidget(b);
  auto* tudo = new QVBoxLayout(this);
  tudo->addWidget(lblTitulo);
  tudo->addLayout(meio, 1);
  tudo->addLayout(botoes);
  tudo->addWidget(LblMens);

  setTabOrder(txtPesquisa, List1);
  setTabOrder(List1, txtCliente);
  setTabOrder(txtCliente, txtFone);
  setTabOrder(txtFone, cmdIncServ);
  setTabOrder(cmdIncServ, cmdImpServ);
  setTabOrder(cmdImpServ, cmdCancela);
  setTabOrder(cmdCancela, cmdFecha);

  connect(List1, &QListWidget::currentRowChanged, this, [this](int linha) {
    if (linha >= 0) List1_Click();
  });
  // A click on the plate already chosen changes no row, but it is a click all
  // the same: the order is loaded again and an authorisation withdrawn.
  connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    if (List1->row(item) == linhaAntesDoClique_) List1_Click();
  });
  connect(txtPesquisa, &QLineEdit::textChanged, this, [this] { txtPesquisa_Change(); });
  connect(txtFone, &QLineEdit::textChanged, this, [this] { txtFone_Change(); });
  connect(txtTotal, &QLineEdit::textChanged, this, [this] { txtTotal_Change(); });
  connect(cmdIncServ, &QPushButton::clicked, this, [this] { cmdIncServ_Click(); });
  connect(cmdImpServ, &QPushButton::clicked, this, [this] { cmdImpServ_Click(); });
  connect(cmdCancela, &QPushButton::clicked, this, [this] { cmdCancela_Click(); });
  connect(cmdFecha, &QPushButton::clicked, this, [this] { close(); });

  AuxJanelas::PreVisualizaTeclas(this, this);
  Janelas::Imovel(this);  // its frame cannot be moved
  Form_Load();
}

void frmAdServ::Form_Load() {
  Dialogos::Posiciona(this, 10, 2000, 7035, 8600);
  ConectaADO::ConectaBanco();
  try {
    Pedido = Conexao.Valor(QStringLiteral("Select UltimoPedido From Contador")).toInt();
    MontaFlex();
    CarregaLista();
    LblMens->Mostra(QStringLiteral("DIGITE A PLACA DO VEICULO"));
  } catch (...) {
    MsgBox(GravaErros::TextoErroAtual());
  }
  txtPesquisa->setFocus();
}

void frmAdServ::CarregaLista() {
  const QSignalBlocker bloqueio(List1);
  List1->clear();
  rsMovto.Open(QStringLiteral("Select * From Movto Where ControleSaida = ?"), Conexao, {false});
  QStringList placas;
  for (; !rsMovto.Eof(); rsMovto.MoveNext()) placas << rsMovto.Fields("Placa").Texto();
  AuxJanelas::PreencheOrdenada(List1, std::move(placas));
  List1->setCurrentRow(-1);
}

void frmAdServ::MontaFlex() {
  GridServico->clear();
  GridServico->setColumnCount(2);
  GridServico->setRowCount(1);
  GridServico->setHorizontalHeaderLabels({QStringLiteral("SERVIÇO"), QStringLiteral("VALOR")});
  GridServico->setColumnWidth(0, Twips(4300));
  GridServico->setColumnWidth(1, Twips(1200));
}

void frmAdServ::LimpaCampos() {
  pedidoMostrado_ = 0;
  totalMostrado_ = Moeda();
  txtPlaca->clear();
  txtPedido->clear();
  txtTicket->clear();
  txtTotal->clear();
  MontaFlex();
  txtPesquisa->setFocus();
}

void frmAdServ::CarregaServicos() {
  QListWidgetItem* item = List1->currentItem();
  if (!item) return;
  const QString placa = item->text();
  try {
    rsSaldoServico.Open(QStringLiteral("Select * From SaldoServico Where Placa = ?"), Conexao, {placa});
    pedidoMostrado_ = rsSaldoServico.Eof() ? 0 : rsSaldoServico.Fields("Pedido").Inteiro();
    totalMostrado_ = rsSaldoServico.Eof() ? Moeda() : rsSaldoServico.Fields("Total").Dinheiro();
    if (rsSaldoServico.Eof()) {
      fraCliente->setEnabled(true);
      txtTicket->clear();
      txtPedido->clear();
      txtCliente->clear();
      txtFone->clear();
      txtTotal->clear();
      txtPlaca->setText(placa);
      LblMens->Mostra(QStringLiteral("Não há despesas adicionais para esse veiculo."));
    } else {
      fraCliente->setEnabled(false);
      txtTicket->setText(rsSaldoServico.Fields("NTicket").Texto());
      txtPedido->setText(rsSaldoServico.Fields("Pedido").Texto());
      txtPlaca->setText(rsSaldoServico.Fields("Placa").Texto());
      txtTotal->setText(rsSaldoServico.Fields("Total").Dinheiro().FormatoMoeda());
      txtCliente->setText(rsSaldoServico.Fields("Cliente").Texto());
      txtFone->setText(rsSaldoServico.Fields("Fone").Texto());
      LblMens->Mostra(QStringLiteral("A ficha será fechada na saida do veiculo."));
    }
    MontaFlex();
    // The rows are read whole before the grid is filled, so the grid always
    // shows the items of the plate chosen last.
    rsItensServicos.Open(QStringLiteral("Select * From ItensServicos Where Placa = ?"), Conexao, {placa});
    std::vector<std::pair<QString, QString>> itens;
    for (; !rsItensServicos.Eof(); rsItensServicos.MoveNext())
      itens.emplace_back(rsItensServicos.Fields("Servico").Texto(),
                         rsItensServicos.Fields("Valor").Dinheiro().FormatoMoeda());
    GridServico->setRowCount(static_cast<int>(itens.size()) + 1);
    for (int i = 0; i < static_cast<int>(itens.size()); ++i) {
      GridServico->setItem(i, 0, new QTableWidgetItem(itens[i].first));
      GridServico->setItem(i, 1, new QTableWidgetItem(itens[i].second));
    }
    GridServico->scrollToTop();
  } catch (...) {
    MsgBox(GravaErros::TextoErroAtual());
  }
}

bool frmAdServ::PedidoMostradoGravado(const QString& placa) {
  if (pedidoMostrado_ == 0) return true;
  Recordset rs;
  rs.Open(QStringLiteral("Select Pedido, Total From SaldoServico Where Placa = ? Order By rowid Limit 1"), Conexao,
          {placa});
  return !rs.Eof() && rs.Fields(0).Inteiro() == pedidoMostrado_ && rs.Fields(1).Dinheiro() == totalMostrado_;
}

void frmAdServ::PedidoMudou(const QString& placa) {
  const qint64 pedido = pedidoMostrado_;
  // The window shows what is stored now: the plate's order when the vehicle
  // is still in the yard, else nothing.
  {
    const QSignalBlocker bloqueio(List1);
    CarregaLista();
  }
  const auto achados = List1->findItems(placa, Qt::MatchExactly);
  if (achados.isEmpty()) {
    // The order left with its vehicle: its customer goes from the boxes too.
    LimpaCampos();
    txtCliente->clear();
    txtFone->clear();
    LblMens->Mostra(QStringLiteral("Digite a placa..."));
  } else {
    {
      const QSignalBlocker bloqueio(List1);
      List1->setCurrentItem(achados.first());
    }
    CarregaServicos();
  }
  MsgBox(QStringLiteral("O pedido ") + QString::number(pedido) + QStringLiteral(" da placa ") + placa +
             QStringLiteral(" mudou em outra tela (foi pago, cancelado ou teve serviços incluídos). Nada foi feito: "
                            "a tela mostra agora o que está gravado."),
         Icone::Exclamacao, QStringLiteral("Atenção"));
}

void frmAdServ::List1_Click() {
  CarregaServicos();
  ModGloboVar::AutorizadoSupervisor = false;
}

void frmAdServ::EscolhePlaca(const QString& placa) {
  ultimoFoco_ = nullptr;
  auto procura = [&] {
    const auto achados = List1->findItems(placa, Qt::MatchExactly);
    return achados.isEmpty() ? nullptr : achados.first();
  };
  QListWidgetItem* item = procura();
  if (!item) {
    try {
      CarregaLista();
    } catch (...) {
      MsgBox(GravaErros::TextoErroAtual());
      return;
    }
    item = procura();
  }
  if (!item) return;
  if (List1->currentItem() == item)
    List1_Click();
  else
    List1->setCurrentItem(item);
}

void frmAdServ::txtPesquisa_Change() {
  const QString texto = txtPesquisa->text().toUpper();
  if (texto.isEmpty()) return;
  for (int i = 0; i < List1->count(); ++i) {
    if (List1->item(i)->text().left(texto.size()).toUpper() == texto) {
      List1->setCurrentRow(i);
      return;
    }
  }
}

bool frmAdServ::TeclaPesquisa(QKeyEvent* k) {
  if (k->text() == QLatin1String("-")) {
    LblMens->Mostra(QStringLiteral("PARA FACILITAR A PESQUISA..."));
    Pausa(800);
    LblMens->Mostra(QStringLiteral("DIGITE LETRA E NUMEROS JUNTOS."));
    Pausa(500);
    LblMens->Mostra(QStringLiteral("DIGITE A PLACA DO VEICULO"));
    return true;
  }
  if (k->text() == QLatin1String(" ")) return true;
  return AuxJanelas::MaiusculaAoDigitar(txtPesquisa, k);
}

bool frmAdServ::TeclaFone(QKeyEvent* k) {
  if (!AuxJanelas::EhCaractere(k)) return false;
  if (k->key() == Qt::Key_Backspace) {
    txtFone->clear();
    return true;
  }
  const QChar c = k->text().at(0);
  return !(c.isDigit() || c == QLatin1Char(' ') || c == QLatin1Char('-'));
}

void frmAdServ::txtFone_Change() {
  if (txtFone->text().size() == 4) {
    txtFone->setMaxLength(9);
    txtFone->setText(txtFone->text() + QLatin1Char('-'));
    txtFone->setCursorPosition(txtFone->text().size());
  }
}

void frmAdServ::txtFone_LostFocus() { cmdIncServ->setFocus(); }

void frmAdServ::txtCliente_GotFocus() {
  // The prompt, wholly selected, so that typing replaces it.
  txtCliente->setText(kPromptCliente);
  GravaErros::SelecionaTexto(txtCliente);
}

void frmAdServ::txtTotal_Change() {
  const QString t = txtTotal->text();
  if (t.isEmpty()) return;
  if (const auto v = Moeda::Converte(t)) {
    const QString f = v->FormatoMoeda();
    if (f != t) txtTotal->setText(f);
  }
}

void frmAdServ::cmdIncServ_Click() {
  const QString placa = txtPlaca->text();
  if (placa.isEmpty()) return;
  try {
    // The yard may have changed since the list was read: read it again,
    // keeping the chosen plate. An item is added only for a vehicle still in
    // the yard (the item dialog checks it when it writes).
    {
      const QSignalBlocker bloqueio(List1);
      CarregaLista();
      const auto achados = List1->findItems(placa, Qt::MatchExactly);
      if (!achados.isEmpty()) List1->setCurrentItem(achados.first());
    }
    // The order shown may have been paid or cancelled meanwhile (a payment
    // deletes it): the item would open a new order while the window shows
    // the old one. The window is brought up to date first.
    if (!PedidoMostradoGravado(placa)) {
      PedidoMudou(placa);
      return;
    }
    rsMovto.Open(QStringLiteral("Select * From Movto Where Placa = ? And ControleSaida = ?"), Conexao,
                 {placa, false});
    ModGloboVar::ClienteMensalista =
        !rsMovto.Eof() && rsMovto.Fields("Modalidade").Texto() == QLatin1String("MENSALISTA");
    if (!rsMovto.Eof()) txtTicket->setText(rsMovto.Fields("NTicket").Texto());
    rsSaldoServico.Open(QStringLiteral("Select * From SaldoServico Where Placa = ?"), Conexao, {placa});
    if (rsSaldoServico.Eof()) {
      Pedido = Conexao.Valor(QStringLiteral("Select UltimoPedido From Contador")).toInt();
      txtPedido->setText(QString::number(Pedido + 1));
    }
  } catch (...) {
    MsgBox(GravaErros::TextoErroAtual());
    return;
  }
  Janelas::MostraModal(JanelaUnica<frmIncluiServ>::Obtem());
}

void frmAdServ::cmdImpServ_Click() {
  if (txtTotal->text().isEmpty()) return;
  // An order paid or cancelled meanwhile is not printed as if it were owed.
  try {
    if (!PedidoMostradoGravado(txtPlaca->text())) {
      PedidoMudou(txtPlaca->text());
      return;
    }
  } catch (...) {
    MsgBox(GravaErros::TextoErroAtual());
    return;
  }
  ModImpServicos::PedidoServicos pedido;
  pedido.cliente = txtCliente->text();
  pedido.fone = txtFone->text();
  pedido.ticket = txtTicket->text();
  pedido.placa = txtPlaca->text();
  pedido.pedido = txtPedido->text();
  QPointer<frmAdServ> w(this);
  ModImp::ImpItensServicos(pedido, {.inicio =
                                        [w] {
                                          if (!w) return;
                                          w->LblMens->Mostra(QStringLiteral("IMPRIMINDO...."));
                                          w->cmdImpServ->setEnabled(false);
                                        },
                                    .fim =
                                        [w] {
                                          if (!w) return;
                                          w->LblMens->Mostra(QStringLiteral("DIGITE A PLACA DO VEICULO"));
                                          w->cmdImpServ->setEnabled(true);
                                          w->txtPesquisa->setFocus();
                                        }});
}

void frmAdServ::cmdCancela_Click() {
  if (txtTotal->text().isEmpty()) return;
  try {
    const QString nivel = Conexao.Valor(QStringLiteral("Select TipoAcesso From Operador")).toString();
    if (!(ModGloboVar::AutorizadoSupervisor || nivel == QLatin1String("TOTAL"))) {
      if (nivel == QLatin1String("PARCIAL")) {
        Janelas::MostraSemModal(JanelaUnica<frmSupervisor>::Obtem());
        ModGloboVar::AutorizadoSupervisor = false;
      }
      return;
    }
    const QString placa = txtPlaca->text();
    // An order paid or cancelled meanwhile is not offered for cancelling.
    if (!PedidoMostradoGravado(placa)) {
      ModGloboVar::AutorizadoSupervisor = false;
      PedidoMudou(placa);
      return;
    }
    if (MsgBox(QStringLiteral("Cancelar serviços da placa ") + placa, Icone::Pergunta, QStringLiteral("Atenção"),
               Botoes::SimNao) != Resposta::Sim)
      return;
    LblMens->Mostra(QStringLiteral("Cancelando...."));
    Pausa(500);
    LblMens->Mostra(QStringLiteral("Concluindo..."));
    Pausa(400);
    // Only the order shown is cancelled, and only while it is still owed as
    // shown, checked again in the group of writes: one paid meanwhile (the
    // payment deletes it and keeps its history) keeps its history, and
    // nothing is deleted.
    bool mudou = false;
    {
      Transacao t(Conexao);
      mudou = !PedidoMostradoGravado(placa);
      if (!mudou) {
        Conexao.Execute(QStringLiteral("Delete From ItensServicos Where Placa = ?"), {placa});
        Conexao.Execute(QStringLiteral("Delete From SaldoServico Where Placa = ?"), {placa});
        Conexao.Execute(QStringLiteral("Delete From HistServicos Where Placa = ? And Pedido = ?"),
                        {placa, static_cast<long long>(pedidoMostrado_)});
        t.Confirma();
      }
    }
    // Said once the group has ended.
    if (mudou) {
      ModGloboVar::AutorizadoSupervisor = false;
      PedidoMudou(placa);
      return;
    }
    LimpaCampos();
    LblMens->Mostra(QStringLiteral("Digite a placa..."));
    ModGloboVar::AutorizadoSupervisor = false;
    txtPesquisa->setFocus();
  } catch (...) {
    MsgBox(GravaErros::TextoErroAtual());
  }
}

bool frmAdServ::eventFilter(QObject* obj, QEvent* ev) {
  if (ev->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(ev);
    if (k->key() == Qt::Key_Escape) {
      close();
      return true;
    }
    if (obj == txtPesquisa) return TeclaPesquisa(k);
    if (obj == txtCliente) return AuxJanelas::MaiusculaAoDigitar(txtCliente, k);
    if (obj == txtFone) return TeclaFone(k);
  } else if (ev->type() == QEvent::FocusIn) {
    // The focus coming back to the control that had it last, when the window
    // becomes active again (another window left, a click on the title bar),
    // is no new arrival; a move inside the window is, and so is a focus given
    // while the window was not active yet (the entry desk handing a plate
    // over: choosing a plate starts afresh).
    const bool volta = !Foco::Chegada(ev) && obj == ultimoFoco_;
    ultimoFoco_ = obj;
    if (volta) return false;
    if (obj == txtCliente) txtCliente_GotFocus();
    if (obj == txtTotal) txtTotal_Change();
  } else if (ev->type() == QEvent::FocusOut) {
    // Going over to another window is no leaving: the phone box must not
    // send the focus on (and take it back from the other window).
    if (obj == txtFone && isVisible() && Foco::Saida(ev)) txtFone_LostFocus();
  } else if (ev->type() == QEvent::MouseButtonPress && obj == List1->viewport()) {
    linhaAntesDoClique_ = List1->currentRow();
  } else if (ev->type() == QEvent::MouseButtonPress && obj == txtCliente && txtCliente->text() == kPromptCliente) {
    // A click into the prompt selects it whole (the focus came with the
    // press), so that typing replaces it; the caret is not placed inside.
    GravaErros::SelecionaTexto(txtCliente);
    return true;
  }
  return QWidget::eventFilter(obj, ev);
}

void frmAdServ::keyPressEvent(QKeyEvent* ev) {
  if (ev->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(ev);
}

void frmAdServ::closeEvent(QCloseEvent* ev) {
  ModGloboVar::AutorizadoSupervisor = false;
  ModGloboVar::ClienteMensalista = false;
  QWidget::closeEvent(ev);
}

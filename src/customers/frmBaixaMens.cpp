#include "frmBaixaMens.h"

#include <QApplication>
#include <functional>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QValidator>
#include <QVBoxLayout>

#include "Banco.h"
#include "Caixas.h"
#include "ConectaADO.h"
#include "Datas.h"
#include "GravaErros.h"
#include "ModGloboVar.h"
#include "Cadastro.h"
#include "ModAcesso.h"
#include "ModImp.h"
#include "PortaImpressora.h"
#include "Relogio.h"

namespace {

QLineEdit* Caixa(QWidget* pai, const char* nome) {
  auto* c = new QLineEdit(pai);
  c->setObjectName(QString::fromLatin1(nome));
  c->setReadOnly(true);
  c->setAlignment(Qt::AlignCenter);
  Dialogos::PintaVerde(c);
  return c;
}
}  // namespace

frmBaixaMens::frmBaixaMens() {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("Baixar Mensalidade"));
  Dialogos::FonteTahoma(this);
  // Its own background (the frame's colour): a message inside it is drawn
  // again from the window down, not from the frame and its caption.
  setAutoFillBackground(true);

  auto* quadroCliente = new QGroupBox(QStringLiteral("Cliente"), this);
  txtCliente = new QLineEdit(quadroCliente);
  txtCliente->setObjectName(QStringLiteral("txtCliente"));
  txtCliente->setValidator(new Cadastros::ValidaMaiusculas(txtCliente));
  Dialogos::PintaVerde(txtCliente);
  List1 = new QListWidget(quadroCliente);
  List1->setUniformItemSizes(true);  // one line of text each: no size asked of every item
  List1->setObjectName(QStringLiteral("List1"));
  List1->setSortingEnabled(true);
  Dialogos::PintaVerde(List1);
  auto* lc = new QVBoxLayout(quadroCliente);
  lc->addWidget(txtCliente);
  lc->addWidget(List1);

  txtCod = Caixa(this, "txtCod");
  txtNome = Caixa(this, "txtNome");
  txtFone = Caixa(this, "txtFone");
  txtPlaca = Caixa(this, "txtPlaca");
  txtPlaca2 = Caixa(this, "txtPlaca2");
  txtPlaca2->hide();
  txtDataVencto = Caixa(this, "txtDataVencto");
  txtValor = Caixa(this, "txtValor");
  txtServicos = Caixa(this, "txtServicos");
  txtTotalPagar = Caixa(this, "txtTotalPagar");
  ChkRecibo = new QCheckBox(QStringLiteral("Imprimir Recibo"), this);
  ChkRecibo->setObjectName(QStringLiteral("ChkRecibo"));
  LblMens = new RotuloMensagem(QStringLiteral("Mensagem"), this);
  LblMens->setObjectName(QStringLiteral("LblMens"));
  LblMens->setAlignment(Qt::AlignCenter);
  LblMens->setFrameShape(QFrame::Box);
  LblMens->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  cmdConfirma = new QPushButton(QStringLiteral("&Confirma"), this);
  cmdConfirma->setObjectName(QStringLiteral("cmdConfirma"));
  cmdCancelaLancto = new QPushButton(QStringLiteral("C&ancelar Lançamento"), this);
  cmdCancelaLancto->setObjectName(QStringLiteral("cmdCancelaLancto"));
  cmdFecha = new QPushButton(QStringLiteral("&Fechar"), this);
  cmdFecha->setObjectName(QStringLiteral("cmdFecha"));

  auto* dados = new QGridLayout;
  int linha = 0;
  auto coloca = [&](const char* rotulo, QWidget* w, int coluna, int largura = 1) {
    dados->addWidget(new QLabel(QString::fromUtf8(rotulo), this), linha, coluna, 1, largura);
    dados->addWidget(w, linha + 1, coluna, 1, largura);
  };
  coloca("Codigo", txtCod, 0);
  coloca("Nome", txtNome, 1, 2);
  linha = 2;
  coloca("Fone", txtFone, 0);
  coloca("Placa", txtPlaca, 1);
  coloca("DataVencto", txtDataVencto, 2);
  linha = 4;
  coloca("Mensalidade", txtValor, 0);
  coloca("Serviços", txtServicos, 1);
  coloca("Total a Pagar", txtTotalPagar, 2);
  dados->addWidget(ChkRecibo, 6, 0, 1, 3);
  auto* botoes = new QHBoxLayout;
  botoes->addWidget(cmdConfirma);
  botoes->addWidget(cmdCancelaLancto);
  botoes->addWidget(cmdFecha);
  auto* direita = new QVBoxLayout;
  direita->addLayout(dados);
  direita->addWidget(Dialogos::LinhaDaMensagem(LblMens));
  direita->addLayout(botoes);
  auto* l = new QHBoxLayout(this);
  l->addWidget(quadroCliente);
  l->addLayout(direita, 1);

  connect(txtCliente, &QLineEdit::textChanged, this, [this] { txtCliente_Change(); });
  connect(List1, &QListWidget::currentRowChanged, this, [this](int linha) {
    if (linha >= 0) List1_Click();
  });
  connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
  connect(cmdConfirma, &QPushButton::clicked, this, [this] { cmdConfirma_Click(); });
  connect(cmdCancelaLancto, &QPushButton::clicked, this, [this] { cmdCancelaLancto_Click(); });
  connect(cmdFecha, &QPushButton::clicked, this, [this] { cmdFecha_Click(); });
  Dialogos::EnterComoTab(this);  // Esc does nothing here
  Form_Load();
}

void frmBaixaMens::Form_Load() {
  Dialogos::Posiciona(this, 50, 1800, 4800, 8655);
  setFixedSize(size().expandedTo(minimumSizeHint()));
  ConectaADO::ConectaBanco();
  CarregaLista();
}

void frmBaixaMens::CarregaLista() {
  try {
    const QSignalBlocker bloqueio(List1);
    List1->clear();
    Recordset rs;
    rs.Open(QStringLiteral("Select CodMens, Nome From Mensalidades Order By CodMens"), Conexao);
    for (; !rs.Eof(); rs.MoveNext()) {
      auto* item = new QListWidgetItem(rs.Fields("Nome").Texto());
      item->setData(Qt::UserRole, rs.Fields("CodMens").Inteiro());
      List1->addItem(item);
    }
    // No customer is chosen by the reading: without this, the list taking the
    // focus by the keyboard or with its window would make its first entry
    // current and show that customer, unasked.
    List1->setCurrentIndex(QModelIndex());
  } catch (...) {
    GravaErros::TrataErro(QStringLiteral("Carregar tela baixa mensalidade"), QStringLiteral("Verifique tela baixar mensalidade"));
  }
}

void frmBaixaMens::txtCliente_Change() {
  const QString procura = txtCliente->text().toUpper();
  if (!procura.isEmpty()) {
    for (int i = 0; i < List1->count(); ++i)
      if (List1->item(i)->text().toUpper().startsWith(procura)) {
        // The entry already current signals no change: the customer is read
        // again all the same, so a name typed again after a refusal shows
        // what is stored now.
        if (List1->currentRow() == i) List1_Click();
        else List1->setCurrentRow(i);
        break;
      }
  }
  cmdConfirma->setEnabled(true);
}

void frmBaixaMens::List1_Click() {
  QListWidgetItem* item = List1->currentItem();
  if (!item) return;
  const qint64 codMens = item->data(Qt::UserRole).toLongLong();
  try {
    if (LeCliente(codMens)) return;
    // A customer removed since the list was read (deleted in the register,
    // or gone with a restored backup): said plainly, no longer shown, and
    // the list is read again once this click is over.
    MsgBox(QStringLiteral("Mensalista não encontrado, escolha o cliente novamente"), Icone::Informacao,
           QStringLiteral("Atenção"));
    if (txtCod->text() == QString::number(codMens)) LimpaCliente();
    QMetaObject::invokeMethod(this, [this] { CarregaLista(); }, Qt::QueuedConnection);
  } catch (...) {
    const GravaErros::Erro e = GravaErros::ErroAtual();
    MsgBox(QString::number(e.numero) + QLatin1Char(' ') + e.descricao);
  }
}

bool frmBaixaMens::LeCliente(qint64 codMens) {
  Recordset rs;
  rs.Open(QStringLiteral("Select * From Mensalidades Where CodMens = ?"), Conexao, {static_cast<long long>(codMens)});
  if (rs.Eof()) return false;
  MostraMensalista(rs);
  MostraDespesa();
  // A customer stored without a due date is shown as he is, the status line
  // saying so; his payment and its cancellation are refused in a plain
  // sentence (neither has a month to move).
  const QDate data = vencto_;
  if (!data.isValid())
    LblMens->Mostra(QStringLiteral("MENSALIDADE SEM DATA DE VENCIMENTO"));
  else if (QDateTime(data, QTime(0, 0)) < Relogio::Agora())
    LblMens->Mostra(QStringLiteral("MENSALIDADE EM ATRASO  ") + QString::number(data.daysTo(Relogio::Hoje())) +
                    QStringLiteral("  DIAS"));
  else
    LblMens->Mostra(QStringLiteral("MENSALIDADE EM DIA"));
  return true;
}

void frmBaixaMens::LimpaCliente() {
  for (QLineEdit* c : {txtCod, txtNome, txtFone, txtPlaca, txtPlaca2, txtDataVencto, txtValor, txtServicos, txtTotalPagar})
    c->clear();
  vencto_ = QDate();
}

void frmBaixaMens::MostraMensalista(Recordset& rs) {
  // A value that cannot be shown leaves its box as it was.
  auto poe = [&](QLineEdit* caixa, const std::function<QString()>& valor) {
    try {
      caixa->setText(valor());
    } catch (...) {
    }
  };
  poe(txtCod, [&] { return rs.Fields("CodMens").Texto(); });
  poe(txtNome, [&] { return rs.Fields("Nome").Texto(); });
  poe(txtFone, [&] { return rs.Fields("Fone").Texto(); });
  poe(txtPlaca, [&] { return rs.Fields("Placa").Texto(); });
  poe(txtPlaca2, [&] { return rs.Fields("Placa2").Texto(); });
  poe(txtDataVencto, [&] {
    const Campo c = rs.Fields("DataVencto");
    const QDate data = c.Nulo() ? QDate() : c.Data();
    vencto_ = data;
    return data.isNull() ? QString() : Datas::DataCurta(data);
  });
  poe(txtValor, [&] {
    const Campo c = rs.Fields("ValorMens");
    return c.Nulo() ? QString() : c.Dinheiro().FormatoMoeda();
  });
}

void frmBaixaMens::MostraDespesa() {
  try {
    const Moeda servicos = ModMensalidade::ServicosPendentes(txtPlaca->text(), txtPlaca2->text());
    // Orders are counted, not summed: a zero-total order still counts as one.
    const bool temPedido =
        Conexao.Valor(QStringLiteral("Select Count(*) From SaldoServico Where (Placa = ? Or Placa = ?) And Placa <> ''"),
                      {txtPlaca->text(), txtPlaca2->text()})
            .toLongLong() > 0;
    if (!temPedido) {
      txtServicos->setText(Moeda().FormatoMoeda());
      txtTotalPagar->setText(txtValor->text());
      return;
    }
    txtServicos->setText(servicos.FormatoMoeda());
    // A customer stored without a fee has no total to pay (his payment is
    // refused): the total box stays empty, as the fee box is.
    if (txtValor->text().isEmpty()) {
      txtTotalPagar->clear();
      return;
    }
    const std::optional<Moeda> valor = Moeda::Converte(txtValor->text());
    if (!valor) throw ErroBanco(13, QStringLiteral("Tipo incompatível"), TituloAplicacao());
    txtTotalPagar->setText((servicos + *valor).FormatoMoeda());
  } catch (...) {
    GravaErros::TrataErro(QStringLiteral("Erro na rotina mostra despesa"), QStringLiteral("Verifique rotina mostra despesa"));
  }
}

void frmBaixaMens::Mostra(const QString& texto, int pausa) {
  LblMens->Mostra(texto);
  if (pausa > 0) Pausa(pausa);
}

std::optional<ModMensalidade::Lancamento> frmBaixaMens::LeLancamento() {
  bool ok = false;
  ModMensalidade::Lancamento l;
  l.codMens = txtCod->text().toLongLong(&ok);
  if (!ok) return std::nullopt;
  // An empty fee box is a customer read without a fee: the booking's check
  // refuses him as it finds him stored now.
  l.semValor = txtValor->text().isEmpty();
  const auto valor = l.semValor ? std::optional<Moeda>(Moeda()) : Moeda::Converte(txtValor->text());
  const auto servicos = Moeda::Converte(txtServicos->text());
  const auto total = l.semValor ? servicos : Moeda::Converte(txtTotalPagar->text());
  if (!valor || !servicos || !total) return std::nullopt;
  l.nome = txtNome->text();
  l.placa = txtPlaca->text();
  l.placa2 = txtPlaca2->text();
  l.vencto = vencto_;
  l.valor = *valor;
  l.servicos = *servicos;
  l.total = *total;
  l.operador = ModGloboVar::OperadorAtual;
  l.agora = Relogio::Agora();
  return l;
}

void frmBaixaMens::MostraDeNovo(qint64 codMens) {
  Recordset rs;
  rs.Open(QStringLiteral("Select * From Mensalidades Where CodMens = ?"), Conexao, {static_cast<long long>(codMens)});
  if (!rs.Eof()) MostraMensalista(rs);
}

bool frmBaixaMens::Permitido(const QString& acao) {
  const bool autorizado = !autorizadoPara_.isEmpty() && autorizadoPara_ == ModAcesso::OperadorRegistrado();
  return autorizado || ModAcesso::ConfereTotal(acao);
}

bool frmBaixaMens::Pergunta(const QString& acao) {
  return MsgBox(QStringLiteral("Deseja ") + acao + QStringLiteral(" mensalidade de ") + txtNome->text() + QStringLiteral("?"),
                Icone::Nenhum, QStringLiteral("Atenção"), Botoes::SimNao) == Resposta::Sim;
}

std::optional<ModMensalidade::Lancamento> frmBaixaMens::LancamentoConferido() {
  const auto l = LeLancamento();
  if (!l) {
    // Boxes that do not read (no customer code): nothing to read again.
    MsgBox(QStringLiteral("Mensalista sem valor de mensalidade cadastrado"), Icone::Informacao, QStringLiteral("Atenção"));
    return std::nullopt;
  }
  // Every refusal, the customer's missing fee or due date included, goes
  // through Recusa: the customer is read again, so a fee or due date stored
  // in the register meanwhile shows and the next "&Confirma" books it.
  if (auto recusa = ModMensalidade::Confere(*l)) {
    Recusa(*recusa, l->codMens);
    return std::nullopt;
  }
  Mostra(QStringLiteral("PROCESSANDO DADOS..."), 500);
  Mostra(QStringLiteral("FINALIZANDO...."), 500);
  return l;
}

void frmBaixaMens::cmdConfirma_Click() {
  if (txtNome->text().isEmpty()) return;
  try {
    if (!Permitido(QStringLiteral("baixar mensalidades")) || !Pergunta(QStringLiteral("baixar"))) return;
    // Checked first: nothing is written for a customer that cannot be booked.
    const auto l = LancamentoConferido();
    if (!l) return;
    const ModMensalidade::Resultado r = ModMensalidade::GravaPagamento(*l);
    if (r.recusa) {
      Recusa(*r.recusa, l->codMens);
      return;
    }
    MostraDeNovo(l->codMens);
    Mostra(QStringLiteral("CONCLUIDO.."), 500);
    LblMens->Mostra(QStringLiteral("DIGITE O CODIGO DO CLIENTE"));
    // The receipt names what the payment booked and the due date it settled,
    // not what the boxes showed before it.
    if (ChkRecibo->isChecked()) {
      ImpRecibo(LinhasRecibo(*l, r.vencto));
      LblMens->Mostra(QStringLiteral("DIGITE O CODIGO DO CLIENTE"));
    }
    cmdConfirma->setEnabled(false);
    txtServicos->setText(Moeda().FormatoMoeda());
    txtTotalPagar->setText(txtValor->text());
    txtCliente->setFocus();
  } catch (...) {
    GravaErros::TrataErro(QStringLiteral("Botão confirma na tela baixa mensalidade"),
                          QStringLiteral("Verifique evento confirma na tela baixar mensalidade"));
  }
}

void frmBaixaMens::cmdCancelaLancto_Click() {
  if (txtNome->text().isEmpty()) return;
  try {
    if (!Permitido(QStringLiteral("cancelar mensalidades")) || !Pergunta(QStringLiteral("cancelar"))) return;
    const auto l = LancamentoConferido();
    if (!l) return;
    if (const ModMensalidade::Resultado r = ModMensalidade::GravaCancelamento(*l); r.recusa) {
      Recusa(*r.recusa, l->codMens);
      return;
    }
    MostraDeNovo(l->codMens);
    Mostra(QStringLiteral("CONCLUIDO.."), 500);
    LblMens->Mostra(QStringLiteral("DIGITE O CODIGO DO CLIENTE"));
    cmdCancelaLancto->setEnabled(false);
    txtCliente->setFocus();
  } catch (...) {
    GravaErros::TrataErro(QStringLiteral("Erro em cancelar mensalidade"), QStringLiteral("Erro em cancelar mensalidade"));
  }
}

void frmBaixaMens::Recusa(const QString& motivo, qint64 codMens) {
  MsgBox(motivo, Icone::Informacao, QStringLiteral("Atenção"));
  LblMens->Mostra(QStringLiteral("DIGITE O CODIGO DO CLIENTE"));
  // The boxes then show the customer as stored now, so that confirming again
  // books what is stored; a customer no longer stored is no longer shown nor
  // listed.
  try {
    if (LeCliente(codMens)) return;
    LimpaCliente();
    CarregaLista();
  } catch (...) {
    const GravaErros::Erro e = GravaErros::ErroAtual();
    MsgBox(QString::number(e.numero) + QLatin1Char(' ') + e.descricao);
  }
}

QStringList frmBaixaMens::LinhasRecibo(const ModMensalidade::Lancamento& l, const QDate& vencto) {
  ModMensalidade::Recibo r = ModMensalidade::ReciboDe(l, vencto);
  // A message never set prints like an empty one.
  Recordset rs;
  rs.Open(QStringLiteral("Select Mensagem, Mensagem2 From Empresa"), Conexao);
  if (!rs.Eof()) {
    r.mensagem = rs.Fields("Mensagem").Texto();
    r.mensagem2 = rs.Fields("Mensagem2").Texto();
  }
  ModImp::MensagemTicket = r.mensagem;
  ModImp::MensagemTicket2 = r.mensagem2;
  ModGloboVar::LinhaServicosRecibo = ModMensalidade::LinhaServicos(r);
  ModGloboVar::LinhaTotalRecibo = ModMensalidade::LinhaTotal(r);
  return ModMensalidade::TextoRecibo(r);
}

void frmBaixaMens::ImpRecibo(const QStringList& linhas) {
  if (!ModImp::ImpressoraInstalada()) {
    MsgBox(QStringLiteral("Não existe impressora instalada"), Icone::Informacao, QStringLiteral("Atenção"));
    return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  LblMens->Mostra(QStringLiteral("IMPRIMINDO...."));
  PortaImpressora porta;
  try {
    ModImp::Separador = LinhaImpressa::Tracos(40);
    if (!porta.Abre()) throw std::runtime_error(porta.Erro().toStdString());
    porta.Escreve(linhas);
    if (!porta.Fecha()) throw std::runtime_error(porta.Erro().toStdString());
    ModImp::ImpCabecalho();
    LblMens->Mostra(QStringLiteral("CONCLUIDO..."));
  } catch (...) {
    porta.Fecha();
    QApplication::restoreOverrideCursor();
    GravaErros::TrataErro(QStringLiteral("Erro de impressão recibo"), QStringLiteral("Erro de impressão, verifique a impressora..."));
    return;
  }
  QApplication::restoreOverrideCursor();
}

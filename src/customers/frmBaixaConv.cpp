/*
 * A settlement window for partner companies. It lists the codes of the active companies and shows
 * the chosen company's record with its agreement stays in a grid, along with their total and how
 * many days the payment date is past. From there it prints the statement and settles the stays
 * listed. The constructor builds the widgets and calls Form_Load, which connects, reads the list
 * and starts a timer that chooses the first code; each change of current row reads a company and
 * fills the grid. Filling lets the message loop run once per stay, so montando_ idles the buttons
 * and defers a new choice through pendente_, while fechando_ and QPointer guards stop work once
 * the window closes or is deleted. codigo_, vencto_, listadas_ and totalListado_ record what is
 * shown and are what a settlement sends.
 */
#include "frmBaixaConv.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "Aparencia.h"
#include "Banco.h"
#include "Caixas.h"
#include "ConectaADO.h"
#include "Datas.h"
#include "DelegadoTexto.h"
#include "Foco.h"
#include "GravaErros.h"
#include "ModFormata.h"
#include "ModImp.h"
#include "ModMensalidade.h"
#include "Relogio.h"
#include "Twips.h"

namespace {
// Every data box of the window is made here: read-only, green, at most 40 characters.
QLineEdit* Caixa(QWidget* pai, const char* nome) {
  auto* c = new QLineEdit(pai);
  c->setObjectName(QString::fromLatin1(nome));
  c->setReadOnly(true);
  c->setMaxLength(40);
  Dialogos::PintaVerde(c);
  return c;
}

// The error of a trap: logged with its origin, then shown in a plain box as
// the prefix, the description, a blank and the source.
void Falha(const QString& origem, const QString& prefixo) {
  // The error is read before TrataErro is called, so the box shows the error as it was trapped.
  const GravaErros::Erro e = GravaErros::ErroAtual();
  GravaErros::TrataErro(origem);
  MsgBox(prefixo + e.descricao + QLatin1Char(' ') + e.fonte);
}

// One grid column: its heading, a width passed through Twips, and whether its cells are centred.
struct Coluna {
  const char* titulo;
  int largura;
  bool centrada;
};
// The seven columns follow the order of NTicket, Placa, Modelo, Entrada, Saida, Permanencia and
// Excedente as MontaGridConv reads them; printing takes only the first three.
const Coluna kColunas[7] = {{"TICKET", 700, true},        {"PLACA", 900, false},         {"MODELO", 1100, false},
                            {"ENTRADA", 1400, false},     {"SAIDA", 1400, false},        {"PERMANENCIA", 1300, true},
                            {"tempo EXCEDIDO", 1500, true}};
}  // namespace

frmBaixaConv::frmBaixaConv() {
  // The window is deleted after it closes, which is why every method that lets the message loop
  // run checks a QPointer to itself before touching members afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("Movimento Convenios"));
  Dialogos::FonteTahoma(this);
  // Its own background (the frame's colour): what a settlement clears is
  // drawn again from the window down, not from the frame and its caption.
  setAutoFillBackground(true);

  auto* quadro = new QGroupBox(QStringLiteral("Codigo"), this);
  lstConv = new QListWidget(quadro);
  lstConv->setUniformItemSizes(true);  // one line of text each: no size asked of every item
  lstConv->setObjectName(QStringLiteral("lstConv"));
  Dialogos::PintaVerde(lstConv);
  (new QVBoxLayout(quadro))->addWidget(lstConv);
  quadro->setFixedWidth(Twips(1300));
  lstConv->setMaximumHeight(Twips(1500));

  txtEmpresa = Caixa(this, "txtEmpresa");
  txtVencto = Caixa(this, "txtVencto");
  txtPeriodo = Caixa(this, "txtPeriodo");
  txtFone = Caixa(this, "txtFone");
  txtValor = Caixa(this, "txtValor");
  txtTotal = Caixa(this, "txtTotal");
  // Only the total box gets an orange base, taken from the palette it already has so its other
  // colours stay.
  QPalette laranja = txtTotal->palette();
  laranja.setColor(QPalette::Base, QColor(255, 192, 128));
  txtTotal->setPalette(laranja);

  GridConv = new QTableWidget(this);
  GridConv->setObjectName(QStringLiteral("GridConv"));
  GridConv->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridConv->setItemDelegate(new DelegadoTexto(GridConv));
  GridConv->verticalHeader()->hide();
  // The bold Tahoma is the boxes' font; the grid keeps the windows' own face,
  // in which its headings, tickets and plates fit their columns.
  GridConv->setFont(Aparencia::FontePadrao());
  LblMens = new RotuloMensagem(QStringLiteral("Mensagem"), this);
  LblMens->setObjectName(QStringLiteral("LblMens"));
  LblMens->setAlignment(Qt::AlignCenter);
  LblMens->setFrameShape(QFrame::Box);
  LblMens->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(300);
  cmdBaixar = new QPushButton(QStringLiteral("&Baixar Débitos"), this);
  cmdBaixar->setObjectName(QStringLiteral("cmdBaixar"));
  cmdImpMov = new QPushButton(QStringLiteral("&Imprime Movimento"), this);
  cmdImpMov->setObjectName(QStringLiteral("cmdImpMov"));
  cmdFechar = new QPushButton(QStringLiteral("&Fechar"), this);
  cmdFechar->setObjectName(QStringLiteral("cmdFechar"));

  auto* dados = new QGridLayout;
  // Each call puts a caption in row linha and the widget in the row below it, spanning largura
  // columns; for example, Empresa takes columns 0 to 2 of rows 0 and 1, and DataVencto takes
  // column 3.
  auto coloca = [&](const char* rotulo, QWidget* w, int linha, int coluna, int largura = 1) {
    dados->addWidget(new QLabel(QString::fromUtf8(rotulo), this), linha, coluna, 1, largura);
    dados->addWidget(w, linha + 1, coluna, 1, largura);
  };
  coloca("Empresa - Convenio", txtEmpresa, 0, 0, 3);
  coloca("DataVencto", txtVencto, 0, 3);
  coloca("Periodo", txtPeriodo, 2, 0);
  coloca("Fone", txtFone, 2, 1);
  coloca("Valor Periodo", txtValor, 2, 2);
  coloca("Total a Receber", txtTotal, 2, 3);
  for (int c = 0; c < 4; ++c) dados->setColumnStretch(c, 1);
  // The four columns stretch equally, so the phone box is kept at least as wide as "00000-0000"
  // plus 12 pixels.
  txtFone->setMinimumWidth(txtFone->fontMetrics().horizontalAdvance(QStringLiteral("00000-0000")) + 12);
  auto* topo = new QHBoxLayout;
  topo->addWidget(quadro);
  topo->addLayout(dados, 1);
  auto* botoes = new QHBoxLayout;
  botoes->addWidget(cmdBaixar);
  botoes->addWidget(cmdImpMov);
  botoes->addWidget(cmdFechar);
  auto* l = new QVBoxLayout(this);
  l->addLayout(topo, 0);
  l->addWidget(GridConv, 1);
  GridConv->setMinimumHeight(Twips(1800));
  l->addWidget(LblMens);
  l->addLayout(botoes);

  // These controls get hints from eventFilter on focus or hover; the grid's viewport is filtered
  // rather than the grid because the grid's mouse events arrive at the viewport.
  for (QWidget* w : {static_cast<QWidget*>(cmdBaixar), static_cast<QWidget*>(cmdFechar), static_cast<QWidget*>(cmdImpMov),
                     static_cast<QWidget*>(txtTotal), static_cast<QWidget*>(txtEmpresa), static_cast<QWidget*>(txtPeriodo),
                     static_cast<QWidget*>(txtValor), static_cast<QWidget*>(txtVencto), GridConv->viewport()})
    w->installEventFilter(this);
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);  // Esc closes
  Dialogos::EnterComoTab(this);

  // The timer fires once, since Timer1_Timer stops it first.
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
  // A row becomes current on the mouse press, an arrow key or the timer; a
  // click on the company already shown needs no second reading.
  connect(lstConv, &QListWidget::currentRowChanged, this, [this](int linha) {
    // A row of -1 comes when the list is cleared or is left with no current item, and reads
    // nothing.
    if (linha >= 0) lstConv_Click();
  });
  connect(cmdBaixar, &QPushButton::clicked, this, [this] { cmdBaixar_Click(); });
  connect(cmdImpMov, &QPushButton::clicked, this, [this] { cmdImpMov_Click(); });
  connect(cmdFechar, &QPushButton::clicked, this, [this] { cmdFechar_Click(); });
  Form_Load();
}

void frmBaixaConv::Form_Load() {
  Dialogos::Posiciona(this, 20, 1500, 5500, 8400);
  // The size is fixed at the larger of the placed size and the minimum size hint, so the layout
  // never clips a control.
  setFixedSize(size().expandedTo(minimumSizeHint()));
  ConectaADO::ConectaBanco();
  Timer1->start();
  try {
    // With no companies stored, the list stays empty and the grid keeps no rows or columns; the
    // timer then finds nothing to choose.
    if (Conexao.Valor(QStringLiteral("Select Count(*) From Convenios")).toLongLong() == 0) return;
    CarregaLista();
    IniciaGridConv();
  } catch (...) {
    // Any exception while loading is logged and shown, and the window stays open.
    Falha(QStringLiteral("Busca lista baixa convenio."), QStringLiteral("Erro tipo  "));
  }
}

void frmBaixaConv::CarregaLista() {
  QStringList codigos;
  Recordset rs;
  // Only ATIVO companies are listed, in ascending code order.
  rs.Open(QStringLiteral("Select CodConv From Convenios Where Status = ? Order By CodConv"), Conexao,
          {QStringLiteral("ATIVO")});
  for (; !rs.Eof(); rs.MoveNext()) codigos << rs.Fields(0).Texto();
  // With signals blocked, clearing and refilling fires no currentRowChanged, so no company is read
  // by the reload; no row is left current afterwards.
  const QSignalBlocker bloqueio(lstConv);
  lstConv->clear();
  lstConv->addItems(codigos);
  lstConv->setCurrentIndex(QModelIndex());
}

void frmBaixaConv::EsqueceConvenio() {
  // A code of 0 and a null due date mean no company is shown; the grid reset below leaves only an
  // empty row, so both buttons do nothing.
  codigo_ = 0;
  vencto_ = QDate();
  for (QLineEdit* c : {txtEmpresa, txtVencto, txtPeriodo, txtFone, txtValor, txtTotal}) c->clear();
  IniciaGridConv();
  LblMens->Mostra(QStringLiteral("Mensagem"));
  CarregaLista();
}

void frmBaixaConv::Timer1_Timer() {
  // The timer is stopped before choosing so it acts only once; choosing row 0 raises
  // currentRowChanged, which shows the first company.
  Timer1->stop();
  if (lstConv->count() > 0) lstConv->setCurrentRow(0);
}

void frmBaixaConv::IniciaGridConv() {
  // clear also drops the headings, which are set again. The single empty row stays last because
  // MontaGridConv inserts stays before it. The keys and total are emptied with the grid, so a
  // settlement never sends stays that are no longer shown.
  GridConv->clear();
  GridConv->setColumnCount(7);
  GridConv->setRowCount(1);
  for (int c = 0; c < 7; ++c) {
    auto* h = new QTableWidgetItem(QString::fromLatin1(kColunas[c].titulo));
    GridConv->setHorizontalHeaderItem(c, h);
    GridConv->setColumnWidth(c, Twips(kColunas[c].largura));
  }
  listadas_.clear();
  totalListado_ = Moeda();
}

bool frmBaixaConv::HaEstadiaNaGrade() const {
  // Before the first reset the grid has no rows or columns, so item(0, 0) is asked only once both
  // exist; a listed stay puts its ticket text in row 0, column 0.
  const QTableWidgetItem* t = GridConv->rowCount() > 0 && GridConv->columnCount() > 0 ? GridConv->item(0, 0) : nullptr;
  return t && !t->text().isEmpty();
}

void frmBaixaConv::lstConv_Click() {
  if (montando_) {
    pendente_ = true;  // shown once the grid being filled is complete
    return;
  }
  QListWidgetItem* item = lstConv->currentItem();
  if (!item) return;
  // The message box and the grid fill both run the message loop, during which the window may be
  // closed and deleted.
  QPointer<frmBaixaConv> eu(this);
  try {
    if (!MostraConvenio(item->text().toLongLong())) {
      // A company removed since the list was read: said plainly, and no
      // longer shown nor offered once this choice is over (the list is not
      // read again while it signals the choice).
      MsgBox(ModConvenio::MensagemEmpresaRemovida(), Icone::Informacao, QStringLiteral("Atenção"));
      // The call is queued, so the list is cleared and read again only after this signal's
      // handling returns, and not at all if the window was deleted while the box was open.
      if (eu) QMetaObject::invokeMethod(this, [this] { EsqueceConvenio(); }, Qt::QueuedConnection);
      return;
    }
  } catch (...) {
    Falha(QStringLiteral("Busca lista baixa convenio."), QStringLiteral("Erro tipo  "));
  }
  // A choice deferred during the fill is handled here. If the current row now names a code other
  // than the one shown, that company is shown by calling again; the recursion continues only while
  // new choices keep arriving during each fill.
  if (!eu || fechando_ || !pendente_) return;
  pendente_ = false;
  if (QListWidgetItem* agora = lstConv->currentItem(); agora && agora->text().toLongLong() != codigo_) lstConv_Click();
}

void frmBaixaConv::closeEvent(QCloseEvent* e) {
  // The flag is set before the base handling, so a fill in progress stops at its next check.
  fechando_ = true;
  QWidget::closeEvent(e);
}

bool frmBaixaConv::MostraConvenio(qint64 codConv) {
  // The company is read afresh, so a payment date moved by a settlement shows.
  Recordset rs;
  rs.Open(QStringLiteral("Select * From Convenios Where CodConv = ?"), Conexao, {static_cast<long long>(codConv)});
  // No row is found: nothing is changed, and codigo_ still names the company shown before.
  if (rs.Eof()) return false;
  const QString empresa = rs.Fields("Empresa").Texto();
  const QString fone = rs.Fields("Fone").Texto();
  const Campo vencto = rs.Fields("DataVencto");
  // A null DataVencto gives an invalid date, which shows an empty box and leaves the status line
  // unchanged.
  const QDate data = vencto.Nulo() ? QDate() : vencto.Data();
  const QString periodo = rs.Fields("Periodo").Texto();
  const auto hora = Datas::LeHora(periodo);
  const QString valor = rs.Fields("ValorPeriodo").Dinheiro().FormatoMoeda();
  // codigo_ is set before the fill because MontaGridConv selects stays by it.
  codigo_ = codConv;
  vencto_ = data;
  txtEmpresa->setText(empresa);
  txtFone->setText(fone);
  txtVencto->setText(data.isValid() ? Datas::DataCurta(data) : QString());
  // The period is shown as a formatted time when LeHora reads it as one, and as stored text
  // otherwise.
  txtPeriodo->setText(hora ? ModFormata::FormataHora(*hora) : periodo);
  txtValor->setText(valor);
  QPointer<frmBaixaConv> eu(this);
  MontaGridConv();
  if (!eu || fechando_ || !data.isValid()) return true;
  // daysTo is positive once the date is past: a date due on the 10th, read on the 13th, gives 3
  // and the message "EM ATRASO 3 DIAS". A date due today or later gives "MENSALIDADE EM DIA".
  const qint64 dias = data.daysTo(Relogio::Hoje());
  if (dias > 0)
    LblMens->Mostra(QStringLiteral("EM ATRASO   ") + QString::number(dias) + QStringLiteral("   DIAS."));
  else
    LblMens->Mostra(QStringLiteral("MENSALIDADE EM DIA"));
  return true;
}

void frmBaixaConv::MontaGridConv() {
  QPointer<frmBaixaConv> eu(this);
  // Fim's destructor clears the flag on every exit (the early return, an exception, or the window
  // closing), but only if the window still exists.
  montando_ = true;
  struct Fim {
    QPointer<frmBaixaConv>& janela;
    ~Fim() {
      if (janela) janela->montando_ = false;
    }
  } fim{eu};
  try {
    ConectaADO::ConectaBanco();
    IniciaGridConv();
    // With no stays stored at all, the grid keeps only its empty row and the total box keeps its
    // previous text.
    if (Conexao.Valor(QStringLiteral("Select Count(*) From MovConvenios")).toLongLong() == 0) return;
    // The stays are read whole before the message loop runs: a window that
    // reconnects meanwhile cannot close the cursor under the loop.
    struct Linha {
      QString celulas[7];
      qint64 codMov;
      Moeda valor;
    };
    std::vector<Linha> linhas;
    {
      Recordset rs;
      rs.Open(QStringLiteral("Select CodMov, NTicket, Placa, Modelo, Entrada, Saida, Permanencia, Excedente, Valor "
                             "From MovConvenios Where CodConvenio = ? Order By CodMov"),
              Conexao, {static_cast<long long>(codigo_)});
      for (; !rs.Eof(); rs.MoveNext()) {
        auto texto = [&](const char* coluna) { return rs.Fields(coluna).Texto(); };
        linhas.push_back(Linha{{texto("NTicket"), texto("Placa"), texto("Modelo"), texto("Entrada"), texto("Saida"),
                                texto("Permanencia"), texto("Excedente")},
                               rs.Fields("CodMov").Inteiro(),
                               rs.Fields("Valor").Dinheiro()});
      }
    }
    Moeda total;
    for (int i = 0; i < static_cast<int>(linhas.size()); ++i) {
      // The message loop may run here, so the window may be closing or deleted afterwards. Leaving
      // early leaves the grid and listadas_ partly filled and totalListado_ unset.
      CedeSeDevido();
      if (!eu || fechando_) return;
      const Linha& l = linhas[static_cast<size_t>(i)];
      // Inserting at i keeps the empty row from IniciaGridConv after the stays.
      GridConv->insertRow(i);
      for (int c = 0; c < 7; ++c) {
        auto* cel = new QTableWidgetItem(l.celulas[c]);
        if (kColunas[c].centrada) cel->setTextAlignment(Qt::AlignCenter);
        GridConv->setItem(i, c, cel);
      }
      // Keys and total grow row by row, so the keys always match the rows shown. For example,
      // stays of 10,00 and 5,50 give a total of 15,50, stored and shown only after the last row.
      listadas_.push_back(l.codMov);
      total += l.valor;
    }
    GridConv->scrollToTop();
    totalListado_ = total;
    txtTotal->setText(total.FormatoMoeda());
  } catch (...) {
    Falha(QStringLiteral("Monta Grid baixa convenio"), QStringLiteral("Erro tipo  "));
  }
}

void frmBaixaConv::cmdBaixar_Click() {
  // The settlement is refused while the grid is filling, when no company is listed, or when no
  // stay is shown.
  if (montando_ || lstConv->count() == 0 || !HaEstadiaNaGrade()) return;
  try {
    if (MsgBox(QStringLiteral("Deseja baixar fatura convenio de ") + txtEmpresa->text() + QStringLiteral("?"), Icone::Nenhum,
               QStringLiteral("Atenção"), Botoes::SimNao) != Resposta::Sim)
      return;
    if (auto recusa = ModConvenio::ConfereBaixa()) {
      MsgBox(*recusa, Icone::Informacao, QStringLiteral("Atenção"));
      return;
    }
    // Exactly the stays listed: one that an exit adds meanwhile waits for
    // the next settlement. Refused when what the window shows is no longer
    // what is stored; the company is then shown afresh, or, removed, no
    // longer shown nor listed.
    if (auto recusa = ModConvenio::Baixa({codigo_, listadas_, totalListado_, vencto_})) {
      MsgBox(*recusa, Icone::Informacao, QStringLiteral("Atenção"));
      QPointer<frmBaixaConv> eu(this);
      // The company is read again; if it is gone and the window is still open and not closing, it
      // is forgotten and the list is read again.
      if (!MostraConvenio(codigo_) && eu && !fechando_) EsqueceConvenio();
      return;
    }
    // After a successful settlement the grid is emptied and the total shows zero; the company's
    // boxes keep their text.
    IniciaGridConv();
    txtTotal->setText(Moeda().FormatoMoeda());
  } catch (...) {
    Falha(QStringLiteral("Erro em botao baixa convenio."), QStringLiteral("Erro tipo   "));
  }
}

void frmBaixaConv::cmdImpMov_Click() {
  if (montando_ || !HaEstadiaNaGrade()) return;
  if (MsgBox(QStringLiteral("Deseja imprimir movimento de convenio ?"), Icone::Nenhum, QStringLiteral("Atenção"),
             Botoes::SimNao) != Resposta::Sim)
    return;
  MsgBox(QStringLiteral("Verifique se a impressora está ligada."), Icone::Informacao, QStringLiteral("Atenção !!!"));
  ModImp::DadosConvenio d;
  d.empresa = txtEmpresa->text();
  d.vencto = txtVencto->text();
  d.total = txtTotal->text();
  // Every grid row is printed, the closing empty row included, which gives three empty cells.
  for (int r = 0; r < GridConv->rowCount(); ++r) {
    auto celula = [&](int c) {
      const QTableWidgetItem* i = GridConv->item(r, c);
      return i ? i->text() : QString();
    };
    d.linhas.push_back({celula(0), celula(1), celula(2)});
  }
  ModImp::ImpConvenio(d);
}

bool frmBaixaConv::eventFilter(QObject* alvo, QEvent* e) {
  switch (e->type()) {
    case QEvent::KeyPress:
      // Esc on any filtered widget closes the window and is consumed.
      if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        close();
        return true;
      }
      break;
    case QEvent::FocusIn:
      // A control entered inside the window shows its hint; the window
      // coming back leaves the line as it was.
      if (!Foco::Chegada(e)) break;
      if (alvo == cmdBaixar) LblMens->Mostra(QStringLiteral("Da baixa no valor devido da empresa conveniada."));
      else if (alvo == cmdFechar) LblMens->Mostra(QStringLiteral("Fecha a janela"));
      else if (alvo == cmdImpMov) LblMens->Mostra(QStringLiteral("Imprime movimento de usuarios conveniados"));
      else if (alvo == txtTotal) LblMens->Mostra(QStringLiteral("Total a receber da empresa conveniada"));
      break;
    // The hint is shown again on each mouse move over the grid's viewport or a data box.
    case QEvent::Enter:
    case QEvent::MouseMove:
      if (alvo == GridConv->viewport()) LblMens->Mostra(QStringLiteral("Mostra o movimento do convenio."));
      else if (alvo == txtEmpresa) LblMens->Mostra(QStringLiteral("Empresa conveniada"));
      else if (alvo == txtPeriodo) LblMens->Mostra(QStringLiteral("Periodo cedido pelo convenio"));
      else if (alvo == txtTotal) LblMens->Mostra(QStringLiteral("Total a receber da empresa conveniada"));
      else if (alvo == txtValor) LblMens->Mostra(QStringLiteral("Valor acertado para o periodo do convenio"));
      else if (alvo == txtVencto) LblMens->Mostra(QStringLiteral("Data de vencimento para pagto dos tickets"));
      break;
    default: break;
  }
  // Every event except a consumed Esc goes on to its target.
  return QWidget::eventFilter(alvo, e);
}

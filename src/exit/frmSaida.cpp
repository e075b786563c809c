#include "frmSaida.h"
#include "frmPagto.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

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
#include "ModGloboVar.h"
#include "PainelPatio.h"
#include "Relogio.h"
#include "SaidaAtual.h"
#include "Som.h"
#include "frmOpcaoPagto.h"
#include "frmSaidaConv.h"
#include "frmSelConvenio.h"

namespace {

// The desk's status bar text: the yard count of the counters row.
QString TextoPainel() {
  return QStringLiteral("EXISTEM  ") + QString::number(PainelPatio::VeiculosNoPatio()) +
         QStringLiteral(" VEICULOS NO PÁTIO");
}

// The plain error box of the agreement button: the record in the log, then
// the error's description and source.
void TrataErroConvenio() {
  const GravaErros::Erro e = GravaErros::ErroAtual();
  GravaErros::GravaLogErro(e.numero, e.descricao, e.fonte, Datas::DataGeral(Relogio::Agora()),
                           QStringLiteral("Botão abrir tela saida de convenio"), Config::CaminhoLogErros());
  MsgBox(QStringLiteral("Erro tipo  ") + e.descricao + QLatin1Char(' ') + e.fonte);
}

QLineEdit* CaixaTravada(QWidget* pai) {
  auto* e = new QLineEdit(pai);
  e->setReadOnly(true);
  e->setFocusPolicy(Qt::NoFocus);
  e->setAlignment(Qt::AlignCenter);
  Dialogos::PintaVerde(e);
  return e;
}
}  // namespace

// The payment dialog: modal from the desk and the services choice, modeless
// from the agreement choice. Tests replace these to see which road was taken.
std::function<void()> frmSaida::AbrePagto = [] { frmPagto::Abre(true); };
std::function<void()> frmSaida::AbrePagtoSemModal = [] { frmPagto::Abre(false); };

bool frmSaida::CobrancaHabilitada() { return Config::CobrancaHabilitada(); }
void frmSaida::DefineCobrancaHabilitada(bool sim) { Config::DefineCobrancaHabilitada(sim); }

frmSaida::frmSaida() {
  AuxJanelas::Moldura(this, QStringLiteral("."), false);
  MontaTela();
  SaidaAtual::Esquece();
  SaidaAtual::RegistraDesk([this] { LimpaCampos(); }, [this] { Timer1->start(); },
                           [this](SaidaAtual::Via via) { TomaMomentoSaida(via); },
                           [this](SaidaAtual::Via via) { SegueVia(via); });
  AuxJanelas::PreVisualizaTeclas(this, this);
  RegrasPlaca();
  Form_Load();
}

frmSaida::~frmSaida() {
  fechando_ = true;
  SaidaAtual::RemoveDesk();
}

void frmSaida::MontaTela() {
  Label4 = AuxJanelas::Faixa(this, QStringLiteral("SAIDA"), QColor(192, 255, 192), 14);

  auto* fraPesquisa = new QGroupBox(QStringLiteral("Pesquisar Por"), this);
  optPlaca = new QRadioButton(QStringLiteral("Por Placa"), fraPesquisa);
  optTicket = new QRadioButton(QStringLiteral("Por Ticket"), fraPesquisa);
  optPlaca->setChecked(true);
  txtPlaca = new QLineEdit(fraPesquisa);
  txtPlaca->setAlignment(Qt::AlignCenter);
  Dialogos::PintaVerde(txtPlaca);
  List1 = new QListWidget(fraPesquisa);
  List1->setUniformItemSizes(true);  // one line of text each: no size asked of every item
  List1->setSortingEnabled(true);
  Dialogos::PintaVerde(List1);
  auto* lp = new QGridLayout(fraPesquisa);
  lp->addWidget(optPlaca, 0, 0);
  lp->addWidget(optTicket, 0, 1);
  lp->addWidget(txtPlaca, 1, 0, 1, 2);
  lp->addWidget(List1, 2, 0, 1, 2);
  fraPesquisa->setFixedWidth(fraPesquisa->minimumSizeHint().width() + 8);

  txtTick = new QLineEdit(this);
  txtTick->hide();
  txtHoraEntrada = CaixaTravada(this);
  txtHoraSaida = CaixaTravada(this);
  txtTipo = CaixaTravada(this);
  txtModelo = CaixaTravada(this);
  txtCor = CaixaTravada(this);
  // Wide enough for a whole date and time and a whole model name.
  const int largura = std::max(fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000 00:00:00")),
                               fontMetrics().horizontalAdvance(QStringLiteral("MERCEDES BENZ SPRINT"))) +
                      24;
  for (QLineEdit* e : {txtHoraEntrada, txtHoraSaida, txtTipo, txtModelo, txtCor}) e->setMinimumWidth(largura);

  auto* dados = new QGridLayout;
  const std::pair<const char*, QLineEdit*> rotulos[] = {{"Data/Hora Entrada", txtHoraEntrada},
                                                        {"Data/Hora Saida", txtHoraSaida},
                                                        {"Tipo", txtTipo},
                                                        {"Modelo", txtModelo},
                                                        {"Cor", txtCor}};
  for (int i = 0; i < 5; ++i) {
    dados->addWidget(new QLabel(QString::fromUtf8(rotulos[i].first), this), i % 3 * 2, i / 3);
    dados->addWidget(rotulos[i].second, i % 3 * 2 + 1, i / 3);
  }

  LblMens = new RotuloMensagem(QStringLiteral("Mensagem"), this);
  cmdConfirma = new QPushButton(QStringLiteral("&Avulso"), this);
  cmdConv = new QPushButton(QStringLiteral("C&onvenio"), this);
  cmdPesquisa = new QPushButton(QStringLiteral("&Nova Pesquisa"), this);
  cmdFecha = new QPushButton(QStringLiteral("&Fecha"), this);
  cmdConv->setMouseTracking(true);
  auto* botoes = new QHBoxLayout;
  for (QPushButton* b : {cmdConfirma, cmdConv, cmdPesquisa, cmdFecha}) botoes->addWidget(b);

  auto* direita = new QVBoxLayout;
  direita->addLayout(dados);
  direita->addStretch();
  direita->addLayout(botoes);
  auto* meio = new QHBoxLayout;
  meio->addWidget(fraPesquisa);
  meio->addLayout(direita, 1);
  auto* tudo = new QVBoxLayout(this);
  tudo->addWidget(Label4);
  tudo->addLayout(meio, 1);
  tudo->addWidget(Dialogos::LinhaDaMensagem(LblMens));

  setTabOrder(optPlaca, optTicket);
  setTabOrder(optTicket, txtPlaca);
  setTabOrder(txtPlaca, List1);
  setTabOrder(List1, cmdConfirma);
  setTabOrder(cmdConfirma, cmdConv);
  setTabOrder(cmdConv, cmdPesquisa);
  setTabOrder(cmdPesquisa, cmdFecha);

  Timer1 = new QTimer(this);
  Timer1->setSingleShot(true);
  Timer1->setInterval(500);

  connect(txtPlaca, &QLineEdit::textChanged, this, [this] { txtPlaca_Change(); });
  connect(List1, &QListWidget::currentRowChanged, this, [this](int) { List1_Click(); });
  connect(optPlaca, &QRadioButton::toggled, this, [this](bool sim) { if (sim) optPlaca_Click(); });
  connect(optTicket, &QRadioButton::toggled, this, [this](bool sim) { if (sim) optTicket_Click(); });
  connect(cmdConfirma, &QPushButton::clicked, this, [this] { cmdConfirma_Click(); });
  connect(cmdConv, &QPushButton::clicked, this, [this] { cmdConv_Click(); });
  connect(cmdPesquisa, &QPushButton::clicked, this, [this] { cmdPesquisa_Click(); });
  connect(cmdFecha, &QPushButton::clicked, this, [this] { close(); });
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

// ---------------------------------------------------------------- load and close

void frmSaida::Form_Load() {
  Dialogos::Posiciona(this, 100, 1000, 4600, 9330);
  setFixedSize(size().expandedTo(minimumSizeHint()));
  ConectaADO::ConectaBanco();
  {
    const QSignalBlocker bloqueio(List1);
    List1->clear();
  }
  LeLista();
  cmdConfirma->setEnabled(false);
  cmdConv->setEnabled(false);
  LblMens->Mostra(QStringLiteral("DIGITE A PLACA DO VEICULO"));
  // The yard count on the status bar, kept up to date while the desk is open.
  PainelPatio::Abre(this, &TextoPainel);
}

void frmSaida::Form_Unload() {
  PainelPatio::Fecha(this);
  SaidaAtual::Esquece();
  SaidaAtual::RemoveDesk();
}

void frmSaida::closeEvent(QCloseEvent* e) {
  fechando_ = true;
  Timer1->stop();
  Form_Unload();
  e->accept();
}

// ---------------------------------------------------------------- the list and the stay shown

void frmSaida::LimpaCampos() {
  txtPlaca->clear();
  {
    const QSignalBlocker bloqueio(List1);
    List1->clear();
  }
  // The emptied list is laid out now, not on the view's next turn of the
  // event loop: the pauses that follow a booking show the desk without its
  // plates, and they do not turn the event loop.
  List1->doItemsLayout();
  EsqueceEstadia();
}

void frmSaida::CarregaLista() {
  ConectaADO::ConectaBanco();
  LeLista();
}

void frmSaida::LeLista() {
  rsMovto.Close();
  rsMovto.Open(QStringLiteral("Select * From Movto Where ControleSaida = ?"), Conexao, {false});
  QStringList placas;
  for (; !rsMovto.Eof(); rsMovto.MoveNext()) placas << rsMovto.Fields(QStringLiteral("Placa")).Texto();
  const QSignalBlocker bloqueio(List1);
  AuxJanelas::PreencheOrdenada(List1, std::move(placas));
}

void frmSaida::Timer1_Timer() {
  CarregaLista();
  Timer1->stop();
}

void frmSaida::MostraVeiculo() {
  if (rsMovto.Bof() || rsMovto.Eof()) return;
  auto campo = [](const char* nome, QLineEdit* caixa) {
    const Campo c = rsMovto.Fields(QString::fromLatin1(nome));
    if (!c.Nulo()) caixa->setText(c.Texto());
  };
  campo("NTicket", txtTick);
  const Campo e = rsMovto.Fields(QStringLiteral("Entrada"));
  if (!e.Nulo()) txtHoraEntrada->setText(Datas::DataGeral(e.DataHora()));
  const qint64 codigo = rsMovto.Fields(QStringLiteral("CodMovto")).Inteiro();
  // The moment shown now; the road chosen later takes it again.
  const QDateTime saida = MomentoSaida(codigo, SaidaAtual::Via::Nenhuma);
  txtHoraSaida->setText(Datas::DataGeral(saida));
  campo("Modalidade", txtTipo);
  campo("Modelo", txtModelo);
  campo("Cor", txtCor);

  codMovto_ = codigo;
  placa_ = rsMovto.Fields(QStringLiteral("Placa")).Texto();
  entrada_ = e.DataHora();
  saida_ = saida;
  via_ = SaidaAtual::Via::Nenhuma;
  Publica();
}

void frmSaida::Publica() {
  SaidaAtual::Define({.codMovto = codMovto_,
                      .placa = placa_,
                      .ticket = txtTick->text(),
                      .modalidade = txtTipo->text(),
                      .modelo = txtModelo->text(),
                      .cor = txtCor->text(),
                      .entrada = entrada_,
                      .saida = saida_,
                      .via = via_});
}

namespace {
using Via = SaidaAtual::Via;
using SaidaAtual::MesmaVia;
}  // namespace

QDateTime frmSaida::MomentoSaida(qint64 codMovto, Via via) const {
  // A price quoted for this stay holds while its window is open, for the way
  // out that opened it: the desk does not move the exit away from it.
  if (const frmPagto* p = JanelaUnica<frmPagto>::Atual();
      p && p->CodMovto() == codMovto && MesmaVia(p->ViaSaida(), via))
    return p->Saida();
  if (const frmSaidaConv* c = JanelaUnica<frmSaidaConv>::Atual();
      c && c->CodMovto() == codMovto && MesmaVia(Via::CreditarConvenio, via))
    return c->Saida();
  return Relogio::Agora();
}

void frmSaida::SegueVia(Via via) {
  if (codMovto_ == 0 || via == Via::Nenhuma || via == Via::Convenio) return;  // no way out taken yet
  if (frmPagto* p = JanelaUnica<frmPagto>::Atual(); p && p->CodMovto() == codMovto_ && p->ViaSaida() != via)
    p->close();
  if (frmSaidaConv* c = JanelaUnica<frmSaidaConv>::Atual();
      c && c->CodMovto() == codMovto_ && via != Via::CreditarConvenio)
    c->close();
}

void frmSaida::TomaMomentoSaida(Via via) {
  if (codMovto_ != 0) PoeMomento(MomentoSaida(codMovto_, via), via);
}

void frmSaida::PoeMomento(const QDateTime& saida, Via via) {
  saida_ = saida;
  via_ = via;
  txtHoraSaida->setText(Datas::DataGeral(saida_));
  Publica();
}

void frmSaida::MedeAteAgora() {
  TomaMomentoSaida(Via::Avulso);
  const FechaEstadia::Medida m = FechaEstadia::Mede(entrada_, saida_);
  ModGloboVar::TotalHorasPermanencia = m.totalHoras;
  ModGloboVar::HorasPermanencia = m.horas;
  ModGloboVar::MinutosPermanencia = m.minutos;
}

bool frmSaida::EstadiaNaTela() const { return codMovto_ != 0 && !txtHoraEntrada->text().isEmpty(); }

bool frmSaida::MostraPlaca(const QString& placa, bool reconecta) {
  if (reconecta) ConectaADO::ConectaBanco();
  rsMovto.Close();
  rsMovto.Open(QStringLiteral("Select * From Movto Where Placa = ? And ControleSaida = ?"), Conexao, {placa, false});
  if (rsMovto.Eof()) return false;
  MostraVeiculo();
  LblMens->Mostra(QStringLiteral("Listando as placas"));
  return true;
}

void frmSaida::EsqueceEstadia() {
  for (QLineEdit* e : {txtHoraEntrada, txtHoraSaida, txtTipo, txtModelo, txtCor}) e->clear();
  {
    const QSignalBlocker bloqueio(List1);
    List1->setCurrentRow(-1);
  }
  codMovto_ = 0;
  placa_.clear();
  entrada_ = saida_ = QDateTime();
  via_ = SaidaAtual::Via::Nenhuma;
  SaidaAtual::Esquece();
}

void frmSaida::RecarregaLista() {
  {
    const QSignalBlocker bloqueio(List1);
    List1->clear();
  }
  CarregaLista();
}

int frmSaida::SelecionaNaLista(const QString& placa) {
  for (int i = 0; i < List1->count(); ++i) {
    if (List1->item(i)->text() == placa) {
      const QSignalBlocker bloqueio(List1);
      List1->setCurrentRow(i);
      return i;
    }
  }
  return -1;
}

// The list is what was parked when it was loaded: cars entered since are not
// in it, and a car let out or cancelled since may still be. So a text that
// begins no plate of the list, or whose plate has no open stay any more, has
// the list loaded again from the tables and looked at once more before the
// desk gives up. Giving up leaves no stay on display: the stay shown before
// belongs to another plate than the one being typed.
bool frmSaida::ProcuraPlaca(const QString& texto) {
  for (int volta = 0; volta < 2; ++volta) {
    int achada = -1;
    for (int i = 0; i < List1->count() && achada < 0; ++i)
      if (List1->item(i)->text().left(texto.size()).toUpper() == texto) achada = i;
    if (achada >= 0) {
      const QString placa = List1->item(achada)->text();
      // Still the stay on display: the next letter of its plate reads nothing.
      if (codMovto_ != 0 && placa_ == placa && List1->currentRow() == achada) return true;
      {
        const QSignalBlocker bloqueio(List1);
        List1->setCurrentRow(achada);
      }
      // The list just loaded again came with its reconnection.
      if (MostraPlaca(placa, volta == 0)) return true;
    }
    if (volta == 0) RecarregaLista();
  }
  EsqueceEstadia();
  return false;
}

void frmSaida::List1_Click() {
  if (fechando_) return;
  QListWidgetItem* item = List1->currentItem();
  if (!item) return;
  if (MostraPlaca(item->text())) return;
  // The car chosen on the list is no longer parked: the desk shows no stay,
  // and the list is loaded again once the list has finished handling the
  // click or key that chose it (its items must outlive that).
  EsqueceEstadia();
  LblMens->Mostra(QStringLiteral("Não foi encontrado"));
  QTimer::singleShot(0, this, [this] {
    if (!fechando_) RecarregaLista();
  });
}

void frmSaida::List1_LostFocus() {
  QListWidgetItem* item = List1->currentItem();
  txtPlaca->setText(item && item->isSelected() ? item->text() : QString());
}

// ---------------------------------------------------------------- the plate box

QString frmSaida::Normaliza(const QString& texto) const {
  QString t = texto.toUpper();
  if (optTicket->isChecked()) {
    QString s;
    for (QChar c : t)
      if ((c >= u'/' && c <= u'9') || c == u' ') s += c;
    t = s;
  }
  return t;
}

void frmSaida::RegrasPlaca() {
  // Pasted text follows the rules of typed keys: upper case, and in ticket
  // mode only "/", the digits and the blank.
  if (optTicket->isChecked())
    EntradaTexto::Aplica(txtPlaca, {.maiusculas = true,
                                    .aceita = [](QChar c) { return (c >= u'/' && c <= u'9') || c == u' '; }});
  else
    EntradaTexto::Aplica(txtPlaca, {.maiusculas = true});
}

void frmSaida::DigitaPlaca(const QString& texto) { txtPlaca->setText(Normaliza(texto)); }

frmSaida* frmSaida::MostraComPlaca(const QString& placa) {
  frmSaida* w = JanelaUnica<frmSaida>::Obtem();
  // A plate handed over is searched as a plate, whatever mode the desk was
  // left in: through the ticket rules "ABC1234" would become ticket 1234.
  // The change of mode clears the desk and reloads its list, as a click on
  // "Por Placa" does.
  if (!w->optPlaca->isChecked()) w->optPlaca->setChecked(true);
  w->DigitaPlaca(placa);
  Janelas::MostraFilho(w);
  w->txtPlaca->setFocus(Qt::OtherFocusReason);
  return w;
}

void frmSaida::txtPlaca_Change() {
  if (fechando_) return;
  const QString texto = txtPlaca->text();
  // "C&onvenio" first: a button that loses the focus as it turns off hands it
  // on to the next one that is on, so with the focus on "&Avulso" the focus
  // goes straight to where it ends, and not by way of "C&onvenio".
  cmdConv->setEnabled(!texto.isEmpty());
  cmdConfirma->setEnabled(!texto.isEmpty());
  if (texto.isEmpty() || !optPlaca->isChecked()) return;
  ProcuraPlaca(texto);
}

void frmSaida::txtPlaca_GotFocus() {
  LblMens->Mostra(optPlaca->isChecked() ? QStringLiteral("Digite a placa") : QStringLiteral("Digite o Nr. do Ticket."));
  GravaErros::SelecionaTexto(txtPlaca);
}

bool frmSaida::txtPlaca_KeyPress(QKeyEvent* k) {
  if (k->matches(QKeySequence::Paste)) return false;  // the box's rules clean what is pasted
  if (!AuxJanelas::EhCaractere(k)) return false;
  if (optTicket->isChecked()) {
    const QString t = k->text();
    if (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) return false;
    if (t == QLatin1String(" ")) {
      txtPlaca->setText(QStringLiteral(" "));
      return true;
    }
    const QChar c = t.isEmpty() ? QChar() : t.at(0);
    return !(c >= u'/' && c <= u'9');
  }
  return AuxJanelas::MaiusculaAoDigitar(txtPlaca, k);
}

void frmSaida::txtPlaca_LostFocus() {
  const QString texto = txtPlaca->text();
  if (texto.isEmpty()) {
    LblMens->Mostra(QStringLiteral("Digite a pesquisa"));
    return;
  }
  try {
    if (optTicket->isChecked()) {
      // A text that is no whole number is no ticket.
      bool numero = false;
      const qint64 ticket = texto.trimmed().toLongLong(&numero);
      rsMovto.Close();
      rsMovto.Open(QStringLiteral("Select * From Movto Where NTicket = ? And ControleSaida = ?"), Conexao,
                   {numero ? ticket : -1LL, false});
      if (!numero || rsMovto.Eof()) {
        LblMens->Mostra(QStringLiteral("Não foi encontrado"));
        Pausa(1000);
        LblMens->Mostra(QStringLiteral("Digite nova pesquisa"));
        Pausa(800);
        LimpaCampos();
        optPlaca->setFocus(Qt::OtherFocusReason);
        optPlaca->setChecked(true);
        return;
      }
      // The stay of the ticket typed is the one shown, even when its plate
      // has other open stays (cars entered without a plate are all
      // "S/PLACA"); its plate is selected in the list, loaded again when the
      // list does not have it.
      MostraVeiculo();
      const QString placa = rsMovto.Fields(QStringLiteral("Placa")).Texto();
      if (SelecionaNaLista(placa) < 0) {
        RecarregaLista();
        SelecionaNaLista(placa);
      }
      LblMens->Mostra(QStringLiteral("Listando as placas"));
      return;
    }
    // Completes the box with the plate of the stay on display (not with
    // whatever row the shared stay cursor stands on: other windows move it),
    // when that plate begins with the text and the stay is still open. Else
    // the text is looked up again, with the list reloaded when needed; with
    // no open stay for it, the plate typed is not in the yard: said as the
    // ticket search says it, and the box is emptied for the next search.
    const bool vale = codMovto_ != 0 && placa_.startsWith(texto) &&
                      Conexao.Valor(QStringLiteral("Select Count(*) From Movto Where CodMovto = ? And ControleSaida = ?"),
                                    {codMovto_, false})
                              .toLongLong() > 0;
    if (!vale && !ProcuraPlaca(texto)) {
      NaoEncontrado();
      return;
    }
    txtPlaca->setText(placa_);
  } catch (...) {
    GravaErros::TrataErro(QStringLiteral("Pesquisa em tela saida"), QStringLiteral("Verifique pesquisa em tela saida"));
  }
}

void frmSaida::NaoEncontrado() {
  LblMens->Mostra(QStringLiteral("Não foi encontrado"));
  Pausa(1000);
  LblMens->Mostra(QStringLiteral("Digite nova pesquisa"));
  Pausa(800);
  txtPlaca->clear();
}

// ---------------------------------------------------------------- modes and new search

void frmSaida::TrocaModo() {
  RegrasPlaca();
  LimpaCampos();
  CarregaLista();
}

void frmSaida::optPlaca_Click() { TrocaModo(); }
void frmSaida::optTicket_Click() { TrocaModo(); }

void frmSaida::cmdPesquisa_Click() {
  {
    const QSignalBlocker b1(optPlaca);
    const QSignalBlocker b2(optTicket);
    optPlaca->setChecked(true);
  }
  RegrasPlaca();
  optPlaca->setFocus(Qt::OtherFocusReason);
  LimpaCampos();
  ConectaADO::ConectaBanco();
  CarregaLista();
}

// ---------------------------------------------------------------- the ways out

bool frmSaida::ServicosPendentes(const QString& placa, Moeda* total) {
  rsSaldoServico.Close();
  rsSaldoServico.Open(QStringLiteral("Select * From SaldoServico Where Placa = ?"), Conexao, {placa});
  if (rsSaldoServico.Eof()) return false;
  if (total) *total = rsSaldoServico.Fields(QStringLiteral("Total")).Dinheiro();
  return true;
}

bool frmSaida::FechaSemPagamento() {
  const FechaEstadia::Medida m = FechaEstadia::Mede(entrada_, saida_);
  {
    Transacao t(Conexao);
    if (FechaEstadia::Fecha(Conexao, {.codMovto = codMovto_, .saida = saida_, .permanencia = FechaEstadia::TextoPermanencia(m)})) {
      t.Confirma();
      return true;
    }
  }
  // The group has ended (rolled back) before the box.
  MsgBox(FechaEstadia::MensagemNaoAberta(), Icone::Exclamacao, QStringLiteral("Atenção!"));
  LimpaCampos();
  LblMens->Mostra(QStringLiteral("DIGITE A PLACA DO VEICULO"));
  return false;
}

void frmSaida::TocaSomSaida() {
  try {
    const QString arquivo = QDir(Config::PastaPrograma()).filePath(QStringLiteral("Saida.wav"));
    if (!QFileInfo(arquivo).isFile()) return;
    if (Conexao.Valor(QStringLiteral("Select AtivarSom From Empresa Order By rowid Limit 1")).toLongLong() == 0) return;
    Som::Toca(arquivo);
  } catch (...) {
  }
}

void frmSaida::cmdConfirma_Click() {
  if (!EstadiaNaTela()) return;
  try {
    const SaidaAtual::Dados anterior = SaidaAtual::Le();
    MedeAteAgora();

    if (txtTipo->text() == QLatin1String("MENSALISTA")) {
      Moeda total;
      if (ServicosPendentes(placa_, &total)) {
        ModGloboVar::ValorServicos = Moeda::DeRaw(total.MultiplicaPor(1, 100).Raw() * 100);
        Janelas::MostraModal(JanelaUnica<frmOpcaoPagto>::Obtem());
        return;
      }
      SegueVia(Via::Avulso);
      if (!FechaSemPagamento()) return;
      LimpaCampos();
      LblMens->Mostra(QStringLiteral("USUARIO MENSALISTA"));
      Pausa(500);
      LblMens->Mostra(QStringLiteral("PROCESSANDO SAIDA..."));
      Pausa(500);
      LblMens->Mostra(QStringLiteral("CONCLUIDO"));
      Pausa(500);
      LblMens->Mostra(QStringLiteral("DIGITE A PLACA DO VEICULO"));
      TocaSomSaida();
      return;
    }

    if (!CobrancaHabilitada()) {
      if (MsgBox(QStringLiteral("O sistema não está habilitado a fazer cobrança, continua S/N ?"), Icone::Pergunta,
                 QStringLiteral("Atenção"), Botoes::SimNao, BotaoPadrao::Segundo) != Resposta::Sim) {
        // Nothing happens: the desk shows the moment it showed before the
        // click, and a window of another way out stays as it was.
        PoeMomento(anterior.saida, anterior.via);
        return;
      }
      // The answer may come long after the click: the vehicle leaves now.
      MedeAteAgora();
      SegueVia(Via::Avulso);
      if (!FechaSemPagamento()) return;
      LimpaCampos();
      LblMens->Mostra(QStringLiteral("SEM CONFIGURAÇÃO PARA COBRANÇA"));
      Pausa(800);
      LblMens->Mostra(QStringLiteral("HABILITE A COBRANÇA NA CONFIGURAÇÃO."));
      Pausa(500);
      LblMens->Mostra(QStringLiteral("PROCESSANDO SAIDA...."));
      Pausa(500);
      LblMens->Mostra(QStringLiteral("CONCLUIDO.."));
      Pausa(500);
      LblMens->Mostra(QStringLiteral("DIGITE A PLACA DO VEICULO"));
      return;
    }

    ModGloboVar::SaidaConvenio = false;
    cmdConfirma->setEnabled(false);
    if (AbrePagto) AbrePagto();
  } catch (...) {
    GravaErros::TrataErro(QStringLiteral("Botão Confirma em tela saida"),
                          QStringLiteral("Verifique botão confirma em tela saida"));
  }
}

void frmSaida::cmdConv_Click() {
  if (!EstadiaNaTela()) return;
  try {
    TomaMomentoSaida(SaidaAtual::Via::Convenio);
    if (ServicosPendentes(placa_, nullptr)) {
      LblMens->Mostra(QStringLiteral("USUARIO COM SERVIÇOS PENDENTES"));
      Pausa(1000);
      LblMens->Mostra(QStringLiteral("USE SAIDA COMO AVULSO"));
      Pausa(800);
      LblMens->Mostra(QStringLiteral("USE O DESCONTO DO CONVENIO"));
      cmdConfirma->setFocus(Qt::OtherFocusReason);
      return;
    }
    auto recusa = [this](const QString& primeira) {
      LblMens->Mostra(primeira);
      Pausa(500);
      LblMens->Mostra(QStringLiteral("Use saida normal."));
      Pausa(500);
      LblMens->Mostra(QStringLiteral("Confirme a saida."));
      cmdConfirma->setFocus(Qt::OtherFocusReason);
    };
    if (txtTipo->text() == QLatin1String("MENSALISTA")) {
      recusa(QStringLiteral("Usuario Mensalista"));
      return;
    }
    // The day-rate mark of a stay is its charging mode, not its kind.
    const QVariant modo =
        Conexao.Valor(QStringLiteral("Select ModoCobranca From Movto Where CodMovto = ?"), {codMovto_});
    if (modo.toString() == QLatin1String("DIARISTA")) {
      recusa(QStringLiteral("Usuario diarista"));
      return;
    }
    ModGloboVar::SaidaConvenio = true;
    Janelas::MostraSemModal(JanelaUnica<frmSelConvenio>::Obtem());
  } catch (...) {
    TrataErroConvenio();
  }
}

// ---------------------------------------------------------------- keys and hints

bool frmSaida::eventFilter(QObject* obj, QEvent* e) {
  if (fechando_) return QWidget::eventFilter(obj, e);
  switch (e->type()) {
    case QEvent::KeyPress: {
      auto* k = static_cast<QKeyEvent*>(e);
      if (k->key() == Qt::Key_Escape && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        close();
        return true;
      }
      if (obj == txtPlaca) return txtPlaca_KeyPress(k);
      break;
    }
    case QEvent::FocusIn: {
      // A list entered with no entry chosen stays so: the view would make its
      // first plate the current one, and with it show that car's stay,
      // though the attendant chose none (after a plate not found, Tab leads
      // here). Marking "no current entry" as set keeps the view from it.
      if (obj == List1 && List1->currentRow() < 0) {
        const QSignalBlocker bloqueio(List1);
        List1->setCurrentIndex(QModelIndex());
      }
      if (!Foco::Chegada(e)) break;
      if (obj == txtPlaca) txtPlaca_GotFocus();
      else if (obj == List1) LblMens->Mostra(QStringLiteral("Busca placa de veiculos estacionados."));
      else if (obj == cmdConfirma) LblMens->Mostra(QStringLiteral("Saida avulso,diarista,veic.pesados ou mensalista."));
      else if (obj == cmdConv) LblMens->Mostra(QStringLiteral("Confirma saida de usuario conveniado."));
      else if (obj == cmdPesquisa) LblMens->Mostra(QStringLiteral("Inicia nova busca"));
      break;
    }
    case QEvent::FocusOut: {
      if (!Foco::Saida(e)) break;
      if (obj == txtPlaca) txtPlaca_LostFocus();
      else if (obj == List1) List1_LostFocus();
      break;
    }
    case QEvent::MouseMove:
      if (obj == cmdConv) LblMens->Mostra(QStringLiteral("Usuario conveniado"));
      break;
    default: break;
  }
  return QWidget::eventFilter(obj, e);
}

/*
 * Runs the entry desk: the operator chooses a model, types a plate and a colour code, and Confirma
 * records a new stay through ModEntrada::GravaEntrada, after which the ticket can be printed and
 * the services window opened for the same plate. The window filters its children's keys and focus
 * changes itself, dispatching them to the *_KeyPress, *_GotFocus and *_LostFocus handlers, and
 * Enter walks the order in ordem_. The client type comes from the model's flags and from a plate's
 * monthly record, not from the operator. codMovto_, placaGravada_ and mensalistaGravado_ carry the
 * last recorded stay to printing and services, and rsMovto is shared with other code.
 */
#include "frmEntrada.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "Banco.h"
#include "Caixas.h"
#include "ConectaADO.h"
#include "Config.h"
#include "Datas.h"
#include "Foco.h"
#include "GravaErros.h"
#include "Janelas.h"
#include "ModGloboVar.h"
#include "ModImp.h"
#include "PainelPatio.h"
#include "Relogio.h"
#include "Som.h"

#include <QListWidget>

#include "Dialogos.h"
#include "EntradaTexto.h"
#include "frmAdServ.h"

namespace {
// The colour look-up's trap: the record in the log, then a plain box with the
// error's description and source.
void TrataErroCor() {
  // The current error is taken first, before the log write or the box can replace it.
  const GravaErros::Erro e = GravaErros::ErroAtual();
  GravaErros::GravaLogErro(e.numero, e.descricao, e.fonte, Datas::DataGeral(Relogio::Agora()),
                           QStringLiteral("Procura cor "), Config::CaminhoLogErros());
  MsgBox(QStringLiteral("Erro do tipo   ") + e.descricao + QLatin1Char(' ') + e.fonte);
}

// An empty string gives false, so an empty code never reaches the query; only ASCII 0 to 9 count,
// so "12" passes and "1a" fails.
bool SoDigitos(const QString& t) {
  return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Twips of the old window positions, at 15 twips per pixel.
int Px(int twips) { return twips / 15; }
}  // namespace

frmEntrada::frmEntrada(QWidget* parent) : QWidget(parent) {
  // Closing destroys the window, which is why the print callbacks hold a QPointer rather than
  // this.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("."));
  // Fixed tool-window border with a title and no buttons.
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  MontaTela();
  Form_Load();
}

// Set in the destructor so eventFilter stops dispatching events that children send while they are
// being destroyed.
frmEntrada::~frmEntrada() { fechando_ = true; }

void frmEntrada::MontaTela() {
  lblTitulo = new QLabel(QStringLiteral("ENTRADA"), this);
  Janelas::DefineFaixa(this, lblTitulo);  // the desk is named by its banner
  QFont f = lblTitulo->font();
  f.setPointSize(f.pointSize() + 8);
  f.setBold(true);
  lblTitulo->setFont(f);

  txtTicket = new QLineEdit(this);
  txtTicket->setReadOnly(true);
  txtTicket->setAlignment(Qt::AlignCenter);
  txtPlaca = new QLineEdit(this);
  // Seven characters, the same limit txtPlaca_Change applies with left(7) to pasted text.
  txtPlaca->setMaxLength(7);
  txtPlaca->setAlignment(Qt::AlignCenter);
  txtCor = new QLineEdit(this);
  txtCor->setMaxLength(3);
  txtCor->setAlignment(Qt::AlignCenter);
  // What the key filters let through when typed, for pasted text too.
  EntradaTexto::Aplica(txtPlaca, {.maiusculas = true, .aceita = [](QChar c) { return c != u'-' && !c.isSpace(); }});
  EntradaTexto::Aplica(txtCor, {.aceita = EntradaTexto::Digito});
  lblCor = new QLabel(QStringLiteral("Cor"), this);
  cboModelo = new QComboBox(this);
  cboModelo->setEditable(false);
  cboModelo->setPlaceholderText(QStringLiteral("STANDARD"));
  cboModelo->setMinimumWidth(180);
  txtDataEntrada = new QLineEdit(this);
  txtDataEntrada->setReadOnly(true);
  txtDataEntrada->setAlignment(Qt::AlignCenter);
  for (QWidget* w : {static_cast<QWidget*>(txtTicket), static_cast<QWidget*>(txtPlaca), static_cast<QWidget*>(txtCor),
                     static_cast<QWidget*>(cboModelo), static_cast<QWidget*>(txtDataEntrada)})
    Dialogos::PintaVerde(w);

  fraTipoCliente = new QGroupBox(QStringLiteral("Tipo Cliente"), this);
  fraTipoCliente->setToolTip(QStringLiteral("AS OPÇÕES SÃO SELECIONADAS AUTOMATICAMENTE."));
  optAvulso = new QRadioButton(QStringLiteral("&Avulso"), fraTipoCliente);
  // Avulso is the type of a new window until the model or a monthly record chooses another.
  optAvulso->setChecked(true);
  ChkDiarista = new QCheckBox(QStringLiteral("Diarista"), fraTipoCliente);
  optMensalista = new QRadioButton(QStringLiteral("&Mensalista"), fraTipoCliente);
  OptMoto = new QRadioButton(QStringLiteral("Moto"), fraTipoCliente);
  OptMedio = new QRadioButton(QStringLiteral("Veiculo Medio"), fraTipoCliente);
  OptPesado = new QRadioButton(QStringLiteral("Veiculo Pesado"), fraTipoCliente);
  // A sixth option of the frame, never shown and never used.
  optDiarista = new QRadioButton(QStringLiteral("&Diarista"), fraTipoCliente);
  optDiarista->hide();
  for (QRadioButton* o : {optMensalista, OptMoto, OptMedio, OptPesado}) {
    o->setToolTip(QStringLiteral("NÃO MARQUE AQUI, A SELEÇÃO É AUTOMÁTICA."));
    // Click focus only: Tab and Enter never land on these options, and ordem_ leaves them out.
    o->setFocusPolicy(Qt::ClickFocus);
  }
  Shape1 = new QLabel(fraTipoCliente);
  Shape1->setFixedSize(16, 16);
  // A red disc drawn once for the run (a style sheet costs its polish at
  // every opening).
  static const QPixmap disco = [] {
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(QColor(Qt::red));
    pintor.drawEllipse(QRectF(0, 0, 16, 16));
    return p;
  }();
  Shape1->setPixmap(disco);
  Shape1->hide();
  auto* gTipo = new QGridLayout(fraTipoCliente);
  gTipo->addWidget(optAvulso, 0, 0);
  gTipo->addWidget(ChkDiarista, 0, 1);
  gTipo->addWidget(optMensalista, 0, 2);
  gTipo->addWidget(Shape1, 0, 3);
  gTipo->addWidget(OptMoto, 1, 0);
  gTipo->addWidget(OptMedio, 1, 1);
  gTipo->addWidget(OptPesado, 1, 2);

  LblVaga = new QLabel(this);
  QFont fv = LblVaga->font();
  fv.setPointSize(fv.pointSize() + 6);
  fv.setBold(true);
  LblVaga->setFont(fv);
  LblVaga->setMinimumWidth(50);
  LblMens = new QLabel(this);
  LblMens->setFrameShape(QFrame::Panel);
  LblMens->setFrameShadow(QFrame::Sunken);
  LblMens->setAlignment(Qt::AlignCenter);
  QFont fm = LblMens->font();
  fm.setBold(true);
  LblMens->setFont(fm);

  cmdConfirma = new QPushButton(QStringLiteral("&Confirma"), this);
  cmdImprimeBoleto = new QPushButton(QStringLiteral("&Imprime Ticket"), this);
  cmdNovaEntrada = new QPushButton(QStringLiteral("&Nova Entrada"), this);
  cmdServicos = new QPushButton(QStringLiteral("&Serviços"), this);
  cmdFecha = new QPushButton(QStringLiteral("&Fecha"), this);

  // Read-only and reachable by mouse only, so Tab and Enter pass over the ticket and date boxes.
  txtTicket->setFocusPolicy(Qt::ClickFocus);
  txtDataEntrada->setFocusPolicy(Qt::ClickFocus);

  // Boxes wide enough for what they show with this screen's font: the entry
  // moment of a late day and month, the plate, the colour code.
  const auto largura = [](QLineEdit* caixa, const QString& amostra) {
    caixa->setMinimumWidth(caixa->fontMetrics().horizontalAdvance(amostra) + 16);
  };
  largura(txtDataEntrada, Datas::DataGeral(QDateTime(QDate(2026, 12, 28), QTime(23, 58, 58))));
  largura(txtTicket, QStringLiteral("00000000"));
  largura(txtPlaca, QStringLiteral("WWW0000"));
  // Each box may grow only a little beyond its sample width, so the layout gives the spare room to
  // the colour label.
  txtPlaca->setMaximumWidth(txtPlaca->minimumWidth() + 20);
  largura(txtCor, QStringLiteral("000"));
  txtCor->setMaximumWidth(txtCor->minimumWidth() + 10);
  txtTicket->setMaximumWidth(txtTicket->minimumWidth() + 20);

  auto* topo = new QHBoxLayout;
  topo->addWidget(lblTitulo);
  topo->addStretch();
  topo->addWidget(new QLabel(QStringLiteral("Ticket"), this));
  topo->addWidget(txtTicket);
  topo->addWidget(new QLabel(QStringLiteral("Data/Hora Entrada"), this));
  topo->addWidget(txtDataEntrada);

  auto* dados = new QHBoxLayout;
  dados->addWidget(new QLabel(QStringLiteral("Placa"), this));
  dados->addWidget(txtPlaca);
  dados->addWidget(new QLabel(QStringLiteral("Cor"), this));
  dados->addWidget(txtCor);
  dados->addWidget(lblCor, 1);
  dados->addWidget(new QLabel(QStringLiteral("Modelo"), this));
  dados->addWidget(cboModelo);

  auto* meio = new QHBoxLayout;
  meio->addWidget(fraTipoCliente, 1);
  meio->addWidget(new QLabel(QStringLiteral("Vaga N."), this));
  meio->addWidget(LblVaga);

  auto* botoes = new QHBoxLayout;
  for (QPushButton* b : {cmdConfirma, cmdImprimeBoleto, cmdNovaEntrada, cmdServicos, cmdFecha}) botoes->addWidget(b);

  auto* tudo = new QVBoxLayout(this);
  tudo->addLayout(topo);
  tudo->addLayout(dados);
  tudo->addLayout(meio);
  tudo->addWidget(Dialogos::LinhaDaMensagem(LblMens));
  tudo->addLayout(botoes);

  // ordem_ serves as the Tab chain and as the Enter order in ProximoCampo; widgets outside it fall
  // back to Qt's own next child.
  ordem_ = {optAvulso, ChkDiarista, txtPlaca, txtCor, cboModelo, cmdConfirma, cmdImprimeBoleto, cmdNovaEntrada,
            cmdServicos, cmdFecha};
  for (size_t i = 1; i < ordem_.size(); ++i) setTabOrder(ordem_[i - 1], ordem_[i]);

  // The window sees the keys and focus changes of its controls first.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);

  connect(txtPlaca, &QLineEdit::textChanged, this, [this] { txtPlaca_Change(); });
  connect(txtCor, &QLineEdit::textChanged, this, [this] { txtCor_Change(); });
  // Fires only when the index changes, which is why SelecionaModelo and Form_Load call
  // cboModelo_Click themselves when the index stays the same.
  connect(cboModelo, &QComboBox::currentIndexChanged, this, [this] { cboModelo_Click(); });
  connect(cmdConfirma, &QPushButton::clicked, this, [this] { cmdConfirma_Click(); });
  connect(cmdImprimeBoleto, &QPushButton::clicked, this, [this] { cmdImprimeBoleto_Click(); });
  connect(cmdNovaEntrada, &QPushButton::clicked, this, [this] { cmdNovaEntrada_Click(); });
  connect(cmdServicos, &QPushButton::clicked, this, [this] { cmdServicos_Click(); });
  connect(cmdFecha, &QPushButton::clicked, this, [this] { cmdFecha_Click(); });

  // The window opens on Avulso, whose arrival checks it and shows the prompt to start an entry.
  optAvulso->setFocus();
}

// ---------------------------------------------------------------- helpers

void frmEntrada::Mensagem(const QString& texto, int pausaMs) {
  // The signal lets other windows follow every message the desk shows.
  LblMens->setText(texto);
  emit mensagemMostrada(texto);
  Pausa(pausaMs);  // the pause puts the text on the screen first
}

// Checked in this order, so Mensalista wins; the radio buttons share one parent and exclude each
// other, and ChkDiarista is read apart as a flag.
ModEntrada::TipoCliente frmEntrada::TipoSelecionado() const {
  using ModEntrada::TipoCliente;
  if (optMensalista->isChecked()) return TipoCliente::Mensalista;
  if (OptPesado->isChecked()) return TipoCliente::Pesado;
  if (OptMedio->isChecked()) return TipoCliente::Medio;
  if (OptMoto->isChecked()) return TipoCliente::Moto;
  return TipoCliente::Avulso;
}

QString frmEntrada::ModeloEscolhido() const {
  // Both an empty list (index -1) and an empty item give "STANDARD", the text the placeholder
  // shows.
  const QString m = cboModelo->currentIndex() >= 0 ? cboModelo->currentText() : QString();
  return m.isEmpty() ? QStringLiteral("STANDARD") : m;
}

void frmEntrada::SelecionaModelo(const QString& nome) {
  if (nome.isEmpty()) return;
  // An exact, case-sensitive match is preferred; only without one does the case-insensitive search
  // apply, so "fiat uno" finds "FIAT UNO".
  int i = cboModelo->findText(nome, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (i < 0) i = cboModelo->findText(nome, Qt::MatchFixedString);
  // A model that is not in the list (a customer's make, an old stay) leaves
  // the list as it is.
  if (i < 0) return;
  // Setting the current index again emits nothing, so the type is refreshed by calling the handler
  // directly.
  if (i == cboModelo->currentIndex())
    cboModelo_Click();
  else
    cboModelo->setCurrentIndex(i);
}

void frmEntrada::MostraVaga() {
  // NovaVaga keeps ModEntrada's flag for the space shown until an entry is recorded.
  const ModEntrada::Vaga v = ModEntrada::ProximaVaga();
  LblVaga->setText(QString::number(v.numero));
  NovaVaga = v.nova;
}

void frmEntrada::ProximoCampo(QWidget* atual) {
  Dialogos::FocoPorTeclado(this);
  const auto it = std::find(ordem_.begin(), ordem_.end(), atual);
  // A control outside ordem_ moves on the way Qt's Tab would.
  if (it == ordem_.end()) {
    focusNextChild();
    return;
  }
  const size_t n = ordem_.size();
  size_t i = static_cast<size_t>(it - ordem_.begin());
  // The search wraps and skips disabled or hidden controls: from cmdConfirma, with Imprime
  // disabled, Enter goes to cmdNovaEntrada; from cmdFecha it returns to optAvulso. At most n - 1
  // steps run, so the current control is never chosen again and focus stays put when nothing else
  // is available.
  for (size_t passo = 1; passo < n; ++passo) {
    QWidget* w = ordem_[(i + passo) % n];
    if (w->isEnabled() && w->isVisibleTo(this)) {
      w->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

// ---------------------------------------------------------------- keys and focus

bool frmEntrada::eventFilter(QObject* obj, QEvent* e) {
  // While closing, events go straight to the base handling and no handler runs on half-destroyed
  // controls.
  if (fechando_) return QWidget::eventFilter(obj, e);
  QWidget* w = qobject_cast<QWidget*>(obj);
  switch (e->type()) {
    case QEvent::KeyPress: {
      auto* k = static_cast<QKeyEvent*>(e);
      // Ctrl and Alt combinations pass untouched, so mnemonics such as Alt+C still reach the
      // buttons.
      if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) break;
      if (k->key() == Qt::Key_Escape) {
        // Escape closes the desk from any control and is swallowed.
        close();
        return true;
      }
      if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        // A button takes Enter as a press; elsewhere Enter moves on as Tab.
        if (auto* b = qobject_cast<QPushButton*>(w)) {
          // On a disabled button Enter is swallowed and the focus stays.
          if (b->isEnabled()) b->click();
          return true;
        }
        ProximoCampo(w);
        return true;
      }
      // Every key in the plate box is decided by txtPlaca_KeyPress; true swallows it.
      if (obj == txtPlaca) return txtPlaca_KeyPress(k->text());
      // Tab, Backtab and Delete keep their normal work in the colour box; every other key is
      // filtered.
      if (obj == txtCor && k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab && k->key() != Qt::Key_Delete)
        return txtCor_KeyPress(k->text());
      break;
    }
    case QEvent::FocusIn: {
      // Coming back to the same control when the window is activated again is
      // no new arrival.
      const bool volta = !Foco::Chegada(e) && w == ultimoFoco_;
      ultimoFoco_ = w;
      if (volta) break;
      // Only a real arrival runs the control's handler, so messages and look-ups are not repeated
      // on reactivation.
      if (obj == txtPlaca) txtPlaca_GotFocus();
      else if (obj == txtCor) txtCor_GotFocus();
      else if (obj == cboModelo) cboModelo_GotFocus();
      else if (obj == optAvulso) optAvulso_GotFocus();
      else if (obj == cmdImprimeBoleto) cmdImprimeBoleto_GotFocus();
      break;
    }
    case QEvent::FocusOut: {
      if (!Foco::Saida(e)) break;
      if (obj == txtPlaca) txtPlaca_LostFocus();
      else if (obj == txtCor) txtCor_LostFocus();
      else if (obj == cboModelo) cboModelo_LostFocus();
      break;
    }
    default: break;
  }
  return QWidget::eventFilter(obj, e);
}

bool frmEntrada::txtPlaca_KeyPress(const QString& texto) {
  // Keys that type nothing, such as arrows or Shift, pass.
  if (texto.isEmpty()) return false;
  const QChar c = texto.at(0);
  // Carriage return, Tab and Escape pass unchanged to the rest of the handling.
  if (c == u'\r' || c == u'\t' || c == QChar(0x1b)) return false;
  // Any other key hides the overdue disc, which txtPlaca_LostFocus shows again only for an overdue
  // monthly plate.
  Shape1->hide();
  if (c == u'-') {
    Mensagem(QStringLiteral("PARA FACILITAR A PESQUISA..."), 800);
    Mensagem(QStringLiteral("DIGITE LETRA E NUMEROS JUNTOS."), 500);
    Mensagem(QStringLiteral("DIGITE A PLACA DO VEICULO"));
    return true;
  }
  if (c == u' ') return true;
  // A lowercase key is inserted uppercased at the cursor and the original swallowed, so "a" types
  // "A"; control characters such as Backspace are not printable and pass.
  if (c.isPrint() && texto != texto.toUpper()) {
    txtPlaca->insert(texto.toUpper());
    return true;
  }
  return false;
}

bool frmEntrada::txtCor_KeyPress(const QString& texto) {
  if (texto.isEmpty()) return false;  // keys that type nothing (arrows, Home)
  const QChar c = texto.at(0);
  // Digits, carriage return and space pass; Backspace empties the whole box; everything else is
  // swallowed.
  if ((c >= u'0' && c <= u'9') || c == u'\r' || c == u' ') return false;
  if (c == u'\b') txtCor->clear();
  return true;
}

// ---------------------------------------------------------------- load and close

void frmEntrada::Form_Load() {
  // Twips divided by 15: 1700 by 400 becomes 113 by 26 pixels, and 10020 by 4100 becomes 668 by
  // 273, enlarged when the layout's minimum hint needs more.
  move(Px(1700), Px(400));
  setFixedSize(QSize(Px(10020), Px(4100)).expandedTo(minimumSizeHint()));
  ConectaADO::ConectaBanco();
  try {
    QStringList modelos;
    Recordset rs;
    // Empty model names are dropped, and the stable sort keeps table order among names that differ
    // only in case.
    rs.Open("Select Modelos From Modelos", Conexao);
    for (; !rs.Eof(); rs.MoveNext()) {
      const QString m = rs.Fields(0).Texto();
      if (!m.isEmpty()) modelos << m;
    }
    std::stable_sort(modelos.begin(), modelos.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    {
      // Signals are off while filling so the handler is not run for each item; it runs once
      // afterwards for item 0.
      const QSignalBlocker bloqueio(cboModelo);
      cboModelo->clear();
      cboModelo->addItems(modelos);
      cboModelo->setCurrentIndex(modelos.isEmpty() ? -1 : 0);
    }
    if (!modelos.isEmpty()) cboModelo_Click();

    // The buttons stay off until a valid plate is typed and an entry is recorded.
    cmdConfirma->setEnabled(false);
    cmdImprimeBoleto->setEnabled(false);
    cmdServicos->setEnabled(false);
    Mensagem(QStringLiteral("ESCOLHA O MODELO DO VEICULO E PRESSIONE ENTER"));

    Recordset c;
    c.Open("Select UltimoTicket, VeiculosPatio From Contador", Conexao);
    // With no Contador row the global ticket and yard counters keep the values they had.
    if (!c.Eof()) {
      ModGloboVar::UltimoTicket = static_cast<qint32>(c.Fields(0).Inteiro());
      ModGloboVar::VeiculosPatio = static_cast<qint16>(c.Fields(1).Inteiro());
    }

    ModEntrada::GaranteVagaInicial();
    MostraVaga();

    // The yard count and the cash total on the status bar, kept up to date
    // while the desk is open.
    PainelPatio::Abre(this, &ModEntrada::PainelAtual);
  } catch (...) {
    // Any failure skips the rest of the load, so, for example, a failed model read leaves the
    // counters, the space and the panel unset.
    GravaErros::TrataErro(QStringLiteral("Carregamento da tela entrada"),
                          QStringLiteral("Verifique carregamento da tela Entrada"));
  }
}

// Closes the panel that Form_Load opened for this window.
void frmEntrada::Form_Unload() { PainelPatio::Fecha(this); }

void frmEntrada::closeEvent(QCloseEvent* e) {
  // Set before unloading so focus changes during closing run no handlers.
  fechando_ = true;
  Form_Unload();
  e->accept();
}

void frmEntrada::cmdFecha_Click() { close(); }

// ---------------------------------------------------------------- plate

void frmEntrada::txtPlaca_Change() {
  const QString texto = txtPlaca->text();
  // Pasted text gets the same treatment as typed text.
  const QString limpa = ModEntrada::LimpaPlaca(texto).left(7);
  // setText fires textChanged again; the second pass, with text already clean, decides Confirma
  // and fills date and ticket.
  if (limpa != texto) {
    txtPlaca->setText(limpa);
    return;
  }
  // Confirma is enabled only for a plate ModEntrada::PlacaValida accepts.
  cmdConfirma->setEnabled(ModEntrada::PlacaValida(texto));
  txtDataEntrada->setText(Datas::DataGeral(Relogio::Agora()));
  // Widened before adding one so the largest qint32, 2147483647, shows 2147483648 instead of
  // wrapping.
  txtTicket->setText(QString::number(static_cast<qint64>(ModGloboVar::UltimoTicket) + 1));
}

void frmEntrada::txtPlaca_GotFocus() {
  Mensagem(QStringLiteral("DIGITE A PLACA DO VEICULO"));
  try {
    MostraVaga();
  } catch (...) {
    GravaErros::TrataErro(QStringLiteral("Foco placa em tela entrada"));
  }
  GravaErros::SelecionaTexto(txtPlaca);
}

void frmEntrada::txtPlaca_LostFocus() {
  // Cleared on each leave and set again below only for a plate with a monthly record; while set,
  // cboModelo_Click changes no option.
  ModGloboVar::ClienteMensalista = false;
  try {
    if (txtPlaca->text().isEmpty()) {
      // The replacement text fires txtPlaca_Change, which decides Confirma by PlacaValida.
      txtPlaca->setText(QString::fromLatin1(ModEntrada::kSemPlaca));
      return;
    }
    const QString placa = txtPlaca->text();

    // Model and colour of the plate's first stay among those the shared stay
    // cursor holds as last opened: every stay after the load, the open stays
    // of the plate just recorded after an entry.
    if (rsMovto.Aberto() && rsMovto.Find("Placa", placa)) {
      // Find returning false, or a closed cursor, leaves model and colour as they were.
      SelecionaModelo(rsMovto.Fields("Modelo").Texto());
      lblCor->setText(rsMovto.Fields("Cor").Texto());
    }

    // A monthly record matches on either plate column; the lowest CodMens is taken when several
    // match.
    Recordset mens;
    mens.Open("Select Marca, DataVencto From Mensalidades Where Placa = ? Or Placa2 = ? Order By CodMens Limit 1",
              Conexao, {placa, placa});
    if (mens.Eof()) return;
    ModGloboVar::ClienteMensalista = true;
    // SelecionaModelo then calls cboModelo_Click, which returns at once because ClienteMensalista
    // is already true, so the model cannot replace the Mensalista option.
    optMensalista->setChecked(true);
    SelecionaModelo(mens.Fields("Marca").Texto());
    const QDateTime vencimento = mens.Fields("DataVencto").DataHora();
    // The disc appears only for a valid due date already past; a null or invalid date keeps it
    // hidden.
    Shape1->setVisible(vencimento.isValid() && vencimento < Relogio::Agora());
  } catch (...) {
    GravaErros::TrataErro(QStringLiteral("Perda de foco placa em tela entrada"),
                          QStringLiteral("Verifique evento perda de foco placa em tela Entrada"));
  }
}

// ---------------------------------------------------------------- model

void frmEntrada::cboModelo_Click() {
  // A monthly customer keeps Mensalista whatever model is chosen.
  if (ModGloboVar::ClienteMensalista) return;
  const QString nome = cboModelo->currentIndex() >= 0 ? cboModelo->currentText() : QString();
  if (nome.isEmpty()) return;
  try {
    Recordset rs;
    rs.Open("Select Pesados, Leves, Medios, Moto From Modelos Where Modelos = ? Order By CodModelo Limit 1", Conexao,
            {nome});
    if (rs.Eof()) return;
    // The four flags are read in the order of the select: Pesados, Leves, Medios, Moto.
    const auto tipo = ModEntrada::TipoDoModelo(rs.Fields(0).Logico(), rs.Fields(1).Logico(), rs.Fields(2).Logico(),
                                               rs.Fields(3).Logico());
    // A model whose flags give no type leaves the options as they are.
    if (!tipo) return;
    switch (*tipo) {
      case ModEntrada::TipoCliente::Pesado: OptPesado->setChecked(true); break;
      case ModEntrada::TipoCliente::Medio: OptMedio->setChecked(true); break;
      case ModEntrada::TipoCliente::Moto: OptMoto->setChecked(true); break;
      // Any type other than the three vehicle sizes checks Avulso.
      default: optAvulso->setChecked(true); break;
    }
  } catch (...) {
    GravaErros::TrataErro(QStringLiteral("Escolha do modelo em tela entrada"),
                          QStringLiteral("Verifique escolha do modelo em tela Entrada"));
  }
}

void frmEntrada::cboModelo_GotFocus() { Mensagem(QStringLiteral("ESCOLHA O MODELO DO VEICULO E PRESSIONE ENTER")); }

void frmEntrada::cboModelo_LostFocus() {
  // With no model chosen the list shows "STANDARD", which the stay records.
  cboModelo_Click();
}

// ---------------------------------------------------------------- colour

void frmEntrada::txtCor_Change() {
  const QString codigo = txtCor->text();
  if (codigo.isEmpty()) return;
  try {
    QVariant cor;
    // Non-digit text is not looked up and counts as not found.
    if (SoDigitos(codigo))
      cor = Conexao.Valor("Select Cor From Cores Where CodCor = ? Order By rowid Limit 1", {codigo.toLongLong()});
    // A found code names the colour in the label; otherwise the box is reset to "1" and selected
    // for retyping.
    if (!cor.isNull()) {
      lblCor->setText(cor.toString());
    } else {
      txtCor->setText(QStringLiteral("1"));
      GravaErros::SelecionaTexto(txtCor);
    }
  } catch (...) {
    TrataErroCor();
  }
}

void frmEntrada::txtCor_GotFocus() {
  try {
    // The code is looked up from the colour name the label shows, for instance the colour of the
    // plate's earlier stay.
    const QVariant codigo =
        Conexao.Valor("Select CodCor From Cores Where Cor = ? Order By rowid Limit 1", {lblCor->text()});
    if (!codigo.isNull()) {
      txtCor->setText(QString::number(codigo.toLongLong()));
    } else {
      txtCor->setText(QStringLiteral("1"));
      GravaErros::SelecionaTexto(txtCor);
      Mensagem(QStringLiteral("DIGITE O CODIGO DA COR DO VEICULO"));
    }
  } catch (...) {
    TrataErroCor();
  }
}

void frmEntrada::txtCor_LostFocus() {
  // An empty colour box gets "1" when left.
  if (txtCor->text().isEmpty()) txtCor->setText(QStringLiteral("1"));
}

// ---------------------------------------------------------------- other controls

void frmEntrada::optAvulso_GotFocus() {
  // Arriving on Avulso checks it, so reaching it by Enter or focus resets a type the model had
  // chosen.
  optAvulso->setChecked(true);
  Mensagem(QStringLiteral("PRESSIONE ENTER PARA INICIAR A ENTRADA."));
}

void frmEntrada::cmdImprimeBoleto_GotFocus() { Mensagem(QStringLiteral("IMPRIME TICKET DE ENTRADA")); }

void frmEntrada::cmdNovaEntrada_Click() {
  // Services stay off until the next entry is recorded.
  cmdServicos->setEnabled(false);
  optAvulso->setChecked(true);
  RecomecaPlaca(true);
}

void frmEntrada::RecomecaPlaca(bool previas) {
  // The focus leaves the plate box before the box is emptied: leaving an
  // empty plate box afterwards would put "S/PLACA" there and enable
  // "&Confirma" for a plate nobody typed.
  optAvulso->setFocus(Qt::OtherFocusReason);
  txtPlaca->clear();
  // With previas false the date and ticket boxes keep their text, as for a vehicle already in the
  // yard.
  if (previas) {
    txtDataEntrada->clear();
    txtTicket->clear();
  }
}

// ---------------------------------------------------------------- recording an entry

void frmEntrada::cmdConfirma_Click() {
  try {
    const QString placa = txtPlaca->text();

    // The Mensalista option is checked against the register again before anything is written.
    if (optMensalista->isChecked() && !ModEntrada::EhMensalista(placa)) {
      Mensagem(QStringLiteral("ACESSO NEGADO !!!"), 1200);
      Mensagem(QStringLiteral("CLIENTE NÃO CADASTRADO NO SISTEMA COMO MENSALISTA"), 1200);
      Mensagem(QStringLiteral("ACIONE MENU OU TECLE F2 PARA CADASTRAR MENSALISTAS"), 1200);
      RecomecaPlaca(true);
      return;
    }

    // The shared stay cursor holds the plate's open stays from here on.
    rsMovto.Open("Select * From Movto Where Placa = ? And ControleSaida = ?", Conexao, {placa, false});
    // An open stay for the plate stops the entry; the plate box is emptied after the focus leaves
    // it.
    if (!rsMovto.Eof()) {
      Mensagem(QStringLiteral("VEICULO JÁ SE ENCONTRA NO PATIO"), 1200);
      Mensagem(QStringLiteral("DIGITE A PLACA DO VEICULO"), 300);
      RecomecaPlaca(false);
      Shape1->hide();
      return;
    }

    Mensagem(QStringLiteral("CONFIRMANDO ENTRADA"), 500);
    Mensagem(QStringLiteral("CONFIRMANDO DADOS"), 300);

    ModEntrada::DadosEntrada d;
    d.placa = placa;
    d.modelo = ModeloEscolhido();
    d.cor = lblCor->text();
    d.tipo = TipoSelecionado();
    d.diarista = ChkDiarista->isChecked();
    d.operador = ModGloboVar::OperadorAtual;
    d.momento = Relogio::Agora();
    // GravaEntrada returns the stay's key, space, ticket number and new yard count, which the
    // window stores below.
    const ModEntrada::EntradaGravada g = ModEntrada::GravaEntrada(d);
    // The moment recorded (and printed on the ticket), not the one shown
    // while the plate was typed.
    txtDataEntrada->setText(Datas::DataGeral(d.momento));

    codMovto_ = g.codMovto;
    placaGravada_ = placa;
    mensalistaGravado_ = d.tipo == ModEntrada::TipoCliente::Mensalista;
    LblVaga->setText(QString::number(g.vaga));
    // The space shown is now taken by this stay, so it is no longer marked new.
    NovaVaga = false;
    ModGloboVar::UltimoTicket = static_cast<qint32>(g.ticket);
    ModGloboVar::VeiculosPatio = static_cast<qint16>(g.veiculosPatio);
    // A failure here is ignored: the entry is already recorded, and rsMovto then keeps whatever it
    // held before.
    try {
      // Opened again to take in the new stay, its last row, on which it stands.
      rsMovto.Open("Select * From Movto Where Placa = ? And ControleSaida = ?", Conexao, {placa, false});
      rsMovto.MoveLast();
    } catch (...) {
    }

    // Confirma goes off so the same plate is not recorded twice; printing and services now act on
    // codMovto_.
    cmdConfirma->setEnabled(false);
    cmdImprimeBoleto->setEnabled(true);
    cmdServicos->setEnabled(true);
    Mensagem(QStringLiteral("CONCLUIDO"), 300);
    Mensagem(QStringLiteral("DIGITE A PLACA DO VEICULO."));
    Shape1->hide();
    // Focus on the print button shows its own message in place of the plate prompt.
    cmdImprimeBoleto->setFocus(Qt::OtherFocusReason);
    // The sound comes last, after the window shows the recorded entry.
    TocaSomEntrada();
  } catch (...) {
    GravaErros::TrataErro(QStringLiteral("Botão confirma em Entrada"), QStringLiteral("Verifique confirma em Entrada"));
  }
}

void frmEntrada::TocaSomEntrada() {
  try {
    // The sound needs both the file in the program folder and AtivarSom set; any failure is
    // swallowed so the recorded entry stands.
    const QString arquivo = QDir(Config::PastaPrograma()).filePath(QStringLiteral("Entrada.wav"));
    if (!QFileInfo(arquivo).isFile()) return;
    if (Conexao.Valor("Select AtivarSom From Empresa Order By rowid Limit 1").toLongLong() == 0) return;
    Som::Toca(arquivo);
  } catch (...) {
  }
}

ModImp::Andamento frmEntrada::AndamentoImpressao() {
  // Printing may finish after the window closed and deleted itself; the callbacks then find a null
  // pointer and do nothing.
  QPointer<frmEntrada> w(this);
  return {.inicio =
              [w] {
                if (!w) return;
                w->Mensagem(QStringLiteral("IMPRIMINDO...."));
                w->cmdImprimeBoleto->setEnabled(false);
              },
          .fim =
              [w] {
                if (!w) return;
                w->Mensagem(QStringLiteral("DIGITE A PLACA DO VEICULO"));
                w->cmdImprimeBoleto->setEnabled(true);
                w->optAvulso->setFocus(Qt::OtherFocusReason);
              }};
}

void frmEntrada::cmdImprimeBoleto_Click() {
  // Before any entry is recorded there is nothing to print.
  if (codMovto_ == 0) return;
  bool comVaga = false;
  try {
    // A failed read counts as not printing the space.
    comVaga = Conexao.Valor("Select ImprimirVaga From Empresa Order By rowid Limit 1").toLongLong() != 0;
  } catch (...) {
  }
  if (comVaga)
    ModImp::ImpTicketVaga(codMovto_, AndamentoImpressao());
  else
    ModImp::Impticket(codMovto_, AndamentoImpressao());
  // After printing starts, Enter on the next focus begins a new entry.
  cmdNovaEntrada->setFocus(Qt::OtherFocusReason);
}

void frmEntrada::cmdServicos_Click() {
  if (codMovto_ == 0) return;
  cmdServicos->setEnabled(false);
  // A monthly stay goes straight to services with focus on adding items, without asking about
  // parking.
  if (mensalistaGravado_) {
    EntregaServicos(true);
    return;
  }
  // The second button is the default, so Enter alone picks it.
  const Resposta r = MsgBox(QStringLiteral("Cobrar estacionamento S/N ? "), Icone::Nenhum, QStringLiteral("Atenção"),
                            Botoes::SimNao, BotaoPadrao::Segundo);
  // Only the answer No marks the stay with MarcaSoServicos; if that fails, the services window is
  // not opened.
  if (r == Resposta::Nao) {
    try {
      ModEntrada::MarcaSoServicos(codMovto_);
    } catch (...) {
      GravaErros::TrataErro(QStringLiteral("Botão serviços em Entrada"),
                            QStringLiteral("Verifique serviços em Entrada"));
      return;
    }
  }
  EntregaServicos(false);
}

void frmEntrada::EntregaServicos(bool focoIncluirServicos) {
  frmAdServ* s = JanelaUnica<frmAdServ>::Obtem();
  Janelas::MostraFilho(s);
  // Chooses the plate just recorded, reading the plate list again when the
  // services window was already open before this entry.
  s->EscolhePlaca(placaGravada_);
  // Focus goes to adding items for a monthly stay and to the client box for others.
  if (focoIncluirServicos)
    s->cmdIncServ->setFocus(Qt::OtherFocusReason);
  else
    s->txtCliente->setFocus(Qt::OtherFocusReason);
}

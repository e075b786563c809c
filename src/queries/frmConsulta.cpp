#include "frmConsulta.h"

#include <QCloseEvent>
#include <algorithm>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>

#include "AuxJanelas.h"
#include "Caixas.h"
#include "ConectaADO.h"
#include "Config.h"
#include "Datas.h"
#include "DelegadoTexto.h"
#include "EntradaTexto.h"
#include "Foco.h"
#include "GradeConsulta.h"
#include "GravaErros.h"
#include "Janelas.h"
#include "ModFormata.h"
#include "ModImp.h"
#include "Relogio.h"
#include "Twips.h"
#include "frmSaida.h"

namespace L = ListasConsulta;

namespace {
int g_linhasPorVez = 5000;

const QString kBuscar = QStringLiteral("&Buscar");
const QString kParar = QStringLiteral("&Parar");

QFont Tahoma(double pontos) {
  QFont f(QStringLiteral("Tahoma"));
  f.setPointSizeF(pontos);
  f.setBold(true);
  return f;
}

// Places a control at left/top with width/height, in twips.
void Coloca(QWidget* w, int esquerda, int topo, int largura, int altura) {
  w->setGeometry(Twips(esquerda), Twips(topo), Twips(largura), Twips(altura));
}
}  // namespace

std::function<void(frmConsulta*)> frmConsulta::AoCeder;

void frmConsulta::DefineLinhasPorVez(int n) { g_linhasPorVez = n > 0 ? n : 5000; }

const QStringList& frmConsulta::Selecoes() {
  static const QStringList s = {
      QStringLiteral("Listar por carros no pátio"),
      QStringLiteral("Listar ultimos 30 dias caixa"),
      QStringLiteral("Listar mensalidades atrasadas"),
      QStringLiteral("Listar ultimos 30 dias movimento"),
      QStringLiteral("Listar ultimos 5 dias caixa"),
      QStringLiteral("Listar movimento caixa hoje"),
      QStringLiteral("Listar movimento por placa"),
      QStringLiteral("Listar movimento a partir da data"),
      QStringLiteral("Listar movimento por cor de veiculo"),
      QStringLiteral("Listar faturamento de serviços do mes"),
      QStringLiteral("Listar faturamento mensalistas do mes"),
      QStringLiteral("Listar movimento do caixa no mes"),
      QStringLiteral("Listar Avulsos no pátio"),
      QStringLiteral("Listar Mensalistas no pátio"),
  };
  return s;
}

frmConsulta::frmConsulta() {
  setObjectName("frmConsulta");
  AuxJanelas::Moldura(this, QStringLiteral("Consulta Geral"), false);

  Frame1 = new QGroupBox(this);
  Frame1->setObjectName("Frame1");
  Coloca(Frame1, 120, 120, 11415, 735);
  const QFont topo = Tahoma(9.75);

  cboSelecao = new QComboBox(Frame1);
  cboSelecao->setObjectName("cboSelecao");
  Coloca(cboSelecao, 120, 240, 4215, 360);
  txtPesquisa = new QLineEdit(Frame1);
  txtPesquisa->setObjectName("txtPesquisa");
  Coloca(txtPesquisa, 4440, 240, 2055, 375);
  txtPesquisa->setAlignment(Qt::AlignCenter);
  txtPesquisa->setMaxLength(10);
  txtPesquisa->setContextMenuPolicy(Qt::NoContextMenu);
  CboMes = new QComboBox(Frame1);
  CboMes->setObjectName("CboMes");
  Coloca(CboMes, 6600, 240, 735, 360);
  cmdImprime = new QPushButton(QStringLiteral("&Imprimir"), Frame1);
  cmdImprime->setObjectName("cmdImprime");
  Coloca(cmdImprime, 7560, 240, 1215, 375);
  cmdBusca = new QPushButton(kBuscar, Frame1);
  cmdBusca->setObjectName("cmdBusca");
  Coloca(cmdBusca, 8880, 240, 1215, 375);
  cmdFecha = new QPushButton(QStringLiteral("&Fechar"), Frame1);
  cmdFecha->setObjectName("cmdFecha");
  Coloca(cmdFecha, 10080, 240, 1215, 375);
  for (QWidget* w : std::initializer_list<QWidget*>{cboSelecao, txtPesquisa, CboMes, cmdImprime, cmdBusca, cmdFecha})
    w->setFont(topo);
  for (QWidget* w : std::initializer_list<QWidget*>{cboSelecao, txtPesquisa, CboMes}) Dialogos::PintaVerde(w);
  txtPesquisa->hide();
  CboMes->hide();
  cmdImprime->hide();
  cmdBusca->hide();

  Grade = new GradeConsulta(this);
  GridConsulta = new QTableView(this);
  GridConsulta->setObjectName("GridConsulta");
  Coloca(GridConsulta, 120, 840, 11415, 4695);
  GridConsulta->setModel(Grade);
  GridConsulta->setItemDelegate(new DelegadoTexto(GridConsulta));
  GridConsulta->verticalHeader()->hide();  // no fixed column
  GridConsulta->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  GridConsulta->verticalHeader()->setDefaultSectionSize(Twips(240));
  GridConsulta->horizontalHeader()->setSectionsMovable(false);
  GridConsulta->horizontalHeader()->setHighlightSections(false);
  GridConsulta->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridConsulta->setSelectionMode(QAbstractItemView::SingleSelection);
  GridConsulta->setTabKeyNavigation(false);
  GridConsulta->setWordWrap(false);

  LblTotal = new QLabel(QStringLiteral("Total"), this);
  LblTotal->setObjectName("LblTotal");
  LblTotal->setFont(Tahoma(9));
  LblTotal->move(Twips(9480), Twips(5640));
  LblTotal->adjustSize();

  setTabOrder(cboSelecao, txtPesquisa);
  setTabOrder(txtPesquisa, cmdBusca);
  setTabOrder(cmdBusca, cmdFecha);
  setTabOrder(cmdFecha, GridConsulta);
  setTabOrder(GridConsulta, CboMes);
  setTabOrder(CboMes, cmdImprime);

  connect(cboSelecao, &QComboBox::activated, this, [this] { cboSelecao_Click(); });
  connect(cmdBusca, &QPushButton::clicked, this, [this] { cmdBusca_Click(); });
  connect(cmdImprime, &QPushButton::clicked, this, [this] { cmdImprime_Click(); });
  connect(cmdFecha, &QPushButton::clicked, this, [this] { cmdFecha_Click(); });
  connect(GridConsulta, &QTableView::doubleClicked, this,
          [this](const QModelIndex& i) { GridConsulta_DblClick(i.row() + 1); });
  connect(txtPesquisa, &QLineEdit::textEdited, this, [this](const QString& t) {
    // Typed and pasted text pass the same rules.
    const QString filtrado = FiltraPesquisa(t);
    if (filtrado != t) {
      const int pos = txtPesquisa->cursorPosition() - static_cast<int>(t.size() - filtrado.size());
      txtPesquisa->setText(filtrado);
      txtPesquisa->setCursorPosition(std::clamp(pos, 0, static_cast<int>(filtrado.size())));
    }
  });
  connect(txtPesquisa, &QLineEdit::textChanged, this, [this] { txtPesquisa_Change(); });

  // The yard printouts hide the print button of the open query screen once
  // they have printed (a screen closing and the next one opening never clear
  // each other's).
  ModImp::DefineEscondeImprimePatio([] {
    if (frmConsulta* c = JanelaUnica<frmConsulta>::Atual()) c->cmdImprime->hide();
  });

  // Key preview: the window sees every key first; Enter acts as Tab.
  AuxJanelas::PreVisualizaTeclas(this, this);

  Form_Load();
}

frmConsulta::~frmConsulta() = default;

int frmConsulta::Selecao() const { return cboSelecao->currentIndex(); }

void frmConsulta::Form_Load() {
  Dialogos::Posiciona(this, 50, 50, 6330, 11800);
  ConectaADO::ConectaBanco();
  for (int m = 1; m <= 12; ++m) CboMes->addItem(QString::number(m));
  CboMes->setCurrentIndex(0);
  cboSelecao->addItems(Selecoes());
  cboSelecao->setCurrentIndex(0);
  cboSelecao_Click();
  cboSelecao->setFocus();
}

// ---------------------------------------------------------------- selection

void frmConsulta::cboSelecao_Click() {
  // Any list still filling the grid is abandoned, and a stoppable search
  // with it.
  ++geracao_;
  const int minha = ++selecoes_;
  QPointer<frmConsulta> eu(this);
  if (cmdBusca->text() == kParar) {
    cmdBusca->setText(kBuscar);
    Parar = true;
  }
  txtPesquisa->hide();
  cmdBusca->hide();
  CboMes->hide();
  cmdImprime->hide();

  const int sel = Selecao();
  bool total = false;
  switch (sel) {
    case 0: ListaCarro(); break;
    case 1: HistoricoCaixa(); total = true; break;
    case 2: MensalidadesAtraso(); total = true; break;
    case 3: MovtoGeral(); break;
    case 4: CaixaUltimos5Dias(); total = true; break;
    case 5: CaixaHoje(); total = true; break;
    case 6:
    case 7:
    case 8:
      MontaGradeMovimento();
      // Pasted or dropped text follows the same rules as typed keys.
      if (sel == 7)
        EntradaTexto::Aplica(txtPesquisa,
                             {.aceita = [](QChar c) { return ModFormata::TeclaAceita(c, QStringLiteral("/")); }});
      else
        EntradaTexto::Aplica(txtPesquisa, {.maiusculas = true, .descartados = QStringLiteral("-")});
      txtPesquisa->setMaxLength(10);
      txtPesquisa->show();
      cmdBusca->show();
      txtPesquisa->clear();
      txtPesquisa->setFocus();
      break;
    case 9:
    case 10:
    case 11:
      CboMes->show();
      cmdBusca->show();
      total = true;
      break;
    case 12: AvulsosPatio(); total = true; break;
    case 13: MensalistasPatio(); total = true; break;
    default: break;
  }
  // The list may have closed the window or another selection may have been
  // applied meanwhile: that one has set the window up.
  if (!eu || fechando_ || selecoes_ != minha) return;
  LblTotal->setVisible(total);
  setWindowTitle(QStringLiteral("Consulta Geral ") + QStringLiteral(" -> ") + cboSelecao->currentText());
}

// ---------------------------------------------------------------- buttons

void frmConsulta::cmdBusca_Click() {
  if (!txtPesquisa->isHidden() && txtPesquisa->text().isEmpty()) return;
  switch (Selecao()) {
    case 6: ListarPorPlaca(); break;
    case 7:
    case 8: {
      QPointer<frmConsulta> eu(this);
      if (cmdBusca->text() == kBuscar) {
        cmdBusca->setText(kParar);
        Parar = false;
        if (Selecao() == 7)
          ListarPorData();
        else
          ListarPorCor();
      }
      if (!eu) return;
      if (cmdBusca->text() == kParar) {
        cmdBusca->setText(kBuscar);
        Parar = true;
      }
      break;
    }
    case 9: FaturamentoServicos(); break;
    case 10: FaturamentoMensalistas(); break;
    case 11: FaturamentoAvulsos(); break;
    default: break;
  }
}

// The printouts read the yard again from the database, not from the grid,
// and hide the button once printed; without a printer they say so and the
// button stays.
void frmConsulta::cmdImprime_Click() {
  if (Selecao() == 12)
    ModImp::ImpAvulsosPatio();
  else if (Selecao() == 13)
    ModImp::ImpMensalistasPatio();
}

void frmConsulta::cmdFecha_Click() { close(); }

// The plate comes from the list's own row, not from a cursor another window
// may have reopened since.
void frmConsulta::GridConsulta_DblClick(int linha) {
  QString placa;
  if (Selecao() == 0 && linha >= 1 && linha <= Grade->Quantidade()) {
    GridConsulta->setCurrentIndex(Grade->index(linha - 1, 3));
    placa = Grade->TextMatrix(linha, 3);
  }
  close();
  // The exit desk gets the plate as if typed: it picks the vehicle in its own
  // yard list and shows its stay.
  if (!placa.isEmpty()) frmSaida::MostraComPlaca(placa);
}

// ---------------------------------------------------------------- keys and search box

bool frmConsulta::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier) {
      close();
      return true;
    }
    if (o == txtPesquisa && Selecao() == 7 && k->key() == Qt::Key_Backspace) {
      txtPesquisa->clear();
      return true;
    }
    const bool comando = k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (o == txtPesquisa && !comando && AuxJanelas::EhCaractere(k) && k->key() != Qt::Key_Backspace) {
      // Keys the box refuses never reach it.
      if (FiltraPesquisa(k->text()).isEmpty()) return true;
    }
  } else if (e->type() == QEvent::FocusOut && o == txtPesquisa && Foco::Saida(e)) {
    // Only a leaving inside the window: a half-typed date stays as it was
    // while the attendant looks at another window.
    txtPesquisa_LostFocus();
  }
  return QWidget::eventFilter(o, e);
}

QString frmConsulta::FiltraPesquisa(const QString& texto) const {
  QString r;
  switch (Selecao()) {
    case 6:
    case 8:
      for (QChar c : texto.toUpper())
        if (c != QLatin1Char('-')) r += c;
      return r;
    case 7:
      for (QChar c : texto)
        if (ModFormata::TeclaAceita(c, QStringLiteral("/"))) r += c;
      return r;
    default: return texto;
  }
}

void frmConsulta::txtPesquisa_Change() {
  if (ajustando_ || Selecao() != 7) return;
  int limite = txtPesquisa->maxLength();
  const auto novo = ModFormata::MascaraData(txtPesquisa->text(), &limite);
  if (!novo) return;
  ajustando_ = true;
  txtPesquisa->setMaxLength(limite);
  txtPesquisa->setText(*novo);
  txtPesquisa->setCursorPosition(static_cast<int>(novo->size()));
  ajustando_ = false;
}

void frmConsulta::txtPesquisa_LostFocus() {
  if (Selecao() != 7) return;
  const QString refeito = ModFormata::RefazData(txtPesquisa->text());
  if (refeito == txtPesquisa->text()) return;
  ajustando_ = true;
  txtPesquisa->setText(refeito);
  ajustando_ = false;
}

void frmConsulta::closeEvent(QCloseEvent* e) {
  fechando_ = true;
  ++geracao_;
  QWidget::closeEvent(e);
}

// ---------------------------------------------------------------- the grid filler

void frmConsulta::Trap(const L::Lista& l) {
  const GravaErros::Erro e = GravaErros::ErroAtual();
  GravaErros::TrataErro(l.origem, l.contexto + e.descricao + QStringLiteral("  em ") + e.fonte,
                        QStringLiteral("Atenção"));
}

// The rows are read through the program's reading connection inside one read
// transaction, one snapshot of the database, so a window that reconnects or
// books meanwhile neither cuts the list short nor slips into it. The first
// batch is one screen of rows, shown at once; the rest comes in batches of
// g_linhasPorVez, each painted once. A list longer than one batch lets the
// window answer (a stop, another selection, closing) before each batch goes
// into the grid. Closing the connection (a backup, leaving) ends the list
// quietly with the rows it shows.
void frmConsulta::Preenche(const L::Lista& l, bool paravel) {
  const int minha = ++geracao_;
  QPointer<frmConsulta> eu(this);
  // The grid is not painted empty between the reset and the first batch.
  struct Pintura {
    QPointer<QWidget> grade;
    ~Pintura() {
      if (grade && !grade->updatesEnabled()) grade->setUpdatesEnabled(true);
    }
  } pintura{GridConsulta};
  GridConsulta->setUpdatesEnabled(false);
  try {
    Grade->Reinicia(l.colunas);
    for (size_t i = 0; i < l.colunas.size(); ++i)
      GridConsulta->setColumnWidth(static_cast<int>(i), Twips(l.colunas[i].largura));
    Moeda total;
    {
      ConexaoBD& leitura = ConectaADO::Leitura();
      L::LeituraConsistente transacao(leitura);
      L::Leitor leitor(leitura, l);
      bool longa = false;
      for (int n = UmaTela();; n = g_linhasPorVez) {
        L::Lote lote;
        leitor.Le(n, lote);
        if (!leitor.Fim()) longa = true;
        if (lote.Vazio()) break;
        if (longa) {
          DoEvents();
          if (eu && AoCeder) AoCeder(this);
          if (!eu || fechando_ || geracao_ != minha) return;  // abandoned: the grid is someone else's now
          if (leitor.Solto()) return;                         // the connection closed: the rows shown stay
          if (paravel && Parar) break;
        }
        Grade->Acrescenta(std::move(lote));
        if (leitor.Fim()) break;
        // This batch on screen before the next one is read.
        GridConsulta->setUpdatesEnabled(true);
        GridConsulta->repaint();
      }
      total = leitor.Total();
    }  // the snapshot is let go before any box
    GridConsulta->scrollToTop();
    const int n = Grade->Quantidade();
    if (n == 0 && !l.avisoVazio.isEmpty()) MsgBox(l.avisoVazio, Icone::Informacao, QStringLiteral("Atenção"));
    if (!eu || geracao_ != minha) return;
    if (l.rotulo != L::Rotulo::Nenhum) {
      LblTotal->setText(L::TextoRotulo(l, n, total));
      LblTotal->adjustSize();
    }
    if (l.imprime && n > 0) cmdImprime->show();
  } catch (...) {
    if (eu) Trap(l);
  }
}

// The rows the grid shows at once (a row cut at the bottom counted) and one
// more; at least 1, at most a batch.
int frmConsulta::UmaTela() const {
  const int altura = GridConsulta->verticalHeader()->defaultSectionSize();
  const int linhas = altura > 0 ? (GridConsulta->viewport()->height() + altura - 1) / altura + 1 : 1;
  return std::clamp(linhas, 1, g_linhasPorVez);
}

// ---------------------------------------------------------------- the lists

void frmConsulta::ListaCarro() { Preenche(L::ListaCarro(), false); }
void frmConsulta::AvulsosPatio() { Preenche(L::AvulsosPatio(), false); }
void frmConsulta::MensalistasPatio() { Preenche(L::MensalistasPatio(), false); }

void frmConsulta::MontaGradeMovimento() {
  ++geracao_;
  const auto colunas = L::ColunasMovimento(1400);
  Grade->Reinicia(colunas);
  for (size_t i = 0; i < colunas.size(); ++i)
    GridConsulta->setColumnWidth(static_cast<int>(i), Twips(colunas[i].largura));
}

// Lists that reconnect first: a failed reconnect ends the program, as at
// every reconnect.
void frmConsulta::MovtoGeral() {
  ConectaADO::ConectaBanco();
  Preenche(L::MovtoGeral(Relogio::Agora()), false);
}
void frmConsulta::ListarPorPlaca() {
  ConectaADO::ConectaBanco();
  Preenche(L::ListarPorPlaca(txtPesquisa->text()), false);
}
// The date is read before anything else: a text that is no date leaves the
// grid as it was.
void frmConsulta::ListarPorData() {
  const auto dia = ModFormata::LeData(txtPesquisa->text());
  if (!dia) {
    // A date that does not exist is ordinary input: said, and the box is
    // ready for another; the grid keeps what it showed.
    MsgBox(QStringLiteral("Digite uma data valida"), Icone::Informacao, QStringLiteral("Atenção"));
    txtPesquisa->setFocus();
    GravaErros::SelecionaTexto(txtPesquisa);
    return;
  }
  ConectaADO::ConectaBanco();
  Preenche(L::ListarPorData(*dia), true);
}
void frmConsulta::ListarPorCor() {
  ConectaADO::ConectaBanco();
  Preenche(L::ListarPorCor(txtPesquisa->text()), true);
}

void frmConsulta::HistoricoCaixa() {
  ConectaADO::ConectaBanco();
  Preenche(L::HistoricoCaixa(Relogio::Agora()), false);
}
void frmConsulta::CaixaUltimos5Dias() {
  ConectaADO::ConectaBanco();
  Preenche(L::CaixaUltimos5Dias(Relogio::Agora()), false);
}
void frmConsulta::CaixaHoje() {
  ConectaADO::ConectaBanco();
  Preenche(L::CaixaHoje(Relogio::Hoje()), false);
}
void frmConsulta::FaturamentoAvulsos() {
  ConectaADO::ConectaBanco();
  Preenche(L::FaturamentoAvulsos(CboMes->currentText().toInt()), false);
}
void frmConsulta::MensalidadesAtraso() {
  ConectaADO::ConectaBanco();
  Preenche(L::MensalidadesAtraso(Relogio::Agora()), false);
}
void frmConsulta::FaturamentoMensalistas() {
  ConectaADO::ConectaBanco();
  Preenche(L::FaturamentoMensalistas(CboMes->currentText().toInt()), false);
}
void frmConsulta::FaturamentoServicos() {
  ConectaADO::ConectaBanco();
  Preenche(L::FaturamentoServicos(CboMes->currentText().toInt()), false);
}

/*
 * Runs the "DESPESAS" window: tab 0 records one expense into the Despesa table, and tab 1 lists
 * the previous month's expenses with their total. cmdConfirma_Click checks the three boxes,
 * numbers the expense from the last row inserted and inserts it inside a transaction.
 * CarregaDespesasMesAnterior reloads the list each time tab 1 is chosen. Each list line keeps the
 * row's rowid and its amount on its first cell, so a double-click deletes exactly that row and
 * AtualizaTotal recomputes the total without a new query. Errors are shown in message boxes.
 */
#include "frmDespesas.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "AuxJanelas.h"
#include "Banco.h"
#include "Cadastro.h"
#include "Caixas.h"
#include "ConectaADO.h"
#include "Datas.h"
#include "Foco.h"
#include "GravaErros.h"
#include "Janelas.h"
#include "ModFormata.h"
#include "ModImpExtratos.h"
#include "Relogio.h"
#include "Twips.h"

namespace {
// Today's date as dd/MM/yyyy, the text the date box is filled with on opening and reset to on
// leaving.
QString Hoje() { return Relogio::Hoje().toString(QStringLiteral("dd/MM/yyyy")); }

// A failure of the addition with a description of its own.
struct ErroLancamento : std::runtime_error {
  // The QString is kept as given, so Descricao returns it directly rather than going back through
  // what().
  explicit ErroLancamento(const QString& d) : std::runtime_error(d.toStdString()), descricao(d) {}
  QString descricao;
};

// Must be called inside a catch handler: the bare throw rethrows the exception being handled, and
// with none active it would end the program through std::terminate. Own errors give their own
// text; any other gives GravaErros' current description.
QString Descricao() {
  try {
    throw;
  } catch (const ErroLancamento& e) {
    return e.descricao;
  } catch (...) {
    return GravaErros::ErroAtual().descricao;
  }
}
}  // namespace

frmDespesas::frmDespesas() {
  AuxJanelas::Moldura(this, QStringLiteral("."), false);
  lblFaixa = AuxJanelas::Faixa(this, QStringLiteral("DESPESAS"), QColor(192, 255, 192), 18);

  SSTab1 = new QTabWidget(this);
  auto* aba0 = new QWidget(SSTab1);
  fraLancamento = new QGroupBox(aba0);
  txtDataMov = Cadastros::CriaCampo(fraLancamento, QStringLiteral("txtDataMov"), Cadastros::kVerdeClaro, 0);
  txtDesc = Cadastros::CriaCampo(fraLancamento, QStringLiteral("txtDesc"), Cadastros::kVerdeClaro, 35, Qt::AlignLeft);
  txtValor = Cadastros::CriaCampo(fraLancamento, QStringLiteral("txtValor"), Cadastros::kVerdeClaro, 20);
  txtDataMov->setMaxLength(12);  // 10 from the second slash on
  ModFormata::FiltraTeclas(txtDataMov, QStringLiteral("/"));
  ModFormata::InsereBarraData(txtDataMov);
  Cadastros::Maiusculas(txtDesc);
  Cadastros::CampoDinheiro(txtValor);
  txtValor->setAcceptDrops(false);
  cmdConfirma = new QPushButton(QStringLiteral("&Confirma"), fraLancamento);
  auto* g = new QGridLayout(fraLancamento);
  g->addWidget(new QLabel(QStringLiteral("Data"), fraLancamento), 0, 0);
  g->addWidget(new QLabel(QStringLiteral("Descrição"), fraLancamento), 0, 1);
  g->addWidget(new QLabel(QStringLiteral("Valor"), fraLancamento), 0, 2);
  g->addWidget(txtDataMov, 1, 0);
  g->addWidget(txtDesc, 1, 1);
  g->addWidget(txtValor, 1, 2);
  g->addWidget(cmdConfirma, 2, 2);
  g->setColumnStretch(1, 1);
  auto* l0 = new QVBoxLayout(aba0);
  l0->addWidget(fraLancamento);
  l0->addStretch();

  // The grid starts with one blank line, and the loader appends the data lines above it.
  GridDespesa = new QTableWidget(1, 4, SSTab1);
  GridDespesa->setObjectName(QStringLiteral("GridDespesa"));
  GridDespesa->setToolTip(QStringLiteral("USE DUPLO CLICK NO CODIGO PARA CANCELAR LANÇAMENTO"));
  GridDespesa->verticalHeader()->hide();
  GridDespesa->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridDespesa->setSelectionMode(QAbstractItemView::SingleSelection);
  const char* titulos[] = {"COD.", "DATA", "DESCRIÇÃO", "VALOR"};
  const int larguras[] = {800, 1100, 3200, 1500};
  for (int c = 0; c < 4; ++c) {
    GridDespesa->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromUtf8(titulos[c])));
    GridDespesa->setColumnWidth(c, Twips(larguras[c]));
  }

  SSTab1->addTab(aba0, QStringLiteral("Lançamentos"));
  SSTab1->addTab(GridDespesa, QStringLiteral("Movimento Mes Anterior"));

  cmdSai = new QPushButton(QStringLiteral("&Sair"), this);
  LblTotal = new QLabel(QStringLiteral("Total"), this);
  LblTotal->setObjectName(QStringLiteral("LblTotal"));
  // Wide enough for a total of six digits before the comma, so the label keeps its width as the
  // total changes.
  LblTotal->setMinimumWidth(LblTotal->fontMetrics().horizontalAdvance(QStringLiteral("Total : R$ 999.999,99")));

  auto* baixo = new QHBoxLayout;
  baixo->addWidget(cmdSai);
  baixo->addWidget(LblTotal, 1);
  auto* tudo = new QVBoxLayout(this);
  tudo->addWidget(lblFaixa);
  tudo->addWidget(SSTab1, 1);
  tudo->addLayout(baixo);

  setTabOrder(txtDataMov, txtDesc);
  setTabOrder(txtDesc, txtValor);
  setTabOrder(txtValor, cmdConfirma);
  setTabOrder(cmdConfirma, cmdSai);

  connect(cmdConfirma, &QPushButton::clicked, this, [this] { cmdConfirma_Click(); });
  connect(cmdSai, &QPushButton::clicked, this, [this] { close(); });
  // Every change of tab goes through SSTab1_Click, including the return to tab 0, which hides the
  // total.
  connect(SSTab1, &QTabWidget::currentChanged, this, [this](int aba) { SSTab1_Click(aba); });
  connect(GridDespesa, &QTableWidget::cellDoubleClicked, this, [this](int, int) { GridDespesa_DblClick(); });
  AuxJanelas::PreVisualizaTeclas(this, this);
  Form_Load();
}

void frmDespesas::Form_Load() {
  Dialogos::Posiciona(this, 10, 2500, 4935, 7320);
  ConectaADO::ConectaBanco();
  // The date box starts at today, the entry tab is current, and the total stays hidden until the
  // list tab is opened.
  txtDataMov->setText(Hoje());
  SSTab1->setCurrentIndex(0);
  LblTotal->hide();
}

// Example: an eight-character day/month/two-digit-year text is replaced by today, but a
// ten-character text is kept as it is, whether or not it is a valid date; validity is checked only
// on confirming.
void frmDespesas::txtDataMov_LostFocus() {
  // A date typed without the four digits of the year (or nothing) becomes
  // today's date.
  if (txtDataMov->text().size() < 9) txtDataMov->setText(Hoje());
}

void frmDespesas::cmdConfirma_Click() {
  // The date box's leaving rule is applied here too, so the date stored is
  // the one shown however the button was pressed.
  txtDataMov_LostFocus();
  // An empty box gives a message, gets the focus back and stops the booking. The description is
  // checked before the amount, so at most one message appears.
  const auto obrigatorio = [](QLineEdit* caixa) {
    if (!caixa->text().isEmpty()) return true;
    MsgBox(QStringLiteral("Campo obrigatório"), Icone::Informacao, QStringLiteral("Atenção"));
    caixa->setFocus();
    return false;
  };
  if (!obrigatorio(txtDesc) || !obrigatorio(txtValor)) return;
  try {
    // The date and the amount are checked as the columns' types would.
    const std::optional<QDate> data = Datas::LeDataCurta(txtDataMov->text());
    if (!data) throw ErroLancamento(QStringLiteral("A data digitada não é uma data válida: ") + txtDataMov->text());
    const std::optional<Moeda> valor = Moeda::Converte(txtValor->text());
    if (!valor)
      throw ErroLancamento(QStringLiteral("O valor digitado não é um valor em dinheiro: ") + txtValor->text());
    Transacao t(Conexao);
    // The last row inserted (highest rowid), not the highest Codigo, gives the number: with a last
    // Codigo of 41 the new expense gets 42, and an empty table gives 1. If the last row has been
    // deleted, its number is given again.
    const QVariant ultimo = Conexao.Valor(QStringLiteral("Select Codigo From Despesa Order By rowid Desc Limit 1"));
    const qint64 codigo = ultimo.isNull() ? 1 : ultimo.toLongLong() + 1;
    // Desc is quoted because DESC is an SQL keyword; the parsed date and amount are bound, not the
    // typed texts.
    Conexao.Execute(QStringLiteral("Insert Into Despesa (Codigo, DataMov, \"Desc\", Valor) Values (?, ?, ?, ?)"),
                    {static_cast<long long>(codigo), *data, txtDesc->text(), *valor});
    // Reached only when both the read and the insert succeeded.
    t.Confirma();
  } catch (...) {
    // On failure the boxes keep what was typed, so the operator can correct it and confirm again.
    MsgBox(QStringLiteral("Erro tipo ") + Descricao());
    return;
  }
  MsgBox(QStringLiteral("Dados lançados com sucesso !"), Icone::Informacao, QStringLiteral("Atenção"));
  // The date is kept and the description and amount are cleared, ready for the next expense of the
  // same day.
  txtDesc->clear();
  txtValor->clear();
  txtDesc->setFocus();
}

void frmDespesas::SSTab1_Click(int aba) {
  // The list is read again on every visit to tab 1, so it reflects any booking or cancellation
  // made since the last visit.
  if (aba == 1) {
    CarregaDespesasMesAnterior();
    LblTotal->show();
  } else {
    LblTotal->hide();
  }
}

void frmDespesas::CarregaDespesasMesAnterior() {
  GridDespesa->clearContents();
  GridDespesa->setRowCount(1);
  try {
    // With an empty table the grid keeps only its blank line, and LblTotal keeps its previous
    // text.
    if (Conexao.Valor(QStringLiteral("Select Count(*) From Despesa")).toLongLong() == 0) return;
    Recordset rs;
    // Characters 6 and 7 of the stored DataMov are compared with the previous month padded to two
    // digits (month 3 gives "03"). No year is compared, so that month is listed for every year
    // stored.
    rs.Open(QStringLiteral("Select rowid As Linha, Codigo, DataMov, \"Desc\", Valor From Despesa "
                           "Where substr(DataMov, 6, 2) = ? Order By rowid"),
            Conexao, {QStringLiteral("%1").arg(Datas::MesAnterior(Relogio::Hoje()), 2, 10, QLatin1Char('0'))});
    Moeda total;
    for (int i = 0; !rs.Eof(); rs.MoveNext(), ++i) {
      CedeSeDevido();
      // A line is appended at the bottom and the data is written into line i, so the blank line
      // stays last.
      GridDespesa->insertRow(GridDespesa->rowCount());
      const Moeda valor = rs.Fields("Valor").Dinheiro();
      const QDateTime data = rs.Fields("DataMov").DataHora();
      // A DataMov that does not read as a date leaves the date cell empty instead of failing.
      const QString textos[] = {rs.Fields("Codigo").Texto(), data.isValid() ? Datas::DataCurta(data.date()) : QString(),
                                rs.Fields("Desc").Texto(), valor.FormatoMoeda()};
      for (int c = 0; c < 4; ++c) {
        auto* item = new QTableWidgetItem(textos[c]);
        // Every column except the description is centred.
        if (c != 2) item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
        GridDespesa->setItem(i, c, item);
      }
      // The rowid and the raw amount stored here are what GridDespesa_DblClick deletes by and what
      // AtualizaTotal sums.
      GridDespesa->item(i, 0)->setData(kPapelLinha, rs.Fields("Linha").Inteiro());
      GridDespesa->item(i, 0)->setData(kPapelValor, valor.Raw());
      total += valor;
    }
    LblTotal->setText(QStringLiteral("Total : ") + total.FormatoMoeda());
  } catch (...) {
    MsgBox(QStringLiteral("Erro carrengando lista") + GravaErros::ErroAtual().descricao);
  }
}

// Sums the amounts stored on the first cells. The trailing blank line has no such data and is
// skipped, so after a deletion the total needs no query.
void frmDespesas::AtualizaTotal() {
  Moeda total;
  for (int r = 0; r < GridDespesa->rowCount(); ++r)
    if (const QTableWidgetItem* i = GridDespesa->item(r, 0); i && i->data(kPapelValor).isValid())
      total += Moeda::DeRaw(i->data(kPapelValor).toLongLong());
  LblTotal->setText(QStringLiteral("Total : ") + total.FormatoMoeda());
}

void frmDespesas::GridDespesa_DblClick() {
  const int linha = GridDespesa->currentRow();
  // Only a double-click on the number column of a filled line does anything.
  if (GridDespesa->currentColumn() != 0 || linha < 0) return;
  QTableWidgetItem* item = GridDespesa->item(linha, 0);
  if (!item || item->text().isEmpty()) return;
  try {
    ConectaADO::ConectaBanco();
    // The very row the line lists: numbers restart after 5000 and the table
    // keeps older years, so the number alone may name another expense.
    const qint64 rowid = item->data(kPapelLinha).toLongLong();
    // A row no longer in the table ends the action with no message and no change to the grid.
    if (Conexao.Valor(QStringLiteral("Select Count(*) From Despesa Where rowid = ?"), {static_cast<long long>(rowid)})
            .toLongLong() == 0)
      return;
    // The question shows the Codigo, while the deletion goes by the rowid.
    if (MsgBox(QStringLiteral("Deseja cancelar o lançamento N. ") + item->text(), Icone::Pergunta,
               QStringLiteral("Atenção"), Botoes::SimNao) != Resposta::Sim)
      return;
    Conexao.Execute(QStringLiteral("Delete From Despesa Where rowid = ?"), {static_cast<long long>(rowid)});
  } catch (...) {
    MsgBox(QStringLiteral("Erro cancelamento ") + GravaErros::ErroAtual().descricao);
    return;
  }
  // The line is removed only after the delete succeeded; declining or failing leaves the grid and
  // the total as they were.
  GridDespesa->removeRow(linha);
  AtualizaTotal();
}

// Escape closes the window and is consumed, whichever widget receives it.
bool frmDespesas::eventFilter(QObject* obj, QEvent* ev) {
  if (ev->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(ev)->key() == Qt::Key_Escape) {
    close();
    return true;
  }
  // The date box's rules run for moves inside the window only: going over to
  // another window and back leaves a half-typed date as it was.
  if (obj == txtDataMov && ev->type() == QEvent::FocusIn && Foco::Chegada(ev)) GravaErros::SelecionaTexto(txtDataMov);
  if (obj == txtDataMov && ev->type() == QEvent::FocusOut && Foco::Saida(ev)) txtDataMov_LostFocus();
  return QWidget::eventFilter(obj, ev);
}

/*
 * Builds the read-only "Caixa" window: a tab widget with one grid of the Caixa rows and one of the
 * cancelled Movto rows, both filled once by Form_Load, which the constructor calls last. Each fill
 * empties its grid with Prepara, opens a local Recordset, and for each record appends a line at
 * the bottom while writing into line i, so the two blank lines left by Prepara stay at the end. A
 * failing query or read is caught and reported through GravaErros with the error's description and
 * source, and the lines written before the failure remain. Escape, like Sair, closes the window.
 */
#include "frmCaixa.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "AuxJanelas.h"
#include "Banco.h"
#include "ConectaADO.h"
#include "Datas.h"
#include "GravaErros.h"
#include "Relogio.h"
#include "Twips.h"

namespace {
// One grid column: its heading text, read as UTF-8, and its width in twips, which Twips converts
// for setColumnWidth.
struct Coluna {
  const char* titulo;
  int largura;  // twips
};

// Makes a grid with two empty lines and one column per entry, in the order given; lines have no
// number header, cells cannot be edited and one cell is selected at a time.
QTableWidget* CriaGrade(QWidget* pai, std::initializer_list<Coluna> colunas) {
  auto* g = new QTableWidget(2, static_cast<int>(colunas.size()), pai);
  int i = 0;
  for (const Coluna& c : colunas) {
    g->setHorizontalHeaderItem(i, new QTableWidgetItem(QString::fromUtf8(c.titulo)));
    g->setColumnWidth(i, Twips(c.largura));
    ++i;
  }
  g->verticalHeader()->hide();
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  return g;
}

void Escreve(QTableWidget* g, int linha, int coluna, const QString& texto) {
  g->setItem(linha, coluna, new QTableWidgetItem(texto));
}

// An empty column shows as an empty cell.
QString Dinheiro(const Campo& c) { return c.Nulo() ? QString() : c.Dinheiro().FormatoMoeda(); }
// Dates show as day/month/year only, while DataHora below keeps the time, in the format
// Datas::DataGeral gives.
QString Data(const Campo& c) {
  return c.Nulo() ? QString() : c.DataHora().toString(QStringLiteral("dd/MM/yyyy"));
}
QString DataHora(const Campo& c) { return c.Nulo() ? QString() : Datas::DataGeral(c.DataHora()); }

// Clears the cells and leaves the heading row and n + 2 lines: the list is
// always followed by two empty lines.
void Prepara(QTableWidget* g) {
  g->clearContents();
  g->setRowCount(2);
}
}  // namespace

frmCaixa::frmCaixa() {
  AuxJanelas::Moldura(this, QStringLiteral("Caixa"), true);
  SSTab1 = new QTabWidget(this);
  // Nine columns: the date, the operator, then the seven money columns in the order MontaFlex
  // writes them from column 2.
  GridCaixa = CriaGrade(SSTab1, {{"DATA", 1000},
                                 {"OPERADOR", 1700},
                                 {"DINHEIRO", 900},
                                 {"CHEQUE", 900},
                                 {"RECEBIDO", 900},
                                 {"TROCO", 900},
                                 {"MOVIMENTO", 1200},
                                 {"FUNDO/CAIXA", 1300},
                                 {"RETIRADA", 1100}});
  // Eight columns, matching the eight fields MontaGridCancelados writes; ENTRADA and CANCELADO
  // take the stay's Entrada and Saida, with their times.
  GridCancelados = CriaGrade(SSTab1, {{"DATA", 900},
                                      {"NTICKET", 700},
                                      {"OPERADOR", 1600},
                                      {"PLACA", 900},
                                      {"ENTRADA", 1700},
                                      {"CANCELADO", 1700},
                                      {"TIPO", 1100},
                                      {"MODELO", 1400}});
  GridCaixa->setObjectName(QStringLiteral("GridCaixa"));
  GridCancelados->setObjectName(QStringLiteral("GridCancelados"));
  SSTab1->addTab(GridCaixa, QStringLiteral("Caixa"));
  SSTab1->addTab(GridCancelados, QStringLiteral("Tickets Cancelados Ultimos 3 dias"));
  cmdSai = new QPushButton(QStringLiteral("&Sair"), this);

  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(cmdSai);
  auto* tudo = new QVBoxLayout(this);
  tudo->addWidget(SSTab1, 1);
  tudo->addLayout(botoes);

  connect(cmdSai, &QPushButton::clicked, this, [this] { close(); });
  AuxJanelas::PreVisualizaTeclas(this, this);
  Form_Load();
}

void frmCaixa::Form_Load() {
  // The connection is made before either query runs, and both grids are filled before the Caixa
  // tab is made current.
  Dialogos::Posiciona(this, 100, 500, 3400, 10545);
  ConectaADO::ConectaBanco();
  MontaFlex();
  MontaGridCancelados();
  SSTab1->setCurrentIndex(0);
}

void frmCaixa::MontaFlex() {
  Prepara(GridCaixa);
  try {
    Recordset rs;
    rs.Open(QStringLiteral("Select DataCaixa, Operador, ValorDinheiro, ValorCheque, ValorRecebido, ValorTroco, "
                           "Movimento, FundoCaixa, ValorRetirada From Caixa Order By CodCaixa"),
            Conexao);
    // i is the data line: insertRow adds a line at the bottom, so line i always exists and the
    // blank lines move down.
    for (int i = 0; !rs.Eof(); rs.MoveNext(), ++i) {
      CedeSeDevido();
      GridCaixa->insertRow(GridCaixa->rowCount());
      Escreve(GridCaixa, i, 0, Data(rs.Fields("DataCaixa")));
      // Only the first eight characters of the operator's name are shown.
      Escreve(GridCaixa, i, 1, rs.Fields("Operador").Texto().left(8));
      int c = 2;
      // Column c runs from 2 to 8, one money column after another, matching the headings from
      // DINHEIRO to RETIRADA.
      for (const char* col : {"ValorDinheiro", "ValorCheque", "ValorRecebido", "ValorTroco", "Movimento", "FundoCaixa",
                              "ValorRetirada"})
        Escreve(GridCaixa, i, c++, Dinheiro(rs.Fields(QString::fromLatin1(col))));
    }
  } catch (...) {
    // The failure's description and source are added to the message shown, after the fixed hint
    // text.
    const GravaErros::Erro e = GravaErros::ErroAtual();
    GravaErros::TrataErro(QStringLiteral("Carga em grid na tela Caixa"),
                          QStringLiteral("Verifique evento MontaFlex em Caixa ") + e.descricao + QStringLiteral("  em ") +
                              e.fonte,
                          QStringLiteral("Atenção"));
  }
}

void frmCaixa::MontaGridCancelados() {
  Prepara(GridCancelados);
  try {
    Recordset rs;
    // Every Movto row whose Cancelados is true, passed as a bound parameter, in CodMovto order.
    rs.Open(QStringLiteral("Select DataMov, NTicket, Operador, Placa, Entrada, Saida, Modalidade, Modelo From Movto "
                           "Where Cancelados = ? Order By CodMovto"),
            Conexao, {true});
    for (int i = 0; !rs.Eof(); rs.MoveNext(), ++i) {
      CedeSeDevido();
      GridCancelados->insertRow(GridCancelados->rowCount());
      Escreve(GridCancelados, i, 0, Data(rs.Fields("DataMov")));
      Escreve(GridCancelados, i, 1, rs.Fields("NTicket").Texto());
      Escreve(GridCancelados, i, 2, rs.Fields("Operador").Texto());
      Escreve(GridCancelados, i, 3, rs.Fields("Placa").Texto());
      Escreve(GridCancelados, i, 4, DataHora(rs.Fields("Entrada")));
      Escreve(GridCancelados, i, 5, DataHora(rs.Fields("Saida")));
      Escreve(GridCancelados, i, 6, rs.Fields("Modalidade").Texto());
      Escreve(GridCancelados, i, 7, rs.Fields("Modelo").Texto());
    }
  } catch (...) {
    const GravaErros::Erro e = GravaErros::ErroAtual();
    GravaErros::TrataErro(QStringLiteral("Carga em grid Cancelados na tela Caixa"),
                          QStringLiteral("Verifique evento MontaGridCancelados em Caixa ") + e.descricao +
                              QStringLiteral("  em ") + e.fonte,
                          QStringLiteral("Atenção"));
  }
}

// Escape closes the window and is consumed; any other event goes on to QWidget's own handling.
bool frmCaixa::eventFilter(QObject* obj, QEvent* ev) {
  if (ev->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(ev)->key() == Qt::Key_Escape) {
    close();
    return true;
  }
  return QWidget::eventFilter(obj, ev);
}

// The grids of the cash view, the query screen and the agreement settlement
// in the windows' fonts: every heading and cell shows whole, except where the
// column's own width is too small for its text in any face with the layout's
// widths.
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <functional>
#include <set>

#include "ConectaADO.h"
#include "Dados.h"
#include "DadosRelatorios.h"
#include "Fixture.h"
#include "GradeConsulta.h"
#include "Janelas.h"
#include "Relogio.h"
#include "frmBaixaConv.h"
#include "frmCaixa.h"
#include "frmConsulta.h"
#include "frmPrincipal.h"

namespace {
using DadosRelatorios::Em;
using DadosRelatorios::R;

// A text that does not fit its column: "grid/heading: text".
using Corte = std::pair<QString, QString>;

// The texts of a grid's headings and cells that Qt elides: those that need
// more room than their column gives them inside the style's margins.
std::set<Corte> Cortados(QTableView* g) {
  std::set<Corte> r;
  QStyle* s = g->style();
  const int margemTitulo = 2 * s->pixelMetric(QStyle::PM_HeaderMargin, nullptr, g->horizontalHeader());
  const int margemCelula = 2 * (s->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
  const auto cabe = [](const QFont& f, const QString& t, int largura) {
    return QFontMetrics(f).elidedText(t, Qt::ElideRight, largura) == t;
  };
  QAbstractItemModel* m = g->model();
  for (int c = 0; c < m->columnCount(); ++c) {
    const QString titulo = m->headerData(c, Qt::Horizontal).toString();
    const QString nome = g->objectName() + QLatin1Char('/') + titulo;
    if (!cabe(g->horizontalHeader()->font(), titulo, g->columnWidth(c) - margemTitulo)) r.insert({nome, titulo});
    for (int l = 0; l < m->rowCount(); ++l) {
      const QModelIndex i = m->index(l, c);
      const QString texto = i.data().toString();
      const QVariant f = i.data(Qt::FontRole);
      if (!cabe(f.isValid() ? f.value<QFont>() : g->font(), texto, g->columnWidth(c) - margemCelula))
        r.insert({nome, texto});
    }
  }
  return r;
}

std::string Lista(const std::set<Corte>& s) {
  std::string t;
  for (const auto& [onde, texto] : s) t += (onde + QStringLiteral(": ") + texto + QStringLiteral("\n")).toStdString();
  return t;
}

class Grades : public TesteBanco {
 protected:
  template <class T>
  T* Abre() {
    T* w = JanelaUnica<T>::Obtem();
    Janelas::MostraFilho(w);
    QApplication::processEvents();
    return w;
  }
};

TEST_F(Grades, HeadingsAndCellsShowWholeWhereTheirColumnsAllow) {
  // The cash view: a totals row and a ticket cancelled yesterday.
  Dados::InsereCaixa(Moeda::DeCentavos(99999), Moeda::DeCentavos(50000));
  Conexao.Execute("Update Caixa Set DataCaixa = ?, Operador = 'OPERADOR', ValorDinheiro = ?, ValorCheque = ?, "
                  "ValorRecebido = ?, ValorTroco = ?, ValorRetirada = ?",
                  {QDate(2026, 12, 14), R(99999), R(123456), R(99999), R(99999), R(99999)});
  const qint64 cancelado = Dados::InsereEstadia("AAA1234", "MERCEDES", "PRATA", false, 12345, Em(2026, 12, 13, 8));
  Conexao.Execute("Update Movto Set Cancelados = 1, ControleSaida = 1, Permanencia = 'CANCELADO', Saida = ?, "
                  "Modalidade = 'VEICULO PESADO' Where CodMovto = ?",
                  {Em(2026, 12, 13, 8, 30), cancelado});
  // The query screen's cash list.
  DadosRelatorios::Periodo("OPERADOR", Em(2026, 12, 10, 8), Em(2026, 12, 10, 18, 30), R(1234567));
  // The settlement: one agreement stay.
  Conexao.Execute("Insert Into Convenios (Empresa, DataCadastro, Fone, DataVencto, Periodo, ValorPeriodo, Status) "
                  "Values ('PADARIA', ?, '3333-4444', ?, '02:00', ?, 'ATIVO')",
                  {QDate(2026, 1, 1), QDate(2026, 12, 20), R(1000)});
  const qint64 conv = Conexao.Valor("Select last_insert_rowid()").toLongLong();
  Conexao.Execute("Insert Into MovConvenios (DataMov, Empresa, Periodo, Valor, NTicket, Placa, Modelo, Entrada, Saida, "
                  "Permanencia, Excedente, CodConvenio, Status) Values (?, 'PADARIA', '02:00', ?, 12345, 'AAA1234', "
                  "'MERCEDES', ?, ?, '10:30', '08:30', ?, 0)",
                  {QDate(2026, 12, 10), R(1000), Em(2026, 12, 10, 8), Em(2026, 12, 10, 18, 30), conv});
  ConectaADO::ConectaBanco();
  JanelaUnica<frmPrincipal>::Obtem()->show();

  struct Caso {
    const char* janela;
    std::function<std::vector<QTableView*>()> abre;
  };
  const Caso casos[] = {
      {"frmCaixa",
       [this] {
         frmCaixa* w = Abre<frmCaixa>();
         return std::vector<QTableView*>{w->GridCaixa, w->GridCancelados};
       }},
      {"frmConsulta",
       [this] {
         frmConsulta* w = Abre<frmConsulta>();
         w->cboSelecao->setCurrentIndex(1);  // "Listar ultimos 30 dias caixa"
         emit w->cboSelecao->activated(1);
         QApplication::processEvents();
         return std::vector<QTableView*>{w->GridConsulta};
       }},
      {"frmBaixaConv",
       [this] {
         frmBaixaConv* w = Abre<frmBaixaConv>();
         w->Timer1_Timer();
         QApplication::processEvents();
         return std::vector<QTableView*>{w->GridConv};
       }},
  };
  std::set<Corte> cortados;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.janela);
    for (QTableView* g : c.abre()) {
      EXPECT_GT(g->model()->rowCount(), 0) << g->objectName().toStdString();
      const std::set<Corte> d = Cortados(g);
      cortados.insert(d.begin(), d.end());
    }
  }
  // Columns too narrow for their texts in Tahoma itself: the cash view's
  // money columns from R$ 1.000,00 up, the cancelled tickets' date, ticket
  // heading and longest kinds, the settlement's entry and exit moments.
  const std::set<Corte> daLargura = {
      {"GridCaixa/CHEQUE", "R$ 1.234,56"},
      {"GridCancelados/DATA", "13/12/2026"},
      {"GridCancelados/NTICKET", "NTICKET"},
      {"GridCancelados/TIPO", "VEICULO PESADO"},
      {"GridConv/ENTRADA", "10/12/2026 08:00:00"},
      {"GridConv/SAIDA", "10/12/2026 18:30:00"},
  };
  EXPECT_EQ(Lista(cortados), Lista(daLargura));

  // The faces the windows ask for by name are the real Tahoma: the query
  // screen's top row and the settlement's boxes in bold, the grids in the
  // windows' regular 8.25 points.
  struct Fonte {
    const char* onde;
    QFont fonte;
    bool negrito;
    double pontos;
  };
  frmBaixaConv* baixa = JanelaUnica<frmBaixaConv>::Atual();
  frmConsulta* consulta = JanelaUnica<frmConsulta>::Atual();
  frmCaixa* caixa = JanelaUnica<frmCaixa>::Atual();
  ASSERT_TRUE(baixa && consulta && caixa);
  const Fonte fontes[] = {
      {"frmConsulta.cboSelecao", consulta->cboSelecao->font(), true, 9.75},
      {"frmConsulta.GridConsulta", consulta->GridConsulta->font(), false, 8.25},
      {"frmBaixaConv.txtEmpresa", baixa->txtEmpresa->font(), true, 9.75},
      {"frmBaixaConv.GridConv", baixa->GridConv->font(), false, 8.25},
      {"frmCaixa.GridCaixa", caixa->GridCaixa->font(), false, 8.25},
  };
  for (const Fonte& f : fontes) {
    SCOPED_TRACE(f.onde);
    const QFontInfo i(f.fonte);
    EXPECT_EQ(i.family(), "Tahoma");
    EXPECT_TRUE(i.exactMatch());
    EXPECT_EQ(i.bold(), f.negrito);
    EXPECT_DOUBLE_EQ(f.fonte.pointSizeF(), f.pontos);
  }
}
}  // namespace

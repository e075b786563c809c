// The grids' text delegate draws every cell exactly as the standard delegate
// does: the same grid, painted with one and with the other, gives the same
// picture, pixel for pixel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QListWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>

#include "DelegadoTexto.h"
#include "Janelas.h"

namespace {
struct Celula {
  QString texto;
  Qt::Alignment alinhamento;
};

// The view painted as the active window.
QImage Pinta(QAbstractItemView* v) {
  QApplication::setActiveWindow(v);
  if (v->isEnabled()) v->setFocus();
  QApplication::processEvents();
  v->viewport()->update();
  QApplication::processEvents();
  return v->grab().toImage();
}

// A grid as the windows set theirs up: no row headings, fixed rows, no word
// wrap, columns of the given widths.
QTableView* Grade(QStandardItemModel* m, const QFont* fonte) {
  auto* t = new QTableView;
  if (fonte) t->setFont(*fonte);
  t->setModel(m);
  t->verticalHeader()->hide();
  t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  t->verticalHeader()->setDefaultSectionSize(16);
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->setSelectionMode(QAbstractItemView::SingleSelection);
  t->setWordWrap(false);
  t->resize(640, 260);
  for (int c = 0; c < m->columnCount(); ++c) t->setColumnWidth(c, c == 1 ? 40 : 110);
  return t;
}

TEST(DelegadoTexto, DrawsEveryKindOfCellAsTheStandardDelegate) {
  Janelas::InstalaEstilo();
  const std::vector<Celula> celulas = {
      {QStringLiteral("12/03/2024"), Qt::AlignLeft | Qt::AlignVCenter},
      {QStringLiteral("texto longo demais para a coluna"), Qt::AlignLeft | Qt::AlignVCenter},  // cut short
      {QStringLiteral("ABC-1234"), Qt::AlignLeft | Qt::AlignBottom},
      {QStringLiteral("R$ 1.234,56"), Qt::AlignHCenter | Qt::AlignTop},
      {QStringLiteral("Ávila Ção"), Qt::AlignCenter},
      {QStringLiteral("duas") + QChar::LineSeparator + QStringLiteral("linhas"), Qt::AlignLeft | Qt::AlignVCenter},
      {QString(), Qt::AlignLeft | Qt::AlignVCenter},
      {QStringLiteral("VW Gol 1.0"), Qt::AlignRight | Qt::AlignVCenter},
  };
  QFont negrito(QStringLiteral("Tahoma"));
  negrito.setPointSizeF(9.75);
  negrito.setBold(true);
  for (const QFont* fonte : {static_cast<const QFont*>(nullptr), static_cast<const QFont*>(&negrito)}) {
    SCOPED_TRACE(fonte ? "bold Tahoma" : "default font");
    QStandardItemModel m(14, static_cast<int>(celulas.size()));
    for (int r = 0; r < m.rowCount(); ++r)
      for (int c = 0; c < m.columnCount(); ++c) {
        const Celula& k = celulas[static_cast<size_t>((r + c) % static_cast<int>(celulas.size()))];
        auto* item = new QStandardItem(k.texto);
        item->setTextAlignment(k.alinhamento);
        m.setItem(r, c, item);
      }
    std::unique_ptr<QTableView> padrao(Grade(&m, fonte));
    std::unique_ptr<QTableView> nosso(Grade(&m, fonte));
    nosso->setItemDelegate(new DelegadoTexto(nosso.get()));
    for (QTableView* t : {padrao.get(), nosso.get()}) {
      t->show();
      QApplication::setActiveWindow(t);
      t->setFocus();
      QApplication::processEvents();
      t->setCurrentIndex(m.index(2, 3));  // a selected row and the focus frame on one cell
    }
    // Active and focused, then inactive.
    EXPECT_EQ(Pinta(padrao.get()), Pinta(nosso.get()));
    padrao->clearFocus();
    nosso->clearFocus();
    padrao->setEnabled(false);
    nosso->setEnabled(false);
    EXPECT_EQ(Pinta(padrao.get()), Pinta(nosso.get()));
  }
}

TEST(DelegadoTexto, DrawsATableWidgetAndAListAsTheStandardDelegate) {
  Janelas::InstalaEstilo();
  auto preenche = [](QTableWidget* t) {
    t->setColumnCount(3);
    t->setRowCount(4);
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 3; ++c) {
        // Word wrap is on in a QTableWidget: a long text goes on several lines.
        auto* i = new QTableWidgetItem(r == 2 && c == 0 ? QStringLiteral("um texto que não cabe numa linha só")
                                                        : QStringLiteral("%1-%2 ção").arg(r).arg(c));
        if (c == 1) i->setTextAlignment(Qt::AlignCenter);
        t->setItem(r, c, i);
      }
    t->verticalHeader()->hide();
    t->setRowHeight(2, 40);
    t->resize(400, 160);
    t->show();
  };
  QTableWidget padrao, nosso;
  nosso.setItemDelegate(new DelegadoTexto(&nosso));
  preenche(&padrao);
  preenche(&nosso);
  padrao.setCurrentCell(1, 1);
  nosso.setCurrentCell(1, 1);
  EXPECT_EQ(Pinta(&padrao), Pinta(&nosso));

  QListWidget lista1, lista2;
  lista2.setItemDelegate(new DelegadoTexto(&lista2));
  for (QListWidget* l : {&lista1, &lista2}) {
    l->addItems({QStringLiteral("1"), QStringLiteral("22"), QStringLiteral("333")});
    l->resize(120, 100);
    l->show();
    l->setCurrentRow(1);
  }
  EXPECT_EQ(Pinta(&lista1), Pinta(&lista2));
}
}  // namespace

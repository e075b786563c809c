#pragma once
// The model behind the query screen's grid: a heading row, the rows of the
// list (kept as the batches the database gave, written as text only when
// shown, so tens of thousands of rows cost little) and one empty row at the
// end.
//
// Column alignments belong to the grid, not to a list: a list that does not
// set a column's alignment leaves the one the column had.
#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

#include "ListasConsulta.h"

class GradeConsulta : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit GradeConsulta(QObject* pai = nullptr);

  // Clears the grid and sets the columns (headings, formats, the alignments
  // they give); no rows but the empty one.
  void Reinicia(const std::vector<ListasConsulta::Coluna>& colunas);
  // Appends a batch of rows above the empty last row, taking it over.
  void Acrescenta(ListasConsulta::Lote&& lote);

  // As the old grid counted: row 0 the headings, rows 1 to n the records, row
  // n + 1 the empty one.
  int Rows() const { return quantidade_ + 2; }
  int Cols() const { return static_cast<int>(colunas_.size()); }
  QString TextMatrix(int linha, int coluna) const;
  int Quantidade() const { return quantidade_; }
  // 1, 2 or 3 as the old grid's alignments; 0 where none was ever set.
  int ColAlignment(int coluna) const;

  int rowCount(const QModelIndex& pai = {}) const override;
  int columnCount(const QModelIndex& pai = {}) const override;
  QVariant data(const QModelIndex& i, int papel) const override;
  QVariant headerData(int secao, Qt::Orientation o, int papel) const override;

 private:
  std::vector<ListasConsulta::Coluna> colunas_;
  std::vector<int> alinhamentos_;  // kept from list to list
  // The value of record `linha` (0 for the first) in column `coluna`.
  QVariant Valor(int linha, int coluna) const;
  std::vector<ListasConsulta::Lote> lotes_;
  std::vector<int> inicios_;  // each batch's first record
  int quantidade_ = 0;
};

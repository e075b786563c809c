/*
 * Keeps a query's records as the batches the reader filled, with each batch's first record number
 * in a sorted vector. Reinicia sets the columns and drops every row; Acrescenta then appends
 * batches under Qt's insert signals. TextMatrix and data find a record's batch by binary search
 * and turn its raw value into text only when asked, through ListasConsulta::Texto and the column's
 * format.
 */
#include "GradeConsulta.h"

#include <algorithm>

GradeConsulta::GradeConsulta(QObject* pai) : QAbstractTableModel(pai) {}

void GradeConsulta::Reinicia(const std::vector<ListasConsulta::Coluna>& colunas) {
  beginResetModel();
  colunas_ = colunas;
  lotes_.clear();
  inicios_.clear();
  quantidade_ = 0;
  // Alignments only grow, and a zero leaves the old value: a column given 3 by one list keeps 3
  // under a list that gives 0.
  if (alinhamentos_.size() < colunas_.size()) alinhamentos_.resize(colunas_.size(), 0);
  for (size_t i = 0; i < colunas_.size(); ++i)
    if (colunas_[i].alinhamento) alinhamentos_[i] = colunas_[i].alinhamento;
  endResetModel();
}

void GradeConsulta::Acrescenta(ListasConsulta::Lote&& lote) {
  const int n = lote.Linhas();
  // An empty batch adds no row, and beginInsertRows needs its last row at or after its first.
  if (n == 0) return;
  beginInsertRows({}, quantidade_, quantidade_ + n - 1);
  inicios_.push_back(quantidade_);
  lotes_.push_back(std::move(lote));
  quantidade_ += n;
  endInsertRows();
}

QVariant GradeConsulta::Valor(int linha, int coluna) const {
  // The batch before the first start above the record holds it. Starts 0, 500 and 1000 with record
  // 730 give batch 1, offset 230; with no batch the index is -1.
  const auto i = std::upper_bound(inicios_.begin(), inicios_.end(), linha) - inicios_.begin() - 1;
  if (i < 0) return {};
  return lotes_[static_cast<size_t>(i)].Valor(linha - inicios_[static_cast<size_t>(i)], coluna);
}

QString GradeConsulta::TextMatrix(int linha, int coluna) const {
  if (coluna < 0 || coluna >= Cols()) return {};
  if (linha == 0) return colunas_[coluna].titulo;
  if (linha < 1 || linha > quantidade_) return {};
  return ListasConsulta::Texto(Valor(linha - 1, coluna), colunas_[coluna].formato);
}

int GradeConsulta::ColAlignment(int coluna) const {
  return coluna >= 0 && coluna < static_cast<int>(alinhamentos_.size()) ? alinhamentos_[coluna] : 0;
}

int GradeConsulta::rowCount(const QModelIndex& pai) const {
  return pai.isValid() ? 0 : quantidade_ + 1;
}
int GradeConsulta::columnCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : Cols(); }

QVariant GradeConsulta::data(const QModelIndex& i, int papel) const {
  if (!i.isValid()) return {};
  // The view shows the headings in its header, so its row r is TextMatrix row r + 1, and its last
  // row, quantidade_, is the empty one.
  if (papel == Qt::DisplayRole) return TextMatrix(i.row() + 1, i.column());
  if (papel == Qt::TextAlignmentRole) {
    switch (ColAlignment(i.column())) {
      case 1: return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
      case 2: return QVariant::fromValue(Qt::AlignLeft | Qt::AlignBottom);
      case 3: return QVariant::fromValue(Qt::AlignHCenter | Qt::AlignTop);
      default: return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    }
  }
  return {};
}

QVariant GradeConsulta::headerData(int secao, Qt::Orientation o, int papel) const {
  if (o == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 && secao < Cols()) return colunas_[secao].titulo;
  return QAbstractTableModel::headerData(secao, o, papel);
}

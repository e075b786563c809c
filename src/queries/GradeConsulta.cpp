#include "GradeConsulta.h"

#include <iterator>

GradeConsulta::GradeConsulta(QObject* pai) : QAbstractTableModel(pai) {}

void GradeConsulta::Reinicia(const std::vector<ListasConsulta::Coluna>& colunas) {
  beginResetModel();
  colunas_ = colunas;
  linhas_.clear();
  if (alinhamentos_.size() < colunas_.size()) alinhamentos_.resize(colunas_.size(), 0);
  for (size_t i = 0; i < colunas_.size(); ++i)
    if (colunas_[i].alinhamento) alinhamentos_[i] = colunas_[i].alinhamento;
  endResetModel();
}

void GradeConsulta::Acrescenta(std::vector<std::vector<QVariant>>::iterator de,
                               std::vector<std::vector<QVariant>>::iterator ate) {
  if (de == ate) return;
  const int primeira = static_cast<int>(linhas_.size());
  beginInsertRows({}, primeira, primeira + static_cast<int>(ate - de) - 1);
  linhas_.insert(linhas_.end(), std::make_move_iterator(de), std::make_move_iterator(ate));
  endInsertRows();
}

QString GradeConsulta::TextMatrix(int linha, int coluna) const {
  if (coluna < 0 || coluna >= Cols()) return {};
  if (linha == 0) return colunas_[coluna].titulo;
  if (linha < 1 || linha > static_cast<int>(linhas_.size())) return {};
  const auto& l = linhas_[linha - 1];
  return coluna < static_cast<int>(l.size()) ? ListasConsulta::Texto(l[coluna], colunas_[coluna].formato) : QString();
}

int GradeConsulta::ColAlignment(int coluna) const {
  return coluna >= 0 && coluna < static_cast<int>(alinhamentos_.size()) ? alinhamentos_[coluna] : 0;
}

int GradeConsulta::rowCount(const QModelIndex& pai) const {
  return pai.isValid() ? 0 : static_cast<int>(linhas_.size()) + 1;
}
int GradeConsulta::columnCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : Cols(); }

QVariant GradeConsulta::data(const QModelIndex& i, int papel) const {
  if (!i.isValid()) return {};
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

#pragma once
// Draws the cells of a grid of plain texts as the standard delegate does,
// laying each text out once. The style lays a cell's text out three times
// (to size it, to see whether it must be cut short, to draw it), which on a
// grid of a few hundred cells is most of the window's first paint. A cell
// the short way cannot draw exactly as the style would (an icon, a check
// box, a text cut short or on several lines, the focus frame, an edited
// cell, a list whose text rectangle follows the text's size) is drawn by
// the standard delegate.
#include <QStyledItemDelegate>

class DelegadoTexto : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* pintor, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;
};

/*
 * Paints a plain-text view item by laying its text out once with QTextLayout and letting the style
 * draw everything else. Items the style would draw differently from a single laid-out line go to
 * QStyledItemDelegate::paint instead. These are items that are empty, have an icon or check box,
 * have focus or are being edited, or whose text wraps or does not fit.
 */
#include "DelegadoTexto.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

void DelegadoTexto::paint(QPainter* pintor, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const {
  QStyleOptionViewItem o = opcao;
  initStyleOption(&o, indice);
  const QWidget* w = o.widget;
  QStyle* estilo = w ? w->style() : QApplication::style();
  const QStyleOptionViewItem::ViewItemFeatures fora =
      QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration;
  // In each of these cases the style's own drawing differs from one laid-out line, so the base
  // delegate paints the item.
  if (o.text.isEmpty() || (o.features & fora) || !o.showDecorationSelected ||
      (o.state & (QStyle::State_HasFocus | QStyle::State_Editing))) {
    QStyledItemDelegate::paint(pintor, opcao, indice);
    return;
  }
  // The text laid out once, as the style lays it out to draw it.
  const int margem = estilo->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
  // The text rectangle is asked for on a copy without text, so the style places it without laying
  // the text out itself.
  QStyleOptionViewItem semTexto = o;
  semTexto.text.clear();
  const QRect area = estilo->subElementRect(QStyle::SE_ItemViewItemText, &semTexto, w);
  const QRect r = area.adjusted(margem, 0, -margem, 0);
  QTextOption opcoes;
  opcoes.setWrapMode(o.features & QStyleOptionViewItem::WrapText ? QTextOption::WordWrap : QTextOption::ManualWrap);
  opcoes.setTextDirection(o.direction);
  opcoes.setAlignment(QStyle::visualAlignment(o.direction, o.displayAlignment));
  QTextLayout layout(o.text, o.font);
  layout.setTextOption(opcoes);
  layout.beginLayout();
  QTextLine linha = layout.createLine();
  bool simples = linha.isValid();
  if (simples) {
    linha.setLineWidth(r.width());
    linha.setPosition(QPointF(0, 0));
    // The short way is taken only when the first line holds the whole text within the width. With
    // a width of 100 and a natural width of 101, the base delegate paints it, as the style would
    // cut the text short.
    simples = linha.textLength() == o.text.size() && linha.naturalTextWidth() <= r.width();
  }
  const bool outra = simples && layout.createLine().isValid();
  layout.endLayout();
  if (!simples || outra) {
    QStyledItemDelegate::paint(pintor, opcao, indice);
    return;
  }
  // The background, the selection and every other part but the text, by
  // the style itself.
  estilo->drawControl(QStyle::CE_ItemViewItem, &semTexto, pintor, w);
  pintor->save();
  pintor->setClipRect(o.rect);
  QPalette::ColorGroup grupo = o.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
  // An enabled item in an inactive window takes the Inactive colours.
  if (grupo == QPalette::Normal && !(o.state & QStyle::State_Active)) grupo = QPalette::Inactive;
  pintor->setPen(o.palette.color(grupo, o.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
  const int altura = static_cast<int>(linha.height());
  const QRect alinhado = QStyle::alignedRect(o.direction, o.displayAlignment, QSize(r.width(), altura), r);
  layout.draw(pintor, QPointF(r.x(), alinhado.y()));
  pintor->restore();
}

#include "app/widgets/group_list/group_list_item.h"

#include <QWidget>

namespace qorvi::ui {

GroupListItem::~GroupListItem() = default;

void GroupListItem::paint(QPainter& /*painter*/, const QRect& /*rect*/, const QWidget& /*list*/) const {}

void GroupListItem::tap(QPoint /*pos*/) {}

PaintedGroupItem::PaintedGroupItem(int height, Paint paint, Tap tap)
    : _height(height), _paint(std::move(paint)), _tap(std::move(tap)) {}

void PaintedGroupItem::paint(QPainter& painter, const QRect& rect, const QWidget& list) const {
  if (_paint) _paint(painter, rect, list);
}

void PaintedGroupItem::tap(QPoint pos) {
  if (_tap) _tap(pos);
}

WidgetGroupItem::WidgetGroupItem(int height, QWidget* widget) : _height(height), _widget(widget) {
  if (_widget) _widget->hide();
}

WidgetGroupItem::~WidgetGroupItem() { delete _widget.data(); }

}  // namespace qorvi::ui

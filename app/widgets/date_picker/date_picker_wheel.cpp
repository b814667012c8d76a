#include "app/widgets/date_picker/date_picker_wheel.h"

#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

namespace qorvi::ui {

DatePickerWheel::DatePickerWheel(int itemCount, qreal itemExtent, ItemText text, QWidget* parent)
    : QWidget(parent), _count(std::max(0, itemCount)), _extent(itemExtent > 0 ? itemExtent : 1), _text(std::move(text)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

int DatePickerWheel::selectedItem() const {
  if (_count <= 0) return 0;
  return std::clamp(int(std::lround(_offset / _extent)), 0, _count - 1);
}

void DatePickerWheel::setItemCount(int count) {
  _count = std::max(0, count);
  _offset = std::clamp(_offset, 0.0, maxOffset());
  _reported = selectedItem();
  update();
}

void DatePickerWheel::jumpToItem(int index) {
  _offset = std::clamp(index * _extent, 0.0, maxOffset());
  _reported = selectedItem();
  update();
}

void DatePickerWheel::setColors(const QColor& background, const QColor& text) {
  _background = background;
  _textColor = text;
  update();
}

void DatePickerWheel::setTextFont(const QFont& font) {
  _font = font;
  update();
}

QRectF DatePickerWheel::itemRect(int index) const {
  const qreal top = height() / 2.0 - _extent / 2.0 + index * _extent - _offset;
  return QRectF(0, top, width(), _extent);
}

void DatePickerWheel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), _background);
  if (_count <= 0) return;
  const qreal fade = theme::AppTheme::of(this).styles().datePicker.fadePerItem;
  p.setFont(_font);
  const int centre = selectedItem();
  const int reach = int(std::ceil(height() / _extent / 2.0)) + 1;
  for (int i = std::max(0, centre - reach); i <= std::min(_count - 1, centre + reach); ++i) {
    const QRectF box = itemRect(i);
    if (!box.intersects(QRectF(rect()))) continue;
    const qreal distance = std::abs(box.center().y() - height() / 2.0) / _extent;
    QColor color = _textColor;
    color.setAlphaF(float(color.alphaF() * std::max(0.15, 1.0 - fade * distance)));
    p.setPen(color);
    p.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, _text ? _text(i) : QString::number(i));
  }
}

void DatePickerWheel::scrollTo(qreal offset) {
  _offset = std::clamp(offset, 0.0, maxOffset());
  update();
  const int now = selectedItem();
  if (now != _reported) {
    _reported = now;
    Q_EMIT selectedItemChanged(now);
  }
}

void DatePickerWheel::snap() { scrollTo(selectedItem() * _extent); }

void DatePickerWheel::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  event->accept();
  _dragging = true;
  _lastY = event->position().y();
}

void DatePickerWheel::mouseMoveEvent(QMouseEvent* event) {
  if (!_dragging) return;
  const qreal y = event->position().y();
  scrollTo(_offset - (y - _lastY));
  _lastY = y;
}

void DatePickerWheel::mouseReleaseEvent(QMouseEvent* event) {
  if (!_dragging || event->button() != Qt::LeftButton) return;
  _dragging = false;
  snap();
}

void DatePickerWheel::wheelEvent(QWheelEvent* event) {
  event->accept();
  // One item per notch (120 units), kept across the small steps of a trackpad.
  _wheelRemainder += event->angleDelta().y();
  const int steps = int(_wheelRemainder / 120);
  if (steps == 0) return;
  _wheelRemainder -= steps * 120;
  scrollTo((selectedItem() - steps) * _extent);
}

}  // namespace qorvi::ui

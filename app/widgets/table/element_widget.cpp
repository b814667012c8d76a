#include "app/widgets/table/element_widget.h"

#include "app_theme/app_theme.h"

#include <QMouseEvent>
#include <QPainter>

namespace qorvi::table {

ElementWidget::ElementWidget(std::shared_ptr<const CellElement> element, QWidget* parent)
    : QWidget(parent), _element(std::move(element)) {
  setMouseTracking(true);
  theme::AppTheme::repaintOnChange(this);
}

void ElementWidget::setElement(std::shared_ptr<const CellElement> element) {
  _element = std::move(element);
  update();
}

void ElementWidget::paintEvent(QPaintEvent*) {
  if (!_element) return;
  QPainter p(this);
  const auto& appTheme = theme::AppTheme::of(this);
  CellPaintState state;
  state.palette = &appTheme.color();
  state.styles = &appTheme.styles();
  state.font = &appTheme.font();
  state.hoveredPart = _hoveredPart;
  state.pressed = _pressedPart >= -1;
  _element->paint(p, QRectF(rect()), state);
}

void ElementWidget::mouseMoveEvent(QMouseEvent* event) {
  const int part = _element ? _element->hitPart(QRectF(rect()), event->position()) : -1;
  if (part != _hoveredPart) {
    _hoveredPart = part;
    const auto c = part >= 0 && _element ? _element->cursor(part) : std::nullopt;
    if (c) {
      setCursor(*c);
    } else {
      unsetCursor();
    }
    update();
  }
}

void ElementWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !_element) {
    event->ignore();
    return;
  }
  _pressedPart = _element->hitPart(QRectF(rect()), event->position());
  update();
}

void ElementWidget::mouseReleaseEvent(QMouseEvent* event) {
  const int pressed = std::exchange(_pressedPart, -2);
  if (event->button() != Qt::LeftButton || pressed < -1 || !_element) return;
  update();
  const int part = _element->hitPart(QRectF(rect()), event->position());
  if (part == pressed && rect().contains(event->position().toPoint()) && onClick) onClick(part);
}

void ElementWidget::leaveEvent(QEvent*) {
  if (_hoveredPart != -1) {
    _hoveredPart = -1;
    unsetCursor();
    update();
  }
}

}  // namespace qorvi::table

#include "app/widgets/layout/left_center_right_layout.h"

#include <cmath>

namespace qorvi::ui {

LeftCenterRightLayout::LeftCenterRightLayout(QWidget* left, QWidget* center, QWidget* right, Options options,
                                             QWidget* parent)
    : QWidget(parent), _left(left), _center(center), _right(right), _options(options) {
  for (QWidget* pane : {left, center, right}) {
    if (pane) pane->setParent(this);
  }
  place();
}

std::pair<qreal, qreal> LeftCenterRightLayout::paneWidths(qreal available, const Options& options) {
  qreal a = options.showLeft ? options.leftWidth : 0;
  qreal b = options.showRight ? options.rightWidth : 0;
  if (std::isfinite(available) && available < a + b && a + b > 0) {
    const qreal sum = a + b;
    a = a * available / sum;
    b = b * available / sum;
  }
  return {a, b};
}

void LeftCenterRightLayout::setShowLeft(bool show) {
  _options.showLeft = show;
  place();
}

void LeftCenterRightLayout::setShowRight(bool show) {
  _options.showRight = show;
  place();
}

QSize LeftCenterRightLayout::sizeHint() const {
  const QSize center = _center ? _center->sizeHint() : QSize(0, 0);
  const auto [a, b] = paneWidths(std::numeric_limits<qreal>::infinity(), _options);
  return QSize(int(std::ceil(a + b)) + std::max(0, center.width()), std::max(0, center.height()));
}

void LeftCenterRightLayout::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

void LeftCenterRightLayout::place() {
  const auto [a, b] = paneWidths(width(), _options);
  const int h = height();
  // Pane edges are rounded once, so the three always meet without a gap.
  const int leftEdge = int(std::lround(a));
  const int rightEdge = std::max(leftEdge, width() - int(std::lround(b)));
  if (_left) {
    _left->setVisible(_options.showLeft);
    _left->setGeometry(0, 0, leftEdge, h);
  }
  if (_center) _center->setGeometry(leftEdge, 0, rightEdge - leftEdge, h);
  if (_right) {
    _right->setVisible(_options.showRight);
    _right->setGeometry(rightEdge, 0, width() - rightEdge, h);
  }
}

}  // namespace qorvi::ui

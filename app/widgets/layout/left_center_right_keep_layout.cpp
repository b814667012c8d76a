#include "app/widgets/layout/left_center_right_keep_layout.h"

#include <cmath>

namespace qorvi::ui {

LeftCenterRightKeepLayout::LeftCenterRightKeepLayout(QWidget* left, QList<QWidget*> centerChildren,
                                                     QList<QWidget*> rightChildren, Options options, QWidget* parent)
    : QWidget(parent), _left(left), _options(options) {
  // Stacking follows creation: left, then the right children, then the centre on top.
  if (left) left->setParent(this);
  for (QWidget* w : rightChildren) {
    w->setParent(this);
    _right.append(w);
  }
  for (QWidget* w : centerChildren) {
    w->setParent(this);
    _center.append(w);
  }
  place();
}

void LeftCenterRightKeepLayout::setShowLeft(bool show) {
  _options.showLeft = show;
  place();
}

void LeftCenterRightKeepLayout::setShowRight(bool show) {
  _options.showRight = show;
  place();
}

QRect LeftCenterRightKeepLayout::leftRect() const {
  return QRect(0, 0, int(std::lround(_options.leftWidth)), height());
}

QRect LeftCenterRightKeepLayout::rightRect() const {
  const int w = int(std::lround(_options.rightWidth));
  return QRect(width() - w, 0, w, height());
}

QRect LeftCenterRightKeepLayout::centerRect() const {
  const int left = _options.showLeft ? int(std::lround(_options.leftWidth)) : 0;
  const int right = _options.showRight ? int(std::lround(_options.rightWidth)) : 0;
  return QRect(left, 0, std::max(0, width() - left - right), height());
}

void LeftCenterRightKeepLayout::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

void LeftCenterRightKeepLayout::place() {
  if (_left) {
    _left->setGeometry(leftRect());
    _left->show();
  }
  for (const auto& w : _right) {
    if (w) w->setGeometry(rightRect());
  }
  for (const auto& w : _center) {
    if (!w) continue;
    w->setGeometry(centerRect());
    w->raise();
  }
}

}  // namespace qorvi::ui

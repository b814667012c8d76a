#include "app/widgets/layout/divided.h"

#include "app/widgets/layout/simple_divider.h"

#include <cmath>

namespace qorvi::ui {

Divided::Divided(QWidget* child, Options options, QWidget* parent)
    : QWidget(parent), _child(child), _options(std::move(options)) {
  if (child) child->setParent(this);
  if (_options.showDivider) {
    ThemedColor color =
        _options.color.isSet() ? _options.color : ThemedColor::named(theme::ColorType::primaryDivider);
    _divider = new SimpleDivider(core::SimpleDividerDirection::horizontal, _options.thickness, _options.padding,
                                 std::move(color), this);
  }
  place();
}

QMargins Divided::childInset() const {
  if (!_options.inset) return {};
  const int t = int(std::ceil(_options.thickness));
  if (_options.alignment & Qt::AlignTop) return QMargins(0, t, 0, 0);
  if (_options.alignment & Qt::AlignBottom) return QMargins(0, 0, 0, t);
  return {};
}

QSize Divided::sizeHint() const {
  const QMargins m = childInset();
  const QSize child = _child ? _child->sizeHint() : QSize(0, 0);
  return child.grownBy(m);
}

QSize Divided::minimumSizeHint() const {
  const QSize child = _child ? _child->minimumSizeHint() : QSize(0, 0);
  return child.grownBy(childInset());
}

void Divided::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

void Divided::place() {
  if (_child) _child->setGeometry(rect().marginsRemoved(childInset()));
  if (!_divider) return;
  const int h = _divider->height();
  int y = 0;
  if (_options.alignment & Qt::AlignBottom) {
    y = height() - h;
  } else if (!(_options.alignment & Qt::AlignTop)) {
    y = (height() - h) / 2;
  }
  _divider->setGeometry(0, y, width(), h);
  _divider->raise();
}

}  // namespace qorvi::ui

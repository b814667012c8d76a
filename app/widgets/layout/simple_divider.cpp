#include "app/widgets/layout/simple_divider.h"

#include "app_theme/app_theme.h"

#include <QPainter>
#include <cmath>

namespace qorvi::ui {

SimpleDivider::SimpleDivider(core::SimpleDividerDirection direction, qreal thickness, QMarginsF margin,
                             ThemedColor color, QWidget* parent)
    : QWidget(parent), _direction(direction), _thickness(thickness), _margin(margin), _color(std::move(color)) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  if (_direction == core::SimpleDividerDirection::horizontal) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(std::max(1, int(std::ceil(_thickness))));
  } else {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    setFixedWidth(std::max(1, int(std::ceil(_thickness))));
  }
  theme::AppTheme::repaintOnChange(this);
}

QMarginsF SimpleDivider::effectiveMargin() const {
  if (_direction == core::SimpleDividerDirection::horizontal) {
    return QMarginsF(_margin.left(), 0, _margin.right(), 0);
  }
  return QMarginsF(0, _margin.top(), 0, _margin.bottom());
}

QRectF SimpleDivider::lineRect() const {
  const QMarginsF m = effectiveMargin();
  if (_direction == core::SimpleDividerDirection::horizontal) {
    return QRectF(m.left(), 0, std::max(0.0, width() - m.left() - m.right()), _thickness);
  }
  return QRectF(0, m.top(), _thickness, std::max(0.0, height() - m.top() - m.bottom()));
}

QColor SimpleDivider::colorNow() const {
  const theme::AppTheme& theme = theme::AppTheme::of(this);
  return _color.isSet() ? _color.resolve(theme) : theme.color().primaryDivider;
}

QSize SimpleDivider::sizeHint() const {
  const QMarginsF m = effectiveMargin();
  const int t = std::max(1, int(std::ceil(_thickness)));
  if (_direction == core::SimpleDividerDirection::horizontal) return QSize(int(std::ceil(m.left() + m.right())), t);
  return QSize(t, int(std::ceil(m.top() + m.bottom())));
}

void SimpleDivider::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, _thickness != std::floor(_thickness));
  p.fillRect(lineRect(), colorNow());
}

SimpleDivider* qorvDivider(QWidget* parent) {
  return new SimpleDivider(core::SimpleDividerDirection::horizontal, 0.5, {},
                           ThemedColor::named(theme::ColorType::primaryDivider), parent);
}

}  // namespace qorvi::ui

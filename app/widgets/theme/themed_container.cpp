#include "app/widgets/theme/themed_container.h"

#include "app_theme/app_theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace qorvi::ui {

ThemedContainer::ThemedContainer(theme::BackgroundType background, QWidget* child, Options options, QWidget* parent)
    : QWidget(parent), _background(background), _child(child), _options(std::move(options)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(_options.margin + _options.padding);
  layout->setSpacing(0);
  if (_child != nullptr) layout->addWidget(_child);
  if (_options.width) setFixedWidth(*_options.width);
  if (_options.height) setFixedHeight(*_options.height);
  theme::AppTheme::repaintOnChange(this);
}

BoxDecoration ThemedContainer::effectiveDecoration() const {
  BoxDecoration d = _options.decoration.value_or(BoxDecoration{});
  d.color = theme::backgroundColor(_background, theme::AppTheme::of(this).color());
  return d;
}

void ThemedContainer::paintEvent(QPaintEvent*) {
  const BoxDecoration d = effectiveDecoration();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, d.radius > 0);
  const QRectF box = QRectF(rect()).marginsRemoved(_options.margin.toMarginsF());
  const qreal inset = d.borderWidth / 2;
  const QRectF shape = box.adjusted(inset, inset, -inset, -inset);
  QPainterPath path;
  path.addRoundedRect(shape, d.radius, d.radius);
  p.fillPath(path, *d.color);
  if (d.borderWidth > 0 && d.borderColor.isValid()) {
    p.setPen(QPen(d.borderColor, d.borderWidth));
    p.drawPath(path);
  }
}

void ThemedContainer::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (!_options.clip) return;
  // Children are cut to the box's shape.
  const qreal radius = _options.decoration ? _options.decoration->radius : 0;
  QPainterPath path;
  path.addRoundedRect(QRectF(rect()).marginsRemoved(_options.margin.toMarginsF()), radius, radius);
  setMask(QRegion(path.toFillPolygon().toPolygon()));
}

}  // namespace qorvi::ui

#include "app/widgets/focus/focus_border_widget.h"

#include "app_theme/app_theme.h"

#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

namespace qorvi::ui {

FocusBorderWidget::FocusBorderWidget(QWidget* child, qreal radius, qreal spacing, qreal borderWidth, QWidget* parent)
    : QWidget(parent), _child(child), _radius(radius), _borderWidth(borderWidth) {
  auto* layout = new QVBoxLayout(this);
  const int inset = int(std::ceil(spacing + borderWidth));
  layout->setContentsMargins(inset, inset, inset, inset);
  layout->setSpacing(0);
  if (child) layout->addWidget(child);
  theme::AppTheme::repaintOnChange(this);
}

void FocusBorderWidget::setFocused(bool focused) {
  if (_focused == focused) return;
  _focused = focused;
  update();
}

QColor FocusBorderWidget::borderColor() const {
  return _focused ? theme::AppTheme::of(this).color().secondary : QColor(Qt::transparent);
}

void FocusBorderWidget::paintEvent(QPaintEvent*) {
  if (!_focused) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPen pen(borderColor());
  pen.setWidthF(_borderWidth);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  const qreal half = _borderWidth / 2.0;
  p.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), _radius, _radius);
}

}  // namespace qorvi::ui

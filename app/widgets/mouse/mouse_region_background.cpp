#include "app/widgets/mouse/mouse_region_background.h"

#include "app_theme/app_theme.h"

#include <QPainter>

namespace qorvi::ui {

MouseRegionBackground::MouseRegionBackground(QWidget* child, ThemedColor color, ThemedColor hoverColor, qreal radius,
                                             QWidget* parent)
    : MouseRegion(child, parent), _color(std::move(color)), _hoverColor(std::move(hoverColor)), _radius(radius) {
  setCursor(Qt::PointingHandCursor);
  theme::AppTheme::repaintOnChange(this);
}

QColor MouseRegionBackground::currentColor() const {
  return (isHovered() ? _hoverColor : _color).resolve(theme::AppTheme::of(this));
}

void MouseRegionBackground::paintEvent(QPaintEvent*) {
  const QColor color = currentColor();
  if (!color.isValid() || color.alpha() == 0) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, _radius > 0);
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawRoundedRect(QRectF(rect()), _radius, _radius);
}

}  // namespace qorvi::ui

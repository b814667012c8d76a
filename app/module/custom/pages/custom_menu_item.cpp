#include "app/module/custom/pages/custom_menu_item.h"

#include "app_theme/svg_icon.h"

#include <QMouseEvent>
#include <QPainter>

namespace qorvi::module::custom {

CustomMenuItem::CustomMenuItem(CustomMenuInfo info, QWidget* parent) : QWidget(parent) { setInfo(std::move(info)); }

void CustomMenuItem::setInfo(CustomMenuInfo info) {
  _info = std::move(info);
  const int side = qCeil(_info.size);
  setFixedSize(side, side);
  if (_info.action) setCursor(Qt::PointingHandCursor);
  else unsetCursor();
  update();
}

QColor CustomMenuItem::currentColor() const { return _info.color ? _info.color(this) : QColor(); }

QSize CustomMenuItem::sizeHint() const { return QSize(qCeil(_info.size), qCeil(_info.size)); }

void CustomMenuItem::paintEvent(QPaintEvent*) {
  QPainter p(this);
  theme::paintTintedSvg(p, QRectF(0, 0, _info.size, _info.size), _info.icon, currentColor());
}

void CustomMenuItem::mousePressEvent(QMouseEvent* event) {
  _pressed = _info.action && event->button() == Qt::LeftButton;
  if (!_pressed) QWidget::mousePressEvent(event);
}

void CustomMenuItem::mouseReleaseEvent(QMouseEvent* event) {
  const bool tap = _pressed && rect().contains(event->position().toPoint());
  _pressed = false;
  if (tap) {
    _info.action(this);
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

}  // namespace qorvi::module::custom

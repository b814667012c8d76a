#include "app/widgets/button/checker.h"

#include "app_theme/app_theme.h"
#include "app_theme/svg_icon.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <utility>

namespace qorvi::ui {

Checker::Checker(bool value, std::function<void(bool)> onChanged, qreal size, QWidget* parent)
    : QWidget(parent), _value(value), _onChanged(std::move(onChanged)), _size(size) {
  theme::AppTheme::repaintOnChange(this);
}

void Checker::setValue(bool value) {
  if (_value == value) return;
  _value = value;
  update();
}

QColor Checker::tintNow() const { return _value ? QColor() : theme::AppTheme::of(this).color().remarksText; }

QSize Checker::sizeHint() const {
  const int side = int(std::ceil(_size));
  return QSize(side, side);
}

void Checker::mousePressEvent(QMouseEvent* event) {
  _down = event->button() == Qt::LeftButton;
  event->ignore();  // what lies beneath takes the click too
}

void Checker::mouseReleaseEvent(QMouseEvent* event) {
  const bool tapped = std::exchange(_down, false) && event->button() == Qt::LeftButton &&
                      rect().contains(event->position().toPoint());
  if (tapped && _onChanged) _onChanged(_value);
  event->ignore();
}

void Checker::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box((width() - _size) / 2.0, (height() - _size) / 2.0, _size, _size);
  theme::paintTintedSvg(p, box, theme::assetFile(iconPath()), tintNow());
}

}  // namespace qorvi::ui

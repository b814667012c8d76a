#include "app/module/utils/finance/custom_segment.h"

#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"

#include <QMouseEvent>
#include <QPainter>

namespace qorvi::module::finance {

namespace {

constexpr qreal kSelectedFillOpacity = 0.05;
constexpr int kTitlePixelSize = 12;

}  // namespace

CustomSegment::CustomSegment(QStringList titles, int selected, std::function<void(int)> onChanged, QWidget* parent)
    : QWidget(parent), _titles(std::move(titles)), _selected(selected), _onChanged(std::move(onChanged)) {
  setCursor(Qt::PointingHandCursor);
  (void)theme::AppTheme::repaintOnChange(this);
}

void CustomSegment::setTitles(QStringList titles) {
  _titles = std::move(titles);
  update();
}

void CustomSegment::setSelected(int index) {
  if (index == _selected) return;
  _selected = index;
  update();
}

QRect CustomSegment::segmentRect(int index) const {
  if (_titles.isEmpty()) return {};
  const int count = static_cast<int>(_titles.size());
  const int left = width() * index / count;
  const int right = width() * (index + 1) / count;
  return {left, 0, right - left, height()};
}

int CustomSegment::hitTest(const QPoint& point) const {
  for (int i = 0; i < _titles.size(); ++i) {
    if (segmentRect(i).contains(point)) return i;
  }
  return -1;
}

void CustomSegment::paintEvent(QPaintEvent*) {
  const theme::CustomColor& c = theme::AppTheme::of(this).color();
  QPainter p(this);
  QFont font = p.font();
  font.setPixelSize(kTitlePixelSize);
  p.setFont(font);
  const int count = static_cast<int>(_titles.size());
  // Unselected first, so the gold border of the selected one lies on top.
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < count; ++i) {
      const bool on = i == _selected;
      if (on != (pass == 1)) continue;
      const QRect r = segmentRect(i);
      QColor fill = c.gold;
      fill.setAlphaF(kSelectedFillOpacity);
      if (on) p.fillRect(r, fill);
      p.setPen(QPen(on ? c.gold : c.primaryDivider, 1));
      p.setBrush(Qt::NoBrush);
      p.drawRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5));
      p.setPen(on ? c.gold : c.secondaryText);
      p.drawText(r, Qt::AlignCenter, _titles.at(i));
    }
  }
}

void CustomSegment::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const int index = hitTest(event->position().toPoint());
  if (index >= 0 && _onChanged) _onChanged(index);
}

}  // namespace qorvi::module::finance

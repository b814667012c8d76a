#include "app/module/utils/trade/order_list/order_filter_strip.h"

#include "app_theme/app_theme.h"
#include "app_theme/fonts.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/order_list_style.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace qorvi::module::trade::order_list {
namespace {

const theme::OrderFilterStripStyle& stripStyle() {
  static const theme::OrderFilterStripStyle s;
  return s;
}

}  // namespace

OrderFilterStrip::OrderFilterStrip(qreal maxTitleWidth, std::function<void(int)> onTap, QWidget* parent)
    : QWidget(parent), _maxTitleWidth(maxTitleWidth), _onTap(std::move(onTap)) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setFixedHeight(static_cast<int>(stripStyle().height));
  setCursor(Qt::PointingHandCursor);
  theme::AppTheme::repaintOnChange(this);
}

void OrderFilterStrip::setItems(QVector<Item> items) {
  if (items == _items) return;
  _items = std::move(items);
  update();
}

QFont OrderFilterStrip::titleFont() const {
  return theme::pcThemedFont(theme::TextStyle{.pixelSize = stripStyle().titlePx}).font(font());
}

QRectF OrderFilterStrip::itemRect(int index) const {
  if (_items.isEmpty()) return {};
  const qreal w = static_cast<qreal>(width()) / _items.size();
  return {w * index, 0, w, static_cast<qreal>(height())};
}

int OrderFilterStrip::itemAt(QPointF point) const {
  for (int i = 0; i < _items.size(); ++i) {
    if (itemRect(i).contains(point)) return i;
  }
  return -1;
}

QString OrderFilterStrip::shownTitle(int index) const {
  return QFontMetricsF(titleFont()).elidedText(_items[index].title, Qt::ElideRight, _maxTitleWidth);
}

QRectF OrderFilterStrip::titleRect(int index) const {
  const theme::OrderFilterStripStyle& s = stripStyle();
  const QFontMetricsF fm(titleFont());
  const qreal textW = std::min(_maxTitleWidth, fm.horizontalAdvance(shownTitle(index)));
  const QRectF box = itemRect(index);
  const qreal left = box.center().x() - (textW + s.arrowGap + s.arrowPx) / 2;
  const qreal h = fm.height();
  return {left, box.center().y() - h / 2, textW, h};
}

QRectF OrderFilterStrip::arrowRect(int index) const {
  const theme::OrderFilterStripStyle& s = stripStyle();
  const QRectF title = titleRect(index);
  return {title.right() + s.arrowGap, title.center().y() - s.arrowPx / 2.0, static_cast<qreal>(s.arrowPx),
          static_cast<qreal>(s.arrowPx)};
}

QColor OrderFilterStrip::itemColor(int index) const {
  const theme::OrderListColors c = theme::OrderListColors::of(theme::AppTheme::of(this).color());
  const Item& item = _items[index];
  return item.open || item.active ? c.highlight : c.secondaryText;
}

QSize OrderFilterStrip::sizeHint() const { return {360, static_cast<int>(stripStyle().height)}; }

void OrderFilterStrip::mousePressEvent(QMouseEvent* event) {
  // Taken, so the release comes back here.
  event->setAccepted(event->button() == Qt::LeftButton);
}

void OrderFilterStrip::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const int index = itemAt(event->position());
  if (index >= 0 && _onTap) _onTap(index);
}

void OrderFilterStrip::paintEvent(QPaintEvent*) {
  const theme::OrderFilterStripStyle& s = stripStyle();
  const theme::OrderListColors c = theme::OrderListColors::of(theme::AppTheme::of(this).color());
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), c.pageBackground);
  p.fillRect(QRectF(0, 0, width(), s.lineWidth), c.line);
  p.fillRect(QRectF(0, height() - s.lineWidth, width(), s.lineWidth), c.line);
  p.setFont(titleFont());
  for (int i = 0; i < _items.size(); ++i) {
    const QColor color = itemColor(i);
    p.setPen(color);
    p.drawText(titleRect(i), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shownTitle(i));
    theme::paintIconGlyph(p, arrowRect(i), _items[i].open ? theme::glyph::sortUp : theme::glyph::sortDown, s.arrowPx,
                          color);
  }
}

}  // namespace qorvi::module::trade::order_list

#include "app/module/_main/pages/navigation_bar/navigation_tab_bar.h"

#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app_theme/app_theme.h"
#include "app_theme/svg_icon.h"
#include "app_theme/veil_style.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

namespace qorvi::module::main2 {

NavigationTabBar::NavigationTabBar(std::vector<BarItem> items, std::function<void(int index)> onTap, QWidget* parent)
    : QWidget(parent), _items(std::move(items)), _onTap(std::move(onTap)) {
  setObjectName(QStringLiteral("navigation_tab_bar"));
  setFixedHeight(int(_style.barHeight));
  setCursor(Qt::PointingHandCursor);
  theme::AppTheme::repaintOnChange(this);
  l10n::L10nProvider::shared().listen(this, [this] { update(); });
}

void NavigationTabBar::setCurrentIndex(int index) {
  if (index == _current) return;
  _current = index;
  update();
}

QSize NavigationTabBar::sizeHint() const { return {int(_style.iconBoxWidth) * 4 * 3, int(_style.barHeight)}; }

QRectF NavigationTabBar::itemRect(int index) const {
  const qreal w = count() > 0 ? qreal(width()) / count() : 0;
  return {index * w, _style.shadowHeight, w, height() - _style.shadowHeight};
}

// The icon box and the label line sit together in the middle of the cell.
QRectF NavigationTabBar::iconRect(int index) const {
  const QRectF cell = itemRect(index);
  const qreal label = labelRect(index).height();
  const qreal block = _style.iconBoxHeight + _style.iconBottomMargin + label;
  return {cell.center().x() - _style.iconBoxWidth / 2, cell.top() + (cell.height() - block) / 2, _style.iconBoxWidth,
          _style.iconBoxHeight};
}

QRectF NavigationTabBar::labelRect(int index) const {
  QFont f = font();
  f.setPixelSize(_style.labelPixelSize);
  const qreal line = QFontMetricsF(f).height();
  const QRectF cell = itemRect(index);
  const qreal block = _style.iconBoxHeight + _style.iconBottomMargin + line;
  const qreal top = cell.top() + (cell.height() - block) / 2 + _style.iconBoxHeight + _style.iconBottomMargin;
  return {cell.left(), top, cell.width(), line};
}

int NavigationTabBar::hitTest(QPointF point) const {
  for (int i = 0; i < count(); ++i) {
    if (itemRect(i).contains(point)) return i;
  }
  return -1;
}

void NavigationTabBar::paintEvent(QPaintEvent*) {
  const theme::NavigationBarStyle::Colors colors = theme::NavigationBarStyle::colors(theme::AppTheme::of(this).color());
  QPainter p(this);
  QLinearGradient shadow(0, 0, 0, _style.shadowHeight);
  QColor shade = theme::veilStyle().ink;
  shade.setAlpha(0);
  shadow.setColorAt(0, shade);
  shade.setAlpha(_style.shadowAlpha);
  shadow.setColorAt(1, shade);
  p.fillRect(QRectF(0, 0, width(), _style.shadowHeight), shadow);
  p.fillRect(QRectF(0, _style.shadowHeight, width(), height() - _style.shadowHeight), colors.barBg);
  QFont f = font();
  f.setPixelSize(_style.labelPixelSize);
  p.setFont(f);
  const l10n::L10n t = l10n::L10n::of(this);
  for (int i = 0; i < count(); ++i) {
    const QColor& colour = i == _current ? colors.selected : colors.unselected;
    const QRectF box = iconRect(i);
    const QRectF icon(box.center().x() - _style.iconSize / 2, box.center().y() - _style.iconSize / 2, _style.iconSize,
                      _style.iconSize);
    theme::paintTintedSvg(p, icon, _items[i].icon, colour);
    p.setPen(colour);
    p.drawText(labelRect(i), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, _items[i].label(t));
  }
}

void NavigationTabBar::mousePressEvent(QMouseEvent* event) {
  _pressed = event->button() == Qt::LeftButton ? hitTest(event->position()) : -1;
}

void NavigationTabBar::mouseReleaseEvent(QMouseEvent* event) {
  const int hit = hitTest(event->position());
  const bool tapped = _pressed >= 0 && hit == _pressed;
  _pressed = -1;
  if (tapped && _onTap) _onTap(hit);
}

}  // namespace qorvi::module::main2

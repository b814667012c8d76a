#include "app/module/quotes/pages/asset_detail/bottom/action_item.h"

#include "app_theme/app_theme.h"
#include "app_theme/asset_detail_parts_style.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/svg_icon.h"

#include <QMouseEvent>
#include <QPainter>

namespace qorvi::module::quotes {

ActionItem::ActionItem(Options options, QWidget* parent) : QWidget(parent), _o(std::move(options)) {
  setCursor(Qt::PointingHandCursor);
  theme::AppTheme::repaintOnChange(this);
}

void ActionItem::setOptions(Options options) {
  _o = std::move(options);
  updateGeometry();
  update();
}

QSize ActionItem::sizeHint() const {
  const theme::DetailBottomBarStyle s = theme::AssetDetailPartsStyles::of(this).bottomBar;
  QFont f = font();
  f.setPixelSize(s.labelPixelSize);
  const QFontMetricsF m(f);
  const qreal w = std::max<qreal>(s.iconSize, m.horizontalAdvance(_o.label));
  return {static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(s.iconSize + s.iconToLabel + m.height()))};
}

void ActionItem::paintEvent(QPaintEvent*) {
  const theme::AppTheme& theme = theme::AppTheme::of(this);
  const theme::DetailBottomBarStyle s = theme::AssetDetailPartsStyles::build(theme.color()).bottomBar;
  const QColor color = _o.selected ? s.selectedFg : s.itemFg;
  QFont f = font();
  f.setPixelSize(s.labelPixelSize);
  const QFontMetricsF m(f);
  const qreal blockH = s.iconSize + s.iconToLabel + m.height();
  const qreal top = (height() - blockH) / 2;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF icon((width() - s.iconSize) / 2, top, s.iconSize, s.iconSize);
  if (_o.icon) {
    theme::paintIconGlyph(p, icon, *_o.icon, s.iconSize, color);
  } else if (!_o.svgAsset.isEmpty()) {
    theme::paintTintedSvg(p, icon, _o.svgAsset, color);
  }
  p.setFont(f);
  p.setPen(color);
  p.drawText(QRectF(0, top + s.iconSize + s.iconToLabel, width(), m.height()), Qt::AlignCenter, _o.label);
}

void ActionItem::mousePressEvent(QMouseEvent* event) {
  _pressed = event->button() == Qt::LeftButton;
}

void ActionItem::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = _pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  _pressed = false;
  if (click) Q_EMIT clicked();
}

}  // namespace qorvi::module::quotes

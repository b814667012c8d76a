#include "app/module/watchlist/pages/group_manager/watchlist_group_list_tile.h"

#include "app_theme/app_theme.h"
#include "app_theme/svg_icon.h"

#include <QPainter>

namespace qorvi::module::watchlist {

namespace {

constexpr qreal kGroupTileLeft = 16;

// Right to left: drag, delete, edit.
QRectF iconAt(qreal width, int fromRight) {
  const qreal right = width - WatchlistGroupListTile::kEnd -
                      fromRight * (WatchlistGroupListTile::kIcon + WatchlistGroupListTile::kGap);
  return {right - WatchlistGroupListTile::kIcon, (WatchlistGroupListTile::kHeight - WatchlistGroupListTile::kIcon) / 2.0,
          qreal(WatchlistGroupListTile::kIcon), qreal(WatchlistGroupListTile::kIcon)};
}

}  // namespace

QRectF WatchlistGroupListTile::iconBox(Part part, qreal width) {
  switch (part) {
    case Part::drag:
      return iconAt(width, 0);
    case Part::remove:
      return iconAt(width, 1);
    case Part::edit:
      return iconAt(width, 2);
    case Part::row:
      break;
  }
  return {};
}

QRectF WatchlistGroupListTile::inputBox(qreal width) {
  return {kGroupTileLeft, (kHeight - 24) / 2.0, std::max<qreal>(40, width - kGroupTileLeft - 2 * kGap), 24};
}

WatchlistGroupListTile::Part WatchlistGroupListTile::partAt(QPointF local, qreal width, const Data& d) {
  if (d.isPlaceholder) return Part::row;
  const auto near = [&local](const QRectF& box) { return box.adjusted(-4, -8, 4, 8).contains(local); };
  if (near(iconAt(width, 0))) return Part::drag;
  if (d.isCustom && near(iconAt(width, 1))) return Part::remove;
  if (d.isCustom && near(iconAt(width, 2))) return Part::edit;
  return Part::row;
}

void WatchlistGroupListTile::paint(QPainter& p, const QRectF& rect, const Data& d, const QWidget* context) {
  const theme::AppTheme& theme = theme::AppTheme::of(context);
  const auto& c = theme.color();
  QColor background = c.background;
  if (d.hovered) background = c.hoverBackground;
  if (d.isSelected) background = c.tintBackground;
  p.fillRect(rect, background);
  if (d.isPlaceholder || d.isEditing) return;  // the input sits on the row
  p.save();
  p.translate(rect.topLeft());
  QFont f = context->font();
  f.setPixelSize(12);
  p.setFont(f);
  p.setPen(c.primaryText);
  const bool showIcons = d.hovered;
  const int icons = showIcons ? (d.isCustom ? 3 : 1) : 0;
  const qreal textRight = rect.width() - (icons ? kEnd + icons * (kIcon + kGap) : kEnd);
  const QString suffix = QStringLiteral("(%1)").arg(d.count);
  const qreal suffixWidth = p.fontMetrics().horizontalAdvance(suffix);
  const QString name =
      p.fontMetrics().elidedText(d.name, Qt::ElideRight, std::max(0, int(textRight - kGroupTileLeft - suffixWidth)));
  p.drawText(QRectF(kGroupTileLeft, 0, textRight - kGroupTileLeft, kHeight), Qt::AlignVCenter | Qt::AlignLeft, name + suffix);
  if (showIcons) {
    const QColor tint = c.secondaryText;
    theme::paintTintedSvg(p, iconAt(rect.width(), 0), theme.svg(QStringLiteral("assets/icons/drag_item.svg")), tint);
    if (d.isCustom) {
      theme::paintTintedSvg(p, iconAt(rect.width(), 1), theme.svg(QStringLiteral("assets/icons/custom_icon_delete.svg")),
                            tint);
      theme::paintTintedSvg(p, iconAt(rect.width(), 2), theme.svg(QStringLiteral("assets/icons/custom_icon_edit.svg")),
                            tint);
    }
  }
  p.restore();
}

}  // namespace qorvi::module::watchlist

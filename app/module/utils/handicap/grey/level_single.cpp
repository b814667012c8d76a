#include "app/module/utils/handicap/grey/level_single.h"

#include "app/module/utils/handicap/grey/level_cells.h"
#include "app/module/utils/handicap/level_badge.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

namespace qorvi::module::handicap::grey {

HandicapLevelItem LevelSingle::item() const {
  return side == HandicapDirection::buy ? HandicapLevelItem::of(bid, quote::TradeDirection::buy, referencePrice)
                                        : HandicapLevelItem::of(ask, quote::TradeDirection::sell, referencePrice);
}

void LevelSingle::cell(int column, table::GridCell& out, const theme::AppTheme& theme, const BadgeCache& badges,
                       const QString& sideLabel) const {
  const auto& ls = theme.styles().handicapLevel;
  switch (column) {
    case label:
      out = table::GridCell::ofText(sideLabel, ls.sideLabelFg, ls.sideLabelPixelSize, Qt::AlignLeft | Qt::AlignVCenter,
                                    QMarginsF(ls.singleSidePadding, 0, 0, 0));
      return;
    case badge: {
      const auto& c = theme.color();
      const QColor fill = side == HandicapDirection::buy ? theme.raiseFall(c.fall, c.raise) : theme.raiseFall(c.raise, c.fall);
      out = table::GridCell::ofElement(
          badges.badge(index, {fill, ls.singleBadgeSize, ls.singleBadgeRadius, ls.singleBadgeTextPixelSize, ls.badgeText}));
      return;
    }
    case price:
    case volume:
    case count: levelCell(item(), column - price, out, theme, column == count ? ls.singleSidePadding : 0); return;
    default: return;
  }
}

}  // namespace qorvi::module::handicap::grey

#include "app/module/utils/handicap/grey/level_pair.h"

#include "app/module/utils/handicap/grey/level_cells.h"
#include "app/module/utils/handicap/level_badge.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

namespace qorvi::module::handicap::grey {

std::optional<HandicapDirection> LevelPair::sideAt(int column) {
  if (column >= bidPrice && column < badge) return HandicapDirection::buy;
  if (column > badge && column < columnCount) return HandicapDirection::sell;
  return std::nullopt;
}

HandicapLevelItem LevelPair::item(HandicapDirection side) const {
  return side == HandicapDirection::buy ? HandicapLevelItem::of(bid, quote::TradeDirection::buy, referencePrice)
                                        : HandicapLevelItem::of(ask, quote::TradeDirection::sell, referencePrice);
}

void LevelPair::cell(int column, table::GridCell& out, const theme::AppTheme& theme, const BadgeCache& badges) const {
  if (column == badge) {
    const auto& ls = theme.styles().handicapLevel;
    out = table::GridCell::ofElement(badges.badge(index, {theme.isLight() ? ls.pairBadgeLight : ls.pairBadgeDark,
                                                          ls.pairBadgeSize, ls.pairBadgeRadius,
                                                          ls.pairBadgeTextPixelSize, ls.badgeText}));
    return;
  }
  const std::optional<HandicapDirection> side = sideAt(column);
  if (!side) return;
  levelCell(item(*side), column - firstColumn(*side), out, theme, 0);
}

}  // namespace qorvi::module::handicap::grey

// One row of the side-by-side grey-market book: the bid's price and
// statistics, the level badge (the level number in white on the kind's grey
// square), the ask's price and statistics. A click on the left half reports
// the bid, on the right half the ask; the badge reports nothing.
#pragma once

#include "app/module/utils/handicap/grey/handicap_level_item.h"
#include "app/module/utils/handicap/handicap_direction.h"
#include "app/widgets/table/grid_cell.h"

#include <optional>

namespace qorvi::theme {
class AppTheme;
}

namespace qorvi::module::handicap {
class BadgeCache;
}

namespace qorvi::module::handicap::grey {

struct LevelPair {
  enum Column { bidPrice, bidVolume, bidCount, badge, askPrice, askVolume, askCount, columnCount };

  int index = 0;
  quote::OrderListElement ask;
  quote::OrderListElement bid;
  double referencePrice = 0;

  // The side a column belongs to; none for the badge.
  [[nodiscard]] static std::optional<HandicapDirection> sideAt(int column);
  // The side's first column (its price).
  [[nodiscard]] static int firstColumn(HandicapDirection side) { return side == HandicapDirection::buy ? bidPrice : askPrice; }
  [[nodiscard]] HandicapLevelItem item(HandicapDirection side) const;
  void cell(int column, table::GridCell& out, const theme::AppTheme& theme, const BadgeCache& badges) const;
};

}  // namespace qorvi::module::handicap::grey

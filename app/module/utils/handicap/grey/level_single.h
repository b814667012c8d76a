// One row of the stacked grey-market book: the side's label ("卖" or "买"),
// the level badge on the side's colour (the fall colour for sell, the rise
// colour for buy, swapped by the user's reversal), then the ask on a sell row
// or the bid on a buy row. A click on the level reports that entry.
#pragma once

#include "app/module/utils/handicap/grey/handicap_level_item.h"
#include "app/module/utils/handicap/handicap_direction.h"
#include "app/widgets/table/grid_cell.h"

namespace qorvi::theme {
class AppTheme;
}

namespace qorvi::module::handicap {
class BadgeCache;
}

namespace qorvi::module::handicap::grey {

struct LevelSingle {
  enum Column { label, badge, price, volume, count, columnCount };

  int index = 0;
  HandicapDirection side = HandicapDirection::buy;
  quote::OrderListElement ask;
  quote::OrderListElement bid;
  double referencePrice = 0;

  [[nodiscard]] HandicapLevelItem item() const;
  // `sideLabel`: the localised "卖" or "买".
  void cell(int column, table::GridCell& out, const theme::AppTheme& theme, const BadgeCache& badges,
            const QString& sideLabel) const;
};

}  // namespace qorvi::module::handicap::grey

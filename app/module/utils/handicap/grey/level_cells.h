// The three cells of one side of a grey-market row (price, volume, count),
// shared by the side-by-side and the stacked rows.
#pragma once

#include "app/module/utils/handicap/grey/handicap_level_item.h"
#include "app/widgets/table/grid_cell.h"

namespace qorvi::theme {
class AppTheme;
}

namespace qorvi::module::handicap::grey {

// `part`: 0 the price, 1 the volume, 2 the count; `trailing` is the room
// after the count (the stacked rows' side padding).
void levelCell(const HandicapLevelItem& item, int part, table::GridCell& out, const theme::AppTheme& theme,
               qreal trailing);

}  // namespace qorvi::module::handicap::grey

// The columns of one side of an order-book row: the price takes two parts of
// the room and the statistics three, the order count (when shown) as wide as
// "(999)" at the end of the statistics. Both books lay their rows out so.
#pragma once

#include "app/widgets/table/grid_view.h"

#include <QFont>
#include <vector>

namespace qorvi::theme {
struct HandicapLevelCellStyle;
}

namespace qorvi::module::handicap {

// The width of the order-count column at `pixelSize` in `font`.
[[nodiscard]] qreal countColumnWidth(const QFont& font, int pixelSize, const theme::HandicapLevelCellStyle& style);

// Appends price, volume and count columns that share `width`; `countWidth`
// is capped at half the statistics (0: no count column).
void appendSideColumns(std::vector<table::GridColumn>& columns, qreal width, qreal countWidth,
                       const theme::HandicapLevelCellStyle& style);

}  // namespace qorvi::module::handicap

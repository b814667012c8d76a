// The columns of an order-book row: on each side the price takes two parts of
// the room and the statistics three, the order count (when shown) as wide as
// "(999)" at the end of the statistics; a side-by-side row puts the level
// badge between the bid and the ask, a stacked row the side's label and the
// badge before its level. Both books lay their rows out so.
#pragma once

#include "app/widgets/table/grid_view.h"

#include <QFont>
#include <vector>

namespace qorvi::theme {
struct HandicapLevelCellStyle;
struct HandicapLevelStyle;
}

namespace qorvi::module::handicap {

// The width of the order-count column at `pixelSize` in `font`.
[[nodiscard]] qreal countColumnWidth(const QFont& font, int pixelSize, const theme::HandicapLevelCellStyle& style);

// Appends price, volume and count columns that share `width`; `countWidth`
// is capped at half the statistics (0: no count column).
void appendSideColumns(std::vector<table::GridColumn>& columns, qreal width, qreal countWidth,
                       const theme::HandicapLevelCellStyle& style);

// Bid price, volume, count | badge | ask price, volume, count across `width`.
void appendPairColumns(std::vector<table::GridColumn>& columns, qreal width, qreal countWidth,
                       const theme::HandicapLevelStyle& level, const theme::HandicapLevelCellStyle& cell);
// Label, badge, then price, volume and count across the rest of `width`;
// `countWidth` includes the room after the count.
void appendSingleColumns(std::vector<table::GridColumn>& columns, qreal width, qreal countWidth, const QFont& font,
                         const theme::HandicapLevelStyle& level, const theme::HandicapLevelCellStyle& cell);

}  // namespace qorvi::module::handicap

// Where the function centre puts its headings and tiles for a width: groups
// without entries are left out, each shown group is a gap, its heading, a gap
// and a grid of four columns; a last group that is shown is followed by the
// closing gap. Hit-tests a point to a tile.
#pragma once

#include "app/module/main/pages/function/function_page_style.h"
#include "dynamic_config/trade_entry_new.h"

#include <QRectF>
#include <vector>

namespace qorvi::module::main {

struct FunctionPageLayout {
  struct Heading {
    QRectF rect;
    std::size_t group;  // index into the configured list
  };
  struct Tile {
    QRectF rect;
    std::size_t group;
    std::size_t entry;
  };

  std::vector<Heading> headings;
  std::vector<Tile> tiles;
  double height = 0;

  // `headingHeight` is the heading line's height in its font.
  [[nodiscard]] static FunctionPageLayout build(const std::vector<dynamic_config::TradeEntryNew>& groups, double width,
                                                double headingHeight, const FunctionPageStyle& style);
  // The tile under `point`, or -1.
  [[nodiscard]] int hitTest(QPointF point) const;
};

}  // namespace qorvi::module::main

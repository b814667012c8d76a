#include "app/module/main/pages/function/function_page_layout.h"

#include <algorithm>

namespace qorvi::module::main {

FunctionPageLayout FunctionPageLayout::build(const std::vector<dynamic_config::TradeEntryNew>& groups, double width,
                                             double headingHeight, const FunctionPageStyle& s) {
  FunctionPageLayout out;
  const double parts = 2.0 * s.marginParts + s.contentParts;
  const double column = width * s.contentParts / parts;
  const double left = width * s.marginParts / parts;
  const double inner = std::min(column, s.maxWidth);
  const double cellWidth = std::max(0.0, (inner - (s.columns - 1) * s.cellGap) / s.columns);
  const double cellHeight = cellWidth / s.cellRatio;
  double y = 0;
  bool lastShown = false;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const auto& entries = groups[g].entryList;
    lastShown = !entries.empty();
    if (entries.empty()) continue;
    y += s.groupGap;
    out.headings.push_back({QRectF(left, y, inner, headingHeight), g});
    y += headingHeight + s.headingGap;
    const std::size_t rows = (entries.size() + s.columns - 1) / s.columns;
    for (std::size_t e = 0; e < entries.size(); ++e) {
      const auto row = static_cast<double>(e / s.columns);
      const auto col = static_cast<double>(e % s.columns);
      out.tiles.push_back(
          {QRectF(left + col * (cellWidth + s.cellGap), y + row * (cellHeight + s.cellGap), cellWidth, cellHeight), g, e});
    }
    y += static_cast<double>(rows) * cellHeight + static_cast<double>(rows - 1) * s.cellGap;
  }
  if (lastShown) y += s.trailingGap;
  out.height = y;
  return out;
}

int FunctionPageLayout::hitTest(QPointF point) const {
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    if (tiles[i].rect.contains(point)) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace qorvi::module::main

// The size rule of the market-index block of the Hong Kong, mainland and US
// overview pages: from the page's available size, the block's width (the
// overview's left column) and the height of the page's top row. The cards
// keep a width between once and 2.3 times their chart's height.
#pragma once

#include <QSizeF>

namespace qorvi::module::main {

class OverViewLayoutCalculate final {
public:
  OverViewLayoutCalculate() = delete;

  // The overview pages never lay out narrower than this.
  static constexpr double kMinPageWidth = 1292;
  static constexpr double kMinBlockHeight = 250;

  // (block width, top-row height) for a page of `width` × `height`.
  [[nodiscard]] static QSizeF calculateMarketIndexSize(double width, double height);
};

}  // namespace qorvi::module::main

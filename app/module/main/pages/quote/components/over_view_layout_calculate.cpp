#include "app/module/main/pages/quote/components/over_view_layout_calculate.h"

#include <algorithm>

namespace qorvi::module::main {

namespace {

// The block takes seven eighteenths of the page's height and its cards share
// twenty-six thirty-sevenths of the width, as the overview's design splits it.
constexpr double kHeightShare = 0.3888888888888889;
constexpr double kWidthShare = 0.7027027027027027;
constexpr double kPageMargins = 48;
constexpr double kCardGaps = 48;
constexpr double kHeaderHeight = 32;
constexpr double kCardHeader = 24;
constexpr double kBorders = 2;
constexpr double kMaxRatio = 2.3;
constexpr double kMinRatio = 1;

}  // namespace

QSizeF OverViewLayoutCalculate::calculateMarketIndexSize(double width, double height) {
  const double blockHeight = std::max((height - kPageMargins) * kHeightShare, kMinBlockHeight);
  const double usedWidth = std::max(width, kMinPageWidth);
  double card = ((usedWidth - kPageMargins) * kWidthShare - kCardGaps) / 3;
  double chart = blockHeight - kHeaderHeight - kCardHeader;
  // The block is at least 250 high, so the chart is never empty.
  const double ratio = card / chart;
  if (ratio > kMaxRatio) {
    card = kMaxRatio * chart;
  } else if (ratio < kMinRatio) {
    chart = card;
  }
  return {3 * card + kCardGaps + kBorders, chart + kCardHeader + kHeaderHeight};
}

}  // namespace qorvi::module::main

// Sizes of the one-line quote strip (the bottom bar's market entries and the
// K-line pop-up).
#pragma once

namespace qorvi::kline {

struct KlineSlideBarStyle {
  int height = 32;
  int textSize = 12;
  int figureWeight = 500;
  // After the name, around the change, before the turnover.
  int nameGap = 10;
  int changeMargin = 7;
  int turnoverGap = 8;
};

[[nodiscard]] inline const KlineSlideBarStyle& klineSlideBarStyle() {
  static const KlineSlideBarStyle style;
  return style;
}

}  // namespace qorvi::kline

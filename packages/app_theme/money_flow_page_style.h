// The style table of the Stock Connect money-flow block on the mainland
// quote page: its sizes by role, and the gold of its selected period, which
// is the same under every theme.
#pragma once

#include <QColor>

namespace qorvi::theme {

struct MoneyFlowPageStyle {
  static constexpr int kBarHeight = 32;
  static constexpr int kTabSize = 13;
  static constexpr int kDateSize = 12;
  static constexpr int kDateRight = 16;
  static constexpr int kPadding = 12;
  static constexpr int kOverviewTop = 12;
  static constexpr int kOverviewGap = 16;
  static constexpr int kBoxMaxWidth = 560;
  static constexpr int kBoxRadius = 4;
  static constexpr int kBoxPaddingX = 12;
  static constexpr int kBoxPaddingY = 10;
  static constexpr int kIcon = 13;
  static constexpr int kTextSize = 13;
  static constexpr int kLineHeight = 18;
  static constexpr int kItemGap = 12;
  static constexpr int kLabelGap = 6;
  static constexpr int kButtonWidth = 80;
  static constexpr int kButtonHeight = 20;
  static constexpr int kButtonRadius = 4;
  static constexpr int kButtonTextSize = 12;
  static constexpr int kChartGap = 15;
  // Below the chart: its legend.
  static constexpr int kLegendSpace = 41;
  // Charts taller than this get four value rows, else three.
  static constexpr int kFourRowsAbove = 145;
  static constexpr QRgb kGold = 0xFFD2A257;
  static constexpr QRgb kGoldTint = 0x0DD2A257;
};

}  // namespace qorvi::theme

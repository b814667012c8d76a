// The style tables of the trade statistics screen (overview, volume split,
// price-level table) and of the mini order book beside the full-screen chart.
// Sizes are the same in every theme; colours are palette roles filled in by
// TradeStatisticsStyles::build. Rise and fall colours follow the user's
// reversal, so painters take them from the theme at paint time.
//
// A widget reads them at paint time: TradeStatisticsStyles::of(this).table.
#pragma once

#include <QColor>

class QWidget;

namespace qorvi::theme {

class CustomColor;

// The sections above the table: US selectors, overview, volume split.
struct StatisticsSectionsStyle {
  qreal sidePadding = 16;
  qreal selectorRowHeight = 40;
  qreal periodSelectWidth = 80;
  qreal subtitleHeight = 40;
  qreal accentWidth = 3;
  qreal accentHeight = 14;
  qreal accentRadius = 1.5;
  qreal accentGap = 6;
  int subtitlePixelSize = 14;
  int subtitleWeight = 500;
  qreal overviewBoxHeight = 64;
  qreal overviewBoxRadius = 4;
  int figureLabelPixelSize = 13;
  qreal figureGap = 6;
  int figureValuePixelSize = 16;
  int figureValueWeight = 500;
  qreal legendRowHeight = 30;
  qreal legendDot = 6;
  qreal legendDotGap = 6;
  qreal legendLabelWidth = 63;
  int legendLabelPixelSize = 13;
  qreal legendGap = 23;
  int legendValuePixelSize = 14;
  int legendValueWeight = 500;
  qreal pieSize = 100;
  qreal splitBottomGap = 12;

  QColor accent;
  QColor overviewBox;
  QColor labelFg;
  QColor valueFg;
  QColor emptyPie;
};

// The price-level table.
struct StatisticsTableStyle {
  qreal sidePadding = 16;
  qreal headerHeight = 37;
  int headerPixelSize = 12;
  qreal rowHeight = 36;
  int rowPixelSize = 14;
  qreal volumeWidth = 70;
  qreal shareWidth = 80;
  qreal shareGap = 15;
  qreal shareBarHeight = 14;
  int sharePixelSize = 12;
  qreal shareTextInset = 5;
  qreal triangleSize = 4;
  qreal lineWidth = 0.5;
  qreal noMoreHeight = 40;
  int noMorePixelSize = 12;
  // The level-count selector's entries.
  qreal entryWidth = 80;
  qreal entryPaddingV = 10;
  int entryPixelSize = 14;
  qreal entryDivider = 0.5;

  QColor headerFg;
  QColor volumeFg;
  QColor shareTextFg;
  QColor line;
  QColor noMoreFg;
  QColor background;
};

// The mini order book: asks over the bid-share bar over bids.
struct MiniHandicapStyle {
  qreal rowHeight = 22;
  qreal sidePadding = 4;
  qreal badgeMinWidth = 10;
  qreal badgeHeight = 10;
  qreal badgeRadius = 2;
  qreal badgeGap = 3;
  qreal badgeTextPadding = 2;
  int badgePixelSize = 9;
  int cellPixelSize = 10;
  qreal sideMinHeight = 110;
  int headerPixelSize = 10;
  int headerWeight = 400;
  qreal border = 0.5;
  qreal switchHeight = 28;
  int switchPixelSize = 12;

  QColor askTint{QColor::fromRgba(0x14FF8A00)};
  QColor bidTint{QColor::fromRgba(0x14007AFF)};
  QColor badge{QColor::fromRgba(0xFF9598A3)};
  QColor badgeText{Qt::white};
  QColor frame;
  QColor volumeFg;
  QColor countFg;
};

struct TradeStatisticsStyles {
  StatisticsSectionsStyle sections;
  StatisticsTableStyle table;
  MiniHandicapStyle miniHandicap;

  [[nodiscard]] static TradeStatisticsStyles build(const CustomColor& palette);
  // The tables of the widget's theme.
  [[nodiscard]] static TradeStatisticsStyles of(const QWidget* widget);
};

}  // namespace qorvi::theme

// The style tables of the order-book tab's money panels: the capital
// distribution (title, ring, paired bars) and the day's fund-flow chart with
// its legend and point dashboard. Sizes are the same in every theme; colours
// are palette roles or the fixed values the panels were drawn with, filled in
// by FundStyles::build. Rise and fall colours follow the user's reversal and
// are taken from the theme at paint time.
//
// A widget reads them at paint time: FundStyles::of(this).distribution.
#pragma once

#include <QColor>
#include <array>

class QWidget;

namespace qorvi::theme {

class CustomColor;

// The capital distribution panel around the ring and the bars.
struct FundDistributionStyle {
  qreal titleHeight = 28;
  int titlePixelSize = 14;
  int updatePixelSize = 12;
  qreal updateTop = 16;
  qreal updateBottom = 8;
  qreal pieHeight = 176;
  qreal pieGap = 10;
  // What the panel hands its bar block.
  qreal barsRowHeight = 20;
  qreal barsHeight = 120;
  qreal dividerWidth = 0.5;
  qreal dividerIndent = 12;
  // Section title side inset.
  qreal titleInset = 12;
  int pollSeconds = 60;

  QColor titleFg;
  QColor updateFg;
  QColor divider;
  QColor background;
};

// The paired bars: inflow | order size | outflow.
struct FundInOutflowStyle {
  qreal defaultRowHeight = 34;
  qreal defaultHeight = 218;
  qreal categoryGap = 16;
  int categoryPixelSize = 12;
  int amountPixelSize = 13;
  qreal amountLineHeight = 1.1;
  qreal amountGap = 8;
  qreal barHeight = 6;
  qreal barRadius = 4;
  // A bar of ratio 0 (or no number) still shows this share of its area.
  qreal minimalRatio = 0.01;
  int totalPixelSize = 13;
  int totalWeight = 500;
  qreal totalGap = 4;
  qreal totalTop = 4;
  // Extra large, large, mid, small.
  std::array<qreal, 4> opacities{0.25, 0.5, 0.75, 1.0};

  QColor categoryFg;
  QColor amountFg;
  QColor totalLabelFg;
};

// The two rings of the distribution and the net flow in their middle.
struct FundPieStyle {
  qreal outerRadius = 58;
  qreal innerRadius = 40;
  qreal leadingLineDistance = 0;
  qreal leadingLineLength = 15;
  qreal labelInset = 5;
  qreal span = 0.5;
  int labelPixelSize = 14;
  int labelWeight = 500;
  int netLabelPixelSize = 14;
  int netLabelWeight = 700;
  int netValuePixelSize = 15;
  int netValueWeight = 500;

  QColor emptyRing;
  QColor labelFg;
  QColor netLabelFg;
  QColor background;
};

// The fund-flow block: chart, legend and the point dashboard.
struct FundFlowChartStyle {
  qreal blockHeight = 240;
  qreal sidePadding = 16;
  qreal chartHeight = 168;
  qreal legendGap = 8;
  qreal legendDashWidth = 8;
  qreal legendDashHeight = 2;
  qreal legendDashRadius = 2;
  qreal legendTextGap = 3;
  int legendPixelSize = 12;
  // Spacer weights around the five legends: outer ends, then between them.
  int legendOuterFlex = 3;
  int legendInnerFlex = 1;
  qreal plotPadding = 16;
  int gridCount = 3;
  qreal axisLineWidth = 0.5;
  int axisLabelPixelSize = 12;
  qreal axisLabelPadding = 2;
  int ySplitCount = 3;
  qreal indicatorWidth = 1;
  int attachmentWeight = 500;
  qreal attachmentPadding = 2;
  qreal spinnerSize = 30;
  // A pointer this close to one edge sends the dashboard to the other side.
  qreal edgeDistance = 100;
  int slideMs = 125;

  qreal dashboardWidth = 100;
  qreal dashboardInset = 5;
  qreal dashboardBorder = 1;
  int dashboardTimePixelSize = 10;
  int dashboardRowPixelSize = 10;
  qreal dashboardRowPadding = 1;

  // Total, extra large, large, mid, small.
  std::array<QColor, 5> series;
  QColor panel;
  QColor grid;
  QColor axisLabel;
  QColor indicator;
  QColor legendFg;
  QColor dashboardBg;
  QColor dashboardBorderColor;
  QColor dashboardTimeFg;
  QColor dashboardLabelFg;
};

struct FundStyles {
  FundDistributionStyle distribution;
  FundInOutflowStyle inOutflow;
  FundPieStyle pie;
  FundFlowChartStyle flowChart;

  [[nodiscard]] static FundStyles build(const CustomColor& palette, bool light);
  [[nodiscard]] static FundStyles of(const QWidget* widget);
};

}  // namespace qorvi::theme

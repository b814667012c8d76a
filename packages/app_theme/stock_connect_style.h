// The style tables of the Stock Connect cards and tables: the money-flow card
// with its figures box and period buttons, the rank tables and the rank tab
// bar. Sizes are the same in every theme; colours are palette roles, filled
// in by build. Rise, fall and flat follow the user's reversal and are taken
// from the palette when a cell is built (raiseFall).
//
// A widget reads them at paint time: StockConnectStyles::of(this).moneyFlow.
#pragma once

#include <QColor>

class QWidget;

namespace qorvi::theme {

class CustomColor;

struct MoneyFlowStyle {
  qreal padding = 12;
  qreal radius = 4;
  int titlePixelSize = 15;
  int datePixelSize = 11;
  qreal headerHeight = 44;
  qreal tabBarHeight = 40;
  qreal tabPadding = 10;
  int tabPixelSize = 14;
  qreal pageHeight = 462;
  // A direction page: space, figures, space, divider, space, chart.
  qreal pageTop = 15;
  qreal sectionGap = 18;
  qreal dividerWidth = 0.5;
  int sectionTitlePixelSize = 14;
  qreal sectionTitleHeight = 20;
  qreal figuresTitleGap = 9;
  qreal figuresPaddingX = 20;
  qreal figuresPaddingY = 10;
  int figurePixelSize = 13;
  qreal figureLineHeight = 18;
  qreal figureLineGap = 4;
  qreal chartTitleGap = 10;
  qreal buttonWidth = 80;
  qreal buttonHeight = 24;
  qreal buttonRadius = 13;
  int buttonPixelSize = 12;
  qreal chartGap = 15;
  qreal chartHeight = 220;
  // The same under every theme: each direction's tint behind its figures
  // (at `directionTintAlpha`), and the index lines over the net inflow bars.
  QColor northTint = QColor::fromRgb(0x5A86DC);
  QColor southTint = QColor::fromRgb(0xBC935C);
  float directionTintAlpha = 0.06f;
  QColor firstIndexLine = QColor::fromRgb(0xB884E6);
  QColor secondIndexLine = QColor::fromRgb(0x00C0CC);
  QColor background;
  QColor title;
  QColor secondaryText;
  QColor primaryText;
  QColor divider;
  QColor buttonBackground;
  QColor buttonSelectedBackground;
  QColor buttonText;
  QColor buttonSelectedText;
};

struct RankTableStyle {
  qreal rowHeaderWidth = 160;
  qreal headerHeight = 33;
  qreal rowHeight = 50;
  qreal inset = 12;
  qreal dividerWidth = 0.5;
  int cornerPixelSize = 12;
  int headerPixelSize = 12;
  int cellPixelSize = 15;
  int cellWeight = 500;
  qreal moreHeight = 44;
  int morePixelSize = 14;
  qreal noMoreHeight = 46;
  int noMorePixelSize = 12;
  qreal placeholderTop = 100;
  // A full table asks for the next page this close to its end.
  qreal loadMoreDistance = 100;
  QColor background;
  QColor corner;
  QColor primaryText;
  QColor footerText;
  QColor divider;
  // The net-buying amount column's own colour.
  QColor netBuying;
};

struct RankTabBarStyle {
  qreal padding = 12;
  int titlePixelSize = 15;
  qreal titleGap = 10;
  qreal buttonWidth = 80;
  qreal buttonHeight = 25;
  qreal buttonRadius = 13;
  qreal buttonGap = 11;
  int buttonPixelSize = 12;
  int datePixelSize = 11;
  qreal barGap = 15;
  qreal barHeight = 40;
  qreal labelPadding = 6;
  int labelPixelSize = 14;
  QColor title;
  QColor buttonBackground;
  QColor buttonSelectedBackground;
  QColor buttonText;
  QColor buttonSelectedText;
  QColor dateText;
  QColor divider;
};

struct StockConnectStyles {
  MoneyFlowStyle moneyFlow;
  RankTableStyle rankTable;
  RankTabBarStyle rankTabBar;

  [[nodiscard]] static StockConnectStyles build(const CustomColor& palette);
  [[nodiscard]] static StockConnectStyles of(const QWidget* widget);
};

}  // namespace qorvi::theme

// The style tables of the order-book window: its price header, the tick grid
// and the trade statistics tab. Sizes are the same in every theme; colours
// are palette roles filled in by StockHandicapStyles::build. Rise and fall
// colours follow the user's reversal, so painters take them from the theme.
//
// A widget reads them at paint time: StockHandicapStyles::of(this).ticks.
#pragma once

#include <QColor>

class QWidget;

namespace qorvi::theme {

class CustomColor;

// The window's frame and the name and price line above the tabs.
struct StockHandicapHeaderStyle {
  int top = 17;
  int side = 24;
  int pixelSize = 14;
  int nameWeight = 900;
  int figureWeight = 500;
  int nameGap = 10;
  int changeGap = 9;
  // The rise or fall arrow sits this much lower than the text.
  int arrowDrop = 2;

  QColor nameFg;
};

// The tick grid and the border box around it.
struct TicksGridStyle {
  int topMargin = 16;
  // The divider after each column and the box's border.
  int line = 1;
  int thumb = 4;

  QColor background;
  QColor divider;
  QColor thumbFg;
};

// The trade statistics tab: the picker bar, the summary panel on the left
// and the price-level table.
struct HandicapStatisticsStyle {
  int topMargin = 16;
  int barHeight = 28;
  int barPadding = 16;
  int sessionGap = 18;
  int sessionWidth = 80;
  // Between "日期" and the date picker.
  int dateLabelGap = 8;
  int refreshSize = 18;
  int refreshTop = 14;
  int refreshRight = 7;
  int usPadding = 34;
  int padding = 17;
  int summaryTop = 20;
  int splitTop = 24;
  int headingGap = 20;
  int splitGap = 16;
  int lineGap = 10;
  int pie = 100;
  int dot = 6;
  int dotGap = 10;
  int headingPixelSize = 13;
  int headingWeight = 900;
  int labelPixelSize = 13;
  int valuePixelSize = 16;
  int valueWeight = 500;
  int cellPixelSize = 12;
  int cellPadding = 8;
  int shareBar = 14;
  int shareBarGap = 8;
  int arrowSize = 6;
  int arrowGap = 4;
  int pageSizeEntry = 80;

  QColor background;
  // The picker bar and every other table row.
  QColor band;
  QColor divider;
  QColor labelFg;
  QColor valueFg;
  QColor neutral;
  QColor emptyPie;
};

struct StockHandicapStyles {
  StockHandicapHeaderStyle header;
  TicksGridStyle ticks;
  HandicapStatisticsStyle statistics;

  [[nodiscard]] static StockHandicapStyles build(const CustomColor& palette);
  // The tables of the widget's theme.
  [[nodiscard]] static StockHandicapStyles of(const QWidget* widget);
};

}  // namespace qorvi::theme

// The style tables of the painted tables and their cells: the house data
// table, the big list-table, the simple builder grid, the header and cell
// elements, and the change flashes. Sizes are the same in every theme; colours
// are palette roles filled in by Styles::build.
#pragma once

#include <QColor>
#include <chrono>

namespace qorvi::theme {

// The house data table: rows and lines come from its configuration; these
// are the parts it draws by itself.
struct TableStyle {
  // The horizontal bar strip along the body's bottom edge, and the bar in it
  // (shown while the pointer is over the body).
  int barStripHeight = 10;
  int barBottomMargin = 3;
  int barThickness = 8;
  int barMinThumb = 18;
  qreal barRadius = 4;
  // Left before the end of the body that asks for more rows.
  qreal loadMoreDistance = 50;
  QColor barThumb;
};

// The big list-table with pinned columns, sorting and pull-to-refresh.
struct BigTableStyle {
  int headerHeight = 33;
  qreal headerPaddingH = 12;
  qreal headerPaddingV = 10;
  int headerTextPixelSize = 12;
  // The two sort glyphs stacked right of the title.
  int sortGlyphPixelSize = 4;
  qreal sortGlyphGap = 1;
  qreal sortGlyphLeft = 2;
  int bodyTextPixelSize = 16;
  qreal bottomLine = 0.5;
  // The empty view: the themed image, its top margin and the text under it.
  qreal emptyImageWidth = 150;
  qreal emptyTop = 20;
  int emptyTextPixelSize = 12;
  // The loading view: the spinner and the space above it.
  qreal spinnerRadius = 16;
  qreal spinnerTop = 64;
  // The pull-down header and load-more footer.
  int refreshHeight = 40;
  int refreshGap = 8;
  int refreshTextPixelSize = 14;
  int footerTextPixelSize = 12;
  int footerIconPixelSize = 12;
  // How far past the top a drag must pull, released, to refresh.
  qreal pullDistance = 40;
  // The older variant's body cells.
  qreal oldCellPaddingH = 12;
  qreal oldCellPaddingV = 17;
  // The turning loading glyph: radians per millisecond.
  qreal loadingRadPerMs = 0.005;
  int loadingPixelSize = 14;

  QColor headerFg;
  QColor headerBg;
  QColor sortActive;
  QColor sortIdle;
  QColor bodyFg;
  QColor zebraEven;
  QColor rowBg;
  QColor divider;
  QColor emptyFg;
  QColor oldCellBg;
  QColor refreshFg;
  QColor loadingFg;
};

// The builder grid of the mobile-style market pages.
struct SimpleTableStyle {
  // The fade over the right end of the header while more lies to the right.
  qreal maskWidth = 60;
  qreal maskHideWithin = 50;
  QColor maskFg;
};

// The header and cell elements put into table rows.
struct TableCellStyle {
  // Column header: the sort arrows' box and its gap after the title.
  qreal sortIconWidth = 5;
  qreal sortIconHeight = 10;
  qreal sortIconMargin = 4;
  qreal sortArrowSize = 4;
  qreal sortArrowGap = 2;
  // Row header.
  qreal rowHeaderPaddingLeft = 12;
  int nameTextPixelSize = 15;
  qreal nameToCode = 4;
  qreal badgeToCode = 4;
  int codeTextPixelSize = 10;
  int codeWeight = 500;
  qreal codeToMark = 2;
  int markPixelSize = 8;
  // Plain and number cells.
  int stringTextPixelSize = 14;
  int valueTextPixelSize = 15;
  int valueWeight = 500;

  QColor headerFg;
  QColor sortActive;
  QColor sortIdle;
  QColor nameFg;
  QColor codeFg;
  QColor markFg;
  QColor valueFg;
};

// The rise/fall flashes behind changed cells.
struct FlashStyle {
  // Back and forth: up to the peak in half of it, back in the other half.
  std::chrono::milliseconds highlightDuration{1500};
  qreal highlightPeakOpacity = 0.15;
  // The boxed or gradient flash, held after the last change.
  std::chrono::milliseconds rippleHold{1000};
  qreal rippleMargin = 0.5;
  qreal rippleBorder = 1;
};

// The desktop data table of the tables area (RankList): header and rows of
// 28, 12-px texts, the row, hover, selection and line colours, the private
// mask, the sort mark's gap and the change flash; the volume and amount
// columns have row colours of their own.
struct RankListStyle {
  qreal headerHeight = 28;
  qreal rowHeight = 28;
  int textPixelSize = 12;
  qreal cellPaddingH = 8;
  // Between a header's title and its sort mark.
  qreal sortMarkGap = 4;
  // A changed cell holds its rise or fall colour at this opacity for the hold.
  qreal flashOpacity = 0.2;
  std::chrono::milliseconds flashHold{500};
  // The empty-state box: picture width, gap to the text.
  qreal emptyImageWidth = 120;
  qreal emptyGap = 8;

  QColor headerFg;
  QColor textFg;
  QColor zebraEven;
  QColor zebraOdd;  // also the header's
  QColor hover;
  QColor selected;
  QColor divider;
  QColor emptyFg;
  QColor emptyBg;
  QColor volumeColumn[2];
  QColor amountColumn[2];
};

}  // namespace qorvi::theme

// Sizes of the desktop trade page and the two panels it shares with the
// fast-trade window and the workspace cards: the order-book panel and the
// asset summary. The same in every theme; colours are palette roles read at
// paint time.
#pragma once

#include <QColor>

namespace qorvi::theme {

// The order-book panel: the header row of the horizontal card.
struct TradePageHandicapStyle {
  int headerHeight = 24;
  int headerPx = 12;
  int headerInset = 8;
};

// The asset summary at the top of an order-entry column.
struct TradeAssetsStyle {
  int height = 67;
  int radius = 4;
  int paddingH = 12;
  int paddingV = 8;
  int firstRowHeight = 18;
  int rowGap = 6;
  int glyphPx = 16;
  int glyphGap = 6;
  int labelPx = 12;
  int valuePx = 18;
  int profitPx = 16;
  int unlockWidth = 92;
  int unlockHeight = 28;
  int unlockRadius = 14;
  int unlockPx = 14;
};

// The page: columns, headers and the chart column's refresh button.
struct TradePageStyle {
  int leftWidth = 320;
  int tradeAreaHeight = 604;
  int tradeAreaHeightUs = 630;
  int orderColumnWidth = 371;
  int handicapColumnWidth = 216;
  int headerHeight = 32;
  int headerPx = 14;
  int headerInset = 12;
  int priceHeaderHeight = 64;
  int chartPriceHeaderHeight = 32;
  int refreshIcon = 18;
  int cardGap = 8;
  // What the orders and positions below keep of a short window: their tab
  // bar, tool row, header and five rows.
  int ordersMinHeight = 240;
};

// The fast-trade window's page: order column, mini order book column and the
// positions and orders beside them.
struct FastTradePageStyle {
  int orderColumnWidth = 371;
  int handicapColumnWidth = 216;
  int headerInset = 10;
  int priceHeaderInset = 10;
  // Around the asset summary: left, top, right, bottom.
  int assetsMarginLeft = 12;
  int assetsMarginTop = 12;
  int assetsMarginRight = 12;
  int assetsMarginBottom = 6;
};

}  // namespace qorvi::theme

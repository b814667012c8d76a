// The style table of the live price header of one security (trade page,
// order-book cards, fast trade): name line and price line, their sizes and
// the room the horizontal layout reserves. Sizes are the same in every theme;
// the name takes the primary text colour, the price line the quote's own.
#pragma once

#include "app_theme/custom_color.h"

#include <QColor>

namespace qorvi::theme {

struct StockRealTimeInfoStyle {
  int textWeight = 500;
  qreal nameSize = 14;
  qreal priceSize = 16;
  qreal changeSize = 14;
  qreal arrowSize = 14;
  // Left of the price (horizontal), the change and the change rate.
  qreal itemGap = 5;
  // Vertical layout: above the name, between the name and the price line.
  qreal topGap = 12;
  qreal nameGap = 6;
  // Vertical layout: widest price, change and change rate; the price and the
  // rate shrink a pixel at a time down to these sizes before they are cut.
  qreal priceMaxWidth = 70;
  qreal changeMaxWidth = 55;
  qreal rateMaxWidth = 55;
  qreal priceMinSize = 12;
  qreal rateMinSize = 11;
  // Horizontal layout: room beside the name, and what the price line adds to
  // its measured texts (arrow 14, three gaps 15, slack 24).
  qreal nameReserve = 20;
  qreal priceLineReserve = 53;

  QColor name;

  [[nodiscard]] static StockRealTimeInfoStyle build(const CustomColor& palette) {
    StockRealTimeInfoStyle s;
    s.name = palette.primaryText;
    return s;
  }
};

}  // namespace qorvi::theme

// What the grey-market order book does differently from the market book: a
// title row above the side-by-side rows, its level cells at 12 px in both
// arrangements with the price a weight up, and a press lit in the accent
// colour on the buy side and the sell highlight on the sell side. Sizes are
// the same in every theme; the colours are palette roles read at paint time.
#pragma once

#include "app_theme/custom_color.h"

#include <QColor>

namespace qorvi::theme {

struct GreyHandicapStyle {
  qreal titleHeight = 28;
  int titlePixelSize = 13;
  qreal titleInsetH = 8;
  int cellPixelSize = 12;
  int priceWeight = 500;

  struct Colors {
    QColor titleFg;
    QColor priceNeutral;
    QColor statisticFg;
    QColor buyHighlight;
    QColor sellHighlight;
    QColor panelBg;
  };
  [[nodiscard]] static Colors colors(const CustomColor& c) {
    return {c.secondaryText, c.primaryText, c.secondaryText, c.blue, c.coral, c.panelBackground};
  }
};

}  // namespace qorvi::theme

// The reference exchange-rate page: a header row, nine rate rows striped in
// twos and a footnote. Sizes are the same in every theme; the colours are
// palette roles read at paint time.
#pragma once

#include "app_theme/custom_color.h"

#include <QColor>

namespace qorvi::theme {

struct TradeExchangeStyle {
  qreal headerHeight = 33;
  int headerPixelSize = 11;
  qreal rowHeight = 40;
  int namePixelSize = 14;
  int ratePixelSize = 14;
  int rateWeight = 600;
  qreal insetH = 15;
  qreal footerPadding = 15;
  int footerPixelSize = 10;
  qreal footerLineHeight = 1.6;

  struct Colors {
    QColor panelBg;
    QColor stripeBg;
    QColor headerFg;
    QColor nameFg;
    QColor rateFg;
    QColor footerFg;
  };
  [[nodiscard]] static Colors colors(const CustomColor& c) {
    return {c.panelBackground, c.hoverBackground, c.secondaryText, c.primaryText, c.primaryText, c.secondaryText};
  }
};

}  // namespace qorvi::theme

// The style tables of the quote centre's overview pieces: the index mini
// K-line card, the index panels that hold the cards (global tab, Hong Kong and
// mainland overviews) and the BMP tip bar under the ranking lists. Sizes are
// the same in every theme; colours are palette roles, filled in by build.
#pragma once

#include "app_theme/custom_color.h"

#include <QColor>

namespace qorvi::theme {

// One index card: a 32-high quote line, a divider, the mini chart.
struct KLineOverviewStyle {
  qreal headerHeight = 32;
  qreal dividerHeight = 1;
  qreal paddingH = 8;
  // Between name, price, change and rate; the turnover comes after a smaller gap.
  qreal itemGap = 8;
  qreal turnoverGap = 5;
  int namePixelSize = 12;
  int valuePixelSize = 12;
  int nameWeight = 500;

  QColor background;
  QColor divider;
  QColor nameFg;
  QColor turnoverFg;

  [[nodiscard]] static KLineOverviewStyle build(const CustomColor& palette) {
    KLineOverviewStyle s;
    s.background = palette.contentBackground;
    s.divider = palette.secondaryDivider;
    s.nameFg = palette.primaryText;
    s.turnoverFg = palette.primaryText;
    return s;
  }
};

// The bordered panels of cards.
struct IndexPanelStyle {
  // Between the cards and around them (global tab and Hong Kong block).
  qreal cardGap = 12;
  // The mainland panel: 12 at the outer edges, 6 each side between cards.
  qreal innerCardMargin = 6;
  qreal cardBorder = 1;
  qreal mainlandChartHeight = 150;
  // The global tab's page and its panels.
  qreal pageMinWidth = 1200;
  qreal pageMinHeight = 776;
  qreal pageMargin = 16;
  int leftStretch = 3;
  int rightStretch = 1;
  int hkStretch = 36;
  int hsStretch = 60;

  QColor pageBackground;
  QColor cardBorderFg;

  [[nodiscard]] static IndexPanelStyle build(const CustomColor& palette) {
    IndexPanelStyle s;
    s.pageBackground = palette.panelBackground;
    s.cardBorderFg = palette.secondaryDivider;
    return s;
  }
};

// "BMP行情仅支持查看20只股票" under a ranking list.
struct QuoteBottomBMPTipStyle {
  qreal height = 32;
  qreal paddingH = 12;
  qreal paddingV = 8;
  int textPixelSize = 12;

  QColor background;
  QColor textFg;

  [[nodiscard]] static QuoteBottomBMPTipStyle build(const CustomColor& palette) {
    QuoteBottomBMPTipStyle s;
    // The notice ground the quote pages' tips share.
    s.background = palette.tintBackground;
    s.textFg = palette.primaryText;
    return s;
  }
};

}  // namespace qorvi::theme

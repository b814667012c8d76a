// The style table of the market tabs' index carousel: the cards with their
// tint, the pointer under the selected card, the page marks and the mini
// charts under the cards. Sizes are the same in every theme; colours are
// palette roles (the tints come from the rise/fall colours at paint time).
#pragma once

#include "app_theme/custom_color.h"

#include <QColor>
#include <QMarginsF>

namespace qorvi::theme {

struct IndexSlidesStyle {
  // The card carousel: width : height of a page, three cards a page.
  qreal cardAspectRatio = 14;
  int cardsPerPage = 3;
  QMarginsF pagePadding{10, 10, 10, 4};
  // One card.
  qreal cardWidth = 112;
  qreal cardRadius = 4;
  qreal cardPaddingTop = 14;
  qreal cardPaddingBottom = 10;
  int textWeight = 500;
  int nameMaxPixelSize = 13;
  int nameMinPixelSize = 10;
  qreal namePaddingH = 4;
  int lastPixelSize = 19;
  qreal lastPaddingTop = 5;
  qreal lastPaddingBottom = 1;
  int changePixelSize = 11;
  qreal changePaddingH = 10;
  // Tint opacities (of 255) of a selected card and of the others.
  int selectedTintAlpha = 20;
  int tintAlpha = 7;
  int fadeMs = 1000;
  // The pointer under a card while the charts show.
  qreal pointerWidth = 12;
  qreal pointerHeight = 6;
  // Page marks.
  qreal markHeight = 4;
  qreal markRadius = 2;
  qreal markMargin = 2;
  qreal currentMarkWidth = 4;
  qreal markWidth = 12;
  qreal markOpacity = 0.3;
  qreal marksPaddingBottom = 4;
  int markMs = 200;
  // The chart carousel and one mini chart.
  qreal chartAspectRatio = 3.3;
  qreal chartTopMargin = 10;
  qreal chartPaddingH = 4;

  QColor currentMark;
  QColor mark;

  [[nodiscard]] static IndexSlidesStyle build(const CustomColor& palette) {
    IndexSlidesStyle s;
    s.currentMark = palette.primary;
    s.mark = palette.tertiaryText;
    return s;
  }
};

}  // namespace qorvi::theme

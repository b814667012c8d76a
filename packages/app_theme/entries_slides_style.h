// The trade tab's grid of quick entries under the account card: four cells a
// row, a picture over a 13-px title. Sizes are the same in every theme; the
// title colour is a palette role read at paint time.
#pragma once

#include <QSizeF>

namespace qorvi::theme {

struct EntriesSlidesStyle {
  int cellsPerRow = 4;
  qreal cellWidth = 84;
  qreal placeholderWidth = 54;
  QSizeF picture{24, 24};
  qreal titleGap = 5;
  int titlePixelSize = 13;
  qreal titleLineHeight = 1.4;
  qreal rowGap = 12;
  qreal top = 9;
  qreal bottom = 18;
};

}  // namespace qorvi::theme

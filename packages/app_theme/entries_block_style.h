// The style table of the Hong Kong market tab's shortcut card: the grid of
// configured entrances, the divider and the IPO row with its gold tile and
// three counters. Sizes are the same in every theme; colours are palette roles.
#pragma once

#include "app_theme/custom_color.h"

#include <QColor>
#include <QSize>

namespace qorvi::theme {

struct EntriesBlockStyle {
  int marginTop = 6;
  int paddingH = 12;
  int paddingV = 16;
  // The grid: four slots a line, spread with the space between them.
  int gridPadding = 10;
  int slotsPerRow = 4;
  int emptySlotWidth = 60;
  QSize icon{24, 24};
  int titlePixelSize = 13;
  qreal titleLineHeight = 2.0;
  qreal dividerHeight = 0.5;
  int dividerMargin = 13;
  // The IPO row.
  int tileSize = 40;
  qreal tileRadius = 6;
  int tileGap = 18;
  int counterHeight = 50;
  int counterPadding = 10;
  int numberPixelSize = 19;
  int numberWeight = 700;
  qreal numberLineHeight = 1.3;
  int labelPixelSize = 13;
  int labelBottom = 5;
  qreal arrowSize = 16;

  QColor background;
  QColor title;
  QColor number;
  QColor label;
  QColor divider;
  QColor arrow;
  QColor goldLight;
  QColor goldDark;

  [[nodiscard]] static EntriesBlockStyle build(const CustomColor& palette) {
    EntriesBlockStyle s;
    s.background = palette.contentBackground;
    s.title = palette.primaryText;
    s.number = palette.primaryText;
    s.label = palette.secondaryText;
    s.divider = palette.primaryDivider;
    s.arrow = palette.tertiaryText;
    s.goldLight = palette.gold.lighter(135);
    s.goldDark = palette.gold;
    return s;
  }
};

}  // namespace qorvi::theme

// The first-launch guide: its page colour, the indicator bars of pages 1 to 3
// and the start button of page 4. The guide keeps its own colours in every
// theme (its pictures are light).
#pragma once

#include <QColor>

namespace qorvi::theme {

struct LandingPageStyle {
  QColor background{0xF3, 0xF3, 0xF3};
  // Distance of the bottom strip from the bottom edge.
  qreal stripBottom = 150;
  qreal barWidth = 20;
  qreal barHeight = 1.6;
  qreal barMargin = 1.5;
  QColor barCurrent{0xF5, 0x43, 0x45};
  QColor barOther{0xDD, 0xDD, 0xDD};
  qreal buttonWidth = 216;
  qreal buttonHeight = 42;
  qreal buttonRadius = 50;
  qreal buttonBorder = 1;
  int buttonPixelSize = 17;
  QColor buttonColor{0xE9, 0x24, 0x24};
};

}  // namespace qorvi::theme

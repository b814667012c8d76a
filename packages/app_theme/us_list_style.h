// The US ranking and US ETF lists: a fixed name column, sideways-scrolling
// value cells, a sortable header and, on the ETF list, the category and
// direction switcher with its pill grid. Sizes are the same in every theme;
// colours are palette roles.
#pragma once

#include <QColor>

class QWidget;

namespace qorvi::theme {

class CustomColor;

struct USListStyle {
  qreal rowHeight = 50;
  qreal headerHeight = 33;
  qreal line = 0.5;
  qreal lineIndent = 12;
  qreal nameWidth = 140;
  qreal namePadding = 12;
  qreal wideCell = 120;    // amount, year-to-date change
  qreal narrowCell = 100;  // the other ranking cells
  qreal etfCell = 110;
  qreal cellPadding = 12;
  int headerPixelSize = 12;
  int namePixelSize = 14;
  int nameMinPixelSize = 12;
  int codePixelSize = 10;
  int codeWeight = 500;
  qreal nameToCode = 4;
  qreal badgeToCode = 4;
  qreal codeToMark = 4;
  qreal markHeight = 10;
  int valuePixelSize = 15;
  int valueMinPixelSize = 10;
  int valueWeight = 500;
  int noMorePixelSize = 12;
  qreal titleBarHeight = 44;
  qreal tabBarHeight = 44;
  // The ETF switcher and its drop-down of pills.
  qreal switcherHeight = 40;
  qreal switcherLine = 1;
  int switcherPixelSize = 14;
  qreal switcherArrow = 8;
  qreal switcherArrowGap = 4;
  int pillColumns = 3;
  qreal pillSpacing = 16;
  qreal pillRunSpacing = 10;
  qreal pillAspect = 3.25;
  qreal pillHeight = 32;
  qreal pillRadius = 16;
  int pillPixelSize = 14;
  int pillMinPixelSize = 12;
  qreal panelPadding = 12;
  int dropdownMs = 250;
  qreal pillChosenOpacity = 0.06;
  // A chosen switcher option: the same red in every theme.
  QColor chosen{QColor::fromRgba(0xFFF54345)};
  QColor background;  // background
  QColor divider;     // primaryDivider
  QColor text;        // primaryText
  QColor grey;        // secondaryText
  QColor highlight;   // primary
  QColor panel;       // contentBackground
  QColor pill;        // hoverBackground
  QColor barrier;     // maskBackground

  [[nodiscard]] static USListStyle build(const CustomColor& c);
  [[nodiscard]] static USListStyle of(const QWidget* widget);
};

}  // namespace qorvi::theme

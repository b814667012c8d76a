// The style table of the company-data window: the header and tab list of
// its frame, the tables of its tabs and the profile rows. Sizes are the same
// in every theme; colours are palette roles filled in by F10Style::build.
//
// A widget reads it at paint time: F10Style::of(this).
#pragma once

#include <QColor>

class QWidget;

namespace qorvi::theme {

class CustomColor;

struct F10Style {
  // Frame.
  qreal headerHeight = 58;
  qreal headerPaddingH = 20;
  qreal tabListWidth = 144;
  qreal tabRowHeight = 32;
  qreal tabPaddingH = 16;
  int tabPixelSize = 13;
  qreal divider = 1;
  qreal contentPadding = 16;
  qreal segmentGap = 12;
  // Header row of the security.
  qreal nameMaxWidth = 400;
  int namePixelSize = 16;
  int nameWeight = 500;
  int pricePixelSize = 16;
  int priceWeight = 500;
  int changePixelSize = 14;
  int arrowPixelSize = 14;
  qreal headerGap = 10;
  qreal arrowGap = 2;
  // Tables.
  qreal tableHeaderHeight = 28;
  int tableTextPixelSize = 12;
  qreal cellPaddingH = 8;
  // Profile rows: label a fifth of the width.
  int profileTextPixelSize = 12;
  qreal profileHtmlLineHeight = 1.44;
  qreal profileRowGap = 8;
  qreal profileHeadingGap = 12;
  qreal profileSectionGap = 24;
  int profileHeadingPixelSize = 14;
  int profileHeadingWeight = 500;
  int labelFlex = 1;
  int valueFlex = 4;
  // A cell value that is missing or zero.
  QColor missingValue{QColor::fromRgba(0xFF666666)};

  QColor background;
  QColor stripe;
  QColor hover;
  QColor dividerColor;
  QColor headerFg;
  QColor cellFg;
  QColor tabFg;
  QColor tabSelected;
  QColor labelFg;
  QColor valueFg;
  QColor link;

  [[nodiscard]] static F10Style build(const CustomColor& palette);
  // The table of the widget's theme.
  [[nodiscard]] static F10Style of(const QWidget* widget);
};

}  // namespace qorvi::theme

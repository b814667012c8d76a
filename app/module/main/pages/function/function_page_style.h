// Sizes and colours of the function centre by role, colours from the theme.
#pragma once

#include <QColor>

class QWidget;

namespace qorvi::module::main {

struct FunctionPageStyle {
  // The content column: 49 parts between margins of 10 parts each.
  int marginParts = 10;
  int contentParts = 49;
  double maxWidth = 1300;
  double groupGap = 48;
  int headingPixelSize = 18;
  int headingWeight = 500;
  double headingGap = 20;
  double trailingGap = 32;
  int columns = 4;
  double cellGap = 16;
  double cellRatio = 104.0 / 37.0;
  double tileRadius = 6;
  double borderOpacity = 0.5;
  double paddingH = 16;
  double paddingV = 10;
  int imageSize = 48;
  double imageGap = 16;
  int titlePixelSize = 14;
  int titleWeight = 500;
  double titleGap = 4;
  int descPixelSize = 12;
  int descLines = 2;

  QColor pageBackground;
  QColor headingText;
  QColor titleText;
  QColor descText;
  QColor border;
  QColor hoverBackground;

  [[nodiscard]] static FunctionPageStyle of(const QWidget* widget);
};

}  // namespace qorvi::module::main

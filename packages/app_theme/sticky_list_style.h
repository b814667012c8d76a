// The painted sticky-header list (StickyListView): the height an item counts
// as before it is measured, the wheel's step, and the box an item builder
// that failed leaves in the list. The same in every theme.
#pragma once

#include "app_theme/color_type.h"

namespace qorvi::theme {

struct StickyListStyle {
  static constexpr qreal kEstimatedItemHeight = 50;
  // One wheel notch scrolls three steps.
  int scrollStep = 40;
  ColorType errorBackground = ColorType::placeholderBackground;
  ColorType errorText = ColorType::warningText;
  int errorFontSize = 12;
  int errorPadding = 12;
};

}  // namespace qorvi::theme

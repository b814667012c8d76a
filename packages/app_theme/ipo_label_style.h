// The style table of the IPO pages' security label: a name line and a row of
// market icon and code. Sizes are the same in every theme; colours are
// palette roles except the fixed violet of the market icon.
#pragma once

#include "app_theme/custom_color.h"

#include <QColor>

namespace qorvi::theme {

struct IpoStockLabelStyle {
  qreal verticalPadding = 15;
  qreal defaultNameSize = 20;
  int nameWeight = 500;
  qreal iconSize = 10;
  qreal iconSlot = 20;
  qreal codeSize = 10;
  int codeWeight = 500;
  qreal codeLineHeight = 1.4;

  QColor name;
  QColor icon{QColor::fromRgba(0xFFA98EE0)};
  QColor code;

  [[nodiscard]] static IpoStockLabelStyle build(const CustomColor& palette) {
    IpoStockLabelStyle s;
    s.name = palette.primaryText;
    s.code = palette.tertiaryText;
    return s;
  }
};

}  // namespace qorvi::theme

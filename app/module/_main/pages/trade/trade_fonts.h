// The trade tab's painted texts: the widget's font at a style's pixel size
// and weight (100 … 900, as CSS).
#pragma once

#include "app_theme/text_style.h"

#include <QFont>

namespace qorvi::module::main2 {

[[nodiscard]] inline QFont tradeFont(const QFont& base, qreal pixelSize, int weight = 400) {
  return theme::TextStyle{.pixelSize = int(pixelSize), .weight = weight}.font(base);
}

}  // namespace qorvi::module::main2

// The colour table of the hot sectors page. The page keeps one fixed white
// palette under every theme; only the rise and fall colours swap when the
// user reverses them.
#pragma once

#include <QColor>

namespace qorvi::theme {

struct HotSectorStyle {
  QColor rise = QColor::fromRgba(0xFFF44345);
  QColor fall = QColor::fromRgba(0xFF14BA71);
  QColor flat = QColor::fromRgba(0xFF666666);
  // Names, prices and the title bar's ink.
  QColor titleFg = QColor::fromRgba(0xFF181818);
  QColor pageBg = QColor(Qt::white);
};

[[nodiscard]] inline const HotSectorStyle& hotSectorStyle() {
  static const HotSectorStyle style;
  return style;
}

}  // namespace qorvi::theme

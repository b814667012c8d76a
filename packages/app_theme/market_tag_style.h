// The colour table of the market tags before a security's code ("HK",
// "US", "SH", "SZ"), and of the market and currency badges and icons built
// from a symbol. They keep their market's colour under every theme.
#pragma once

#include <QColor>

namespace qorvi::theme {

struct MarketTagStyle {
  QColor hkBg = QColor::fromRgba(0xFFA98EE0);
  QColor usBg = QColor::fromRgba(0xFF7594D0);
  // Shanghai and Shenzhen share the mainland's colour.
  QColor mainlandBg = QColor::fromRgba(0xFFDF6C6E);
  // A market the client does not know: drawn as Hong Kong's.
  QColor unknownBg = QColor::fromRgba(0xFFA98EE0);
  // The icon colour of a symbol of no known market, and the badge ground of a
  // market or currency code without one of its own.
  QColor otherBg = QColor::fromRgba(0xFF999999);
};

[[nodiscard]] inline const MarketTagStyle& marketTagStyle() {
  static const MarketTagStyle style;
  return style;
}

}  // namespace qorvi::theme

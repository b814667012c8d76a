// The colours of an order's status text and icon in the order lists, by the
// state the order is in. Each keeps one value under every theme; the status
// tables are built at compile time, so they are plain colour values.
#pragma once

#include <QRgb>

namespace qorvi::theme {

struct OrderStatusStyle {
  // Being handled, waiting for approval, being accepted or settled.
  static constexpr QRgb working = 0xFFF1922E;
  static constexpr QRgb refused = 0xFFEF6666;
  static constexpr QRgb cancelled = 0xFF999999;
  // Filled in full or in part, or settled.
  static constexpr QRgb filled = 0xFF69C276;
  // A status the lists do not know.
  static constexpr QRgb unknown = 0xFFCCCCCC;
};

}  // namespace qorvi::theme

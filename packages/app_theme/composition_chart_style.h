// The slice colours of the company data's composition pie (main business by
// product, region or industry), in slice order: one list for a light theme
// and one for a dark theme, which differ in the orange, the bronze and the
// last grey.
#pragma once

#include <QColor>
#include <array>

namespace qorvi::theme {

struct CompositionChartStyle {
  std::array<QColor, 10> light{{QColor(0x00, 0x7A, 0xFF), QColor(0x4D, 0xA3, 0xF8), QColor(0xB8, 0x84, 0xE6),
                                QColor(0x00, 0xC0, 0xCC), QColor(0xF1, 0x92, 0x2E), QColor(0x69, 0xC2, 0x76),
                                QColor(0xBC, 0x93, 0x5C), QColor(0x75, 0x94, 0xD0), QColor(0xA1, 0x8A, 0x8A),
                                QColor(0x89, 0x8E, 0x97)}};
  std::array<QColor, 10> dark{{QColor(0x00, 0x7A, 0xFF), QColor(0x4D, 0xA3, 0xF8), QColor(0xB8, 0x84, 0xE6),
                               QColor(0x00, 0xC0, 0xCC), QColor(0xF2, 0x9B, 0x41), QColor(0x69, 0xC2, 0x76),
                               QColor(0xBC, 0x96, 0x5F), QColor(0x75, 0x94, 0xD0), QColor(0xA1, 0x8A, 0x8A),
                               QColor(0x81, 0x86, 0x8F)}};

  [[nodiscard]] const std::array<QColor, 10>& slices(bool isLight) const { return isLight ? light : dark; }
};

[[nodiscard]] inline const CompositionChartStyle& compositionChartStyle() {
  static const CompositionChartStyle style;
  return style;
}

}  // namespace qorvi::theme

// The style table of the splash page's skip button: sizes and colours by
// role, the same under every theme (the page shows the broker's picture).
#pragma once

#include <QRgb>

namespace qorvi::theme {

struct SplashStyle {
  // From the page's top-right corner to the button.
  int skipMarginTop = 24;
  int skipMarginRight = 24;
  int skipHeight = 28;
  int skipPaddingX = 12;
  int skipFontPx = 13;
  QRgb skipBackground = 0x80000000;  // semi-transparent dark
  QRgb skipText = 0xFFFFFFFF;
  QRgb pageBackground = 0xFF000000;  // behind an image narrower than the page
};

[[nodiscard]] inline const SplashStyle& splashStyle() {
  static const SplashStyle style;
  return style;
}

}  // namespace qorvi::theme

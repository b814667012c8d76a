// The colours of the developers' sample pages (the component gallery's
// samples and the layout sample). They show how components look, not a
// theme, so each role keeps one value under every theme.
#pragma once

#include <QColor>

namespace qorvi::theme {

struct SamplePagesStyle {
  // The corner title of the gallery's big table.
  QColor tableCornerFg = QColor(0x99, 0x99, 0x99);
  // The layout sample's stock-label tags and the block beside them.
  QColor layoutTagBg = QColor(0xFF, 0xCD, 0xD2);
  QColor layoutBlockBg = QColor(0xC8, 0xE6, 0xC9);
  // The pressed well of the controls gallery: system blue at 20 %.
  QColor pressedWell = QColor(0x00, 0x7A, 0xFF, 0x33);
  // The ground of the quote demo's order book: a faint black.
  QColor demoBookBg = QColor(0, 0, 0, 20);
  // The quote demo's order-book titles: orange.
  QColor demoBookTitleFg = QColor(0xFF, 0xA5, 0x00);
};

[[nodiscard]] inline const SamplePagesStyle& samplePagesStyle() {
  static const SamplePagesStyle style;
  return style;
}

}  // namespace qorvi::theme

// The style table of the badges after a security's name (market, quote
// level, margin, Stock Connect) and of the popover that lists them. The
// badges keep their colours under every theme.
#pragma once

#include <QColor>
#include <QtGlobal>

namespace qorvi::theme {

struct AssetBadgeStyle {
  int badgeSize = 16;
  int badgeGap = 8;
  qreal popoverRadius = 4;

  QColor marketBg = QColor::fromRgba(0xFFDE290F);
  QColor level2Bg = QColor::fromRgba(0xFFFF7540);
  QColor levelBg = QColor::fromRgba(0xFFA98EE0);
  QColor marginBg = QColor::fromRgba(0xFF007AFF);
  QColor connectBg = QColor::fromRgba(0xFFD2A257);
  QColor popoverShadow = QColor(0, 0, 0, qRound(255 * 0.15));
};

[[nodiscard]] inline const AssetBadgeStyle& assetBadgeStyle() {
  static const AssetBadgeStyle style;
  return style;
}

}  // namespace qorvi::theme

// The colours the K-line chart draws in whatever the theme: its price lines,
// overlays, trade markers and indicator series. Each role keeps one value
// under every theme (the chart's grounds, texts and rise/fall colours come
// from the palette). Plain colour values, so the renderers' tables stay
// compile-time constants.
#pragma once

#include <QColor>
#include <QRgb>
#include <array>
#include <vector>

namespace qorvi::theme {

struct KLineChartStyle {
  // The dashed latest-price line and the outline of its label.
  static constexpr QRgb latestPriceLine = 0xFFF1922E;
  // The time-sharing price line, and the mountain under it (its gradient runs
  // from 20 % at the top to 2 %).
  static constexpr QRgb timeSharingLine = 0xFF007AFF;
  static constexpr QRgb mountain = 0xFF007AFF;
  static constexpr QRgb averagePrice = 0xFFF1922E;
  // The previous-close line and the indicators' dashed levels.
  static constexpr QRgb referenceLine = 0xFFAAAAAA;
  // The cross line's dot on a time-sharing line, and on a candle (black at 26 %).
  static constexpr QRgb trendCrossDot = 0xFF007AFF;
  static constexpr QRgb candleCrossDot = 0x42000000;
  // The trade markers' discs: a buy, a sell ("S"), a buy and sell on one day ("T").
  static constexpr QRgb buyPoint = 0xFF007AFF;
  static constexpr QRgb salePoint = 0xFFFF7540;
  static constexpr QRgb bySalePoint = 0xFFD2A257;
  // A cross-line read-out value given no colour of its own: black at 54 %.
  static constexpr QRgb readOutValue = 0x8A000000;
  // One colour per moving-average period, in the order of the periods.
  static constexpr std::array<QRgb, 6> ma{0xFFF1922E, 0xFF00C0CC, 0xFFB884E6, 0xFF007AFF, 0xFFBC935C, 0xFF7594D0};
  static constexpr std::array<QRgb, 5> ema{0xFFF1922E, 0xFF00C0CC, 0xFFB884E6, 0xFFBC935C, 0xFF7594D0};

  [[nodiscard]] static std::vector<QColor> maColors() { return colorsOf(ma); }
  [[nodiscard]] static std::vector<QColor> emaColors() { return colorsOf(ema); }

private:
  template <std::size_t N>
  [[nodiscard]] static std::vector<QColor> colorsOf(const std::array<QRgb, N>& values) {
    std::vector<QColor> colors;
    colors.reserve(N);
    for (QRgb v : values) colors.push_back(QColor::fromRgba(v));
    return colors;
  }
};

}  // namespace qorvi::theme

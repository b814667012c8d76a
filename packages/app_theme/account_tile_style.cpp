#include "app_theme/account_tile_style.h"

#include "app_theme/app_theme.h"

#include <array>

namespace qorvi::theme {

namespace {

struct Pair {
  QRgb start;
  QRgb end;
};

// The brand's card colours, in list order.
constexpr std::array<Pair, 6> kLoginPalette{{{0xFFF24C45, 0xFFF56B3C},
                                             {0xFFA18A8A, 0xFFB8A2A2},
                                             {0xFFF1922E, 0xFFF9AC5E},
                                             {0xFFB884E6, 0xFFBBA2EF},
                                             {0xFF00C0CC, 0xFF1AD6E2},
                                             {0xFF7594D0, 0xFF8EA9DF}}};
constexpr Pair kLogoutLight{0xFFEEEEEE, 0xFFF4F6F7};
constexpr QRgb kLogoutDark = 0xFF464A56;

}  // namespace

AccountTileStyle AccountTileStyle::background(const QWidget* context, int index, bool isLogin) {
  return background(AppTheme::of(context), index, isLogin);
}

AccountTileStyle AccountTileStyle::background(const AppTheme& theme, int index, bool isLogin) {
  if (!isLogin) {
    const Pair grey = theme.resolution(kLogoutLight, Pair{kLogoutDark, kLogoutDark});
    return {QColor::fromRgba(grey.start), QColor::fromRgba(grey.end)};
  }
  const Pair& pair = kLoginPalette[static_cast<std::size_t>(std::max(index, 0)) % kLoginPalette.size()];
  return {QColor::fromRgba(pair.start), QColor::fromRgba(pair.end)};
}

AccountBadgeStyle AccountBadgeStyle::logined() {
  return {.gradientStart = QColor(0xFF, 0xDE, 0xAC), .gradientEnd = QColor(0xEF, 0xC3, 0x7F),
          .text = QColor(0xB6, 0x8D, 0x56)};
}

AccountBadgeStyle AccountBadgeStyle::unlogined() {
  return {.fill = QColor(0xB4, 0xB4, 0xB4), .text = QColor(Qt::white)};
}

}  // namespace qorvi::theme

// The style table of the personal information page (its avatar, remark and
// log-out bar), its nickname and permission dialogs, and the mobile-number
// page's unbind line and button; the rows themselves are `InfoTileStyle`'s.
// Sizes are the same in every theme; colours are palette roles of the theme
// in force.
#pragma once

#include <QColor>
#include <QMargins>

class QWidget;

namespace qorvi::theme {

class AppTheme;
class CustomColor;

struct MineInfoStyle {
  int avatarSize = 45;
  int cancelGap = 8;
  int remarkPixelSize = 11;
  QMargins remarkPadding{16, 8, 16, 0};
  int logoutHeight = 44;
  int logoutRadius = 22;
  int logoutPixelSize = 15;
  QMargins logoutMargins{16, 32, 16, 16};
  int dialogTextWidth = 300;
  int dialogTextPixelSize = 16;
  int nicknameFieldHeight = 44;
  int tipsPixelSize = 13;
  int buttonHeight = 44;
  QMargins buttonMargins{16, 32, 16, 16};
  QColor titleFg;        // primaryText
  QColor placeholderFg;  // placeholderBackground
  QColor remarkFg;       // tertiaryText
  QColor logoutFg;       // primary
  QColor logoutBg;       // contentBackground
  QColor linkFg;         // primary

  [[nodiscard]] static MineInfoStyle build(const CustomColor& c);
};

// The table of `theme`'s palette, made once per palette.
[[nodiscard]] const MineInfoStyle& mineInfoStyles(const AppTheme& theme);
// The table of the theme `widget` is drawn in.
[[nodiscard]] const MineInfoStyle& mineInfoStyles(const QWidget* widget);

}  // namespace qorvi::theme

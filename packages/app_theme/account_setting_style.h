// The trade-account settings window and its two editors (password page,
// alias dialog): sizes and colours by role.
#pragma once

#include <QColor>

namespace qorvi::theme {

class AppTheme;
struct CustomColor;

struct AccountSettingStyle {
  int sidePadding = 12;
  int topGap = 12;
  // The account card.
  int cardHeight = 80;
  int cardRadius = 8;
  int cardPadding = 16;
  int cardNumberPixelSize = 22;
  int cardAliasPixelSize = 11;
  int badgeHeight = 18;
  int badgePixelSize = 10;
  int badgePadding = 8;
  // The block of rows (the rows are the account management rows).
  int blockGap = 12;
  int blockRadius = 8;
  int selectWidth = 100;
  // The logout button.
  int logoutGap = 24;
  int logoutHeight = 44;
  int logoutPixelSize = 16;
  QColor pageBg;        // background
  QColor blockBg;       // contentBackground
  QColor selectFg;      // grey
  QColor cardLoginFg;   // white
  QColor cardLogoutFg;  // secondaryText
  QColor cardAliasLogoutFg;  // grey
  QColor logoutBg;      // contentBackground
  QColor logoutFg;      // secondaryText
};

struct ChangePasswordStyle {
  int sidePadding = 20;
  int titleGap = 20;
  int titlePixelSize = 26;
  int titleWeight = 600;
  int labelPixelSize = 14;
  int labelGap = 5;
  int inputHeight = 50;
  int rowGap = 16;
  int errorPixelSize = 12;
  int tipsGap = 16;
  int tipsPixelSize = 12;
  int buttonGap = 40;
  int buttonHeight = 44;
  QColor titleFg;  // primaryText
  QColor labelFg;  // secondaryText
  QColor tipsFg;   // tertiaryText
  QColor errorFg{QColor::fromRgba(0xFFE92424)};
};

struct EditAliasStyle {
  int width = 360;
  int inputHeight = 44;
  int inputPixelSize = 14;
  QColor inputFg;  // primaryText
  QColor hintFg;   // tertiaryText
  QColor inputBg;  // placeholderBackground
};

struct AccountSettingStyles {
  AccountSettingStyle page;
  ChangePasswordStyle password;
  EditAliasStyle alias;
};

[[nodiscard]] AccountSettingStyles accountSettingStyles(const CustomColor& c);
[[nodiscard]] AccountSettingStyles accountSettingStyles(const AppTheme& theme);

}  // namespace qorvi::theme

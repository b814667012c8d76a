// The trading-account screens: the SMS code card, the account cards and
// tiles, the client-data page and the title bar's account bar. Sizes are the
// same in every theme; colours are palette roles of the theme in force.
#pragma once

#include <QColor>
#include <QMargins>

namespace qorvi::theme {

class AppTheme;
class CustomColor;

// The card that takes an SMS code just sent.
struct VerificationCodeInputStyle {
  qreal radius = 8;
  int headerHeight = 36;
  int headerPixelSize = 14;
  int closeInset = 12;
  int sidePadding = 20;
  int titleTop = 12;
  int titlePixelSize = 16;
  int titleWeight = 600;
  int lineTop = 8;
  int linePixelSize = 13;
  int codeTop = 16;
  int codeRowHeight = 40;
  int codePixelSize = 14;
  int errorTop = 6;
  int errorPixelSize = 12;
  int errorHeight = 16;
  int buttonTop = 16;
  int buttonHeight = 40;
  qreal buttonRadius = 4;
  int buttonPixelSize = 14;
  int bottomPadding = 20;
  QColor background;  // contentBackground
  QColor headerFg;    // primaryText
  QColor titleFg;     // primaryText
  QColor lineFg;      // secondaryText
  QColor hintFg;      // tertiaryText
  QColor divider;     // primaryDivider
  QColor errorFg;     // red
  QColor buttonBg;    // primary
  QColor disabledBg;  // grey
  QColor buttonFg;    // buttonText
};

// The card of one trading account in the desktop account lists.
struct AccountListTileStyle {
  int width = 312;
  int height = 80;
  qreal radius = 4;
  int inset = 12;
  int numberPixelSize = 22;
  int numberWeight = 500;
  int aliasGap = 4;
  int aliasPixelSize = 12;
  qreal aliasLoginOpacity = 0.8;
  int badgeHeight = 20;
  int badgePadding = 8;
  qreal badgeRadius = 8;
  int badgePixelSize = 12;
  int actionBarTop = 56;
  int actionBarHeight = 24;
  int actionPixelSize = 12;
  int actionGap = 8;
  int actionLineInset = 6;
  qreal actionBarLoginOpacity = 0.2;
  qreal actionBarLogoutOpacity = 0.08;
  QColor loginFg;       // buttonText
  QColor logoutFg;      // secondaryText
  QColor logoutAliasFg; // remarksText
  QColor pictureTint;   // grey
  // The action bar's ground, at the opacities above: white over a signed-in
  // card's colours in every theme, secondaryText over a signed-out one.
  QColor actionBarLoginBg;
  QColor actionBarLogoutBg;
};

// The plainer card of the account list page and its page.
struct AccountTileCardStyle {
  qreal radius = 6;
  int height = 76;
  int padding = 16;
  int numberPixelSize = 18;
  int aliasPixelSize = 12;
  int aliasGap = 6;
  int badgeHeight = 16;
  int badgePadding = 6;
  qreal badgeRadius = 2;
  int badgePixelSize = 10;
  int badgeGap = 6;
  int actionPixelSize = 14;
  int actionGap = 20;
  int shadowBlur = 8;
  int pageInset = 10;
  int entryGap = 10;
  int bindHeight = 44;
  int bindIconSize = 14;
  int bindPixelSize = 14;
  int bindIconGap = 6;
  QColor cardBg;       // panelBackground
  QColor shadow;       // maskBackground, faint
  QColor numberFg;     // primaryText
  QColor aliasFg;      // secondaryText
  QColor actionFg;     // gold
  QColor logoutBadgeBg;  // placeholderBackground
  QColor logoutBadgeFg;  // secondaryText
  QColor pageBg;       // background
  QColor bindFg;       // primaryText
};

// A 48-high row of the account management page.
struct AccountManageRowStyle {
  int height = 48;
  int sidePadding = 15;
  int titlePixelSize = 16;
  int arrowSize = 16;
  qreal dividerHeight = 0.5;
  QColor titleFg;    // primaryText
  QColor arrowFg;    // remarksText
  QColor background; // panelBackground
  QColor divider;    // primaryDivider
};

// The client-data page: sections of label-over-value cells, two a row.
struct TradeAccountInfoStyle {
  int sideInset = 12;
  int topInset = 20;
  int labelPixelSize = 14;
  int valuePixelSize = 14;
  int valueWeight = 500;
  int labelGap = 10;
  int rowGap = 20;
  int sectionPixelSize = 16;
  int sectionWeight = 500;
  int sectionGap = 20;
  qreal dividerHeight = 0.5;
  int dividerGap = 20;
  QColor background;  // panelBackground
  QColor labelFg;     // secondaryText
  QColor valueFg;     // primaryText
  QColor sectionFg;   // primaryText
  QColor divider;     // primaryDivider
};

// The trade-account bar: the title bar's row, its drop-down and the assets
// form's header.
struct TradeAccountBarStyle {
  // The title bar's row.
  int bindIconSize = 13;
  int bindPixelSize = 13;
  int bindIconGap = 4;
  int dropButtonSize = 20;
  qreal dropButtonRadius = 4;
  int dropArrowSize = 8;
  int dropButtonGap = 4;
  int dividerGap = 12;
  int dividerHeight = 14;
  // One account cell.
  int checkSlot = 30;
  int checkSize = 14;
  int badgeWidth = 28;
  int badgeHeight = 15;
  qreal badgeBorder = 0.5;
  qreal badgeRadius = 2;
  int badgePixelSize = 10;
  int badgeGap = 6;
  int aliasPixelSize = 13;
  int aliasGap = 6;
  int numberPixelSize = 14;
  int numberWeight = 500;
  int actionsGap = 12;
  int actionPixelSize = 12;
  int actionSpacing = 12;
  // The drop-down.
  int listWidth = 340;
  int entryHeight = 32;
  int entryAliasWidth = 105;
  qreal entryRadius = 4;
  qreal hoverOpacity = 0.3;
  qreal listRadius = 8;
  int listShadow = 12;
  int listPadding = 4;
  int footerHeight = 32;
  int footerPadding = 12;
  // The add-account button.
  int addIconSize = 16;
  int addIconGap = 4;
  int addPixelSize = 12;
  // The assets form.
  int assetHeaderHeight = 28;
  int assetHeaderPixelSize = 12;
  int assetHeaderInset = 12;  // the header's sides, as the figures' rows under it
  int cardGap = 12;
  QColor highlightFg;  // primary
  QColor mainFg;       // primaryText
  QColor greyFg;       // grey
  QColor hoverBg;      // hoverBackground
  QColor divider;      // primaryDivider
  QColor listBg;       // panelBackground
  QColor shadow;       // maskBackground, faint
  QColor arrowFg;      // secondaryText
};

struct TradeAccountStyles {
  TradeAccountBarStyle tradeAccountBar;
  TradeAccountInfoStyle tradeAccountInfo;
  VerificationCodeInputStyle verificationCodeInput;
  AccountListTileStyle accountListTile;
  AccountTileCardStyle accountTile;
  AccountManageRowStyle accountManageRow;
};

// The tables of the palette `c`.
[[nodiscard]] TradeAccountStyles tradeAccountStyles(const CustomColor& c);
// The tables of the theme in force for `theme`.
[[nodiscard]] TradeAccountStyles tradeAccountStyles(const AppTheme& theme);

}  // namespace qorvi::theme

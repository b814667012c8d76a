// The assets page: its frame, the figure cards, the function grid and the
// account-opening view. Sizes and colours by role.
#pragma once

#include <QColor>

namespace qorvi::theme {

class AppTheme;
struct CustomColor;

struct AssetPageStyle {
  qreal leftWidth = 300;
  qreal rightWidth = 372;
  qreal stripHeight = 308;
  qreal overViewWidth = 264;
  // The card title bars' eye toggle and refresh.
  int eyeTapSize = 32;
  int eyeGlyphSize = 16;
  int refreshIconSize = 18;
  QColor pageBg;       // background
  QColor cardBg;       // contentBackground
  QColor divider;      // primaryDivider
  QColor iconFg;       // secondaryText
};

// The two-column tables of the equivalent assets and the money blocks.
struct AssetTableStyle {
  qreal labelWidth = 124;
  qreal valueWidth = 176;
  qreal rowHeight = 28;
  qreal lineWidth = 1;
  qreal cellPadding = 12;
  int pixelSize = 13;
  qreal titleBarHeight = 28;
  int titlePixelSize = 14;
  int blockTitlePixelSize = 13;
  qreal currencyIcon = 12;
  qreal arrowSize = 10;
  int spinnerSize = 14;
  qreal linkGap = 4;
  qreal linkIconWidth = 13;
  qreal linkIconGap = 2;
  qreal emptyTop = 100;
  qreal emptyPictureWidth = 150;
  int emptyPixelSize = 12;
  QColor labelFg;    // secondaryText
  QColor valueFg;    // primaryText
  QColor titleFg;    // primaryText
  QColor line;       // secondaryDivider
  QColor rowBg;      // contentBackground
  QColor rowAltBg;   // tintBackground
  QColor linkFg;     // accentText
  QColor emptyFg;    // tertiaryText
};

struct AccountProfileCardStyle {
  qreal width = 426;
  qreal height = 260;
  qreal radius = 8;
  qreal border = 1;
  qreal headerHeight = 34;
  qreal padding = 12;
  int linkPixelSize = 13;
  qreal gridGap = 10;
  qreal itemAspect = 191.0 / 102.0;
  int labelPixelSize = 13;
  qreal labelGap = 6;
  int valuePixelSize = 16;
  int valueMinPixelSize = 12;
  QColor borderColor;  // primaryDivider
  QColor labelFg;      // secondaryText
  QColor valueFg;      // primaryText
  QColor linkFg;       // accentText
};

struct AssetFunctionStyle {
  qreal width = 494;
  int columns = 5;
  qreal circle = 48;
  qreal glyph = 24;
  qreal titleGap = 8;
  int titlePixelSize = 13;
  qreal hoverRadius = 6;
  qreal cellPadding = 4;
  QColor titleFg;  // primaryText
  QColor hoverBg;  // hoverBackground
  QColor glyphFg{Qt::white};
};

struct NoAccountStyle {
  qreal logoWidth = 200;
  qreal logoHeight = 26;
  qreal tips1Gap = 32;
  int tips1PixelSize = 40;
  qreal tips2Gap = 24;
  int tips2PixelSize = 24;
  qreal adsGap = 40;
  qreal adsWidth = 800;
  qreal adsHeight = 60;
  qreal adIcon = 40;
  int adTitlePixelSize = 16;
  int adDescPixelSize = 12;
  qreal buttonsGap = 44;
  qreal buttonWidth = 200;
  qreal buttonHeight = 45;
  qreal buttonRadius = 4;
  qreal buttonSpacing = 20;
  int buttonPixelSize = 16;
  qreal linksGap = 32;
  int linkPixelSize = 13;
  qreal linkDividerWidth = 0.5;
  qreal linkDividerHeight = 14;
  qreal linkSpacing = 12;
  // The height the top part keeps before the bottom area gets any.
  qreal reservedHeight = 444;
  qreal bottomMaxHeight = 344;
  QColor tipsFg{QColor::fromRgba(0xFFE92424)};
  QColor titleFg;       // primaryText
  QColor descFg;        // secondaryText
  QColor accent;        // accentText
  QColor buttonFg{Qt::white};
  QColor linkFg;        // accentText
  QColor dividerFg;     // secondaryDivider
};

struct AssetPageStyles {
  AssetPageStyle page;
  AssetTableStyle table;
  AccountProfileCardStyle profile;
  AssetFunctionStyle function;
  NoAccountStyle noAccount;
};

[[nodiscard]] AssetPageStyles assetPageStyles(const CustomColor& c);
[[nodiscard]] AssetPageStyles assetPageStyles(const AppTheme& theme);

}  // namespace qorvi::theme

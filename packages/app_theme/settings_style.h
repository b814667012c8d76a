// The settings window: its left menu, the option tiles of the general page,
// the hot-key page with its rows and the hot-key description table, and the
// side bar's hot-key entry.
#pragma once

#include <QColor>
#include <QMargins>
#include <QSize>

namespace qorvi::theme {

class CustomColor;
struct Styles;

struct SettingsMenuStyle {
  int width = 112;
  int itemHeight = 40;
  int itemPaddingLeft = 20;
  int fontPixelSize = 14;
  int dividerWidth = 1;

  QColor panelBg;
  QColor selectedBg;
  QColor hoverBg;
  QColor itemFg;
  QColor selectedFg;
  QColor divider;
  // The log-out row at the foot: glyph, gap, label.
  int logoutGlyphPixelSize = 14;
  int logoutGap = 4;
  int logoutFontPixelSize = 12;
  QColor logoutFg;
};

// The user, contact and about pages: labelled rows and link blocks.
struct SettingsInfoStyle {
  int labelWidth = 72;
  int pagePaddingLeft = 40;
  int pagePaddingTop = 24;
  int rowHeight = 36;
  int avatarRowHeight = 56;
  int avatarSize = 32;
  int editGlyphPixelSize = 14;
  int fontPixelSize = 12;
  int titlePixelSize = 14;
  int titleGap = 9;
  int linkGap = 16;
  int paragraphSpacing = 8;
  int spinnerRadius = 7;
  QColor labelFg;
  QColor textFg;
  QColor linkFg;
  QColor fieldBorder;
};

// A block of choices: title, then a row of bordered tiles.
struct SettingOptionStyle {
  int blockLeft = 40;
  int blockTop = 24;
  int titlePixelSize = 14;
  int titleGap = 9;
  int tileGap = 24;
  qreal tileBorder = 1;
  qreal tileRadius = 4;
  QSize skinTile{122, 74};
  QSize labelTile{122, 32};
  int labelPixelSize = 12;
  // The rise/fall tile's glyph and the space after it.
  int glyphPixelSize = 16;
  int glyphGap = 6;

  QColor titleFg;
  QColor labelFg;
  QColor currentBorder;
  QColor border;
};

struct HotKeyPageStyle {
  int topGap = 24;
  int segmentGap = 12;
  int segmentItemWidth = 88;
  int segmentHeight = 24;
  int segmentPixelSize = 12;
  qreal segmentRadius = 2;
  qreal boxBorder = 1;
  qreal boxRadius = 2;
  int headerHeight = 28;
  int headerPixelSize = 12;
  int footerGap = 18;
  int helpIconSize = 14;
  int helpIconGap = 6;
  QSize resetAllButton{100, 32};
  qreal resetAllRadius = 4;
  // One row: the recorder box and the icons shown on hover.
  int rowHeight = 40;
  int rowPaddingX = 16;
  int fieldHeight = 28;
  int fieldMarginY = 6;
  qreal fieldRadius = 2;
  int fieldPaddingX = 8;
  int fieldPixelSize = 12;
  int hoverIconSize = 14;
  int hoverIconGap = 10;
  // The dialogs.
  int dialogMaxWidth = 400;
  int dialogBottomMargin = 100;
  int dialogActionWidth = 88;
  int dialogTitlePixelSize = 16;
  int dialogContentPixelSize = 14;

  QColor textFg;
  QColor headerFg;
  QColor border;
  QColor focusBorder;
  QColor placeholderFg;
  QColor recordingFg;
  QColor iconFg;
  QColor iconHoverFg;
  QColor linkFg;
  QColor segmentFg;
  QColor segmentSelectedFg;
  QColor segmentSelectedBg;
};

struct HotKeyDescriptionStyle {
  int margin = 24;
  int tipsHeight = 49;
  int tipsPixelSize = 12;
  int headerHeight = 28;
  int headerPixelSize = 12;
  int rowHeight = 72;
  int textPixelSize = 13;
  int textPadding = 12;
  int nameWeight = 2;
  int detailWeight = 5;
  qreal boxBorder = 1;
  qreal boxRadius = 2;

  QColor textFg;
  QColor tipsFg;
  QColor border;
  QColor stripeBg;
};

// The side bar's hot-key entry: icon over label.
struct HotKeySideBarStyle {
  int iconWidth = 16;
  int labelPixelSize = 12;
  int gap = 2;

  QColor fg;
  QColor hoverFg;
};

// The language row of the settings page and the rows of the language page:
// title (or language name) on the left, the current name and a forward
// glyph, or the tick of the chosen language, on the right.
struct LanguageSettingStyle {
  int rowHeight = 49;
  int paddingX = 16;
  int titlePixelSize = 15;
  int namePixelSize = 12;
  int glyphPixelSize = 16;
  int dividerWidth = 1;

  QColor rowBg;
  QColor titleFg;
  QColor nameFg;
  QColor glyphFg;
  QColor tickFg;
  QColor divider;
};

void assignSettingsStyles(Styles& s, const CustomColor& c);

}  // namespace qorvi::theme

// The tab layout's settings, about and developer tools pages: their rows,
// the logo block and the item list. Sizes are the same in every theme;
// colours are palette roles of the theme in force.
#pragma once

#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"

#include <QColor>
#include <QWidget>

namespace qorvi::theme {

struct TabSettingsStyle {
  // The settings rows (keep screen on, language, about).
  int rowHeight = 49;
  int rowPaddingX = 16;
  int titlePixelSize = 15;
  int chevronPixelSize = 16;
  int dividerHeight = 1;
  int dividerIndent = 16;
  // Around the rise/fall block and between the two blocks.
  int upDownTop = 15;
  int upDownBottom = 25;
  int blockGap = 7;

  QColor rowBg;
  QColor titleFg;
  QColor chevronFg;
  QColor divider;

  [[nodiscard]] static TabSettingsStyle build(const CustomColor& c) {
    TabSettingsStyle t;
    t.rowBg = c.contentBackground;
    t.titleFg = c.primaryText;
    t.chevronFg = c.remarksText;
    t.divider = c.primaryDivider;
    return t;
  }
};

struct AboutPageStyle {
  int logoSize = 68;
  int logoBlockPadding = 50;
  int logoGap = 18;
  int versionPixelSize = 12;
  int versionHeight = 18;
  int blockGap = 7;
  // The rows: title, value, the dot and the chevron.
  int rowPaddingX = 16;
  int rowPaddingY = 16;
  int titlePixelSize = 15;
  int valuePixelSize = 12;
  int valueGap = 5;
  int dotSize = 8;
  int chevronPixelSize = 16;

  QColor blockBg;
  QColor versionFg;
  QColor titleFg;
  QColor valueFg;
  // The toolkit's standard red.
  QColor dot{0xF4, 0x43, 0x36};
  QColor chevronFg;

  [[nodiscard]] static AboutPageStyle build(const CustomColor& c) {
    AboutPageStyle t;
    t.blockBg = c.contentBackground;
    t.versionFg = c.tertiaryText;
    t.titleFg = c.primaryText;
    t.valueFg = c.grey;
    t.chevronFg = c.remarksText;
    return t;
  }
};

struct DevelopToolsStyle {
  int titleBarHeight = 40;
  int titlePixelSize = 16;
  int backSize = 50;
  int backBorder = 1;
  int backPixelSize = 15;
  // One item: title left, description and chevron right.
  int itemPaddingX = 16;
  int itemPaddingY = 12;
  int itemTitlePixelSize = 14;
  qreal itemTitleLineHeight = 1.5;
  int itemDescPixelSize = 12;
  qreal itemDescLineHeight = 1.3;
  int chevronPixelSize = 14;
  int descGap = 4;
  // The QR card under the items.
  int cardPadding = 6;
  int cardTop = 16;
  int cardBottom = 4;
  int qrWidth = 240;
  int cardCaptionPixelSize = 11;
  int shadowBlur = 5;
  QColor shadow{0, 0, 0, 33};
  QColor cardBg{Qt::white};
  QColor cardCaptionFg{0x33, 0x33, 0x33};

  QColor pageBg;
  QColor titleBarBg;
  QColor titleBarBorder;
  QColor titleFg;
  QColor backFg;
  QColor backBorderColor;
  QColor itemBg;
  QColor itemTitleFg;
  QColor itemDescFg;
  QColor chevronFg;
  QColor divider;

  [[nodiscard]] static DevelopToolsStyle build(const CustomColor& c) {
    DevelopToolsStyle t;
    t.pageBg = c.background;
    t.titleBarBg = c.panelBackground;
    t.titleBarBorder = c.primaryDivider;
    t.titleFg = c.primaryText;
    t.backFg = c.secondaryText;
    t.backBorderColor = c.secondaryText;
    t.itemBg = c.contentBackground;
    t.itemTitleFg = c.primaryText;
    t.itemDescFg = c.remarksText;
    t.chevronFg = c.remarksText;
    t.divider = c.primaryDivider;
    return t;
  }
};

[[nodiscard]] inline TabSettingsStyle tabSettingsStyle(const QWidget* w) {
  return TabSettingsStyle::build(AppTheme::of(w).color());
}
[[nodiscard]] inline AboutPageStyle aboutPageStyle(const QWidget* w) {
  return AboutPageStyle::build(AppTheme::of(w).color());
}
[[nodiscard]] inline DevelopToolsStyle developToolsStyle(const QWidget* w) {
  return DevelopToolsStyle::build(AppTheme::of(w).color());
}

}  // namespace qorvi::theme

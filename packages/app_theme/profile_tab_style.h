// The style table of the tab layout's profile tab ("我的"): its 44-high app
// bar, the user header, the quick-entry card, the account block with its
// no-account selling points, the card of other links and the contact dialog's
// rows. Sizes are the same in every theme; colours are palette roles read at
// paint time (ProfileTabStyle::colors).
#pragma once

#include "app_theme/custom_color.h"

#include <QColor>
#include <QMarginsF>

namespace qorvi::theme {

struct ProfileTabStyle {
  // App bar.
  qreal appBarHeight = 44;
  qreal actionIconPx = 22;
  int actionGap = 16;

  // Blocks: cards on the content background, inset from the page.
  qreal pageInset = 12;
  qreal blockGap = 12;
  qreal cardRadius = 8;
  qreal cardPadding = 16;

  // User header.
  qreal avatarSize = 45;
  qreal avatarGap = 12;
  qreal headerPaddingV = 20;
  int loginPixelSize = 22;
  int loginWeight = 700;
  qreal loginChevronPx = 18;
  int namePixelSize = 20;
  int nameWeight = 700;
  qreal vipWidth = 14;
  qreal vipGap = 6;
  qreal nameLineGap = 4;
  int mobilePixelSize = 12;
  qreal chevronPx = 14;

  // Quick entries.
  qreal entryIcon = 24;
  qreal entryIconGap = 6;
  int entryTitlePixelSize = 13;
  qreal entryTitleLineHeight = 1.4;
  qreal entryRowGap = 16;

  // Account block.
  int accountTitlePixelSize = 15;
  int accountTitleWeight = 700;
  qreal accountTitleHeight = 24;
  qreal contentGap = 12;
  qreal addGlyphPx = 12;
  qreal addGap = 2;
  int addPixelSize = 12;
  qreal unloginGlyphPx = 22;
  int unloginPixelSize = 12;
  qreal unloginLineHeight = 2;
  qreal unloginPaddingV = 12;
  qreal gridHeight = 100;
  int gridColumns = 2;
  qreal gridAspect = 4;
  int bindPixelSize = 16;
  int bindPaddingV = 10;
  qreal cardGap = 12;

  // Other links.
  int otherPixelSize = 15;
  qreal otherLineHeight = 1.5;
  qreal otherRowPaddingV = 14;
  int otherRemarkPixelSize = 12;
  qreal dividerHeight = 0.5;

  // The contact dialog.
  int contactPixelSize = 15;
  qreal contactLineHeight = 1.5;
  qreal contactRowGap = 8;
  QMarginsF contactPadding{24, 16, 24, 16};
  qreal contactWidth = 452;

  struct Colors {
    QColor page;
    QColor card;
    QColor primary;
    QColor secondary;
    QColor tertiary;
    QColor remarks;
    QColor muted;
    QColor link;
    QColor divider;
    QColor icon;
  };
  [[nodiscard]] static Colors colors(const CustomColor& c) {
    return {c.background,   c.contentBackground, c.primaryText, c.secondaryText, c.tertiaryText,
            c.remarksText,  c.tertiaryText,      c.accentText,  c.primaryDivider, c.primaryText};
  }
};

// The no-account selling point of the account lists: a 48 × 48 picture, 6
// to its right a bold title over a description, both 14 px on one line.
struct EmptyAccountGridItemStyle {
  qreal iconSize = 48;
  qreal iconGap = 6;
  int titlePixelSize = 14;
  int titleWeight = 700;
  qreal titleGap = 2;
  int descPixelSize = 14;
  qreal lineHeight = 1.4;
};

}  // namespace qorvi::theme

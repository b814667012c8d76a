// The style table of the IPO subscription form: its sections, the quantity
// sheet, the cost bar with its amount panel, and the balance warning. Sizes
// are the same in every theme; colours are palette roles except the mask,
// black at 26 %.
#pragma once

#include "app_theme/custom_color.h"

#include <QColor>

namespace qorvi::theme {

struct IpoOfferingStyle {
  // Form sections.
  qreal horizontalPadding = 16;
  qreal bandHeight = 7;
  qreal powerRowHeight = 36;
  qreal accountRowHeight = 28;
  qreal headingHeight = 44;
  qreal headingSize = 16;
  int headingWeight = 500;
  qreal rowTextSize = 14;
  qreal smallTextSize = 12;
  qreal wayRowHeight = 58;
  qreal radioSize = 16;
  qreal radioGap = 8;
  qreal chosenRowHeight = 40;
  qreal chosenRowRadius = 4;
  qreal limitRowHeight = 28;
  qreal tipsTextSize = 12;
  qreal tipsLineHeight = 1.6;
  qreal bottomSpace = 50;
  qreal dropGlyphSize = 10;

  // Quantity sheet.
  qreal sheetTitleHeight = 20;
  qreal sheetTitleSize = 16;
  qreal sheetTabHeight = 40;
  qreal sheetTabIndicatorWidth = 20;
  qreal sheetTabIndicatorHeight = 2;
  qreal sheetPageHeight = 380;
  qreal sheetRowHeight = 44;

  // Cost bar.
  qreal barHeight = 48;
  qreal nextWidth = 140;
  qreal nextHeight = 40;
  qreal totalTextSize = 14;
  qreal detailLinkSize = 12;
  int panelDurationMs = 200;
  qreal panelRadius = 8;
  qreal panelRowHeight = 36;
  qreal panelTitleHeight = 44;
  qreal panelIndent = 12;

  // Balance warning.
  qreal dialogMaxWidth = 330;
  qreal dialogActionWidth = 88;

  QColor background;
  QColor band;
  QColor heading;
  QColor text;
  QColor secondaryText;
  QColor muted;
  QColor accent;
  QColor link;
  QColor divider;
  QColor chosenRowBackground;
  QColor panelBackground;
  QColor disabled;
  QColor buttonText;
  QColor mask{QColor::fromRgbF(0, 0, 0, 0.26)};

  [[nodiscard]] static IpoOfferingStyle build(const CustomColor& palette) {
    IpoOfferingStyle s;
    s.background = palette.contentBackground;
    s.band = palette.background;
    s.heading = palette.primaryText;
    s.text = palette.primaryText;
    s.secondaryText = palette.secondaryText;
    s.muted = palette.tertiaryText;
    s.accent = palette.primary;
    s.link = palette.accentText;
    s.divider = palette.primaryDivider;
    s.chosenRowBackground = palette.tintBackground;
    s.panelBackground = palette.contentBackground;
    s.disabled = palette.placeholderBackground;
    s.buttonText = palette.buttonText;
    return s;
  }
};

}  // namespace qorvi::theme

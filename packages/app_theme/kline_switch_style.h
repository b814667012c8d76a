// The style tables of the K-line section: the period bar (plain items, the
// menu buttons with their drop-down glyph, the layout rule's reserve and
// slot) and the section around the chart. Sizes are the same in every theme;
// colours are palette roles. Read them as KLineSwitchStyle::build(palette) at
// paint time.
#pragma once

#include "app_theme/custom_color.h"

#include <QColor>
#include <chrono>

namespace qorvi::theme {

struct KLineSwitchStyle {
  // The bar holds trunc((width - layoutReserve) / itemSlot) periods.
  qreal layoutReserve = 150;
  qreal itemSlot = 40;
  int itemPixelSize = 12;
  // A menu button: label, gap, drop-down glyph, with room on both sides.
  int menuLabelPixelSize = 12;
  qreal menuGlyphGap = 4;
  qreal menuGlyphSize = 5;
  char32_t menuGlyph = 0xE63E;  // 58942
  qreal menuButtonHeight = 30;
  qreal menuButtonPadding = 8;
  int mutedAlpha = 187;
  qreal borderWidth = 0.5;
  // The widths of the menus' entries (0: the widest title).
  qreal periodMenuItemWidth = 0;
  qreal displayMenuItemWidth = 110;
  qreal restorationMenuItemWidth = 80;
  // The zoom buttons' block at the right end.
  qreal scaleButtonsWidth = 90;

  QColor background;
  QColor accent;
  QColor secondary;
  QColor border;

  [[nodiscard]] QColor muted() const {
    QColor c = secondary;
    c.setAlpha(mutedAlpha);
    return c;
  }

  [[nodiscard]] static KLineSwitchStyle build(const CustomColor& palette) {
    KLineSwitchStyle s;
    s.background = palette.panelBackground;
    s.accent = palette.primary;
    s.secondary = palette.secondaryText;
    s.border = palette.primaryDivider;
    return s;
  }
};

struct KLineSectionStyle {
  qreal barHeight = 32;
  qreal bottomMargin = 8;
  qreal padRowHeight = 24;
  // The main chart is the host's height less this, but never under minMainHeight.
  qreal heightReserve = 76;
  qreal minMainHeight = 300;
  qreal secondaryRatio = 0.25;
  std::chrono::milliseconds slide{250};
  // The full-screen button at the right end of the pad row: a square the
  // row's height, four corner marks inside.
  qreal fullScreenButton = 24;
  qreal fullScreenGlyph = 11;
  qreal fullScreenStroke = 1.2;

  QColor background;
  QColor fullScreenColor;
  QColor fullScreenHover;

  [[nodiscard]] static KLineSectionStyle build(const CustomColor& palette) {
    KLineSectionStyle s;
    s.background = palette.panelBackground;
    s.fullScreenColor = palette.secondaryText;
    s.fullScreenHover = palette.primary;
    return s;
  }
};

}  // namespace qorvi::theme

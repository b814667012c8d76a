// The style tables of the chart settings: the settings panel's groups and
// option pills and checks, and the indicator label rows with the pads built of
// them. Sizes are the same in every theme; colours are palette roles, filled
// in by KLineSettingStyles::build. Read them as
// klineSettingStyles(AppTheme::of(widget).color()) at paint time.
#pragma once

#include <QColor>

namespace qorvi::theme {

class CustomColor;

struct KLineSettingPanelStyle {
  // Group titles, in screen-width units of the window.
  qreal titlePixelSize = 14;
  int columns = 3;
  qreal cellGap = 8;
  qreal rowGap = 8;
  qreal optionHeight = 32;
  qreal groupDividerWidth = 0.5;

  // The pill of a button option: glyph, gap, text.
  qreal pillRadius = 16;
  qreal buttonGlyphSize = 14;
  qreal buttonGlyphGap = 3;
  int buttonTextPixelSize = 14;
  // The check option: mark, gap, text.
  qreal checkGlyphSize = 14;
  qreal checkGlyphGap = 4;
  int checkTextPixelSize = 14;

  QColor titleFg;
  QColor groupDivider;
  QColor pillBg;
  QColor pillSelectedBg;
  QColor pillFg;
  QColor pillSelectedFg;
  QColor checkOn;
  QColor checkOff;
  QColor checkedFg;
  QColor uncheckedFg;
};

struct ChartIndexPadStyle {
  int labelPixelSize = 12;
  // Each side of a label in a row whose cells are not equally wide.
  qreal cellPadding = 10;
  // The section pads: framed, inset from the left, with an inner margin.
  qreal inset = 25;
  qreal frameWidth = 1;
  qreal frameRadius = 2;
  qreal innerMargin = 8;
  qreal dividerWidth = 0.5;
  qreal dividerSpace = 8;
  qreal timeSharingPadWidth = 208;
  // The small chart's pads: no frame, a margin in screen-width units.
  qreal mobileMargin = 8;

  QColor chosenFg;
  QColor labelFg;
  QColor frame;
  QColor divider;
};

struct KLineSettingStyles {
  KLineSettingPanelStyle klineSettingPanel;
  ChartIndexPadStyle chartIndexPad;

  [[nodiscard]] static KLineSettingStyles build(const CustomColor& palette);
};

// The tables over `palette` (cheap: a few colours are copied).
[[nodiscard]] inline KLineSettingStyles klineSettingStyles(const CustomColor& palette) {
  return KLineSettingStyles::build(palette);
}

}  // namespace qorvi::theme

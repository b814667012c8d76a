// The style table of the IPO records list, the record detail and the status
// cell: sizes are the same in every theme; colours are palette roles, except
// the status colours, which are fixed.
#pragma once

#include "app_theme/custom_color.h"

#include <QColor>

namespace qorvi::theme {

// The icon font's glyphs of the application statuses; their stand-ins are
// the icon table's shared drawings of these code points.
namespace ipo_glyph {
inline constexpr char32_t inProgress = 0xE6AF;
inline constexpr char32_t refused = 0xE6B4;
inline constexpr char32_t allotted = 0xE6B3;
inline constexpr char32_t unallotted = 0xE6B0;
}  // namespace ipo_glyph

struct IpoRecordStyle {
  // The list.
  qreal sidePadding = 16;
  qreal nameSize = 15;
  qreal lineHeight = 28;
  qreal bottomPadding = 10;
  qreal labelSize = 14;
  qreal valueSize = 14;
  // The cancel pill of a row.
  qreal pillHeight = 24;
  qreal pillMinWidth = 70;
  qreal pillTextSize = 12;
  qreal pillPadding = 10;
  qreal pillBorder = 1;
  // The status cell.
  qreal statusGlyphSize = 14;
  qreal statusGap = 4;
  // The detail.
  qreal detailRowHeight = 40;
  qreal detailBandGap = 7;
  qreal detailHintSize = 12;
  qreal cancelButtonHeight = 44;
  qreal cancelButtonSide = 20;
  qreal cancelButtonBottom = 50;
  qreal cancelButtonTextSize = 16;

  QColor background;
  QColor label;
  QColor value;
  QColor accent;
  QColor divider;
  QColor band;
  QColor hint;
  QColor cancelButton{QColor::fromRgba(0xFFE92424)};
  QColor cancelButtonText{Qt::white};

  QColor pending{QColor::fromRgba(0xFFF1922E)};
  QColor refused{QColor::fromRgba(0xFFEF6666)};
  QColor allotted{QColor::fromRgba(0xFF69C276)};
  QColor unallotted{QColor::fromRgba(0xFF999999)};

  [[nodiscard]] static IpoRecordStyle build(const CustomColor& palette) {
    IpoRecordStyle s;
    s.background = palette.contentBackground;
    s.label = palette.secondaryText;
    s.value = palette.primaryText;
    s.accent = palette.primary;
    s.divider = palette.primaryDivider;
    s.band = palette.panelBackground;
    s.hint = palette.tertiaryText;
    return s;
  }
};

}  // namespace qorvi::theme

// A glyph entry of the main window's side bar (customer service, settings,
// messages): the glyph centred in a square box, lighter until hovered.
#pragma once

#include <QColor>

#include "app_theme/custom_color.h"

namespace qorvi::theme {

struct SideBarIconStyle {
  int box = 30;
  qreal glyph = 24;

  QColor fg;
  QColor hoverFg;
  // The messages entry's glyph, which carries the unread count, is darker.
  QColor messageFg;
  QColor messageHoverFg;

  [[nodiscard]] static SideBarIconStyle build(const CustomColor& c) {
    SideBarIconStyle s;
    s.fg = c.tertiaryText;
    s.hoverFg = c.secondaryText;
    s.messageFg = c.secondaryText;
    s.messageHoverFg = c.primaryText;
    return s;
  }
};

}  // namespace qorvi::theme

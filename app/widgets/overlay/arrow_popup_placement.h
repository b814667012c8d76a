// Where the arrow popup's panel and arrow go around an anchor point: below it,
// or (with an arrow) above it when it fits only there; the popover style's
// screen edge from the window's edges, the arrow kept its arrow edge in from
// the sides.
#pragma once

#include "app_theme/control_style.h"

#include <QPointF>
#include <QSizeF>
#include <optional>

namespace qorvi::overlay {

struct ArrowPopupPlacement {
  // Top-left corner of the arrow's square; none without an arrow.
  std::optional<QPointF> arrowTopLeft;
  QPointF panelTopLeft;
  // The panel's size, laid out loosely within the window.
  QSizeF panelSize;
  bool above = false;
};

// `anchor` in the overlay's coordinates; `margin` the gap between the anchor
// and the arrow (or panel); `arrowSize` 0 for none.
[[nodiscard]] ArrowPopupPlacement placeArrowPopup(const QSizeF& overlay, const QPointF& anchor, qreal margin,
                                                  const QSizeF& panel, qreal arrowSize,
                                                  const theme::PopoverStyle& style = theme::PopoverStyle{});

}  // namespace qorvi::overlay

// Where an anchored popover goes: directly below its target, or directly above
// it when it does not fit below and there is more room above; moved sideways
// to stay inside the window when it is not wider than the window.
#pragma once

#include <QRectF>
#include <QSizeF>

namespace qorvi::overlay {

// The side of the target on which the popover lies (spelt as the screens know it).
enum class PopoverPositoin { top, left, right, bottom };

class RectUtils final {
public:
  RectUtils() = delete;
  // `rect` mirrored about the horizontal line at `y`.
  [[nodiscard]] static QRectF flipVertical(const QRectF& rect, qreal y) {
    return QRectF(QPointF(rect.left(), 2 * y - rect.bottom()), QPointF(rect.right(), 2 * y - rect.top()));
  }
};

struct PopoverPlacement {
  QRectF rect;
  PopoverPositoin side = PopoverPositoin::bottom;
};

// `target` in the overlay's coordinates, `panel` the popover's own size,
// `overlay` the window overlay's size. There is no vertical fit: a panel that
// fits neither below nor above goes below.
[[nodiscard]] PopoverPlacement placePopover(const QRectF& target, const QSizeF& panel, const QSizeF& overlay);

}  // namespace qorvi::overlay

#include "app/widgets/overlay/popover_placement.h"

namespace qorvi::overlay {

PopoverPlacement placePopover(const QRectF& target, const QSizeF& panel, const QSizeF& overlay) {
  const qreal w = panel.width();
  const qreal h = panel.height();
  const qreal W = overlay.width();
  const qreal H = overlay.height();
  PopoverPlacement out;
  QRectF rect(target.center().x() - w / 2, target.bottom(), w, h);
  const qreal spaceBelow = H - target.bottom();
  if (h <= spaceBelow || target.top() <= spaceBelow) {
    out.side = PopoverPositoin::bottom;
  } else {
    rect = RectUtils::flipVertical(rect, target.center().y());
    out.side = PopoverPositoin::top;
  }
  if (w <= W) {
    if (rect.left() < 0) {
      rect.moveLeft(0);
    } else if (rect.right() > W) {
      rect.moveLeft(rect.left() - (rect.right() - W));
    }
  }
  out.rect = rect;
  return out;
}

}  // namespace qorvi::overlay

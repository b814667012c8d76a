#include "app/widgets/overlay/arrow_popup_placement.h"

#include <algorithm>

namespace qorvi::overlay {

ArrowPopupPlacement placeArrowPopup(const QSizeF& overlay, const QPointF& anchor, qreal margin, const QSizeF& panel,
                                    qreal arrowSize, const theme::PopoverStyle& style) {
  const qreal edge = style.screenEdge;
  const qreal arrowEdge = style.arrowEdge;
  const qreal W = overlay.width();
  const qreal H = overlay.height();
  const qreal x = anchor.x();
  const qreal y = anchor.y();
  const qreal cw = std::min(panel.width(), W);
  const qreal ch = std::min(panel.height(), H);
  const qreal aw = arrowSize;
  const qreal ah = arrowSize;
  ArrowPopupPlacement out;
  out.panelSize = QSizeF(cw, ch);

  qreal panelTop;
  if (arrowSize > 0) {
    const bool fitsBelow = y + margin + ch + ah / 2 <= H - edge;
    const bool fitsAbove = y - margin - ch - ah / 2 >= edge;
    out.above = !fitsBelow && fitsAbove;
    qreal arrowTop;
    if (out.above) {
      arrowTop = std::max(y - margin - ah, edge);
      panelTop = std::max(y - margin - ch - ah / 2, edge);
    } else {
      arrowTop = std::min(y + margin, H - edge);
      panelTop = std::min(y + margin + ah / 2, H - edge);
    }
    qreal arrowLeft = x - aw / 2;
    if (arrowLeft <= arrowEdge) {
      arrowLeft = arrowEdge;
    } else if (x + aw / 2 + arrowEdge >= W) {
      arrowLeft = W - arrowEdge - aw;
    }
    out.arrowTopLeft = QPointF(arrowLeft, arrowTop);
  } else {
    panelTop = std::min(y + margin, H - edge);
  }

  qreal panelLeft;
  if (cw <= W - 2 * edge) {
    const qreal c = std::clamp(x, edge, W - edge);
    if (c < edge + cw / 2) {
      panelLeft = edge;
    } else if (c > W - edge - cw / 2) {
      panelLeft = W - edge - cw;
    } else {
      panelLeft = c - cw / 2;
    }
  } else {
    panelLeft = (W - cw) / 2;
  }
  out.panelTopLeft = QPointF(panelLeft, panelTop);
  return out;
}

}  // namespace qorvi::overlay

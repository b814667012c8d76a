#include "app/widgets/overlay/arrow_popup_placement.h"

#include <algorithm>

namespace qorvi::overlay {

namespace {

constexpr qreal kEdge = 10;
constexpr qreal kArrowEdge = 16;  // the edge margin plus an inset

}  // namespace

ArrowPopupPlacement placeArrowPopup(const QSizeF& overlay, const QPointF& anchor, qreal margin, const QSizeF& panel,
                                    qreal arrowSize) {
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
    const bool fitsBelow = y + margin + ch + ah / 2 <= H - kEdge;
    const bool fitsAbove = y - margin - ch - ah / 2 >= kEdge;
    out.above = !fitsBelow && fitsAbove;
    qreal arrowTop;
    if (out.above) {
      arrowTop = std::max(y - margin - ah, kEdge);
      panelTop = std::max(y - margin - ch - ah / 2, kEdge);
    } else {
      arrowTop = std::min(y + margin, H - kEdge);
      panelTop = std::min(y + margin + ah / 2, H - kEdge);
    }
    qreal arrowLeft = x - aw / 2;
    if (arrowLeft <= kArrowEdge) {
      arrowLeft = kArrowEdge;
    } else if (x + aw / 2 + kArrowEdge >= W) {
      arrowLeft = W - kArrowEdge - aw;
    }
    out.arrowTopLeft = QPointF(arrowLeft, arrowTop);
  } else {
    panelTop = std::min(y + margin, H - kEdge);
  }

  qreal panelLeft;
  if (cw <= W - 2 * kEdge) {
    const qreal c = std::clamp(x, kEdge, W - kEdge);
    if (c < kEdge + cw / 2) {
      panelLeft = kEdge;
    } else if (c > W - kEdge - cw / 2) {
      panelLeft = W - kEdge - cw;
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

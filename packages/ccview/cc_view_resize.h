// The eight resize handles of a card frame and their geometry: which edges a
// handle moves, how a magnet snap and the size limits apply to those edges,
// and the cursor each shows.
#pragma once

#include "ccview/cc_magnet.h"
#include "ccview/cc_view_drag.h"

#include <QCursor>
#include <QRectF>
#include <QSizeF>
#include <array>

namespace qorvi::ccview {

class CCViewContainer;

enum class ResizeType {
  resizeUp,
  resizeDown,
  resizeLeft,
  resizeRight,
  resizeUpLeft,
  resizeUpRight,
  resizeDownLeft,
  resizeDownRight
};

inline constexpr std::array<ResizeType, 8> kResizeTypes{
    ResizeType::resizeUp,     ResizeType::resizeDown,    ResizeType::resizeLeft,     ResizeType::resizeRight,
    ResizeType::resizeUpLeft, ResizeType::resizeUpRight, ResizeType::resizeDownLeft, ResizeType::resizeDownRight};

namespace ResizeType2Cursors {

// Edges: the system's vertical and horizontal resize cursors; corners: the
// desktop cursors "resizeUpLeftDownRight" and "resizeUpRightDownLeft".
[[nodiscard]] QCursor cursor(ResizeType type);
// The handle's edges moved by `offset`; the other edges stay.
[[nodiscard]] QRectF resize(ResizeType type, const QRectF& rect, QPointF offset);
// A size outside [smallest, largest] given up or made up at the handle's
// moving edges; an edge handle limits only its own dimension.
[[nodiscard]] QRectF limit(ResizeType type, const QRectF& rect, QSizeF smallest, QSizeF largest);
// Which edges the magnet compares: corners all, up and down horizontal, left and right vertical.
[[nodiscard]] CCMagnetMatchType matchType(ResizeType type);

}  // namespace ResizeType2Cursors

// One handle: an empty area with its cursor that resizes its frame.
class CCViewResize final : public CCPanRegion {
  Q_OBJECT

public:
  // Corners are this square; edges this thick, starting this far in from the corners.
  static constexpr int kHandleSize = 8;

  CCViewResize(CCViewContainer& frame, ResizeType type, QWidget* parent);

  [[nodiscard]] ResizeType type() const { return _type; }
  // Where the handle sits in a frame of `size`.
  [[nodiscard]] static QRect placement(ResizeType type, QSize size);

protected:
  void onTap() override;
  void onPanStart(QPointF globalPress) override;
  void onPanUpdate(QPointF global) override;
  void onPanEnd() override;

private:
  CCViewContainer& _frame;
  ResizeType _type;
};

}  // namespace qorvi::ccview

#include "ccview/cc_view_resize.h"

#include "ccview/cc_view_container.h"
#include "desktop_cursor/desktop_cursor.h"

namespace qorvi::ccview {

namespace ResizeType2Cursors {

namespace {

bool movesTop(ResizeType t) {
  return t == ResizeType::resizeUp || t == ResizeType::resizeUpLeft || t == ResizeType::resizeUpRight;
}
bool movesBottom(ResizeType t) {
  return t == ResizeType::resizeDown || t == ResizeType::resizeDownLeft || t == ResizeType::resizeDownRight;
}
bool movesLeft(ResizeType t) {
  return t == ResizeType::resizeLeft || t == ResizeType::resizeUpLeft || t == ResizeType::resizeDownLeft;
}
bool movesRight(ResizeType t) {
  return t == ResizeType::resizeRight || t == ResizeType::resizeUpRight || t == ResizeType::resizeDownRight;
}

QCursor desktopCursor(const char* kind, Qt::CursorShape fallback) {
  return QCursor(desktop_cursor::DesktopCursor(QString::fromLatin1(kind)).shape().value_or(fallback));
}

// How far `size` lies outside [smallest, largest]: above the largest positive,
// below the smallest negative, else 0.
qreal excess(qreal size, qreal smallest, qreal largest) {
  if (size > largest) return size - largest;
  if (size < smallest) return size - smallest;
  return 0;
}

}  // namespace

QCursor cursor(ResizeType type) {
  switch (type) {
    case ResizeType::resizeUp:
    case ResizeType::resizeDown: return QCursor(Qt::SizeVerCursor);
    case ResizeType::resizeLeft:
    case ResizeType::resizeRight: return QCursor(Qt::SizeHorCursor);
    case ResizeType::resizeUpLeft:
    case ResizeType::resizeDownRight: return desktopCursor("resizeUpLeftDownRight", Qt::SizeFDiagCursor);
    case ResizeType::resizeUpRight:
    case ResizeType::resizeDownLeft: return desktopCursor("resizeUpRightDownLeft", Qt::SizeBDiagCursor);
  }
  return QCursor(Qt::ArrowCursor);
}

QRectF resize(ResizeType type, const QRectF& rect, QPointF offset) {
  QRectF r = rect;
  if (movesTop(type)) r.setTop(r.top() + offset.y());
  if (movesBottom(type)) r.setBottom(r.bottom() + offset.y());
  if (movesLeft(type)) r.setLeft(r.left() + offset.x());
  if (movesRight(type)) r.setRight(r.right() + offset.x());
  return r;
}

QRectF limit(ResizeType type, const QRectF& rect, QSizeF smallest, QSizeF largest) {
  const qreal dh = excess(rect.height(), smallest.height(), largest.height());
  const qreal dw = excess(rect.width(), smallest.width(), largest.width());
  QRectF r = rect;
  if (movesTop(type)) r.setTop(r.top() + dh);
  if (movesBottom(type)) r.setBottom(r.bottom() - dh);
  if (movesLeft(type)) r.setLeft(r.left() + dw);
  if (movesRight(type)) r.setRight(r.right() - dw);
  return r;
}

CCMagnetMatchType matchType(ResizeType type) {
  switch (type) {
    case ResizeType::resizeUp:
    case ResizeType::resizeDown: return CCMagnetMatchType::horizontal;
    case ResizeType::resizeLeft:
    case ResizeType::resizeRight: return CCMagnetMatchType::vertical;
    default: return CCMagnetMatchType::all;
  }
}

}  // namespace ResizeType2Cursors

CCViewResize::CCViewResize(CCViewContainer& frame, ResizeType type, QWidget* parent)
    : CCPanRegion(parent), _frame(frame), _type(type) {
  setCursor(ResizeType2Cursors::cursor(type));
}

QRect CCViewResize::placement(ResizeType type, QSize size) {
  const int s = kHandleSize;
  const int w = size.width();
  const int h = size.height();
  const int across = std::max(0, w - 2 * s);
  const int down = std::max(0, h - 2 * s);
  switch (type) {
    case ResizeType::resizeUp: return {s, 0, across, s};
    case ResizeType::resizeDown: return {s, h - s, across, s};
    case ResizeType::resizeLeft: return {0, s, s, down};
    case ResizeType::resizeRight: return {w - s, s, s, down};
    case ResizeType::resizeUpLeft: return {0, 0, s, s};
    case ResizeType::resizeUpRight: return {w - s, 0, s, s};
    case ResizeType::resizeDownLeft: return {0, h - s, s, s};
    case ResizeType::resizeDownRight: return {w - s, h - s, s, s};
  }
  return {};
}

void CCViewResize::onTap() { _frame.onFocused(); }

void CCViewResize::onPanStart(QPointF globalPress) { _frame.onResizeStart(globalPress); }

void CCViewResize::onPanUpdate(QPointF global) { _frame.onResize(_type, global); }

void CCViewResize::onPanEnd() { _frame.onResizeEnd(); }

}  // namespace qorvi::ccview

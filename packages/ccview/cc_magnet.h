// Magnet guides: while a card is moved or resized, an edge within 3 pixels of
// an edge of the canvas or of another card, overlapping it along the edge,
// snaps onto it. Edges are segments; the search runs over fixed arrays, with
// no allocation per pointer move.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>
#include <array>
#include <cstddef>
#include <optional>

namespace qorvi::ccview {

// Which edges take part: top and bottom, left and right, or all four.
enum class CCMagnetMatchType { horizontal, vertical, all };

// "CCMagnetMatchType.horizontal"
[[nodiscard]] QString toString(CCMagnetMatchType type);

// A guide segment. Horizontal: from (start.x, y) to (end.x, y), start at the
// left. Vertical: from (x, start.y) to (x, end.y), start at the top.
struct CCLine {
  enum class Kind { horizontal, vertical };

  // Edges nearer than this snap (and farther or equal do not).
  static constexpr double kSnapDistance = 3;

  Kind kind = Kind::horizontal;
  QPointF start;
  QPointF end;

  // The shift that puts `moving` onto this line, or nothing: only a line of
  // the same kind, at a distance d with 0 < |d| < 3, whose segment overlaps
  // this one (ends included).
  [[nodiscard]] std::optional<QPointF> inMagnet(const CCLine& moving) const;
};

[[nodiscard]] inline CCLine CCHorizontalLine(QPointF start, QPointF end) {
  return {CCLine::Kind::horizontal, start, end};
}
[[nodiscard]] inline CCLine CCVerticalLine(QPointF start, QPointF end) { return {CCLine::Kind::vertical, start, end}; }

// The edges of a rectangle of one match type, in the order they are tried.
struct CCLineSet {
  std::array<CCLine, 4> lines{};
  std::size_t count = 0;

  [[nodiscard]] const CCLine* begin() const { return lines.data(); }
  [[nodiscard]] const CCLine* end() const { return lines.data() + count; }
};

namespace CCRect {

// horizontal: top, bottom; vertical: left, right; all: top, bottom, left, right.
[[nodiscard]] CCLineSet lines(const QRectF& rect, CCMagnetMatchType match);

// The first shift of `moving` onto an edge of `candidate`: each candidate edge
// in order against each moving edge in order.
[[nodiscard]] std::optional<QPointF> inMagnet(const QRectF& candidate, CCMagnetMatchType match, const QRectF& moving);

}  // namespace CCRect

}  // namespace qorvi::ccview

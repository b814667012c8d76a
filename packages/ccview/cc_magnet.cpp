#include "ccview/cc_magnet.h"

#include <cmath>

namespace qorvi::ccview {

QString toString(CCMagnetMatchType type) {
  switch (type) {
    case CCMagnetMatchType::horizontal: return QStringLiteral("CCMagnetMatchType.horizontal");
    case CCMagnetMatchType::vertical: return QStringLiteral("CCMagnetMatchType.vertical");
    case CCMagnetMatchType::all: return QStringLiteral("CCMagnetMatchType.all");
  }
  return {};
}

namespace {

// [a1, a2] and [b1, b2] overlap when either start lies within the other (ends included).
bool overlaps(double a1, double a2, double b1, double b2) { return (a1 <= b1 && b1 <= a2) || (b1 <= a1 && a1 <= b2); }

bool nearEnough(double d) { return d != 0 && std::abs(d) < CCLine::kSnapDistance; }

}  // namespace

std::optional<QPointF> CCLine::inMagnet(const CCLine& moving) const {
  if (moving.kind != kind) return std::nullopt;
  if (kind == Kind::horizontal) {
    const double d = start.y() - moving.start.y();
    if (!nearEnough(d) || !overlaps(start.x(), end.x(), moving.start.x(), moving.end.x())) return std::nullopt;
    return QPointF(0, d);
  }
  const double d = start.x() - moving.start.x();
  if (!nearEnough(d) || !overlaps(start.y(), end.y(), moving.start.y(), moving.end.y())) return std::nullopt;
  return QPointF(d, 0);
}

namespace CCRect {

CCLineSet lines(const QRectF& r, CCMagnetMatchType match) {
  CCLineSet set;
  if (match != CCMagnetMatchType::vertical) {
    set.lines[set.count++] = CCHorizontalLine(r.topLeft(), r.topRight());
    set.lines[set.count++] = CCHorizontalLine(r.bottomLeft(), r.bottomRight());
  }
  if (match != CCMagnetMatchType::horizontal) {
    set.lines[set.count++] = CCVerticalLine(r.topLeft(), r.bottomLeft());
    set.lines[set.count++] = CCVerticalLine(r.topRight(), r.bottomRight());
  }
  return set;
}

std::optional<QPointF> inMagnet(const QRectF& candidate, CCMagnetMatchType match, const QRectF& moving) {
  const CCLineSet fixed = lines(candidate, match);
  const CCLineSet movingLines = lines(moving, match);
  for (const CCLine& f : fixed) {
    for (const CCLine& m : movingLines) {
      if (auto shift = f.inMagnet(m)) return shift;
    }
  }
  return std::nullopt;
}

}  // namespace CCRect

}  // namespace qorvi::ccview

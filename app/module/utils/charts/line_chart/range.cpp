#include "app/module/utils/charts/line_chart/range.h"

#include <cmath>
#include <limits>

namespace qorvi::charts {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// std::min and std::max drop a NaN depending on the argument order; a range
// bound that is NaN must stay NaN.
double minOf(double a, double b) { return std::isnan(a) || std::isnan(b) ? std::nan("") : (b < a ? b : a); }
double maxOf(double a, double b) { return std::isnan(a) || std::isnan(b) ? std::nan("") : (b > a ? b : a); }

// -0.0 prints and compares oddly in labels; a rounded zero is zero.
double unsignedZero(double v) { return v == 0 ? 0.0 : v; }

}  // namespace

bool Range::isFinite() const { return std::isfinite(min) && std::isfinite(max); }

Range Range::copyWith(std::optional<double> newMax, std::optional<double> newMin) const {
  return {newMin.value_or(min), newMax.value_or(max)};
}

Range Range::union_(const Range& a, const Range& b) { return {minOf(a.min, b.min), maxOf(a.max, b.max)}; }

Range Range::intersection(const Range& a, const Range& b) { return {maxOf(a.min, b.min), minOf(a.max, b.max)}; }

Range Range::unionRanges(std::initializer_list<Range> ranges) { return unionRanges(std::vector<Range>(ranges)); }

Range Range::unionRanges(const std::vector<Range>& ranges) {
  Range out{kInf, -kInf};
  for (const Range& r : ranges) out = union_(out, r);
  return out;
}

Range Range::intersectionRanges(const std::vector<Range>& ranges) {
  Range out{-kInf, kInf};
  for (const Range& r : ranges) out = intersection(out, r);
  return out;
}

Range Range::lowBound(double v) { return {v, kInf}; }

Range Range::highBound(double v) { return {-kInf, v}; }

Range Range::centeralScale(const Range& range) {
  const double pad = range.length() / 10;
  const Range out{range.min - pad, range.max + pad};
  if (std::isnan(out.min) || std::isnan(out.max)) return range;
  return out;
}

Range Range::highestBit(const Range& range) {
  if (!std::isfinite(range.max - range.min)) return range;
  const double m = std::max(std::abs(range.min), std::abs(range.max));
  if (m == 0) return range;
  // The quotient of natural logarithms, as the chart has always rounded it:
  // an exact power of ten may land one order lower.
  const double e = std::floor(std::log(m) / std::log(10.0)) - 1;
  const double unit = std::pow(10.0, e);
  // A subnormal magnitude underflows the unit to 0, a huge one can round past
  // the largest double: both would give NaN or infinity, so keep the range.
  if (!std::isfinite(unit) || unit == 0) return range;
  const Range out{unsignedZero(std::floor(range.min / unit) * unit), unsignedZero(std::ceil(range.max / unit) * unit)};
  if (!out.isFinite()) return range;
  return out;
}

QString toString(const Range& range) {
  return QStringLiteral("Range(%1, %2)").arg(range.min).arg(range.max);
}

QPointF Area::convertPointToGird(QPointF point, QSizeF size) const {
  const double w = width();
  const double h = height();
  const double px = w == 0 ? 0.0 : (point.x() - x.min) / (w / size.width());
  const double py = h == 0 ? size.height() : size.height() - (point.y() - y.min) / (h / size.height());
  return {px, py};
}

QPointF Area::convertPointFromGrid(QPointF pixel, QSizeF size) const {
  const double px = size.width() == 0 ? x.min : pixel.x() * (width() / size.width()) + x.min;
  const double py = size.height() == 0 ? y.min : (size.height() - pixel.y()) * (height() / size.height()) + y.min;
  return {px, py};
}

}  // namespace qorvi::charts

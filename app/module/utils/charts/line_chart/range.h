// A numeric range and the data rectangle of a line chart, with the range
// operations the axes scale by and the conversions between data and pixels.
// Bounds may be infinite: an empty union is (+inf, -inf), a series without
// items spans (-inf, +inf).
#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <initializer_list>
#include <optional>
#include <vector>

namespace qorvi::charts {

struct Range {
  double min = 0;
  double max = 0;

  [[nodiscard]] double length() const { return max - min; }
  [[nodiscard]] bool isFinite() const;

  // A copy with the bounds that are given replaced.
  [[nodiscard]] Range copyWith(std::optional<double> max = std::nullopt,
                               std::optional<double> min = std::nullopt) const;

  // (smaller min, larger max) and (larger min, smaller max); a NaN bound on
  // either side makes that bound NaN. `union` is a keyword, hence the underscore.
  [[nodiscard]] static Range union_(const Range& a, const Range& b);
  [[nodiscard]] static Range intersection(const Range& a, const Range& b);
  // Folds from the empty range (+inf, -inf) and from the whole line (-inf, +inf).
  [[nodiscard]] static Range unionRanges(std::initializer_list<Range> ranges);
  [[nodiscard]] static Range unionRanges(const std::vector<Range>& ranges);
  [[nodiscard]] static Range intersectionRanges(const std::vector<Range>& ranges);
  [[nodiscard]] static Range lowBound(double v);
  [[nodiscard]] static Range highBound(double v);

  // Widened by a tenth of its length on each side; unchanged when that is NaN.
  [[nodiscard]] static Range centeralScale(const Range& range);
  // Rounded outward to a unit one decimal order below the larger magnitude:
  // (-1234, 5678) -> (-1300, 5700). A range that is not finite, all zero, or
  // whose rounding would leave the finite numbers comes back unchanged; a
  // zero bound stays zero.
  [[nodiscard]] static Range highestBit(const Range& range);

  friend bool operator==(const Range& a, const Range& b) { return a.min == b.min && a.max == b.max; }
};

[[nodiscard]] QString toString(const Range& range);

// The data shown in a plot. Pixel y grows downwards, data y upwards.
struct Area {
  Range x;
  Range y;

  [[nodiscard]] double width() const { return x.length(); }
  [[nodiscard]] double height() const { return y.length(); }

  // Data point to pixel in a plot of `size` (spelled as the chart's owners
  // call it). A range of length 0 maps every value to its start edge.
  [[nodiscard]] QPointF convertPointToGird(QPointF point, QSizeF size) const;
  // Pixel to data point.
  [[nodiscard]] QPointF convertPointFromGrid(QPointF pixel, QSizeF size) const;

  friend bool operator==(const Area& a, const Area& b) { return a.x == b.x && a.y == b.y; }
};

}  // namespace qorvi::charts

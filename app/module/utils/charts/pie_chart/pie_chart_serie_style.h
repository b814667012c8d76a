// The look of one ring of a pie chart. The five lengths always hold a value;
// every other field may be empty, and a style merged over another keeps the
// other's value where its own is empty. A series' style is always `normal`
// merged with what its owner gives, so the painters find every field set.
#pragma once

#include "app_theme/text_style.h"

#include <QColor>
#include <QMarginsF>
#include <QString>
#include <optional>

namespace qorvi::charts {

enum class PieChartSerieDirection { clockwise, antiClockwise };
[[nodiscard]] QString toString(PieChartSerieDirection value);

struct PieChartSerieStyle;

// Named changes for copyWith: a field left empty keeps its value.
struct PieChartSerieStyleChanges {
  std::optional<double> outerRadius;
  std::optional<double> innerRadius;
  std::optional<double> startAngle;
  std::optional<PieChartSerieDirection> direction;
  std::optional<QColor> color;
  std::optional<QColor> emptyColor;
  std::optional<QColor> lineColor;
  std::optional<double> lineWidth;
  std::optional<double> leadingLineDistance;
  std::optional<double> leadingLineLength;
  std::optional<double> labelLineLength;
  std::optional<QMarginsF> labelPadding;
  std::optional<double> span;
  std::optional<theme::TextStyle> labelStyle;
};

struct PieChartSerieStyle {
  // Lengths in logical pixels, angles in radians.
  double outerRadius = 70;
  // The hole; the painter clears a disc of 40 whatever this says.
  double innerRadius = 40;
  // From twelve o'clock.
  std::optional<double> startAngle;
  std::optional<PieChartSerieDirection> direction;
  std::optional<QColor> color;
  std::optional<QColor> emptyColor;
  std::optional<QColor> lineColor;
  std::optional<double> lineWidth;
  double leadingLineDistance = 2;
  double leadingLineLength = 20;
  std::optional<double> labelLineLength;
  std::optional<QMarginsF> labelPadding;
  // Half the straight gap between neighbouring sectors, at the outer radius.
  double span = 1;
  std::optional<theme::TextStyle> labelStyle;

  // Every field set: radius 70 with the hole 40, from twelve o'clock
  // clockwise, red sectors, a grey empty ring, green leader lines of 1.
  [[nodiscard]] static const PieChartSerieStyle& normal();

  [[nodiscard]] PieChartSerieStyle copyWith(const PieChartSerieStyleChanges& changes) const;
  // copyWith every field of `other`: its five lengths always win, its empty
  // fields keep this style's values.
  [[nodiscard]] PieChartSerieStyle merge(const PieChartSerieStyle& other) const;

  friend bool operator==(const PieChartSerieStyle&, const PieChartSerieStyle&) = default;
};

// Over the fourteen fields in order, so equal styles hash alike.
[[nodiscard]] size_t qHash(const PieChartSerieStyle& style, size_t seed = 0);

}  // namespace qorvi::charts

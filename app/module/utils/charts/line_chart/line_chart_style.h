// The looks of a line chart: strokes, the cross-hair, the grid, the axes with
// their labels, and the attachment boxes at the cross-hair. All are values;
// a chart is restyled by building a new one.
#pragma once

#include "app_theme/text_style.h"

#include <QColor>
#include <QMarginsF>
#include <QString>
#include <optional>

namespace qorvi::charts {

struct LineStyle {
  QColor color;
  qreal width = 1;

  friend bool operator==(const LineStyle&, const LineStyle&) = default;
};

enum class IndicatorMainAxis { vertical };
[[nodiscard]] QString toString(IndicatorMainAxis value);

// The cross-hair.
struct LineChartStyle {
  LineStyle verticalLine;
  LineStyle horizontalLine;
  IndicatorMainAxis mainAxis = IndicatorMainAxis::vertical;
};

struct LineChartGridStyle {
  LineStyle horizontalLine;
  LineStyle verticalLine{QColor(Qt::gray), 1};
  std::optional<LineStyle> topLine;
  std::optional<LineStyle> rightLine;
  std::optional<LineStyle> leftLine;
  QColor background = Qt::transparent;
};

struct LineChartGrid {
  LineChartGridStyle style;
  // Horizontal bands; the lines between them are drawn.
  int count = 3;
};

// Where a label box sits against its anchor.
enum class LabelAlignment {
  topLeft,
  topCenter,
  topRight,
  centerLeft,
  center,
  centerRight,
  bottomLeft,
  bottomCenter,
  bottomRight,
};

struct LineChartAxisLabelStyle {
  theme::TextStyle textStyle;
  LabelAlignment alignment = LabelAlignment::center;
  QMarginsF padding;

  [[nodiscard]] LineChartAxisLabelStyle copyWith(LabelAlignment newAlignment) const {
    LineChartAxisLabelStyle out = *this;
    out.alignment = newAlignment;
    return out;
  }

  friend bool operator==(const LineChartAxisLabelStyle&, const LineChartAxisLabelStyle&) = default;
};

struct LineChartAxisStyle {
  LineStyle line;
  LineStyle tick{QColor(Qt::black), 1};
  LineChartAxisLabelStyle labelStyle;
  bool showTicks = false;
};

struct LineChartSerieStyle {
  LineStyle line;
  Qt::PenCapStyle cap = Qt::RoundCap;
  Qt::PenJoinStyle join = Qt::RoundJoin;
};

// The attachment boxes: which edge of the plot a box sits at.
enum class AttachmentAlignment { top, bottom, left, right };
[[nodiscard]] QString toString(AttachmentAlignment value);

struct AttachmentStyle {
  theme::TextStyle textStyle;
  // Kept for the owners that set it; the painter does not read it.
  std::optional<QColor> backgroundColor;
  QMarginsF padding{2, 0, 2, 0};

  // Same kind, same text style and padding; the second value does not count.
  friend bool operator==(const AttachmentStyle& a, const AttachmentStyle& b) {
    return a.textStyle == b.textStyle && a.padding == b.padding;
  }
};

// Over what equality compares (text style and padding), so equal styles hash alike.
[[nodiscard]] size_t qHash(const AttachmentStyle& style, size_t seed = 0);

struct RelativePosition {
  AttachmentAlignment alignment = AttachmentAlignment::top;
  qreal offset = 0;
};

}  // namespace qorvi::charts

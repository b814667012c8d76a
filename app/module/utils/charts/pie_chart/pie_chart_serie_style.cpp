#include "app/module/utils/charts/pie_chart/pie_chart_serie_style.h"

#include <QHash>

namespace qorvi::charts {

QString toString(PieChartSerieDirection value) {
  return value == PieChartSerieDirection::clockwise ? QStringLiteral("PieChartSerieDirection.clockwise")
                                                    : QStringLiteral("PieChartSerieDirection.antiClockwise");
}

const PieChartSerieStyle& PieChartSerieStyle::normal() {
  static const PieChartSerieStyle style{
      .outerRadius = 70,
      .innerRadius = 40,
      .startAngle = 0.0,
      .direction = PieChartSerieDirection::clockwise,
      .color = QColor(Qt::red),
      .emptyColor = QColor(Qt::gray),
      .lineColor = QColor(Qt::green),
      .lineWidth = 1.0,
      .leadingLineDistance = 2,
      .leadingLineLength = 20,
      .labelLineLength = 34.0,
      .labelPadding = QMarginsF(5, 0, 5, 0),
      .span = 1,
      .labelStyle = theme::TextStyle{.pixelSize = 10, .color = QColor(Qt::gray)},
  };
  return style;
}

PieChartSerieStyle PieChartSerieStyle::copyWith(const PieChartSerieStyleChanges& c) const {
  PieChartSerieStyle out = *this;
  if (c.outerRadius) out.outerRadius = *c.outerRadius;
  if (c.innerRadius) out.innerRadius = *c.innerRadius;
  if (c.startAngle) out.startAngle = c.startAngle;
  if (c.direction) out.direction = c.direction;
  if (c.color) out.color = c.color;
  if (c.emptyColor) out.emptyColor = c.emptyColor;
  if (c.lineColor) out.lineColor = c.lineColor;
  if (c.lineWidth) out.lineWidth = c.lineWidth;
  if (c.leadingLineDistance) out.leadingLineDistance = *c.leadingLineDistance;
  if (c.leadingLineLength) out.leadingLineLength = *c.leadingLineLength;
  if (c.labelLineLength) out.labelLineLength = c.labelLineLength;
  if (c.labelPadding) out.labelPadding = c.labelPadding;
  if (c.span) out.span = *c.span;
  if (c.labelStyle) out.labelStyle = c.labelStyle;
  return out;
}

PieChartSerieStyle PieChartSerieStyle::merge(const PieChartSerieStyle& o) const {
  return copyWith({.outerRadius = o.outerRadius,
                   .innerRadius = o.innerRadius,
                   .startAngle = o.startAngle,
                   .direction = o.direction,
                   .color = o.color,
                   .emptyColor = o.emptyColor,
                   .lineColor = o.lineColor,
                   .lineWidth = o.lineWidth,
                   .leadingLineDistance = o.leadingLineDistance,
                   .leadingLineLength = o.leadingLineLength,
                   .labelLineLength = o.labelLineLength,
                   .labelPadding = o.labelPadding,
                   .span = o.span,
                   .labelStyle = o.labelStyle});
}

namespace {

size_t colorHash(const std::optional<QColor>& c) { return c ? size_t(quint64(c->rgba64())) : size_t(0x1234u); }

size_t textStyleHash(const std::optional<theme::TextStyle>& t) {
  if (!t) return 0x5678u;
  QtPrivate::QHashCombine combine;
  size_t seed = 0;
  seed = combine(seed, t->pixelSize.value_or(-1));
  seed = combine(seed, t->weight.value_or(-1));
  seed = combine(seed, t->height.value_or(-1));
  seed = combine(seed, colorHash(t->color));
  seed = combine(seed, t->families.join(u','));
  return seed;
}

}  // namespace

size_t qHash(const PieChartSerieStyle& s, size_t seed) {
  QtPrivate::QHashCombine combine;
  seed = combine(seed, s.outerRadius);
  seed = combine(seed, s.innerRadius);
  seed = combine(seed, s.startAngle.value_or(-1e300));
  seed = combine(seed, s.direction ? int(*s.direction) : -1);
  seed = combine(seed, colorHash(s.color));
  seed = combine(seed, colorHash(s.emptyColor));
  seed = combine(seed, colorHash(s.lineColor));
  seed = combine(seed, s.lineWidth.value_or(-1e300));
  seed = combine(seed, s.leadingLineDistance);
  seed = combine(seed, s.leadingLineLength);
  seed = combine(seed, s.labelLineLength.value_or(-1e300));
  const QMarginsF pad = s.labelPadding.value_or(QMarginsF(-1, -1, -1, -1));
  seed = combine(seed, qHashMulti(0, pad.left(), pad.top(), pad.right(), pad.bottom()));
  seed = combine(seed, s.span);
  seed = combine(seed, textStyleHash(s.labelStyle));
  return seed;
}

}  // namespace qorvi::charts

#include "app/module/utils/charts/pie_chart/pie_chart_painters.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace qorvi::charts {

namespace {

constexpr double kRadToDeg = 180.0 / std::numbers::pi;

QPointF polar(double radius, double angle) { return {radius * std::cos(angle), radius * std::sin(angle)}; }

const theme::TextStyle& labelStyleOf(const PieChartSerieStyle& style) {
  return style.labelStyle ? *style.labelStyle : *PieChartSerieStyle::normal().labelStyle;
}

}  // namespace

QImage PieChartSeriePainter::layer(QSizeF size, qreal dpr) const {
  QImage image((size * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return image;  // nothing to draw into (a box of no size)
  image.setDevicePixelRatio(dpr);
  paintLayer(image);
  return image;
}

void PieChartSeriePainter::paintLayer(QImage& image) const {
  if (image.isNull()) return;
  image.fill(Qt::transparent);
  const QSizeF size = image.deviceIndependentSize();
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(size.width() / 2, size.height() / 2);
  paintRing(p);
}

void PieChartSeriePainter::paintRing(QPainter& p) const {
  const PieChartSerieStyle& style = _serie.style();
  if (!_serie.values().empty()) {
    const std::vector<SectorRange> ranges = _serie.sectorRanges();
    for (size_t i = 0; i < ranges.size(); ++i) paintSector(p, ranges[i], i);
  } else if (!_serie.isSkipDrawWhenEmpty() && style.outerRadius > kPieHoleRadius) {
    // The empty ring: the outer disc less the hole.
    QPainterPath ring;
    ring.addEllipse(QPointF(0, 0), style.outerRadius, style.outerRadius);
    ring.addEllipse(QPointF(0, 0), kPieHoleRadius, kPieHoleRadius);
    p.setPen(Qt::NoPen);
    p.fillPath(ring, style.emptyColor.value_or(QColor(Qt::gray)));
  }
}

void PieChartSeriePainter::paint(QPainter& p, QSizeF size) const {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(size.width() / 2, size.height() / 2);
  paintRing(p);
  p.restore();
}

void PieChartSeriePainter::paintSector(QPainter& p, SectorRange range, size_t index) const {
  const PieChartSerieStyle& style = _serie.style();
  const double r = style.outerRadius;
  const bool clockwise = style.direction.value_or(PieChartSerieDirection::clockwise) ==
                         PieChartSerieDirection::clockwise;
  const double d = (clockwise ? 1 : -1) * style.span / r;
  const double from = range.start + d;
  const double to = range.end - d;
  // Qt turns positive angles anticlockwise on screen; ours turn clockwise.
  // The sector is drawn as its part outside the hole (out along the outer
  // arc, back along the hole's), so rings below show through the hole
  // without a layer of its own to clear it from.
  if (r > kPieHoleRadius) {
    const double h = kPieHoleRadius;
    QPainterPath path;
    path.arcMoveTo(QRectF(-r, -r, 2 * r, 2 * r), -from * kRadToDeg);
    path.arcTo(QRectF(-r, -r, 2 * r, 2 * r), -from * kRadToDeg, -(to - from) * kRadToDeg);
    path.arcTo(QRectF(-h, -h, 2 * h, 2 * h), -to * kRadToDeg, (to - from) * kRadToDeg);
    path.closeSubpath();
    p.setPen(Qt::NoPen);
    p.fillPath(path, _serie.sectorColor(index));
  }

  // The leader line: out from the ring along the mid angle, then sideways.
  const double m = (range.start + range.end) / 2;
  const double c = std::cos(m);
  const double sign = c > 0 ? 1 : (c < 0 ? -1 : 0);
  const double r1 = r + style.leadingLineDistance;
  const double r2 = r1 + style.leadingLineLength;
  const QPointF elbow = polar(r2, m);
  QPainterPath line(polar(r1, m));
  line.lineTo(elbow);
  line.lineTo(elbow + QPointF(sign * style.labelLineLength.value_or(34), 0));
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(_serie.leaderLineColor(index), style.lineWidth.value_or(1.0)));
  p.drawPath(line);
}

QPointF AutoLayoutLabelPainter::LabelLayoutEntry::anchor() const { return polar(radius, theta); }

QSizeF AutoLayoutLabelPainter::LabelLayoutEntry::extendSize() const {
  return {textSize.width() + padding.left() + padding.right(), textSize.height() + padding.top() + padding.bottom()};
}

bool AutoLayoutLabelPainter::LabelLayoutEntry::rightSide() const { return std::cos(theta) >= 0; }

QRectF AutoLayoutLabelPainter::LabelLayoutEntry::innerRect() const {
  const QPointF a = anchor();
  const QSizeF s = extendSize();
  const double left = rightSide() ? a.x() : a.x() - s.width();
  return {left, a.y() - s.height() / 2, s.width(), s.height()};
}

QRectF AutoLayoutLabelPainter::LabelLayoutEntry::outerRect() const {
  return innerRect().marginsRemoved(padding).translated(rightSide() ? lineLength : -lineLength, 0);
}

int AutoLayoutLabelPainter::LabelLayoutEntry::compareTo(const LabelLayoutEntry& other) const {
  const double a = std::abs(std::cos(theta));
  const double b = std::abs(std::cos(other.theta));
  return a < b ? -1 : (a > b ? 1 : 0);
}

AutoLayoutLabelPainter::LabelLayoutEntry AutoLayoutLabelPainter::LabelLayoutEntry::copyWith(double newTheta) const {
  LabelLayoutEntry out = *this;
  out.theta = newTheta;
  return out;
}

namespace {

// The entry moved along its circle to height y; it stays where asin has no answer.
AutoLayoutLabelPainter::LabelLayoutEntry movedTo(const AutoLayoutLabelPainter::LabelLayoutEntry& entry, double y) {
  const double a = std::asin(y / entry.radius);
  if (!std::isfinite(a)) return entry;
  return entry.copyWith(entry.rightSide() ? a : std::numbers::pi - a);
}

}  // namespace

AutoLayoutLabelPainter::LabelLayoutEntry AutoLayoutLabelPainter::Bounds::bound(LabelLayoutEntry entry) {
  if (upper) {
    const double overlap = upper->innerRect().bottom() - entry.innerRect().top();
    if (overlap > 0) {
      upper = movedTo(entry, entry.anchor().y() + overlap);
      return *upper;
    }
  }
  if (lower) {
    const double overlap = entry.innerRect().bottom() - lower->innerRect().top();
    if (overlap > 0) {
      lower = movedTo(entry, entry.anchor().y() - overlap);
      return *lower;
    }
  }
  if (entry.anchor().y() >= 0) {
    lower = entry;
  } else {
    upper = entry;
  }
  return entry;
}

std::vector<AutoLayoutLabelPainter::LabelLayoutEntry> AutoLayoutLabelPainter::_serieEntries(
    const PieChartSeries& series, double radius) {
  std::vector<LabelLayoutEntry> out;
  for (size_t s = 0; s < series.size(); ++s) {
    if (!series[s]) continue;
    const PieChartSerieBase& serie = *series[s];
    const PieChartSerieStyle& style = serie.style();
    const std::vector<SectorRange> ranges = serie.sectorRanges();
    const std::vector<double>& values = serie.values();
    const theme::TextStyle& textStyle = labelStyleOf(style);
    const QFontMetricsF metrics(textStyle.font());
    for (size_t i = 0; i < std::min(ranges.size(), values.size()); ++i) {
      const QString text = serie.label(values[i]);
      LabelLayoutEntry entry;
      entry.key = QStringLiteral("serie%1 %2").arg(s).arg(text);
      entry.text = text;
      entry.style = textStyle;
      entry.textSize = QSizeF(metrics.horizontalAdvance(text), metrics.height());
      entry.theta = (ranges[i].start + ranges[i].end) / 2;
      entry.padding = style.labelPadding.value_or(QMarginsF(5, 0, 5, 0));
      entry.lineLength = style.labelLineLength.value_or(34);
      entry.radius = radius;
      out.push_back(std::move(entry));
    }
  }
  return out;
}

AutoLayoutLabelPainter::Sides AutoLayoutLabelPainter::_splitSide(std::vector<LabelLayoutEntry> entries) {
  Sides sides;
  for (LabelLayoutEntry& e : entries) {
    // A NaN cosine goes left with the negative ones.
    (std::cos(e.theta) >= 0 ? sides.right : sides.left).push_back(std::move(e));
  }
  const auto less = [](const LabelLayoutEntry& a, const LabelLayoutEntry& b) { return a.compareTo(b) < 0; };
  std::stable_sort(sides.left.begin(), sides.left.end(), less);
  std::stable_sort(sides.right.begin(), sides.right.end(), less);
  return sides;
}

std::vector<AutoLayoutLabelPainter::LabelLayoutEntry> AutoLayoutLabelPainter::_layout(
    const std::vector<LabelLayoutEntry>& side) {
  Bounds bounds;
  std::vector<LabelLayoutEntry> out;
  out.reserve(side.size());
  for (const LabelLayoutEntry& entry : side) out.push_back(bounds.bound(entry));
  return out;
}

AutoLayoutLabelPainter::Sides AutoLayoutLabelPainter::laidOut() const {
  double radius = 0;
  for (const auto& serie : _series) {
    if (!serie) continue;
    const PieChartSerieStyle& s = serie->style();
    radius = std::max(radius, s.outerRadius + s.leadingLineDistance + s.leadingLineLength);
  }
  Sides sides = _splitSide(_serieEntries(_series, radius));
  return {_layout(sides.left), _layout(sides.right)};
}

void AutoLayoutLabelPainter::paint(QPainter& p, QSizeF size) const {
  if (_series.empty()) return;
  const Sides sides = laidOut();
  p.save();
  p.translate(size.width() / 2, size.height() / 2);
  for (const std::vector<LabelLayoutEntry>* side : {&sides.left, &sides.right}) {
    for (const LabelLayoutEntry& e : *side) {
      p.setFont(e.style.font());
      p.setPen(e.style.color.value_or(QColor(Qt::gray)));
      const QRectF at = e.outerRect();
      p.drawText(QRectF(at.topLeft(), e.textSize), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, e.text);
    }
  }
  p.restore();
}

}  // namespace qorvi::charts

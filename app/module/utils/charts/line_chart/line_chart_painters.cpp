#include "app/module/utils/charts/line_chart/line_chart_painters.h"

#include <optional>

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace qorvi::charts {

namespace {

// Ticks reach this far into the plot.
constexpr qreal kTickLength = 8;
constexpr qreal kAttachmentRadius = 2;
constexpr int kAttachmentTextSize = 10;

QPen penOf(const LineStyle& style, Qt::PenCapStyle cap = Qt::FlatCap) {
  QPen pen(style.color, style.width);
  pen.setCapStyle(cap);
  return pen;
}

// Saves, moves into the padding and restores around a drawing step.
class InsidePadding {
public:
  InsidePadding(QPainter& p, QMarginsF padding) : _p(p) {
    _p.save();
    _p.translate(padding.left(), padding.top());
  }
  ~InsidePadding() { _p.restore(); }
  InsidePadding(const InsidePadding&) = delete;
  InsidePadding& operator=(const InsidePadding&) = delete;

private:
  QPainter& _p;
};

QFont fontOf(const theme::TextStyle& style, const QPainter& p) { return style.font(p.font()); }

// Label advances by font and text: a chart paints the same few labels on
// every frame, and shaping them again was most of a partial repaint. The
// key names the font by the properties that change an advance (QFont::key
// formats every property and cost more than the lookup saved).
struct LabelKey {
  QString family;
  qreal pointSize;
  int pixelSize;
  int weight;
  bool italic;
  int stretch;
  qreal letterSpacing;
  qreal wordSpacing;
  QString text;
  bool operator==(const LabelKey&) const = default;
};

size_t qHash(const LabelKey& k, size_t seed = 0) {
  return qHashMulti(seed, k.family, k.pointSize, k.pixelSize, k.weight, k.italic, k.stretch, k.letterSpacing,
                    k.wordSpacing, k.text);
}

qreal labelAdvance(const QFont& font, const QFontMetricsF& metrics, const QString& text) {
  thread_local QHash<LabelKey, qreal> advances;
  LabelKey key{font.family(),        font.pointSizeF(),   font.pixelSize(),     font.weight(), font.italic(),
               font.stretch(),       font.letterSpacing(), font.wordSpacing(), text};
  if (const auto it = advances.constFind(key); it != advances.cend()) return *it;
  if (advances.size() >= 512) advances.clear();
  const qreal advance = metrics.horizontalAdvance(text);
  advances.insert(std::move(key), advance);
  return advance;
}

void drawLabel(QPainter& p, const QString& text, QPointF anchor, const LineChartAxisLabelStyle& style) {
  const QFont font = fontOf(style.textStyle, p);
  const QFontMetricsF metrics(font);
  const QSizeF textSize(labelAdvance(font, metrics, text), metrics.height());
  const QMarginsF pad = style.padding;
  const QSizeF box(textSize.width() + pad.left() + pad.right(), textSize.height() + pad.top() + pad.bottom());
  const QPointF corner = anchor + labelBoxCorner(style.alignment, box);
  if (p.hasClipping()) {
    // A label wholly outside the clip (a repaint of a strip) draws nothing;
    // the margin keeps glyphs that reach past their advance.
    const qreal margin = textSize.height();
    const QRectF reach = QRectF(corner, box).adjusted(-margin, -margin, margin, margin);
    if (!p.clipBoundingRect().intersects(reach)) return;
  }
  p.setFont(font);
  p.setPen(style.textStyle.color.value_or(QColor(Qt::black)));
  p.drawText(QRectF(corner + QPointF(pad.left(), pad.top()), textSize), Qt::AlignLeft | Qt::AlignTop, text);
}

void drawTick(QPainter& p, const LineChartAxisStyle& style, QPointF from, QPointF to) {
  p.setPen(penOf(style.tick));
  p.drawLine(from, to);
}

// Labels along an axis of `length` pixels: (pixel along the axis, value).
// A range that is not finite has none; a split count of 0 or a range of
// length 0 has one at the start.
std::vector<std::pair<qreal, double>> automaticLabels(const LineChartAxis& axis, const Range& range, qreal length) {
  std::vector<std::pair<qreal, double>> out;
  if (!range.isFinite()) return out;
  if (axis.splitCount <= 0 || range.length() == 0) {
    out.emplace_back(0, range.min);
    return out;
  }
  const double step = range.length() / axis.splitCount;
  const double scale = length / range.length();
  for (int i = 0; i <= axis.splitCount; ++i) {
    const double c = i * step;
    out.emplace_back(c * scale, c + range.min);
  }
  return out;
}

}  // namespace

QSizeF plotSize(QSizeF size, QMarginsF padding) {
  return {size.width() - padding.left() - padding.right(), size.height() - padding.top() - padding.bottom()};
}

QPointF labelBoxCorner(LabelAlignment alignment, QSizeF box) {
  const qreal w = box.width();
  const qreal h = box.height();
  switch (alignment) {
    case LabelAlignment::topLeft: return {-w, -h};
    case LabelAlignment::topCenter: return {-w / 2, -h};
    case LabelAlignment::topRight: return {0, -h};
    case LabelAlignment::centerLeft: return {-w, -h / 2};
    case LabelAlignment::center: return {-w / 2, -h / 2};
    case LabelAlignment::centerRight: return {0, -h / 2};
    case LabelAlignment::bottomLeft: return {-w, 0};
    case LabelAlignment::bottomCenter: return {-w / 2, 0};
    case LabelAlignment::bottomRight: return {0, 0};
  }
  return {0, 0};
}

void LineChartGridPainter::paint(QPainter& p, QSizeF size) const {
  InsidePadding inside(p, padding);
  const QSizeF plot = plotSize(size, padding);
  const qreal w = plot.width();
  const qreal h = plot.height();
  const LineChartGridStyle& s = grid.style;
  p.fillRect(QRectF(QPointF(0, 0), plot), s.background);
  // Bands counted up from the bottom edge; only the lines between them.
  p.setPen(penOf(s.horizontalLine));
  const int bands = std::max(grid.count, 1);
  for (int i = 1; i < bands; ++i) {
    const qreal y = h - h * i / bands;
    p.drawLine(QPointF(0, y), QPointF(w, y));
  }
  if (s.topLine) {
    p.setPen(penOf(*s.topLine, Qt::SquareCap));
    p.drawLine(QPointF(0, 0), QPointF(w, 0));
  }
  if (s.rightLine) {
    p.setPen(penOf(*s.rightLine, Qt::SquareCap));
    p.drawLine(QPointF(w, 0), QPointF(w, h));
  }
  if (s.leftLine) {
    p.setPen(penOf(*s.leftLine));
    p.drawLine(QPointF(0, 0), QPointF(0, h));
  }
}

void LineChartAxisPainter::paint(QPainter& p, QSizeF size) const {
  InsidePadding inside(p, padding);
  const QSizeF plot = plotSize(size, padding);
  const qreal w = plot.width();
  const qreal h = plot.height();

  // x axis, origin at the bottom-left corner.
  p.save();
  p.translate(0, h);
  p.setPen(penOf(xAxis.style.line, Qt::SquareCap));
  p.drawLine(QPointF(0, 0), QPointF(w, 0));
  if (xAxis.stops) {
    const double s = w / area.x.length();
    if (std::isfinite(s)) {
      for (const LineChartAxisStop& stop : xAxis.stops()) {
        drawLabel(p, xAxis.labelText(stop.value), QPointF(s * stop.value, 0),
                  stop.style.value_or(xAxis.style.labelStyle));
      }
    }
  } else {
    const bool ticks = xAxis.style.showTicks && xAxis.splitCount != 0;
    for (const auto& [px, value] : automaticLabels(xAxis, area.x, w)) {
      if (ticks) drawTick(p, xAxis.style, QPointF(px, -kTickLength), QPointF(px, 0));
      drawLabel(p, xAxis.labelText(value), QPointF(px, 0), xAxis.style.labelStyle);
    }
  }
  p.restore();

  // y axis, origin at the top-left corner.
  p.setPen(penOf(yAxis.style.line));
  p.drawLine(QPointF(0, 0), QPointF(0, h));
  if (yAxis.stops) {
    const double s = h / area.y.length();
    if (std::isfinite(s)) {
      for (const LineChartAxisStop& stop : yAxis.stops()) {
        drawLabel(p, yAxis.labelText(stop.value), QPointF(0, h - s * stop.value),
                  stop.style.value_or(yAxis.style.labelStyle));
      }
    }
  } else {
    const bool ticks = yAxis.style.showTicks && yAxis.splitCount != 0;
    for (const auto& [py, value] : automaticLabels(yAxis, area.y, h)) {
      const qreal y = h - py;
      if (ticks) drawTick(p, yAxis.style, QPointF(0, y), QPointF(kTickLength, y));
      drawLabel(p, yAxis.labelText(value), QPointF(0, y), yAxis.style.labelStyle);
    }
  }
}

void LineChartSeriesPainter::paint(QPainter& p, QSizeF size) const {
  const std::vector<QPointF>& points = serie.points();
  if (points.empty()) return;
  InsidePadding inside(p, padding);
  const QSizeF plot = plotSize(size, padding);
  // NaN points are left out and their neighbours joined.
  QPainterPath path;
  bool started = false;
  std::optional<QPointF> before;
  for (const QPointF& point : points) {
    if (std::isnan(point.x()) || std::isnan(point.y())) continue;
    const QPointF px = area.convertPointToGird(point, plot);
    if (!std::isfinite(px.x()) || !std::isfinite(px.y())) continue;
    if (!started && px.x() < fromX) {
      before = px;
      continue;
    }
    if (!started && before) {
      path.moveTo(*before);
      started = true;
    }
    if (started) {
      path.lineTo(px);
    } else {
      path.moveTo(px);
      started = true;
    }
  }
  QPen pen(serie.style().line.color, serie.style().line.width);
  pen.setCapStyle(serie.style().cap);
  pen.setJoinStyle(serie.style().join);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
}

void LineChartPainter::paint(QPainter& p, QSizeF size) const {
  if (!offset || series.empty()) return;
  InsidePadding inside(p, layoutManager.padding());
  const QSizeF plot = plotSize(size, layoutManager.padding());
  p.setClipRect(QRectF(QPointF(0, 0), plot), Qt::IntersectClip);
  if (!layoutManager.point(offset, area, plot)) return;
  const std::optional<QPointF> at = layoutManager.findPosition(offset, area, resolver, plot);
  if (!at) return;
  p.setPen(penOf(style.verticalLine));
  p.drawLine(QPointF(at->x(), 0), QPointF(at->x(), plot.height()));
  p.setPen(penOf(style.horizontalLine));
  p.drawLine(QPointF(0, at->y()), QPointF(plot.width(), at->y()));
}

std::optional<QRectF> LineChartAttachmentPainter::boxFor(QSizeF plot, const QString& text, QPointF snapped,
                                                         QPointF pointer) const {
  const theme::TextStyle textStyle =
      theme::TextStyle{.pixelSize = kAttachmentTextSize, .color = QColor(Qt::white)}.merge(attachment.style.textStyle);
  const QFontMetricsF metrics(textStyle.font());
  const QMarginsF pad = attachment.style.padding;
  const QSizeF box(metrics.horizontalAdvance(text) + pad.left() + pad.right(),
                   metrics.height() + pad.top() + pad.bottom());
  QPointF corner;
  switch (attachment.position.alignment) {
    case AttachmentAlignment::top: corner = {snapped.x() - box.width() / 2, 0}; break;
    case AttachmentAlignment::bottom: corner = {snapped.x() - box.width() / 2, plot.height() - box.height()}; break;
    case AttachmentAlignment::left: corner = {0, pointer.y() - box.height() / 2}; break;
    case AttachmentAlignment::right: corner = {plot.width() - box.width(), pointer.y() - box.height() / 2}; break;
  }
  // Inside the plot: first off the left and top edges, then back from the
  // right and bottom ones.
  if (corner.x() < 0) corner.setX(0);
  if (corner.x() + box.width() > plot.width()) corner.setX(corner.x() - (corner.x() + box.width() - plot.width()));
  if (corner.y() < 0) corner.setY(0);
  if (corner.y() + box.height() > plot.height()) {
    corner.setY(corner.y() - (corner.y() + box.height() - plot.height()));
  }
  return QRectF(corner, box);
}

void LineChartAttachmentPainter::paint(QPainter& p, QSizeF size) const {
  if (!offset || !attachment.builder) return;
  InsidePadding inside(p, layoutManager.padding());
  const QSizeF plot = plotSize(size, layoutManager.padding());
  const std::optional<QPointF> point = layoutManager.point(offset, area, plot);
  const std::optional<QPointF> pointer = layoutManager.clampedPixel(offset, plot);
  // The snapped x with the pointer's own y.
  const PointSelector resolver = [](QPointF snapped, QPointF at) { return QPointF(snapped.x(), at.y()); };
  const std::optional<QPointF> position = layoutManager.findPosition(offset, area, resolver, plot);
  if (!point || !position || !pointer) return;
  const std::optional<QString> text = attachment.builder(*point);
  if (!text) return;
  const std::optional<QRectF> box = boxFor(plot, *text, *position, *position);
  if (!box) return;
  const theme::TextStyle textStyle =
      theme::TextStyle{.pixelSize = kAttachmentTextSize, .color = QColor(Qt::white)}.merge(attachment.style.textStyle);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor::fromRgbF(0.4f, 0.4f, 0.4f, 1.0f));
  p.drawRoundedRect(*box, kAttachmentRadius, kAttachmentRadius);
  p.setFont(textStyle.font());
  p.setPen(textStyle.color.value_or(QColor(Qt::white)));
  const QMarginsF pad = attachment.style.padding;
  p.drawText(box->adjusted(pad.left(), pad.top(), -pad.right(), -pad.bottom()), Qt::AlignLeft | Qt::AlignTop, *text);
}

}  // namespace qorvi::charts

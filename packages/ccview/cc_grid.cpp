#include "ccview/cc_grid.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace qorvi::ccview {

namespace {

// Multiples of `step` strictly inside (lo, hi) and within [from, to]; the
// origin line (k = 0) is part of the grid even on the content's edge.
void linesAlong(double step, double lo, double hi, double from, double to, std::vector<double>& out) {
  if (!(step > 0) || !std::isfinite(step)) return;
  const double first = std::max(lo, from);
  const double last = std::min(hi, to);
  if (first > last) return;
  const auto kFrom = static_cast<long long>(std::ceil(first / step));
  const auto kTo = static_cast<long long>(std::floor(last / step));
  for (long long k = kFrom; k <= kTo; ++k) {
    const double at = double(k) * step;
    if (k == 0 || (at > lo && at < hi)) out.push_back(at);
  }
}

}  // namespace

CCGridLines gridLines(const CCGridConfig& config, const QRectF& content, const QRectF& painted) {
  CCGridLines lines;
  if (!config.show) return lines;
  linesAlong(config.cellWidth, content.left(), content.right(), painted.left(), painted.right(), lines.vertical);
  linesAlong(config.cellHeight, content.top(), content.bottom(), painted.top(), painted.bottom(), lines.horizontal);
  return lines;
}

const QImage& CCGridStrips::strip(QImage& cache, const CCGridConfig& config, QSize size) {
  if (config.lineColor != _color) {
    _color = config.lineColor;
    _vertical = QImage();
    _horizontal = QImage();
  }
  if (cache.isNull() || cache.width() < size.width() || cache.height() < size.height()) {
    cache = QImage(size, QImage::Format_ARGB32_Premultiplied);
    cache.fill(config.lineColor);
  }
  return cache;
}

const QImage& CCGridStrips::vertical(const CCGridConfig& config, int length) {
  return strip(_vertical, config, QSize(std::max(1, int(std::ceil(config.lineWidth))), std::max(1, length)));
}

const QImage& CCGridStrips::horizontal(const CCGridConfig& config, int length) {
  return strip(_horizontal, config, QSize(std::max(1, length), std::max(1, int(std::ceil(config.lineWidth)))));
}

void paintGrid(QPainter& painter, const CCGridConfig& config, const QRectF& content, const QRectF& painted,
               CCGridStrips& strips) {
  const CCGridLines lines = gridLines(config, content, painted);
  if (lines.vertical.empty() && lines.horizontal.empty()) return;
  const QRect span = content.intersected(painted).toAlignedRect();
  if (span.isEmpty()) return;
  // A line of width w at x covers the pixels from x − w/2 (a 1-pixel line: column x).
  const qreal half = std::floor(std::ceil(config.lineWidth) / 2);
  if (!lines.vertical.empty()) {
    const QImage& strip = strips.vertical(config, span.height());
    const QRect source(0, 0, strip.width(), span.height());
    for (double x : lines.vertical) painter.drawImage(QPointF(std::floor(x) - half, span.top()), strip, source);
  }
  if (!lines.horizontal.empty()) {
    const QImage& strip = strips.horizontal(config, span.width());
    const QRect source(0, 0, span.width(), strip.height());
    for (double y : lines.horizontal) painter.drawImage(QPointF(span.left(), std::floor(y) - half), strip, source);
  }
}

}  // namespace qorvi::ccview

#include "ccview/cc_grid.h"

#include <QPainter>
#include <QPen>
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

void paintGrid(QPainter& painter, const CCGridConfig& config, const QRectF& content, const QRectF& painted) {
  const CCGridLines lines = gridLines(config, content, painted);
  if (lines.vertical.empty() && lines.horizontal.empty()) return;
  const QRectF span = content.intersected(painted);
  painter.save();
  QPen pen(config.lineColor);
  pen.setWidthF(config.lineWidth);
  pen.setCapStyle(Qt::FlatCap);
  painter.setPen(pen);
  for (double x : lines.vertical) painter.drawLine(QPointF(x, span.top()), QPointF(x, span.bottom()));
  for (double y : lines.horizontal) painter.drawLine(QPointF(span.left(), y), QPointF(span.right(), y));
  painter.restore();
}

}  // namespace qorvi::ccview

#include "app/module/utils/kline_chart/component/renderer/indicators/line_pane_renderer.h"

#include "app/module/utils/kline_chart/component/painter/stock_candle_painter.h"
#include "app/module/utils/kline_chart/component/renderer/stock_main_renderer.h"
#include "app/module/utils/kline_chart/component/setting/kline_theme.h"
#include "app/module/utils/kline_chart/component/utils/kept_lines.h"
#include "app/module/utils/kline_chart/component/utils/num_format.h"

#include <QLineF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace qorvi::kline {

LinePaneRenderer::LinePaneRenderer(StockCandlePainter& painter, SecondaryIndicator indicator, int index, Spec spec)
    : StockIndicatorRenderer(painter, indicator, index), _spec(std::move(spec)) {
  // Each record keeps its candle's slot, so a candle without one (DMI's
  // first) leaves a gap instead of shifting the rest left.
  const auto visible = painter.visibleData();
  for (std::size_t i = 0; i < visible.size(); ++i) {
    const KlineVOPtr& p = visible[i];
    if (!p || p->isPlaceholder || !_spec.read) continue;
    if (const std::optional<Values> values = _spec.read(*p)) _records.push_back({int(i), *values});
  }
}

void LinePaneRenderer::prepare(QPainter& /*painter*/, QSizeF /*size*/) {
  if (_spec.macdRange && painter().visibleData().empty()) return;
  bool any = false;
  double max = 0;
  double min = 0;
  for (const Entry& e : _records) {
    for (std::size_t s = 0; s < _spec.series.size(); ++s) {
      const double v = e.values[s];
      if (!std::isfinite(v)) continue;
      max = any ? std::max(max, v) : v;
      min = any ? std::min(min, v) : v;
      any = true;
    }
  }
  if (!any) return;
  if (_spec.macdRange) {
    double padding = 0.1 * (max - min);
    if (!(padding > 0)) padding = 0.1;
    _range = PaneRange{max, min, max + padding, min - padding};
  } else {
    _range = paddedPaneRange(max, min);
  }
}

QPolygonF LinePaneRenderer::seriesPoints(std::size_t s, const std::function<bool(const Entry&)>& gives) const {
  QPolygonF points;
  if (!hasRange()) return points;
  const StockCandlePainter& p = painter();
  const YScale toY = yScale();
  for (const Entry& e : _records) {
    if (gives && !gives(e)) continue;
    const double v = e.values[s];
    if (std::isnan(v)) continue;
    const double y = toY(v);
    const double x = e.slot * p.elementWidth() + p.elementWidth() / 2;
    if (std::isfinite(x) && std::isfinite(y)) points.append(QPointF(x, y));
  }
  return points;
}

void LinePaneRenderer::drawElements(QPainter& painter) {
  if (!hasRange()) return;
  const std::size_t count = _spec.series.size();
  const auto allNumbers = [count](const Entry& e) {
    for (std::size_t s = 0; s < count; ++s) {
      if (std::isnan(e.values[s])) return false;
    }
    return true;
  };
  for (std::size_t s = 0; s < count; ++s) {
    const QPolygonF points = seriesPoints(s, _spec.allOrNone ? std::function<bool(const Entry&)>(allNumbers) : nullptr);
    drawSeries(painter, points, lineColor(_spec.series[s].color));
  }
}

void LinePaneRenderer::fillTopText(std::vector<TextSpan>& spans) {
  const StockCandlePainter& p = painter();
  if (p.klineData().empty()) return;
  const KlineVO* candle = p.legendVo();
  if (!_spec.title.isEmpty()) spans.front().text = _spec.title;
  if (!candle) return;
  const std::optional<Values> values = _spec.read ? _spec.read(*candle) : std::nullopt;
  const KLineMultiLang& lang = p.multiLang();
  for (std::size_t s = 0; s < _spec.series.size(); ++s) {
    const double v = values ? (*values)[s] : _spec.missingValue;
    const QString number = _spec.unitNumbers ? formatNum(lang, v, {.point = 3, .suffix = QString()})
                                             : formatNum(lang, v, {.maxUnit = 0, .noSuffix = true, .point = 3});
    spans.push_back({_spec.series[s].label + number + QLatin1Char(' '), lineColor(_spec.series[s].color)});
  }
}

void LinePaneRenderer::renderGrid(QPainter& painter, QSizeF size) {
  if (!_spec.levels) {
    StockIndicatorRenderer::renderGrid(painter, size);
    return;
  }
  StockCandlePainter& p = this->painter();
  const double w = p.yAxisWidth();
  const double width = plotWidth();
  painter.translate(w, 0);
  QPen pen(p.theme().gridColor);
  pen.setWidthF(0.5);
  pen.setCapStyle(Qt::FlatCap);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(pen);
  const double top = topY();
  const double bottom = bottomY() - 0.5;
  RenderCacheManager* kept = p.renderCacheManager();
  const QLineF sides[] = {QLineF(0, top, 0, bottom), QLineF(width, top, width, bottom)};
  drawKeptHorizontalLine(painter, kept, QLineF(0, top, width, top));
  drawKeptHorizontalLine(painter, kept, QLineF(0, bottom, width, bottom));
  painter.drawLines(sides, 2);
  p.mainRenderer().renderGridY(painter, QSizeF(width, size.height()), pen, top, bottom);
  if (hasRange()) {
    for (int level : _spec.levels->values) {
      p.mainRenderer().drawDashLine(QColor::fromRgba(KLineChartStyle::referenceLine), painter,
                                    QSizeF(width, size.height()), toCanvasY(level), p.lineWidth(), top, bottom);
    }
  }
  painter.translate(-w, 0);
  drawLevels(painter);
}

void LinePaneRenderer::drawLevels(QPainter& painter) {
  if (!hasRange()) return;
  const StockCandlePainter& p = this->painter();
  const Levels& levels = *_spec.levels;
  const double w = p.yAxisWidth();
  const double gap = levels.gap.value_or(p.config().yAxisTextPadding);
  std::array<int, 3> ascending = levels.values;
  std::sort(ascending.begin(), ascending.end());
  std::optional<double> lastY;
  for (int level : ascending) {
    const double y = toCanvasY(level);
    if (!std::isfinite(y)) return;
    // Too close to the label below it: skipped.
    if (lastY && *lastY - y < levels.labelSize) continue;
    const TextPainter text =
        TextPainter::layout(QString::number(level), p.theme().yAxisTextColor, {.fontSize = levels.labelSize, .maxLines = 1});
    // A label that would reach below the pane ends the labels.
    if (y + text.height() / 2 > bottomY()) return;
    const double top = y - text.height() / 2;
    text.paint(painter, QPointF(w - gap - text.width(), top));
    text.paint(painter, QPointF(w + plotWidth() + gap, top));
    lastY = y;
  }
}

void LinePaneRenderer::renderYAxis(QPainter& painter, QSizeF size) {
  // The level labels are the only value labels of a pane with levels.
  if (_spec.levels) return;
  StockIndicatorRenderer::renderYAxis(painter, size);
}

}  // namespace qorvi::kline

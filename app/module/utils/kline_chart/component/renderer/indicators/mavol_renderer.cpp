#include "app/module/utils/kline_chart/component/renderer/indicators/mavol_renderer.h"
#include "app/module/utils/kline_chart/component/utils/canvas_extension.h"

#include "app/module/utils/kline_chart/component/painter/stock_candle_painter.h"
#include "app/module/utils/kline_chart/component/renderer/stock_main_renderer.h"
#include "app/module/utils/kline_chart/component/utils/num_format.h"

#include <QPainter>
#include <array>
#include <cmath>

namespace qorvi::kline {

namespace {

constexpr std::array<int, 3> kAveragePeriods{5, 10, 20};

}  // namespace

MAVOLRenderer::MAVOLRenderer(StockCandlePainter& painter, SecondaryIndicator indicator, int index)
    : StockIndicatorRenderer(painter, indicator, index) {}

double MAVOLRenderer::valueOf(const KlineVO& point) const {
  return painter().isIndex() ? point.amount : point.volume;
}

void MAVOLRenderer::prepare(QPainter& /*painter*/, QSizeF /*size*/) {
  double max = 0;
  bool any = false;
  for (const KlineVOPtr& p : painter().visibleData()) {
    if (!p || p->isPlaceholder) continue;
    const double v = valueOf(*p);
    if (!std::isfinite(v)) continue;
    max = any ? std::max(max, v) : v;
    any = true;
  }
  _maxValue = any && std::isfinite(max) ? max : 0;
}

void MAVOLRenderer::renderChart(QPainter& painter, QSizeF /*size*/) {
  StockCandlePainter& p = this->painter();
  const double w = p.yAxisWidth();
  painter.translate(w, 0);
  drawElements(painter);
  if (p.mainRenderer().mainIndicator() != MainIndicator::NONE && !p.isTrend() && !p.isIndex()) drawMaN(painter);
  painter.translate(-w, 0);
}

void MAVOLRenderer::drawElements(QPainter& painter) {
  const StockCandlePainter& p = this->painter();
  const auto visible = p.visibleData();
  const double plot = height();
  const double bottom = bottomY();
  const double lineWidth = p.lineWidth();
  const double bodyWidth = p.elementWidth() - p.elementGap();
  const bool fiveDay = p.klineType() == KlineType::trend5;
  // Bars sit on whole pixels, as the candles do, gathered by colour and style
  // and drawn in one call each: a pen or brush change per bar costs more
  // than the bar.
  painter.setRenderHint(QPainter::Antialiasing, false);
  struct Batch {
    Paint paint;
    std::vector<QRectF> rects;
  };
  std::vector<Batch> batches;
  const auto batchOf = [&](const Paint& paint) -> Batch& {
    for (Batch& b : batches) {
      if (b.paint.color == paint.color && b.paint.style == paint.style && b.paint.strokeWidth == paint.strokeWidth) {
        return b;
      }
    }
    return batches.emplace_back(Batch{paint, {}});
  };
  for (std::size_t i = 0; i < visible.size(); ++i) {
    const KlineVOPtr& point = visible[i];
    if (!point || point->isPlaceholder) continue;
    const double v = valueOf(*point);
    if (std::isnan(v) || v == 0) continue;
    double h = v * plot / _maxValue;
    if (!std::isfinite(h)) h = 0;
    Paint paint;
    p.handlePaintColor(paint, *point, int(i));
    if (fiveDay) paint.style = PaintingStyle::fill;
    const double left = p.indexToElementLeft(int(i));
    if (!std::isfinite(left)) continue;
    Batch& batch = batchOf(paint);
    if (fiveDay) {
      // A vertical stroke of the line width (at least 1.5), as a rectangle.
      const double stroke = std::max(lineWidth, 1.5);
      batch.rects.emplace_back(left + lineWidth / 2 - stroke / 2, bottom - h, stroke, h);
    } else if (paint.style == PaintingStyle::stroke) {
      // The outline's outer edge where a filled bar's edge would be.
      batch.rects.emplace_back(left + lineWidth / 2, bottom - h + lineWidth / 2, bodyWidth - lineWidth, h - lineWidth);
    } else {
      batch.rects.emplace_back(left, bottom - h, bodyWidth, h);
    }
  }
  for (const Batch& b : batches) {
    if (b.rects.empty()) continue;
    if (b.paint.style == PaintingStyle::stroke) {
      painter.setPen(b.paint.pen());
      painter.setBrush(Qt::NoBrush);
      painter.drawRects(b.rects.data(), int(b.rects.size()));
    } else {
      // Aliased fills go down the raster engine's rectangle path one by one,
      // the same pixels at half the cost of a list of rectangles.
      for (const QRectF& r : b.rects) painter.fillRect(r, b.paint.color);
    }
  }
}

void MAVOLRenderer::drawMaN(QPainter& painter) {
  for (std::size_t i = 0; i < kAveragePeriods.size(); ++i) {
    const int period = kAveragePeriods[i];
    renderMaN([period](const KlineVO& p) { return p.volumeMa.valueOr(period, 0); }, lineColor(int(i) + 1), painter);
  }
}

void MAVOLRenderer::renderMaN(const std::function<double(const KlineVO&)>& valueOf, const QColor& color,
                              QPainter& painter) {
  const StockCandlePainter& p = this->painter();
  const double ceiling = fromCanvasY(indicatorTop());
  QPolygonF line;
  const auto visible = p.visibleData();
  const YScale toY = yScale();
  for (std::size_t i = 0; i < visible.size(); ++i) {
    const double v = visible[i] ? valueOf(*visible[i]) : 0;
    // Above the pane is left out, not clipped.
    if (std::isnan(v) || !(v > 0) || v > ceiling) continue;
    const QPointF at(double(i) * p.elementWidth() + p.elementWidth() / 2, toY(v));
    if (std::isfinite(at.x()) && std::isfinite(at.y())) line.append(at);
  }
  if (line.size() < 2) return;
  QPen pen(color);
  pen.setWidthF(p.lineWidth());
  painter.setRenderHint(QPainter::Antialiasing, true);
  CanvasExtension::drawPolyline(painter, line, pen);
}

void MAVOLRenderer::fillTopText(std::vector<TextSpan>& spans) {
  const StockCandlePainter& p = painter();
  if (p.klineData().empty()) return;
  const KLineMultiLang& lang = p.multiLang();
  const bool trend = p.isTrend();
  const bool index = p.isIndex();
  if (trend) {
    spans.front().text = index ? lang.text(QStringLiteral("成交额"), QStringLiteral("成交額")) : QStringLiteral("成交量");
  } else {
    spans.front().text = QStringLiteral(" MAVOL(5,10,20) ");
  }
  const KlineVO* candle = p.legendVo();
  if (!candle) return;
  const auto number = [&](double v) { return formatNum(lang, v, {.point = 2, .suffix = QString()}); };
  if (index) {
    spans.push_back({QLatin1Char(' ') + number(candle->amount) + QStringLiteral("  "), lineColor(4)});
    return;
  }
  spans.push_back({QStringLiteral("VOL: ") + number(candle->volume) + QStringLiteral("  "), lineColor(4)});
  if (trend) return;
  for (std::size_t i = 0; i < kAveragePeriods.size(); ++i) {
    const int period = kAveragePeriods[i];
    spans.push_back({QStringLiteral(" MAVOL%1:").arg(period) + number(candle->volumeMa.valueOr(period, 0)) +
                         QStringLiteral("  "),
                     lineColor(int(i) + 1)});
  }
}

}  // namespace qorvi::kline

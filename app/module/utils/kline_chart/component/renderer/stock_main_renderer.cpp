// The main area's range, bars, overlays and trade markers.
#include "app/module/utils/kline_chart/component/setting/kline_metrics.h"
#include "app/module/utils/kline_chart/component/renderer/stock_main_renderer.h"
#include "app/module/utils/kline_chart/component/utils/canvas_extension.h"

#include "app/module/utils/kline_chart/component/painter/stock_candle_painter.h"
#include "app/module/utils/kline_chart/component/setting/kline_theme.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/on_fill_style.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace qorvi::kline {

namespace {

bool finiteAt(QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

void drawPolyline(QPainter& painter, const QPolygonF& points, const QPen& pen) {
  CanvasExtension::drawPolyline(painter, points, pen);
}

QPen penOf(const QColor& color, double width) {
  QPen pen(color);
  pen.setWidthF(width);
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

}  // namespace

StockMainRenderer::StockMainRenderer(StockCandlePainter& painter, bool crossLineFollowPrice, std::vector<int> maPeriods,
                                     std::vector<QColor> maColors, std::vector<int> emaPeriods,
                                     std::vector<QColor> emaColors, MainIndicator mainIndicator)
    : _painter(painter),
      _crossLineFollowPrice(crossLineFollowPrice),
      _maPeriods(std::move(maPeriods)),
      _maColors(std::move(maColors)),
      _emaPeriods(std::move(emaPeriods)),
      _emaColors(std::move(emaColors)),
      _mainIndicator(mainIndicator) {
  if (_maColors.empty()) _maColors = KLineChartStyle::maColors();
  if (_emaColors.empty()) _emaColors = KLineChartStyle::emaColors();
}

QColor StockMainRenderer::maColor(std::size_t i) const {
  // A list shorter than its periods borrows the defaults for the rest.
  if (i < _maColors.size()) return _maColors[i];
  return QColor::fromRgba(KLineChartStyle::ma[i % KLineChartStyle::ma.size()]);
}

QColor StockMainRenderer::emaColor(std::size_t i) const {
  if (i < _emaColors.size()) return _emaColors[i];
  return QColor::fromRgba(KLineChartStyle::ema[i % KLineChartStyle::ema.size()]);
}

double StockMainRenderer::gridTopY() const { return _painter.config().mainTopTextVisible ? metrics::topTextBand : 0; }

double StockMainRenderer::gridBottomY() const { return _painter.mainHeight(); }

double StockMainRenderer::gridHeight() const { return _painter.mainHeight() - gridTopY(); }

double StockMainRenderer::toCanvasY(double value) const { return gridTopY() + (_topValue - value) * _valueScale; }

double StockMainRenderer::fromCanvasY(double y) const { return _topValue - (y - gridTopY()) / _valueScale; }

double StockMainRenderer::getElementTop(const KlineVO& point) const {
  if (_painter.isTrend()) return toCanvasY(point.price);
  return toCanvasY(point.isGain() ? point.close : point.open);
}

double StockMainRenderer::getElementHeight(const KlineVO& point) const {
  if (_painter.isTrend()) return 0;
  return std::abs(point.open - point.close) * _valueScale;
}

void StockMainRenderer::prepare(QPainter& /*painter*/, QSizeF /*size*/) {
  const auto visible = _painter.visibleData();
  if (visible.empty()) return;
  const bool trend = _painter.isTrend();
  const ElementStyle style = _painter.elementStyle();
  const bool lines = style == ElementStyle::line || style == ElementStyle::mountain;
  // Each side keeps its last value when the window has none for it.
  bool anyHigh = false;
  bool anyLow = false;
  double high = _maxValue;
  double low = _minValue;
  const auto take = [&](double top, double bottom) {
    if (std::isfinite(top)) {
      high = anyHigh ? std::max(high, top) : top;
      anyHigh = true;
    }
    if (std::isfinite(bottom)) {
      low = anyLow ? std::min(low, bottom) : bottom;
      anyLow = true;
    }
  };
  for (const KlineVOPtr& p : visible) {
    if (!p) continue;
    if (trend) {
      take(p->price, p->price);
    } else if (lines) {
      take(p->close, p->close);
    } else {
      take(p->high, p->low);
    }
  }
  _maxValue = high;
  _minValue = low;

  double range = _maxValue - _minValue;
  if (!(range > 0)) range = 0.01 * _maxValue / 0.125;
  double padding = 0.125 * range;
  if (!(padding > 0)) padding = 0.125 * _maxValue;
  // A flat window at 0 or below would leave no height to scale into.
  if (!(padding > 0)) padding = _maxValue == 0 ? 1 : 0.01 * std::abs(_maxValue);
  _topValue = _maxValue + padding;
  _bottomValue = _minValue - padding;

  const auto& in = _painter.inputs();
  if (_painter.klineType() == KlineType::trend) {
    if (in.maxLimit && _topValue >= *in.maxLimit) _topValue = _maxValue;
    if (in.minLimit && _bottomValue <= *in.minLimit) _bottomValue = _minValue;
    if ((in.maxLimit || in.minLimit) && in.preClose && std::isfinite(*in.preClose)) {
      if (*in.preClose > _topValue - padding) _topValue = *in.preClose + padding;
      if (*in.preClose < _bottomValue + padding) _bottomValue = *in.preClose - padding;
    }
    if (!(_topValue > _bottomValue)) {
      _topValue = _maxValue + padding;
      _bottomValue = _minValue - padding;
    }
  }
  _valueScale = gridHeight() / (_topValue - _bottomValue);
}

void StockMainRenderer::renderChart(QPainter& painter, QSizeF size) {
  drawPreCloseLine(painter, size);
  drawChart(painter, size);
  drawMainIndicator(painter);
  drawBSTPoints(painter);
}

void StockMainRenderer::drawChart(QPainter& painter, QSizeF size) {
  const auto visible = _painter.visibleData();
  if (visible.empty()) return;
  const ElementStyle style = _painter.elementStyle();
  if (style != ElementStyle::line && style != ElementStyle::mountain) {
    // Bodies and shadows sit on whole pixels.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (std::size_t i = 0; i < visible.size(); ++i) {
      if (visible[i]) drawCandleStick(int(i), *visible[i], painter, size);
    }
    return;
  }
  const Paint linePaint{QColor::fromRgba(KLineChartStyle::timeSharingLine), PaintingStyle::stroke, 1.2};
  const bool mountain = style == ElementStyle::mountain;
  if (_painter.klineType() != KlineType::trend5) {
    drawLine(0, visible, mountain, linePaint, painter, size);
    return;
  }
  // Five days: one line and area per calendar day, none joining two days.
  std::size_t start = 0;
  const auto dayOf = [&](std::size_t i) { return visible[i] ? visible[i]->time.date().day() : 0; };
  while (start < visible.size()) {
    std::size_t end = start + 1;
    while (end < visible.size() && dayOf(end) == dayOf(start)) ++end;
    if (!(end - start == 1 && start == visible.size() - 1)) {
      drawLine(int(start), visible.subspan(start, end - start), mountain, linePaint, painter, size);
    }
    start = end;
  }
}

void StockMainRenderer::drawCandleStick(int index, const KlineVO& point, QPainter& painter, QSizeF size) {
  const double top = getElementTop(point);
  if (std::isnan(point.open) || std::isnan(point.close) || !std::isfinite(top)) return;
  Paint paint;
  _painter.handlePaintColor(paint, point, index);
  const double left = _painter.indexToElementLeft(index);
  const double bodyWidth = _painter.elementWidth() - _painter.elementGap();
  const double lineWidth = _painter.lineWidth();
  double height = getElementHeight(point);
  if (height <= 2 * lineWidth) {
    // Too thin to show an outline: a filled bar of one or two line widths.
    height = point.isEqual() ? lineWidth : 2 * lineWidth;
    paint.style = PaintingStyle::fill;
  }
  const ElementStyle style = _painter.elementStyle();
  if (style == ElementStyle::usa) {
    QPen pen = paint.pen();
    pen.setWidthF(_painter.candleLineWidth());
    painter.setPen(pen);
    const double centre = left + bodyWidth / 2;
    const double right = left + bodyWidth;
    const double bottom = point.isEqual() ? top : top + height;
    // Open tick on the left, close tick on the right.
    if (point.isGain()) {
      painter.drawLine(QPointF(centre, top), QPointF(right, top));
      painter.drawLine(QPointF(left, bottom), QPointF(centre, bottom));
    } else {
      painter.drawLine(QPointF(left, top), QPointF(centre, top));
      painter.drawLine(QPointF(centre, bottom), QPointF(right, bottom));
    }
  } else if (style == ElementStyle::solid || style == ElementStyle::hollow) {
    if (paint.style == PaintingStyle::stroke) {
      painter.setPen(paint.pen());
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(QRectF(left + lineWidth / 2, top + lineWidth / 2, bodyWidth - lineWidth, height - lineWidth));
    } else {
      painter.fillRect(QRectF(left, top, bodyWidth, height), paint.color);
    }
  }
  drawWick(index, point, painter, size, left, top, bodyWidth, height);
}

void StockMainRenderer::drawWick(int index, const KlineVO& point, QPainter& painter, QSizeF size, double left,
                                 double top, double bodyWidth, double bodyHeight) {
  Paint paint;
  _painter.handlePaintColor(paint, point, index);
  const double lineWidth = _painter.lineWidth();
  QPen pen = paint.pen();
  pen.setWidthF(lineWidth);
  const double x = left + bodyWidth / 2;
  const double upper = (point.high - point.getMaxOfOpenAndClose()) * _valueScale;
  const double yHigh = top - upper;
  const double span = point.getDiffOfHighAndLow() * _valueScale;
  double yLow = yHigh + span;
  const ElementStyle style = _painter.elementStyle();
  // A bar without its high or low draws its body only.
  const bool known = std::isfinite(yHigh) && std::isfinite(yLow);
  if (style == ElementStyle::usa || style == ElementStyle::wick) {
    pen.setWidthF(style == ElementStyle::usa
                      ? _painter.candleLineWidth()
                      : std::max((_painter.elementWidth() - _painter.elementGap()) / 2, 2 * lineWidth));
    if (known) {
      painter.setPen(pen);
      painter.drawLine(QPointF(x, yHigh), QPointF(x, yLow));
    }
  } else if (known) {
    const double lower = std::max(0.0, span - upper - bodyHeight);
    yLow = top + bodyHeight + lower;
    painter.setPen(pen);
    painter.drawLine(QPointF(x, yHigh), QPointF(x, top));
    painter.drawLine(QPointF(x, top + bodyHeight), QPointF(x, yLow));
  }
  const double aboveY = known ? yHigh : top;
  const double belowY = known ? yLow : top + bodyHeight;
  saveBSTPointDrawCenter(index, point, QPointF(x, aboveY - 8), size, QPointF(x, belowY + 8));
}

void StockMainRenderer::drawLine(int start, std::span<const KlineVOPtr> points, bool mountain, const Paint& linePaint,
                                 QPainter& painter, QSizeF size) {
  if (points.empty()) return;
  const bool trend = _painter.isTrend();
  if (trend) {
    renderMainIndicator(
        start, points, [](const KlineVO& p) { return p.avgPrice; }, QColor::fromRgba(KLineChartStyle::averagePrice),
        painter, 1);
  }
  const int n = int(points.size());
  int first = -1;
  int last = -1;
  for (int i = 0; i < n; ++i) {
    if (points[std::size_t(i)] && !points[std::size_t(i)]->isPlaceholder) {
      if (first < 0) first = i;
      last = i;
    }
  }
  if (first < 0) {
    first = 0;
    last = n - 1;
  }
  const auto& in = _painter.inputs();
  const double mainHeight = _painter.mainHeight();
  const double stroke = linePaint.strokeWidth;
  QPolygonF line;
  QPainterPath area;
  bool areaOpen = false;
  for (int i = 0; i < n; ++i) {
    const KlineVOPtr& p = points[std::size_t(i)];
    const double x = _painter.elementCenter(start + i);
    double y = p ? toCanvasY(trend ? p->price : p->close) : kNaN;
    if (in.maxLimit && y <= stroke) {
      y = stroke;
    } else if (in.minLimit && y >= mainHeight - stroke) {
      y = mainHeight - stroke;
    }
    const QPointF at(x, y);
    const bool drawn = finiteAt(at);
    if (drawn) line.append(at);
    if (p) saveBSTPointDrawCenter(start + i, *p, QPointF(x, y - 8), size, QPointF(x, y + 8));
    // The area follows the drawn points only: a gap joins its neighbours.
    if ((i == 0 || i == first) && drawn) {
      area.moveTo(x, mainHeight);
      area.lineTo(at);
      areaOpen = true;
    } else if (i == last || i == n - 1) {
      if (areaOpen) {
        if (drawn) area.lineTo(at);
        area.lineTo(x, mainHeight);
        area.lineTo(line.isEmpty() ? 0 : line.first().x(), mainHeight);
        area.closeSubpath();
      }
      break;
    } else if (drawn) {
      if (areaOpen) {
        area.lineTo(at);
      } else {
        area.moveTo(x, mainHeight);
        area.lineTo(at);
        areaOpen = true;
      }
    }
  }
  painter.setRenderHint(QPainter::Antialiasing, true);
  if (mountain && !area.isEmpty()) {
    const QColor base = QColor::fromRgba(KLineChartStyle::mountain);
    QLinearGradient gradient(QPointF(0, 0), QPointF(0, 1.2 * mainHeight));
    gradient.setColorAt(0, withOpacity(base, 0.2));
    gradient.setColorAt(1, withOpacity(base, 0.02));
    painter.fillPath(area, gradient);
  }
  drawPolyline(painter, line, penOf(linePaint.color, stroke));
}

void StockMainRenderer::drawPreCloseLine(QPainter& painter, QSizeF size) {
  const auto& in = _painter.inputs();
  if (!in.showPreCloseLine || in.loading || !_painter.isTrend() || !in.preClose) return;
  drawDashLine(QColor::fromRgba(KLineChartStyle::referenceLine), painter, size, toCanvasY(*in.preClose),
               _painter.lineWidth() / 1.5, gridTopY(), _painter.mainHeight());
}

void StockMainRenderer::renderMainIndicator(int start, std::span<const KlineVOPtr> points,
                                            const std::function<double(const KlineVO&)>& valueOf,
                                            const QColor& color, QPainter& painter, double width) {
  QPolygonF line;
  line.reserve(qsizetype(points.size()));
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!points[i]) continue;
    const double v = valueOf(*points[i]);
    // 0 stands for a missing value; outside the range is left out, not clipped.
    if (v == 0 || std::isnan(v) || v > _topValue || v < _bottomValue) continue;
    const QPointF at(_painter.elementCenter(start + int(i)), toCanvasY(v));
    if (finiteAt(at)) line.append(at);
  }
  painter.setRenderHint(QPainter::Antialiasing, true);
  drawPolyline(painter, line, penOf(color, width / 1.2));
  if (!_painter.isTrend() || !_painter.showCrossLine()) return;
  const int index = _painter.currentCrossLineIndex() - start;
  if (index < 0 || std::size_t(index) >= points.size() || !points[std::size_t(index)]) return;
  const QPointF dot(_painter.elementCenter(start + index), toCanvasY(valueOf(*points[std::size_t(index)])));
  if (!finiteAt(dot)) return;
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  painter.drawEllipse(dot, 2, 2);
}

void StockMainRenderer::drawMainIndicator(QPainter& painter) {
  if (_painter.isTrend()) return;
  const auto visible = _painter.visibleData();
  const double width = _painter.lineWidth();
  switch (_mainIndicator) {
    case MainIndicator::MA:
      for (std::size_t i = 0; i < _maPeriods.size(); ++i) {
        const int period = _maPeriods[i];
        renderMainIndicator(
            0, visible, [period](const KlineVO& p) { return p.ma.valueOr(period, 0); }, maColor(i), painter, width);
      }
      return;
    case MainIndicator::BOLL:
      renderMainIndicator(
          0, visible, [](const KlineVO& p) { return p.boll ? p.boll->mid : 0; }, maColor(0), painter, width);
      renderMainIndicator(
          0, visible, [](const KlineVO& p) { return p.boll ? p.boll->upper : 0; }, maColor(1), painter, width);
      renderMainIndicator(
          0, visible, [](const KlineVO& p) { return p.boll ? p.boll->lower : 0; }, maColor(2), painter, width);
      return;
    case MainIndicator::EMA:
      for (std::size_t i = 0; i < _emaPeriods.size(); ++i) {
        const int period = _emaPeriods[i];
        renderMainIndicator(
            0, visible, [period](const KlineVO& p) { return p.ema.valueOr(period, 0); }, emaColor(i), painter,
            width);
      }
      return;
    case MainIndicator::SAR: {
      const double radius = std::clamp((_painter.elementWidth() - _painter.elementGap()) / 2 / 1.5, 0.2, 4.0);
      const KLineTheme& theme = _painter.theme();
      painter.setRenderHint(QPainter::Antialiasing, true);
      painter.setBrush(Qt::NoBrush);
      for (std::size_t i = 0; i < visible.size(); ++i) {
        const KlineVOPtr& p = visible[i];
        if (!p || !p->sar || std::isnan(p->sar->sar)) continue;
        const QPointF centre(_painter.elementCenter(int(i)), toCanvasY(p->sar->sar));
        if (!finiteAt(centre)) continue;
        const QColor& color = p->sar->isInvert ? theme.yAxisTextColor
                              : p->sar->isGain ? theme.riseColor
                                               : theme.fallColor;
        painter.setPen(penOf(color, 1.1 * width));
        painter.drawEllipse(centre, radius, radius);
      }
      return;
    }
    case MainIndicator::NONE:
      return;
  }
}

void StockMainRenderer::saveBSTPointDrawCenter(int index, const KlineVO& point, QPointF above, QSizeF size,
                                               QPointF below) {
  if (!point.bstPoint) return;
  QPointF centre = above.y() < 5 ? below : above;
  if (point.bstPoint->isBySalePoint() && below.y() < size.height() - 5) centre = below;
  _painter.saveBSTPointDrawCenter(index, centre);
}

void StockMainRenderer::drawBSTPoints(QPainter& painter) {
  const KlineType type = _painter.klineType();
  if (type != KlineType::trend && type != KlineType::day) return;
  const auto visible = _painter.visibleData();
  std::optional<QPointF> previous;
  for (std::size_t i = 0; i < visible.size(); ++i) {
    const KlineVOPtr& p = visible[i];
    if (!p || !p->bstPoint) continue;
    std::optional<QPointF> centre = _painter.bstPointDrawCenter(int(i));
    if (!centre || !finiteAt(*centre)) {
      app_core::QORVLog::debug(QStringLiteral("kline: trade marker without a place on ") + p->toString());
      continue;
    }
    // Markers closer than 10 stack upwards, 11 apart.
    if (previous && QLineF(*previous, *centre).length() < 10) centre = QPointF(centre->x(), previous->y() - 11);
    drawBSTPoint(*p, painter, *centre);
    previous = centre;
  }
}

void StockMainRenderer::drawBSTPoint(const KlineVO& point, QPainter& painter, QPointF center) {
  if (!point.bstPoint) return;
  const BSTPointVO& bst = *point.bstPoint;
  const QRgb base = bst.isSalePoint()     ? KLineChartStyle::salePoint
                    : bst.isBySalePoint() ? KLineChartStyle::bySalePoint
                                          : KLineChartStyle::buyPoint;
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(Qt::NoPen);
  painter.setBrush(withOpacity(QColor::fromRgba(base), 0.9));
  painter.drawEllipse(center, 5, 5);
  const TextPainter text = TextPainter::layout(bst.orderSide, theme::onFillStyle().ink, {.fontSize = 8});
  text.paint(painter, center - QPointF(text.width() / 2, text.height() / 2));
}

}  // namespace qorvi::kline

#include "app/module/utils/kline_chart/component/setting/kline_metrics.h"
#include "app/module/utils/kline_chart/component/renderer/stock_indicator_renderer.h"

#include "app/module/utils/kline_chart/component/painter/stock_candle_painter.h"
#include "app/module/utils/kline_chart/component/renderer/render_cache.h"
#include "app/module/utils/kline_chart/component/renderer/stock_main_renderer.h"
#include "app/module/utils/kline_chart/component/utils/canvas_extension.h"
#include "app/module/utils/kline_chart/component/utils/kept_lines.h"
#include "app/module/utils/kline_chart/component/utils/num_format.h"

#include <QLineF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace qorvi::kline {

namespace {

constexpr double kCrossLineLabelSize = 13;

}  // namespace

PaneRange paddedPaneRange(double max, double min) {
  double range = max - min;
  if (!(range > 0)) range = 0.01 * max / 0.125;
  double padding = 0.125 * range;
  // A flat window at 0 or below would have no height to scale into.
  if (!(padding > 0)) padding = max == 0 ? 1 : 0.01 * std::abs(max);
  return {max, min, max + padding, min - padding};
}

StockIndicatorRenderer::StockIndicatorRenderer(StockCandlePainter& painter, SecondaryIndicator indicator, int index)
    : _painter(painter), _indicator(indicator), _index(index) {}

double StockIndicatorRenderer::displayHeightPadding() const {
  return _painter.config().secondaryTopTextVisible ? metrics::topTextBand : 0;
}

double StockIndicatorRenderer::indicatorTop() const { return _painter.getIndicatorTop(_index); }

double StockIndicatorRenderer::bottomY() const { return indicatorTop() + _painter.indicatorHeight(); }

double StockIndicatorRenderer::height() const { return _painter.indicatorHeight() - displayHeightPadding(); }

double StockIndicatorRenderer::fromCanvasY(double y) const {
  return displayMaxValue() - (y - indicatorTop() - displayHeightPadding()) / heightRatio();
}

double StockIndicatorRenderer::plotWidth() const { return _painter.chartSize().width(); }

QColor StockIndicatorRenderer::lineColor(int n) const { return _painter.mainRenderer().maColor(std::size_t(n - 1)); }

int StockIndicatorRenderer::labelRows() const {
  const double rows = std::floor(height() / metrics::tickSpacing);
  return rows >= 1 && std::isfinite(rows) ? int(std::min(rows, 1000.0)) : 1;
}

void StockIndicatorRenderer::drawSeries(QPainter& painter, const QPolygonF& points, const QColor& color) const {
  if (points.isEmpty()) return;
  const double width = _painter.lineWidth();
  painter.setRenderHint(QPainter::Antialiasing, true);
  if (points.size() == 1) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(points.front(), width, width);
    return;
  }
  QPen pen(color);
  pen.setWidthF(width);
  CanvasExtension::drawPolyline(painter, points, pen);
}

void StockIndicatorRenderer::renderBackground(QPainter& painter, QSizeF size) {
  painter.fillRect(QRectF(0, indicatorTop(), size.width(), _painter.indicatorHeight()),
                   _painter.theme().backgroundColor);
}

void StockIndicatorRenderer::renderGrid(QPainter& painter, QSizeF size) {
  const double w = _painter.yAxisWidth();
  const double width = plotWidth();
  const double s = 0.5;
  QPen pen(_painter.theme().gridColor);
  pen.setWidthF(s);
  pen.setCapStyle(Qt::FlatCap);
  painter.translate(w, 0);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(pen);
  const double top = topY();
  const double bottom = bottomY() - s;
  RenderCacheManager* kept = _painter.renderCacheManager();
  const QLineF sides[] = {QLineF(s, top, s, bottom), QLineF(width - s, top, width - s, bottom)};
  drawKeptHorizontalLine(painter, kept, QLineF(0, top, width, top));
  painter.drawLines(sides, 2);
  drawKeptHorizontalLine(painter, kept, QLineF(0, bottom, width, bottom));
  _painter.mainRenderer().renderGridY(painter, QSizeF(width, size.height()), pen, top, bottom);
  painter.setPen(pen);
  const int k = labelRows();
  for (int i = 1; i < k; ++i) {
    const double y = top + i * height() / k;
    drawKeptHorizontalLine(painter, kept, QLineF(0, y, width, y));
  }
  painter.translate(-w, 0);
}

double StockIndicatorRenderer::axisUnit() const {
  if (!hasRange()) return 1;
  const double max = displayMaxValue();
  const double min = displayMinValue();
  return unitOf(min == 0 ? max : std::max(std::abs(max), std::abs(min)));
}

void StockIndicatorRenderer::renderYAxis(QPainter& painter, QSizeF size) {
  if (!hasRange()) return;
  const double max = displayMaxValue();
  const double min = displayMinValue();
  const YAxisRenderDepends depends{klineTypeName(_painter.klineType()), min, max, _painter.mainHeight(), size.width(),
                                   std::nullopt, _painter.multiLang()};
  const QString flag = nameOf(_indicator);
  RenderCacheManager* manager = _painter.renderCacheManager();
  if (replayCache<YAxisCache>(manager, RenderCacheType::yAxis, flag, depends, painter)) return;

  const KLineMultiLang& lang = _painter.multiLang();
  const int k = labelRows();
  const double unit = axisUnit();
  std::vector<AxisText> rows;
  const int shown = height() < 24 ? 0 : k;
  for (int i = 0; i <= shown; ++i) {
    const double value = max - (max - min) / k * i;
    AxisText row{{}, topY() + i * height() / k, i == 0 ? max : 0};
    if (i == k && min == 0) {
      row.text = numSuffix(lang, max, displayValueNoSuffix(), displayValueSuffix());
    } else {
      row.text = formatInUnit(value, unit, displayValuePoint());
    }
    rows.push_back(std::move(row));
  }
  const double w = _painter.yAxisWidth();
  const double padding = _painter.config().yAxisTextPadding;
  const QColor color = _painter.theme().yAxisTextColor;
  YAxisRenderData data;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].text.isEmpty()) continue;
    const TextPainter text =
        TextPainter::layout(rows[i].text, color, {.fontSize = metrics::axisLabelSize, .maxWidth = size.width()});
    const int row = int(i);
    const double top = row == 0 ? rows[i].y : row == k ? rows[i].y - text.height() : rows[i].y - text.height() / 2;
    // A single-row pane too low for a label shows none, and keeps nothing.
    if (k == 1 && top + text.height() > topY() + _painter.indicatorHeight() - displayHeightPadding()) return;
    auto left = std::make_shared<TextPaint>(text, QPointF(w - text.width() - padding, top));
    auto right = std::make_shared<TextPaint>(text, QPointF(size.width() - w + padding, top));
    left->paint(painter);
    right->paint(painter);
    data.left.push_back(std::move(left));
    data.right.push_back(std::move(right));
  }
  if (manager) manager->saveCache(RenderCacheType::yAxis, std::make_unique<YAxisCache>(depends, std::move(data)), flag);
}

TextPainter StockIndicatorRenderer::_layoutTextSpans(const std::vector<TextSpan>& spans, double x,
                                                     double canvasWidth) const {
  const double width = canvasWidth - x;
  return keptLayout(_painter.renderCacheManager(), spans,
                    {.fontSize = _painter.theme().headerTextSize, .minWidth = width, .maxWidth = width, .maxLines = 2});
}

QPointF StockIndicatorRenderer::legendTextAt(const TextPainter& text, double x) const {
  return QPointF(x, indicatorTop() + (metrics::legendBand - text.height()) / 2);
}


void StockIndicatorRenderer::renderTopText(QPainter& painter, QSizeF size) {
  if (!_painter.config().secondaryTopTextVisible) return;
  const KLineTheme& theme = _painter.theme();
  const QRectF band(0, indicatorTop(), size.width(), metrics::legendBand);
  painter.fillRect(band, theme.headerTextColor);
  _painter.drawKeptPiece(painter, {KeptPieceKind::paneLegend, _index, _painter.legendVo(), false}, [&] {
    std::vector<TextSpan> spans{{nameOf(_indicator) + QLatin1Char(' '), theme.valueTextColor}};
    fillTopText(spans);
    StockCandlePainter::PieceDrawing drawing;
    drawing.ground = [band, color = theme.headerTextColor](QPainter& p) { p.fillRect(band, color); };
    const TextPainter title = _layoutTextSpans({spans.front()}, metrics::legendLeft, size.width());
    const QPointF titleAt = legendTextAt(title, metrics::legendLeft);
    drawing.marks = keptTextMarks(title, titleAt);
    if (spans.size() < 2) {
      drawing.paint = [title, titleAt](QPainter& p) { title.paint(p, titleAt); };
      return drawing;
    }
    spans.erase(spans.begin());
    const double x = title.naturalWidth() + metrics::legendGap;
    const TextPainter values = _layoutTextSpans(spans, x, size.width());
    const QPointF valuesAt = legendTextAt(values, x);
    drawing.marks |= keptTextMarks(values, valuesAt);
    drawing.paint = [title, titleAt, values, valuesAt](QPainter& p) {
      title.paint(p, titleAt);
      values.paint(p, valuesAt);
    };
    return drawing;
  });
}

void StockIndicatorRenderer::renderChart(QPainter& painter, QSizeF /*size*/) {
  const double w = _painter.yAxisWidth();
  painter.translate(w, 0);
  drawElements(painter);
  painter.translate(-w, 0);
}

void StockIndicatorRenderer::renderCrossLine(QPainter& painter, QSizeF size) {
  if (!_painter.showCrossLine()) return;
  const double w = _painter.yAxisWidth();
  painter.translate(w, 0);
  const int index = _painter.currentCrossLineIndex();
  const double left = _painter.indexToElementLeft(index);
  const double y = _painter.inputs().crossLineY;
  if (index >= 0 && std::isfinite(left) && y >= topY() && y <= bottomY()) {
    const KLineTheme& theme = _painter.theme();
    QPen pen(theme.crossLineColor);
    pen.setWidthF(1);
    pen.setCapStyle(Qt::FlatCap);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const double width = size.width() - 2 * w;
    CanvasExtension::drawDashLine(painter, QPointF(0, y), QPointF(width, y), pen, _painter.renderCacheManager());
    if (hasRange()) {
      const bool rightHalf = (left + (_painter.elementWidth() - _painter.elementGap()) / 2) / width > 0.5;
      const QString value = formatInUnit(fromCanvasY(y), axisUnit(), displayValuePoint());
      const TextPainter text = keptLayout(
          _painter.renderCacheManager(), value, theme.crossLineTextColor, {.fontSize = kCrossLineLabelSize, .align = Qt::AlignHCenter, .lineHeight = 1.1});
      // Kept inside the pane, clear of its bottom.
      const double lowest = bottomY() - text.height() / 2 - 10;
      _painter.mainRenderer().drawCrossLineYAxisText(painter, text, rightHalf ? -w : width, std::min(y, lowest));
    }
  }
  painter.translate(-w, 0);
}

}  // namespace qorvi::kline

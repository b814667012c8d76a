#include "app/module/utils/finance/charts/bar_line_chart_painter.h"

#include "app_theme/chart_style.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace qorvi::module::finance {

ChartHighlight ChartHighlight::of(int selectedIndex, std::size_t periods, std::size_t series) {
  // The index may come from hit lists of an earlier layout: never trust it
  // to fit the current periods and series.
  if (selectedIndex < 0 || periods == 0) return {};
  const auto index = std::size_t(selectedIndex);
  const std::size_t serie = index / periods;
  return {int(index % periods), serie < series ? int(serie) : -1};
}

BarLineChartPainter::BarLineChartPainter(const BarLineChartConfig& chart, const AxisBounds& bounds,
                                         const theme::BarLineChartStyle& style, const BarLineChartTexts& texts,
                                         Frame frame, ReportBarRects reportBarRects, ReportPoints reportPoints)
    : _chart(chart),
      _bounds(bounds),
      _style(style),
      _texts(texts),
      _frame(frame),
      _highlight(ChartHighlight::of(frame.selectedIndex, chart.data.size(), chart.series.size())),
      _reportBarRects(std::move(reportBarRects)),
      _reportPoints(std::move(reportPoints)) {}

std::vector<qreal> BarLineChartPainter::horizontalLineDx(qreal height) const {
  constexpr int count = BarLineChartConfig::horizontalLineCount;
  const qreal plot = height - _style.topMargin - _style.bottomBand;
  std::vector<qreal> rows;
  rows.reserve(count);
  for (int k = count - 1; k >= 0; --k) rows.push_back(_style.topMargin + k * plot / (count - 1));
  return rows;
}

qreal BarLineChartPainter::valueHeight(double value, const AxisRange& axis, qreal height) const {
  if (!axis.isValid() || !(axis.max > axis.min)) return 0;
  const qreal h = (value - axis.min) / (axis.max - axis.min) * (height - _style.topMargin - _style.bottomBand);
  return std::isfinite(h) ? h : 0;
}

double BarLineChartPainter::plotValue(std::size_t period, std::size_t serie) const {
  const std::vector<double>& values = _chart.data[period].plotValues();
  return serie < values.size() ? values[serie] : 0.0;
}

const AxisRange& BarLineChartPainter::axisOf(std::size_t serie) const {
  return _chart.series[serie].rightAxis ? _bounds.right : _bounds.left;
}

void BarLineChartPainter::paint(QPainter& p, QSizeF size) {
  p.save();
  paintFrame(p, size);
  p.restore();
}

void BarLineChartPainter::paintFrame(QPainter& p, QSizeF size) {
  const qreal W = size.width();
  const qreal H = size.height();
  const std::vector<qreal> rows = horizontalLineDx(H);
  drawHorizontalLine(p, rows, W);
  p.setFont(_texts.font());
  drawYAxisText(p, rows, W);

  const std::size_t n = _chart.data.size();
  const qreal plotWidth = W - _chart.leftAxisWidth - _chart.rightAxisWidth;
  // No periods, or no room between the axis bands: nothing can be placed.
  if (n == 0 || plotWidth <= 0) {
    if (_reportBarRects) _reportBarRects({});
    return;
  }
  const qreal slot = plotWidth / qreal(n);
  drawXAxisText(p, H, slot);
  p.setRenderHint(QPainter::Antialiasing);
  drawBar(p, H, slot);
  drawLine(p, H, slot);
}

void BarLineChartPainter::drawHorizontalLine(QPainter& p, const std::vector<qreal>& rows, qreal width) const {
  // One-pixel rows as plain fills: a stroked hairline costs the raster engine far more.
  for (qreal y : rows) p.fillRect(QRectF(0, y, width, 1), _style.grid);
}

void BarLineChartPainter::drawYAxisText(QPainter& p, const std::vector<qreal>& rows, qreal width) const {
  p.setPen(_style.axisText);
  const auto& left = _texts.leftAxis();
  for (std::size_t i = 0; i < left.size() && i < rows.size(); ++i) {
    p.drawStaticText(QPointF(0, rows[i] - _style.axisLabelLift), left[i].text);
  }
  const auto& right = _texts.rightAxis();
  const qreal R = _chart.rightAxisWidth;
  for (std::size_t i = 0; i < right.size() && i < rows.size(); ++i) {
    // Right-aligned in a box between R and 2R wide that starts R before the edge.
    const qreal box = std::clamp(right[i].width, R, 2 * R);
    p.drawStaticText(QPointF(width - R + box - right[i].width, rows[i] - _style.axisLabelLift), right[i].text);
  }
}

void BarLineChartPainter::drawXAxisText(QPainter& p, qreal height, qreal slot) const {
  const auto& labels = _texts.periods();
  const qreal top = height - _style.periodLabelTop;
  p.setPen(_style.axisText);
  for (std::size_t j = 0; j < labels.size(); ++j) {
    if (int(j) == _highlight.period) continue;
    const qreal x = _chart.leftAxisWidth + j * slot + (slot - labels[j].width) / 2;
    p.drawStaticText(QPointF(x, top), labels[j].text);
  }
  if (_highlight.period < 0 || std::size_t(_highlight.period) >= labels.size()) return;
  // The highlighted label grows from its top centre, from size 10 to 12.
  const ChartText& label = labels[std::size_t(_highlight.period)];
  const qreal base = _style.textPixelSize;
  const qreal scale = (base + _style.periodLabelGrowth * (_frame.pressValue - 1)) / base;
  const qreal centre = _chart.leftAxisWidth + (_highlight.period + 0.5) * slot;
  p.save();
  p.setPen(_style.highlight);
  p.translate(centre, top);
  p.scale(scale, scale);
  p.drawStaticText(QPointF(-label.width / 2, 0), label.text);
  p.restore();
}

void BarLineChartPainter::drawBar(QPainter& p, qreal height, qreal slot) {
  const std::size_t n = _chart.data.size();
  const auto k = std::size_t(std::count_if(_chart.series.begin(), _chart.series.end(),
                                           [](const SerieConfig& s) { return !s.isLine; }));
  if (n == 0 || k == 0) {
    if (_reportBarRects) _reportBarRects({});
    return;
  }
  const qreal sub = std::min(slot / qreal(k), _style.maxBarSlot);
  const qreal barWidth = _style.barFill * sub;
  const qreal baseline = height - _style.bottomBand;
  const bool onZero = _bounds.left.isValid() && _bounds.left.containsZero();
  const qreal zero = onZero ? valueHeight(0, _bounds.left, height) : 0;
  const qreal start = _chart.leftAxisWidth + slot / 2 - qreal(k) * sub / 2 + (1 - _style.barFill) / 2 * sub;
  _barRects.clear();
  _barRects.reserve(n * k);
  // Solid axis-aligned fills: without antialiasing they take the raster
  // engine's plain rectangle fill, many times cheaper than a path.
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  std::size_t ordinal = 0;
  for (std::size_t i = 0; i < _chart.series.size(); ++i) {
    const SerieConfig& serie = _chart.series[i];
    if (serie.isLine) continue;
    const AxisRange& axis = axisOf(i);
    for (std::size_t j = 0; j < n; ++j) {
      const double v = plotValue(j, i);
      const qreal left = start + qreal(j) * slot + qreal(ordinal) * sub;
      const qreal h = valueHeight(v, axis, height);
      QRectF bar;
      bool rising = true;
      if (onZero) {
        const qreal length = std::abs(h - zero) * _frame.progress;
        rising = v > 0;
        bar = rising ? QRectF(left, baseline - zero - length, barWidth, length)
                     : QRectF(left, baseline - zero, barWidth, length);
      } else {
        const qreal length = h * _frame.progress;
        bar = QRectF(left, baseline - length, barWidth, length);
      }
      _barRects.push_back(bar);
      if (int(i) == _highlight.serie && int(j) == _highlight.period) {
        const qreal m = _style.barHighlightGrowth * _frame.pressValue;
        bar.adjust(-m / 2, rising ? -m : 0, m / 2, rising ? 0 : m);
      }
      p.fillRect(bar, serie.color);
    }
    ++ordinal;
  }
  p.restore();
  if (_reportBarRects) _reportBarRects(std::move(_barRects));
  _barRects.clear();
}

void BarLineChartPainter::drawLine(QPainter& p, qreal height, qreal slot) {
  const std::size_t n = _chart.data.size();
  const bool anyLine = std::any_of(_chart.series.begin(), _chart.series.end(), [](const SerieConfig& s) { return s.isLine; });
  if (n == 0 || !anyLine) return;
  const qreal baseline = height - _style.bottomBand;
  std::vector<QPointF> points(n);
  _points.clear();
  for (std::size_t i = 0; i < _chart.series.size(); ++i) {
    const SerieConfig& serie = _chart.series[i];
    if (!serie.isLine) continue;
    const AxisRange& axis = axisOf(i);
    for (std::size_t j = 0; j < n; ++j) {
      points[j] = QPointF(_chart.leftAxisWidth + slot / 2 + qreal(j) * slot,
                          baseline - valueHeight(plotValue(j, i), axis, height));
    }
    if (serie.showDots) {
      p.setPen(Qt::NoPen);
      p.setBrush(serie.color);
      for (std::size_t j = 0; j < n; ++j) {
        const qreal r = int(j) == _highlight.period ? _style.dotRadius * _frame.pressValue : _style.dotRadius;
        p.drawEllipse(points[j], r, r);
        _points.push_back(points[j]);
      }
    }
    if (n < 2 || _frame.progress <= 0) continue;
    // Reveal the first `progress` of the path's length.
    p.setPen(QPen(serie.color, _style.lineWidth));
    p.setBrush(Qt::NoBrush);
    if (_frame.progress >= 1) {
      p.drawPolyline(points.data(), int(n));
      continue;
    }
    qreal total = 0;
    for (std::size_t j = 1; j < n; ++j) total += std::hypot(points[j].x() - points[j - 1].x(), points[j].y() - points[j - 1].y());
    qreal left = total * _frame.progress;
    std::size_t shown = 1;
    QPointF end = points[0];
    for (std::size_t j = 1; j < n && left > 0; ++j) {
      const QPointF d = points[j] - points[j - 1];
      const qreal length = std::hypot(d.x(), d.y());
      if (length <= left) {
        left -= length;
        end = points[j];
        shown = j + 1;
        continue;
      }
      end = points[j - 1] + d * (left / length);
      shown = j;
      left = 0;
    }
    p.drawPolyline(points.data(), int(shown));
    if (end != points[shown - 1]) p.drawLine(points[shown - 1], end);
  }
  if (_frame.progress >= 1 && _reportPoints) _reportPoints(std::move(_points));
  _points.clear();
}

}  // namespace qorvi::module::finance

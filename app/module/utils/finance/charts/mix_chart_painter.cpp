#include "app/module/utils/finance/charts/mix_chart_painter.h"

#include "app_core/utils/num_utils.h"
#include "app_theme/market_chart_style.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <algorithm>
#include <cmath>

namespace qorvi::module::finance {

namespace {

ChartText textOf(const QString& text, const QFont& font, qreal maxWidth) {
  const QFontMetricsF metrics(font);
  const QString shown = maxWidth > 0 && metrics.horizontalAdvance(text) > maxWidth
                            ? metrics.elidedText(text, Qt::ElideRight, maxWidth)
                            : text;
  ChartText t;
  t.text = QStaticText(shown);
  t.text.setTextFormat(Qt::PlainText);
  t.text.prepare(QTransform(), font);
  t.width = metrics.horizontalAdvance(shown);
  return t;
}

bool hasRange(double min, double max) { return std::isfinite(min) && std::isfinite(max); }

std::vector<ChartText> ticksOf(const MixChartAxisFormatter& format, double min, double max, int lines,
                               const QFont& font, qreal maxWidth) {
  std::vector<ChartText> ticks;
  if (!hasRange(min, max) || !format) return ticks;
  const int n = std::max(1, lines);
  for (int i = 0; i < n; ++i) {
    const double value = n == 1 ? min : min + i * (max - min) / (n - 1);
    ticks.push_back(textOf(format(value, -1), font, maxWidth));
  }
  return ticks;
}

}  // namespace

void MixChartTexts::layout(const ChartConfig& config, const theme::MixChartStyle& style, const QFont& font,
                           qreal width) {
  ++_layoutCount;
  _font = font;
  const qreal half = std::max<qreal>(0, width / 2);
  _leftTitle = textOf(config.leftAxisTitle, font, half);
  _rightTitle = textOf(config.rightAxisTitle, font, half);
  _leftTicks = ticksOf(config.leftAxisFormatter, config.leftAxisMin, config.leftAxisMax, config.lineCount, font,
                       style.leftBand - style.tickInset);
  _rightTicks = ticksOf(config.rightAxisFormatter, config.rightAxisMin, config.rightAxisMax, config.lineCount, font,
                        style.rightBand - style.tickInset);
  _xLabels.clear();
  _xLabels.reserve(config.data.size());
  for (std::size_t i = 0; i < config.data.size(); ++i) {
    const QString text = config.xLabelFormatter ? config.xLabelFormatter(config.data[i].label, int(i)) : QString();
    _xLabels.push_back(textOf(text, font, width));
  }
  // Stroking hundreds of points with an antialiased pen wider than a pixel
  // is most of a frame: the outlines are made here and only filled there.
  _linesSize = QSizeF(width, config.height);
  _lineOutlines.clear();
  const MixChartPainter painter(config, *this, style, style.maxBarStep);
  for (const std::vector<QPointF>& points : painter.linePoints(_linesSize)) {
    QPainterPath path;
    if (points.size() >= 2) {
      path.moveTo(points.front());
      for (std::size_t i = 1; i < points.size(); ++i) path.lineTo(points[i]);
    }
    QPainterPathStroker stroker(painter.linePen(QColor()));
    _lineOutlines.push_back(points.size() >= 2 ? stroker.createStroke(path).simplified() : QPainterPath());
  }
}

std::optional<MixChartTarget> MixChartTarget::make(const ChartConfig& config, const theme::MixChartStyle& style,
                                                   const QFont& font, QSizeF size, QPointF position) {
  const qreal w = size.width();
  const qreal h = size.height();
  const qreal x = position.x();
  const qreal y = position.y();
  if (config.data.empty() || y < style.topMargin || y > h - style.bottomBand || x < 0 || x > w) return std::nullopt;
  const qreal q = h - style.topMargin - style.bottomBand;
  const double up = q > 0 ? (h - style.bottomBand - y) / q : 0;
  // An axis without a range has no value to show.
  auto valueText = [&](double min, double max, double divisor) {
    if (!hasRange(min, max)) return QStringLiteral("--");
    return app_core::NumUtils::format(((max - min) * up + min) / divisor, false, 2);
  };
  MixChartTarget t;
  t.position = position;
  t.item = MixChartPainter::itemAt(style, x, w, int(config.data.size()));
  t.left = textOf(valueText(config.leftAxisMin, config.leftAxisMax, style.leftValueDivisor), font, w);
  t.right = textOf(valueText(config.rightAxisMin, config.rightAxisMax, 1), font, w);
  t.label = textOf(config.data[std::size_t(t.item)].label, font, w);
  t.textHeight = QFontMetricsF(font).height();
  return t;
}

MixChartPainter::MixChartPainter(const ChartConfig& config, const MixChartTexts& texts,
                                 const theme::MixChartStyle& style, qreal barStepCap, const MixChartTarget* target)
    : _config(config), _texts(texts), _style(style), _barStepCap(barStepCap), _target(target) {}

std::vector<qreal> MixChartPainter::horizontalLineDx(const theme::MixChartStyle& style, qreal height, int lineCount) {
  if (lineCount <= 1) return {height};
  const qreal q = height - style.topMargin - style.bottomBand;
  std::vector<qreal> rows;
  rows.reserve(std::size_t(lineCount));
  for (int k = lineCount - 1; k >= 0; --k) rows.push_back(style.topMargin + k * q / (lineCount - 1));
  return rows;
}

std::vector<qreal> MixChartPainter::verticalDy(qreal width) const {
  const int n = int(_config.data.size());
  const qreal plot = width - _style.leftBand - _style.rightBand;
  if (n <= 1) return {plot};
  std::vector<qreal> columns{_style.leftBand};
  for (int i = 1; i < n; ++i) {
    if (std::size_t(i) < _texts.xLabels().size() && !_texts.xLabels()[std::size_t(i)].isEmpty()) {
      columns.push_back(_style.leftBand + plot / (n - 1) * i);
    }
  }
  return columns;
}

qreal MixChartPainter::xLabelAnchor(int i, qreal width) const {
  const int n = int(_config.data.size());
  const qreal plot = width - _style.leftBand - _style.rightBand;
  // A single item's label sits over its slot's centre.
  if (n <= 1) return _style.leftBand + plot / 2;
  return _style.leftBand + plot / (n - 1) * i;
}

int MixChartPainter::itemAt(const theme::MixChartStyle& style, qreal x, qreal width, int count) {
  if (count <= 0) return -1;
  const qreal plot = width - style.leftBand - style.rightBand;
  if (plot <= 0) return 0;
  const int slot = int(std::floor((x - style.leftBand) / (plot / count)));
  return std::clamp(slot, 0, count - 1);
}

QPen MixChartPainter::linePen(const QColor& color) const {
  return QPen(color, _style.lineStroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

qreal MixChartPainter::valueRow(double value, bool rightAxis, qreal height) const {
  const double min = rightAxis ? _config.rightAxisMin : _config.leftAxisMin;
  const double max = rightAxis ? _config.rightAxisMax : _config.leftAxisMax;
  const qreal q = height - _style.topMargin - _style.bottomBand;
  const qreal baseline = height - _style.bottomBand;
  return baseline - (value - min) / (max - min) * q;
}

std::vector<MixChartPainter::Bar> MixChartPainter::bars(QSizeF size) const {
  std::vector<Bar> out;
  const int n = int(_config.data.size());
  const int k = int(std::count_if(_config.series.begin(), _config.series.end(),
                                  [](const MixChartSerieConfig& s) { return !s.isLine; }));
  if (n == 0 || k == 0) return out;
  const qreal h = size.height();
  const qreal plot = size.width() - _style.leftBand - _style.rightBand;
  const qreal slot = plot / n;
  const qreal step = std::min(slot / k, _barStepCap);
  const bool zeroInside = _config.leftAxisMin <= 0 && _config.leftAxisMax >= 0;
  const qreal baseline = h - _style.bottomBand;
  qreal e = _style.leftBand + slot / 2 - k * step / 2 + (1 - _style.barFill) / 2 * step;
  for (std::size_t j = 0; j < _config.series.size(); ++j) {
    const MixChartSerieConfig& serie = _config.series[j];
    if (serie.isLine) continue;
    // A hidden bar series keeps its place beside the others but is not drawn:
    // its values do not count for the axis either.
    if (serie.visible) {
      const qreal zeroRow = zeroInside ? valueRow(0, serie.isRightAxis, h) : baseline;
      for (int i = 0; i < n; ++i) {
        const auto& values = _config.data[std::size_t(i)].values;
        if (j >= values.size() || std::isnan(values[j])) continue;
        const double v = values[j];
        const qreal row = valueRow(v, serie.isRightAxis, h);
        if (!std::isfinite(row)) continue;
        const qreal x = e + i * slot;
        const QRectF rect = QRectF(QPointF(x, std::min(row, zeroRow)), QPointF(x + _style.barFill * step, std::max(row, zeroRow)));
        out.push_back({rect, v > 0 ? serie.color : serie.negativeColor.value_or(serie.color)});
      }
    }
    e += step;
  }
  return out;
}

std::vector<std::vector<QPointF>> MixChartPainter::linePoints(QSizeF size) const {
  std::vector<std::vector<QPointF>> out;
  const int n = int(_config.data.size());
  if (n == 0) return out;
  const qreal plot = size.width() - _style.leftBand - _style.rightBand;
  const qreal slot = plot / n;
  for (std::size_t j = 0; j < _config.series.size(); ++j) {
    const MixChartSerieConfig& serie = _config.series[j];
    if (!serie.visible || !serie.isLine) continue;
    std::vector<QPointF> points;
    points.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
      const auto& values = _config.data[std::size_t(i)].values;
      if (j >= values.size() || std::isnan(values[j])) continue;
      const qreal row = valueRow(values[j], serie.isRightAxis, size.height());
      if (!std::isfinite(row)) continue;
      points.emplace_back(_style.leftBand + slot / 2 + i * slot, row);
    }
    out.push_back(std::move(points));
  }
  return out;
}

void MixChartPainter::paint(QPainter& p, QSizeF size) const {
  paintBase(p, size);
  paintTarget(p, size);
}

void MixChartPainter::paintBase(QPainter& p, QSizeF size) const {
  const qreal w = size.width();
  const qreal h = size.height();
  p.setBrush(Qt::NoBrush);
  // Grid lines run straight across: thin rectangles, a fraction of a stroke's cost.
  const qreal half = _style.gridWidth / 2;
  const std::vector<qreal> rows = horizontalLineDx(_style, h, _config.lineCount);
  for (qreal y : rows) {
    p.fillRect(QRectF(_style.leftBand, y - half, w - _style.rightBand - _style.leftBand, _style.gridWidth), _style.grid);
  }
  for (qreal x : verticalDy(w)) {
    p.fillRect(QRectF(x - half, _style.topMargin, _style.gridWidth, h - _style.verticalGridBottom - _style.topMargin),
               _style.grid);
  }

  // Bars on whole device pixels and without antialiasing: at a year of days
  // a bar is a pixel or two wide, and blurred edges cost a rasterizer pass
  // each for a greyer chart.
  p.setPen(Qt::NoPen);
  {
    const qreal ratio = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    const auto snap = [ratio](qreal v) { return std::round(v * ratio) / ratio; };
    const bool antialiased = p.testRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (const Bar& bar : bars(size)) {
      const qreal left = snap(bar.rect.left());
      const qreal top = snap(bar.rect.top());
      const QRectF r(QPointF(left, top), QPointF(std::max(left + 1 / ratio, snap(bar.rect.right())),
                                                 std::max(top + 1 / ratio, snap(bar.rect.bottom()))));
      p.fillRect(r, bar.color);
    }
    p.setRenderHint(QPainter::Antialiasing, antialiased);
  }

  const std::vector<QPainterPath>* outlines = _texts.lineOutlines(size);
  const std::vector<std::vector<QPointF>> lines = outlines ? std::vector<std::vector<QPointF>>() : linePoints(size);
  for (std::size_t j = 0, shown = 0; j < _config.series.size(); ++j) {
    const MixChartSerieConfig& serie = _config.series[j];
    if (!serie.visible || !serie.isLine) continue;
    const std::size_t k = shown++;
    if (outlines) {
      if (k < outlines->size()) p.fillPath((*outlines)[k], serie.color);
      continue;
    }
    const std::vector<QPointF>& points = lines[k];
    p.setPen(linePen(serie.color));
    if (points.size() >= 2) p.drawPolyline(points.data(), int(points.size()));
  }

  // Axis titles and tick labels.
  p.setFont(_texts.font());
  p.setPen(_style.yAxisText);
  p.drawStaticText(QPointF(_style.leftBand, 0), _texts.leftTitle().text);
  p.drawStaticText(QPointF(w - _style.rightTitleInset - _texts.rightTitle().width, 0), _texts.rightTitle().text);
  for (std::size_t i = 0; i < _texts.leftTicks().size() && i < rows.size(); ++i) {
    const ChartText& t = _texts.leftTicks()[i];
    p.drawStaticText(QPointF(_style.leftBand - _style.tickInset - t.width, rows[i] - _style.tickLift), t.text);
  }
  for (std::size_t i = 0; i < _texts.rightTicks().size() && i < rows.size(); ++i) {
    const ChartText& t = _texts.rightTicks()[i];
    p.drawStaticText(QPointF(w - _style.rightTitleInset, rows[i] - _style.tickLift), t.text);
  }

  // X labels, kept inside the chart at both ends.
  p.setPen(_style.xAxisText);
  for (std::size_t i = 0; i < _texts.xLabels().size(); ++i) {
    const ChartText& t = _texts.xLabels()[i];
    if (t.isEmpty()) continue;
    const qreal x = xLabelAnchor(int(i), w);
    qreal left = x - t.width / 2;
    if (x - t.width < 0) left = 0;
    else if (x + t.width > w) left = w - t.width;
    p.drawStaticText(QPointF(left, h - _style.xLabelTop), t.text);
  }

}

void MixChartPainter::paintTarget(QPainter& p, QSizeF size) const {
  if (!_target) return;
  const qreal w = size.width();
  const qreal h = size.height();
  // The cross takes the width the last stroke left on the shared pen: a
  // line's when one was drawn.
  const bool lineDrawn = !_config.data.empty() &&
                         std::any_of(_config.series.begin(), _config.series.end(),
                                     [](const MixChartSerieConfig& s) { return s.visible && s.isLine; });
  const qreal crossWidth = lineDrawn ? _style.lineStroke : _style.gridWidth;
  p.setFont(_texts.font());
  const MixChartTarget& t = *_target;
  const qreal x = t.position.x();
  const qreal y = t.position.y();
  const qreal pad = _style.targetPadding;
  const qreal half = t.textHeight / 2;
  const QRectF leftBox(0, y - half - pad, t.left.width + 2 * pad, t.textHeight + 2 * pad);
  const QRectF rightBox(w - t.right.width - 2 * pad, y - half - pad, t.right.width + 2 * pad, t.textHeight + 2 * pad);
  qreal labelLeft = x - t.label.width / 2 - pad;
  const qreal labelWidth = t.label.width + 2 * pad;
  if (labelLeft < 0) labelLeft = 0;
  else if (labelLeft + labelWidth > w) labelLeft = w - labelWidth;
  const QRectF labelBox(labelLeft, h - _style.bottomBand, labelWidth, t.textHeight + 2 * pad);
  p.setPen(Qt::NoPen);
  p.setBrush(_style.targetBackground);
  for (const QRectF& box : {leftBox, rightBox, labelBox}) p.drawRoundedRect(box, _style.targetRadius, _style.targetRadius);
  p.setBrush(Qt::NoBrush);
  p.setPen(_style.targetText);
  p.drawStaticText(QPointF(pad, y - half), t.left.text);
  p.drawStaticText(QPointF(w - pad - t.right.width, y - half), t.right.text);
  p.drawStaticText(QPointF(labelLeft + pad, h - _style.targetLabelTop), t.label.text);
  p.setPen(QPen(_style.crossLine, crossWidth));
  p.drawLine(QPointF(leftBox.right(), y), QPointF(rightBox.left(), y));
  p.drawLine(QPointF(x, _style.topMargin), QPointF(x, h - _style.bottomBand));
}

}  // namespace qorvi::module::finance

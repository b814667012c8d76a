#include "app/module/utils/charts/line_chart/line_chart.h"

#include "app/module/utils/charts/line_chart/line_chart_painters.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <cmath>

namespace qorvi::charts {

namespace {

std::vector<Range> rangesOf(const LineChartSeries& series, bool x) {
  std::vector<Range> out;
  out.reserve(series.size());
  for (const auto& serie : series) {
    if (serie) out.push_back(x ? serie->xRange() : serie->yRange());
  }
  return out;
}

}  // namespace

LineChart::LineChart(LineChartParams params, QWidget* parent)
    : QWidget(parent), _params(std::move(params)), _layout(_params.series, _params.padding) {
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  computeArea();
}

LineChart::~LineChart() = default;

void LineChart::setParams(LineChartParams params) {
  takeParams(std::move(params));
  _staticStale = true;
  update();
}

void LineChart::setParams(LineChartParams params, std::size_t changedFrom) {
  const bool wasStale = _staticStale;
  const Area before = _area;
  const bool sameShape = params.series.size() == _params.series.size() && params.padding == _params.padding;
  takeParams(std::move(params));
  if (wasStale || !sameShape || !(_area == before) || _staticLayers.isNull()) {
    _staticStale = true;
    update();
    return;
  }
  _staticDirtyFrom = std::min(_staticDirtyFrom.value_or(changedFrom), changedFrom);
  // The cross-hair and its boxes follow the new values anywhere on the plot;
  // without them only the strip changes (the strips of several changes
  // before one paint all reach the right edge, so the leftmost holds them).
  if (_offset) {
    update();
  } else if (const std::optional<QRectF> strip = stripFrom(changedFrom)) {
    update(strip->toAlignedRect());
  }
}

void LineChart::takeParams(LineChartParams params) {
  const bool seriesChanged = params.series != _params.series;
  const bool paddingChanged = params.padding != _params.padding;
  _params = std::move(params);
  if (seriesChanged) _layout.setSeries(_params.series);
  if (paddingChanged) _layout.setPadding(_params.padding);
  computeArea();
}

void LineChart::computeArea() {
  _area = Area{_params.xAxis.range(rangesOf(_params.series, true)), _params.yAxis.range(rangesOf(_params.series, false))};
}

std::optional<QPointF> LineChart::crossHair() const {
  if (!_offset || _params.series.empty()) return std::nullopt;
  const QSizeF plot = plotSize(size(), _params.padding);
  const std::optional<QPointF> at = _layout.findPosition(_offset, _area, _params.indicatorPosition, plot);
  if (!at) return std::nullopt;
  return *at + QPointF(_params.padding.left(), _params.padding.top());
}

void LineChart::paintStatic(QPainter& p, QSizeF size, qreal seriesFromX) const {
  LineChartGridPainter{_params.grid, _params.padding}.paint(p, size);
  LineChartAxisPainter{_params.xAxis, _params.yAxis, _area, _params.padding}.paint(p, size);
  for (const auto& serie : _params.series) {
    if (serie) LineChartSeriesPainter{*serie, _area, _params.padding, seriesFromX}.paint(p, size);
  }
}

std::optional<QRectF> LineChart::stripFrom(std::size_t index) const {
  const QSizeF whole(size());
  const QSizeF plot = plotSize(whole, _params.padding);
  // From the last drawn point before the first changed one: the segment
  // that joins them changed too.
  qreal left = whole.width();
  qreal widest = 0;
  for (const auto& serie : _params.series) {
    if (!serie) continue;
    const std::vector<QPointF>& points = serie->points();
    if (index >= points.size()) continue;
    widest = std::max(widest, serie->style().line.width);
    for (std::size_t i = index == 0 ? 0 : index - 1;; --i) {
      const QPointF px = _area.convertPointToGird(points[i], plot);
      if (std::isfinite(px.x()) && std::isfinite(px.y())) {
        left = std::min(left, px.x() + _params.padding.left());
        break;
      }
      if (i == 0) {
        left = 0;
        break;
      }
    }
  }
  if (left >= whole.width()) return std::nullopt;
  // The pen's half width and the smoothing pixel around it.
  left = std::max<qreal>(0, std::floor(left - widest / 2 - 2));
  return QRectF(left, 0, whole.width() - left, whole.height());
}

qreal LineChart::widestPen() const {
  qreal widest = 0;
  for (const auto& serie : _params.series) {
    if (serie) widest = std::max(widest, serie->style().line.width);
  }
  return widest;
}

void LineChart::repaintStaticFrom(std::size_t index) {
  const std::optional<QRectF> strip = stripFrom(index);
  if (!strip) return;
  const QRectF dirty = *strip;
  const qreal left = dirty.left();
  const qreal widest = widestPen();
  ++_partialLayerPaints;
  QPainter layer(&_staticLayers);
  layer.setClipRect(dirty);
  layer.setCompositionMode(QPainter::CompositionMode_Source);
  layer.fillRect(dirty, Qt::transparent);
  layer.setCompositionMode(QPainter::CompositionMode_SourceOver);
  layer.setRenderHint(QPainter::Antialiasing);
  // Lines start far enough left that their joins inside the rect are the
  // ones a full paint makes.
  paintStatic(layer, QSizeF(size()), left - _params.padding.left() - 2 * widest - 2);
}

void LineChart::paintPointer(QPainter& p, QSizeF size) const {
  LineChartPainter{_params.style, _params.series, _offset, _area, _params.indicatorPosition, _layout}.paint(p, size);
  for (const LineChartAttachment& attachment : _params.attachments) {
    p.save();
    LineChartAttachmentPainter{attachment, _area, _offset, _layout}.paint(p, size);
    p.restore();
  }
}

void LineChart::paintLayers(QPainter& p, QSizeF size) const {
  p.save();
  p.setClipRect(QRectF(QPointF(0, 0), size), Qt::IntersectClip);
  paintStatic(p, size);
  paintPointer(p, size);
  p.restore();
}

void LineChart::paintEvent(QPaintEvent*) {
  const qreal dpr = devicePixelRatioF();
  const QSize pixels = (QSizeF(size()) * dpr).toSize();
  if (pixels.isEmpty()) return;
  if (_staticLayers.size() != pixels || _staticLayers.devicePixelRatio() != dpr) {
    _staticLayers = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    _staticLayers.setDevicePixelRatio(dpr);
    _staticStale = true;
  }
  if (_staticStale) {
    _staticStale = false;
    _staticDirtyFrom.reset();
    ++_fullLayerPaints;
    _staticLayers.fill(Qt::transparent);
    QPainter layer(&_staticLayers);
    layer.setRenderHint(QPainter::Antialiasing);
    layer.setClipRect(QRectF(QPointF(0, 0), QSizeF(size())));
    paintStatic(layer, size());
  } else if (_staticDirtyFrom) {
    const std::size_t from = *_staticDirtyFrom;
    _staticDirtyFrom.reset();
    repaintStaticFrom(from);
  }
  QPainter p(this);
  p.setClipRect(rect());
  p.drawImage(QPointF(0, 0), _staticLayers);
  p.setRenderHint(QPainter::Antialiasing);
  paintPointer(p, size());
}

void LineChart::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _laidOut = true;
}

void LineChart::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  setOffset(event->position());
}

void LineChart::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return QWidget::mouseMoveEvent(event);
  setOffset(event->position());
}

void LineChart::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  setOffset(std::nullopt);
}

void LineChart::setOffset(std::optional<QPointF> offset) {
  const bool changed = offset != _offset;
  _offset = offset;
  update();
  if (changed && _offset) scheduleSelection();
  report();
}

void LineChart::report() {
  // Nothing before the chart has a size.
  if (!_laidOut || !_params.onPositionUpdated) return;
  std::optional<QPointF> position;
  if (_offset) position = *_offset - QPointF(_params.padding.left(), _params.padding.top());
  _params.onPositionUpdated(position, QSizeF(size()));
}

void LineChart::scheduleSelection() {
  // Each series hears of its nearest item on the next turn of the loop, with
  // the pointer as it was when it moved.
  const QPointF offset = *_offset;
  for (const auto& serie : _params.series) {
    if (!serie || !serie->hasOnSelected()) continue;
    QMetaObject::invokeMethod(
        this,
        [this, serie, offset] {
          if (!_laidOut) return;
          const QMarginsF pad = _params.padding;
          const QSizeF plot = plotSize(size(), pad);
          const QPointF data = _area.convertPointFromGrid(offset - QPointF(pad.left(), pad.top()), plot);
          if (const std::optional<size_t> i = serie->nearestIndex(data)) serie->select(*i);
        },
        Qt::QueuedConnection);
  }
}

}  // namespace qorvi::charts

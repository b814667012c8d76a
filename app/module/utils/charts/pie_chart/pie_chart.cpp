#include "app/module/utils/charts/pie_chart/pie_chart.h"

#include "app/module/utils/charts/pie_chart/pie_chart_painters.h"

#include <QPaintDevice>
#include <QPainter>

namespace qorvi::charts {

PieChart::PieChart(PieChartParams params, QWidget* parent) : QWidget(parent), _params(std::move(params)) {}

PieChart::~PieChart() = default;

void PieChart::setParams(PieChartParams params) {
  _params = std::move(params);
  _layersStale = true;
  update();
}

void PieChart::paintLayers(QPainter& p, QSizeF size) {
  const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
  const QSize pixels = (size * dpr).toSize();
  if (pixels.isEmpty()) return;
  // The layers' pixels are kept across data changes; only a new size or
  // screen allocates them again.
  if (_layers.size() != _params.series.size()) {
    _layers.resize(_params.series.size());
    _layersStale = true;
  }
  for (QImage& layer : _layers) {
    if (layer.size() != pixels || layer.devicePixelRatio() != dpr) {
      layer = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
      layer.setDevicePixelRatio(dpr);
      _layersStale = true;
    }
  }
  if (_layersStale) {
    for (size_t i = 0; i < _layers.size(); ++i) {
      if (_params.series[i]) {
        PieChartSeriePainter(*_params.series[i]).paintLayer(_layers[i]);
      } else {
        _layers[i].fill(Qt::transparent);
      }
    }
    _layersStale = false;
  }
  p.save();
  p.fillRect(QRectF(QPointF(0, 0), size), _params.background);
  p.save();
  p.setClipRect(QRectF(QPointF(0, 0), size), Qt::IntersectClip);
  for (const QImage& layer : _layers) {
    if (!layer.isNull()) p.drawImage(QPointF(0, 0), layer);
  }
  p.restore();
  // Labels are not clipped to the box.
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  AutoLayoutLabelPainter(_params.series).paint(p, size);
  p.restore();
}

void PieChart::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paintLayers(p, size());
}

}  // namespace qorvi::charts

#include "app/module/utils/charts/pie_chart/pie_chart.h"

#include "app/module/utils/charts/pie_chart/pie_chart_painters.h"

#include <QPaintDevice>
#include <QPainter>

namespace qorvi::charts {

PieChart::PieChart(PieChartParams params, QWidget* parent) : QWidget(parent), _params(std::move(params)) {}

PieChart::~PieChart() = default;

void PieChart::setParams(PieChartParams params) {
  _params = std::move(params);
  _layers.clear();
  update();
}

void PieChart::paintLayers(QPainter& p, QSizeF size) {
  const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
  const QSize pixels = (size * dpr).toSize();
  if (pixels.isEmpty()) return;
  if (_layers.size() != _params.series.size() ||
      (!_layers.empty() && (_layers.front().size() != pixels || _layers.front().devicePixelRatio() != dpr))) {
    _layers.clear();
    for (const auto& serie : _params.series) {
      _layers.push_back(serie ? PieChartSeriePainter(*serie).layer(size, dpr) : QImage());
    }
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

#include "app/module/utils/charts/pie_chart/pie_chart.h"

#include "app/module/utils/charts/pie_chart/pie_chart_painters.h"

#include <QPaintDevice>
#include <QPainter>

namespace qorvi::charts {

PieChart::PieChart(PieChartParams params, QWidget* parent) : QWidget(parent), _params(std::move(params)) {}

PieChart::~PieChart() = default;

void PieChart::setParams(PieChartParams params) {
  _params = std::move(params);
  update();
}

void PieChart::paintLayers(QPainter& p, QSizeF size) {
  if (size.isEmpty()) return;
  p.save();
  p.fillRect(QRectF(QPointF(0, 0), size), _params.background);
  p.save();
  p.setClipRect(QRectF(QPointF(0, 0), size), Qt::IntersectClip);
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(size.width() / 2, size.height() / 2);
  // Each ring straight onto the frame, in list order: a ring's sectors leave
  // its hole out, so what lies below shows through as it would through a
  // cleared layer, without a full-size layer per ring to fill and lay over.
  for (const auto& serie : _params.series) {
    if (serie) PieChartSeriePainter(*serie).paintRing(p);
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

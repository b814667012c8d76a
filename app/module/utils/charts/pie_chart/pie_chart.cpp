#include "app/module/utils/charts/pie_chart/pie_chart.h"

#include "app/module/utils/charts/pie_chart/pie_chart_painters.h"

#include <QPaintDevice>
#include <QPainter>

namespace qorvi::charts {

PieChart::PieChart(PieChartParams params, QWidget* parent) : QWidget(parent), _params(std::move(params)) {}

PieChart::~PieChart() = default;

void PieChart::setParams(PieChartParams params) {
  _params = std::move(params);
  _labelsStale = true;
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
  if (_labelsStale) layoutLabels();
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.translate(size.width() / 2, size.height() / 2);
  for (const LaidLabel& label : _labels) {
    p.setFont(label.font);
    p.setPen(label.color);
    p.drawStaticText(label.at, label.text);
  }
  p.restore();
}

void PieChart::layoutLabels() {
  _labels.clear();
  _labelsStale = false;
  if (_params.series.empty()) return;
  const AutoLayoutLabelPainter::Sides sides = AutoLayoutLabelPainter(_params.series).laidOut();
  for (const auto* side : {&sides.left, &sides.right}) {
    for (const AutoLayoutLabelPainter::LabelLayoutEntry& e : *side) {
      LaidLabel label;
      label.font = e.style.font();
      label.color = e.style.color.value_or(QColor(Qt::gray));
      label.at = e.outerRect().topLeft();
      label.text.setTextFormat(Qt::PlainText);
      label.text.setText(e.text);
      label.text.prepare(QTransform(), label.font);
      _labels.push_back(std::move(label));
    }
  }
}

void PieChart::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paintLayers(p, size());
}

}  // namespace qorvi::charts

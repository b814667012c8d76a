#include "app/module/utils/charts/pie_chart/pie_chart.h"

#include "app/module/utils/charts/pie_chart/pie_chart_painters.h"

#include <QPaintDevice>
#include <QPainter>
#include <cmath>

namespace qorvi::charts {

PieChart::PieChart(PieChartParams params, QWidget* parent) : QWidget(parent), _params(std::move(params)) {}

PieChart::~PieChart() = default;

void PieChart::setParams(PieChartParams params) {
  _params = std::move(params);
  _labelsStale = true;
  _keptStale = true;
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
  // A transparent background blends the rings over what lies below: only an
  // opaque frame can be kept and copied as it is.
  if (_params.background.alpha() != 255) {
    _kept = QImage();
    paintLayers(p, size());
    return;
  }
  const double dpr = devicePixelRatioF();
  const QSize pixels(int(std::ceil(width() * dpr)), int(std::ceil(height() * dpr)));
  if (_kept.size() != pixels || _kept.devicePixelRatio() != dpr) {
    _kept = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    if (_kept.isNull()) {
      paintLayers(p, size());
      return;
    }
    _kept.setDevicePixelRatio(dpr);
    _keptStale = true;
  }
  if (_keptStale) {
    QPainter layer(&_kept);
    paintLayers(layer, size());
    _keptStale = false;
  }
  p.drawImage(QPointF(0, 0), _kept);
}

}  // namespace qorvi::charts

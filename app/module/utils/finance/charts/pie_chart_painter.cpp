#include "app/module/utils/finance/charts/pie_chart_painter.h"

#include <QPainter>
#include <QVarLengthArray>
#include <cmath>
#include <algorithm>
#include <numbers>

namespace qorvi::module::finance::pie {

namespace {

// A filled sector as a polygon: the arc in chords short enough to look round
// (under a quarter pixel off), without the cost of flattening Bézier arcs.
void fillPieSector(QPainter& p, QPointF centre, qreal radius, qreal startDegrees, qreal sweepDegrees) {
  if (radius <= 0) return;
  const qreal step = 2 * std::acos(std::max<qreal>(-1, 1 - 0.25 / radius));
  const int chords = std::clamp(int(std::ceil(std::abs(sweepDegrees) * std::numbers::pi / 180 / step)), 1, 720);
  QVarLengthArray<QPointF, 96> points;
  points.append(centre);
  const qreal a0 = startDegrees * std::numbers::pi / 180;
  const qreal da = -sweepDegrees * std::numbers::pi / 180 / chords;
  for (int k = 0; k <= chords; ++k) {
    const qreal a = a0 + da * k;
    // Qt's angles turn anticlockwise with y pointing down.
    points.append(QPointF(centre.x() + radius * std::cos(a), centre.y() - radius * std::sin(a)));
  }
  p.drawPolygon(points.constData(), int(points.size()));
}

}  // namespace

PieChartPainter::PieChartPainter(const std::vector<DataItem>& tempData, const std::vector<QColor>& colors,
                                 const std::vector<QColor>& fallbackColors, qreal poppedDiameter, int selectedIndex)
    : _data(tempData),
      _colors(colors),
      _fallbackColors(fallbackColors),
      _poppedDiameter(poppedDiameter),
      _selectedIndex(selectedIndex) {}

QColor PieChartPainter::colorOf(std::size_t index) const {
  if (index < _data.size() && _data[index].color) return *_data[index].color;
  // An empty palette would be taken modulo 0: the theme's colours stand in.
  const std::vector<QColor>& palette = _colors.empty() ? _fallbackColors : _colors;
  return palette.empty() ? QColor(Qt::gray) : palette[index % palette.size()];
}

void PieChartPainter::paint(QPainter& p, QSizeF size) const {
  const QPointF centre(size.width() / 2, size.height() / 2);
  const qreal diameter = std::min(size.width(), size.height());
  const QRectF normal(centre.x() - diameter / 2, centre.y() - diameter / 2, diameter, diameter);
  const QRectF popped(centre.x() - _poppedDiameter / 2, centre.y() - _poppedDiameter / 2, _poppedDiameter,
                      _poppedDiameter);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  // Qt counts degrees anticlockwise from three o'clock.
  qreal start = 90;
  for (std::size_t i = 0; i < _data.size(); ++i) {
    const qreal sweep = _data[i].angle.value_or(0.0) * 180 / std::numbers::pi;
    if (sweep != 0) {
      p.setBrush(colorOf(i));
      fillPieSector(p, centre, (int(i) == _selectedIndex ? popped : normal).width() / 2, start, sweep);
    }
    start -= sweep;
  }
  p.restore();
}

}  // namespace qorvi::module::finance::pie

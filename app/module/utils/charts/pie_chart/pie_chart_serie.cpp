#include "app/module/utils/charts/pie_chart/pie_chart_serie.h"

#include <charconv>
#include <cmath>
#include <numbers>

namespace qorvi::charts {

const std::vector<double>& PieChartSerieBase::values() const {
  if (!_values) {
    std::vector<double> out;
    out.reserve(itemCount());
    for (size_t i = 0; i < itemCount(); ++i) out.push_back(valueAt(i));
    _values = std::move(out);
  }
  return *_values;
}

std::vector<SectorRange> PieChartSerieBase::sectorRanges() const {
  constexpr double pi = std::numbers::pi;
  const std::vector<double>& vs = values();
  const double g = std::asin(_style.span / _style.outerRadius);
  double total = 0;
  for (double v : vs) total += v;
  const double n = double(vs.size());
  const double k = (2 * pi * total - 2 * n * g) / (2 * pi * total);
  if (!std::isfinite(k)) return {};
  const bool clockwise = _style.direction.value_or(PieChartSerieDirection::clockwise) ==
                         PieChartSerieDirection::clockwise;
  std::vector<SectorRange> out;
  out.reserve(vs.size());
  double b = _style.startAngle.value_or(0) - pi / 2;
  for (double v : vs) {
    const double step = v * k * 2 * pi + 2 * g;
    const double next = clockwise ? b + step : b - step;
    out.push_back({b, next});
    b = next;
  }
  return out;
}

QColor PieChartSerieBase::sectorColor(size_t index) const {
  if (const std::optional<QColor> c = colorAt(index)) return *c;
  return _style.color.value_or(QColor(Qt::red));
}

QColor PieChartSerieBase::leaderLineColor(size_t index) const {
  if (const std::optional<QColor> c = lineColorAt(index)) return *c;
  return _style.lineColor.value_or(QColor(Qt::green));
}

QString pieValueText(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return QString::fromLatin1(buffer, int(result.ptr - buffer));
}

}  // namespace qorvi::charts

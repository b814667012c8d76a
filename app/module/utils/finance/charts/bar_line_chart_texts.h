// Every text of a bar-line chart, elided and laid out once per data, size or
// theme change, so that the frames of its animations only draw.
#pragma once

#include "app/module/utils/finance/charts/axis_range.h"
#include "app/module/utils/finance/charts/bar_line_chart_config.h"

#include <QFont>
#include <QStaticText>
#include <optional>
#include <vector>

namespace qorvi::theme {
struct BarLineChartStyle;
}

namespace qorvi::module::finance {

struct ChartText {
  QStaticText text;
  qreal width = 0;
  [[nodiscard]] bool isEmpty() const { return text.text().isEmpty(); }
};

class BarLineChartTexts final {
public:
  // Lays out everything for a chart `width` wide.
  void layout(const BarLineChartConfig& chart, const AxisBounds& bounds, const theme::BarLineChartStyle& style,
              const QFont& font, qreal width);

  [[nodiscard]] const QFont& font() const { return _font; }
  [[nodiscard]] qreal lineHeight() const { return _lineHeight; }
  // One per grid line, bottom first; empty for an axis without bounds.
  [[nodiscard]] const std::vector<ChartText>& leftAxis() const { return _leftAxis; }
  [[nodiscard]] const std::vector<ChartText>& rightAxis() const { return _rightAxis; }
  // One per period, elided to its slot.
  [[nodiscard]] const std::vector<ChartText>& periods() const { return _periods; }
  // The table: period headers, and the value cells series by series.
  [[nodiscard]] const std::vector<ChartText>& headers() const { return _headers; }
  [[nodiscard]] const ChartText& cell(std::size_t serie, std::size_t period) const {
    return _cells[serie * _periodCount + period];
  }
  // Whether a cell shows a value, and the value for its rise/fall colour.
  [[nodiscard]] std::optional<double> cellValue(std::size_t serie, std::size_t period) const {
    return _cellValues[serie * _periodCount + period];
  }

  // Layout passes so far (the benchmarks check that frames add none).
  [[nodiscard]] int layoutCount() const { return _layoutCount; }

private:
  QFont _font;
  qreal _lineHeight = 0;
  std::size_t _periodCount = 0;
  std::vector<ChartText> _leftAxis;
  std::vector<ChartText> _rightAxis;
  std::vector<ChartText> _periods;
  std::vector<ChartText> _headers;
  std::vector<ChartText> _cells;
  std::vector<std::optional<double>> _cellValues;
  int _layoutCount = 0;
};

// The width of one period column of the value table.
[[nodiscard]] qreal tableColumnWidth(const BarLineChartConfig& chart, qreal width);

}  // namespace qorvi::module::finance

#include "app/module/utils/finance/charts/bar_line_chart_texts.h"

#include "app_theme/chart_style.h"

#include <QFontMetricsF>
#include <algorithm>

namespace qorvi::module::finance {

namespace {

ChartText layoutChartText(const QFontMetricsF& metrics, const QFont& font, const QString& text, qreal maxWidth) {
  ChartText out;
  const QString shown = metrics.elidedText(text, Qt::ElideRight, std::max<qreal>(0, maxWidth));
  out.text.setText(shown);
  out.text.setTextFormat(Qt::PlainText);
  out.text.setPerformanceHint(QStaticText::AggressiveCaching);
  out.text.prepare(QTransform(), font);
  out.width = metrics.horizontalAdvance(shown);
  return out;
}

QString formatChartValue(const ChartValueFormatter& formatter, double value, int series) {
  return formatter ? formatter(value, series) : QString::number(value);
}

void layoutAxisTexts(std::vector<ChartText>& out, const AxisRange& range, const ChartValueFormatter& formatter,
               qreal maxWidth, const QFontMetricsF& metrics, const QFont& font) {
  out.clear();
  if (!range.isValid()) return;
  constexpr int count = BarLineChartConfig::horizontalLineCount;
  const double step = count > 1 ? (range.max - range.min) / (count - 1) : 0.0;
  for (int k = 0; k < count; ++k) out.push_back(layoutChartText(metrics, font, formatChartValue(formatter, range.min + k * step, -1), maxWidth));
}

}  // namespace

qreal tableColumnWidth(const BarLineChartConfig& chart, qreal width) {
  if (chart.data.empty()) return 0;
  return std::max<qreal>(0, width - chart.leftAxisWidth) / qreal(chart.data.size());
}

void BarLineChartTexts::layout(const BarLineChartConfig& chart, const AxisBounds& bounds,
                               const theme::BarLineChartStyle& style, const QFont& font, qreal width) {
  ++_layoutCount;
  _font = font;
  const QFontMetricsF metrics(font);
  _lineHeight = metrics.height();

  layoutAxisTexts(_leftAxis, bounds.left, chart.leftFormatter, 2 * chart.leftAxisWidth, metrics, font);
  layoutAxisTexts(_rightAxis, bounds.right, chart.rightFormatter, 2 * chart.rightAxisWidth, metrics, font);

  const std::size_t n = chart.data.size();
  _periodCount = n;
  const qreal slot = n ? (width - chart.leftAxisWidth - chart.rightAxisWidth) / qreal(n) : 0;
  const qreal column = tableColumnWidth(chart, width) - 2 * style.cellPaddingH;
  _periods.clear();
  _headers.clear();
  _periods.reserve(n);
  _headers.reserve(n);
  for (const DataItem& item : chart.data) {
    _periods.push_back(layoutChartText(metrics, font, item.label(), slot));
    _headers.push_back(layoutChartText(metrics, font, item.label(), column));
  }

  const std::size_t serieCount = chart.series.size();
  _cells.assign(serieCount * n, ChartText{});
  _cellValues.assign(serieCount * n, std::nullopt);
  static const QString missing = QStringLiteral("--");
  for (std::size_t i = 0; i < serieCount; ++i) {
    const ChartValueFormatter& formatter = chart.series[i].rightAxis ? chart.rightFormatter : chart.leftFormatter;
    for (std::size_t j = 0; j < n; ++j) {
      const auto& values = chart.data[j].values();
      const std::optional<double> v = i < values.size() ? values[i] : std::nullopt;
      _cellValues[i * n + j] = v;
      _cells[i * n + j] = layoutChartText(metrics, font, v ? formatChartValue(formatter, *v, int(i)) : missing, column);
    }
  }
}

}  // namespace qorvi::module::finance

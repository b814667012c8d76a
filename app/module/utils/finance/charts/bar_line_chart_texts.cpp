#include "app/module/utils/finance/charts/bar_line_chart_texts.h"

#include "app_theme/chart_style.h"

#include <QFontMetricsF>
#include <QHash>
#include <algorithm>

namespace qorvi::module::finance {

namespace {

// Shapes each text once: the texts of one group share a width, and labels
// repeat across periods.
class ChartTextShaper {
public:
  explicit ChartTextShaper(const QFont& font) : _font(font), _metrics(font) {}

  ChartText make(const QString& text, qreal maxWidth) {
    // A box with no room shows nothing; no need to shape for it.
    if (text.isEmpty() || maxWidth <= 0) return {};
    if (maxWidth != _cacheWidth) {
      _cache.clear();
      _cacheWidth = maxWidth;
    }
    if (const auto it = _cache.constFind(text); it != _cache.cend()) return *it;
    ChartText out;
    QString shown = text;
    qreal width = _metrics.horizontalAdvance(text);
    if (width > maxWidth) {
      shown = _metrics.elidedText(text, Qt::ElideRight, maxWidth);
      width = shown.isEmpty() ? 0 : _metrics.horizontalAdvance(shown);
    }
    if (!shown.isEmpty()) {
      out.text.setText(shown);
      out.text.setTextFormat(Qt::PlainText);
      out.text.setPerformanceHint(QStaticText::AggressiveCaching);
      out.text.prepare(QTransform(), _font);
      out.width = width;
    }
    _cache.insert(text, out);
    return out;
  }

private:
  QFont _font;
  QFontMetricsF _metrics;
  qreal _cacheWidth = -1;
  QHash<QString, ChartText> _cache;
};

QString formatChartValue(const ChartValueFormatter& formatter, double value, int series) {
  return formatter ? formatter(value, series) : QString::number(value);
}

void layoutAxisTexts(std::vector<ChartText>& out, const AxisRange& range, const ChartValueFormatter& formatter,
                     qreal maxWidth, ChartTextShaper& shaper) {
  out.clear();
  if (!range.isValid()) return;
  constexpr int count = BarLineChartConfig::horizontalLineCount;
  const double step = count > 1 ? (range.max - range.min) / (count - 1) : 0.0;
  for (int k = 0; k < count; ++k) out.push_back(shaper.make(formatChartValue(formatter, range.min + k * step, -1), maxWidth));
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
  _lineHeight = QFontMetricsF(font).height();
  ChartTextShaper shaper(font);

  layoutAxisTexts(_leftAxis, bounds.left, chart.leftFormatter, 2 * chart.leftAxisWidth, shaper);
  layoutAxisTexts(_rightAxis, bounds.right, chart.rightFormatter, 2 * chart.rightAxisWidth, shaper);

  const std::size_t n = chart.data.size();
  _periodCount = n;
  const qreal slot = n ? (width - chart.leftAxisWidth - chart.rightAxisWidth) / qreal(n) : 0;
  const qreal column = tableColumnWidth(chart, width) - 2 * style.cellPaddingH;
  _periods.clear();
  _headers.clear();
  _periods.reserve(n);
  _headers.reserve(n);
  for (const DataItem& item : chart.data) _periods.push_back(shaper.make(item.label(), slot));
  for (const DataItem& item : chart.data) _headers.push_back(shaper.make(item.label(), column));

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
      // Columns too narrow for any text are not formatted at all.
      if (column > 0) _cells[i * n + j] = shaper.make(v ? formatChartValue(formatter, *v, int(i)) : missing, column);
    }
  }
}

}  // namespace qorvi::module::finance

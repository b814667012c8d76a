// The value table under a bar-line chart's drawing, painted in one pass: a
// first column of series marks, then one column per period with its label and
// one value per series. The highlighted period's texts scale with the press.
#pragma once

#include "app/module/utils/finance/charts/bar_line_chart_config.h"
#include "app/module/utils/finance/charts/bar_line_chart_texts.h"

#include <QPointF>
#include <QRectF>

class QPainter;

namespace qorvi::theme {
struct BarLineChartStyle;
class CustomColor;
}  // namespace qorvi::theme

namespace qorvi::module::finance {

class BarLineChartTable final {
public:
  BarLineChartTable(const BarLineChartConfig& chart, const BarLineChartTexts& texts,
                    const theme::BarLineChartStyle& style)
      : _chart(chart), _texts(texts), _style(style) {}

  [[nodiscard]] static qreal height(const theme::BarLineChartStyle& style, std::size_t serieCount);

  // `area` is the table's box; `selectedPeriod` -1 for none.
  void paint(QPainter& p, const QRectF& area, const theme::CustomColor& palette, int selectedPeriod,
             double textScale) const;
  // The period column under `pos` (relative to the table's box), or -1.
  [[nodiscard]] int periodAt(QPointF pos, qreal width) const;

private:
  void paintLegends(QPainter& p, const QRectF& area) const;

  const BarLineChartConfig& _chart;
  const BarLineChartTexts& _texts;
  const theme::BarLineChartStyle& _style;
};

}  // namespace qorvi::module::finance

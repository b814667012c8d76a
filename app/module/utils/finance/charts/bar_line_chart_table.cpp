#include "app/module/utils/finance/charts/bar_line_chart_table.h"

#include "app_theme/chart_style.h"
#include "app_theme/custom_color.h"
#include "app_theme/icon_glyph.h"

#include <QPainter>

namespace qorvi::module::finance {

namespace {

// Draws `text` centred in `cell`, scaled about the cell's centre.
void drawCellText(QPainter& p, const ChartText& text, const QRectF& cell, qreal lineHeight, double scale) {
  if (text.isEmpty()) return;
  if (scale == 1.0) {
    p.drawStaticText(QPointF(cell.center().x() - text.width / 2, cell.center().y() - lineHeight / 2), text.text);
    return;
  }
  p.save();
  p.translate(cell.center());
  p.scale(scale, scale);
  p.drawStaticText(QPointF(-text.width / 2, -lineHeight / 2), text.text);
  p.restore();
}

}  // namespace

qreal BarLineChartTable::height(const theme::BarLineChartStyle& style, std::size_t serieCount) {
  return style.headerHeight + style.cellHeight * qreal(serieCount);
}

int BarLineChartTable::periodAt(QPointF pos, qreal width) const {
  const qreal column = tableColumnWidth(_chart, width);
  const qreal x = pos.x() - _chart.leftAxisWidth;
  if (column <= 0 || x < 0 || pos.y() < 0 || pos.y() >= height(_style, _chart.series.size())) return -1;
  const auto j = std::size_t(x / column);
  return j < _chart.data.size() ? int(j) : -1;
}

void BarLineChartTable::paint(QPainter& p, const QRectF& area, const theme::CustomColor& palette,
                              int selectedPeriod, double textScale) const {
  const theme::BarLineChartStyle& s = _style;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  // The card with its hairline shadow (half the ring falls outside the box),
  // then the header band rounded at the top only. No clip path: every clipped
  // span would cost the raster engine a path test.
  p.setPen(QPen(s.grid, 2 * s.tableOutline));
  p.setBrush(s.tableBg);
  p.drawRoundedRect(area, s.tableRadius, s.tableRadius);
  p.setPen(Qt::NoPen);
  p.setBrush(s.headerBg);
  const QRectF header(area.left(), area.top(), area.width(), s.headerHeight);
  p.drawRoundedRect(header, s.tableRadius, s.tableRadius);
  p.fillRect(header.adjusted(0, s.tableRadius, 0, 0), s.headerBg);
  for (std::size_t i = 0; i < _chart.series.size(); ++i) {
    const qreal y = area.top() + s.headerHeight + qreal(i) * s.cellHeight;
    p.fillRect(QRectF(area.left(), y, area.width(), s.cellBorder), s.grid);
  }
  paintLegends(p, area);

  const std::size_t n = _chart.data.size();
  const qreal column = tableColumnWidth(_chart, area.width());
  const qreal line = _texts.lineHeight();
  p.setFont(_texts.font());
  for (std::size_t j = 0; j < n && j < _texts.headers().size(); ++j) {
    const bool selected = int(j) == selectedPeriod;
    const double scale = selected ? textScale : 1.0;
    const qreal x = area.left() + _chart.leftAxisWidth + qreal(j) * column;
    p.setPen(selected ? s.highlight : s.headerText);
    drawCellText(p, _texts.headers()[j], QRectF(x, area.top(), column, s.headerHeight), line, scale);
    for (std::size_t i = 0; i < _chart.series.size(); ++i) {
      const SerieConfig& serie = _chart.series[i];
      p.setPen(serie.riseFallColor ? palette.raiseFall(_texts.cellValue(i, j).value_or(0.0)) : serie.color);
      const QRectF cell(x, area.top() + s.headerHeight + qreal(i) * s.cellHeight, column, s.cellHeight);
      drawCellText(p, _texts.cell(i, j), cell, line, scale);
    }
  }
  p.restore();
}

void BarLineChartTable::paintLegends(QPainter& p, const QRectF& area) const {
  const theme::BarLineChartStyle& s = _style;
  for (std::size_t i = 0; i < _chart.series.size(); ++i) {
    const SerieConfig& serie = _chart.series[i];
    const QRectF mark(area.left() + s.cellPaddingH, area.top() + s.headerHeight + qreal(i) * s.cellHeight,
                      s.legendWidth, s.cellHeight);
    theme::paintIconGlyph(p, mark, serie.isLine ? theme::glyph::legendLine : theme::glyph::legendBar,
                          serie.isLine ? s.legendLineSize : s.legendBarSize, serie.color);
  }
}

}  // namespace qorvi::module::finance

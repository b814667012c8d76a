#include "app/module/utils/charts/mini_chart/simple_chart_painter.h"

#include <QLinearGradient>
#include <QPainter>

namespace qorvi::charts {

SimpleChartPainter SimpleChartPainter::of(const MiniChartState& state, QColor lineColor, QColor dashColor,
                                          const theme::SparklineStyle& style) {
  return {state.pointCount(), state.linePath(), state.fillPath(), state.dashPath(), lineColor, dashColor, style};
}

void SimpleChartPainter::paint(QPainter& painter, QSizeF size) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  if (fillPath) {
    QLinearGradient fade(0, 0, 0, size.height());
    QColor top = lineColor;
    top.setAlphaF(float(style.fillTopOpacity));
    QColor bottom = lineColor;
    bottom.setAlphaF(float(style.fillBottomOpacity));
    fade.setColorAt(0, top);
    fade.setColorAt(1, bottom);
    painter.fillPath(*fillPath, fade);
  }
  if (linePath) {
    QPen pen(lineColor, style.lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
    painter.strokePath(*linePath, pen);
  }
  if (dashPath) {
    QPen pen(dashColor, style.dashWidth, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
    painter.strokePath(*dashPath, pen);
  }
  painter.restore();
}

bool SimpleChartPainter::shouldRepaint(const SimpleChartPainter& previous) const {
  return pointCount != previous.pointCount || linePath != previous.linePath || fillPath != previous.fillPath ||
         lineColor != previous.lineColor;
}

}  // namespace qorvi::charts

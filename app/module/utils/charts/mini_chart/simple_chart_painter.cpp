#include "app/module/utils/charts/mini_chart/simple_chart_painter.h"

#include <QLinearGradient>
#include <QPainter>

namespace qorvi::charts {

SimpleChartPainter SimpleChartPainter::of(const MiniChartState& state, QColor lineColor, QColor dashColor,
                                          const theme::SparklineStyle& style) {
  return {state.pointCount(), state.linePath(), state.fillPath(), state.dashPath(), lineColor, dashColor, style, &state};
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
    if (state) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(fade);
      painter.drawPolygon(state->fillPolygon());
    } else {
      painter.fillPath(*fillPath, fade);
    }
  }
  painter.setBrush(Qt::NoBrush);
  if (linePath) {
    painter.setPen(QPen(lineColor, style.lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
    if (state) {
      painter.drawPolyline(state->linePoints());
    } else {
      painter.drawPath(*linePath);
    }
  }
  if (dashPath) {
    painter.setPen(QPen(dashColor, style.dashWidth, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    if (state) {
      painter.drawLines(state->dashes());
    } else {
      painter.drawPath(*dashPath);
    }
  }
  painter.restore();
}

bool SimpleChartPainter::shouldRepaint(const SimpleChartPainter& previous) const {
  return pointCount != previous.pointCount || linePath != previous.linePath || fillPath != previous.fillPath ||
         lineColor != previous.lineColor;
}

}  // namespace qorvi::charts

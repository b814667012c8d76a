// The house ring pie: one or more rings drawn over each other on a background
// colour, each sector with a leader line and a label beside the ring. The
// fund-distribution view draws the inflow ring anticlockwise and the outflow
// ring clockwise from the same start, so together they close the circle.
#pragma once

#include "app/module/utils/charts/pie_chart/pie_chart_serie.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QStaticText>
#include <QWidget>
#include <vector>

namespace qorvi::charts {

struct PieChartParams {
  PieChartSeries series;
  QColor background = Qt::transparent;
  // Kept for the owners that set it (true in every use); the drawing does not read it.
  bool flag = true;
};

class PieChart final : public QWidget {
  Q_OBJECT

public:
  explicit PieChart(PieChartParams params, QWidget* parent = nullptr);
  ~PieChart() override;

  void setParams(PieChartParams params);
  [[nodiscard]] const PieChartParams& params() const { return _params; }

  // The background, the rings in list order (the first lowest, each inside the
  // box) and the labels of all of them over everything.
  void paintLayers(QPainter& p, QSizeF size);

  [[nodiscard]] QSize sizeHint() const override { return {360, 220}; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  // The labels as they are drawn, laid out once per series (shaping every
  // label on every frame cost more than the rings).
  struct LaidLabel {
    QStaticText text;
    QPointF at;  // top left, from the centre
    QFont font;
    QColor color;
  };
  void layoutLabels();

  PieChartParams _params;
  std::vector<LaidLabel> _labels;
  bool _labelsStale = true;
  // The last frame at the device pixel ratio, over an opaque background:
  // a repaint with the same params and size copies it (the rings' fills
  // cost more than anything else of a frame). New params paint it again.
  QImage _kept;
  bool _keptStale = true;
};

}  // namespace qorvi::charts

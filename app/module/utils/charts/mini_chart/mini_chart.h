// A sparkline in a box of fixed size: the last `pointCount` values of a series
// as a line over a soft fill, with an optional dashed reference line (the
// previous close). With no points it is an empty box of the same size.
#pragma once

#include "app/module/utils/charts/mini_chart/mini_chart_state.h"

#include <QColor>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

namespace qorvi::charts {

using SharedPoints = std::shared_ptr<const std::vector<DataModel>>;

class MiniChart final : public QWidget {
  Q_OBJECT

public:
  struct Params {
    int pointCount = 0;
    SharedPoints data;
    std::optional<double> reference;
    double width = 0;
    double height = 0;
    QColor lineColor;
    // Unset: the theme's dash colour.
    std::optional<QColor> dashColor;
  };

  explicit MiniChart(Params params, QWidget* parent = nullptr);
  ~MiniChart() override;

  // Rebuilt with new parameters: the paths are worked out again only when the
  // data object, the size or the point count changed.
  void setParams(Params params);
  [[nodiscard]] const Params& params() const { return _params; }
  [[nodiscard]] const MiniChartState& state() const { return _state; }
  // How often the paths were worked out (tests, benches).
  [[nodiscard]] int rebuildCount() const { return _rebuilds; }

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void rebuild();

  Params _params;
  MiniChartState _state;
  int _rebuilds = 0;
};

}  // namespace qorvi::charts

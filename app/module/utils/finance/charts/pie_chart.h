// The composition pie of the finance pages: the shares of a whole as sectors
// clockwise from twelve o'clock. A press on a sector pops it out by 10 in
// 200 ms (linear) while the press lasts and tells the owner; the owner can pop
// a sector itself (the revenue table's rows do). The selected index stays set
// after the release.
#pragma once

#include "app/module/utils/finance/charts/pie_data_item.h"

#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace qorvi::animation {
class AnimationController;
}

namespace qorvi::module::finance::pie {

// The slice of `tempData` under `pos` in a drawing of `size`, or -1 for a
// press outside the circle, at its centre, on a boundary or in a gap.
[[nodiscard]] int findArcTarget(const std::vector<DataItem>& tempData, QSizeF size, QPointF pos);

// Degrees clockwise from twelve o'clock, in [0, 360), of `pos` seen from `centre`.
[[nodiscard]] double pressAngle(QPointF centre, QPointF pos);

struct PieChartOptions {
  // Palette by position for slices without their own colour.
  std::vector<QColor> colors;
  // Height of the drawing; the pie's diameter when the drawing is at least as wide.
  qreal height = 150;
  std::function<void(int index)> onShapePressed;
  std::function<void(int index)> onShapePressedReleased;
};

class PieChart final : public QWidget {
  Q_OBJECT

public:
  using Options = PieChartOptions;

  explicit PieChart(std::vector<DataItem> data, Options options = {}, QWidget* parent = nullptr);
  ~PieChart() override;

  // A rebuild by the owner; the selected index stays.
  void setData(std::vector<DataItem> data);
  [[nodiscard]] const std::vector<DataItem>& data() const { return _data; }
  // The slices as drawn (filterList of data).
  [[nodiscard]] const std::vector<DataItem>& tempData() const { return _tempData; }

  // Selects `index` and pops it out from where the animation stands; no callback.
  void startAnimation(int index);
  void stopAnimation();

  [[nodiscard]] int selectedIndex() const { return _selectedIndex; }
  // The pop-out, 0 at rest to 1 fully out.
  [[nodiscard]] double popValue() const;
  // The selected sector's circle: the pie's own diameter plus the pop-out.
  [[nodiscard]] qreal poppedDiameter() const;
  [[nodiscard]] bool isAnimating() const;

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // Hidden while pressed: the press is cancelled, as a release.
  void hideEvent(QHideEvent* event) override;

private:
  animation::AnimationController& controller();
  void findArcTargetThenAnim(QPointF pos);
  void release();

  std::vector<DataItem> _data;
  std::vector<DataItem> _tempData;
  Options _options;
  std::unique_ptr<animation::AnimationController> _controller;
  int _selectedIndex = -1;
  bool _pressed = false;
};

}  // namespace qorvi::module::finance::pie

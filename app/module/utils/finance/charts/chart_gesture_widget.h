// The press layer of a chart: a press on the drawing selects what the painter
// last reported under it (a bar, widened by 5 on every side, or a dot within
// 15), and two press animations run while the press lasts: the press value
// 1.0 to 2.0 and the text scale 1.0 to 1.18. After the release they run back,
// and the selection ends when they are back at rest. The chart's table selects
// a period the same way through startAnimation and stopAnimation.
#pragma once

#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qorvi::animation {
class AnimationController;
}

namespace qorvi::module::finance {

class ChartGestureWidget final : public QWidget {
  Q_OBJECT

public:
  static constexpr qreal kBarSlop = 5;
  static constexpr qreal kDotHitRadius = 15;

  // Called whenever the selection or either animation changes.
  using Builder = std::function<void(const ChartGestureWidget& state)>;

  ChartGestureWidget(Builder builder, std::chrono::milliseconds duration, QWidget* parent = nullptr);
  ~ChartGestureWidget() override;

  // Fills this widget; owned by it.
  void setContent(QWidget* content);
  // The drawing presses are measured in; this widget itself when none.
  void setChartKey(QWidget* drawing) { _chartKey = drawing; }

  // Selects `index` and runs the press animation forward from where it stands.
  void startAnimation(int index);
  // Runs the press animation back from where it stands.
  void stopAnimation();
  // The index hit by the last press position, or -1.
  [[nodiscard]] int tapBarIndex() const;
  // The index of the first widened bar, else of the first dot, containing `position`; -1 for none.
  [[nodiscard]] static int tapBarIndex(QPointF position, const std::vector<QRectF>& barRects,
                                       const std::vector<QPointF>& pointOffsets);

  // The painter's reports: bars of every paint, dots of a finished one (an
  // empty dot list keeps the last).
  void reportBarRects(std::vector<QRectF> rects) { _barRects = std::move(rects); }
  void reportPoints(std::vector<QPointF> points) {
    if (!points.empty()) _pointOffsets = std::move(points);
  }

  [[nodiscard]] int selectedIndex() const { return _selectedIndex; }
  [[nodiscard]] double pressValue() const;
  [[nodiscard]] double textScale() const;
  [[nodiscard]] const std::vector<QRectF>& barRects() const { return _barRects; }
  [[nodiscard]] const std::vector<QPointF>& pointOffsets() const { return _pointOffsets; }
  [[nodiscard]] std::optional<QPointF> tapPosition() const { return _tapPosition; }
  [[nodiscard]] bool isAnimating() const;

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // Hidden while pressed: the press is cancelled.
  void hideEvent(QHideEvent* event) override;

private:
  animation::AnimationController& controller();
  void rebuild();

  Builder _builder;
  std::chrono::milliseconds _duration;
  QPointer<QWidget> _chartKey;
  std::unique_ptr<animation::AnimationController> _controller;
  std::vector<QRectF> _barRects;
  std::vector<QPointF> _pointOffsets;
  std::optional<QPointF> _tapPosition;
  int _selectedIndex = -1;
  bool _pressed = false;
};

}  // namespace qorvi::module::finance

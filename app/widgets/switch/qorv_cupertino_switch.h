// The house variant of an iOS-style switch, painted in a fixed 59 × 39 box: a
// rounded track whose colour runs from the off colour to the on colour, and a
// white thumb without shadow that a press stretches towards the middle. It
// never changes its own value: a tap or a drag past half way asks the owner
// through onChanged, and the thumb settles when the owner sets the new value.
#pragma once

#include <QColor>
#include <QPointF>
#include <QWidget>
#include <functional>
#include <memory>

namespace qorvi::animation {
class AnimationController;
}

namespace qorvi::theme {
struct SwitchStyle;
}

namespace qorvi::ui {

class QorvCupertinoSwitch : public QWidget {
  Q_OBJECT

public:
  struct Options {
    bool value = false;
    std::function<void(bool)> onChanged;
    QColor activeColor;
    QColor trackColor;
  };

  explicit QorvCupertinoSwitch(Options options, QWidget* parent = nullptr);
  ~QorvCupertinoSwitch() override;

  [[nodiscard]] bool value() const { return _options.value; }
  // The owner's rebuild with a new value (or after a drag): the thumb settles.
  void setValue(bool value);
  void setOnChanged(std::function<void(bool)> onChanged) { _options.onChanged = std::move(onChanged); }
  void setColors(const QColor& active, const QColor& track);

  // Paint and pointer coordinates are divided by this (a switch fitted into a
  // smaller box); 1 draws the switch at its own size.
  void setScale(qreal scale);
  [[nodiscard]] qreal scale() const { return _scale; }

  // 0 = off … 1 = on, as drawn (through the current curve).
  [[nodiscard]] double position() const;
  // 0 … 1, the press reaction as drawn.
  [[nodiscard]] double reaction() const;
  [[nodiscard]] bool isSettling() const;
  // The thumb and the track in the switch's own (unscaled) coordinates.
  [[nodiscard]] QRectF thumbRect() const;
  [[nodiscard]] QRectF trackRect() const;
  [[nodiscard]] QColor trackColorNow() const;

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  enum class Gesture { none, tap, drag };

  [[nodiscard]] const theme::SwitchStyle& style() const;
  [[nodiscard]] bool rightToLeft() const { return layoutDirection() == Qt::RightToLeft; }
  void resumePositionAnimation(bool isLinear = true);
  void dragUpdate(qreal dxFromDown);
  void dragEnd();

  Options _options;
  qreal _scale = 1.0;
  std::unique_ptr<animation::AnimationController> _positionController;
  std::unique_ptr<animation::AnimationController> _reactionController;
  // The position's curves: linear, or ease (flipped on the way back).
  bool _linear = true;
  bool _positionAnimationPending = false;
  Gesture _gesture = Gesture::none;
  QPointF _downAt;
  double _dragStartValue = 0;
};

}  // namespace qorvi::ui

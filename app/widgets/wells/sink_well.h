// A tap target that shrinks its child (to 95 % about its centre, eased out)
// while pressed and springs back on release, or 200 ms after a cancel.
#pragma once

#include "app/widgets/mouse/mouse_region.h"
#include "clock/clock.h"
#include "clock/timer.h"

#include <functional>
#include <memory>

namespace qorvi::animation {
class AnimationController;
}

namespace qorvi::ui {

class SinkWell final : public MouseRegion {
  Q_OBJECT

public:
  static constexpr std::chrono::milliseconds kDuration{500};
  static constexpr std::chrono::milliseconds kCancelWait{200};

  struct Options {
    qreal scale = 0.95;
    std::function<void()> onTap;
    std::function<void()> onDoubleTap;
  };

  SinkWell(QWidget* child, Options options, QWidget* parent = nullptr, clock::Clock& clock = clock::defaultClock());
  ~SinkWell() override;

  [[nodiscard]] double value() const;
  // The child's scale now.
  [[nodiscard]] qreal scaleNow() const;

protected:
  void tapDown(QPointF local) override;
  void tap() override;
  void tapCancel() override;
  void doubleTapDown() override;

private:
  Options _options;
  clock::Clock& _clock;
  std::unique_ptr<animation::AnimationController> _controller;
  clock::Timer _wait;
};

}  // namespace qorvi::ui

// Fires the tap at once and the double tap for every further tap within
// 300 ms of the first, so a single tap is never delayed. Right-button taps go
// to their own callbacks.
#pragma once

#include "app/widgets/mouse/mouse_region.h"
#include "clock/clock.h"
#include "clock/timer.h"

#include <functional>

namespace qorvi::ui {

class QuickTapContainer final : public MouseRegion {
  Q_OBJECT

public:
  static constexpr std::chrono::milliseconds kDoubleTapWindow{300};

  struct Options {
    std::function<void()> onTap;
    std::function<void()> onDoubleTap;
    std::function<void()> onSecondaryTap;
    std::function<void()> onSecondaryTapDown;
    // The same press with the pointer's global position.
    std::function<void(QPointF global)> onSecondaryTapDownAt;
  };

  QuickTapContainer(QWidget* child, Options options, QWidget* parent = nullptr,
                    clock::Clock& clock = clock::defaultClock());

  [[nodiscard]] bool isWaitingForSecondTap() const { return _waiting; }

protected:
  void tap() override;
  void secondaryTapDown(QPointF local) override;
  void secondaryTap() override;

private:
  Options _options;
  clock::Clock& _clock;
  clock::Timer _timer;
  bool _waiting = false;
};

}  // namespace qorvi::ui

// A cursor over the child and, when a tap callback is given, taps throttled to
// one per 300 ms. With a double-tap callback a single tap waits out the
// double-tap window (300 ms) so a double click gives the double tap alone.
// Without a tap callback the other callbacks are not used and clicks travel on.
#pragma once

#include "app/widgets/mouse/mouse_region.h"
#include "clock/clock.h"
#include "clock/timer.h"

#include <functional>
#include <memory>
#include <optional>

namespace qorvi::core {
class Throttle;
}

namespace qorvi::ui {

class MouseTapCursorContainer final : public MouseRegion {
  Q_OBJECT

public:
  static constexpr std::chrono::milliseconds kDoubleTapTimeout{300};

  struct Options {
    std::function<void()> onTap;
    std::function<void()> onTapDown;
    std::function<void()> onDoubleTap;
    bool showHandCursor = true;
    std::optional<HitTest> hitTest;
  };

  MouseTapCursorContainer(QWidget* child, Options options, QWidget* parent = nullptr,
                          clock::Clock& clock = clock::defaultClock());
  ~MouseTapCursorContainer() override;

protected:
  void tapDown(QPointF local) override;
  void tap() override;

private:
  void fireTap();

  Options _options;
  clock::Clock& _clock;
  std::unique_ptr<core::Throttle> _throttle;
  clock::Timer _doubleTapWindow;
  bool _firstTapPending = false;
  bool _secondDown = false;
};

}  // namespace qorvi::ui

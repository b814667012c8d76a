// Lets a call through, then drops every call until an interval has passed
// since the one let through (dropped calls do not move that reference). Used
// for taps that must not fire twice from one impatient double click.
#pragma once

#include "clock/clock.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace qorvi::core {

class Throttle final {
public:
  static constexpr std::chrono::milliseconds kTapInterval{300};

  explicit Throttle(std::chrono::milliseconds interval = kTapInterval, clock::Clock& clock = clock::defaultClock());

  // True when a call may run now; it then becomes the reference.
  [[nodiscard]] bool tryAcquire();
  // Forgets the last accepted call.
  void reset() { _last.reset(); }
  [[nodiscard]] std::chrono::milliseconds interval() const { return _interval; }

  // `callback` behind a throttle of its own; copies of the result share it.
  template <class... Args>
  [[nodiscard]] static std::function<void(Args...)> wrap(std::function<void(Args...)> callback,
                                                         std::chrono::milliseconds interval = kTapInterval,
                                                         clock::Clock& clock = clock::defaultClock()) {
    if (!callback) return {};
    auto throttle = std::make_shared<Throttle>(interval, clock);
    return [throttle, cb = std::move(callback)](Args... args) {
      if (throttle->tryAcquire()) cb(std::forward<Args>(args)...);
    };
  }

private:
  std::chrono::milliseconds _interval;
  clock::Clock* _clock;
  std::optional<qint64> _last;
};

}  // namespace qorvi::core

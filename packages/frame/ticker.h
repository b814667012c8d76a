// A source of frame ticks for one animation: while started it calls back on
// every frame of its FrameClock with the time elapsed since its first frame
// (0 on the first tick). Dropping the ticker stops it.
#pragma once

#include "frame/frame_clock.h"

#include <QPointer>
#include <chrono>
#include <functional>
#include <memory>

namespace qorvi::frame {

class Ticker final {
public:
  using TickCallback = std::function<void(std::chrono::milliseconds elapsed)>;

  Ticker(FrameClock& clock, TickCallback onTick);
  ~Ticker();
  Ticker(Ticker&& other) noexcept = default;
  Ticker& operator=(Ticker&& other) noexcept;
  Ticker(const Ticker&) = delete;
  Ticker& operator=(const Ticker&) = delete;

  // Starts from elapsed 0; a running ticker starts over. Does nothing once the
  // clock is gone (its window closed).
  void start();
  // Safe from inside the tick callback.
  void stop();
  [[nodiscard]] bool isActive() const { return _node && _node->active; }
  // As of the last tick.
  [[nodiscard]] std::chrono::milliseconds elapsed() const {
    return _node ? _node->elapsed : std::chrono::milliseconds(0);
  }

private:
  QPointer<FrameClock> _clock;
  std::shared_ptr<detail::TickerNode> _node;
};

}  // namespace qorvi::frame

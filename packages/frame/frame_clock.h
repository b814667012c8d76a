// The frame clock of a window: one repeating timer that drives every running
// Ticker of the window (spinners, flashes, fling and other animations), so all
// of them see the same frame time. The timer runs only while at least one
// ticker does; an idle window costs nothing.
#pragma once

#include "clock/clock.h"

#include <QObject>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace qorvi::frame {

namespace detail {

struct TickerNode {
  std::function<void(std::chrono::milliseconds)> onTick;
  qint64 startMs = -1;  // frame time of the first tick; -1 until it comes
  std::chrono::milliseconds elapsed{0};
  bool active = false;
};

}  // namespace detail

class FrameClock final : public QObject {
  Q_OBJECT

public:
  static constexpr std::chrono::milliseconds kDefaultInterval{16};

  // `clock` must outlive this object (tests pass a FakeClock).
  explicit FrameClock(clock::Clock& clock = clock::defaultClock(),
                      std::chrono::milliseconds interval = kDefaultInterval, QObject* parent = nullptr);
  ~FrameClock() override;

  // The clock of `widget`'s window, made on first use as a child of the window
  // and paced by its screen's refresh rate. A widget moved to another window
  // keeps the clock it already took.
  static FrameClock& of(QWidget* widget);

  // True while a timer drives frames (some ticker runs).
  [[nodiscard]] bool isRunning() const { return _timer.active(); }
  [[nodiscard]] std::size_t activeTickers() const { return _active.size(); }
  [[nodiscard]] std::chrono::milliseconds interval() const { return _interval; }
  // The time frames are taken from: waits that pace animations of the window
  // (a pause between two turns of a carousel) use it, so a test's fake clock
  // drives both.
  [[nodiscard]] clock::Clock& clock() const { return _clock; }
  // Frames produced so far; a frame with no ticker to serve is never produced.
  [[nodiscard]] std::uint64_t frameCount() const { return _frames; }

private:
  friend class Ticker;
  void activate(const std::shared_ptr<detail::TickerNode>& node);
  void deactivate(const detail::TickerNode* node);
  void onFrame();

  clock::Clock& _clock;
  std::chrono::milliseconds _interval;
  clock::Timer _timer;
  std::vector<std::shared_ptr<detail::TickerNode>> _active;  // in start order
  std::uint64_t _frames = 0;
};

}  // namespace qorvi::frame

// A value that runs between 0 and 1 on a window's frame clock: forward() to 1,
// reverse() to 0, each over its duration scaled by the distance left, so a
// reversal half-way takes half the time. A zero duration jumps at once and
// reports completion before returning.
#pragma once

#include "frame/ticker.h"

#include <QObject>
#include <chrono>
#include <functional>
#include <optional>

namespace qorvi::animation {

enum class AnimationStatus { dismissed, forward, reverse, completed };

class AnimationController final : public QObject {
  Q_OBJECT

public:
  using Done = std::function<void()>;

  // `reverseDuration`: the duration of reverse(), `duration` when absent.
  AnimationController(frame::FrameClock& clock, std::chrono::milliseconds duration,
                      std::optional<std::chrono::milliseconds> reverseDuration = std::nullopt,
                      QObject* parent = nullptr);
  ~AnimationController() override;

  [[nodiscard]] double value() const { return _value; }
  [[nodiscard]] AnimationStatus status() const { return _status; }
  [[nodiscard]] bool isAnimating() const { return _ticker.isActive(); }
  [[nodiscard]] std::chrono::milliseconds duration() const { return _duration; }
  void setDuration(std::chrono::milliseconds duration) { _duration = duration; }
  void setReverseDuration(std::optional<std::chrono::milliseconds> duration) { _reverseDuration = duration; }

  // Runs to 1; `done` runs when 1 is reached, not when the run is stopped or
  // turned round first.
  void forward(Done done = {});
  // Runs to 0; `done` as for forward().
  void reverse(Done done = {});
  // Runs to `target` (clamped to 0..1) in exactly `over`, whatever the
  // distance; `done` as for forward().
  void animateOver(double target, std::chrono::milliseconds over, Done done = {});
  // Stops where it is; the pending `done` is dropped.
  void stop();
  // Jumps to `value` (clamped to 0..1), stopping any run.
  void setValue(double value);
  // Drives the value by `position` (of the seconds since the first frame,
  // clamped to 0..1) until `isDone` answers true; `done` as for forward().
  void animateWith(std::function<double(double seconds)> position, std::function<bool(double seconds)> isDone,
                   Done done = {});

Q_SIGNALS:
  void valueChanged(double value);
  void statusChanged(qorvi::animation::AnimationStatus status);

private:
  void animateTo(double target, std::chrono::milliseconds duration, Done done);
  void run(double target, double runMs, Done done);
  void onTick(std::chrono::milliseconds elapsed);
  void onSimulationTick(double seconds);
  void settle(double target);
  void setStatus(AnimationStatus status);

  frame::Ticker _ticker;
  std::chrono::milliseconds _duration;
  std::optional<std::chrono::milliseconds> _reverseDuration;
  double _value = 0.0;
  AnimationStatus _status = AnimationStatus::dismissed;
  double _from = 0.0;
  double _target = 0.0;
  double _runMs = 0.0;
  Done _done;
  std::function<double(double)> _simPosition;
  std::function<bool(double)> _simDone;
};

}  // namespace qorvi::animation

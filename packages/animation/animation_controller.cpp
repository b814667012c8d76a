#include "animation/animation_controller.h"

#include <QPointer>
#include <algorithm>
#include <cmath>
#include <utility>

namespace qorvi::animation {

AnimationController::AnimationController(frame::FrameClock& clock, std::chrono::milliseconds duration,
                                         std::optional<std::chrono::milliseconds> reverseDuration, QObject* parent)
    : QObject(parent),
      _ticker(clock, [this](std::chrono::milliseconds elapsed) { onTick(elapsed); }),
      _duration(duration),
      _reverseDuration(reverseDuration) {}

AnimationController::~AnimationController() = default;

void AnimationController::forward(Done done) { animateTo(1.0, _duration, std::move(done)); }

void AnimationController::reverse(Done done) { animateTo(0.0, _reverseDuration.value_or(_duration), std::move(done)); }

void AnimationController::stop() {
  _ticker.stop();
  _done = nullptr;
  _simPosition = nullptr;
  _simDone = nullptr;
}

void AnimationController::setValue(double value) {
  stop();
  const double clamped = std::clamp(value, 0.0, 1.0);
  if (clamped != _value) {
    _value = clamped;
    Q_EMIT valueChanged(_value);
  }
  setStatus(_value >= 1.0 ? AnimationStatus::completed : AnimationStatus::dismissed);
}

void AnimationController::animateTo(double target, std::chrono::milliseconds duration, Done done) {
  const double full = static_cast<double>(std::max<std::chrono::milliseconds::rep>(duration.count(), 0));
  run(target, full * std::abs(target - _value), std::move(done));
}

void AnimationController::animateOver(double target, std::chrono::milliseconds over, Done done) {
  run(std::clamp(target, 0.0, 1.0), static_cast<double>(std::max<std::chrono::milliseconds::rep>(over.count(), 0)),
      std::move(done));
}

void AnimationController::run(double target, double runMs, Done done) {
  stop();
  _from = _value;
  _target = target;
  _runMs = target == _value ? 0.0 : runMs;
  _done = std::move(done);
  if (_runMs <= 0.0) {
    settle(target);
    return;
  }
  setStatus(target > _value ? AnimationStatus::forward : AnimationStatus::reverse);
  _ticker.start();
}

void AnimationController::animateWith(std::function<double(double)> position, std::function<bool(double)> isDone,
                                      Done done) {
  stop();
  _simPosition = std::move(position);
  _simDone = std::move(isDone);
  _done = std::move(done);
  setStatus(AnimationStatus::forward);
  _ticker.start();
}

void AnimationController::onSimulationTick(double seconds) {
  const double next = std::clamp(_simPosition(seconds), 0.0, 1.0);
  if (_simDone(seconds)) {
    _ticker.stop();
    _simPosition = nullptr;
    _simDone = nullptr;
    settle(next);
    return;
  }
  if (next != _value) {
    _value = next;
    Q_EMIT valueChanged(_value);
  }
}

void AnimationController::onTick(std::chrono::milliseconds elapsed) {
  if (_simPosition) {
    onSimulationTick(static_cast<double>(elapsed.count()) / 1000.0);
    return;
  }
  const double t = std::min(1.0, static_cast<double>(elapsed.count()) / _runMs);
  if (t >= 1.0) {
    _ticker.stop();
    settle(_target);
    return;
  }
  _value = _from + (_target - _from) * t;
  Q_EMIT valueChanged(_value);
}

void AnimationController::settle(double target) {
  // A listener may start another run or drop this controller.
  Done done = std::move(_done);
  _done = nullptr;
  const QPointer<AnimationController> self = this;
  if (_value != target) {
    _value = target;
    Q_EMIT valueChanged(_value);
  }
  // A listener that started another run has turned this one round.
  if (!self || _ticker.isActive()) return;
  setStatus(target >= 1.0 ? AnimationStatus::completed : AnimationStatus::dismissed);
  if (self && done) done();
}

void AnimationController::setStatus(AnimationStatus status) {
  if (status == _status) return;
  _status = status;
  Q_EMIT statusChanged(status);
}

}  // namespace qorvi::animation

#include "clock/system_clock.h"

#include "error_guard/error_guard.h"

#include <QTimer>
#include <algorithm>
#include <chrono>

namespace qorvi::clock {

namespace {

class QtTimerNode final : public detail::TimerNode, public std::enable_shared_from_this<QtTimerNode> {
public:
  QtTimerNode(milliseconds interval, bool repeat, TimerType type, std::function<void()> callback)
      : _callback(std::move(callback)), _repeat(repeat) {
    const auto ms = std::max<qint64>(repeat ? 1 : 0, interval.count());
    _timer = new QTimer();
    _timer->setSingleShot(!repeat);
    // Sub-second timers drive time-outs and animations; coarse is fine beyond.
    _timer->setTimerType(type == TimerType::precise || ms < 1000 ? Qt::PreciseTimer : Qt::CoarseTimer);
    _timer->setInterval(std::chrono::milliseconds(ms));
    QObject::connect(_timer, &QTimer::timeout, _timer, [this] { fire(); });
  }
  ~QtTimerNode() override { stop(); }

  void start() { _timer->start(); }

  void stop() noexcept override {
    _active = false;
    if (!_timer) {
      return;
    }
    QTimer* timer = std::exchange(_timer, nullptr);
    timer->stop();
    QObject::disconnect(timer, nullptr, nullptr, nullptr);
    // Not deleted under its own timeout emission.
    if (_firing) {
      timer->deleteLater();
    } else {
      delete timer;
    }
  }
  [[nodiscard]] bool active() const noexcept override { return _active; }

private:
  void fire() {
    auto keep = shared_from_this();  // the callback may drop the last handle
    if (!_repeat) {
      _active = false;
    }
    _firing = true;
    ErrorGuard::instance().run(_callback);
    _firing = false;
  }

  QTimer* _timer = nullptr;
  std::function<void()> _callback;
  bool _repeat;
  bool _active = true;
  bool _firing = false;
};

Timer startTimer(milliseconds interval, bool repeat, TimerType type, std::function<void()> callback) {
  auto node = std::make_shared<QtTimerNode>(interval, repeat, type, std::move(callback));
  node->start();
  return Timer(std::move(node));
}

}  // namespace

QDateTime SystemClock::nowUtc() const { return QDateTime::currentDateTimeUtc(); }

qint64 SystemClock::msSinceEpoch() const { return QDateTime::currentMSecsSinceEpoch(); }

qint64 SystemClock::monotonicMs() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

Timer SystemClock::singleShot(milliseconds delay, std::function<void()> callback) {
  return startTimer(delay, false, TimerType::automatic, std::move(callback));
}

Timer SystemClock::repeating(milliseconds interval, std::function<void()> callback, TimerType type) {
  return startTimer(interval, true, type, std::move(callback));
}

SystemClock& SystemClock::instance() {
  static SystemClock clock;
  return clock;
}

}  // namespace qorvi::clock

#include "clock/fake_clock.h"

#include "error_guard/error_guard.h"

#include <algorithm>

namespace qorvi::clock {

struct FakeClock::Entry final : detail::TimerNode {
  qint64 due = 0;
  qint64 interval = 0;
  std::uint64_t seq = 0;
  bool repeat = false;
  bool live = true;
  std::function<void()> callback;

  void stop() noexcept override {
    live = false;
    callback = nullptr;  // safe: advance() runs a copy
  }
  [[nodiscard]] bool active() const noexcept override { return live; }
};

FakeClock::FakeClock(QDateTime wallStart) : _wallAtZero(wallStart.toMSecsSinceEpoch()) {}

FakeClock::~FakeClock() { *_alive = false; }

QDateTime FakeClock::nowUtc() const {
  return QDateTime::fromMSecsSinceEpoch(_wallAtZero + _monotonic, Qt::UTC);
}

Timer FakeClock::add(milliseconds delay, milliseconds interval, bool repeat, std::function<void()> callback) {
  auto e = std::make_shared<Entry>();
  e->due = _monotonic + std::max<qint64>(0, delay.count());
  e->interval = interval.count();
  e->seq = _nextSeq++;
  e->repeat = repeat;
  e->callback = std::move(callback);
  _entries.push_back(e);
  return Timer(std::move(e));
}

Timer FakeClock::singleShot(milliseconds delay, std::function<void()> callback) {
  return add(delay, delay, false, std::move(callback));
}

Timer FakeClock::repeating(milliseconds interval, std::function<void()> callback, TimerType /*type*/) {
  const milliseconds step{std::max<qint64>(1, interval.count())};
  return add(step, step, true, std::move(callback));
}

void FakeClock::advance(milliseconds by) {
  const qint64 target = _monotonic + std::max<qint64>(0, by.count());
  const std::shared_ptr<bool> alive = _alive;
  for (;;) {
    std::shared_ptr<Entry> next;
    for (const auto& e : _entries) {
      if (e->live && e->due <= target &&
          (!next || e->due < next->due || (e->due == next->due && e->seq < next->seq))) {
        next = e;
      }
    }
    if (!next) {
      break;
    }
    _monotonic = std::max(_monotonic.load(), next->due);
    std::function<void()> callback = next->callback;
    if (next->repeat) {
      next->due += next->interval;
    } else {
      next->live = false;
      next->callback = nullptr;
    }
    ErrorGuard::instance().run(callback);
    if (!*alive) {
      return;  // a callback destroyed this clock
    }
  }
  _monotonic = std::max(_monotonic.load(), target);
  std::erase_if(_entries, [](const std::shared_ptr<Entry>& e) { return !e->live; });
}

void FakeClock::setWallTime(const QDateTime& wall) { _wallAtZero = wall.toMSecsSinceEpoch() - _monotonic; }

std::size_t FakeClock::pendingTimers() const {
  return static_cast<std::size_t>(std::count_if(_entries.begin(), _entries.end(), [](const auto& e) { return e->live; }));
}

std::optional<qint64> FakeClock::nextDue() const {
  std::optional<qint64> best;
  for (const auto& e : _entries) {
    if (e->live && (!best || e->due < *best)) {
      best = e->due;
    }
  }
  return best;
}

}  // namespace qorvi::clock

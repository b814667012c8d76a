#include "frame/frame_clock.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace qorvi::frame {

FrameClock::FrameClock(clock::Clock& clock, std::chrono::milliseconds interval, QObject* parent)
    : QObject(parent), _clock(clock), _interval(std::max(interval, std::chrono::milliseconds(1))) {}

FrameClock::~FrameClock() {
  _timer.stop();
  for (const auto& node : _active) node->active = false;
}

FrameClock& FrameClock::of(QWidget* widget) {
  Q_ASSERT(widget);
  QWidget* top = widget->window();
  if (auto* existing = top->findChild<FrameClock*>(QString(), Qt::FindDirectChildrenOnly)) return *existing;
  std::chrono::milliseconds interval = kDefaultInterval;
  if (const QScreen* screen = top->screen(); screen && screen->refreshRate() >= 1.0) {
    interval = std::chrono::milliseconds(std::max<qint64>(1, std::lround(1000.0 / screen->refreshRate())));
  }
  return *new FrameClock(clock::defaultClock(), interval, top);  // the window's child: dies with it
}

void FrameClock::activate(const std::shared_ptr<detail::TickerNode>& node) {
  node->active = true;
  node->startMs = -1;
  node->elapsed = std::chrono::milliseconds(0);
  if (std::find(_active.begin(), _active.end(), node) == _active.end()) _active.push_back(node);
  if (!_timer.active()) _timer = _clock.repeating(_interval, [this] { onFrame(); });
}

void FrameClock::deactivate(const detail::TickerNode* node) {
  std::erase_if(_active, [node](const auto& n) { return n.get() == node; });
  if (_active.empty()) _timer.stop();  // safe from inside onFrame
}

void FrameClock::onFrame() {
  ++_frames;
  const qint64 now = _clock.monotonicMs();
  // A snapshot: tickers may start or stop others (or themselves) while ticking.
  const auto due = _active;
  for (const auto& node : due) {
    if (!node->active) continue;
    if (node->startMs < 0) node->startMs = now;
    node->elapsed = std::chrono::milliseconds(now - node->startMs);
    // The snapshot keeps the node (and its callback) alive even if the tick
    // destroys its own ticker.
    if (node->onTick) node->onTick(node->elapsed);
  }
}

}  // namespace qorvi::frame

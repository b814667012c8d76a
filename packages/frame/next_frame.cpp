#include "frame/next_frame.h"

#include "frame/frame_phase.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <vector>

namespace qorvi::frame {

namespace {

// Watches the application for a window's repaint pass while callbacks wait;
// idle (no filter, no timer) otherwise.
class NextFrameWatcher final : public QObject {
public:
  static NextFrameWatcher& shared() {
    static auto* watcher = new NextFrameWatcher();
    return *watcher;
  }

  void add(std::function<void()> callback, std::chrono::milliseconds fallback) {
    if (_waiting.empty()) qApp->installEventFilter(this);
    _waiting.push_back(std::move(callback));
    // The earliest fallback wins: every waiting callback runs by then.
    if (!_fallback.isActive() || _fallback.remainingTime() > int(fallback.count())) {
      _fallback.start(int(fallback.count()));
    }
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::UpdateRequest && !_waiting.empty()) {
      auto* window = qobject_cast<QWidget*>(watched);
      if (window && window->isWindow()) {
        // After the pass this event runs (the post-frame queue's next turn).
        addPostFrameCallback([this, ready = take()] { run(ready); });
      }
    }
    return false;
  }

private:
  NextFrameWatcher() {
    _fallback.setSingleShot(true);
    connect(&_fallback, &QTimer::timeout, this, [this] { run(take()); });
  }

  std::vector<std::function<void()>> take() {
    std::vector<std::function<void()>> ready = std::move(_waiting);
    _waiting.clear();
    _fallback.stop();
    qApp->removeEventFilter(this);
    return ready;
  }

  static void run(const std::vector<std::function<void()>>& ready) {
    for (const auto& callback : ready) callback();
  }

  std::vector<std::function<void()>> _waiting;
  QTimer _fallback;
};

}  // namespace

void afterNextFrame(std::function<void()> callback, std::chrono::milliseconds fallback) {
  NextFrameWatcher::shared().add(std::move(callback), fallback);
}

}  // namespace qorvi::frame

#include "launcher/plugins/geometry_wait.h"

#include <QMoveEvent>
#include <QResizeEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <iterator>

namespace qorvi::launcher {

GeometryWait::GeometryWait(QWidget* window, std::chrono::milliseconds guard) : _window(window) {
  _guard.setSingleShot(true);
  _guard.setInterval(guard);
  connect(&_guard, &QTimer::timeout, this, &GeometryWait::answerAll);
  if (_window != nullptr) {
    _window->installEventFilter(this);
    follow();
  }
}

GeometryWait::~GeometryWait() {
  if (_native != nullptr) {
    _native->removeEventFilter(this);
  }
  if (_window != nullptr) {
    _window->removeEventFilter(this);
  }
}

void GeometryWait::follow() {
  QWindow* handle = _window != nullptr ? _window->windowHandle() : nullptr;
  if (handle == _native) {
    return;
  }
  if (_native != nullptr) {
    _native->removeEventFilter(this);
  }
  _native = handle;
  if (handle != nullptr) {
    handle->installEventFilter(this);
    // Until the window system says otherwise, it has what was last asked of it.
    _reported = handle->geometry();
  }
}

void GeometryWait::apply(const host::MethodResult& result, const std::function<void()>& change, Until until) {
  follow();
  change();
  if (settled(until)) {
    result.success();
    return;
  }
  _waiting.push_back({result, until});
  // Counted from the latest change: each one is reported on its own.
  _guard.start();
}

bool GeometryWait::settled(Until until) const {
  // A window off screen takes its geometry when shown; nothing to wait for.
  if (_window == nullptr || !_window->isVisible() || _native == nullptr || _native != _window->windowHandle()) {
    return true;
  }
  if (_reported != _window->geometry()) {
    return false;
  }
  return until == Until::Geometry || _native->isExposed();
}

bool GeometryWait::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _native && event->spontaneous()) {
    switch (event->type()) {
    case QEvent::Resize:
      _reported.setSize(static_cast<QResizeEvent*>(event)->size());
      checkLater();
      break;
    case QEvent::Move:
      _reported.moveTopLeft(static_cast<QMoveEvent*>(event)->pos());
      checkLater();
      break;
    case QEvent::Expose:
      checkLater();
      break;
    default:
      break;
    }
  } else if (watched == _window) {
    if (event->type() == QEvent::Show) {
      follow();
      checkLater();
    } else if (event->type() == QEvent::Hide) {
      checkLater();
    }
  }
  return false;
}

// Judged once the event at hand has reached the widget: a window system that
// overrides the size gives the widget its own, and that settles it too.
void GeometryWait::checkLater() {
  if (_waiting.empty() || _checkQueued) {
    return;
  }
  _checkQueued = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        _checkQueued = false;
        check();
      },
      Qt::QueuedConnection);
}

void GeometryWait::check() {
  // Answers may bring new calls at once; they must find a consistent list.
  const auto ready = std::stable_partition(_waiting.begin(), _waiting.end(),
                                           [this](const Waiter& w) { return !settled(w.until); });
  std::vector<Waiter> answered(std::make_move_iterator(ready), std::make_move_iterator(_waiting.end()));
  _waiting.erase(ready, _waiting.end());
  if (_waiting.empty()) {
    _guard.stop();
  }
  for (const Waiter& w : answered) {
    w.result.success();
  }
}

void GeometryWait::answerAll() {
  std::vector<Waiter> answered;
  answered.swap(_waiting);
  for (const Waiter& w : answered) {
    w.result.success();
  }
}

}  // namespace qorvi::launcher

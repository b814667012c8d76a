#include "frame/visibility_watcher.h"

#include "frame/frame_phase.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace qorvi::frame {

struct VisibilityWatcher::Entry {
  QPointer<QWidget> widget;
  Callback callback;
  FractionCallback fractionCallback;
  State state = State::unknown;
  double fraction = -1;  // none reported yet
};

void VisibilityWatcher::Handle::reset() {
  if (auto entry = _entry.lock(); entry && _watcher) _watcher->remove(entry.get());
  _watcher.clear();
  _entry.reset();
}

VisibilityWatcher::State VisibilityWatcher::Handle::state() const {
  const auto entry = _entry.lock();
  return entry ? entry->state : State::unknown;
}

VisibilityWatcher::VisibilityWatcher(QWidget* window) : QObject(window), _window(window) {}

VisibilityWatcher::~VisibilityWatcher() {
  *_alive = false;
  for (const auto& object : _filteredOrder) {
    if (object) object->removeEventFilter(this);
  }
}

VisibilityWatcher& VisibilityWatcher::of(QWidget* widget) {
  Q_ASSERT(widget);
  QWidget* top = widget->window();
  if (auto* existing = top->findChild<VisibilityWatcher*>(QString(), Qt::FindDirectChildrenOnly)) return *existing;
  return *new VisibilityWatcher(top);  // the window's child: dies with it
}

VisibilityWatcher::Handle VisibilityWatcher::watch(QWidget* widget, Callback callback) {
  Q_ASSERT(widget);
  auto entry = std::make_shared<Entry>();
  entry->widget = widget;
  entry->callback = std::move(callback);
  _entries.push_back(entry);
  _structureDirty = true;
  markDirty();
  return Handle(this, entry);
}

VisibilityWatcher::Handle VisibilityWatcher::watchFraction(QWidget* widget, FractionCallback callback) {
  Q_ASSERT(widget);
  auto entry = std::make_shared<Entry>();
  entry->widget = widget;
  entry->fractionCallback = std::move(callback);
  _entries.push_back(entry);
  _structureDirty = true;
  markDirty();
  return Handle(this, entry);
}

void VisibilityWatcher::remove(const Entry* entry) {
  std::erase_if(_entries, [entry](const auto& e) { return e.get() == entry; });
  _structureDirty = true;  // filters are trimmed on the next pass
}

void VisibilityWatcher::markDirty() {
  if (_scheduled) return;
  _scheduled = true;
  std::weak_ptr<bool> alive = _alive;
  addPostFrameCallback([this, alive] {
    if (const auto a = alive.lock(); a && *a) flush();
  });
}

void VisibilityWatcher::flush() {
  if (!_scheduled || _running) return;
  _scheduled = false;
  runPass();
}

void VisibilityWatcher::filter(QObject* object) {
  if (!object || _filtered.contains(object)) return;
  _filtered.insert(object);
  _filteredOrder.emplace_back(object);
  object->installEventFilter(this);
}

void VisibilityWatcher::rebuildFilters() {
  for (const auto& object : _filteredOrder) {
    if (object) object->removeEventFilter(this);
  }
  _filtered.clear();
  _filteredOrder.clear();
  for (const auto& entry : _entries) {
    for (QWidget* w = entry->widget; w; w = w->parentWidget()) {
      filter(w);
      if (w->isWindow()) {
        filter(w->windowHandle());  // expose changes arrive at the native window
        break;
      }
    }
  }
  if (_window) {
    filter(_window);
    filter(_window->windowHandle());
  }
}

void VisibilityWatcher::runPass() {
  _running = true;
  ++_passes;
  std::erase_if(_entries, [](const auto& e) { return !e->widget; });
  if (_structureDirty) {
    _structureDirty = false;
    rebuildFilters();
  }
  // A snapshot: callbacks may add or drop watches.
  const auto entries = _entries;
  for (const auto& entry : entries) {
    QWidget* widget = entry->widget;
    if (!widget) continue;
    if (entry->fractionCallback) {
      const double f = visibleFraction(widget);
      if (f == entry->fraction) continue;
      entry->fraction = f;
      const auto callback = entry->fractionCallback;
      callback(f);
      continue;
    }
    if (!entry->callback) continue;
    State next = entry->state;
    if (isFullyVisible(widget)) {
      next = State::visible;
    } else if (isFullyHidden(widget)) {
      next = State::hidden;
    }
    if (next == entry->state) continue;
    entry->state = next;
    const auto callback = entry->callback;  // the callback may drop its own watch
    callback(next == State::visible);
  }
  _running = false;
}

namespace {

bool windowShowing(const QWidget* widget) {
  const QWidget* top = widget->window();
  if (!top->isVisible() || top->isMinimized()) return false;
  const QWindow* handle = top->windowHandle();
  return handle && handle->isExposed();
}

// The part of `widget`'s rectangle left after every ancestor's clip, in its
// own coordinates.
QRect clippedRect(const QWidget* widget) {
  QRect visible = widget->rect();
  QPoint offset(0, 0);  // the position of `w` in `widget`'s coordinates, negated
  for (const QWidget* w = widget; !w->isWindow(); w = w->parentWidget()) {
    const QWidget* parent = w->parentWidget();
    if (!parent) break;
    offset += w->pos();
    visible &= QRect(-offset, parent->size());
    if (visible.isEmpty()) break;
  }
  return visible;
}

}  // namespace

bool VisibilityWatcher::isFullyVisible(const QWidget* widget) {
  if (!widget->isVisible() || widget->rect().isEmpty() || !windowShowing(widget)) return false;
  return clippedRect(widget) == widget->rect();
}

bool VisibilityWatcher::isFullyHidden(const QWidget* widget) {
  if (!widget->isVisible() || widget->rect().isEmpty() || !windowShowing(widget)) return true;
  return clippedRect(widget).isEmpty();
}

double VisibilityWatcher::visibleFraction(const QWidget* widget) {
  if (!widget->isVisible() || widget->rect().isEmpty() || !windowShowing(widget)) return 0.0;
  const QRect shown = clippedRect(widget);
  if (shown.isEmpty()) return 0.0;
  const QRect all = widget->rect();
  if (shown == all) return 1.0;
  return (static_cast<double>(shown.width()) * shown.height()) / (static_cast<double>(all.width()) * all.height());
}

bool VisibilityWatcher::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ParentChange:
    case QEvent::Show:  // a window's native handle may be new
    case QEvent::PlatformSurface:
      _structureDirty = true;
      markDirty();
      break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Hide:
      markDirty();
      break;
    case QEvent::WindowStateChange:
    case QEvent::Expose:
      // The window itself appeared, went or came back: tell the watchers at
      // once, so their work starts and stops with the window.
      markDirty();
      flush();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace qorvi::frame

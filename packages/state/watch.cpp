#include "state/watch.h"

#include "state/watch_p.h"

#include <QWidget>
#include <vector>

namespace qorvi::state {

namespace detail {

WatchHub::WatchHub(QWidget* widget) : QObject(widget) {}

WatchHub& WatchHub::of(QWidget* widget) {
  Q_ASSERT(widget);
  if (auto* hub = widget->findChild<WatchHub*>(QString(), Qt::FindDirectChildrenOnly)) return *hub;
  return *new WatchHub(widget);  // the widget's child: its watches die with it
}

quint64 WatchHub::add(ChangeNotifier* source, std::function<void(ChangeNotifier&)> callback) {
  const quint64 id = _nextId++;
  Entry& e = _entries[id];
  e.source = source;
  e.callback = std::make_shared<std::function<void(ChangeNotifier&)>>(std::move(callback));
  // With the hub as context both connections end when the widget goes.
  e.changed = connect(source, &ChangeNotifier::changed, this, [this, id] { markPending(id); });
  e.destroyed = connect(source, &QObject::destroyed, this, [this, id] { remove(id); });
  return id;
}

void WatchHub::remove(quint64 id) {
  const auto it = _entries.find(id);
  if (it == _entries.end()) return;
  disconnect(it->second.changed);
  disconnect(it->second.destroyed);
  _entries.erase(it);
}

void WatchHub::markPending(quint64 id) {
  const auto it = _entries.find(id);
  if (it == _entries.end()) return;
  it->second.pending = true;
  if (_scheduled) return;
  _scheduled = true;
  // Queued to the hub: if the widget goes first, the call is dropped with it.
  QMetaObject::invokeMethod(this, &WatchHub::flush, Qt::QueuedConnection);
}

void WatchHub::flush() {
  _scheduled = false;
  // Only what was pending when the pass began; notifications raised by these
  // callbacks run on the following turn.
  std::vector<quint64> due;
  for (auto& [id, e] : _entries) {
    if (e.pending) {
      e.pending = false;
      due.push_back(id);
    }
  }
  const QPointer<WatchHub> self(this);
  for (const quint64 id : due) {
    const auto it = _entries.find(id);
    if (it == _entries.end()) continue;
    ChangeNotifier* source = it->second.source;
    if (!source || source->isDisposed()) continue;
    const auto callback = it->second.callback;  // survives a cancel from inside
    (*callback)(*source);
    if (!self) return;  // the callback closed the widget
  }
}

}  // namespace detail

WatchHandle::WatchHandle(detail::WatchHub* hub, quint64 id) : _hub(hub), _id(id) {}

void WatchHandle::cancel() {
  if (_hub) _hub->remove(_id);
  _hub = nullptr;
}

bool WatchHandle::isActive() const { return _hub && _hub->contains(_id); }

WatchHandle watchNotifier(QWidget* widget, ChangeNotifier* source, std::function<void(ChangeNotifier&)> callback) {
  Q_ASSERT(widget && source);
  if (!widget || !source || source->isDisposed()) return {};
  auto& hub = detail::WatchHub::of(widget);
  return WatchHandle(&hub, hub.add(source, std::move(callback)));
}

}  // namespace qorvi::state

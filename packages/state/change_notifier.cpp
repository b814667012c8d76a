#include "state/change_notifier.h"

#include <QMetaMethod>

namespace qorvi::state {

ChangeNotifier::ChangeNotifier(QObject* parent) : QObject(parent) {}

ChangeNotifier::~ChangeNotifier() = default;

void ChangeNotifier::notifyListeners() {
  if (_disposed) return;
  Q_EMIT changed();
  // A listener may have disposed it.
  if (!_disposed) didNotifyListeners();
}

void ChangeNotifier::notifyLocalListeners() {
  if (_disposed) return;
  Q_EMIT changed();
}

void ChangeNotifier::dispose() {
  if (_disposed) return;
  _disposed = true;
  disconnect(this, &ChangeNotifier::changed, nullptr, nullptr);
}

QMetaObject::Connection ChangeNotifier::listen(const QObject* context, std::function<void()> listener) {
  // Listening to a disposed object is a bug in the caller; it would never hear anything.
  Q_ASSERT_X(!_disposed, "ChangeNotifier::listen", "listening to a disposed notifier");
  if (_disposed) return {};
  return connect(this, &ChangeNotifier::changed, context, std::move(listener));
}

bool ChangeNotifier::hasListeners() const { return isSignalConnected(QMetaMethod::fromSignal(&ChangeNotifier::changed)); }

}  // namespace qorvi::state

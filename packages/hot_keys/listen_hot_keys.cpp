#include "hot_keys/listen_hot_keys.h"

namespace qorvi::hot_keys {

ListenHotKeys::~ListenHotKeys() { unmountHotKeys(); }

void ListenHotKeys::mountHotKeys(const QObject* context, HotKeysManager& manager) {
  unmountHotKeys();
  _manager = &manager;
  // One listener for the whole life, so that a removal takes back exactly it.
  _listener = makeHotKeyListener([this](const HotKey& hotKey) { onHotKeyEvent(hotKey); });
  registerListener();
  _observer = manager.listen(context, [this] { registerListener(); });
}

void ListenHotKeys::registerListener() {
  if (_remover) {
    _remover();
  }
  if (!_manager) {
    return;
  }
  QStringList ids;
  for (const QString& id : hotKeysIds()) {
    if (_manager->getHotKey(id)) {
      ids << id;
    }
  }
  if (ids.isEmpty()) {
    // The old remover has run; running it again would change nothing.
    return;
  }
  _manager->registerEventListener(ids, _listener);
  _remover = [manager = _manager, ids, listener = _listener] {
    if (manager) {
      manager->unregisterEventListener(ids, listener);
    }
  };
}

void ListenHotKeys::unmountHotKeys() {
  QObject::disconnect(_observer);
  _observer = {};
  if (_remover) {
    _remover();
    _remover = nullptr;
  }
  _manager = nullptr;
}

}  // namespace qorvi::hot_keys

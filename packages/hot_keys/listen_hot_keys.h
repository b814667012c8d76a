// The listening logic of a screen part that reacts to hot-key ids: listens
// for the ids that have a binding now, and again after every registry change
// (so ids bound later are picked up), until it is taken down.
#pragma once

#include "hot_keys/hot_keys_manager.h"

#include <QMetaObject>
#include <QPointer>
#include <QStringList>
#include <functional>

namespace qorvi::hot_keys {

class ListenHotKeys {
public:
  ListenHotKeys() = default;
  virtual ~ListenHotKeys();
  ListenHotKeys(const ListenHotKeys&) = delete;
  ListenHotKeys& operator=(const ListenHotKeys&) = delete;

protected:
  // The ids to listen to now (none while disabled).
  [[nodiscard]] virtual QStringList hotKeysIds() const = 0;
  virtual void onHotKeyEvent(const HotKey& hotKey) = 0;

  // Registers, then follows the registry's changes while `context` lives.
  void mountHotKeys(const QObject* context, HotKeysManager& manager);
  // Takes back the last registration and registers for the current ids.
  void registerListener();
  // Stops following the registry and takes back the registration.
  void unmountHotKeys();

private:
  QPointer<HotKeysManager> _manager;
  QMetaObject::Connection _observer;
  HotKeyListener _listener;
  std::function<void()> _remover;
};

}  // namespace qorvi::hot_keys

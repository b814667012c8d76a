// The hot-key registry of one window engine: checks a binding before taking
// it, keeps bindings by id in registration order, tells its observers when
// the set changes, and delivers presses to the one listener of each id:
// in-application bindings from the engine's own key events, system-wide ones
// from the native plug-in.
#pragma once

#include "hot_keys/hardware_keyboard.h"
#include "hot_keys/hot_key.h"
#include "hot_keys/hot_keys_platform.h"
#include "hot_keys/key_compose.h"
#include "hot_keys/register_result.h"
#include "state/change_notifier.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace qorvi::hot_keys {

// The native side failed a registration or release (plug-in missing, or the
// combination held by another program).
class HotKeysChannelError final : public std::runtime_error {
public:
  explicit HotKeysChannelError(host::ChannelError error);
  [[nodiscard]] const host::ChannelError& error() const { return _error; }

private:
  host::ChannelError _error;
};

using HotKeyCallback = std::function<void(const HotKey&)>;
// A listener is known by its identity: unregistering takes back exactly the
// listener that was registered, not one another caller set since.
using HotKeyListener = std::shared_ptr<const HotKeyCallback>;
[[nodiscard]] inline HotKeyListener makeHotKeyListener(HotKeyCallback callback) {
  return std::make_shared<const HotKeyCallback>(std::move(callback));
}

class HotKeysManager final : public state::ChangeNotifier {
  Q_OBJECT

public:
  using AllowWithoutModifiers = std::function<bool(const HotKey&)>;

  // The engine's manager, made at first use on the engine's channel and key
  // events.
  [[nodiscard]] static HotKeysManager& instance();
  // Replaces the engine's manager (tests, and engines wired by hand).
  static void setInstance(std::unique_ptr<HotKeysManager> manager);

  // A manager on `platform` (which must outlive it), fed by `keyboard` when given.
  explicit HotKeysManager(HotKeysPlatform& platform, HardwareKeyboard* keyboard = nullptr);
  ~HotKeysManager() override;

  // Stores the rules; installs `scopeOf` as the process-wide scope rule. Each
  // run replaces all of them; the no-response list is emptied.
  void init(AllowWithoutModifiers allowWithoutModifiers, ScopeRule scopeOf,
            std::vector<KeyCompose> unsupportedKeys = {});

  // Checks and stores the binding, grabs a system-wide one natively, then
  // tells observers when `notify`. Refusals are results and change nothing.
  // A native failure takes the binding back out (the id keeps what it had)
  // and throws HotKeysChannelError.
  [[nodiscard]] QCoro::Task<RegisterResult> register_(HotKey hotKey, bool notify = true);
  // Registers each without notification, then tells observers once (when the
  // list is not empty). True when every one succeeded.
  [[nodiscard]] QCoro::Task<bool> registerByList(std::vector<HotKey> hotKeys);
  // System-wide: releases it natively and keeps the entry; otherwise removes
  // the entry. Observers are not told. A native failure throws.
  [[nodiscard]] QCoro::Task<void> unregister(QString id, bool isSystem);
  // Unregisters a snapshot of the registry in order, then tells observers.
  [[nodiscard]] QCoro::Task<void> unregisterAll();

  [[nodiscard]] std::optional<HotKey> getHotKey(const QString& id) const;
  // The first binding of another id with this key and modifier set.
  [[nodiscard]] std::optional<HotKey> anyRegistered(const QString& id, const std::optional<KeyCode>& keyCode,
                                                    const std::optional<KeyModifiers>& modifiers) const;
  // Every binding's JSON, in registry order.
  [[nodiscard]] Json export_() const;
  [[nodiscard]] const std::vector<HotKey>& registry() const { return _registry; }
  [[nodiscard]] const std::vector<KeyCompose>& unsupportedKeys() const { return _unsupportedKeys; }

  // Makes `listener` the listener of each id that has a binding now.
  void registerEventListener(const QStringList& ids, const HotKeyListener& listener);
  // Removes `listener` from each id it still listens to.
  void unregisterEventListener(const QStringList& ids, const HotKeyListener& listener);
  [[nodiscard]] bool hasListener(const QString& id) const { return _listeners.contains(id); }

  // A press of a system-wide binding, reported by the native side.
  void onHotKeyEvent(const QString& id);
  // While a handle is held, no manager of this engine delivers in-application
  // bindings: a recorder is capturing keys, and a combination being recorded
  // must not also run its action. System-wide bindings are unaffected.
  // Dropping the last handle resumes delivery.
  [[nodiscard]] static std::shared_ptr<void> suspendInAppDelivery();
  [[nodiscard]] static bool isInAppDeliverySuspended();

  // One raw key event of the engine; true when it was delivered to a listener.
  // The event is never consumed: the focused control receives it as well.
  bool onKeyEvent(const RawKeyEvent& event);

private:
  void store(const HotKey& hotKey);
  void remove(const QString& id);
  [[nodiscard]] int indexOf(const QString& id) const;
  void deliver(const HotKey& hotKey);

  HotKeysPlatform* _platform;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
  QPointer<HardwareKeyboard> _keyboard;  // goes with the application object
  int _keyboardHandler = 0;
  std::vector<HotKey> _registry;
  QHash<QString, HotKeyListener> _listeners;
  std::vector<KeyCompose> _unsupportedKeys;
  std::vector<KeyCompose> _noResponseKeys;
  AllowWithoutModifiers _allowWithoutModifiers;
};

}  // namespace qorvi::hot_keys

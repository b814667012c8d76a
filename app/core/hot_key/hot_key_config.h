// The application's hot-key set-up: its default bindings, the keys that may
// be bound alone, the combinations the main window refuses, and which actions
// are system-wide. `init` sets up the main window's registry for the
// signed-in user and saves every later change; `initInSubWindow` gives a
// sub-window the same bindings, read through the main window.
//
// Loading a user's saved list keeps it as saved: an entry that cannot be read
// (an unknown key-code name) is skipped on its own, saved bindings win over
// defaults (so keys two actions swapped stay swapped), and defaults fill only
// the ids the list does not bind. Loading never writes the list back.
#pragma once

#include "app/core/hot_key/hot_key_type.h"
#include "app/core/hot_key/hot_key_user_cache.h"
#include "app/core/hot_key/system_hotkey.h"
#include "async/completer.h"
#include "hot_keys/hot_keys_manager.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qorvi::core {

class HotKeyConfig final {
public:
  // What the set-up needs from the rest of the application.
  struct Services {
    // The user's saved bindings (main window: the user cache itself;
    // sub-window: read through the main window).
    HotKeyUserCache* userCache = nullptr;
    // For the show-or-hide action (main window).
    WindowVisibility* windows = nullptr;
    // A statistics event (name, description).
    std::function<void(const QString& name, const QString& description)> reportEvent;
  };

  [[nodiscard]] static HotKeyConfig& instance();

  HotKeyConfig();
  ~HotKeyConfig();
  HotKeyConfig(const HotKeyConfig&) = delete;
  HotKeyConfig& operator=(const HotKeyConfig&) = delete;

  void setServices(Services services);
  // The registry the set-up works on (the engine's manager unless set).
  void setManager(hot_keys::HotKeysManager* manager) { _manager = manager; }

  // The default bindings, in table order (21).
  [[nodiscard]] static const std::vector<hot_keys::HotKey>& defaultSupportedHotKeys();
  [[nodiscard]] static std::optional<hot_keys::HotKey> getDefault(const QString& id);
  // F5, F6, F10: the only keys bound without a modifier.
  [[nodiscard]] static const std::vector<hot_keys::KeyCode>& noModifiersKeyCodes();
  // Meta with H, Z, X, C, V, M, A, J, S, Q, W or F: the desktop's own shortcuts.
  [[nodiscard]] static const std::vector<hot_keys::KeyCompose>& unsupportedKeys();

  // The two rules both set-ups give the registry.
  [[nodiscard]] static hot_keys::HotKeyScope scopeOf(const QString& id);
  [[nodiscard]] static bool allowWithoutModifiers(const hot_keys::HotKey& hotKey);

  // Reads a saved list: every readable binding in order, each id once (the
  // first); unreadable entries are skipped. None when the text is not a list.
  [[nodiscard]] static std::optional<std::vector<hot_keys::HotKey>> readSavedList(const QString& text);

  // Registers every default in table order without notification, then tells
  // the registry's observers once; results are not looked at.
  [[nodiscard]] QCoro::Task<void> registerDefault();
  // The main window, at sign-in: the user's bindings, saving, and the
  // system-wide actions.
  [[nodiscard]] QCoro::Task<void> init();
  // A sub-window at start: the user's in-application bindings.
  [[nodiscard]] QCoro::Task<void> initInSubWindow();
  // Releases the registry (sign-out, a window closing), from the next turn
  // of the event loop: nothing is sent when the engine is going away.
  [[nodiscard]] QCoro::Task<void> unregisterAll();

  // What another window asks of this one's registry (the settings window,
  // after the main window accepted a change). Each waits for a set-up under
  // way, so a start-up load never undoes it.
  // Registers `hotKey` and tells observers.
  [[nodiscard]] QCoro::Task<hot_keys::RegisterResult> registerHotKey(hot_keys::HotKey hotKey);
  // The default of `id`, or `id` without a key when it has none.
  [[nodiscard]] QCoro::Task<hot_keys::RegisterResult> registerDefaultOf(QString id);
  // Releases every binding, then registers every default in table order.
  [[nodiscard]] QCoro::Task<void> resetHotKeys();

private:
  [[nodiscard]] hot_keys::HotKeysManager& manager() const;
  // Runs set-ups and releases one after another: a sign-in right after a
  // sign-out starts once the release is through.
  [[nodiscard]] QCoro::Task<void> serialized(std::function<QCoro::Task<void>()> body);
  [[nodiscard]] QCoro::Task<std::optional<std::vector<hot_keys::HotKey>>> readSaved();
  [[nodiscard]] QCoro::Task<void> load(std::optional<std::vector<hot_keys::HotKey>> saved, bool inSubWindow);
  [[nodiscard]] QCoro::Task<bool> tryRegister(hot_keys::HotKey hotKey);
  void reportDefaultRefused(const hot_keys::HotKey& hotKey);
  void followSystemActions();

  Services _services;
  hot_keys::HotKeysManager* _manager = nullptr;
  // Lives as long as the current set-up's observers (saving, system actions).
  std::unique_ptr<QObject> _observers;
  std::optional<async::SharedFuture<void>> _tail;
  std::unique_ptr<SystemHotkey> _showOrHide;
  hot_keys::HotKeyListener _systemListener;
};

}  // namespace qorvi::core

// The native side of the hot-key channel "hot_keys", one per engine.
//
//   "register"   {"id", "scope", "keyCode"?, "modifiers"?} -> true when grabbed
//   "unregister" {"id"}                                    -> true when released
//   to App: "onKeyDown" {"id"} on each press of a grabbed combination
//
// Only the main window's process grabs keys system-wide (X11 key grabs); a
// sub-window's engine answers the calls without grabbing, since the main
// window holds the application's system-wide keys. A combination that
// another program holds is answered with an error, the id keeping what it had.
// "register" without "keyCode" (a cleared binding) releases the id.
#pragma once

#include "plugin_host/method_codec.h"

#include <QString>
#include <memory>

namespace qorvi::host {
class MethodChannel;
class MethodResult;
class PluginRegistrar;
}  // namespace qorvi::host

namespace qorvi::launcher {

class HotKeysPlugin final {
public:
  enum class Mode {
    systemWide,  // grabs keys (the main window's engine)
    windowOnly,  // answers without grabbing (sub-window engines)
  };

  // The mode follows the process: a sub-window process ("multi_window") does not grab.
  static void registerWithRegistrar(host::PluginRegistrar* registrar);
  static void registerWithRegistrar(host::PluginRegistrar* registrar, Mode mode);

  explicit HotKeysPlugin(Mode mode);
  ~HotKeysPlugin();
  HotKeysPlugin(const HotKeysPlugin&) = delete;
  HotKeysPlugin& operator=(const HotKeysPlugin&) = delete;

  void handleMethodCall(const host::MethodCall& call, const host::MethodResult& result);

  // The X keysym a key-code name stands for; 0 for keys that cannot be grabbed.
  [[nodiscard]] static uint32_t keysymOf(const QString& keyCodeName);

private:
  void registerKey(const host::json& args, const host::MethodResult& result);
  void unregisterKey(const host::json& args, const host::MethodResult& result);

  Mode _mode;
  std::weak_ptr<host::MethodChannel> _channel;
};

}  // namespace qorvi::launcher

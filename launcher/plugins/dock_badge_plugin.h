// The dock badge: Linux desktops have no dock badge, so every call succeeds
// and changes nothing.
#pragma once

#include "plugin_host/method_codec.h"

namespace qorvi::host {
class PluginRegistrar;
class MethodResult;
}  // namespace qorvi::host

namespace qorvi::launcher {

class DockBadgePlugin final {
public:
  // Channel "dock_badge".
  static void registerWithRegistrar(host::PluginRegistrar* registrar);

  void handleMethodCall(const host::MethodCall& call, const host::MethodResult& result) const;
};

}  // namespace qorvi::launcher

// The caps-lock plug-in: answers "getCapsLockStatus" on the channel "keylamp"
// with the Caps Lock state read afresh from the X server. Stateless.
#pragma once

#include "plugin_host/method_codec.h"

#define KEYLAMP_EXPORT __attribute__((visibility("default")))

namespace qorvi::host {
class PluginRegistrar;
class MethodResult;
}  // namespace qorvi::host

class KEYLAMP_EXPORT KeylampPlugin final {
public:
  // Creates the channel "keylamp" on the registrar's messenger with a new
  // plug-in object as its handler, kept alive by that engine.
  static void registerWithRegistrar(qorvi::host::PluginRegistrar* registrar);

  void handleMethodCall(const qorvi::host::MethodCall& call, const qorvi::host::MethodResult& result) const;

  // The current Caps Lock state; false when there is no X display.
  [[nodiscard]] static bool capsLockOn();
};

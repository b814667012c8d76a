// Biometric check: Linux desktops offer no biometric prompt the application
// could trust, so the channel answers "not available" (status 0, no biometry,
// every check a failure).
#pragma once

#include "plugin_host/method_codec.h"

namespace qorvi::host {
class PluginRegistrar;
class MethodResult;
}  // namespace qorvi::host

namespace qorvi::launcher {

class BiometricAuthPlugin final {
public:
  // Channel "biometric_auth".
  static void registerWithRegistrar(host::PluginRegistrar* registrar);

  void handleMethodCall(const host::MethodCall& call, const host::MethodResult& result) const;
};

}  // namespace qorvi::launcher

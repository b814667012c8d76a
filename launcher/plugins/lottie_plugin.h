// The vector-animation channel: animations are rendered inside App, so the
// native side offers nothing.
#pragma once

#include "plugin_host/method_codec.h"

namespace qorvi::host {
class PluginRegistrar;
class MethodResult;
}  // namespace qorvi::host

namespace qorvi::launcher {

class LottiePlugin final {
public:
  // Channel "lottie".
  static void registerWithRegistrar(host::PluginRegistrar* registrar);

  void handleMethodCall(const host::MethodCall& call, const host::MethodResult& result) const;
};

}  // namespace qorvi::launcher

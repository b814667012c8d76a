// The installer channel: App never installs anything itself on this desktop,
// so every method is unsupported. The channel exists so that each engine
// registers the same set of plug-ins.
#pragma once

#include "plugin_host/method_codec.h"

namespace qorvi::host {
class PluginRegistrar;
class MethodResult;
}  // namespace qorvi::host

namespace qorvi::launcher {

class ApplicationInstallerPlugin final {
public:
  // Channel "app_installer".
  static void registerWithRegistrar(host::PluginRegistrar* registrar);

  void handleMethodCall(const host::MethodCall& call, const host::MethodResult& result) const;
};

}  // namespace qorvi::launcher

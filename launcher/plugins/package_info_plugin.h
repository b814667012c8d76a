// The application's package information on the channel "package_info":
// "getAll" answers {appName, packageName, version, buildNumber,
// buildSignature: "", installerStore: null} from what the launcher set on the
// application: its name, its organisation domain (the package name) and its
// version, written "1.2.3+45" where 45 is the build number.
#pragma once

#include "plugin_host/method_codec.h"

namespace qorvi::host {
class PluginRegistrar;
class MethodResult;
}  // namespace qorvi::host

namespace qorvi::launcher {

class PackageInfoPlugin final {
public:
  static void registerWithRegistrar(host::PluginRegistrar* registrar);

  void handleMethodCall(const host::MethodCall& call, const host::MethodResult& result) const;

  [[nodiscard]] static host::json packageInfo();
};

}  // namespace qorvi::launcher

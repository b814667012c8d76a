#include "launcher/plugins/application_installer_plugin.h"

#include "launcher/plugins/plugin_channel.h"

namespace qorvi::launcher {

void ApplicationInstallerPlugin::registerWithRegistrar(host::PluginRegistrar* registrar) {
  bindChannel(registrar, QStringLiteral("app_installer"), std::make_shared<ApplicationInstallerPlugin>());
}

void ApplicationInstallerPlugin::handleMethodCall(const host::MethodCall& /*call*/, const host::MethodResult& result) const {
  result.notImplemented();
}

}  // namespace qorvi::launcher

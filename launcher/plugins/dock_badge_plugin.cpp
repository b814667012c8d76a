#include "launcher/plugins/dock_badge_plugin.h"

#include "launcher/plugins/plugin_channel.h"

namespace qorvi::launcher {

void DockBadgePlugin::registerWithRegistrar(host::PluginRegistrar* registrar) {
  bindChannel(registrar, QStringLiteral("dock_badge"), std::make_shared<DockBadgePlugin>());
}

void DockBadgePlugin::handleMethodCall(const host::MethodCall& /*call*/, const host::MethodResult& result) const {
  result.success(nullptr);
}

}  // namespace qorvi::launcher

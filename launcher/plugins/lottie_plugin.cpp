#include "launcher/plugins/lottie_plugin.h"

#include "launcher/plugins/plugin_channel.h"

namespace qorvi::launcher {

void LottiePlugin::registerWithRegistrar(host::PluginRegistrar* registrar) {
  bindChannel(registrar, QStringLiteral("lottie"), std::make_shared<LottiePlugin>());
}

void LottiePlugin::handleMethodCall(const host::MethodCall& /*call*/, const host::MethodResult& result) const {
  result.notImplemented();
}

}  // namespace qorvi::launcher

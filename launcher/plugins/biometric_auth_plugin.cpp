#include "launcher/plugins/biometric_auth_plugin.h"

#include "launcher/plugins/plugin_channel.h"

namespace qorvi::launcher {

void BiometricAuthPlugin::registerWithRegistrar(host::PluginRegistrar* registrar) {
  bindChannel(registrar, QStringLiteral("biometric_auth"), std::make_shared<BiometricAuthPlugin>());
}

void BiometricAuthPlugin::handleMethodCall(const host::MethodCall& call, const host::MethodResult& result) const {
  if (call.method == u"canCheckBiometrics" || call.method == u"getBiometryType") {
    result.success(0);
  } else if (call.method == u"authenticate") {
    result.error(QStringLiteral("not_available"), QStringLiteral("no biometric check on this desktop"));
  } else {
    result.notImplemented();
  }
}

}  // namespace qorvi::launcher

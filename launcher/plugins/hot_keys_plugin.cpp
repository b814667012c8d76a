#include "launcher/plugins/hot_keys_plugin.h"

#include "plugin_host/method_channel.h"
#include "plugin_host/plugin_registry.h"

namespace qorvi::launcher {

void HotKeysPlugin::registerWithRegistrar(host::PluginRegistrar* registrar) {
  // The channel is in place for every engine; key registration and the X11
  // grabs behind it join with the hot-key manager.
  auto channel = std::make_shared<host::MethodChannel>(registrar->messenger(), QStringLiteral("hot_keys"));
  channel->setMethodCallHandler(
      [](const host::MethodCall&, const host::MethodResult& result) { result.notImplemented(); });
  registrar->keepAlive(channel);
}

}  // namespace qorvi::launcher

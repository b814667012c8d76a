// Binds a plug-in object to its method channel on one engine. The engine keeps
// both alive; the channel reaches the plug-in through a weak reference so a
// call arriving after the plug-in went answers "not implemented" instead of
// touching freed memory.
#pragma once

#include "plugin_host/method_channel.h"
#include "plugin_host/plugin_registry.h"

#include <memory>

namespace qorvi::launcher {

template <typename Plugin>
std::shared_ptr<host::MethodChannel> bindChannel(host::PluginRegistrar* registrar, const QString& name,
                                                 const std::shared_ptr<Plugin>& plugin) {
  auto channel = std::make_shared<host::MethodChannel>(registrar->messenger(), name);
  channel->setMethodCallHandler([weak = std::weak_ptr<Plugin>(plugin)](const host::MethodCall& call,
                                                                      const host::MethodResult& result) {
    if (auto p = weak.lock()) {
      p->handleMethodCall(call, result);
    } else {
      result.notImplemented();
    }
  });
  registrar->keepAlive(plugin);
  registrar->keepAlive(channel);
  return channel;
}

}  // namespace qorvi::launcher

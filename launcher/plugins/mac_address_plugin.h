// The machine's MAC address on the channel "mac_address": "getMacAddress"
// answers the hardware address ("AA:BB:CC:DD:EE:FF") of the first interface
// that is up and running and not loopback, or "" when there is none. Physical
// interfaces come before virtual ones (bridges, tunnels, containers' links),
// then by name, so the answer stays the same from one run to the next.
#pragma once

#include "plugin_host/method_codec.h"

#include <QList>
#include <QString>

namespace qorvi::host {
class PluginRegistrar;
class MethodResult;
}  // namespace qorvi::host

namespace qorvi::launcher {

class MacAddressPlugin final {
public:
  struct Interface {
    QString name;
    QString hardwareAddress;
    bool up = false;
    bool running = false;
    bool loopback = false;
    // Backed by a device rather than made by software.
    bool physical = false;
  };

  static void registerWithRegistrar(host::PluginRegistrar* registrar);

  void handleMethodCall(const host::MethodCall& call, const host::MethodResult& result) const;

  [[nodiscard]] static QString pick(QList<Interface> interfaces);
  [[nodiscard]] static QList<Interface> systemInterfaces();
};

}  // namespace qorvi::launcher

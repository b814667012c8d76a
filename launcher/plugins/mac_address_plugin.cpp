#include "launcher/plugins/mac_address_plugin.h"

#include "launcher/plugins/plugin_args.h"
#include "launcher/plugins/plugin_channel.h"

#include <QFileInfo>
#include <QNetworkInterface>
#include <QRegularExpression>
#include <algorithm>

namespace qorvi::launcher {

void MacAddressPlugin::registerWithRegistrar(host::PluginRegistrar* registrar) {
  bindChannel(registrar, QStringLiteral("mac_address"), std::make_shared<MacAddressPlugin>());
}

void MacAddressPlugin::handleMethodCall(const host::MethodCall& call, const host::MethodResult& result) const {
  if (call.method == u"getMacAddress") {
    result.success(args::text(pick(systemInterfaces())));
  } else {
    result.notImplemented();
  }
}

QString MacAddressPlugin::pick(QList<Interface> interfaces) {
  static const QRegularExpression mac(QStringLiteral("^([0-9A-F]{2}:){5}[0-9A-F]{2}$"));
  interfaces.removeIf([](const Interface& i) {
    return !i.up || !i.running || i.loopback || !mac.match(i.hardwareAddress.toUpper()).hasMatch() ||
           i.hardwareAddress == QLatin1String("00:00:00:00:00:00");
  });
  if (interfaces.isEmpty()) {
    return {};
  }
  const auto first = std::min_element(interfaces.cbegin(), interfaces.cend(), [](const Interface& a, const Interface& b) {
    if (a.physical != b.physical) {
      return a.physical;
    }
    return a.name < b.name;
  });
  return first->hardwareAddress.toUpper();
}

QList<MacAddressPlugin::Interface> MacAddressPlugin::systemInterfaces() {
  QList<Interface> out;
  for (const QNetworkInterface& ni : QNetworkInterface::allInterfaces()) {
    const auto flags = ni.flags();
    out << Interface{
        ni.name(),
        ni.hardwareAddress(),
        flags.testFlag(QNetworkInterface::IsUp),
        flags.testFlag(QNetworkInterface::IsRunning),
        flags.testFlag(QNetworkInterface::IsLoopBack),
        QFileInfo::exists(QStringLiteral("/sys/class/net/%1/device").arg(ni.name())),
    };
  }
  return out;
}

}  // namespace qorvi::launcher

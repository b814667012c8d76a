#include "launcher/plugins/package_info_plugin.h"

#include "launcher/plugins/plugin_args.h"
#include "launcher/plugins/plugin_channel.h"

#include <QCoreApplication>

namespace qorvi::launcher {

void PackageInfoPlugin::registerWithRegistrar(host::PluginRegistrar* registrar) {
  bindChannel(registrar, QStringLiteral("package_info"), std::make_shared<PackageInfoPlugin>());
}

void PackageInfoPlugin::handleMethodCall(const host::MethodCall& call, const host::MethodResult& result) const {
  if (call.method == u"getAll") {
    result.success(packageInfo());
  } else {
    result.notImplemented();
  }
}

host::json PackageInfoPlugin::packageInfo() {
  const QString full = QCoreApplication::applicationVersion();
  const qsizetype plus = full.indexOf(QLatin1Char('+'));
  const QString version = plus < 0 ? full : full.left(plus);
  const QString build = plus < 0 ? QString() : full.mid(plus + 1);
  return host::json{
      {"appName", args::text(QCoreApplication::applicationName())},
      {"packageName", args::text(QCoreApplication::organizationDomain())},
      {"version", args::text(version)},
      {"buildNumber", args::text(build)},
      {"buildSignature", ""},
      {"installerStore", nullptr},
  };
}

}  // namespace qorvi::launcher

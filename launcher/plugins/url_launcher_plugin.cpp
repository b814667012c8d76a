#include "launcher/plugins/url_launcher_plugin.h"

#include "launcher/plugins/plugin_args.h"
#include "launcher/plugins/plugin_channel.h"

#include <QDesktopServices>

namespace qorvi::launcher {

void UrlLauncherPlugin::registerWithRegistrar(host::PluginRegistrar* registrar) {
  registerWithRegistrar(registrar, [](const QUrl& url) { return QDesktopServices::openUrl(url); });
}

void UrlLauncherPlugin::registerWithRegistrar(host::PluginRegistrar* registrar, Opener opener) {
  bindChannel(registrar, QStringLiteral("url_launcher"), std::make_shared<UrlLauncherPlugin>(std::move(opener)));
}

UrlLauncherPlugin::UrlLauncherPlugin(Opener opener) : _opener(std::move(opener)) {}

bool UrlLauncherPlugin::isLaunchable(const QUrl& url) {
  if (!url.isValid()) {
    return false;
  }
  const QString scheme = url.scheme();  // QUrl keeps schemes in lower case
  if (scheme == u"http" || scheme == u"https") {
    return !url.host().isEmpty();
  }
  if (scheme == u"mailto" || scheme == u"tel") {
    return !url.path().isEmpty();
  }
  return false;
}

void UrlLauncherPlugin::handleMethodCall(const host::MethodCall& call, const host::MethodResult& result) const {
  const QString& m = call.method;
  if (m != u"canLaunch" && m != u"launch") {
    result.notImplemented();
    return;
  }
  const auto text = args::string(call.arguments, "url");
  if (!text) {
    result.error(QStringLiteral("bad_args"), QStringLiteral("url must be a text"));
    return;
  }
  const QUrl url(*text);
  const bool launchable = isLaunchable(url);
  if (m == u"canLaunch") {
    result.success(launchable);
  } else if (!launchable) {
    result.error(QStringLiteral("refused"), QStringLiteral("Only web, mail and phone links are opened"));
  } else {
    result.success(_opener(url));
  }
}

}  // namespace qorvi::launcher

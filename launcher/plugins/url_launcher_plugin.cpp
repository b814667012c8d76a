#include "launcher/plugins/url_launcher_plugin.h"

#include "launcher/plugins/plugin_args.h"
#include "launcher/plugins/plugin_channel.h"
#include "plugin_host/method_table.h"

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
  static const host::MethodTable<const UrlLauncherPlugin> methods{
      {"canLaunch", &UrlLauncherPlugin::canLaunch},
      {"launch", &UrlLauncherPlugin::launch},
  };
  methods.dispatch(*this, call, result);
}

std::optional<QUrl> UrlLauncherPlugin::urlOf(const host::json& arguments, const host::MethodResult& result) {
  const auto text = args::string(arguments, "url");
  if (!text) {
    result.error(QStringLiteral("bad_args"), QStringLiteral("url must be a text"));
    return std::nullopt;
  }
  return QUrl(*text);
}

void UrlLauncherPlugin::canLaunch(const host::json& arguments, const host::MethodResult& result) const {
  if (const auto url = urlOf(arguments, result)) {
    result.success(isLaunchable(*url));
  }
}

void UrlLauncherPlugin::launch(const host::json& arguments, const host::MethodResult& result) const {
  const auto url = urlOf(arguments, result);
  if (!url) {
    return;
  }
  if (!isLaunchable(*url)) {
    result.error(QStringLiteral("refused"), QStringLiteral("Only web, mail and phone links are opened"));
  } else {
    result.success(_opener(*url));
  }
}

}  // namespace qorvi::launcher

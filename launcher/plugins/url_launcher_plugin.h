// Opens web, mail and phone links with the desktop's handlers, on the channel
// "url_launcher":
//   "canLaunch" {url} → whether the link would be opened;
//   "launch" {url} → true when the desktop took it, false when it could not.
// Only http and https links with a host, mailto and tel links are opened: a
// link from a web page naming a local file or another application's scheme
// must never run anything. Such a link answers false to "canLaunch" and the
// error "refused" to "launch".
#pragma once

#include "plugin_host/method_codec.h"

#include <QUrl>
#include <functional>
#include <optional>

namespace qorvi::host {
class PluginRegistrar;
class MethodResult;
}  // namespace qorvi::host

namespace qorvi::launcher {

class UrlLauncherPlugin final {
public:
  // Hands a link to the desktop; true when it was taken.
  using Opener = std::function<bool(const QUrl&)>;

  static void registerWithRegistrar(host::PluginRegistrar* registrar);
  static void registerWithRegistrar(host::PluginRegistrar* registrar, Opener opener);

  explicit UrlLauncherPlugin(Opener opener);

  void handleMethodCall(const host::MethodCall& call, const host::MethodResult& result) const;

  [[nodiscard]] static bool isLaunchable(const QUrl& url);

private:
  // The call's link; nullopt, answered, when it gives none.
  [[nodiscard]] static std::optional<QUrl> urlOf(const host::json& arguments, const host::MethodResult& result);
  void canLaunch(const host::json& arguments, const host::MethodResult& result) const;
  void launch(const host::json& arguments, const host::MethodResult& result) const;

  Opener _opener;
};

}  // namespace qorvi::launcher

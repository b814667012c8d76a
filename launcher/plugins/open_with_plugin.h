// Opens a local file with the user's default application, on the channel
// "open_with": "openFile" {path} answers true when the desktop took the
// request, false when it could not. The path must be absolute and name an
// existing regular file. Programs, scripts and desktop entries are refused:
// opening a document must never start something the file itself names.
#pragma once

#include "plugin_host/method_codec.h"

#include <QUrl>
#include <functional>

namespace qorvi::host {
class PluginRegistrar;
class MethodResult;
}  // namespace qorvi::host

namespace qorvi::launcher {

class OpenWithPlugin final {
public:
  // Hands a file URL to the desktop; true when it was taken.
  using Opener = std::function<bool(const QUrl&)>;

  static void registerWithRegistrar(host::PluginRegistrar* registrar);
  static void registerWithRegistrar(host::PluginRegistrar* registrar, Opener opener);

  explicit OpenWithPlugin(Opener opener);

  void handleMethodCall(const host::MethodCall& call, const host::MethodResult& result) const;

private:
  Opener _opener;
};

}  // namespace qorvi::launcher

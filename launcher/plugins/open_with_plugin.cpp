#include "launcher/plugins/open_with_plugin.h"

#include "launcher/plugins/plugin_args.h"
#include "launcher/plugins/plugin_channel.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>

namespace qorvi::launcher {

namespace {

// Types whose default handler runs them (or asks to) rather than showing them.
bool isProgram(const QMimeType& type) {
  static const char* const programs[] = {
      "application/x-desktop",       "application/x-executable",     "application/x-sharedlib",
      "application/x-shellscript",   "application/x-ms-dos-executable", "application/x-msi",
      "application/x-msdownload",    "application/x-java-archive",   "application/x-appimage",
  };
  for (const char* name : programs) {
    if (type.inherits(QLatin1String(name))) {
      return true;
    }
  }
  return false;
}

}  // namespace

void OpenWithPlugin::registerWithRegistrar(host::PluginRegistrar* registrar) {
  registerWithRegistrar(registrar, [](const QUrl& url) { return QDesktopServices::openUrl(url); });
}

void OpenWithPlugin::registerWithRegistrar(host::PluginRegistrar* registrar, Opener opener) {
  bindChannel(registrar, QStringLiteral("open_with"), std::make_shared<OpenWithPlugin>(std::move(opener)));
}

OpenWithPlugin::OpenWithPlugin(Opener opener) : _opener(std::move(opener)) {}

void OpenWithPlugin::handleMethodCall(const host::MethodCall& call, const host::MethodResult& result) const {
  if (call.method != u"openFile") {
    result.notImplemented();
    return;
  }
  const auto path = args::string(call.arguments, "path");
  if (!path || path->isEmpty() || !QDir::isAbsolutePath(*path) || path->contains(QChar(0))) {
    result.error(QStringLiteral("bad_args"), QStringLiteral("path must be an absolute file path"));
    return;
  }
  // Judge what the path finally names, not a link to it.
  const QString target = QFileInfo(*path).canonicalFilePath();
  const QFileInfo file(target);
  if (target.isEmpty() || !file.isFile()) {
    result.error(QStringLiteral("not_found"), QStringLiteral("No such file: %1").arg(*path));
    return;
  }
  if (file.isExecutable() || isProgram(QMimeDatabase().mimeTypeForFile(file))) {
    result.error(QStringLiteral("refused"), QStringLiteral("Programs are not opened: %1").arg(*path));
    return;
  }
  result.success(_opener(QUrl::fromLocalFile(target)));
}

}  // namespace qorvi::launcher

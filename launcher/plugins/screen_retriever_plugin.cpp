#include "launcher/plugins/screen_retriever_plugin.h"

#include "launcher/plugins/plugin_args.h"
#include "launcher/plugins/plugin_channel.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace qorvi::launcher {

namespace {

using host::json;

json pointJson(QPoint p) { return json{{"x", double(p.x())}, {"y", double(p.y())}}; }

}  // namespace

void ScreenRetrieverPlugin::registerWithRegistrar(host::PluginRegistrar* registrar) {
  bindChannel(registrar, QStringLiteral("screen_retriever"), std::make_shared<ScreenRetrieverPlugin>());
}

json ScreenRetrieverPlugin::displayJson(const QScreen* screen) {
  if (screen == nullptr) {
    return nullptr;
  }
  const QRect all = screen->geometry();
  const QRect visible = screen->availableGeometry();
  // The connector name ("DP-1") is what stays the same across runs.
  QString name = screen->model().isEmpty() ? screen->name() : screen->manufacturer() + QLatin1Char(' ') + screen->model();
  return json{
      {"id", args::text(screen->name())},
      {"name", args::text(name.trimmed())},
      {"size", args::sizeJson(all.size())},
      {"position", pointJson(all.topLeft())},
      {"visiblePosition", pointJson(visible.topLeft())},
      {"visibleSize", args::sizeJson(visible.size())},
      {"scaleFactor", screen->devicePixelRatio()},
  };
}

void ScreenRetrieverPlugin::handleMethodCall(const host::MethodCall& call, const host::MethodResult& result) const {
  const QString& m = call.method;
  if (m == u"getPrimaryDisplay") {
    result.success(displayJson(QGuiApplication::primaryScreen()));
  } else if (m == u"getAllDisplays") {
    json displays = json::array();
    for (const QScreen* screen : QGuiApplication::screens()) {
      displays.push_back(displayJson(screen));
    }
    result.success(json{{"displays", std::move(displays)}});
  } else if (m == u"getCursorScreenPoint") {
    result.success(pointJson(QCursor::pos()));
  } else {
    result.notImplemented();
  }
}

}  // namespace qorvi::launcher

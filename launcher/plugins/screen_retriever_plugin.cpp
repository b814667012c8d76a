#include "launcher/plugins/screen_retriever_plugin.h"

#include "launcher/plugins/plugin_args.h"
#include "launcher/plugins/plugin_channel.h"
#include "plugin_host/method_table.h"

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
  using Self = const ScreenRetrieverPlugin;
  static const host::MethodTable<Self> methods{
      {"getPrimaryDisplay",
       [](Self&, const json&, const host::MethodResult& r) { r.success(displayJson(QGuiApplication::primaryScreen())); }},
      {"getAllDisplays",
       [](Self&, const json&, const host::MethodResult& r) {
         json displays = json::array();
         for (const QScreen* screen : QGuiApplication::screens()) {
           displays.push_back(displayJson(screen));
         }
         r.success(json{{"displays", std::move(displays)}});
       }},
      {"getCursorScreenPoint",
       [](Self&, const json&, const host::MethodResult& r) { r.success(pointJson(QCursor::pos())); }},
  };
  methods.dispatch(*this, call, result);
}

}  // namespace qorvi::launcher

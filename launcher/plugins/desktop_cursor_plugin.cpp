#include "launcher/plugins/desktop_cursor_plugin.h"

#include "desktop_cursor/desktop_cursor.h"
#include "launcher/plugins/plugin_args.h"
#include "launcher/plugins/plugin_channel.h"
#include "plugin_host/method_table.h"

#include <QWidget>

namespace qorvi::launcher {

void DesktopCursorPlugin::registerWithRegistrar(host::PluginRegistrar* registrar) {
  bindChannel(registrar, QStringLiteral("desktop_cursor"), std::make_shared<DesktopCursorPlugin>(registrar->view()));
}

DesktopCursorPlugin::DesktopCursorPlugin(QWidget* view) : _view(view) {}

std::optional<Qt::CursorShape> DesktopCursorPlugin::shapeFor(const QString& kind) {
  return desktop_cursor::DesktopCursor(kind).shape();
}

void DesktopCursorPlugin::handleMethodCall(const host::MethodCall& call, const host::MethodResult& result) {
  static const host::MethodTable<DesktopCursorPlugin> methods{
      {"activateCursor", &DesktopCursorPlugin::setCursor},
      {"setCursor", &DesktopCursorPlugin::setCursor},
      {"resetCursor", &DesktopCursorPlugin::resetCursor},
  };
  methods.dispatch(*this, call, result);
}

void DesktopCursorPlugin::setCursor(const host::json& arguments, const host::MethodResult& result) {
  const auto kind = args::string(arguments, "kind");
  const auto shape = kind ? shapeFor(*kind) : std::nullopt;
  if (!kind || (!shape && *kind != u"defer")) {
    result.error(QStringLiteral("bad_args"), QStringLiteral("Unknown cursor kind"));
    return;
  }
  if (_view != nullptr) {
    if (shape) {
      _view->setCursor(*shape);
    } else {
      _view->unsetCursor();
    }
  }
  result.success();
}

void DesktopCursorPlugin::resetCursor(const host::json& /*arguments*/, const host::MethodResult& result) {
  if (_view != nullptr) {
    _view->unsetCursor();
  }
  result.success();
}

}  // namespace qorvi::launcher

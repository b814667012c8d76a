// The mouse cursor of the engine's view, on the channel "desktop_cursor":
//   "activateCursor" {device, kind} and "setCursor" {kind}: shows the cursor
//     of that kind over the view ("basic", "click", "text", "forbidden",
//     "grab", "grabbing", "move", "wait", "none", the resize kinds such as
//     "resizeLeftRight" or "resizeUpLeftDownRight", ...); "defer" leaves the
//     choice to the widgets underneath;
//   "resetCursor": the same as "defer".
// The cursor is set on the view only, never application-wide, so dialogs and
// other windows keep their own.
#pragma once

#include "plugin_host/method_codec.h"

#include <QPointer>
#include <optional>

class QWidget;

namespace qorvi::host {
class PluginRegistrar;
class MethodResult;
}  // namespace qorvi::host

namespace qorvi::launcher {

class DesktopCursorPlugin final {
public:
  static void registerWithRegistrar(host::PluginRegistrar* registrar);

  explicit DesktopCursorPlugin(QWidget* view);

  void handleMethodCall(const host::MethodCall& call, const host::MethodResult& result);

  // The shape of a cursor kind; nullopt for "defer" and unknown kinds.
  [[nodiscard]] static std::optional<Qt::CursorShape> shapeFor(const QString& kind);

private:
  void setCursor(const host::json& arguments, const host::MethodResult& result);
  void resetCursor(const host::json& arguments, const host::MethodResult& result);

  QPointer<QWidget> _view;
};

}  // namespace qorvi::launcher

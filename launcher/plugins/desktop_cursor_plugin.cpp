#include "launcher/plugins/desktop_cursor_plugin.h"

#include "launcher/plugins/plugin_args.h"
#include "launcher/plugins/plugin_channel.h"
#include "plugin_host/method_table.h"

#include <QHash>
#include <QWidget>

namespace qorvi::launcher {

namespace {

const QHash<QString, Qt::CursorShape>& shapes() {
  // Kinds without a shape of their own on X11 take the nearest one.
  static const QHash<QString, Qt::CursorShape> table{
      {QStringLiteral("basic"), Qt::ArrowCursor},
      {QStringLiteral("click"), Qt::PointingHandCursor},
      {QStringLiteral("forbidden"), Qt::ForbiddenCursor},
      {QStringLiteral("noDrop"), Qt::ForbiddenCursor},
      {QStringLiteral("wait"), Qt::WaitCursor},
      {QStringLiteral("progress"), Qt::BusyCursor},
      {QStringLiteral("contextMenu"), Qt::ArrowCursor},
      {QStringLiteral("help"), Qt::WhatsThisCursor},
      {QStringLiteral("text"), Qt::IBeamCursor},
      {QStringLiteral("verticalText"), Qt::IBeamCursor},
      {QStringLiteral("cell"), Qt::CrossCursor},
      {QStringLiteral("precise"), Qt::CrossCursor},
      {QStringLiteral("move"), Qt::SizeAllCursor},
      {QStringLiteral("allScroll"), Qt::SizeAllCursor},
      {QStringLiteral("grab"), Qt::OpenHandCursor},
      {QStringLiteral("grabbing"), Qt::ClosedHandCursor},
      {QStringLiteral("alias"), Qt::DragLinkCursor},
      {QStringLiteral("copy"), Qt::DragCopyCursor},
      {QStringLiteral("disappearing"), Qt::DragMoveCursor},
      {QStringLiteral("zoomIn"), Qt::CrossCursor},
      {QStringLiteral("zoomOut"), Qt::CrossCursor},
      {QStringLiteral("none"), Qt::BlankCursor},
      {QStringLiteral("resizeColumn"), Qt::SplitHCursor},
      {QStringLiteral("resizeRow"), Qt::SplitVCursor},
      {QStringLiteral("resizeLeftRight"), Qt::SizeHorCursor},
      {QStringLiteral("resizeLeft"), Qt::SizeHorCursor},
      {QStringLiteral("resizeRight"), Qt::SizeHorCursor},
      {QStringLiteral("resizeUpDown"), Qt::SizeVerCursor},
      {QStringLiteral("resizeUp"), Qt::SizeVerCursor},
      {QStringLiteral("resizeDown"), Qt::SizeVerCursor},
      {QStringLiteral("resizeUpLeftDownRight"), Qt::SizeFDiagCursor},
      {QStringLiteral("resizeUpLeft"), Qt::SizeFDiagCursor},
      {QStringLiteral("resizeDownRight"), Qt::SizeFDiagCursor},
      {QStringLiteral("resizeUpRightDownLeft"), Qt::SizeBDiagCursor},
      {QStringLiteral("resizeUpRight"), Qt::SizeBDiagCursor},
      {QStringLiteral("resizeDownLeft"), Qt::SizeBDiagCursor},
  };
  return table;
}

}  // namespace

void DesktopCursorPlugin::registerWithRegistrar(host::PluginRegistrar* registrar) {
  bindChannel(registrar, QStringLiteral("desktop_cursor"), std::make_shared<DesktopCursorPlugin>(registrar->view()));
}

DesktopCursorPlugin::DesktopCursorPlugin(QWidget* view) : _view(view) {}

std::optional<Qt::CursorShape> DesktopCursorPlugin::shapeFor(const QString& kind) {
  auto it = shapes().constFind(kind);
  if (it == shapes().constEnd()) {
    return std::nullopt;
  }
  return *it;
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

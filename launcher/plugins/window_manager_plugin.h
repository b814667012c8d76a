// The main window's frame: size, position, state and chrome, on the channel
// "window_manager", and the window's events sent to App on the channel
// "window_manager_events" as the call "onEvent" with {"eventName": name}:
// focus, blur, resize, move, minimize, restore, maximize, unmaximize,
// enter-full-screen, leave-full-screen, close, show, hide.
//
// Sizes and positions are logical pixels. A position is the top-left corner of
// the window's frame; a size is that of its content, the part App draws.
// Calls that size, move or show the window are answered once the window
// system has the window as asked, so App may act on the new geometry at once.
#pragma once

#include "launcher/plugins/geometry_wait.h"
#include "plugin_host/method_channel.h"

#include <QObject>
#include <QPointer>
#include <QSize>

class QWidget;

namespace qorvi::host {
class PluginRegistrar;
template <typename Owner>
class MethodTable;
}  // namespace qorvi::host

namespace qorvi::launcher {

class WindowManagerPlugin final : public QObject {
  Q_OBJECT

public:
  static void registerWithRegistrar(host::PluginRegistrar* registrar);

  WindowManagerPlugin(QWidget* view, host::BinaryMessenger& messenger);
  ~WindowManagerPlugin() override;

  void handleMethodCall(const host::MethodCall& call, const host::MethodResult& result);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  static const host::MethodTable<WindowManagerPlugin>& methods();

  [[nodiscard]] QWidget* window() const;
  // Geometry calls answer once the window system has the window as asked.
  void showWindow(const host::MethodResult& result);
  void resizeWindow(QSize size, const host::MethodResult& result);
  void centreWindow(const host::MethodResult& result);
  void setBounds(const host::json& arguments, const host::MethodResult& result, bool withSize);
  void sendEvent(const char* name);
  void applySizeLimits();
  void setWindowFlag(Qt::WindowType flag, bool on);
  void setWindowStateFlag(Qt::WindowState state, bool on);

  QPointer<QWidget> _view;
  QPointer<QWidget> _window;
  host::MethodChannel _events;
  // What App asked for; a window that is not resizable is pinned to its size.
  QSize _minimumSize;
  QSize _maximumSize;
  bool _resizable = true;
  // Flag changes re-create the native window; the hide and show they cause
  // are not the user's and are not reported.
  bool _quiet = false;
  GeometryWait _geometry;
};

}  // namespace qorvi::launcher

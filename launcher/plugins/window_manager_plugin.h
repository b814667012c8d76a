// The main window's frame: size, position, state and chrome, on the channel
// "window_manager", and the window's events sent to App on the channel
// "window_manager_events" as the call "onEvent" with {"eventName": name}:
// focus, blur, resize, move, minimize, restore, maximize, unmaximize,
// enter-full-screen, leave-full-screen, close, show, hide.
//
// Sizes and positions are logical pixels. A position is the top-left corner of
// the window's frame; a size is that of its content, the part App draws.
#pragma once

#include "plugin_host/method_channel.h"

#include <QObject>
#include <QPointer>
#include <QSize>

class QWidget;

namespace qorvi::host {
class PluginRegistrar;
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
  [[nodiscard]] QWidget* window() const;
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
};

}  // namespace qorvi::launcher

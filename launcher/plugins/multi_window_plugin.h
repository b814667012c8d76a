// The multi-window plug-in's engine side. In the main window's engine it owns
// the hub that starts sub-window processes and routes between them; in a
// sub-window's engine it serves the same channel over that window's endpoint.
//
// Channel "multi_window" (App → host): createWindow {arguments} → id;
// getAllSubWindowIds; windowId; description; show, hide, close, focus, center
// {windowId}; setFrame {windowId, left, top, width, height}; setSize
// {windowId, width, height}; setTitle {windowId, title}; control {windowId,
// op}; anyVisible; hideAll; showAll; invokeMethod {windowId, timeoutMs?} with the payload
// attached → the target's answer, attached; sendEvent {windowId} and
// broadcast, with the event attached. (Callers that attach nothing may pass
// "payload" or "event" as JSON and get JSON back.)
// Channel "multi_window_events" (host → App): onCall {from} with the payload
// attached, answered by App (attached, or JSON); onEvent {from} with the
// event attached; onWindowReady {windowId}; onWindowGone {windowId, reason}.
// Attached payloads are the window channel's (wc::Payload): this plug-in
// passes them between App and the channel without decoding them.
// Window ids are 64-bit. Failed window calls answer the error codes
// "peer_gone", "timeout", "no_such_window", "handler_error", "too_large" or
// "bad_payload".
#pragma once

#include "plugin_host/method_codec.h"

#include <QtGlobal>
#include <memory>

class QWidget;

namespace qorvi::host {
class PluginRegistrar;
class PluginRegistry;
class BinaryMessenger;
}  // namespace qorvi::host

namespace qorvi::wc {
class WindowHub;
class WindowEndpoint;
}  // namespace qorvi::wc

namespace qorvi::launcher {

class MultiWindowPlugin final {
public:
  using WindowCreatedHook = void (*)(host::PluginRegistry& registry, qint64 windowId);
  using WindowDestroyedHook = void (*)(qint64 windowId);

  // The main window's registration: creates the process's hub.
  static void registerWithRegistrar(host::PluginRegistrar* registrar);
  // A sub-window's engine: the channel served over this window's endpoint,
  // operations on the window itself applied to `window`. The channel lives as
  // long as the returned handle.
  [[nodiscard]] static std::shared_ptr<void> registerForSubWindow(host::BinaryMessenger& messenger,
                                                                  wc::WindowEndpoint& endpoint, QWidget* window);

  // Process-wide hooks, installed once by the main window.
  static void setWindowCreatedHook(WindowCreatedHook hook);
  static void setWindowDestroyedHook(WindowDestroyedHook hook);
  [[nodiscard]] static WindowCreatedHook windowCreatedHook();
  [[nodiscard]] static WindowDestroyedHook windowDestroyedHook();

  // The program sub-windows run as (default: this executable); set before the
  // main window registers its plug-ins.
  static void setSubWindowProgram(const QString& program);

  // The hub of this process, when it is the main window's.
  [[nodiscard]] static wc::WindowHub* hub();

  // Applies a window operation ("show", "hide", "close", "focus", "center",
  // "setFrame", "setSize", "setTitle", the size limits, "setResizable",
  // "setFullScreenable", "setAspectRatio") to a top-level widget.
  static bool applyWindowOperation(QWidget* window, const host::json& op);
};

}  // namespace qorvi::launcher

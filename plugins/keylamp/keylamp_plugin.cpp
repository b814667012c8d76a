#include "keylamp_plugin.h"

#include "plugin_host/method_channel.h"
#include "plugin_host/plugin_registry.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace {

// The display of Qt's own X connection, when the application runs on X11.
Display* x11Display() {
  auto* app = qGuiApp;
  if (app == nullptr) {
    return nullptr;
  }
  auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->display() : nullptr;
}

}  // namespace

void KeylampPlugin::registerWithRegistrar(qorvi::host::PluginRegistrar* registrar) {
  auto plugin = std::make_shared<KeylampPlugin>();
  auto channel = std::make_shared<qorvi::host::MethodChannel>(registrar->messenger(), QStringLiteral("keylamp"));
  channel->setMethodCallHandler(
      [plugin](const qorvi::host::MethodCall& call, const qorvi::host::MethodResult& result) {
        plugin->handleMethodCall(call, result);
      });
  registrar->keepAlive(plugin);
  registrar->keepAlive(channel);
}

void KeylampPlugin::handleMethodCall(const qorvi::host::MethodCall& call,
                                     const qorvi::host::MethodResult& result) const {
  // Exact comparison: "getcapslockstatus" is a different method.
  if (call.method == QLatin1String("getCapsLockStatus")) {
    result.success(capsLockOn());
  } else {
    result.notImplemented();
  }
}

bool KeylampPlugin::capsLockOn() {
  Display* display = x11Display();
  if (display == nullptr) {
    return false;
  }
  // The indicator is looked up by name: its bit position depends on the keymap.
  static const Atom capsLock = XInternAtom(display, "Caps Lock", False);
  Bool on = False;
  if (capsLock != None && XkbGetNamedIndicator(display, capsLock, nullptr, &on, nullptr, nullptr)) {
    return on == True;
  }
  // Keymaps without the named indicator: fall back to the lock modifier.
  XkbStateRec state{};
  if (XkbGetState(display, XkbUseCoreKbd, &state) == Success) {
    return (state.locked_mods & LockMask) != 0;
  }
  return false;
}

#include "launcher/generated_plugin_registrant.h"

#include "keylamp_plugin.h"
#include "launcher/plugins/application_installer_plugin.h"
#include "launcher/plugins/biometric_auth_plugin.h"
#include "launcher/plugins/connectivity_plugin.h"
#include "launcher/plugins/desktop_cursor_plugin.h"
#include "launcher/plugins/device_info_plugin.h"
#include "launcher/plugins/dock_badge_plugin.h"
#include "launcher/plugins/file_picker_plugin.h"
#include "launcher/plugins/file_selector_plugin.h"
#include "launcher/plugins/hot_keys_plugin.h"
#include "launcher/plugins/lottie_plugin.h"
#include "launcher/plugins/mac_address_plugin.h"
#include "launcher/plugins/multi_window_plugin.h"
#include "launcher/plugins/open_with_plugin.h"
#include "launcher/plugins/package_info_plugin.h"
#include "launcher/plugins/screen_retriever_plugin.h"
#include "launcher/plugins/shared_preferences_plugin.h"
#include "launcher/plugins/sqflite_plugin.h"
#include "launcher/plugins/url_launcher_plugin.h"
#include "launcher/plugins/webview_cef_plugin.h"
#include "launcher/plugins/window_manager_plugin.h"
#include "plugin_host/plugin_registry.h"

namespace qorvi::launcher {

namespace {

using RegisterFn = void (*)(host::PluginRegistrar*);

struct Entry {
  const char* key;
  RegisterFn registerWith;
};

// The main window's order.
constexpr Entry kMainWindowPlugins[] = {
    {"ApplicationInstallerPlugin", &ApplicationInstallerPlugin::registerWithRegistrar},
    {"WindowManagerPlugin", &WindowManagerPlugin::registerWithRegistrar},
    {"ConnectivityPlugin", &ConnectivityPlugin::registerWithRegistrar},
    {"MultiWindowPlugin", &MultiWindowPlugin::registerWithRegistrar},
    {"DeviceInfoPlugin", &DeviceInfoPlugin::registerWithRegistrar},
    {"FilePickerPlugin", &FilePickerPlugin::registerWithRegistrar},
    {"FileSelectorPlugin", &FileSelectorPlugin::registerWithRegistrar},
    {"DockBadgePlugin", &DockBadgePlugin::registerWithRegistrar},
    {"DesktopCursorPlugin", &DesktopCursorPlugin::registerWithRegistrar},
    {"MacAddressPlugin", &MacAddressPlugin::registerWithRegistrar},
    {"HotKeysPlugin", &HotKeysPlugin::registerWithRegistrar},
    {"KeylampPlugin", &KeylampPlugin::registerWithRegistrar},
    {"OpenWithPlugin", &OpenWithPlugin::registerWithRegistrar},
    {"PackageInfoPlugin", &PackageInfoPlugin::registerWithRegistrar},
    {"LottiePlugin", &LottiePlugin::registerWithRegistrar},
    {"ScreenRetrieverPlugin", &ScreenRetrieverPlugin::registerWithRegistrar},
    {"SharedPreferencesPlugin", &SharedPreferencesPlugin::registerWithRegistrar},
    {"SqflitePlugin", &SqflitePlugin::registerWithRegistrar},
    {"UrlLauncherPlugin", &UrlLauncherPlugin::registerWithRegistrar},
    {"WebviewCefPlugin", &WebviewCefPlugin::registerWithRegistrar},
    {"BiometricAuthPlugin", &BiometricAuthPlugin::registerWithRegistrar},
};

constexpr const char* kWebviewKey = "WebviewCefPlugin";

// A sub-window's order; the browser (null entry) is bound to the window id.
constexpr Entry kSubWindowPlugins[] = {
    {"ConnectivityPlugin", &ConnectivityPlugin::registerWithRegistrar},
    {"DockBadgePlugin", &DockBadgePlugin::registerWithRegistrar},
    {"MacAddressPlugin", &MacAddressPlugin::registerWithRegistrar},
    {"SharedPreferencesPlugin", &SharedPreferencesPlugin::registerWithRegistrar},
    {kWebviewKey, nullptr},
    {"UrlLauncherPlugin", &UrlLauncherPlugin::registerWithRegistrar},
    {"PackageInfoPlugin", &PackageInfoPlugin::registerWithRegistrar},
    {"DeviceInfoPlugin", &DeviceInfoPlugin::registerWithRegistrar},
    {"KeylampPlugin", &KeylampPlugin::registerWithRegistrar},
    {"HotKeysPlugin", &HotKeysPlugin::registerWithRegistrar},
    {"FileSelectorPlugin", &FileSelectorPlugin::registerWithRegistrar},
    {"ScreenRetrieverPlugin", &ScreenRetrieverPlugin::registerWithRegistrar},
    {"BiometricAuthPlugin", &BiometricAuthPlugin::registerWithRegistrar},
};

template <size_t N>
QStringList keysOf(const Entry (&entries)[N]) {
  QStringList keys;
  for (const Entry& e : entries) {
    keys << QString::fromLatin1(e.key);
  }
  return keys;
}

}  // namespace

void RegisterGeneratedPlugins(host::PluginRegistry& registry) {
  for (const Entry& e : kMainWindowPlugins) {
    e.registerWith(registry.registrarForPlugin(QString::fromLatin1(e.key)));
  }
}

void RegisterSubWindowPlugins(host::PluginRegistry& registry, qint64 windowId) {
  for (const Entry& e : kSubWindowPlugins) {
    host::PluginRegistrar* registrar = registry.registrarForPlugin(QString::fromLatin1(e.key));
    if (e.registerWith == nullptr) {
      WebviewCefPlugin::registerBySubWindow(registrar, windowId);
    } else {
      e.registerWith(registrar);
    }
  }
}

void UnregisterSubWindowPlugins(qint64 windowId) { WebviewCefPlugin::unregisterBySubWindow(windowId); }

void installSubWindowHooks() {
  MultiWindowPlugin::setWindowCreatedHook(&RegisterSubWindowPlugins);
  MultiWindowPlugin::setWindowDestroyedHook(&UnregisterSubWindowPlugins);
}

const QStringList& mainWindowPluginKeys() {
  static const QStringList keys = keysOf(kMainWindowPlugins);
  return keys;
}

const QStringList& subWindowPluginKeys() {
  static const QStringList keys = keysOf(kSubWindowPlugins);
  return keys;
}

}  // namespace qorvi::launcher

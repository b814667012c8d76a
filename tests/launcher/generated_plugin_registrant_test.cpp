// Which plug-ins each kind of engine gets, in which order, and the browser's
// binding to a sub-window's id.
#include "launcher/engine_view.h"
#include "launcher/generated_plugin_registrant.h"
#include "launcher/plugins/webview_cef_plugin.h"
#include "plugin_host/engine_messenger.h"
#include "plugin_host/method_channel.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using launcher::EngineView;

const QStringList kMainOrder = {
    "ApplicationInstallerPlugin", "WindowManagerPlugin", "ConnectivityPlugin", "MultiWindowPlugin",
    "DeviceInfoPlugin", "FilePickerPlugin", "FileSelectorPlugin", "DockBadgePlugin", "DesktopCursorPlugin",
    "MacAddressPlugin", "HotKeysPlugin", "KeylampPlugin", "OpenWithPlugin", "PackageInfoPlugin", "LottiePlugin",
    "ScreenRetrieverPlugin", "SharedPreferencesPlugin", "SqflitePlugin", "UrlLauncherPlugin", "WebviewCefPlugin",
    "BiometricAuthPlugin"};

const QStringList kSubOrder = {"ConnectivityPlugin", "DockBadgePlugin", "MacAddressPlugin",
                               "SharedPreferencesPlugin", "WebviewCefPlugin", "UrlLauncherPlugin",
                               "PackageInfoPlugin", "DeviceInfoPlugin", "KeylampPlugin", "HotKeysPlugin",
                               "FileSelectorPlugin", "ScreenRetrieverPlugin",
                               "BiometricAuthPlugin"};

qint64 boundId(EngineView& view) {
  host::EngineMessenger app(view.messenger().abi());
  host::MethodChannel channel(app, QStringLiteral("webview_cef"));
  host::MethodReply reply = QCoro::waitFor(channel.invoke(QStringLiteral("getBinding")));
  return reply.isSuccess() ? reply.value.value("windowId", qint64(-1)) : -1;
}

TEST(GeneratedPluginRegistrant, MainWindowGetsItsPluginsInOrder) {
  EngineView view;
  launcher::RegisterGeneratedPlugins(view.registry());
  EXPECT_EQ(view.registry().registeredKeys(), kMainOrder);
  EXPECT_EQ(launcher::mainWindowPluginKeys(), kMainOrder);
  EXPECT_EQ(boundId(view), 0);
}

TEST(GeneratedPluginRegistrant, SubWindowGetsItsPluginsInOrderBoundToItsId) {
  EngineView first;
  EngineView second;
  launcher::RegisterSubWindowPlugins(first.registry(), 41);
  launcher::RegisterSubWindowPlugins(second.registry(), 42);
  EXPECT_EQ(first.registry().registeredKeys(), kSubOrder);
  EXPECT_EQ(second.registry().registeredKeys(), kSubOrder);
  for (const char* absent : {"ApplicationInstallerPlugin", "WindowManagerPlugin", "MultiWindowPlugin",
                             "FilePickerPlugin", "DesktopCursorPlugin", "OpenWithPlugin", "LottiePlugin",
                             "SqflitePlugin"}) {
    EXPECT_FALSE(first.registry().hasPlugin(QString::fromLatin1(absent))) << absent;
  }
  // Two sub-windows at once: separate registrations, each bound to its own id.
  EXPECT_EQ(boundId(first), 41);
  EXPECT_EQ(boundId(second), 42);
  EXPECT_TRUE(launcher::WebviewCefPlugin::boundWindowIds().contains(41));
  EXPECT_TRUE(launcher::WebviewCefPlugin::boundWindowIds().contains(42));
}

TEST(GeneratedPluginRegistrant, DestroyingReleasesOnlyThatWindowOnce) {
  EngineView view;
  launcher::RegisterSubWindowPlugins(view.registry(), 51);
  EngineView other;
  launcher::RegisterSubWindowPlugins(other.registry(), 52);
  QDir().mkpath(launcher::WebviewCefPlugin::storagePathFor(51));

  launcher::UnregisterSubWindowPlugins(51);
  EXPECT_FALSE(launcher::WebviewCefPlugin::boundWindowIds().contains(51));
  EXPECT_TRUE(launcher::WebviewCefPlugin::boundWindowIds().contains(52));
  EXPECT_FALSE(QDir(launcher::WebviewCefPlugin::storagePathFor(51)).exists());
  EXPECT_FALSE(launcher::WebviewCefPlugin::unregisterBySubWindow(51));
  EXPECT_TRUE(launcher::WebviewCefPlugin::unregisterBySubWindow(52));
}

}  // namespace

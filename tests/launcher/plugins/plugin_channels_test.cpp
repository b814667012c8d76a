// Every plug-in of the engine on its channel, registered as the launcher does.
#include "launcher/plugins/application_installer_plugin.h"
#include "launcher/plugins/connectivity_plugin.h"
#include "launcher/plugins/desktop_cursor_plugin.h"
#include "launcher/plugins/device_info_plugin.h"
#include "launcher/plugins/dock_badge_plugin.h"
#include "launcher/plugins/file_picker_plugin.h"
#include "launcher/plugins/file_selector_plugin.h"
#include "launcher/plugins/lottie_plugin.h"
#include "launcher/plugins/mac_address_plugin.h"
#include "launcher/plugins/open_with_plugin.h"
#include "launcher/plugins/package_info_plugin.h"
#include "launcher/plugins/screen_retriever_plugin.h"
#include "launcher/plugins/shared_preferences_plugin.h"
#include "launcher/plugins/sqflite_plugin.h"
#include "launcher/plugins/url_launcher_plugin.h"
#include "launcher/plugins/window_manager_plugin.h"

#include "plugin_fixture.h"
#include "support/test_support.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

using namespace qorvi::launcher;
using namespace qorvi::launcher::test;

namespace {

class PluginChannelsTest : public ::testing::Test {
protected:
  PluginChannelsTest() {
    engine.add<ApplicationInstallerPlugin>("ApplicationInstallerPlugin");
    engine.add<WindowManagerPlugin>("WindowManagerPlugin");
    engine.add<ConnectivityPlugin>("ConnectivityPlugin");
    engine.add<DeviceInfoPlugin>("DeviceInfoPlugin");
    engine.add<FilePickerPlugin>("FilePickerPlugin");
    engine.add<FileSelectorPlugin>("FileSelectorPlugin");
    engine.add<DockBadgePlugin>("DockBadgePlugin");
    engine.add<DesktopCursorPlugin>("DesktopCursorPlugin");
    engine.add<MacAddressPlugin>("MacAddressPlugin");
    engine.add<OpenWithPlugin>("OpenWithPlugin", [](const QUrl&) { return false; });
    engine.add<PackageInfoPlugin>("PackageInfoPlugin");
    engine.add<LottiePlugin>("LottiePlugin");
    engine.add<ScreenRetrieverPlugin>("ScreenRetrieverPlugin");
    engine.add<UrlLauncherPlugin>("UrlLauncherPlugin", [](const QUrl&) { return false; });
    engine.add<SqflitePlugin>("SqflitePlugin", dir.path());
    engine.add<SharedPreferencesPlugin>("SharedPreferencesPlugin", dir.file(QStringLiteral("preferences.db")));
  }

  qorvi::test::TempDir dir;
  Engine engine;
};

TEST_F(PluginChannelsTest, UnknownMethodsAreNotImplementedOnEveryChannel) {
  for (const char* channel : {"app_installer", "window_manager", "connectivity", "device_info", "file_picker",
                              "file_selector", "desktop_cursor", "mac_address", "open_with", "package_info", "lottie",
                              "screen_retriever", "url_launcher", "sqflite", "shared_preferences"}) {
    // Names are matched exactly.
    for (const char* method : {"noSuchMethod", "", "GETALL", "show "}) {
      for (const json& args : {json(nullptr), json::object(), json::array({1, 2}), json("text")}) {
        EXPECT_EQ(engine.call(QString::fromLatin1(channel), QString::fromLatin1(method), args).kind,
                  MethodReply::Kind::NotImplemented)
            << channel << " " << method << " " << args.dump();
      }
    }
  }
}

TEST_F(PluginChannelsTest, TheChannelsWithNothingToDoOnLinux) {
  EXPECT_EQ(engine.call(QStringLiteral("app_installer"), QStringLiteral("install"), json{{"path", "/tmp/x"}}).kind,
            MethodReply::Kind::NotImplemented);
  EXPECT_EQ(engine.call(QStringLiteral("lottie"), QStringLiteral("load")).kind, MethodReply::Kind::NotImplemented);
  for (const char* method : {"setBadge", "removeBadge", "anything"}) {
    const MethodReply reply = engine.call(QStringLiteral("dock_badge"), QString::fromLatin1(method), json{{"count", 3}});
    EXPECT_TRUE(reply.isSuccess()) << method;
    EXPECT_TRUE(reply.value.is_null()) << method;
  }
}

TEST_F(PluginChannelsTest, ScreensAreDescribedInLogicalPixels) {
  const QScreen* primary = QGuiApplication::primaryScreen();
  ASSERT_NE(primary, nullptr);
  const json display = engine.call(QStringLiteral("screen_retriever"), QStringLiteral("getPrimaryDisplay")).value;
  EXPECT_EQ(display["id"], primary->name().toStdString());
  EXPECT_EQ(display["size"], (json{{"width", primary->size().width()}, {"height", primary->size().height()}}));
  EXPECT_EQ(display["visibleSize"]["width"], primary->availableGeometry().width());
  EXPECT_EQ(display["scaleFactor"], primary->devicePixelRatio());

  const json all = engine.call(QStringLiteral("screen_retriever"), QStringLiteral("getAllDisplays")).value;
  ASSERT_TRUE(all["displays"].is_array());
  EXPECT_EQ(all["displays"].size(), size_t(QGuiApplication::screens().size()));
  const json point = engine.call(QStringLiteral("screen_retriever"), QStringLiteral("getCursorScreenPoint")).value;
  EXPECT_TRUE(point["x"].is_number() && point["y"].is_number());
}

}  // namespace

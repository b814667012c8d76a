// App's cursor client against an engine with the launcher's cursor plug-in.
#include "desktop_cursor/desktop_cursor.h"
#include "async/blocking_wait.h"
#include "launcher/plugins/desktop_cursor_plugin.h"
#include "plugin_host/engine_messenger.h"
#include "plugin_host/host_messenger.h"
#include "plugin_host/method_channel.h"
#include "plugin_host/plugin_registry.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using namespace qorvi::desktop_cursor;

struct Engine {
  QWidget view;
  host::HostMessenger host{&view};
  host::PluginRegistry registry{host.pluginSide(), &view};
  host::EngineMessenger app{host.abi()};
};

TEST(DesktopCursor, ActivatingASessionShowsItsShapeOnTheView) {
  Engine engine;
  launcher::DesktopCursorPlugin::registerWithRegistrar(
      engine.registry.registrarForPlugin(QStringLiteral("DesktopCursorPlugin")));
  DesktopCursorPlatform::setInstance(std::make_unique<MethodChannelDesktopCursor>(engine.app));

  const DesktopCursorSession session = DesktopCursor(QStringLiteral("resizeUpRightDownLeft")).createSession(3);
  EXPECT_EQ(session.device(), 3);
  const ActivateResult done = async::blockingWait(session.activate());
  EXPECT_TRUE(done.ok());
  EXPECT_EQ(engine.view.cursor().shape(), Qt::SizeBDiagCursor);
  EXPECT_TRUE(async::blockingWait(DesktopCursor(QStringLiteral("resizeUpLeftDownRight")).createSession(3).activate()).ok());
  EXPECT_EQ(engine.view.cursor().shape(), Qt::SizeFDiagCursor);

  const ActivateResult unknown = async::blockingWait(DesktopCursor(QStringLiteral("spiral")).createSession(3).activate());
  ASSERT_FALSE(unknown.ok());
  EXPECT_EQ(unknown.error->code, QStringLiteral("bad_args"));
  DesktopCursorPlatform::setInstance(nullptr);
}

TEST(DesktopCursor, SendsTheDeviceAndKind) {
  Engine engine;
  host::MethodChannel native(engine.host.pluginSide(), QStringLiteral("desktop_cursor"));
  host::json seen;
  native.setMethodCallHandler([&](const host::MethodCall& call, const host::MethodResult& r) {
    seen = call.arguments;
    EXPECT_EQ(call.method, QStringLiteral("activateCursor"));
    r.success();
  });
  MethodChannelDesktopCursor platform(engine.app);
  EXPECT_TRUE(async::blockingWait(platform.activateCursor(7, QStringLiteral("click"))).ok());
  EXPECT_EQ(seen, (host::json{{"device", 7}, {"kind", "click"}}));
}

TEST(DesktopCursor, AMissingPluginFailsWithTheChannelsError) {
  Engine engine;
  MethodChannelDesktopCursor platform(engine.app);
  const ActivateResult r = async::blockingWait(platform.activateCursor(1, QStringLiteral("basic")));
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error->code, QStringLiteral("not_implemented"));
}

}  // namespace

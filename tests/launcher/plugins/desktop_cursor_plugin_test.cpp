#include "launcher/plugins/desktop_cursor_plugin.h"

#include "plugin_fixture.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

using namespace qorvi::launcher;
using namespace qorvi::launcher::test;

namespace {

TEST(DesktopCursorPluginTest, SetsTheViewsCursorOnly) {
  Engine engine;
  engine.add<DesktopCursorPlugin>("DesktopCursorPlugin");
  auto call = [&](const char* method, json args = nullptr) {
    return engine.call(QStringLiteral("desktop_cursor"), QString::fromLatin1(method), std::move(args));
  };

  ASSERT_TRUE(call("activateCursor", json{{"device", 0}, {"kind", "resizeUpRightDownLeft"}}).isSuccess());
  EXPECT_EQ(engine.view->cursor().shape(), Qt::SizeBDiagCursor);
  ASSERT_TRUE(call("setCursor", json{{"kind", "click"}}).isSuccess());
  EXPECT_EQ(engine.view->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_FALSE(engine.window->testAttribute(Qt::WA_SetCursor));
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

  // An unknown kind is refused and leaves the cursor as it was.
  const MethodReply bad = call("activateCursor", json{{"device", 0}, {"kind", "sparkles"}});
  EXPECT_EQ(bad.code, QStringLiteral("bad_args"));
  EXPECT_EQ(call("setCursor", json{{"kind", 3}}).code, QStringLiteral("bad_args"));
  EXPECT_EQ(engine.view->cursor().shape(), Qt::PointingHandCursor);

  ASSERT_TRUE(call("activateCursor", json{{"device", 0}, {"kind", "defer"}}).isSuccess());
  EXPECT_FALSE(engine.view->testAttribute(Qt::WA_SetCursor));
  call("setCursor", json{{"kind", "text"}});
  ASSERT_TRUE(call("resetCursor").isSuccess());
  EXPECT_FALSE(engine.view->testAttribute(Qt::WA_SetCursor));
}

}  // namespace

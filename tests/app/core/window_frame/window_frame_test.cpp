#include "app/core/window_frame.h"

#include "frame_fixture.h"
#include "launcher/plugins/plugin_channel.h"

#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace qorvi::core {
namespace {

using async::blockingWait;
using test::FrameFixture;

using WindowFrameTest = FrameFixture;

TEST_F(WindowFrameTest, ShowCompletesWithTheWindowOnScreen) {
  ASSERT_FALSE(window().isVisible());
  ASSERT_TRUE(blockingWait(frame.show()).ok());
  EXPECT_TRUE(window().isVisible());
  EXPECT_TRUE(window().windowHandle()->isExposed());

  ASSERT_TRUE(blockingWait(frame.hide()).ok());
  EXPECT_FALSE(window().isVisible());
}

// Once the call completes the window has the limits and the size, and the
// window system has reported that size: nothing need wait after it.
TEST_F(WindowFrameTest, SizeLimitsAreInPlaceWhenTheCallCompletes) {
  showWindow();
  const struct {
    const char* name;
    QSize minimum, maximum, size;
    QSize expected;
  } cases[] = {
      {"within the limits", {500, 300}, {900, 700}, {800, 600}, {800, 600}},
      {"bounded by the maximum", {500, 300}, {900, 700}, {1200, 1000}, {900, 700}},
      {"no change", {500, 300}, {900, 700}, {900, 700}, {900, 700}},
      {"raised by the minimum", {820, 640}, {900, 700}, {600, 400}, {820, 640}},
      {"fixed", {704, 428}, {704, 428}, {704, 428}, {704, 428}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(blockingWait(frame.setSizeLimits(c.minimum, c.maximum, c.size)).ok());
    EXPECT_EQ(window().minimumSize(), c.minimum);
    EXPECT_EQ(window().maximumSize(), c.maximum);
    EXPECT_EQ(window().size(), c.expected);
    EXPECT_EQ(reported.size(), c.expected);
  }
}

TEST_F(WindowFrameTest, CentredWhenCenterCompletes) {
  showWindow();
  ASSERT_TRUE(blockingWait(frame.setSize(QSize(640, 400))).ok());
  ASSERT_TRUE(blockingWait(frame.center()).ok());
  EXPECT_LE(offCentre().manhattanLength(), 1);
  EXPECT_EQ(reported, window().geometry());

  // Centring a centred window changes nothing and still completes.
  ASSERT_TRUE(blockingWait(frame.center()).ok());
  EXPECT_LE(offCentre().manhattanLength(), 1);
}

TEST_F(WindowFrameTest, AFixedWindowKeepsItsSizeUntilAppChangesIt) {
  showWindow();
  ASSERT_TRUE(blockingWait(frame.setSize(QSize(704, 428))).ok());
  ASSERT_TRUE(blockingWait(frame.setResizable(false)).ok());
  EXPECT_EQ(window().minimumSize(), QSize(704, 428));
  EXPECT_EQ(window().maximumSize(), QSize(704, 428));

  ASSERT_TRUE(blockingWait(frame.setSize(QSize(720, 440))).ok());
  EXPECT_EQ(window().size(), QSize(720, 440));
  EXPECT_EQ(reported.size(), QSize(720, 440));
  ASSERT_TRUE(blockingWait(frame.setResizable(true)).ok());
  EXPECT_NE(window().minimumSize(), window().maximumSize());
}

TEST_F(WindowFrameTest, TitleAndReadiness) {
  ASSERT_TRUE(blockingWait(frame.setTitle(QStringLiteral("宏川证券国际"))).ok());
  EXPECT_EQ(window().windowTitle(), QStringLiteral("宏川证券国际"));
  EXPECT_TRUE(blockingWait(frame.waitUntilReadyToShow()).ok());
}

TEST_F(WindowFrameTest, BadSizesComeBackAsFailures) {
  const FrameResult result = blockingWait(frame.setSizeLimits(QSize(300, 200), QSize(900, 700), QSize(0, 400)));
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().code, QStringLiteral("bad_args"));
  // The calls before the bad one still took effect.
  EXPECT_EQ(window().minimumSize(), QSize(300, 200));
}

TEST(WindowFrameWithoutWindow, EveryCallFails) {
  launcher::test::Engine engine;
  host::PluginRegistrar* registrar = engine.registry.registrarForPlugin(QStringLiteral("WindowManagerPlugin"));
  launcher::bindChannel(registrar, QStringLiteral("window_manager"),
                        std::make_shared<launcher::WindowManagerPlugin>(nullptr, registrar->messenger()));
  WindowFrame frame(engine.app);
  const FrameResult results[] = {
      blockingWait(frame.show()),
      blockingWait(frame.setSizeLimits(QSize(704, 428), QSize(704, 428), QSize(704, 428))),
      blockingWait(frame.center()),
  };
  for (const FrameResult& result : results) {
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().code, QStringLiteral("no_window"));
  }
}

// A frame may go before the answers to its calls arrive.
TEST_F(WindowFrameTest, CallsOutliveTheirFrame) {
  QCoro::Task<FrameResult> shown = [this] {
    WindowFrame shortLived(engine.app);
    return shortLived.show();
  }();
  EXPECT_TRUE(blockingWait(std::move(shown)).ok());
  EXPECT_TRUE(window().isVisible());
}

}  // namespace
}  // namespace qorvi::core

namespace qorvi::core {
namespace {

// The title strip's double click: maximised, then restored; an unknown resize
// edge is a failure.
TEST_F(WindowFrameTest, ToggleMaximizedAlternatesAndResizingNeedsAKnownEdge) {
  showWindow();
  ASSERT_FALSE(window().isMaximized());
  ASSERT_TRUE(blockingWait(frame.toggleMaximized()).ok());
  EXPECT_TRUE(QTest::qWaitFor([&] { return window().isMaximized(); }, 5000));
  ASSERT_TRUE(blockingWait(frame.toggleMaximized()).ok());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !window().isMaximized(); }, 5000));

  EXPECT_FALSE(blockingWait(frame.startResizing(QStringLiteral("middle"))).ok());
  EXPECT_TRUE(blockingWait(frame.startResizing(QStringLiteral("bottomRight"))).ok());
}

}  // namespace
}  // namespace qorvi::core

#include "app/module/utils/window_util.h"

#include "async/blocking_wait.h"
#include "clock/fake_clock.h"
#include "plugin_host/method_codec.h"

#include <gtest/gtest.h>

namespace qorvi::module {
namespace {

using std::chrono::milliseconds;

// The window-frame plug-in's side: records each call as "method" or
// "method WxH" and answers at once, with an error for the methods told to fail.
class FrameRecorder final : public host::BinaryMessenger {
public:
  QStringList calls;
  QStringList failing;

  void send(const QString& channel, const QByteArray& message, Reply reply) override {
    EXPECT_EQ(channel, "window_manager");
    const auto call = host::codec::decodeCall(message);
    ASSERT_TRUE(call.has_value());
    QString line = call->method;
    const host::json& a = call->arguments;
    if (a.is_object() && a.contains("width")) {
      line += QStringLiteral(" %1x%2").arg(a["width"].get<int>()).arg(a["height"].get<int>());
    }
    if (a.is_object() && a.contains("isResizable")) {
      line += a["isResizable"].get<bool>() ? QStringLiteral(" on") : QStringLiteral(" off");
    }
    calls << line;
    reply(host::codec::encodeReply(failing.contains(call->method)
                                       ? host::MethodReply::error(QStringLiteral("failed"), QStringLiteral("refused"))
                                       : host::MethodReply::success(nullptr)));
  }
  void setMessageHandler(const QString&, Handler) override {}
};

struct Fixture : ::testing::Test {
  FrameRecorder plugin;
  core::WindowFrame frame{plugin};
  clock::FakeClock clock;
  std::optional<Display> display = Display{QSize(2560, 1600), QSize(2560, 1440)};
  WindowUtil util{frame, clock, [this] { return display; }};
};

using WindowUtilTest = Fixture;

TEST(WindowSizes, FollowThePrimaryDisplay) {
  const struct {
    const char* name;
    std::optional<Display> display;
    QSize size, minimum;
  } cases[] = {
      {"visible 1280x800", Display{QSize(1280, 900), QSize(1280, 800)}, QSize(1280, 800), QSize(1280, 800)},
      {"visible 2560x1440", Display{QSize(2560, 1600), QSize(2560, 1440)}, QSize(1440, 860), QSize(1350, 832)},
      {"no visible size", Display{QSize(1366, 768), std::nullopt}, QSize(1366, 768), QSize(1350, 768)},
      {"no display", std::nullopt, QSize(1440, 860), QSize(1350, 832)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const LoggedInSizes s = loggedInSizes(c.display);
    EXPECT_EQ(s.size, c.size);
    EXPECT_EQ(s.minimum, c.minimum);
  }
}

TEST_F(WindowUtilTest, SignedOutLayoutAtStartUpThenNeverAgain) {
  QCoro::Task<WindowResult> task = util.setWindowUnLogin();
  EXPECT_EQ(plugin.calls, (QStringList{"setMinimumSize 704x428", "setMaximumSize 704x428", "setSize 704x428"}));
  clock.advance(milliseconds(100));
  EXPECT_TRUE(async::blockingWait(std::move(task)).ok());
  EXPECT_EQ(plugin.calls.mid(3), (QStringList{"waitUntilReadyToShow", "center", "setResizable off"}));
  EXPECT_EQ(util.layout(), WindowUtil::Layout::loggedOut);

  plugin.calls.clear();
  EXPECT_TRUE(async::blockingWait(util.setWindowUnLogin()).ok());
  EXPECT_TRUE(plugin.calls.isEmpty());
}

TEST_F(WindowUtilTest, SignedInLayoutStepByStep) {
  QCoro::Task<WindowResult> task = util.setWindowLogin();
  EXPECT_EQ(plugin.calls, QStringList{"hide"});
  clock.advance(milliseconds(199));
  EXPECT_EQ(plugin.calls.size(), 1);
  clock.advance(milliseconds(1));
  EXPECT_EQ(plugin.calls.mid(1), (QStringList{"setMinimumSize 1350x832", "setMaximumSize 3000x3000",
                                              "setSize 1439x860", "setResizable on"}));
  EXPECT_EQ(util.layout(), WindowUtil::Layout::loggedIn);
  clock.advance(milliseconds(100));
  EXPECT_EQ(plugin.calls.mid(5), (QStringList{"waitUntilReadyToShow", "center"}));
  clock.advance(milliseconds(500));
  EXPECT_TRUE(async::blockingWait(std::move(task)).ok());
  EXPECT_EQ(plugin.calls.mid(7), (QStringList{"show", "setSize 1440x860"}));

  // A second call does nothing; the display was read once.
  display = Display{QSize(800, 600), QSize(800, 600)};
  plugin.calls.clear();
  EXPECT_TRUE(async::blockingWait(util.setWindowLogin()).ok());
  EXPECT_TRUE(plugin.calls.isEmpty());

  // Back to signed out, then in again: the remembered sizes apply.
  QCoro::Task<WindowResult> out = util.setWindowUnLogin();
  clock.advance(milliseconds(100));
  ASSERT_TRUE(async::blockingWait(std::move(out)).ok());
  plugin.calls.clear();
  QCoro::Task<WindowResult> in = util.setWindowLogin();
  clock.advance(milliseconds(800));
  ASSERT_TRUE(async::blockingWait(std::move(in)).ok());
  EXPECT_TRUE(plugin.calls.contains("setSize 1440x860"));
}

TEST_F(WindowUtilTest, AFailingStepLeavesTheWindowShownAtTheSignedInSize) {
  plugin.failing << "center";
  QCoro::Task<WindowResult> task = util.setWindowLogin();
  clock.advance(milliseconds(300));
  const WindowResult result = async::blockingWait(std::move(task));
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().message, "refused");
  EXPECT_EQ(plugin.calls.mid(7), (QStringList{"show", "setSize 1440x860"}));
  EXPECT_EQ(util.layout(), WindowUtil::Layout::loggedIn);  // as far as it got
  EXPECT_EQ(clock.pendingTimers(), 0u);
}

TEST_F(WindowUtilTest, AFailingSizeCallStillShowsTheWindow) {
  display = Display{QSize(1280, 800), QSize(1280, 800)};
  plugin.failing << "setMinimumSize";
  QCoro::Task<WindowResult> task = util.setWindowLogin();
  clock.advance(milliseconds(200));
  ASSERT_FALSE(async::blockingWait(std::move(task)).ok());
  // The sizes were worked out before the failing call.
  EXPECT_EQ(plugin.calls.mid(4), (QStringList{"show", "setSize 1280x800"}));
  EXPECT_EQ(util.layout(), WindowUtil::Layout::unset);
}

}  // namespace
}  // namespace qorvi::module

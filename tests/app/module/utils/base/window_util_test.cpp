#include "app/module/utils/base/window_util.h"

#include "async/blocking_wait.h"
#include "plugin_host/method_codec.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace qorvi::module {
namespace {

// The window-frame plug-in's side: records each call as "method" or
// "method WxH", and answers it at once or, while `holding`, when told to,
// with an error for the methods told to fail.
class FrameRecorder final : public host::BinaryMessenger {
public:
  QStringList calls;
  QStringList failing;
  bool holding = false;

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
    _held.push_back({call->method, std::move(reply)});
    if (!holding) {
      answerHeld();
    }
  }
  void setMessageHandler(const QString&, Handler) override {}

  // Answers the calls held so far, oldest first, and lets their awaiters run.
  void answerHeld() {
    auto held = std::exchange(_held, {});
    for (auto& [method, reply] : held) {
      reply(host::codec::encodeReply(failing.contains(method)
                                         ? host::MethodReply::error(QStringLiteral("failed"), QStringLiteral("refused"))
                                         : host::MethodReply::success(nullptr)));
    }
    qorvi::test::drainEvents();
  }

private:
  std::vector<std::pair<QString, Reply>> _held;
};

struct Fixture : ::testing::Test {
  FrameRecorder plugin;
  core::WindowFrame frame{plugin};
  std::optional<Display> display = Display{QSize(2560, 1600), QSize(2560, 1440)};
  WindowUtil util{frame, [this] { return display; }};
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
  EXPECT_TRUE(async::blockingWait(util.setWindowUnLogin()).ok());
  EXPECT_EQ(plugin.calls, (QStringList{"setMinimumSize 704x428", "setMaximumSize 704x428", "setSize 704x428",
                                       "waitUntilReadyToShow", "center", "setResizable off"}));
  EXPECT_EQ(util.layout(), WindowUtil::Layout::loggedOut);

  plugin.calls.clear();
  EXPECT_TRUE(async::blockingWait(util.setWindowUnLogin()).ok());
  EXPECT_TRUE(plugin.calls.isEmpty());
}

// Each step goes out once the window has answered the one before: nothing is
// centred or shown while the window may still have its old size.
TEST_F(WindowUtilTest, SignedInLayoutStepByStepAsTheWindowAnswers) {
  plugin.holding = true;
  QCoro::Task<WindowResult> task = util.setWindowLogin();
  const QStringList steps[] = {
      {"hide"},
      {"setMinimumSize 1350x832", "setMaximumSize 3000x3000", "setSize 1439x860"},
      {"setResizable on"},
      {"waitUntilReadyToShow"},
      {"center"},
      {"show", "setSize 1440x860"},
  };
  qsizetype sent = 0;
  for (const QStringList& step : steps) {
    EXPECT_EQ(plugin.calls.mid(sent), step);
    sent = plugin.calls.size();
    if (step.first() == "waitUntilReadyToShow") {
      EXPECT_EQ(util.layout(), WindowUtil::Layout::loggedIn);
    }
    plugin.answerHeld();
  }
  EXPECT_EQ(plugin.calls.size(), sent);
  EXPECT_TRUE(async::blockingWait(std::move(task)).ok());

  // A second call does nothing; the display was read once.
  plugin.holding = false;
  display = Display{QSize(800, 600), QSize(800, 600)};
  plugin.calls.clear();
  EXPECT_TRUE(async::blockingWait(util.setWindowLogin()).ok());
  EXPECT_TRUE(plugin.calls.isEmpty());

  // Back to signed out, then in again: the remembered sizes apply.
  ASSERT_TRUE(async::blockingWait(util.setWindowUnLogin()).ok());
  plugin.calls.clear();
  ASSERT_TRUE(async::blockingWait(util.setWindowLogin()).ok());
  EXPECT_TRUE(plugin.calls.contains("setSize 1440x860"));
}

TEST_F(WindowUtilTest, SignedOutLayoutCentresOnlyOnceSized) {
  plugin.holding = true;
  QCoro::Task<WindowResult> task = util.setWindowUnLogin();
  EXPECT_EQ(plugin.calls.size(), 3);
  plugin.answerHeld();
  EXPECT_EQ(plugin.calls.mid(3), QStringList{"waitUntilReadyToShow"});
  plugin.answerHeld();
  EXPECT_EQ(plugin.calls.mid(4), QStringList{"center"});
  EXPECT_EQ(util.layout(), WindowUtil::Layout::unset);
  plugin.answerHeld();
  plugin.answerHeld();
  EXPECT_TRUE(async::blockingWait(std::move(task)).ok());
  EXPECT_EQ(plugin.calls.mid(5), QStringList{"setResizable off"});
  EXPECT_EQ(util.layout(), WindowUtil::Layout::loggedOut);
}

TEST_F(WindowUtilTest, AFailingStepLeavesTheWindowShownAtTheSignedInSize) {
  plugin.failing << "center";
  const WindowResult result = async::blockingWait(util.setWindowLogin());
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().message, "refused");
  EXPECT_EQ(plugin.calls.mid(7), (QStringList{"show", "setSize 1440x860"}));
  EXPECT_EQ(util.layout(), WindowUtil::Layout::loggedIn);  // as far as it got
}

TEST_F(WindowUtilTest, AFailingSizeCallStillShowsTheWindow) {
  display = Display{QSize(1280, 800), QSize(1280, 800)};
  plugin.failing << "setMinimumSize";
  ASSERT_FALSE(async::blockingWait(util.setWindowLogin()).ok());
  // The sizes were worked out before the failing call.
  EXPECT_EQ(plugin.calls.mid(4), (QStringList{"show", "setSize 1280x800"}));
  EXPECT_EQ(util.layout(), WindowUtil::Layout::unset);
}

TEST_F(WindowUtilTest, AFailingShowIsPassedOn) {
  plugin.failing << "show";
  const WindowResult result = async::blockingWait(util.setWindowLogin());
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(plugin.calls.mid(7), (QStringList{"show", "setSize 1440x860"}));
  EXPECT_EQ(util.layout(), WindowUtil::Layout::loggedIn);
}

}  // namespace
}  // namespace qorvi::module

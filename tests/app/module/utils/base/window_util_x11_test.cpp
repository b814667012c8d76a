// The two layouts on a real X11 window, through the launcher's window-frame
// plug-in: each ends with the window as the layout table gives it.
#include "app/module/utils/base/window_util.h"

#include "app/core/window_frame/frame_fixture.h"
#include "plugin_host/method_codec.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace qorvi::module {
namespace {

using async::blockingWait;

struct WindowUtilX11Test : qorvi::test::FrameFixture {
  // The window system reports each step's frame on its own time: a report of
  // an earlier step can still come in after the last one was applied, and
  // the last one's report follows it. The frame is judged once both agree.
  void settleAt(QSize size) {
    qorvi::test::waitUntil([&] { return window().size() == size && reported.size() == size; }, 5000);
  }
  void expectLayout(QSize size, QSize minimum, QSize maximum) {
    settleAt(size);
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(window().size(), size);
    EXPECT_EQ(reported.size(), size);
    EXPECT_EQ(window().minimumSize(), minimum);
    EXPECT_EQ(window().maximumSize(), maximum);
    // The login layout centres the window one point narrower than it ends.
    EXPECT_LE(offCentre().manhattanLength(), 1);
  }
};

TEST_F(WindowUtilX11Test, SignedOutAtStartUpThenSignedInThenOutAgain) {
  WindowUtil util(frame);
  // Start-up: the layout is applied before the window is first shown.
  ASSERT_TRUE(blockingWait(util.setWindowUnLogin()).ok());
  showWindow();
  expectLayout(QSize(704, 428), QSize(704, 428), QSize(704, 428));
  EXPECT_EQ(util.layout(), WindowUtil::Layout::loggedOut);

  // Xvfb's screen is 1920 × 1080 with no panels: the default sizes fit.
  ASSERT_TRUE(blockingWait(util.setWindowLogin()).ok());
  expectLayout(QSize(1440, 860), QSize(1350, 832), QSize(3000, 3000));
  EXPECT_EQ(util.layout(), WindowUtil::Layout::loggedIn);

  ASSERT_TRUE(blockingWait(util.setWindowUnLogin()).ok());
  expectLayout(QSize(704, 428), QSize(704, 428), QSize(704, 428));
  EXPECT_EQ(util.layout(), WindowUtil::Layout::loggedOut);
}

TEST_F(WindowUtilX11Test, SignedInSizesFollowTheDisplay) {
  showWindow();
  const struct {
    const char* name;
    std::optional<Display> display;
    QSize size, minimum;
  } cases[] = {
      {"small display", Display{QSize(1280, 900), QSize(1280, 800)}, QSize(1280, 800), QSize(1280, 800)},
      {"large display", Display{QSize(2560, 1600), QSize(2560, 1440)}, QSize(1440, 860), QSize(1350, 832)},
      {"no display", std::nullopt, QSize(1440, 860), QSize(1350, 832)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WindowUtil util(frame, [&c] { return c.display; });
    ASSERT_TRUE(blockingWait(util.setWindowUnLogin()).ok());
    ASSERT_TRUE(blockingWait(util.setWindowLogin()).ok());
    expectLayout(c.size, c.minimum, WindowUtil::kLoggedInMaximum);
  }
}

// Passes App's calls to the plug-in, failing the one method told to fail.
class FailingOne final : public host::BinaryMessenger {
public:
  FailingOne(host::BinaryMessenger& inner, QString method) : _inner(&inner), _method(std::move(method)) {}

  void send(const QString& channel, const QByteArray& message, Reply reply) override {
    const auto call = host::codec::decodeCall(message);
    if (call && call->method == _method) {
      reply(host::codec::encodeReply(host::MethodReply::error(QStringLiteral("failed"), QStringLiteral("refused"))));
      return;
    }
    _inner->send(channel, message, std::move(reply));
  }
  void setMessageHandler(const QString& channel, Handler handler) override {
    _inner->setMessageHandler(channel, std::move(handler));
  }

private:
  host::BinaryMessenger* _inner;
  QString _method;
};

TEST_F(WindowUtilX11Test, AFailedStepLeavesTheWindowShownAtTheSignedInSize) {
  showWindow();
  for (const char* failing : {"center", "setResizable", "setMaximumSize"}) {
    SCOPED_TRACE(failing);
    FailingOne messenger(engine.app, QString::fromLatin1(failing));
    core::WindowFrame failingFrame(messenger);
    WindowUtil util(failingFrame, [] { return std::optional<Display>(Display{QSize(1366, 768), std::nullopt}); });
    const WindowResult result = blockingWait(util.setWindowLogin());
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().message, QStringLiteral("refused"));
    settleAt(QSize(1366, 768));
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(window().size(), QSize(1366, 768));
    EXPECT_EQ(reported.size(), QSize(1366, 768));
    // Put back for the next case.
    ASSERT_TRUE(blockingWait(frame.setSizeLimits(QSize(704, 428), WindowUtil::kLoggedInMaximum, QSize(704, 428))).ok());
    ASSERT_TRUE(blockingWait(frame.setResizable(true)).ok());
  }
}

}  // namespace
}  // namespace qorvi::module

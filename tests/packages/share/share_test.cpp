#include "async/blocking_wait.h"
#include "share/share.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using namespace qorvi::share;

TEST(ChannelInfoTest, ReadsThePlatformsMapAndPicksTheIconById) {
  const ChannelInfo wx = ChannelInfo::fromMap({{"channelId", "wx_session"}, {"description", "WeChat"}});
  EXPECT_EQ(wx.channelId, "wx_session");
  EXPECT_EQ(wx.description, "WeChat");
  EXPECT_EQ(wx.icon(), "assets/images/wx_session.png");
  // Offered by no dialog, but it has its picture.
  EXPECT_EQ(ChannelInfo{QStringLiteral("twitter")}.icon(), "assets/images/twitter.png");

  const ChannelInfo blank = ChannelInfo::fromMap({{"description", "?"}});
  EXPECT_EQ(blank.channelId, "");
  EXPECT_EQ(blank.icon(), std::nullopt);
  EXPECT_EQ(ChannelInfo::fromMap(Json("not a map")), ChannelInfo{});
}

TEST(ShareTest, ThisBuildOffersTheSystemChannelOnly) {
  const ChannelsResult channels = async::blockingWait(Share::supportShareChannel());
  ASSERT_TRUE(channels.ok());
  ASSERT_EQ(channels->size(), 1);
  EXPECT_EQ(channels->front().channelId, "system");
}

class FailingPlatform final : public SharePlatform {
public:
  QCoro::Task<ChannelsResult> supportShareChannel() override {
    co_return host::ChannelError{QStringLiteral("not_implemented"), QStringLiteral("no share service")};
  }
};

TEST(ShareTest, PlatformFailureReachesTheCaller) {
  SharePlatform::setInstance(std::make_shared<FailingPlatform>());
  const ChannelsResult channels = async::blockingWait(Share::supportShareChannel());
  SharePlatform::setInstance(nullptr);
  ASSERT_FALSE(channels.ok());
  EXPECT_EQ(channels.error().code, "not_implemented");
}

TEST(ShareTest, TheSystemChannelPutsTheAddressOnTheClipboardAndOtherAppsAreNotInstalled) {
  QGuiApplication::clipboard()->clear();
  const ShareResult copied = async::blockingWait(Share::shareUrl(
      QStringLiteral("system"), QStringLiteral("https://broker.example/a"), QStringLiteral("d"), {}, QStringLiteral("t")));
  ASSERT_TRUE(copied.ok());
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("https://broker.example/a"));

  const ShareResult wechat = async::blockingWait(
      Share::shareUrl(QStringLiteral("wx_session"), QStringLiteral("https://broker.example/b"), {}, {}, {}));
  ASSERT_FALSE(wechat.ok());
  EXPECT_EQ(wechat.error().code, kNotInstalledCode);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("https://broker.example/a"));
}

TEST(ShareTest, APlatformWithoutSharingRefusesWithTheMissingImplementationError) {
  SharePlatform::setInstance(std::make_shared<FailingPlatform>());
  const ShareResult result = async::blockingWait(Share::shareUrl(QStringLiteral("system"), QStringLiteral("u"), {}, {}, {}));
  SharePlatform::setInstance(nullptr);
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().code, "unimplemented");
}

}  // namespace

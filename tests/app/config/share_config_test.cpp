#include "app/config/config_texts.h"
#include "app/config/share_config.h"
#include "app/providers/l10n/l10n_config_texts.h"
#include "async/blocking_wait.h"

#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using namespace qorvi::config;
using share::ChannelInfo;

class TestSharePlatform final : public share::SharePlatform {
public:
  QCoro::Task<share::ChannelsResult> supportShareChannel() override {
    if (fail) co_return host::ChannelError{QStringLiteral("not_implemented"), QStringLiteral("no share service")};
    co_return offered;
  }
  QList<ChannelInfo> offered;
  bool fail = false;
};

class ShareConfigTest : public ::testing::Test {
protected:
  void SetUp() override { share::SharePlatform::setInstance(platform); }
  void TearDown() override { share::SharePlatform::setInstance(nullptr); }
  std::shared_ptr<TestSharePlatform> platform = std::make_shared<TestSharePlatform>();
};

ChannelInfo channel(const char* id, const char* description = "") {
  return {QString::fromLatin1(id), QString::fromLatin1(description)};
}

TEST_F(ShareConfigTest, OffersTheKnownChannelsInTheDialogsOrder) {
  platform->offered = {channel("twitter"),  channel("system"),     channel("whatsapp", "first"),
                       channel(""),         channel("wx_timeline"), channel("whatsapp", "second"),
                       channel("wx_session")};
  const auto channels = async::blockingWait(ShareConfig::getSupportChannel());
  ASSERT_TRUE(channels.ok());
  EXPECT_EQ(*channels, (QList<ChannelInfo>{channel("wx_session"), channel("wx_timeline"), channel("whatsapp", "first"),
                                           channel("system")}));

  platform->offered = {channel("twitter")};
  EXPECT_TRUE(async::blockingWait(ShareConfig::getSupportChannel())->isEmpty());
}

TEST_F(ShareConfigTest, PlatformFailureFailsTheQuery) {
  platform->fail = true;
  const auto channels = async::blockingWait(ShareConfig::getSupportChannel());
  ASSERT_FALSE(channels.ok());
  EXPECT_EQ(channels.error().code, "not_implemented");
}

TEST_F(ShareConfigTest, ThisBuildsOwnServiceGivesTheSystemChannel) {
  share::SharePlatform::setInstance(nullptr);
  const auto channels = async::blockingWait(ShareConfig::getSupportChannel());
  ASSERT_TRUE(channels.ok());
  ASSERT_EQ(channels->size(), 1);
  EXPECT_EQ(channels->front().channelId, "system");
}

TEST(ShareTitleTest, NamesByChannelIdOnceLocalisationIsInstalled) {
  config::ConfigTexts::install({});
  EXPECT_EQ(ShareConfig::title(QStringLiteral("wx_session")), std::nullopt);
  l10n::installConfigTexts();
  EXPECT_EQ(ShareConfig::title(QStringLiteral("wx_session")), "微信");
  EXPECT_EQ(ShareConfig::title(QStringLiteral("wx_timeline")), "朋友圈");
  EXPECT_EQ(ShareConfig::title(QStringLiteral("whatsapp")), "WhatsApp");
  EXPECT_EQ(ShareConfig::title(QStringLiteral("twitter")), "Twitter");
  EXPECT_EQ(ShareConfig::title(QStringLiteral("system")), "更多");
  EXPECT_EQ(ShareConfig::title(QStringLiteral("line")), std::nullopt);
  EXPECT_EQ(ShareConfig::title(QString()), std::nullopt);
}

}  // namespace

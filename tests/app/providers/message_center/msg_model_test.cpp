#include "app/core/message_manager/message_service.h"
#include "app/core/message_manager/mqtt_channel.h"
#include "app/core/storage/app_storage.h"
#include "app/core/utils/formatter/date_formatter.h"
#include "app/providers/message_notification/msg_model.h"
#include "app/providers/message_notification/notification_topic_providers.h"
#include "app_core/log/qorv_log.h"
#include "error_guard/error_guard.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace qorvi::providers {
namespace {

using core::FormatException;

TEST(MsgModelTest, DecodingTable) {
  struct Case {
    const char* json;
    MsgType type;
    const char* id;
  };
  const Case cases[] = {
      {R"({"time":1700000000000,"id":"a1","type":"ALLOTMENT"})", MsgType::account_notification, "a1"},
      {R"({"time":1700000000000,"id":7,"type":"NOTIFICATION"})", MsgType::account_notification, "7"},
      {R"({"time":1700000000000,"id":123,"type":"SYSTEM_NOTIFICATION"})", MsgType::unknown, "123"},
      {R"({"time":1700000000000,"type":"system_notification"})", MsgType::system_notification, "null"},
      {R"({"time":1700000000000,"type":"document_notification","id":null})", MsgType::document_notification, "null"},
      {R"({"time":1700000000000})", MsgType::unknown, "null"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const MsgModel m = MsgModel::fromText(QString::fromUtf8(c.json));
    EXPECT_EQ(m.type, c.type);
    EXPECT_EQ(m.id, QString::fromUtf8(c.id));
    EXPECT_TRUE(m.bannerVisible);
    EXPECT_EQ(m.time.toMSecsSinceEpoch(), 1700000000000);
  }
  EXPECT_EQ(static_cast<int>(MsgType::document_notification), 5);
  EXPECT_EQ(msgTypeName(MsgType::config_notification), "MsgType.config_notification");
}

TEST(MsgModelTest, WrongTypesFailTheWholeMessage) {
  for (const char* text : {R"({"id":"1"})", R"({"time":"1700000000000"})", R"({"time":1.5})",
                           R"({"time":1,"title":3})", R"({"time":1,"type":["x"]})", R"({"time":1,"extras":[1]})",
                           R"([1,2])", "not json"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW((void)MsgModel::fromText(QString::fromUtf8(text)), FormatException);
  }
  const MsgModel kept = MsgModel::fromText(QStringLiteral(R"({"time":1,"extras":{"showType":"2"},"url":"https://x"})"));
  EXPECT_EQ(kept.extras->at("showType"), "2");
  EXPECT_FALSE(kept.copyWith().bannerVisible);
}

TEST(MsgModelTest, RevocationsNeverFail) {
  EXPECT_EQ(RevokeMessage::fromText(QStringLiteral(R"({"ids":[12,null,"","x"],"messageCode":"M"})")).ids,
            (QStringList{"12", "x"}));
  EXPECT_TRUE(RevokeMessage::fromText(QStringLiteral(R"(["1","2"])")).ids.isEmpty());
  EXPECT_TRUE(RevokeMessage::fromText(QStringLiteral(R"({"ids":"1"})")).ids.isEmpty());
  EXPECT_TRUE(RevokeMessage::fromText(QStringLiteral(R"({"ids":["1"],"messageCode":5})")).ids.isEmpty());
  EXPECT_TRUE(RevokeMessage::fromText(QStringLiteral("{")).ids.isEmpty());
  EXPECT_EQ(RevokeMessage::fromText(QStringLiteral(R"({"ids":["a","b"]})")).toString(),
            "RevokeMessage(ids: [a, b], messageCode: null)");
}

class BannerTest : public ::testing::Test {
protected:
  void SetUp() override {
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    core::AppStorage::instance().setFolder(_dir.path());
    app_core::QORVLog::logger().setFilter([](app_core::LogLevel) { return true; });
    app_core::QORVLog::logger().setOutput([this](app_core::LogLevel, const QString& line) { _log << line; });
  }
  void TearDown() override {
    app_core::QORVLog::logger().reset();
    core::MessageService::instance().resetForTesting();
    core::MqttChannel::discard();
    test::drainEvents();
  }
  test::TempDir _dir;
  QStringList _log;
};

TEST_F(BannerTest, ASystemNoticeBecomesTheBannerAndClosingNotifiesOnTheNextTurn) {
  NotificationTopicProvider p;
  const QString topic = p.getTopic(QStringLiteral("open-1"));
  QList<MsgModel> heard;
  p.addMessageListener([&](const MsgModel& m, const QString&) { heard << m; });
  int notified = 0;
  QObject context;
  p.listen(&context, [&] { ++notified; });

  // Without time: dropped with the log line, nobody hears it.
  p.handleMessage(topic, QStringLiteral(R"({"id":"1","type":"system_notification"})"));
  EXPECT_TRUE(heard.isEmpty());
  EXPECT_TRUE(_log.join('\n').contains("format from string error: "));
  EXPECT_EQ(p.getTopicData(topic).id, "-1");

  p.closeBannerNotification();  // no banner: nothing
  test::drainEvents();
  EXPECT_EQ(notified, 0);

  p.handleMessage(topic, QStringLiteral(R"({"time":5,"id":"n1","type":"system_notification","title":"停牌"})"));
  ASSERT_TRUE(p.bannerNotification());
  EXPECT_EQ(p.bannerNotification()->id, "n1");
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(heard.size(), 1);
  EXPECT_EQ(p.getTopicData(topic).title, "停牌");

  EXPECT_FALSE(p.closeBannerNotificationIfRevoked({"other"}));
  EXPECT_FALSE(p.closeBannerNotificationIfRevoked({}));
  EXPECT_TRUE(p.bannerNotification()->bannerVisible);

  p.closeBannerNotification();
  p.closeBannerNotification();
  EXPECT_EQ(notified, 1);  // not at once
  test::drainEvents();
  EXPECT_EQ(notified, 3);
  EXPECT_FALSE(p.bannerNotification()->bannerVisible);

  // A pushed system notice always replaces a closed banner.
  p.handleMessage(topic, QStringLiteral(R"({"time":6,"id":"n1","type":"system_notification"})"));
  EXPECT_TRUE(p.bannerNotification()->bannerVisible);
  EXPECT_TRUE(p.closeBannerNotificationIfRevoked({"x", "n1"}));
  EXPECT_FALSE(p.bannerNotification()->bannerVisible);
}

TEST_F(BannerTest, RevocationObjectAnswersEmptyForBadPayloadsAndPrefixesAreFixed) {
  RevokeNotificationTopicProvider r;
  const QString topic = r.getTopic(QString());
  EXPECT_EQ(topic, "/rirozivir/notifications/revoke/tags");
  QList<RevokeMessage> heard;
  r.addMessageListener([&](const RevokeMessage& m, const QString&) { heard << m; });
  r.handleMessage(topic, QStringLiteral("[1]"));
  r.handleMessage(topic, QStringLiteral(R"({"ids":[1,"2"]})"));
  ASSERT_EQ(heard.size(), 2);
  EXPECT_TRUE(heard[0].ids.isEmpty());
  EXPECT_EQ(heard[1].ids, (QStringList{"1", "2"}));
  EXPECT_EQ(NotificationTopicProvider::kPrefix, "/rirozivir/notifications/users/");
  EXPECT_EQ(GroupNotificationTopicProvider::kPrefix, "/rirozivir/notifications/tags/");
  EXPECT_EQ(GlobalNotificationTopicProvider::kPrefix, "/rirozivir/notifications/announces");
}

}  // namespace
}  // namespace qorvi::providers

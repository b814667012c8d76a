#include "app/core/events/events.h"
#include "app/providers/dynamic_config/config_new/config_change_sensor.h"
#include "streams/event_bus.h"
#include "support/test_support.h"
#include "fake_channel.h"

#include <gtest/gtest.h>

#include <map>

namespace qorvi::providers {
namespace {

class Sensor : public ::testing::Test {
protected:
  ConfigChangeSensor::Deps deps(streams::EventBus* bus = nullptr) {
    return ConfigChangeSensor::Deps{
        .subscribe = channel.subscribe(),
        .report = [this](const QString& name, const QString& description,
                         const Json& extra) { reports.emplace_back(name, description, extra); },
        .userId = [this] { return userId; },
        .registeredCodes = [] { return QStringList{QStringLiteral("pcCaptchaSwitch")}; },
        .platform = QStringLiteral("4"),
        .versionCode = QStringLiteral("100"),
        .bus = bus};
  }

  static QString notice(const QString& code, int platform = 4) {
    return json::toQString(Json{{"extras",
                                 {{"configCode", code.toStdString()},
                                  {"configType", 7},
                                  {"platform", platform},
                                  {"versionRange", Json::array({Json{{"versionStart", 1}, {"versionEnd", 200}}})}}}});
  }

  FakeChannel channel;
  std::optional<QString> userId = QStringLiteral("42");
  std::vector<std::tuple<QString, QString, Json>> reports;
};

TEST_F(Sensor, SubscribesGreyUserChangeAndPreviewInOrder) {
  ConfigChangeSensor sensor(deps());
  EXPECT_EQ(channel.subscribed, (std::vector<QString>{QStringLiteral("/rirozivir/settings/tags/grayUser/42"),
                                                      QStringLiteral("/rirozivir/settings/tags/4/100"),
                                                      QStringLiteral("/rirozivir/settings/users/42")}));
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_EQ(std::get<0>(reports[1]), QStringLiteral("dynamic_mqtt_subscribe"));
  EXPECT_EQ(std::get<1>(reports[1]), QStringLiteral("动态配置 mqtt "));
  EXPECT_EQ(std::get<2>(reports[1]), (Json{{"channel", "/rirozivir/settings/tags/4/100"}}));
}

TEST_F(Sensor, SignedOutOnlyTheChangeChannel) {
  userId.reset();
  ConfigChangeSensor sensor(deps());
  EXPECT_EQ(channel.subscribed, (std::vector<QString>{QStringLiteral("/rirozivir/settings/tags/4/100")}));
  sensor.onUserEvent(ConfigChangeSensor::UserEventKind::logout);
  // Handles never set: both unsubscribes name no topic.
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_EQ(std::get<2>(reports[1]), (Json{{"channel", ""}}));
  EXPECT_EQ(std::get<2>(reports[2]), (Json{{"channel", ""}}));
}

TEST_F(Sensor, SignOutReleasesBothUserChannelsAndSignInSubscribesTheNewUsers) {
  streams::EventBus bus;
  ConfigChangeSensor sensor(deps(&bus));
  reports.clear();
  bus.fire(events::UserLogoutEvent());
  qorvi::test::drainEvents();
  EXPECT_EQ(channel.disposed, (std::vector<QString>{QStringLiteral("/rirozivir/settings/users/42"),
                                                    QStringLiteral("/rirozivir/settings/tags/grayUser/42")}));
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(std::get<0>(reports[0]), QStringLiteral("dynamic_mqtt_unsubscribe"));
  EXPECT_EQ(std::get<2>(reports[0]), (Json{{"channel", "/rirozivir/settings/users/42"}}));
  EXPECT_EQ(std::get<2>(reports[1]), (Json{{"channel", "/rirozivir/settings/tags/grayUser/42"}}));
  EXPECT_FALSE(channel.deliver(QStringLiteral("/rirozivir/settings/users/42"), QStringLiteral("{}")));

  userId = QStringLiteral("43");
  bus.fire(events::UserLoginEvent());
  qorvi::test::drainEvents();
  EXPECT_TRUE(channel.handlers.count(QStringLiteral("/rirozivir/settings/users/43")));
  EXPECT_TRUE(channel.handlers.count(QStringLiteral("/rirozivir/settings/tags/grayUser/43")));
}

TEST_F(Sensor, ASecondSignInReleasesThePreviousUsersChannelsFirst) {
  ConfigChangeSensor sensor(deps());
  userId = QStringLiteral("77");
  sensor.onUserEvent(ConfigChangeSensor::UserEventKind::login);
  EXPECT_EQ(channel.disposed, (std::vector<QString>{QStringLiteral("/rirozivir/settings/tags/grayUser/42"),
                                                    QStringLiteral("/rirozivir/settings/users/42")}));
  EXPECT_EQ(channel.handlers.count(QStringLiteral("/rirozivir/settings/users/42")), 0u);
  EXPECT_EQ(channel.handlers.count(QStringLiteral("/rirozivir/settings/users/77")), 1u);
}

TEST_F(Sensor, ChangeNoticesThatConcernThisTerminalReachTheCallback) {
  ConfigChangeSensor sensor(deps());
  std::vector<std::pair<QString, QString>> changes;
  std::vector<Json> previews;
  const QString changeTopic = QStringLiteral("/rirozivir/settings/tags/4/100");
  channel.deliver(changeTopic, notice(QStringLiteral("pcCaptchaSwitch")));  // before initCallback: dropped
  sensor.initCallback([&](const QString& type, const QString& code) { changes.emplace_back(type, code); },
                      [&](const Json& m) { previews.push_back(m); });
  channel.deliver(changeTopic, notice(QStringLiteral("pcCaptchaSwitch")));
  channel.deliver(QStringLiteral("/rirozivir/settings/tags/grayUser/42"), notice(QStringLiteral("pcCaptchaSwitch")));
  channel.deliver(changeTopic, notice(QStringLiteral("unregistered")));
  channel.deliver(changeTopic, notice(QStringLiteral("pcCaptchaSwitch"), 3));
  channel.deliver(changeTopic, QStringLiteral("[1, 2]"));
  channel.deliver(changeTopic, QStringLiteral("\xff not json"));
  EXPECT_EQ(changes, (std::vector<std::pair<QString, QString>>{{QStringLiteral("7"), QStringLiteral("pcCaptchaSwitch")},
                                                               {QStringLiteral("7"), QStringLiteral("pcCaptchaSwitch")}}));

  channel.deliver(QStringLiteral("/rirozivir/settings/users/42"), QStringLiteral("null"));
  channel.deliver(QStringLiteral("/rirozivir/settings/users/42"), QStringLiteral(R"({"extras":{}})"));
  ASSERT_EQ(previews.size(), 1u);
  EXPECT_EQ(previews[0], (Json{{"extras", Json::object()}}));
}

TEST_F(Sensor, AMessageAfterTheSensorIsGoneIsDropped) {
  auto sensor = std::make_unique<ConfigChangeSensor>(deps());
  int changes = 0;
  sensor->initCallback([&](const QString&, const QString&) { ++changes; }, [](const Json&) {});
  const auto handler = channel.handlers.at(QStringLiteral("/rirozivir/settings/tags/4/100"));
  sensor.reset();
  handler(notice(QStringLiteral("pcCaptchaSwitch")));
  EXPECT_EQ(changes, 0);
}

}  // namespace
}  // namespace qorvi::providers

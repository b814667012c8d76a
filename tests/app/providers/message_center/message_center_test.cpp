// The message centre against the simulated broker's API and its mosquitto:
// the summary and page rules, the banner notice fetch, and which push
// credentials are connected (each account reads only its own topics).
#include "app/config/deployment_settings.h"
#include "app/core/events/events.h"
#include "app/core/message_manager/message_service.h"
#include "app/core/utils/app_utils.h"
#include "app/core/message_manager/mqtt_channel.h"
#include "app/core/storage/app_storage.h"
#include "app/providers/message_center/message_center_view_model.h"
#include "app/providers/message_notification/notification_topic_providers.h"
#include "app/providers/user_manager.h"
#include "app_core/log/qorv_log.h"
#include "async/blocking_wait.h"
#include "native_bridge/device_info_api.h"
#include "security/security_utils.h"
#include "simulator/mqtt_broker.h"
#include "simulator/message_routes.h"
#include "simulator/simulator_fixture.h"
#include "storage/preferences.h"
#include "support/test_support.h"

#include "../../core/utils/request/request_test_support.h"
#include "../../core/utils/request/simulated_broker.h"

#include <gtest/gtest.h>

namespace qorvi::providers {
namespace {

using sim::HttpReply;
using sim::RecordedRequest;
using test::waitUntil;

const QString kMobile = QStringLiteral("+852-91234567");
const QString kSession = QStringLiteral("user-session-1");
const QString kOpen = QStringLiteral("open-1");
const QString kUserTopic = QStringLiteral("/rirozivir/notifications/users/open-1");
const QString kAnnounces = QStringLiteral("/rirozivir/notifications/announces");

class FailingPlatform final : public native_bridge::DevicePlatform {
public:
  QCoro::Task<native_bridge::PlatformResult<native_bridge::PackageInfo>> packageInfo() override {
    co_return native_bridge::PlatformError{QStringLiteral("unavailable"), QStringLiteral("no package info")};
  }
  QCoro::Task<native_bridge::PlatformResult<native_bridge::ComputerInfo>> computerInfo() override {
    co_return native_bridge::PlatformError{QStringLiteral("unavailable"), QStringLiteral("no computer info")};
  }
  QCoro::Task<native_bridge::PlatformResult<QString>> localeName() override {
    co_return native_bridge::PlatformError{QStringLiteral("unavailable"), QStringLiteral("no locale")};
  }
};

class MessageCenterTest : public sim::SimulatorFixture {
protected:
  MessageCenterTest() { withMqtt(); }

  void SetUp() override {
    SimulatorFixture::SetUp();
    core::rtest::useSimulatedBroker(*sim);
    core::BrokerRequestHooks hooks;
    _headerStep.into(hooks);
    core::BrokerRequestHooks::install(hooks);
    core::AppStorage::instance().setFolder(_dir.path());
    _prefs = storage::Preferences::open(_dir.file(QStringLiteral("device.db"))).value();
    auto& devices = native_bridge::DeviceInfoAPI::shared();
    devices.setPreferences(_prefs);
    devices.setPlatform(std::make_shared<core::rtest::ScriptedDevicePlatform>());
    core::MqttChannel::setEndpointSource(
        [this] { return core::MqttChannel::Endpoint{QStringLiteral("127.0.0.1"), sim->mqtt()->port()}; });
    core::MessageService::instance().resetForTesting();
    app_core::QORVLog::logger().setFilter([](app_core::LogLevel) { return true; });
    app_core::QORVLog::logger().setOutput([this](app_core::LogLevel, const QString& line) { _log << line; });
    _vm = std::make_unique<MessageCenterViewModel>();
  }
  void TearDown() override {
    _vm.reset();
    app_core::QORVLog::logger().reset();
    UserManager::shared().cleanSession();
    core::MessageService::instance().resetForTesting();
    core::MqttChannel::discard();
    core::MqttChannel::setEndpointSource({});
    native_bridge::DeviceInfoAPI::shared().setPlatform(nullptr);
    native_bridge::DeviceInfoAPI::shared().setPreferences(nullptr);
    core::rtest::leaveSimulatedBroker();
    test::drainEvents();
    SimulatorFixture::TearDown();
  }

  static void signIn() {
    auto& users = UserManager::shared();
    User user;
    user.uid = QStringLiteral("u-1001");
    user.userId = 1001;
    user.username = QStringLiteral("amy");
    user.mobileNo = kMobile;
    users.setUser(user);
    users.updateSession(kSession, kOpen, QStringLiteral("key"));
  }
  int hits(const QString& path) const {
    int n = 0;
    for (const RecordedRequest& r : sim->requests()) {
      n += r.path == path ? 1 : 0;
    }
    return n;
  }
  QString deviceUser() {
    auto info = async::blockingWait(native_bridge::DeviceInfoAPI::shared().fetch());
    return QStringLiteral("device-") + info.value().uniqueIdentifier;
  }

  test::TempDir _dir;
  std::shared_ptr<storage::Preferences> _prefs;
  core::rtest::ScriptedHeaderStep _headerStep;
  std::unique_ptr<MessageCenterViewModel> _vm;
  QStringList _log;
};

TEST_F(MessageCenterTest, SummaryEntriesUpdateTheirCategoryByTheRules) {
  signIn();
  const QString before = _vm->category(MsgCategory::systemMsg).time;
  const qint64 published = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)).toMSecsSinceEpoch();
  sim->route(MessageCenterViewModel::kSummaryPath, [&](const RecordedRequest&) {
    return HttpReply::success(Json{{"unreadMsgSummaryList",
                                    Json::array({Json{{"category", "0"}, {"unreadCount", 3}, {"publishTime", published}},
                                                 Json{{"category", 1}, {"unreadCount", 9}, {"content", "numeric"}},
                                                 Json{{"category", "1"}, {"unreadCount", 2}, {"content", "账户消息"}},
                                                 Json{{"category", "9"}, {"unreadCount", 4}}})}});
  });
  int notified = 0;
  QObject context;
  _vm->listen(&context, [&] { ++notified; });
  EXPECT_EQ(async::blockingWait(_vm->getUnreadMessageSummary()), std::nullopt);

  const auto& ext = _vm->category(MsgCategory::extensionMsg);
  EXPECT_EQ(ext.count, 3);
  EXPECT_EQ(ext.text, "暂无消息");
  EXPECT_TRUE(ext.noContext);
  EXPECT_EQ(ext.time, "03-04 05:06:07");
  const auto& account = _vm->category(MsgCategory::accountMsg);
  EXPECT_EQ(account.count, 2);
  EXPECT_EQ(account.text, "账户消息");
  EXPECT_FALSE(account.noContext);
  EXPECT_EQ(_vm->category(MsgCategory::systemMsg).time, before);
  EXPECT_EQ(_vm->unreadTotal(), 5);
  EXPECT_EQ(notified, 1);

  // Shared in the fixed key order; the session never leaves.
  const Json shared = _vm->sharedData();
  std::vector<std::string> keys;
  for (auto it = shared.begin(); it != shared.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{
                      "accountNoticeCount", "accountNoticeTime", "accountNoticeText", "noAccountContext",
                      "orderNoticeCount", "orderNoticeTime", "orderNoticeText", "noOrderContext", "systemCount",
                      "systemTime", "systemText", "noSystemContext", "extensionCount", "extensionTime", "extensionText",
                      "noExtensionContext", "preUserSession", "systemMessageList", "currentCategoryIndex"}));
  EXPECT_EQ(shared["preUserSession"], security::SecurityUtils::createSha256(kSession).toLower().toStdString());
  EXPECT_EQ(shared["currentCategoryIndex"], 1);

  // In the background: nothing is asked.
  const int asked = hits(MessageCenterViewModel::kSummaryPath);
  _vm->setLifecycleState(app_lifecycle::AppLifecycleState::paused);
  EXPECT_EQ(async::blockingWait(_vm->getUnreadMessageSummary()), false);
  EXPECT_FALSE(async::blockingWait(_vm->refreshSystemMessageList()));
  EXPECT_EQ(hits(MessageCenterViewModel::kSummaryPath), asked);
  EXPECT_EQ(hits(MessageCenterViewModel::kListPath), 0);
}

TEST_F(MessageCenterTest, AReceivedShareIsAppliedWholeAndAnOutOfRangeCategoryIsIgnored) {
  Json shared = _vm->sharedData();
  shared["systemCount"] = 4;
  shared["systemText"] = "系统";
  shared["noSystemContext"] = false;
  shared["preUserSession"] = "digest";
  shared["systemMessageList"] = Json::array({Json{{"id", 1}}});
  shared["currentCategoryIndex"] = 3;
  _vm->onDataShared(shared);
  EXPECT_EQ(_vm->category(MsgCategory::systemMsg).count, 4);
  EXPECT_EQ(_vm->category(MsgCategory::systemMsg).text, "系统");
  EXPECT_EQ(_vm->category(MsgCategory::systemMsg).messageList.size(), 1u);
  EXPECT_EQ(_vm->preUserSession(), QStringLiteral("digest"));
  EXPECT_EQ(currentMessageCategoryNotifier().value(), MsgCategory::extensionMsg);
  shared["currentCategoryIndex"] = 7;
  _vm->onDataShared(shared);
  EXPECT_EQ(currentMessageCategoryNotifier().value(), MsgCategory::extensionMsg);
  _vm->setCurrentCategory(MsgCategory::accountMsg);
}

TEST_F(MessageCenterTest, PagesAppendInOrderAndAnOutOfOrderPageIsIgnored) {
  signIn();
  QList<Json> bodies;
  sim->route(MessageCenterViewModel::kListPath, [&](const RecordedRequest& r) {
    const Json body = json::parse(r.body).value_or(Json::object());
    bodies << body;
    const int page = body.value("pageNo", 0);
    return HttpReply::success(Json{{"messageList", Json::array({Json{{"id", page * 10 + 1}}, Json{{"id", page * 10 + 2}}})},
                                   {"totalPage", 5}});
  });
  int notified = 0;
  QObject context;
  _vm->listen(&context, [&] { ++notified; });

  EXPECT_TRUE(async::blockingWait(_vm->fetchMessageList(MsgCategory::accountMsg, 1, 20)));
  EXPECT_FALSE(async::blockingWait(_vm->fetchMessageList(MsgCategory::accountMsg, 3, 20)));
  EXPECT_EQ(_vm->category(MsgCategory::accountMsg).messageList.size(), 2u);
  EXPECT_TRUE(async::blockingWait(_vm->fetchMessageList(MsgCategory::accountMsg, 2, 20)));
  EXPECT_EQ(_vm->category(MsgCategory::accountMsg).messageList.size(), 4u);
  EXPECT_EQ(_vm->category(MsgCategory::accountMsg).pageNo, 2);
  EXPECT_EQ(notified, 0);  // only the system list notifies
  ASSERT_EQ(bodies.size(), 3);
  EXPECT_EQ(bodies[0], (Json{{"category", "1"}, {"pageNo", 1}, {"pageSize", 20}}));

  EXPECT_TRUE(async::blockingWait(_vm->refreshSystemMessageList()));
  EXPECT_EQ(bodies.last(), (Json{{"category", "2"}, {"pageNo", 1}, {"pageSize", 12}}));
  EXPECT_EQ(notified, 1);
  EXPECT_TRUE(async::blockingWait(_vm->fetchMessageList(MsgCategory::accountMsg, 1)));
  EXPECT_EQ(_vm->category(MsgCategory::accountMsg).messageList.size(), 2u);

  _vm->setCurrentCategory(MsgCategory::systemMsg);
  _vm->setCurrentCategory(MsgCategory::systemMsg);
  EXPECT_EQ(notified, 2);
  EXPECT_EQ(_vm->sharedData()["currentCategoryIndex"], 0);
  _vm->setCurrentCategory(MsgCategory::accountMsg);
}

TEST_F(MessageCenterTest, TheDeviceAccountThenTheUsersCredentialsAreConnected) {
  const QString device = deviceUser();
  const QString salt = sim->secrets().pushPasswordSalt;
  sim::MqttBroker& broker = *sim->mqtt();
  ASSERT_TRUE(broker.addUser(device, MessageCenterViewModel::devicePassword(device, salt)));
  ASSERT_TRUE(broker.addUser(kMobile, kSession));
  ASSERT_TRUE(broker.setReadableTopics({{device, {kAnnounces}}, {kMobile, {kAnnounces, kUserTopic}}}));
  QStringList heard;
  auto h1 = core::MessageService::instance().addSubscriber(kAnnounces, [&](const QString& t) { heard << "a:" + t; });
  auto h2 = core::MessageService::instance().addSubscriber(kUserTopic, [&](const QString& t) { heard << "u:" + t; });

  async::blockingWait(_vm->updateUserInfo());
  ASSERT_TRUE(waitUntil([] {
    auto* c = core::MqttChannel::current();
    return c && c->state() == core::MqttChannel::State::connected &&
           core::MessageService::instance().topicSubscriber(kAnnounces)->status == core::TopicStatus::subscribed;
  }));
  ASSERT_TRUE(broker.publish(kAnnounces, "hello device"));
  ASSERT_TRUE(waitUntil([&] { return heard.contains("a:hello device"); }));
  EXPECT_EQ(_vm->preUserSession(), std::nullopt);
  // The device account cannot read the user's topic.
  ASSERT_TRUE(broker.publish(kUserTopic, "not for the device"));
  EXPECT_FALSE(waitUntil([&] { return heard.contains("u:not for the device"); }, 500));

  signIn();
  async::blockingWait(_vm->updateUserInfo());
  ASSERT_TRUE(waitUntil([] {
    return core::MessageService::instance().topicSubscriber(kUserTopic)->status == core::TopicStatus::subscribed;
  }));
  ASSERT_TRUE(broker.publish(kUserTopic, "only for amy"));
  ASSERT_TRUE(waitUntil([&] { return heard.contains("u:only for amy"); }));
  EXPECT_NE(_vm->preUserSession(), kSession);
  EXPECT_EQ(_vm->preUserSession(), MessageCenterViewModel::sessionDigest(kSession));

  // The same session again: no new connection.
  core::MqttChannel* channel = core::MqttChannel::current();
  async::blockingWait(_vm->updateUserInfo());
  EXPECT_EQ(core::MqttChannel::current(), channel);
  // Signing out goes back to the device account, and the counts are cleared.
  UserManager::shared().cleanSession();
  AppUtils::instance().eventBus().fire(events::UserLogoutEvent{});
  ASSERT_TRUE(waitUntil([&] { return _vm->preUserSession() == std::nullopt && core::MqttChannel::current() != channel; }));
  ASSERT_TRUE(waitUntil([] {
    return core::MessageService::instance().topicSubscriber(kAnnounces)->status == core::TopicStatus::subscribed;
  }));
  ASSERT_TRUE(broker.publish(kUserTopic, "after sign-out"));
  ASSERT_TRUE(broker.publish(kAnnounces, "device again"));
  ASSERT_TRUE(waitUntil([&] { return heard.contains("a:device again"); }));
  EXPECT_FALSE(heard.contains("u:after sign-out"));
  // Nothing secret in the log.
  EXPECT_FALSE(_log.join('\n').contains(kSession));
  EXPECT_FALSE(_log.join('\n').contains(salt));
  h1.dispose();
  h2.dispose();
}

TEST_F(MessageCenterTest, AFailedDeviceFetchIsTriedAgainOnTheNextUpdate) {
  const QString device = deviceUser();
  ASSERT_TRUE(sim->mqtt()->addUser(device, MessageCenterViewModel::devicePassword(device, sim->secrets().pushPasswordSalt)));
  native_bridge::DeviceInfoAPI::shared().setPlatform(std::make_shared<FailingPlatform>());
  async::blockingWait(_vm->updateUserInfo());
  EXPECT_EQ(core::MqttChannel::current(), nullptr);
  EXPECT_EQ(_vm->preUserSession(), QStringLiteral("not set"));

  native_bridge::DeviceInfoAPI::shared().setPlatform(std::make_shared<core::rtest::ScriptedDevicePlatform>());
  async::blockingWait(_vm->updateUserInfo());
  ASSERT_TRUE(waitUntil([] {
    auto* c = core::MqttChannel::current();
    return c && c->state() == core::MqttChannel::State::connected;
  }));
}

TEST_F(MessageCenterTest, WithoutASaltNoDeviceLoginIsTriedAndOneWarningIsLogged) {
  config::DeploymentSettings::setShared(config::DeploymentSettings::defaults());
  ASSERT_TRUE(config::DeploymentSettings::shared()
                  .secret(config::DeploymentSettings::Secret::pushPasswordSalt)
                  .isEmpty());
  async::blockingWait(_vm->updateUserInfo());
  async::blockingWait(_vm->updateUserInfo());
  EXPECT_EQ(core::MqttChannel::current(), nullptr);
  EXPECT_EQ(_log.filter("no device salt").size(), 1);
}

TEST_F(MessageCenterTest, WithoutASaltSigningOutEndsTheUsersConnection) {
  config::DeploymentSettings::setShared(config::DeploymentSettings::defaults());
  sim::MqttBroker& broker = *sim->mqtt();
  ASSERT_TRUE(broker.addUser(kMobile, kSession));
  auto h = core::MessageService::instance().addSubscriber(kAnnounces, [](const QString&) {});
  signIn();
  async::blockingWait(_vm->updateUserInfo());
  ASSERT_TRUE(waitUntil([] {
    auto* c = core::MqttChannel::current();
    return c && c->state() == core::MqttChannel::State::connected;
  }));

  UserManager::shared().cleanSession();
  async::blockingWait(_vm->updateUserInfo());
  EXPECT_EQ(core::MqttChannel::current(), nullptr);
  EXPECT_FALSE(core::MessageService::instance().hasUserInfo());
  EXPECT_EQ(_vm->preUserSession(), std::nullopt);
  // Nothing tries again, and the topic waits for the next credentials.
  EXPECT_FALSE(waitUntil([] { return core::MqttChannel::current() != nullptr; }, 1500));
  EXPECT_TRUE(core::MessageService::instance().hasTopic(kAnnounces));
  h.dispose();
}

// Every side-bar switch asks for the announcement: the simulated broker
// answers it (none, then one), so no switch ends in a failed request.
TEST_F(MessageCenterTest, TheSimulatedBrokerAnswersTheAnnouncement) {
  const auto asked = async::blockingWait(core::BrokerRequest::post<Json>(
      QStringLiteral("/message/getAnnounce"), core::BrokerPostOptions{}, [](const Json& p) { return p; }));
  ASSERT_TRUE(asked.isSuccess()) << asked.failure().msg.value_or(QString()).toStdString();
  GroupNotificationTopicProvider group;
  async::blockingWait(group.fetchValidNotice());
  EXPECT_FALSE(group.bannerNotification());

  sim->messages().setAnnouncement(Json{{"id", "m1"}, {"time", 1700000000000}, {"title", "维护"}, {"content", "c"}});
  async::blockingWait(group.fetchValidNotice());
  ASSERT_TRUE(group.bannerNotification());
  EXPECT_EQ(group.bannerNotification()->title, QStringLiteral("维护"));
}

TEST_F(MessageCenterTest, TheValidNoticeBecomesTheBannerUnlessItsIdIsTheClosedOnes) {
  Json notice{{"time", 1700000000000}, {"id", "n1"}, {"title", "公告"}, {"content", "c"}};
  sim->route(QStringLiteral("/message/getAnnounce"), [&](const RecordedRequest&) { return HttpReply::success(notice); });
  GroupNotificationTopicProvider group;
  async::blockingWait(group.fetchValidNotice());
  ASSERT_TRUE(group.bannerNotification());
  EXPECT_EQ(group.bannerNotification()->id, "n1");
  EXPECT_EQ(group.bannerNotification()->type, MsgType::system_notification);
  group.closeBannerNotification();
  async::blockingWait(group.fetchValidNotice());
  EXPECT_FALSE(group.bannerNotification()->bannerVisible);

  notice["id"] = "n2";
  async::blockingWait(group.fetchValidNotice());
  EXPECT_EQ(group.bannerNotification()->id, "n2");
  EXPECT_TRUE(group.bannerNotification()->bannerVisible);

  // Compared as received: the number 7 is not the text "7".
  notice["id"] = 7;
  async::blockingWait(group.fetchValidNotice());
  group.closeBannerNotification();
  notice["id"] = 7;
  async::blockingWait(group.fetchValidNotice());
  EXPECT_TRUE(group.bannerNotification()->bannerVisible);

  // A locale change asks again.
  notice["id"] = "n3";
  AppUtils::instance().eventBus().fire(events::LocaleChangeEvent{});
  ASSERT_TRUE(waitUntil([&] { return group.bannerNotification()->id == "n3"; }));
  EXPECT_EQ(GroupNotificationTopicProvider::localeSuffix().left(9), "language_");
  EXPECT_EQ(GroupNotificationTopicProvider::localeSuffix(), GroupNotificationTopicProvider::localeSuffix().toLower());

  // A failure or a payload that is not an object changes nothing.
  sim->route(QStringLiteral("/message/getAnnounce"), [](const RecordedRequest&) { return HttpReply::success(Json::array()); });
  async::blockingWait(group.fetchValidNotice());
  EXPECT_EQ(group.bannerNotification()->id, "n3");
}

}  // namespace
}  // namespace qorvi::providers

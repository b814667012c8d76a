// The root push handler against the simulated broker's API and its
// mosquitto: what each pushed kind sets off, revocations once per user, the
// subscriptions that follow the session and the locale, and the background.
#include "app/root/notices/remote_message.h"

#include "app/root/window/app_root.h"
#include "app/core/message_manager/message_service.h"
#include "app/core/message_manager/mqtt_channel.h"
#include "app/core/storage/app_storage.h"
#include "app/providers/account_manager.h"
#include "app/providers/dynamic_config/dynamic_config_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/message_center/message_center_view_model.h"
#include "app/providers/message_notification/notification_topic_providers.h"
#include "app/providers/user_manager.h"
#include "app/widgets/loading/message_toast_utils.h"
#include "app/widgets/loading/toast_text.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app_lifecycle/app_lifecycle.h"
#include "async/blocking_wait.h"
#include "native_bridge/device_info_api.h"
#include "simulator/mqtt_broker.h"
#include "simulator/simulator_fixture.h"
#include "state/provider_scope.h"
#include "storage/preferences.h"
#include "support/test_support.h"

#include "core/utils/request/request_test_support.h"
#include "core/utils/request/simulated_broker.h"

#include <QDateTime>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace qorvi::ui {
namespace {

using app_lifecycle::AppLifecycle;
using app_lifecycle::AppLifecycleState;
using namespace qorvi::providers;
using sim::HttpReply;
using sim::RecordedRequest;
using test::waitUntil;

const QString kMobile = QStringLiteral("+852-91234567");
const QString kSession = QStringLiteral("user-session-1");
const QString kOpen = QStringLiteral("open-1");

QString userTopic(const QString& open) { return NotificationTopicProvider::kPrefix + open; }
QString groupTopic() { return GroupNotificationTopicProvider::kPrefix + GroupNotificationTopicProvider::localeSuffix(); }
const QString& announces() { return GlobalNotificationTopicProvider::kPrefix; }
const QString& revocations() { return RevokeNotificationTopicProvider::kPrefix; }

std::string message(const char* type, const char* id, Json more = Json::object()) {
  Json m{{"time", qorvi::test::nowMs()}, {"id", id}, {"type", type}};
  for (const auto& [k, v] : more.items()) m[k] = v;
  return m.dump();
}

class RemoteMessageTest : public sim::SimulatorFixture {
protected:
  RemoteMessageTest() { withMqtt(); }

  void SetUp() override {
    SimulatorFixture::SetUp();
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    core::rtest::useSimulatedBroker(*sim);
    core::BrokerRequestHooks hooks;
    _headerStep.into(hooks);
    core::BrokerRequestHooks::install(hooks);
    core::AppStorage::instance().setFolder(_dir.path());
    _prefs = storage::Preferences::open(_dir.file(QStringLiteral("device.db"))).value();
    native_bridge::DeviceInfoAPI::shared().setPreferences(_prefs);
    native_bridge::DeviceInfoAPI::shared().setPlatform(std::make_shared<core::rtest::ScriptedDevicePlatform>());
    core::MqttChannel::setEndpointSource(
        [this] { return core::MqttChannel::Endpoint{QStringLiteral("127.0.0.1"), sim->mqtt()->port()}; });
    core::MessageService::instance().resetForTesting();
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    AppLifecycle::shared().setState(AppLifecycleState::resumed);
    sim->route(QStringLiteral("/message/getAnnounce"), [](const RecordedRequest&) { return HttpReply::success(Json()); });

    RemoteMessage::Hooks remoteHooks;
    remoteHooks.closeRevokedNotice = [this](QStringList ids) -> QCoro::Task<bool> {
      closedNotices << ids.join(u',');
      co_return true;
    };
    RemoteMessage::setHooks(remoteHooks);

    sim::MqttBroker& broker = *sim->mqtt();
    ASSERT_TRUE(broker.addUser(kMobile, kSession));
    ASSERT_TRUE(broker.addUser(kMobile + "-2", QStringLiteral("user-session-2")));
    signIn(kSession, kOpen);
  }
  void TearDown() override {
    _window.reset();
    RemoteMessage::setHooks({});
    UserManager::shared().cleanSession();
    // The next test's session is new to the message centre: it connects again.
    async::blockingWait(MessageCenterViewModel::shared().updateUserInfo());
    AppLifecycle::shared().setState(AppLifecycleState::resumed);
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    core::MessageService::instance().resetForTesting();
    core::MqttChannel::discard();
    core::MqttChannel::setEndpointSource({});
    native_bridge::DeviceInfoAPI::shared().setPlatform(nullptr);
    native_bridge::DeviceInfoAPI::shared().setPreferences(nullptr);
    core::rtest::leaveSimulatedBroker();
    test::drainEvents();
    SimulatorFixture::TearDown();
  }

  static void signIn(const QString& session, const QString& open, const QString& mobile = kMobile) {
    auto& users = UserManager::shared();
    User user;
    user.uid = QStringLiteral("u-1001");
    user.userId = 1001;
    user.username = QStringLiteral("amy");
    user.mobileNo = mobile;
    users.setUser(user);
    users.updateSession(session, open, QStringLiteral("key"));
  }

  // The window as the shell has it: the providers at the root, the toast
  // layer inside.
  void start() {
    _window = std::make_unique<QWidget>();
    _window->resize(600, 400);
    auto* layout = new QVBoxLayout(_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    remote = new RemoteMessage(wrapInOverlayHost(new QWidget, nullptr), _window.get());
    layout->addWidget(remote);
    state::ProviderScope::of(remote)
        .provide<MessageCenterViewModel>(&MessageCenterViewModel::shared())
        .provide<NotificationTopicProvider>(&NotificationTopicProvider::shared())
        .provide<GroupNotificationTopicProvider>(&GroupNotificationTopicProvider::shared())
        .provide<GlobalNotificationTopicProvider>(&GlobalNotificationTopicProvider::shared())
        .provide<RevokeNotificationTopicProvider>(&RevokeNotificationTopicProvider::shared())
        .provide<DynamicConfigManager>(&DynamicConfigManager::shared());
    _window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(_window.get()));
    // The start: the unread counts, the configuration, the documents and the
    // valid announcement are asked for.
    ASSERT_TRUE(waitUntil([this] {
      return hits(MessageCenterViewModel::kSummaryPath) >= 1 && hits(QStringLiteral("/message/getAnnounce")) >= 1 &&
             appConfigFetches() >= 1 && configRequests("6") >= 1;
    }));
  }
  static bool subscribed(const QString& topic) {
    auto s = core::MessageService::instance().topicSubscriber(topic);
    auto* c = core::MqttChannel::current();
    return s && s->status == core::TopicStatus::subscribed && c && c->state() == core::MqttChannel::State::connected;
  }
  // Requests of the application configuration (type "") or of documents ("6").
  int configRequests(const char* type) const {
    int n = 0;
    for (const RecordedRequest& r : sim->requests(providers::DynamicConfigManager::kPath)) {
      const std::optional<Json> body = r.json();
      n += body && body->is_object() && body->value("type", std::string("?")) == type ? 1 : 0;
    }
    return n;
  }
  int appConfigFetches() const { return configRequests(""); }
  int hits(const QString& path) const {
    int n = 0;
    for (const RecordedRequest& r : sim->requests()) n += r.path == path ? 1 : 0;
    return n;
  }
  // Publishes, then waits until the provider has the message.
  template <class P>
  void push(P& provider, const QString& topic, const std::string& text) {
    const int before = ++_pushes;
    auto* counter = &_delivered;
    const quint64 id = provider.addMessageListener([counter](const auto&, const QString&) { ++*counter; });
    ASSERT_TRUE(sim->mqtt()->publish(topic, QByteArray::fromStdString(text)));
    ASSERT_TRUE(waitUntil([&] { return _delivered >= before; })) << topic.toStdString();
    provider.removeMessageListener(id);
    test::drainEvents();
  }
  static QString toastTitle() {
    const auto entry = MessageToastUtils::current();
    auto* title = entry && entry->widget() ? entry->widget()->findChild<ToastText*>(QStringLiteral("bannerTitle")) : nullptr;
    return title ? title->text() : QString();
  }

  test::TempDir _dir;
  std::shared_ptr<storage::Preferences> _prefs;
  core::rtest::ScriptedHeaderStep _headerStep;
  std::unique_ptr<QWidget> _window;
  RemoteMessage* remote = nullptr;
  QStringList closedNotices;
  int _pushes = 0;
  int _delivered = 0;
};

TEST_F(RemoteMessageTest, EachPushedKindSetsOffItsReaction) {
  ASSERT_TRUE(sim->mqtt()->setReadableTopics({{kMobile, {announces(), userTopic(kOpen), groupTopic(), revocations()}}}));
  start();
  ASSERT_TRUE(waitUntil([] {
    return subscribed(announces()) && subscribed(userTopic(kOpen)) && subscribed(groupTopic()) && subscribed(revocations());
  }, 20000));
  EXPECT_EQ(remote->openSession(), kOpen);
  const QString summary = MessageCenterViewModel::kSummaryPath;
  const QString accounts = AccountManager::kAccountListPath;
  auto& user = NotificationTopicProvider::shared();

  struct Case {
    const char* name;
    std::string text;
    int toasts;
    int summaries;
    int accountFetches;
    int configFetches;
  };
  const std::vector<Case> cases{
      {"account, no title", message("NOTIFICATION", "a1", {{"content", "入金成功"}}), 1, 1, 1, 0},
      {"account, bound", message("ALLOTMENT", "a2", {{"title", "T"}, {"extras", {{"k", "ACCOUNT.BIND.SUCCESS"}}}}), 1, 1, 1, 0},
      {"account, unbound", message("NOTIFICATION", "a3", {{"extras", {{"x", "ACCOUNT.UNBIND.SUCCESS"}}}}), 1, 1, 0, 0},
      {"config", message("config_notification", "c1"), 0, 0, 0, 1},
      {"system", message("system_notification", "s1"), 0, 1, 0, 0},
      {"promotion", message("popularized_notification", "p1"), 0, 1, 0, 0},
      {"upper-case kind is unknown", message("SYSTEM_NOTIFICATION", "u1"), 0, 0, 0, 0},
      {"document", message("document_notification", "d1"), 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const int summariesBefore = hits(summary);
    const int accountsBefore = hits(accounts);
    const int configBefore = appConfigFetches();
    const auto toastBefore = MessageToastUtils::current();
    push(user, userTopic(kOpen), c.text);
    test::drainEvents(10);
    EXPECT_EQ(MessageToastUtils::current() != toastBefore && MessageToastUtils::current() != nullptr, c.toasts == 1)
        << c.name;
    EXPECT_TRUE(waitUntil([&] { return hits(summary) - summariesBefore >= c.summaries; }, 3000)) << c.name;
    EXPECT_TRUE(waitUntil([&] { return hits(accounts) - accountsBefore >= c.accountFetches; }, 3000)) << c.name;
    EXPECT_TRUE(waitUntil([&] { return appConfigFetches() - configBefore >= c.configFetches; }, 3000)) << c.name;
    test::drainEvents(10);
    EXPECT_EQ(hits(summary) - summariesBefore, c.summaries) << c.name;
    EXPECT_EQ(hits(accounts) - accountsBefore, c.accountFetches) << c.name;
    EXPECT_EQ(appConfigFetches() - configBefore, c.configFetches) << c.name;
    if (std::string(c.name) == "account, no title") {
      EXPECT_EQ(toastTitle(), RemoteMessage::kDefaultTitle);
    }
    if (std::string(c.name) == "account, bound") {
      EXPECT_EQ(toastTitle(), QStringLiteral("T"));
    }
  }

  // The group and global topics are heard too.
  int summaries = hits(summary);
  push(GroupNotificationTopicProvider::shared(), groupTopic(), message("system_notification", "g1"));
  ASSERT_TRUE(waitUntil([&] { return hits(summary) == summaries + 1; }, 3000));
  summaries = hits(summary);
  push(GlobalNotificationTopicProvider::shared(), announces(), message("popularized_notification", "n1"));
  ASSERT_TRUE(waitUntil([&] { return hits(summary) == summaries + 1; }, 3000));
}

TEST_F(RemoteMessageTest, ARevocationIsProcessedOncePerUserAndClosesTheBanners) {
  ASSERT_TRUE(sim->mqtt()->setReadableTopics(
      {{kMobile, {announces(), userTopic(kOpen), groupTopic(), revocations()}},
       {kMobile + "-2", {announces(), userTopic(QStringLiteral("open-2")), groupTopic(), revocations()}}}));
  start();
  ASSERT_TRUE(waitUntil([] { return subscribed(userTopic(kOpen)) && subscribed(revocations()); }, 20000));
  auto& user = NotificationTopicProvider::shared();
  auto& revoke = RevokeNotificationTopicProvider::shared();
  // A system notice on the user's topic becomes its banner.
  push(user, userTopic(kOpen), message("system_notification", "s1"));
  ASSERT_TRUE(user.bannerNotification() && user.bannerNotification()->id == QStringLiteral("s1"));
  ASSERT_TRUE(user.bannerNotification()->bannerVisible);

  push(revoke, revocations(), R"({"ids": ["s1", "x9"]})");
  ASSERT_TRUE(waitUntil([&] { return closedNotices.size() == 1; }, 3000));
  EXPECT_EQ(closedNotices.front(), QStringLiteral("s1,x9"));
  EXPECT_FALSE(user.bannerNotification()->bannerVisible) << "the revoked banner closes";
  // The same ids again, and an empty revocation: nothing.
  push(revoke, revocations(), R"({"ids": ["x9", "s1"]})");
  push(revoke, revocations(), R"({"ids": []})");
  test::drainEvents(10);
  EXPECT_EQ(closedNotices.size(), 1);
  // One new id among old ones: only the new one.
  push(revoke, revocations(), R"({"ids": ["s1", "s2"]})");
  ASSERT_TRUE(waitUntil([&] { return closedNotices.size() == 2; }, 3000));
  EXPECT_EQ(closedNotices.back(), QStringLiteral("s2"));

  // Another session: remembered ids are forgotten.
  signIn(QStringLiteral("user-session-2"), QStringLiteral("open-2"), kMobile + "-2");
  ASSERT_EQ(remote->openSession(), QStringLiteral("open-2"));
  EXPECT_TRUE(remote->handledRevokeIds().isEmpty());
  ASSERT_TRUE(waitUntil([] { return subscribed(userTopic(QStringLiteral("open-2"))) && subscribed(revocations()); }, 20000));
  push(revoke, revocations(), R"({"ids": ["s1"]})");
  ASSERT_TRUE(waitUntil([&] { return closedNotices.size() == 3; }, 3000));
}

TEST_F(RemoteMessageTest, SubscriptionsFollowTheSessionAndTheLocale) {
  start();
  ASSERT_TRUE(waitUntil([&] { return remote->subscribedTopics().size() == 4; }));
  EXPECT_TRUE(remote->subscribedTopics().contains(userTopic(kOpen)));
  EXPECT_TRUE(remote->subscribedTopics().contains(QStringLiteral("/rirozivir/notifications/tags/language_zh_cn")));

  // Signed out: the user and revocation topics go, the global and group ones stay.
  UserManager::shared().cleanSession();
  test::drainEvents();
  EXPECT_EQ(remote->openSession(), QString());
  ASSERT_TRUE(waitUntil([&] { return remote->subscribedTopics().size() == 2; }));
  EXPECT_TRUE(remote->subscribedTopics().contains(announces()));
  EXPECT_FALSE(core::MessageService::instance().topicSubscriber(userTopic(kOpen)));

  l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhHK());
  test::drainEvents();
  EXPECT_TRUE(remote->subscribedTopics().contains(QStringLiteral("/rirozivir/notifications/tags/language_zh_hk")));
  EXPECT_FALSE(remote->subscribedTopics().contains(QStringLiteral("/rirozivir/notifications/tags/language_zh_cn")));

  signIn(kSession, kOpen);
  ASSERT_TRUE(waitUntil([&] { return remote->subscribedTopics().size() == 4; }));
}

TEST_F(RemoteMessageTest, AfterSignOutUserAndRevocationPushesAreNoLongerDelivered) {
  // Signed out, the channel connects with the device account. It may read
  // every topic here, so only the root's own unsubscribing keeps the user's
  // and the revocation pushes away.
  const QString device =
      QStringLiteral("device-") + async::blockingWait(native_bridge::DeviceInfoAPI::shared().fetch()).value().uniqueIdentifier;
  ASSERT_TRUE(sim->mqtt()->addUser(device, MessageCenterViewModel::devicePassword(device, sim->secrets().pushPasswordSalt)));
  const QStringList everything{announces(), userTopic(kOpen), groupTopic(), revocations()};
  ASSERT_TRUE(sim->mqtt()->setReadableTopics({{kMobile, everything}, {device, everything}}));
  start();
  ASSERT_TRUE(waitUntil([] {
    return subscribed(announces()) && subscribed(userTopic(kOpen)) && subscribed(groupTopic()) && subscribed(revocations());
  }, 20000));
  auto& user = NotificationTopicProvider::shared();
  auto& revoke = RevokeNotificationTopicProvider::shared();
  int userHeard = 0;
  int revokeHeard = 0;
  const quint64 userListener = user.addMessageListener([&](const auto&, const QString&) { ++userHeard; });
  const quint64 revokeListener = revoke.addMessageListener([&](const auto&, const QString&) { ++revokeHeard; });

  UserManager::shared().cleanSession();
  test::drainEvents();
  ASSERT_TRUE(waitUntil([&] { return remote->subscribedTopics().size() == 2; }));
  ASSERT_TRUE(waitUntil([] { return subscribed(announces()) && subscribed(groupTopic()); }, 20000));
  const auto toastBefore = MessageToastUtils::current();
  ASSERT_TRUE(sim->mqtt()->publish(userTopic(kOpen), QByteArray::fromStdString(message("NOTIFICATION", "late1"))));
  ASSERT_TRUE(sim->mqtt()->publish(revocations(), QByteArrayLiteral(R"({"ids": ["late2"]})")));
  // Published after the two above: once these arrive, the others had their chance.
  push(GroupNotificationTopicProvider::shared(), groupTopic(), message("system_notification", "g2"));
  push(GlobalNotificationTopicProvider::shared(), announces(), message("popularized_notification", "n2"));
  test::drainEvents(20);
  EXPECT_EQ(userHeard, 0) << "a push on the signed-out user's topic was delivered";
  EXPECT_EQ(revokeHeard, 0) << "a revocation was delivered after sign-out";
  EXPECT_TRUE(closedNotices.isEmpty());
  EXPECT_EQ(MessageToastUtils::current(), toastBefore) << "no account toast after sign-out";
  user.removeMessageListener(userListener);
  revoke.removeMessageListener(revokeListener);
}

TEST_F(RemoteMessageTest, WhileTheWindowIsAwayPushesWaitForTheResume) {
  ASSERT_TRUE(sim->mqtt()->setReadableTopics({{kMobile, {announces(), userTopic(kOpen), groupTopic(), revocations()}}}));
  start();
  ASSERT_TRUE(waitUntil([] { return subscribed(userTopic(kOpen)) && subscribed(revocations()); }, 20000));
  test::drainEvents(10);
  const QString summary = MessageCenterViewModel::kSummaryPath;
  const QString accounts = AccountManager::kAccountListPath;
  auto& user = NotificationTopicProvider::shared();
  auto& revoke = RevokeNotificationTopicProvider::shared();

  // A focused sub-window leaves the main process inactive: the window is still shown.
  int summaries = hits(summary);
  AppLifecycle::shared().setState(AppLifecycleState::inactive);
  EXPECT_EQ(remote->lifecycle(), AppLifecycleState::resumed);
  push(user, userTopic(kOpen), message("system_notification", "s1"));
  ASSERT_TRUE(waitUntil([&] { return hits(summary) == summaries + 1; }, 3000));

  struct Away {
    const char* name;
    std::function<void(QWidget&)> leave;
    std::function<void(QWidget&)> back;
  };
  const std::vector<Away> ways{
      {"minimised", [](QWidget& w) { w.setWindowState(w.windowState() | Qt::WindowMinimized); },
       [](QWidget& w) { w.setWindowState(w.windowState() & ~Qt::WindowMinimized); }},
      {"hidden", [](QWidget& w) { w.hide(); }, [](QWidget& w) { w.show(); }},
  };
  int round = 0;
  for (const Away& away : ways) {
    ++round;
    const QString revoked = QStringLiteral("r%1").arg(round);
    away.leave(*_window);
    ASSERT_EQ(remote->lifecycle(), AppLifecycleState::hidden) << away.name;
    summaries = hits(summary);
    const int accountFetches = hits(accounts);
    const int closed = static_cast<int>(closedNotices.size());
    const auto toastBefore = MessageToastUtils::current();
    push(user, userTopic(kOpen), message("NOTIFICATION", "a1"));
    push(revoke, revocations(), std::string(R"({"ids": [")") + revoked.toStdString() + R"("]})");
    push(revoke, revocations(), std::string(R"({"ids": [")") + revoked.toStdString() + R"("]})");
    test::drainEvents(20);
    EXPECT_EQ(hits(summary), summaries) << away.name;
    EXPECT_EQ(hits(accounts), accountFetches) << away.name;
    EXPECT_EQ(closedNotices.size(), closed) << away.name;
    EXPECT_EQ(remote->pendingRevokeIds(), QStringList{revoked}) << away.name;
    EXPECT_EQ(MessageToastUtils::current(), toastBefore) << away.name << ": no toast while away";

    // Back: the counts, the configuration, the valid announcement, the skipped
    // account notice's refetch and the kept revocation, once each.
    const int configs = appConfigFetches();
    const int notices = hits(QStringLiteral("/message/getAnnounce"));
    away.back(*_window);
    EXPECT_EQ(remote->lifecycle(), AppLifecycleState::resumed) << away.name;
    ASSERT_TRUE(waitUntil([&] { return closedNotices.size() == closed + 1; }, 3000)) << away.name;
    EXPECT_EQ(closedNotices.back(), revoked);
    EXPECT_TRUE(remote->handledRevokeIds().contains(revoked));
    ASSERT_TRUE(waitUntil([&] { return hits(accounts) == accountFetches + 1; }, 3000)) << away.name;
    ASSERT_TRUE(waitUntil([&] { return hits(QStringLiteral("/message/getAnnounce")) >= notices + 1; }, 3000));
    EXPECT_GE(hits(summary), summaries + 1);
    ASSERT_TRUE(waitUntil([&] { return appConfigFetches() == configs + 1; }, 3000)) << away.name;
    test::drainEvents(10);
    EXPECT_EQ(hits(accounts), accountFetches + 1) << away.name << ": one refetch";
    EXPECT_TRUE(remote->pendingRevokeIds().isEmpty());
  }

  // An unbinding notice passed over asks for no refetch on the resume.
  _window->hide();
  const int accountFetches = hits(accounts);
  push(user, userTopic(kOpen), message("NOTIFICATION", "a2", {{"extras", {{"x", "ACCOUNT.UNBIND.SUCCESS"}}}}));
  const int configs = appConfigFetches();
  _window->show();
  ASSERT_TRUE(waitUntil([&] { return appConfigFetches() == configs + 1; }));
  test::drainEvents(20);
  EXPECT_EQ(hits(accounts), accountFetches);
}

}  // namespace
}  // namespace qorvi::ui

// The notice strip fed by real pushes: the simulated broker publishes banner
// notices and revocations on its mosquitto, the root push handler keeps the
// topics subscribed, and the strip (on a fake clock that starts now) shows
// what it should when it should.
#include "app/module/utils/tables/notice_bar/notice_bar.h"
#include "app/module/utils/tables/notice_bar/notice_bar_widget.h"

#include "app/root/window/app_root.h"
#include "app/core/message_manager/message_service.h"
#include "app/core/message_manager/mqtt_channel.h"
#include "app/core/storage/app_storage.h"
#include "app/root/notices/notice_binding.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/message_center/message_center_view_model.h"
#include "app/providers/message_notification/notification_topic_providers.h"
#include "app/providers/user_manager.h"
#include "app/root/notices/remote_message.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app_lifecycle/app_lifecycle.h"
#include "async/blocking_wait.h"
#include "clock/fake_clock.h"
#include "error_guard/error_guard.h"
#include "native_bridge/device_info_api.h"
#include "simulator/mqtt_broker.h"
#include "simulator/notification_pushes.h"
#include "simulator/simulator_fixture.h"
#include "state/provider_scope.h"
#include "storage/preferences.h"
#include "support/test_support.h"

#include "app/core/utils/request/request_test_support.h"
#include "app/core/utils/request/simulated_broker.h"

#include <QDateTime>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qorvi::module {
namespace {

using namespace std::chrono_literals;
using namespace qorvi::providers;
using sim::HttpReply;
using sim::RecordedRequest;
using test::waitUntil;

const QString kMobile = QStringLiteral("+852-91234567");
const QString kSession = QStringLiteral("user-session-1");
const QString kOpen = QStringLiteral("open-1");

class NoticePushTest : public sim::SimulatorFixture {
protected:
  NoticePushTest() { withMqtt(); }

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
    app_lifecycle::AppLifecycle::shared().setState(app_lifecycle::AppLifecycleState::resumed);
    sim->route(QStringLiteral("/message/getAnnounce"), [](const RecordedRequest&) { return HttpReply::success(Json()); });
    registerNotices();

    ASSERT_TRUE(sim->mqtt()->addUser(kMobile, kSession));
    ASSERT_TRUE(sim->mqtt()->setReadableTopics(
        {{kMobile, {NotificationTopicProvider::kPrefix + kOpen, groupTopic(), RevokeNotificationTopicProvider::kPrefix,
                    GlobalNotificationTopicProvider::kPrefix}}}));
    User u;
    u.uid = QStringLiteral("u-1001");
    u.userId = 1001;
    u.mobileNo = kMobile;
    UserManager::shared().setUser(u);
    UserManager::shared().updateSession(kSession, kOpen, QStringLiteral("key"));
  }
  void TearDown() override {
    _window.reset();
    ui::RemoteMessage::setHooks({});
    UserManager::shared().cleanSession();
    async::blockingWait(MessageCenterViewModel::shared().updateUserInfo());
    core::MessageService::instance().resetForTesting();
    core::MqttChannel::discard();
    core::MqttChannel::setEndpointSource({});
    native_bridge::DeviceInfoAPI::shared().setPlatform(nullptr);
    native_bridge::DeviceInfoAPI::shared().setPreferences(nullptr);
    core::rtest::leaveSimulatedBroker();
    test::drainEvents();
    SimulatorFixture::TearDown();
  }

  static QString groupTopic() {
    return GroupNotificationTopicProvider::kPrefix + GroupNotificationTopicProvider::localeSuffix();
  }
  static bool subscribed(const QString& topic) {
    auto s = core::MessageService::instance().topicSubscriber(topic);
    auto* c = core::MqttChannel::current();
    return s && s->status == core::TopicStatus::subscribed && c && c->state() == core::MqttChannel::State::connected;
  }

  // The main window's content as the shell has it: the push handler around
  // the title bar's strip, the providers at the root.
  void start() {
    _window = std::make_unique<QWidget>();
    _window->resize(800, 200);
    auto* layout = new QVBoxLayout(_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget;
    strip = new NoticeBarWidget(&user, &group, content, clock);
    strip->setGeometry(0, 8, 800, 24);
    auto* remote = new ui::RemoteMessage(qorvi::wrapInOverlayHost(content, nullptr), _window.get());
    layout->addWidget(remote);
    state::ProviderScope::of(remote)
        .provide<MessageCenterViewModel>(&MessageCenterViewModel::shared())
        .provide<NotificationTopicProvider>(&user)
        .provide<GroupNotificationTopicProvider>(&group)
        .provide<GlobalNotificationTopicProvider>(&GlobalNotificationTopicProvider::shared())
        .provide<RevokeNotificationTopicProvider>(&RevokeNotificationTopicProvider::shared());
    _window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(_window.get()));
    ASSERT_TRUE(waitUntil([] {
      return subscribed(NotificationTopicProvider::kPrefix + kOpen) && subscribed(groupTopic()) &&
             subscribed(RevokeNotificationTopicProvider::kPrefix);
    }, 20000));
  }
  Json notice(const char* id, qint64 fromMs, qint64 toMs, const char* showType = "1") const {
    const qint64 now = clock.msSinceEpoch();
    return sim::notice(QStringLiteral("system_notification"), QString::fromLatin1(id),
                       Json{{"title", "系统公告"},
                            {"content", "周六维护"},
                            {"extras", {{"startDisplayTime", now + fromMs}, {"endDisplayTime", now + toMs}, {"showType", showType}}}});
  }
  bool shows(const char* id) const {
    return waitUntil([&] {
      const auto n = strip->shownNotice();
      return QString::fromLatin1(id).isEmpty() ? !n : n && n->id == QString::fromLatin1(id);
    }, 10000);
  }

  test::TempDir _dir;
  std::shared_ptr<storage::Preferences> _prefs;
  core::rtest::ScriptedHeaderStep _headerStep;
  clock::FakeClock clock{qorvi::test::now()};
  NotificationTopicProvider user;
  GroupNotificationTopicProvider group;
  std::unique_ptr<QWidget> _window;
  NoticeBarWidget* strip = nullptr;
};

TEST_F(NoticePushTest, GroupNoticesShowInsideTheirWindowOnly) {
  start();
  const QString tag = GroupNotificationTopicProvider::localeSuffix();
  ASSERT_TRUE(sim::pushToGroup(*sim->mqtt(), tag, notice("g-end", -1000, 5000)));
  ASSERT_TRUE(shows("g-end"));
  clock.advance(5000ms);
  ASSERT_TRUE(shows(""));
  ASSERT_TRUE(sim::pushToGroup(*sim->mqtt(), tag, notice("g-later", 10000, 60000)));
  ASSERT_TRUE(waitUntil([&] { return group.bannerNotification() && group.bannerNotification()->id == "g-later"; }));
  test::drainEvents();
  EXPECT_FALSE(strip->shownNotice().has_value());
  clock.advance(10000ms);
  EXPECT_TRUE(shows("g-later"));
}

TEST_F(NoticePushTest, TheUsersNoticeHidesTheGroupsAndARevocationClosesIt) {
  start();
  ASSERT_TRUE(sim::pushToGroup(*sim->mqtt(), GroupNotificationTopicProvider::localeSuffix(), notice("g1", -1000, 600000)));
  ASSERT_TRUE(shows("g1"));
  ASSERT_TRUE(sim::pushToUser(*sim->mqtt(), kOpen, notice("u1", -1000, 600000, "2")));
  ASSERT_TRUE(shows("u1"));
  EXPECT_EQ(strip->bar()->form(), NoticeBar::Form::scrolling);
  ASSERT_TRUE(sim::pushRevocation(*sim->mqtt(), {QStringLiteral("u1")}));
  EXPECT_TRUE(shows("g1")) << "the revoked banner closed, the group's shows again";
}

}  // namespace
}  // namespace qorvi::module

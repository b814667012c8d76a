// Previews end to end: published on the user's settings topic of a real
// mosquitto, carried by the push channel as the composition root binds it,
// checked, reported to the simulated API and applied; the restore runs on a
// fake clock.
#include "app/config/env.h"
#include "app/core/events/events.h"
#include "app/core/message_manager/message_service.h"
#include "app/core/message_manager/mqtt_channel.h"
#include "app/core/storage/app_storage.h"
#include "app/core/utils/app_utils.h"
#include "app/root/shell/layer_binding.h"
#include "app/providers/dynamic_config/config_new/dynamic_config.h"
#include "app/providers/user_manager.h"
#include "async/blocking_wait.h"
#include "clock/fake_clock.h"
#include "dynamic_config/dynamic_config_manager.h"
#include "dynamic_config/switch_processor.h"
#include "native_bridge/device_info_api.h"
#include "native_bridge/device_platform.h"
#include "simulator/config_routes.h"
#include "simulator/mqtt_broker.h"
#include "storage/preferences.h"
#include "support/test_support.h"

#include "../../module/utils/broker_sim_fixture.h"

namespace qorvi::providers {
namespace {

namespace dc = dynamic_config;
using qorvi::test::waitUntil;

const QString kUserTopic = QStringLiteral("/rirozivir/settings/users/42");
const QString kPushUser = QStringLiteral("+852-90000042");
const QString kPushPassword = QStringLiteral("push-session-42");

class DesktopPlatformPreviewPush final : public native_bridge::DevicePlatform {
public:
  QCoro::Task<native_bridge::PlatformResult<native_bridge::PackageInfo>> packageInfo() override {
    co_return native_bridge::PackageInfo{QStringLiteral("1.0.0"), QStringLiteral("100"), QStringLiteral("qorvi")};
  }
  QCoro::Task<native_bridge::PlatformResult<native_bridge::ComputerInfo>> computerInfo() override {
    native_bridge::ComputerInfo info;
    info.computerName = QStringLiteral("desk");
    co_return info;
  }
  QCoro::Task<native_bridge::PlatformResult<QString>> localeName() override { co_return QStringLiteral("zh_CN"); }
};

QByteArray previewOfPreviewPush(const QString& code, int type, const QString& content, int logId) {
  return json::toBytes(Json{{"extras",
                             {{"configCode", code.toStdString()},
                              {"configType", type},
                              {"platform", 4},
                              {"previewLogId", logId},
                              {"versionRange", Json::array({Json{{"versionStart", 1}, {"versionEnd", 200}}})},
                              {"defaultConfigContent", content.toStdString()}}}});
}

class PreviewPush : public module::test::BrokerSimFixture {
protected:
  PreviewPush() { withMqtt(); }

  void SetUp() override {
    BrokerSimFixture::SetUp();
    core::AppStorage::instance().setFolder(_dir.path());
    _prefs = storage::Preferences::open(_dir.file(QStringLiteral("device.db"))).value();
    native_bridge::DeviceInfoAPI::shared().setPreferences(_prefs);
    native_bridge::DeviceInfoAPI::shared().setPlatform(std::make_shared<DesktopPlatformPreviewPush>());
    core::MqttChannel::setEndpointSource(
        [this] { return core::MqttChannel::Endpoint{QStringLiteral("127.0.0.1"), sim->mqtt()->port()}; });
    core::MessageService::instance().resetForTesting();
    // The push subscriptions as the application binds them.
    bindLayers();
  }
  void TearDown() override {
    UserManager::shared().cleanSession();
    core::MessageService::instance().resetForTesting();
    core::MqttChannel::discard();
    core::MqttChannel::setEndpointSource({});
    native_bridge::DeviceInfoAPI::shared().setPlatform(nullptr);
    native_bridge::DeviceInfoAPI::shared().setPreferences(nullptr);
    qorvi::test::drainEvents();
    BrokerSimFixture::TearDown();
  }

  [[nodiscard]] qsizetype reportCount() const { return sim->requests(QLatin1String(sim::kReportPreviewLogPath)).size(); }
  [[nodiscard]] Json report(qsizetype i) const {
    return sim->requests(QLatin1String(sim::kReportPreviewLogPath)).at(i).json().value_or(Json());
  }

  qorvi::test::TempDir _dir;
  std::shared_ptr<storage::Preferences> _prefs;
};

TEST_F(PreviewPush, APreviewOnTheUsersTopicIsReportedAppliedAndRestoredAndAMismatchIsRefused) {
  sim::MqttBroker& broker = *sim->mqtt();
  ASSERT_TRUE(broker.addUser(kPushUser, kPushPassword));
  ASSERT_TRUE(broker.setReadableTopics({{kPushUser, {kUserTopic}}}));

  User user;
  user.uid = QStringLiteral("u1");
  user.userId = 42;
  UserManager::shared().setUser(user);
  UserManager::shared().updateSession(QStringLiteral("session-u1"), QStringLiteral("open"), std::nullopt);
  sim->setDynamicConfigSet(Json::object());

  clock::FakeClock clock;
  dc::DynamicConfigManager manager(&clock);
  DynamicConfig entry(&manager);
  async::blockingWait(entry.init());
  ASSERT_TRUE(core::MessageService::instance().hasTopic(kUserTopic));
  core::MessageService::instance().setUserInfo(kPushUser, kPushPassword);
  ASSERT_TRUE(waitUntil([] {
    const auto subscriber = core::MessageService::instance().topicSubscriber(kUserTopic);
    return subscriber && subscriber->status == core::TopicStatus::subscribed;
  }));
  const auto afterHours = manager.getProcessorAs<dc::SwitchProcessor>(DynamicConfig::kUsTradeAfterTimeSwitch);
  ASSERT_NE(afterHours, nullptr);
  ASSERT_EQ(afterHours->data(), std::optional<bool>(false));

  // Passes its checks: reported "1" with the uid first, then applied.
  ASSERT_TRUE(broker.publish(kUserTopic, previewOfPreviewPush(DynamicConfig::kUsTradeAfterTimeSwitch, 7, QStringLiteral(R"({"status":"1"})"), 5)));
  ASSERT_TRUE(waitUntil([&] { return afterHours->data() == std::optional<bool>(true); }))
      << reportCount() << " reports reached the server";
  ASSERT_EQ(reportCount(), 1);
  EXPECT_EQ(report(0)["previewLogId"], 5);
  EXPECT_EQ(report(0)["status"], "1");
  EXPECT_TRUE(QString::fromStdString(report(0)["response"].get<std::string>()).startsWith(QStringLiteral("u1-")));

  // The cached content returns once the preview's time is over.
  const auto expiry = manager.previewExpireDuration();
  EXPECT_EQ(expiry, config::CURRENT_ENV == config::Env::prod ? std::chrono::seconds(600) : std::chrono::seconds(60));
  clock.advance(expiry - std::chrono::seconds(1));
  EXPECT_EQ(afterHours->data(), std::optional<bool>(true));
  clock.advance(std::chrono::seconds(1));
  EXPECT_EQ(afterHours->data(), std::optional<bool>(false));

  // A switch code sent with another type: reported "2" with the exact text, not applied.
  ASSERT_TRUE(broker.publish(kUserTopic, previewOfPreviewPush(DynamicConfig::kUsTradeAfterTimeSwitch, 13, QStringLiteral(R"({"status":"1"})"), 6)));
  ASSERT_TRUE(waitUntil([&] { return reportCount() == 2; }));
  EXPECT_EQ(report(1)["status"], "2");
  EXPECT_EQ(report(1)["response"], "6-configCode 和 configType 不匹配");
  qorvi::test::drainEvents(10);
  EXPECT_EQ(afterHours->data(), std::optional<bool>(false));

  // Signed out: the user's topics are released and a later preview is not heard.
  UserManager::shared().cleanSession();
  AppUtils::instance().eventBus().fire(events::UserLogoutEvent{});
  ASSERT_TRUE(waitUntil([] { return !core::MessageService::instance().hasTopic(kUserTopic); }));
  ASSERT_TRUE(broker.publish(kUserTopic, previewOfPreviewPush(DynamicConfig::kUsTradeAfterTimeSwitch, 7, QStringLiteral(R"({"status":"1"})"), 7)));
  EXPECT_FALSE(waitUntil([&] { return reportCount() > 2; }, 500));
  EXPECT_EQ(afterHours->data(), std::optional<bool>(false));
}

}  // namespace
}  // namespace qorvi::providers

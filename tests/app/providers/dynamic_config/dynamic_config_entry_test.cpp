#include "app/config/env.h"
#include "app/core/events/events.h"
#include "app/core/utils/app_utils.h"
#include "app/providers/dynamic_config/config_new/captcha_switch_manager.h"
#include "app/providers/dynamic_config/config_new/common_switch_manager.h"
#include "app/providers/dynamic_config/config_new/contact_us_info_manager.h"
#include "app/providers/dynamic_config/config_new/dynamic_config.h"
#include "app/providers/user_manager.h"
#include "async/blocking_wait.h"
#include "dynamic_config/all_function_processor.h"
#include "dynamic_config/dynamic_config_manager.h"
#include "native_bridge/device_info_api.h"
#include "native_bridge/device_platform.h"
#include "simulator/config_routes.h"
#include "storage/preferences.h"
#include "storage/store.h"
#include "support/test_support.h"

#include "../../module/utils/broker_sim_fixture.h"
#include "fake_channel.h"

namespace qorvi::providers {
namespace {

namespace dc = dynamic_config;

class DesktopPlatform final : public native_bridge::DevicePlatform {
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

Json record(const QString& code, const QString& content) {
  return Json{{"configCode", code.toStdString()}, {"platform", 4}, {"defaultConfigContent", content.toStdString()}};
}

Json previewOf(const QString& code, int type, const QString& content, int logId) {
  return Json{{"extras",
               {{"configCode", code.toStdString()},
                {"configType", type},
                {"platform", 4},
                {"previewLogId", logId},
                {"versionRange", Json::array({Json{{"versionStart", 1}, {"versionEnd", 200}}})},
                {"defaultConfigContent", content.toStdString()}}}};
}

void signIn(const QString& uid, const QString& userId) {
  User user;
  user.uid = uid;
  user.userId = userId;
  UserManager::shared().setUser(user);
  UserManager::shared().updateSession(QStringLiteral("session-") + uid, QStringLiteral("open"), std::nullopt);
}

class Entry : public module::test::BrokerSimFixture {};

// One run of the engine's entry: start, sign-in, previews, a stale answer.
TEST_F(Entry, StartsFollowsUsersAndAppliesOnlyCurrentAnswersAndPreviews) {
  qorvi::test::TempDir dir;
  auto prefs = storage::Preferences::open(dir.file(QStringLiteral("prefs.db")));
  ASSERT_TRUE(prefs.ok());
  native_bridge::DeviceInfoAPI::shared().setPreferences(prefs.value());
  native_bridge::DeviceInfoAPI::shared().setPlatform(std::make_shared<DesktopPlatform>());
  auto store = storage::Store::open(dir.file(QStringLiteral("cache.db")), storage::Store::Options{.cache = true});
  ASSERT_TRUE(store.ok());
  FakeChannel channel;
  DynamicConfig::setHooks({channel.subscribe(), [s = store.value()] { return s; }});
  signIn(QStringLiteral("u1"), QStringLiteral("42"));

  sim->setDynamicConfigSet(Json{{"pcCaptchaSwitch", record(QStringLiteral("pcCaptchaSwitch"), QStringLiteral(R"({"status":"1"})"))}});
  DynamicConfig& entry = DynamicConfig::instance();
  async::blockingWait(entry.init());
  dc::DynamicConfigManager& library = dc::DynamicConfigManager::shared();
  EXPECT_EQ(library.codes(), (QStringList{QStringLiteral("pcFunctions"), QStringLiteral("pcContactUsInfo"),
                                          QStringLiteral("pcCaptchaSwitch"), QStringLiteral("usTradeAfterTimeSwitch")}));
  ASSERT_TRUE(library.settings().has_value());
  EXPECT_EQ(library.settings()->cacheKeyFlag, QStringLiteral("u1"));
  EXPECT_EQ(library.settings()->appBuildNumber, QStringLiteral("100"));
  EXPECT_EQ(library.settings()->os, QStringLiteral("4"));
  EXPECT_EQ(library.settings()->device, QStringLiteral("desk"));
  EXPECT_EQ(library.previewExpireDuration(),
            config::CURRENT_ENV == config::Env::prod ? std::chrono::seconds(600) : std::chrono::seconds(60));

  ASSERT_TRUE(qorvi::test::waitUntil([] { return CaptchaSwitchManager::shared().isOn(); }));
  EXPECT_EQ(CommonSwitchManager::usTradeAfterTimeSwitch().data(), std::optional<bool>(false));
  ASSERT_TRUE(ContactUsInfoManager::shared().data().has_value());
  EXPECT_EQ(library.getProcessorAs<dc::AllFunctionProcessor>(QStringLiteral("pcFunctions"))->data().size(), 4u);
  EXPECT_EQ(sim->requests(QLatin1String(sim::kFullSetDynamicConfigPath)).size(), 1);
  EXPECT_EQ(channel.subscribed, (std::vector<QString>{QStringLiteral("/rirozivir/settings/tags/grayUser/42"),
                                                      QStringLiteral("/rirozivir/settings/tags/4/100"),
                                                      QStringLiteral("/rirozivir/settings/users/42")}));

  // A preview for this user: reported with status "1" and applied.
  const QString previewTopic = QStringLiteral("/rirozivir/settings/users/42");
  ASSERT_TRUE(channel.deliver(previewTopic, json::toQString(previewOf(QStringLiteral("usTradeAfterTimeSwitch"), 7,
                                                                          QStringLiteral(R"({"status":1})"), 5))));
  ASSERT_TRUE(qorvi::test::waitUntil([] { return CommonSwitchManager::usTradeAfterTimeSwitch().isOn(); }));
  auto reports = sim->requests(QLatin1String(sim::kReportPreviewLogPath));
  ASSERT_EQ(reports.size(), 1);
  const Json body = reports[0].json().value_or(Json());
  EXPECT_EQ(body["previewLogId"], 5);
  EXPECT_EQ(body["status"], "1");
  EXPECT_EQ(body["device"], "desk");
  EXPECT_TRUE(QString::fromStdString(body["response"].get<std::string>()).startsWith(QStringLiteral("u1-")));

  // A type mismatch: status "2", not applied.
  ASSERT_TRUE(channel.deliver(previewTopic, json::toQString(previewOf(QStringLiteral("pcCaptchaSwitch"), 13,
                                                                          QStringLiteral(R"({"status":0})"), 6))));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return sim->requests(QLatin1String(sim::kReportPreviewLogPath)).size() == 2; }));
  reports = sim->requests(QLatin1String(sim::kReportPreviewLogPath));
  const Json mismatch = reports[1].json().value_or(Json());
  EXPECT_EQ(mismatch["status"], "2");
  EXPECT_EQ(mismatch["response"], "6-configCode 和 configType 不匹配");

  // A report answered with HTTP 500: not applied.
  sim->enqueue(QLatin1String(sim::kReportPreviewLogPath), sim::HttpReply::gateway(500));
  ASSERT_TRUE(channel.deliver(previewTopic, json::toQString(previewOf(QStringLiteral("pcCaptchaSwitch"), 7,
                                                                          QStringLiteral(R"({"status":0})"), 7))));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return sim->requests(QLatin1String(sim::kReportPreviewLogPath)).size() == 3; }));
  qorvi::test::drainEvents(10);
  EXPECT_TRUE(CaptchaSwitchManager::shared().isOn());

  // A slow answer asked for u1 arrives after u2 signed in: dropped.
  sim->enqueue(QLatin1String(sim::kFullSetDynamicConfigPath),
               sim::HttpReply::success(Json{{"pcCaptchaSwitch", record(QStringLiteral("pcCaptchaSwitch"), QStringLiteral(R"({"status":"1"})"))}})
                   .after(800));
  async::spawn(entry.fetchAllConfig());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return sim->requests(QLatin1String(sim::kFullSetDynamicConfigPath)).size() == 2; }));
  sim->setDynamicConfigSet(Json::object());
  signIn(QStringLiteral("u2"), QStringLiteral("43"));
  AppUtils::instance().eventBus().fire(events::UserLoginEvent());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return sim->requests(QLatin1String(sim::kFullSetDynamicConfigPath)).size() == 3; }));
  qorvi::test::waitUntil([] { return false; }, 1500);
  EXPECT_EQ(library.settings()->cacheKeyFlag, QStringLiteral("u2"));
  EXPECT_FALSE(CaptchaSwitchManager::shared().isOn());
  EXPECT_TRUE(library.diskCache().get(library.getCacheKey(QStringLiteral("pcCaptchaSwitch"))).isEmpty());
  EXPECT_TRUE(channel.handlers.count(QStringLiteral("/rirozivir/settings/users/43")));
  EXPECT_FALSE(channel.handlers.count(QStringLiteral("/rirozivir/settings/users/42")));
}

}  // namespace
}  // namespace qorvi::providers

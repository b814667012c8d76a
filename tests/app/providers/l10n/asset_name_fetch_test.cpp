// The security names' start in the main window against the simulated broker:
// the first body, the names applied and shared, a payload that is not an
// object, and a start without a device description.
#include "app/providers/l10n/asset_name_provider.h"

#include "app/core/storage/app_storage.h"
#include "app_core/log/qorv_log.h"
#include "async/blocking_wait.h"
#include "error_guard/error_guard.h"
#include "native_bridge/device_info_api.h"
#include "native_bridge/device_platform.h"
#include "simulator/i18n_config_book.h"
#include "simulator/simulator_fixture.h"
#include "statistic/basic_info.h"
#include "statistic/statistics_manager.h"
#include "storage/preferences.h"
#include "storage/store.h"
#include "support/test_support.h"

#include "../../core/utils/request/request_test_support.h"
#include "../../core/utils/request/simulated_broker.h"

#include <gtest/gtest.h>

namespace qorvi::l10n {
namespace {

using qorvi::test::waitUntil;

class NoPackagePlatform final : public native_bridge::DevicePlatform {
public:
  QCoro::Task<native_bridge::PlatformResult<native_bridge::PackageInfo>> packageInfo() override {
    co_return native_bridge::PlatformError{QStringLiteral("unavailable"), QStringLiteral("no package")};
  }
  QCoro::Task<native_bridge::PlatformResult<native_bridge::ComputerInfo>> computerInfo() override {
    co_return native_bridge::ComputerInfo{QStringLiteral("Desk"), QStringLiteral("u"), 14, 2};
  }
  QCoro::Task<native_bridge::PlatformResult<QString>> localeName() override { co_return QStringLiteral("zh_CN"); }
};

Json entry(const char* code, const char* hans, const char* hant, const char* us) {
  return Json{{"code", code}, {"hans", hans}, {"hant", hant}, {"type", "1"}, {"us", us}};
}

class AssetNameFetchTest : public sim::SimulatorFixture {
protected:
  void SetUp() override {
    SimulatorFixture::SetUp();
    core::rtest::useSimulatedBroker(*sim);
    core::BrokerRequestHooks hooks;
    _headerStep.into(hooks);
    core::BrokerRequestHooks::install(hooks);
    _prefs = storage::Preferences::open(_dir.file(QStringLiteral("device.db"))).value();
    native_bridge::DeviceInfoAPI::shared().setPreferences(_prefs);
    native_bridge::DeviceInfoAPI::shared().setPlatform(std::make_shared<core::rtest::ScriptedDevicePlatform>());
    // Usage events are console lines of a console-only manager.
    app_core::Logger& logger = app_core::QORVLog::logger();
    logger.setFilter([](app_core::LogLevel) { return true; });
    logger.setOutput([this](app_core::LogLevel, const QString& line) { _console << line; });
    statistic::RecordContext::shared().setFacts(
        statistic::DeviceFacts{u"p"_qs, u"1"_qs, u"1.0"_qs, u"desk"_qs, u"X1"_qs, u"12"_qs, {}});
    statistic::StatisticsManager::init(false, QString(), QString());
    _store = storage::Store::open(_dir.file(QStringLiteral("boxes.db"))).value();
  }
  void TearDown() override {
    statistic::StatisticsManager::shutdown();
    app_core::QORVLog::logger().reset();
    native_bridge::DeviceInfoAPI::shared().setPlatform(nullptr);
    native_bridge::DeviceInfoAPI::shared().setPreferences(nullptr);
    core::rtest::leaveSimulatedBroker();
    qorvi::test::drainEvents();
    SimulatorFixture::TearDown();
  }
  [[nodiscard]] bool consoleHas(const QString& text) const {
    return std::any_of(_console.begin(), _console.end(), [&](const QString& l) { return l.contains(text); });
  }

  qorvi::test::TempDir _dir;
  std::shared_ptr<storage::Preferences> _prefs;
  std::shared_ptr<storage::Store> _store;
  core::rtest::ScriptedHeaderStep _headerStep;
  QStringList _console;
};

TEST_F(AssetNameFetchTest, TheMainWindowFetchesFromThePreloadedTimestampAndShares) {
  sim->i18nConfig().setChanges(Json{{"timestamp", 1736325679999},
                                    {"update", {{"00700.hk", entry("00700.hk", "腾讯控股", "騰訊控股", "TENCENT")}}},
                                    {"delete", Json::array()}});
  AssetNameProvider names(_store);
  Json shared;
  names.share = [&](const std::string& d) { shared = json::parse(d).value(); };
  async::blockingWait(names.initConfig());
  ASSERT_TRUE(waitUntil([&] { return shared.contains("persistence_layer"); }, 10000));
  ASSERT_EQ(sim->i18nConfig().timestamps().size(), 1);
  EXPECT_EQ(sim->i18nConfig().timestamps().front(), 1736325673653) << "first request after installation";
  const std::optional<Json> body = sim->requests(QLatin1String(sim::kI18nConfigPath)).front().json();
  EXPECT_EQ(body, (Json{{"timestamp", 1736325673653}}));
  EXPECT_EQ(names.displayName(u"00700.HK"_qs, u"zh_HK"_qs), u"騰訊控股"_qs);
  EXPECT_EQ(shared["persistence_layer"]["00700.hk"]["us"], "TENCENT");
  // The store keys its names by the environment and the build.
  EXPECT_EQ(AssetNameProvider::versionKey(u"uat"_qs, u"2.3.1"_qs, u"231"_qs), u"uat_2.3.1.231"_qs);
  names.disposeProvider();
  names.manager().disposeManager();
}

TEST_F(AssetNameFetchTest, AnswersThatAreNoChangesGiveNothing) {
  struct Case {
    const char* name;
    std::optional<sim::HttpReply> reply;
    bool reported;
  };
  const std::vector<Case> cases{
      {"not an object", sim::HttpReply::success(Json::array({1, 2})), true},
      {"no payload", sim::HttpReply::success(), false},
      {"failure", sim::HttpReply::failure(u"500"_qs, u"busy"_qs), false},
  };
  for (const Case& c : cases) {
    _console.clear();
    sim->enqueue(QLatin1String(sim::kI18nConfigPath), *c.reply);
    const std::optional<Json> got =
        async::blockingWait(AssetNameProvider::requestNetworkDataInfo(std::optional<qint64>(42)));
    EXPECT_EQ(got, std::nullopt) << c.name;
    EXPECT_EQ(consoleHas(u"多语言配置拉取异常"_qs), c.reported) << c.name;
  }
  // No timestamp known: an empty body.
  (void)async::blockingWait(AssetNameProvider::requestNetworkDataInfo(std::nullopt));
  EXPECT_EQ(sim->requests(QLatin1String(sim::kI18nConfigPath)).back().json(), Json::object());
}

TEST_F(AssetNameFetchTest, WithoutADeviceDescriptionTheStoreStaysClosedAndStartUpGoesOn) {
  native_bridge::DeviceInfoAPI::shared().setPlatform(std::make_shared<NoPackagePlatform>());
  std::vector<QString> reports;
  ErrorGuard::instance().setReporter([&](const ErrorReport& r) { reports.push_back(r.message()); });
  AssetNameProvider names(_store);
  async::blockingWait(names.initConfig());
  qorvi::test::drainEvents(20);
  ErrorGuard::instance().clearReporter();
  EXPECT_EQ(sim->hits(QLatin1String(sim::kI18nConfigPath)), 0);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(reports.front().contains(u"security names"_qs));
  EXPECT_EQ(names.displayName(u"03056.hk"_qs, u"zh_HK"_qs), u"潘渡宏川創新主題ETF"_qs) << "pre-loaded names still answer";
  names.disposeProvider();
}

}  // namespace
}  // namespace qorvi::l10n

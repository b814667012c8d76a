// Statistics wired into the windows: errors raised before the main window's
// manager exists arrive afterwards as exception records, in order; a real
// sub-window (a `qorvi multi_window` child running the scripted
// "statistics_probe" window) keeps its records on its console, and its
// "report" reaches the collector through the main window.
#include "app/root/shell/statistics_binding.h"

#include "app/config/deployment_settings.h"
#include "app/core/storage/app_storage.h"
#include "app/core/window/main_engine_fixture.h"
#include "app/providers/account_manager.h"
#include "app/providers/user_manager.h"
#include "statistic/click_event_message.h"
#include "error_guard/error_guard.h"
#include "simulator/simulator.h"
#include "statistic/basic_info.h"
#include "statistic/statistics_manager.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <stdexcept>

namespace {

using namespace qorvi;
using namespace qorvi::window;
using qorvi::statistic::StatisticsManager;
using qorvi::window::wtest::await;

constexpr int kBindingStartTimeoutMs = 60000;

class StatisticsBindingTest : public testing::Test {
protected:
  static void SetUpTestSuite() {
    qputenv("HOME", home->path().toUtf8());
    qputenv("XDG_DATA_HOME", home->file(QStringLiteral("data")).toUtf8());
    qputenv("QORVI_APP_LIBRARY", test::builtFile(QStringLiteral(QORVI_PROBE_APP_LIBRARY)).toUtf8());
    wtest::MainEngine::instance(test::builtFile(QStringLiteral(QORVI_BINARY)));
    registerStatisticsWindowMethods();
  }
  static void TearDownTestSuite() { await(WindowManager::closeAllSubWindow()); }

  void SetUp() override {
    sim = std::make_unique<sim::Simulator>();
    ASSERT_TRUE(sim->start());
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    ErrorGuard::instance().clearReporter();
    auto loaded = config::DeploymentSettings::fromJsonText(json::toBytes(sim->localSettings()), sim->stateDir(),
                                                           QStringLiteral("sim"));
    ASSERT_TRUE(loaded.errors.isEmpty());
    config::DeploymentSettings::setShared(loaded.settings);
    core::AppStorage::instance().setFolder(folder.path());
    statistic::RecordContext::shared().setFacts(
        statistic::DeviceFacts{u"p"_qs, u"1"_qs, u"1.0"_qs, u"desk"_qs, u"X1"_qs, u"12"_qs, {}});
  }
  void TearDown() override {
    ErrorGuard::instance().clearReporter();
    StatisticsManager::shutdown();
    config::DeploymentSettings::setShared(config::DeploymentSettings::defaults());
    sim.reset();
  }

  // Every stored record uploaded in one batch; the uploads' records, in order.
  std::vector<Json> flush() {
    StatisticsManager* m = StatisticsManager::current();
    EXPECT_TRUE(test::waitUntil([&] { return !m->batchInFlight(); }, 15000));
    bool idle = false;
    m->whenStoreIdle([&] { idle = true; });
    EXPECT_TRUE(test::waitUntil([&] { return idle; }, 15000));
    const auto before = sim->statisticsBatches().size();
    m->batchReport();
    EXPECT_TRUE(
        test::waitUntil([&] { return sim->statisticsBatches().size() > before || !m->batchInFlight(); }, 15000));
    EXPECT_TRUE(test::waitUntil([&] { return !m->batchInFlight(); }, 15000));
    return uploaded();
  }
  std::vector<Json> uploaded() const { return sim->statisticsRecords(); }


  static inline test::TempDir* home = new test::TempDir();  // lives as long as the process
  test::TempDir folder;
  std::unique_ptr<sim::Simulator> sim;
};

TEST_F(StatisticsBindingTest, ErrorsRaisedBeforeInitArriveAfterwardsInOrder) {
  ErrorGuard::instance().run([] { throw std::runtime_error("raised first"); });
  ErrorGuard::instance().run([] { throw std::logic_error("raised second"); });
  ASSERT_GE(ErrorGuard::instance().bufferedCount(), 2u);

  initStatistics();
  ASSERT_NE(StatisticsManager::current(), nullptr);
  EXPECT_TRUE(StatisticsManager::current()->enabled());
  std::vector<QString> errors;
  for (const Json& record : flush()) {
    const QString error = QString::fromStdString(record["detail"].value("error", ""));
    if (record.value("type", "") != "exception" || !error.contains(u"raised")) continue;
    EXPECT_EQ(record["level"], "error");
    errors.push_back(error);
  }
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], u"std::runtime_error: raised first"_qs);
  EXPECT_EQ(errors[1], u"std::logic_error: raised second"_qs);
  for (const auto& batch : sim->statisticsBatches()) EXPECT_TRUE(batch.signatureValid);
  EXPECT_EQ(ErrorGuard::instance().bufferedCount(), 0u);
}

TEST_F(StatisticsBindingTest, ASubWindowKeepsItsErrorsOnItsConsoleAndReportsThroughTheMainWindow) {
  initStatistics();
  WindowManager& manager = WindowManager::instance();
  const qint64 window = await(manager.createWindow(Json{{"type", "statistics_probe"}}, WindowOptions{}));
  ASSERT_TRUE(test::waitUntil([&] { return manager.readySubWindowIds().contains(window); }, kBindingStartTimeoutMs));
  auto probe = [&](const char* name, Json data = nullptr) {
    return await(manager.invokeMethod(
        WMethod{QString::fromLatin1(name), QStringLiteral("statistics_probe"), std::move(data)}, window));
  };

  probe("throwLater", "probe failure in a sub-window");
  // The child's console holds the exception record.
  const auto onConsole = [&] {
    for (const Json& line : probe("console")) {
      const std::string text = line.get<std::string>();
      if (text.find("probe failure in a sub-window") != std::string::npos &&
          text.find("\"type\":\"exception\"") != std::string::npos) {
        return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(test::waitUntil(onConsole, kBindingStartTimeoutMs));

  const Json content = {{"page", "ipo"}, {"n", 7}};
  probe("report", Json{{"data", content}, {"priority", "immediately"}, {"level", "error"}, {"type", "qr_scan"}});
  ASSERT_TRUE(test::waitUntil([&] { return !sim->statisticsBatches().isEmpty(); }, 15000));
  const auto batches = sim->statisticsBatches();
  ASSERT_EQ(batches.size(), 1);
  ASSERT_TRUE(batches[0].payload);
  ASSERT_TRUE(batches[0].payload->is_object()) << "an urgent record leaves on its own";
  EXPECT_EQ((*batches[0].payload)["detail"], content);
  EXPECT_EQ((*batches[0].payload)["type"], "qr_scan");
  EXPECT_EQ((*batches[0].payload)["level"], "error");

  // Nothing of the sub-window's own error reached the collector.
  for (const Json& record : flush()) {
    EXPECT_EQ(record.dump().find("probe failure in a sub-window"), std::string::npos);
  }
}

TEST_F(StatisticsBindingTest, TheMainWindowsRecordsCarryTheUserAccountAndRuntime) {
  initStatistics();
  const statistic::ClickEventMessage click(u"p"_qs, u"e"_qs, u"k"_qs);
  ASSERT_TRUE(click.report().ok());  // nobody signed in

  providers::User user;
  user.uid = u"u-1"_qs;
  user.mobileNo = u"13812345678"_qs;
  providers::UserManager::shared().setUser(user);
  providers::UserManager::shared().updateSession(u"SESSION-0123456789AB"_qs, std::nullopt, std::nullopt);
  auto account = std::make_shared<providers::Account>();
  account->accountNo = u"88001234"_qs;
  account->tradeSession = u"TS-abcdefghijklmnop"_qs;
  account->isPrivateMode = true;
  providers::AccountManager::shared().updateCurrentAccount(account);
  ASSERT_TRUE(click.report().ok());
  providers::AccountManager::shared().updateCurrentAccount(nullptr);
  providers::UserManager::shared().cleanSession();
  providers::UserManager::shared().setUser(std::nullopt);

  std::vector<Json> clicks;
  for (const Json& r : flush()) {
    if (r.value("type", "") == "click") clicks.push_back(r);
  }
  ASSERT_EQ(clicks.size(), 2u);
  const std::vector<std::string> userKeys = {"uid",         "userSession",   "tradeAccount", "tradeSession",
                                             "phoneNumber", "isPrivateMode", "currencyType"};
  for (const Json& r : clicks) {
    // The user's keys sit after "time", the runtime's after them.
    std::vector<std::string> keys;
    for (auto it = r.begin(); it != r.end(); ++it) keys.push_back(it.key());
    const auto at = std::find(keys.begin(), keys.end(), "time");
    ASSERT_NE(at, keys.end());
    EXPECT_EQ(std::vector<std::string>(at + 1, at + 8), userKeys);
    EXPECT_EQ(std::vector<std::string>(at + 8, at + 12),
              (std::vector<std::string>{"themeType", "langType", "operationId", "location"}));
    EXPECT_EQ(r["langType"], "zh_CN");
    EXPECT_EQ(r["location"], "");
    EXPECT_FALSE(r.value("operationId", "").empty());
  }
  for (const char* key : {"uid", "userSession", "tradeAccount", "tradeSession", "phoneNumber", "currencyType"}) {
    EXPECT_TRUE(clicks[0][key].is_null()) << key;
  }
  EXPECT_EQ(clicks[0]["isPrivateMode"], "false");
  EXPECT_EQ(clicks[1]["uid"], "u-1");
  EXPECT_EQ(clicks[1]["phoneNumber"], "138****5678");
  EXPECT_EQ(clicks[1]["userSession"], "SES****89AB");
  EXPECT_EQ(clicks[1]["tradeAccount"], "****1234");
  EXPECT_EQ(clicks[1]["tradeSession"], "TS-****mnop");
  EXPECT_EQ(clicks[1]["isPrivateMode"], "true");
}

}  // namespace

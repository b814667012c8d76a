// Report operations: kinds and levels, no manager, lost envelopes, and the
// masking of failure tracks.
#include "app_core/log/qorv_log.h"
#include "error_guard/error_guard.h"
#include "native_bridge/device_platform.h"
#include "statistic/basic_info.h"
#include "statistic/messages.h"
#include "statistic/statistics_manager.h"

#include <QCoro/QCoroTask>
#include <QTest>
#include <gtest/gtest.h>

using namespace qorvi;
using namespace qorvi::statistic;

namespace {

class FailingPlatform final : public native_bridge::DevicePlatform {
public:
  QCoro::Task<native_bridge::PlatformResult<native_bridge::PackageInfo>> packageInfo() override {
    ++asked;
    co_return native_bridge::PlatformError{u"boom"_qs, u"package"_qs};
  }
  QCoro::Task<native_bridge::PlatformResult<native_bridge::ComputerInfo>> computerInfo() override {
    co_return native_bridge::PlatformError{u"boom"_qs, u"computer"_qs};
  }
  QCoro::Task<native_bridge::PlatformResult<QString>> localeName() override { co_return u"zh_CN"_qs; }
  int asked = 0;
};

class MessagesTest : public ::testing::Test {
protected:
  void SetUp() override {
    app_core::Logger& logger = app_core::QORVLog::logger();
    logger.setFilter([](app_core::LogLevel) { return true; });
    logger.setOutput([this](app_core::LogLevel, const QString& line) { console << line; });
    ErrorGuard::instance().setReporter([this](const ErrorReport&) { ++guardReports; });
    RecordContext::shared().setFacts(DeviceFacts{u"p"_qs, u"1"_qs, u"1.0"_qs, u"desk"_qs, u"X1"_qs, u"12"_qs, {}});
    StatisticsManager::shutdown();
  }
  void TearDown() override {
    StatisticsManager::shutdown();
    RecordContext::shared().setPlatform(nullptr);
    ErrorGuard::instance().setReporter({});
    app_core::QORVLog::logger().reset();
  }
  // The records a disabled manager wrote to the console.
  std::vector<Json> records() const {
    std::vector<Json> out;
    for (const QString& line : console) {
      const qsizetype from = line.indexOf(u'{');
      const qsizetype to = line.lastIndexOf(u'}');
      if (from < 0 || to < from) continue;
      if (auto j = json::parse(line.mid(from, to - from + 1).toUtf8()); j && j->contains("detail")) out.push_back(*j);
    }
    return out;
  }

  QStringList console;
  int guardReports = 0;
};

TEST_F(MessagesTest, WithoutAManagerOperationsFailWithOneConsoleLineAndNeverThrow) {
  const QString expected = QStringLiteral("使用前请初始化");
  const ReportResult click = ClickEventMessage(u"p"_qs, u"e"_qs, u"k"_qs).report();
  ASSERT_FALSE(click.ok());
  EXPECT_EQ(click.error(), expected);
  EXPECT_EQ(EventMessage(u"n"_qs).report().error(), expected);
  EXPECT_EQ(BridgeEventMessage{}.report().error(), expected);
  EXPECT_EQ(CommonMessage(Json::object(), StatisticType::event, StatisticLevel::info).report().error(), expected);
  EXPECT_EQ(StatisticsManager4Event::reportEvent(nullptr, u"n"_qs).error(), expected);
  EXPECT_NO_THROW(StatisticsManager4Exception::reportException(nullptr, u"e"_qs, u"s"_qs));
  EXPECT_NO_THROW(StatisticsManager4Socket::reportSocketException(nullptr, u"m"_qs, u"u"_qs));
  NetworkTrackMessage track;
  StatisticsManager4Network::reportNetwork(nullptr, track);  // dropped silently
  StatisticsManager4Network::reportNetworkException(nullptr, track);
  EXPECT_EQ(console.size(), 8);
  for (const QString& line : console) EXPECT_TRUE(line.endsWith(expected)) << line.toStdString();
  EXPECT_EQ(guardReports, 0);
}

TEST_F(MessagesTest, KindsAndLevelsOfEachOperation) {
  StatisticsManager* m = &StatisticsManager::init(false, QString(), QString());
  ClickEventMessage click(u"p"_qs, u"e"_qs, u"k"_qs, std::nullopt, Json{{"own", 1}});
  NetworkTrackMessage track;
  track.path = u"https://h/x"_qs;
  track.responseTime = u"t"_qs;
  track.headers = Json{{"a", "b"}};
  track.parameters = Json{{"c", "d"}};
  track.stack = u"s"_qs;
  BridgeEventMessage bridge;
  bridge.method = u"open"_qs;

  struct Case {
    std::function<void()> run;
    const char* type;
    const char* level;
  };
  const std::vector<Case> cases = {
      {[&] { (void)click.report(); }, "click", "info"},
      {[&] { (void)EventMessage(u"n"_qs, std::nullopt, Json{{"x", 1}}).report(); }, "event", "info"},
      {[&] { (void)bridge.report(); }, "bridge", "info"},
      {[&] {
         (void)CommonMessage(Json{{"c", 1}}, StatisticType::qrScan, StatisticLevel::warning,
                             StatisticPriority::immediately)
             .report();
       },
       "qr_scan", "warning"},
      {[&] { StatisticsManager4Exception::reportException(m, u"e"_qs, u"s"_qs); }, "exception", "error"},
      {[&] { (void)StatisticsManager4Event::reportEvent(m, u"n"_qs); }, "event", "info"},
      {[&] { StatisticsManager4Socket::reportSocketException(m, u"m"_qs, u"u"_qs); }, "socket", "error"},
      {[&] { StatisticsManager4Network::reportNetwork(m, track); }, "network", "info"},
      {[&] { StatisticsManager4Network::reportNetworkException(m, track); }, "network", "warning"},
  };
  for (const Case& c : cases) c.run();
  const auto got = records();
  ASSERT_EQ(got.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(got[i]["type"], cases[i].type) << i;
    EXPECT_EQ(got[i]["level"], cases[i].level) << i;
  }
  EXPECT_EQ(got[0]["detail"]["extra"]["own"], 1);  // reported without an extra: keeps its own
  EXPECT_EQ(got[1]["detail"]["x"], 1);             // event extras sit beside "name"
  EXPECT_TRUE(got[2]["detail"]["callId"].is_null());
  EXPECT_TRUE(console[3].endsWith(u"StatisticPriority.immediately"_qs));
  EXPECT_EQ(got[6]["detail"], (Json{{"url", "u"}, {"message", "m"}, {"status", "error"}}));
  for (const char* key : {"parameters", "headers", "stack"}) {
    EXPECT_FALSE(got[7]["detail"].contains(key)) << key;  // a success track
    EXPECT_TRUE(got[8]["detail"].contains(key)) << key;
  }
  EXPECT_EQ(guardReports, 0);
}

TEST_F(MessagesTest, AnEnvelopeThatCannotBeBuiltLosesTheRecordOnTheConsoleOnly) {
  auto platform = std::make_shared<FailingPlatform>();
  RecordContext::shared().setFacts(std::nullopt);
  RecordContext::shared().setPlatform(platform);
  StatisticsManager::init(false, QString(), QString());
  ASSERT_TRUE(ClickEventMessage(u"p"_qs, u"e"_qs, u"k"_qs).report().ok());
  StatisticsManager4Exception::reportException(StatisticsManager::current(), u"e"_qs, u"s"_qs);
  QTest::qWait(50);
  EXPECT_GE(platform->asked, 1);
  EXPECT_TRUE(records().empty());
  EXPECT_EQ(console.filter(u"the record envelope could not be built"_qs).size(), 2);
  EXPECT_EQ(guardReports, 0);
}

TEST_F(MessagesTest, FailureTracksMaskSecrets) {
  NetworkTrackMessage track;
  track.path = u"https://h/api/login?user=ann&token=abc&smsCode=1234&page=2"_qs;
  track.responseTime = u"t"_qs;
  track.headers = Json{{"X-User-Session", "abcdefghijklmnopqrst"},
                       {"TRADE-SESSION", "0123456789"},
                       {"Authorization", "Bearer 0123456789abcdef"},
                       {"Cookie", "a=b"},
                       {"X-Api-Token-Id", "tok123456789"},
                       {"Accept-Language", "zh_CN"}};
  track.parameters = Json{{"account", "a1"},
                          {"loginPassword", "hunter2"},
                          {"nested", {{"privateKey", "k"}, {"newSmsCaptcha", "9999"}, {"keep", "v"}}},
                          {"list", Json::array({{{"pwd", "p"}}})}};
  const Json map = track.toMap();
  const Json headers = *json::parse(map["headers"].get<std::string>());
  EXPECT_EQ(headers["X-User-Session"], "abc****qrst");
  EXPECT_EQ(headers["TRADE-SESSION"], "****6789");
  EXPECT_EQ(headers["Cookie"], "****");
  EXPECT_NE(headers["Authorization"], "Bearer 0123456789abcdef");
  EXPECT_NE(headers["X-Api-Token-Id"], "tok123456789");
  EXPECT_EQ(headers["Accept-Language"], "zh_CN");
  const Json params = *json::parse(map["parameters"].get<std::string>());
  EXPECT_EQ(params, (Json{{"account", "a1"},
                          {"loginPassword", "****"},
                          {"nested", {{"privateKey", "****"}, {"newSmsCaptcha", "****"}, {"keep", "v"}}},
                          {"list", Json::array({{{"pwd", "****"}}})}}));
  const QString path = json::qstr(map["path"]);
  EXPECT_TRUE(path.contains(u"user=ann"_qs));
  EXPECT_TRUE(path.contains(u"page=2"_qs));
  EXPECT_FALSE(path.contains(u"abc"_qs));
  EXPECT_FALSE(path.contains(u"1234"_qs));
  // A body already given as JSON text is masked inside it.
  track.parameters = Json("{\"password\":\"x\",\"a\":1}");
  EXPECT_EQ(json::parse(track.toMap()["parameters"].get<std::string>())->at("password"), "****");
}

}  // namespace

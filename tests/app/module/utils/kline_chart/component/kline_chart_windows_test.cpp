// A chart in a real sub-window: the main window runs in this process as the
// entry starts it, signed in with real-time quotes; the sub-window is a real
// `qorvi multi_window` child holding one chart of 00700.hk on the stored
// settings. Its pushes come through the main window's relay, its indicators
// from its own worker (this process computes none), and a settings record the
// main window writes reloads it.
#include "app/core/profile/kline_setting_preference.h"
#include "simulator/market_feed.h"
#include "simulator/order_book_state.h"
#include "simulator/quote_rule_routes.h"
#include "support/main_window_app.h"

#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using profile::KLineSettingModel;
using profile::KLineSettingPreference;
using profile::KLineType;
using test::MainWindowApp;
using test::waitUntil;
using window::WindowManager;
using window::wtest::await;

constexpr int kStartTimeoutMs = MainWindowApp::kStartTimeoutMs;

TEST(KlineChartWindows, ASubWindowsChartFollowsTheRelayItsOwnWorkerAndTheMainWindowsSettings) {
  QString error;
  ASSERT_TRUE(MainWindowApp::start(test::builtFile(QStringLiteral(QORVI_BINARY)),
                                   test::builtFile(QStringLiteral(QORVI_KLINE_CHART_PROBE_LIBRARY)), &error))
      << error.toStdString();
  sim::QuoteRuleBook rules(MainWindowApp::sim());
  rules.setRule(QStringLiteral("u42"), {QStringLiteral("LV2"), QStringLiteral("LV1"), QStringLiteral("LV1")},
                {QStringLiteral("LV2"), QStringLiteral("LV1"), QStringLiteral("LV1")});
  sim::MarketFeed feed(MainWindowApp::sim());
  ASSERT_TRUE(MainWindowApp::signIn());
  KLineSettingPreference* settings = KLineSettingPreference::shared();
  ASSERT_NE(settings, nullptr);
  KLineSettingModel::Fields day;
  day.kLineType = KLineType::dayKLine;
  day.kLineSecondaryIndices = std::vector{profile::ChartIndex::mavol, profile::ChartIndex::macd};
  ASSERT_TRUE(settings->setValue(KLineSettingModel(day)));

  WindowManager& manager = WindowManager::instance();
  const qint64 window = await(manager.createWindow(Json{{"type", "kline_chart_probe"}}, window::WindowOptions{}));
  ASSERT_TRUE(waitUntil([&] { return manager.readySubWindowIds().contains(window); }, kStartTimeoutMs));
  const auto state = [&] {
    return await(manager.invokeMethod(
        window::WMethod{QStringLiteral("state"), QStringLiteral("kline_chart_probe"), Json::object()}, window));
  };
  Json s;
  ASSERT_TRUE(waitUntil(
      [&] {
        s = state();
        return s.value("prepared", false) && s.value("bars", 0) > 10 && s.value("lastHasMacd", false) &&
               s.value("subscribed", false);
      },
      30000))
      << s.dump() << [&] {
           std::string seen;
           for (const auto& r : MainWindowApp::sim().requests()) {
             if (r.path.contains(QStringLiteral("chart"))) seen += r.path.toStdString() + " " + r.body.toStdString() + "\n";
           }
           return seen;
         }();
  EXPECT_EQ(s["type"], "day");
  // The sub-window computed its indicators on a worker of its own.
  EXPECT_GE(s["workerStarts"].get<int>(), 1);

  // A snapshot from the broker reaches the child through this window.
  const int applied = s["appliedPushes"].get<int>();
  ASSERT_TRUE(waitUntil([&] { return feed.pushGenerated(sim::Market::hk, sim::FeedKind::snapshot,
                                                        QStringLiteral("00700.hk"), true) > 0; }, 15000));
  ASSERT_TRUE(waitUntil(
      [&] {
        s = state();
        return s.value("appliedPushes", 0) > applied;
      },
      15000))
      << s.dump();
  const sim::MarketFeed::LastPrice pushed = feed.lastPrice(QStringLiteral("00700.hk"));
  EXPECT_DOUBLE_EQ(s["lastClose"].get<double>(), pushed.last);

  // The main window writes another period: the child's chart reloads with it.
  ASSERT_TRUE(settings->setValue(settings->value().copyWith({.kLineType = KLineType::weekKLine})));
  ASSERT_TRUE(waitUntil(
      [&] {
        s = state();
        return s.value("type", "") == "week" && s.value("bars", 0) > 10;
      },
      20000))
      << s.dump();

  EXPECT_TRUE(MainWindowApp::closeSubWindows());
}

}  // namespace

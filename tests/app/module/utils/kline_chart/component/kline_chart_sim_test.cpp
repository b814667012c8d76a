// The chart component against the simulated broker: what it loads, what it
// holds on the market socket as it is shown, hidden and the application
// changes state, how its own settings stream reloads it, and how a push moves
// the newest bar.
#include "../../../../quote/live_quote_sim_fixture.h"
#include "app/module/utils/kline_chart/component/chart/kline_chart.h"
#include "app/module/utils/kline_chart/component/chart/kline_live_quote.h"
#include "app/module/utils/kline_chart/component/renderer/render_cache.h"
#include "app/module/utils/kline_chart/component/chart/stock_price_chart.h"
#include "app/module/utils/kline_chart/model/stock_chart_model.h"
#include "app/module/utils/kline_chart/model/stock_price_model.h"
#include "clock/system_clock.h"
#include "simulator/chart_series.h"
#include "simulator/universe.h"
#include "simulator/market_feed.h"
#include "support/test_support.h"
#include "async/spawn.h"
#include "async/blocking_wait.h"
#include "app/module/utils/kline_chart/indicator/stock_indicator_util.h"
#include "app/core/profile/kline_setting_preference.h"
#include "storage/preferences.h"

#include "app_theme/app_theme.h"
#include "app_theme/themes.h"

#include <QDir>
#include <QTimeZone>
#include <QImage>
#include <QThread>
#include <QVBoxLayout>
#include <QElapsedTimer>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <ctime>
#include <gtest/gtest.h>

namespace qorvi::kline {
namespace {

using app_lifecycle::AppLifecycle;
using app_lifecycle::AppLifecycleState;
using profile::KLineSettingModel;
using profile::KLineType;

KLineSettingModel settingsOf(KLineType type) {
  KLineSettingModel::Fields f;
  f.kLineType = type;
  return KLineSettingModel(f);
}

// Whether the real bars of `bars` are one to a period, more than three of
// them: no two neighbours `samePeriod`.
bool onePerPeriod(const KlineList& bars, const std::function<bool(QDate, QDate)>& samePeriod) {
  int real = 0;
  for (std::size_t i = 1; i < bars.size(); ++i) {
    if (bars[i]->isPlaceholder || bars[i - 1]->isPlaceholder) continue;
    if (samePeriod(bars[i - 1]->time.date(), bars[i]->time.date())) return false;
    ++real;
  }
  return real > 3;
}

bool sameWeek(QDate a, QDate b) {
  int yearA = 0;
  int yearB = 0;
  return a.weekNumber(&yearA) == b.weekNumber(&yearB) && yearA == yearB;
}

bool sameMonth(QDate a, QDate b) { return a.year() == b.year() && a.month() == b.month(); }

class KlineChartSimTest : public quote::test::LiveQuoteSimFixture {
protected:
  KlineChart* open(const QString& symbol, core::AssetTargetType type, KLineType period,
                   std::optional<quote::USTradePhaseType> session = std::nullopt,
                   std::function<void(KlineChart::Params&)> tune = {}) {
    stream = std::make_shared<streams::ReplayLatestSubject<KLineSettingModel>>(settingsOf(period));
    stream->setDistinct(true);
    KlineChart::Params p;
    p.symbol = symbol;
    p.targetType = type;
    p.market = core::MarketType::hk;
    p.klineSettings = stream;
    p.controller = &controller;
    p.tradeSession = session;
    if (tune) tune(p);
    window = std::make_unique<QWidget>();
    window->resize(800, 500);
    auto* box = new QVBoxLayout(window.get());
    auto* chart = new KlineChart(std::move(p), window.get());
    box->addWidget(chart);
    window->show();
    return chart;
  }
  // The Hong Kong server holds command `code` for `symbol`, with every text
  // of `parts` in its entry.
  [[nodiscard]] bool holds(const QString& symbol, int code, const QStringList& parts = {}) const {
    for (const QString& text : feed->subscriptionTexts(sim::Market::hk)) {
      if (!text.startsWith(QString::number(code) + u' ')) continue;
      if (!text.contains(u' ' + symbol + u' ', Qt::CaseInsensitive) &&
          !text.endsWith(u' ' + symbol, Qt::CaseInsensitive)) {
        continue;
      }
      bool all = true;
      for (const QString& part : parts) all = all && text.contains(part);
      if (all) return true;
    }
    return false;
  }
  // Requests withdrawing a subscription of `symbol` the Hong Kong server got.
  [[nodiscard]] int withdrawals(const QString& symbol) const {
    int n = 0;
    for (const sim::SocketRequest& r : sim->socketRequests(sim::Market::hk)) {
      const bool withdrawing = r.command == 2 || r.command == 8 || r.command == 10 || r.command == 21;
      n += withdrawing && r.text.contains(symbol, Qt::CaseInsensitive) ? 1 : 0;
    }
    return n;
  }
  void TearDown() override {
    window.reset();
    AppLifecycle::shared().setState(AppLifecycleState::resumed);
    LiveQuoteSimFixture::TearDown();
  }
  std::shared_ptr<streams::ReplayLatestSubject<KLineSettingModel>> stream;
  KlineChartController controller;
  std::unique_ptr<QWidget> window;
};

TEST_F(KlineChartSimTest, IndexChartLoadsAndHoldsIndexQuoteTimeSharingAndItsPeriod) {
  const QString symbol = QStringLiteral("HSI.HK");
  KlineChart* chart = open(symbol, core::AssetTargetType::INDEX, KLineType::dayKLine);
  ASSERT_TRUE(test::waitUntil([&] { return chart->isPrepared() && lastRealIndex(chart->klineData()) > 10; }));
  EXPECT_EQ(chart->klineReq().type, KlineType::day);
  ASSERT_TRUE(chart->surface());
  EXPECT_TRUE(chart->surface()->isVisible());
  EXPECT_FALSE(chart->findChild<QWidget*>(QStringLiteral("klineSpinner"))->isVisible());
  // The window opens on the newest bars: six slots to spare past the last.
  const StockChartModel& model = *chart->chartModel();
  EXPECT_EQ(model.state.endIndex - model.state.startIndex, std::max(90, model.state.endIndex - model.state.startIndex));
  EXPECT_GE(model.state.endIndex, lastRealIndex(chart->klineData()) + 1);

  ASSERT_TRUE(test::waitUntil([&] { return holds(symbol, 20) && holds(symbol, 7) && holds(symbol, 9, {"type=0"}); }));
  EXPECT_FALSE(holds(symbol, 1));

  // A period switch replaces the K-line subscription's parameters.
  stream->add(settingsOf(KLineType::weekKLine));
  ASSERT_TRUE(test::waitUntil([&] { return chart->klineReq().type == KlineType::week && holds(symbol, 9, {"type=1"}); }));
  ASSERT_TRUE(test::waitUntil([&] { return !holds(symbol, 9, {"type=0"}); }));

  // Inactive (another window has the focus) keeps the pushes without a gap:
  // nothing is withdrawn. Told once a later request on the same socket (a
  // snapshot of another security) has reached the server.
  const int withdrawn = withdrawals(symbol);
  AppLifecycle::shared().setState(AppLifecycleState::inactive);
  ui::QuoteRegistration marker({.onPush = [](const quote::Dispatcher&) {}});
  quote::Subscriber other;
  other.cmd = quote::MessageReqCmd::subscribeSnapshot;
  other.market = quote::MarketType::hk;
  other.type = quote::Sb2Type::stock;
  other.symbols = {QStringLiteral("00005.hk")};
  marker.hold({other});
  ASSERT_TRUE(test::waitUntil([&] { return holds(QStringLiteral("00005.hk"), 1); }));
  EXPECT_TRUE(holds(symbol, 20));
  EXPECT_EQ(withdrawals(symbol), withdrawn);
  marker.drain();
  AppLifecycle::shared().setState(AppLifecycleState::hidden);
  ASSERT_TRUE(test::waitUntil([&] { return !holds(symbol, 20) && !holds(symbol, 7) && !holds(symbol, 9); }));
  AppLifecycle::shared().setState(AppLifecycleState::resumed);
  ASSERT_TRUE(test::waitUntil([&] { return holds(symbol, 20) && holds(symbol, 9, {"type=1"}); }));

  // Leaving view drops them too; showing again subscribes once more.
  window->hide();
  ASSERT_TRUE(test::waitUntil([&] { return !holds(symbol, 20); }));
  window->show();
  ASSERT_TRUE(test::waitUntil([&] { return holds(symbol, 20); }));
}

TEST_F(KlineChartSimTest, StockChartHoldsSnapshotAndOneDayTimeSharing) {
  const QString symbol = QStringLiteral("00700.hk");
  KlineChart* chart = open(symbol, core::AssetTargetType::stock, KLineType::timeSharing);
  ASSERT_TRUE(test::waitUntil([&] { return chart->isPrepared() && !chart->klineData().empty(); }));
  EXPECT_EQ(chart->klineReq().type, KlineType::trend);
  ASSERT_TRUE(test::waitUntil([&] { return holds(symbol, 1) && holds(symbol, 7); }));
  EXPECT_FALSE(holds(symbol, 20));
  EXPECT_FALSE(holds(symbol, 9));
  // A one-day chart's window is every slot.
  EXPECT_EQ(chart->chartModel()->state.startIndex, 0);
  EXPECT_EQ(chart->chartModel()->state.endIndex, std::max<int>(90, int(chart->klineData().size())));
}

TEST_F(KlineChartSimTest, APushMovesTheNewestBarAndAnotherSymbolChangesNothing) {
  const QString symbol = QStringLiteral("00700.hk");
  KlineChart* chart = open(symbol, core::AssetTargetType::stock, KLineType::dayKLine);
  ASSERT_TRUE(test::waitUntil([&] { return chart->isPrepared() && lastRealIndex(chart->klineData()) > 0; }));
  ASSERT_TRUE(test::waitUntil([&] { return holds(symbol, 1) && holds(symbol, 9); }));
  const int before = chart->appliedPushes();
  const std::size_t length = chart->klineData().size();
  ASSERT_GT(feed->pushGenerated(sim::Market::hk, sim::FeedKind::snapshot, symbol, true), 0);
  ASSERT_TRUE(test::waitUntil([&] { return chart->appliedPushes() > before; }));
  // One bar replaced or laid on a placeholder: the list keeps its length and
  // the base list (the last load) is untouched.
  EXPECT_EQ(chart->klineData().size(), length);
  EXPECT_EQ(chart->baseList().size(), length);
  ASSERT_TRUE(chart->liveQuotes().snapshot);
  const KlineList shown = chart->klineData();
  const int last = lastRealIndex(shown);
  ASSERT_GE(last, 0);
  const double latest = chart->liveQuotes().snapshot->last.value_or(kNaN);
  bool found = false;
  for (const KlineVOPtr& bar : shown) found = found || (!bar->isPlaceholder && bar->close == latest);
  EXPECT_TRUE(found) << "no bar closes at the pushed price " << latest;

  // A push for another symbol is not taken. Counted once the pushes the
  // subscriptions brought have all been laid (the feed sends none unasked).
  KlineChart* other = chart;
  int applied = other->appliedPushes();
  while (test::waitUntil([&] { return other->appliedPushes() != applied; }, 300)) applied = other->appliedPushes();
  quote::Dispatcher stray;
  stray.cmd = quote::MessageRespCmd::snapshot;
  stray.symbol = QStringLiteral("00005.hk");
  other->handleQuoteChanged(stray);
  test::drainEvents();
  EXPECT_EQ(other->appliedPushes(), applied);
}

TEST_F(KlineChartSimTest, ControllerActsOnlyWhileAttachedAndDestroyDuringPrepareIsSafe) {
  KlineChartController lonely;
  QCoro::Task<void> refreshing = lonely.refresh();
  lonely.zoomIn();
  lonely.recoverZoom();
  EXPECT_EQ(lonely.actionController(), nullptr);

  KlineChart* chart = open(QStringLiteral("00700.hk"), core::AssetTargetType::stock, KLineType::dayKLine);
  EXPECT_EQ(controller.state(), chart);
  // Gone while its first load is on the wire: nothing touches it afterwards.
  window.reset();
  EXPECT_EQ(controller.state(), nullptr);
  test::drainEvents();
  EXPECT_FALSE(test::waitUntil([] { return false; }, 300));
}

// The stored settings as every chart without its own reads them: a text that
// does not decode is the default record, a written record reloads the chart;
// a chart with its own settings stream ignores both.
TEST_F(KlineChartSimTest, StoredSettingsReachChartsWithoutAStreamOfTheirOwn) {
  using profile::KLineSettingPreference;
  test::TempDir dir;
  std::shared_ptr<storage::Preferences> prefs = storage::Preferences::open(dir.file("prefs.db")).value();
  ASSERT_TRUE(prefs->setString(KLineSettingPreference::kKey, QStringLiteral("{not json")).ok());
  KLineSettingPreference::detach();
  KLineSettingPreference::attach(prefs);

  KlineChart* own = open(QStringLiteral("00700.hk"), core::AssetTargetType::stock, KLineType::dayKLine);
  auto stored = std::make_unique<QWidget>();
  stored->resize(800, 500);
  auto* box = new QVBoxLayout(stored.get());
  KlineChart::Params p;
  p.symbol = QStringLiteral("00005.hk");
  p.targetType = core::AssetTargetType::stock;
  auto* chart = new KlineChart(std::move(p), stored.get());
  box->addWidget(chart);
  stored->show();
  ASSERT_TRUE(test::waitUntil([&] { return chart->isPrepared() && own->isPrepared(); }));
  // The default record: a one-day chart.
  EXPECT_EQ(chart->klineReq().type, KlineType::trend);
  EXPECT_EQ(own->klineReq().type, KlineType::day);

  KLineSettingModel::Fields f;
  f.kLineType = KLineType::weekKLine;
  ASSERT_TRUE(KLineSettingPreference::shared()->setValue(KLineSettingModel(f)));
  ASSERT_TRUE(test::waitUntil([&] { return chart->klineReq().type == KlineType::week && !chart->klineData().empty(); }));
  test::drainEvents();
  EXPECT_EQ(own->klineReq().type, KlineType::day);
  stored.reset();
  KLineSettingPreference::detach();
}

// The body of the newest K-line list request the broker got, as text.
QString lastKlineBody(const sim::Simulator& simulator) {
  QString body;
  for (const auto& r : simulator.requests()) {
    if (r.path.endsWith(QStringLiteral("/chart/kline/list"))) body = QString::fromUtf8(r.body);
  }
  return body;
}

// The body of the K-line list request dated `date` (a periodic refresh may
// ask in between), or empty.
QString klineBodyDated(const sim::Simulator& simulator, const QString& date) {
  for (const auto& r : simulator.requests()) {
    const QString body = QString::fromUtf8(r.body);
    if (r.path.endsWith(QStringLiteral("/chart/kline/list")) && body.contains(date)) return body;
  }
  return {};
}

TEST_F(KlineChartSimTest, LoadMoreAsksForTheVisibleSlotsWithinItsBoundsBeforeTheFirstBar) {
  KlineChart* chart = open(QStringLiteral("00700.hk"), core::AssetTargetType::stock, KLineType::minute5);
  ASSERT_TRUE(test::waitUntil([&] { return chart->isPrepared() && lastRealIndex(chart->klineData()) > 10; }));
  struct Case {
    int slots;
    int pageSize;
  };
  for (const Case c : {Case{30, 150}, Case{400, 400}, Case{800, 500}}) {
    StockChartModel& model = *chart->chartModel();
    model.state.startIndex = 0;
    model.state.endIndex = c.slots;
    const QDateTime first = chart->klineData().front()->time;
    sim->clearRequests();
    QCoro::Task<KlineList> more = chart->handleLoadMore(model.state.klineReq);
    async::spawn([](QCoro::Task<KlineList> t) -> QCoro::Task<void> { (void)co_await std::move(t); }(std::move(more)));
    // Five minutes before the first bar, then one more.
    const QString date = first.addSecs(-6 * 60).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    ASSERT_TRUE(test::waitUntil([&] { return !klineBodyDated(*sim, date).isEmpty(); }))
        << c.slots << " wants " << date.toStdString() << ", last asked " << lastKlineBody(*sim).toStdString();
    const QString body = klineBodyDated(*sim, date);
    EXPECT_TRUE(body.contains(QStringLiteral("\"pageSize\":%1").arg(c.pageSize))) << body.toStdString();
    test::drainEvents();
  }
}

// A chart that goes while its older bars are on the wire, or while their
// answer is read on the thread pool and handed back, is touched by neither.
TEST_F(KlineChartSimTest, AChartGoneDuringALoadMoreIsLeftAlone) {
  // -1: at once after asking; else that many milliseconds after the
  // simulator had the request.
  for (const int after : {-1, 0, 1, 3, 8}) {
    KlineChart* chart = open(QStringLiteral("00700.hk"), core::AssetTargetType::stock, KLineType::minute5);
    ASSERT_TRUE(test::waitUntil([&] { return chart->isPrepared() && lastRealIndex(chart->klineData()) > 10; }));
    StockChartModel& model = *chart->chartModel();
    model.state.startIndex = 0;
    model.state.endIndex = 500;
    sim->clearRequests();
    QCoro::Task<KlineList> more = chart->handleLoadMore(model.state.klineReq);
    async::spawn([](QCoro::Task<KlineList> t) -> QCoro::Task<void> { (void)co_await std::move(t); }(std::move(more)));
    if (after >= 0) {
      ASSERT_TRUE(test::waitUntil([&] { return !lastKlineBody(*sim).isEmpty(); }));
      QThread::msleep(after);
    }
    window.reset();
    test::drainEvents();
    EXPECT_FALSE(test::waitUntil([] { return false; }, 200)) << after;
  }
}

// Older day bars that arrive while the chart reloads as a weekly chart are
// not laid in front of it, and the weekly load is not dropped for them.
TEST_F(KlineChartSimTest, OlderBarsAnsweredDuringAPeriodSwitchStayOutOfTheNewChart) {
  KlineChart* chart = open(QStringLiteral("00700.hk"), core::AssetTargetType::stock, KLineType::dayKLine);
  ASSERT_TRUE(test::waitUntil([&] { return chart->isPrepared() && lastRealIndex(chart->klineData()) > 10; }));
  ASSERT_TRUE(test::waitUntil([&] { return !chart->isRefreshing(); }));
  StockChartModel& model = *chart->chartModel();
  model.state.startIndex = 0;
  model.state.endIndex = 30;
  auto older = std::make_shared<KlineList>();
  QCoro::Task<KlineList> more = chart->handleLoadMore(model.state.klineReq);
  async::spawn([](QCoro::Task<KlineList> t, std::shared_ptr<KlineList> out) -> QCoro::Task<void> {
    *out = co_await std::move(t);
  }(std::move(more), older));
  stream->add(settingsOf(KLineType::weekKLine));
  const auto weekly = [&] {
    return onePerPeriod(chart->klineData(), sameWeek) && chart->klineReq().type == KlineType::week &&
           !chart->isRefreshing();
  };
  EXPECT_TRUE(test::waitUntil(weekly)) << int(chart->klineReq().type) << " with " << chart->klineData().size();
  EXPECT_TRUE(older->empty()) << older->size() << " day bars taken into a weekly chart";
}

// Older bars asked while a switch to weekly bars loads (the day bars still
// up, scrolled to their left edge) and answered first: the weekly load lands
// whole, nothing is laid in front of the bars on their way out.
TEST_F(KlineChartSimTest, OlderBarsAskedDuringAPeriodSwitchLeaveTheSwitchsBars) {
  KlineChart* chart = open(QStringLiteral("00700.hk"), core::AssetTargetType::stock, KLineType::dayKLine);
  ASSERT_TRUE(test::waitUntil([&] { return chart->isPrepared() && lastRealIndex(chart->klineData()) > 10; }));
  ASSERT_TRUE(test::waitUntil([&] { return !chart->isRefreshing(); }));
  auto weeklies = std::make_shared<std::atomic<int>>(0);
  sim->route(sim::Service::quoteHk, QStringLiteral("/v3/chart/kline/list"), [this, weeklies](const sim::RecordedRequest& r) {
    const Json body = r.json().value_or(Json::object());
    sim::HttpReply reply =
        sim::HttpReply::quote(sim::chart::klineListBody(sim->universe(), body, clock::defaultClock().nowUtc()));
    // The switch's weekly bars come late, the older ones at once.
    if (body.value("type", Json("")) == "1" && ++*weeklies == 1) reply.delayMs = 1500;
    return reply;
  });
  stream->add(settingsOf(KLineType::weekKLine));
  StockChartModel& model = *chart->chartModel();
  model.state.startIndex = 0;
  model.state.endIndex = 30;
  auto older = std::make_shared<KlineList>();
  async::spawn([](QCoro::Task<KlineList> t, std::shared_ptr<KlineList> out) -> QCoro::Task<void> {
    *out = co_await std::move(t);
  }(chart->handleLoadMore(model.state.klineReq), older));
  const auto weekly = [&] {
    return onePerPeriod(chart->klineData(), sameWeek) && chart->klineReq().type == KlineType::week &&
           !chart->isRefreshing();
  };
  EXPECT_TRUE(test::waitUntil(weekly)) << int(chart->klineReq().type) << " with " << chart->klineData().size();
  EXPECT_TRUE(older->empty()) << older->size() << " older bars laid in front of the day bars";
}

// A push that comes while the bars load (the chart subscribes again as soon
// as it is back in view) is not laid, and the load is not dropped for it.
TEST_F(KlineChartSimTest, APushDuringAReloadLeavesTheReloadedBars) {
  constexpr int kLoadMs = 5000;
  const QString symbol = QStringLiteral("00700.hk");
  KlineChart* chart = open(symbol, core::AssetTargetType::stock, KLineType::dayKLine);
  ASSERT_TRUE(test::waitUntil([&] { return chart->isPrepared() && lastRealIndex(chart->klineData()) > 10; }));
  ASSERT_TRUE(test::waitUntil([&] { return holds(symbol, 1) && !chart->isRefreshing(); }));
  // The next loads take their time.
  sim->route(sim::Service::quoteHk, QStringLiteral("/v3/chart/kline/list"), [this](const sim::RecordedRequest& r) {
    sim::HttpReply reply = sim::HttpReply::quote(
        sim::chart::klineListBody(sim->universe(), r.json().value_or(Json::object()), clock::defaultClock().nowUtc()));
    reply.delayMs = kLoadMs;
    return reply;
  });
  QElapsedTimer sinceSwitch;
  sinceSwitch.start();
  stream->add(settingsOf(KLineType::weekKLine));
  ASSERT_TRUE(test::waitUntil([&] { return !holds(symbol, 1); }));
  window->hide();
  window->show();
  ASSERT_TRUE(test::waitUntil([&] { return holds(symbol, 1); }));
  const int applied = chart->appliedPushes();
  ASSERT_GT(feed->pushGenerated(sim::Market::hk, sim::FeedKind::snapshot, symbol, true), 0);
  // A machine too slow to push within the load's time tells nothing here.
  if (sinceSwitch.elapsed() > kLoadMs - 1000) GTEST_SKIP() << "the push came after the load";
  const auto weekly = [&] {
    return onePerPeriod(chart->klineData(), sameWeek) && chart->klineReq().type == KlineType::week;
  };
  // Counted when the weekly bars first show: once the load is done, the
  // chart subscribes to the weekly bar and lays what comes, as it should.
  std::optional<int> appliedWhenLoaded;
  QObject::connect(chart, &KlineChart::dataChanged, chart, [&] {
    if (!appliedWhenLoaded && weekly()) appliedWhenLoaded = chart->appliedPushes();
  });
  EXPECT_TRUE(test::waitUntil([&] { return appliedWhenLoaded.has_value(); }, 20000))
      << int(chart->klineReq().type) << " with " << chart->klineData().size();
  EXPECT_EQ(appliedWhenLoaded.value_or(-1), applied);
}

// The owner's refresh while a switch to time sharing loads: whichever load
// lands, the chart ends on its one-day bars, not behind its spinner.
TEST_F(KlineChartSimTest, TheOwnersRefreshDuringASwitchLeavesNoSpinner) {
  const QString symbol = QStringLiteral("00700.hk");
  KlineChart* chart = open(symbol, core::AssetTargetType::stock, KLineType::dayKLine);
  ASSERT_TRUE(test::waitUntil([&] { return chart->isPrepared() && lastRealIndex(chart->klineData()) > 10; }));
  ASSERT_TRUE(test::waitUntil([&] { return holds(symbol, 1) && !chart->isRefreshing(); }));
  stream->add(settingsOf(KLineType::timeSharing));
  ASSERT_TRUE(chart->klineReq().isLoading);
  async::spawn(controller.refresh());
  EXPECT_TRUE(test::waitUntil([&] {
    return chart->klineReq().type == KlineType::trend && !chart->klineReq().isLoading &&
           lastRealIndex(chart->klineData()) >= 0 && chart->surface() && chart->surface()->isVisible();
  })) << chart->klineReq().isLoading << " " << chart->klineData().size();
}

// The owner's refresh asked while a switch to time sharing loads, with the
// minutes answered in either order, the second after the first has landed:
// the chart ends on the switch's full day (the slots after the last minute
// included), not on a bare answer or on nothing.
TEST_F(KlineChartSimTest, TheOwnersRefreshDuringASwitchEndsOnTheSwitchsFullDay) {
  const QString symbol = QStringLiteral("00700.hk");
  KlineChart* chart = open(symbol, core::AssetTargetType::stock, KLineType::dayKLine);
  ASSERT_TRUE(test::waitUntil([&] { return chart->isPrepared() && lastRealIndex(chart->klineData()) > 10; }));
  ASSERT_TRUE(test::waitUntil([&] { return holds(symbol, 1) && !chart->isRefreshing(); }));
  auto trends = std::make_shared<std::atomic<int>>(0);
  sim->route(sim::Service::quoteHk, QStringLiteral("/v3/chart/trend"), [this, trends](const sim::RecordedRequest& r) {
    sim::HttpReply reply = sim::HttpReply::quote(
        sim::chart::trendBody(sim->universe(), r.json().value_or(Json::object()), clock::defaultClock().nowUtc()));
    reply.delayMs = ++*trends == 1 ? 0 : 1500;
    return reply;
  });
  stream->add(settingsOf(KLineType::timeSharing));
  ASSERT_TRUE(chart->klineReq().isLoading);
  auto refreshed = std::make_shared<bool>(false);
  async::spawn([](QCoro::Task<void> refresh, std::shared_ptr<bool> done) -> QCoro::Task<void> {
    co_await std::move(refresh);
    *done = true;
  }(controller.refresh(), refreshed));
  ASSERT_TRUE(test::waitUntil([&] {
    return *refreshed && chart->klineReq().type == KlineType::trend && !chart->klineReq().isLoading;
  }));
  test::drainEvents();
  const KlineList shown = chart->klineData();
  const int last = lastRealIndex(shown);
  EXPECT_GE(last, 0);
  EXPECT_GT(int(shown.size()), last + 1) << "no slots after the last minute of " << shown.size();
  EXPECT_EQ(chart->chartModel()->state.endIndex, std::max<int>(90, int(shown.size())));
  EXPECT_TRUE(chart->surface() && chart->surface()->isVisible());
}

// Two period changes in a row, the first one's bars answered after the
// second one's have landed: the chart keeps the newer period's bars. Told
// once the first change has ended too (it subscribes again as it ends).
TEST_F(KlineChartSimTest, APeriodLeftBeforeItsBarsCameLeavesTheNextPeriodsBars) {
  const QString symbol = QStringLiteral("00700.hk");
  KlineChart* chart = open(symbol, core::AssetTargetType::stock, KLineType::dayKLine);
  ASSERT_TRUE(test::waitUntil([&] { return chart->isPrepared() && lastRealIndex(chart->klineData()) > 10; }));
  ASSERT_TRUE(test::waitUntil([&] { return holds(symbol, 1) && !chart->isRefreshing(); }));
  sim->route(sim::Service::quoteHk, QStringLiteral("/v3/chart/kline/list"), [this](const sim::RecordedRequest& r) {
    const Json body = r.json().value_or(Json::object());
    sim::HttpReply reply =
        sim::HttpReply::quote(sim::chart::klineListBody(sim->universe(), body, clock::defaultClock().nowUtc()));
    // The weekly bars come late.
    if (body.value("type", Json("")) == "1") reply.delayMs = 3000;
    return reply;
  });
  stream->add(settingsOf(KLineType::weekKLine));
  stream->add(settingsOf(KLineType::monthKLine));
  const auto monthly = [&] {
    return chart->klineReq().type == KlineType::month && onePerPeriod(chart->klineData(), sameMonth);
  };
  ASSERT_TRUE(test::waitUntil(monthly)) << chart->klineData().size();
  // Counted once the monthly subscription is in: what the changes withdrew
  // as they began came before it.
  ASSERT_TRUE(test::waitUntil([&] { return holds(symbol, 9, {"type=2"}); }));
  const int withdrawn = withdrawals(symbol);
  ASSERT_TRUE(test::waitUntil([&] { return withdrawals(symbol) > withdrawn && holds(symbol, 9, {"type=2"}); }));
  test::drainEvents();
  EXPECT_TRUE(monthly()) << chart->klineData().size() << " bars of type " << int(chart->klineReq().type);
  EXPECT_TRUE(test::waitUntil([&] { return !chart->isRefreshing(); }));
  EXPECT_TRUE(monthly());
}

// K-line or trend requests of `path` (ending) the broker got so far.
int requestsTo(const sim::Simulator& simulator, const QString& path) {
  int n = 0;
  for (const auto& r : simulator.requests()) n += r.path.endsWith(path) ? 1 : 0;
  return n;
}

// What a settings change does to a chart: a new period or US session
// reloads; a new adjustment reloads a candle chart only; only a switch to or
// from time sharing hides the stale chart while it loads; the component's
// fixed pane and latest-price switch outlast any change.
TEST_F(KlineChartSimTest, SettingsChangesReloadOnlyWhatTheyConcern) {
  // The US session of a one-day chart: in `prepare` the settings' phase wins
  // over the index default, in the settings handler the index rule wins.
  struct Session {
    const char* name;
    QString symbol;
    core::AssetTargetType type;
    KLineType openedOn;
    std::optional<KLineType> changedTo;
    TradeSession expected;
  };
  const QString dji = QStringLiteral(".DJI.us");
  const QString aapl = QStringLiteral("AAPL.us");
  for (const Session& c : {
           Session{"stock on pre-market", aapl, core::AssetTargetType::stock, KLineType::preTimeSharing, {}, TradeSession::before},
           Session{"index on pre-market", dji, core::AssetTargetType::INDEX, KLineType::preTimeSharing, {}, TradeSession::before},
           Session{"stock without a phase", aapl, core::AssetTargetType::stock, KLineType::timeSharing, {}, TradeSession::all},
           Session{"index without a phase", dji, core::AssetTargetType::INDEX, KLineType::timeSharing, {}, TradeSession::open},
           Session{"index changed to pre-market", dji, core::AssetTargetType::INDEX, KLineType::dayKLine,
                   KLineType::preTimeSharing, TradeSession::open},
           Session{"stock changed to after-hours", aapl, core::AssetTargetType::stock, KLineType::timeSharing,
                   KLineType::postTimeSharing, TradeSession::after},
       }) {
    KlineChart* chart = open(c.symbol, c.type, c.openedOn);
    ASSERT_TRUE(test::waitUntil([&] { return chart->isPrepared() && !chart->isRefreshing(); })) << c.name;
    if (c.changedTo) {
      stream->add(settingsOf(*c.changedTo));
      ASSERT_TRUE(test::waitUntil([&] { return chart->klineReq().type == KlineType::trend && !chart->klineReq().isLoading; }))
          << c.name;
    }
    EXPECT_EQ(chart->klineReq().type, KlineType::trend) << c.name;
    EXPECT_EQ(chart->klineReq().tradeSession, c.expected) << c.name;
    window.reset();
  }

  // Adjustment: a day chart reloads forward-adjusted, a one-day chart keeps
  // its list.
  const QString tencent = QStringLiteral("00700.hk");
  const auto adjusted = [](KLineType type) {
    KLineSettingModel::Fields f;
    f.kLineType = type;
    f.restoration = profile::Restoration::pre;
    return KLineSettingModel(f);
  };
  KlineChart* day = open(tencent, core::AssetTargetType::stock, KLineType::dayKLine);
  ASSERT_TRUE(test::waitUntil([&] { return day->isPrepared() && lastRealIndex(day->klineData()) > 0; }));
  sim->clearRequests();
  stream->add(adjusted(KLineType::dayKLine));
  // Not a switch between time sharing and candles: the bars stay up while
  // the new ones load.
  EXPECT_FALSE(day->klineReq().isLoading);
  EXPECT_FALSE(day->klineData().empty());
  ASSERT_TRUE(test::waitUntil([&] { return lastKlineBody(*sim).contains(QStringLiteral("\"candleMode\":1")); }))
      << lastKlineBody(*sim).toStdString();
  EXPECT_EQ(day->klineReq().candleMode, CandleMode::forward);
  ASSERT_TRUE(test::waitUntil([&] { return !day->isRefreshing(); }));

  // Two changes in a row: the second one's bars stay, one bar a month here.
  const auto monthly = [&] {
    return onePerPeriod(day->klineData(), sameMonth) && day->klineReq().type == KlineType::month &&
           !day->klineReq().isLoading;
  };
  stream->add(settingsOf(KLineType::weekKLine));
  stream->add(settingsOf(KLineType::monthKLine));
  EXPECT_TRUE(test::waitUntil(monthly)) << int(day->klineReq().type) << " with " << day->klineData().size();

  // To one-day: the chart empties and shows its spinner until the load.
  stream->add(settingsOf(KLineType::timeSharing));
  EXPECT_TRUE(day->klineReq().isLoading);
  EXPECT_TRUE(day->klineData().empty());
  const auto oneDay = [&] {
    return day->klineReq().type == KlineType::trend && !day->klineReq().isLoading && !day->klineData().empty();
  };
  ASSERT_TRUE(test::waitUntil(oneDay)) << day->klineReq().isLoading << " " << day->klineData().size();
  ASSERT_TRUE(test::waitUntil([&] { return !day->isRefreshing(); }));
  test::drainEvents();
  // No reload: the list never empties and no load starts. (In trading hours
  // the live refresh may ask for the newest minutes meanwhile; that keeps
  // the list too.)
  const CandleMode before = day->klineReq().candleMode;
  bool reloaded = false;
  stream->add(adjusted(KLineType::timeSharing));
  EXPECT_FALSE(test::waitUntil(
      [&] {
        reloaded = reloaded || day->klineReq().isLoading || day->klineData().empty();
        return reloaded;
      },
      400));
  EXPECT_EQ(day->klineReq().candleMode, before);
  EXPECT_EQ(day->klineReq().type, KlineType::trend);

  // Away and straight back while the first load is on the wire.
  stream->add(settingsOf(KLineType::dayKLine));
  stream->add(settingsOf(KLineType::timeSharing));
  EXPECT_TRUE(test::waitUntil(oneDay)) << day->klineReq().isLoading << " " << day->klineData().size();
  window.reset();

  // A fixed pane and a hidden latest-price line whatever the record says.
  KlineChart* fixed = open(tencent, core::AssetTargetType::stock, KLineType::dayKLine, std::nullopt,
                           [](KlineChart::Params& p) {
                             p.secondaryIndicator = profile::ChartIndex::macd;
                             p.isShowLatestPriceLine = false;
                           });
  ASSERT_TRUE(test::waitUntil([&] { return fixed->isPrepared() && lastRealIndex(fixed->klineData()) > 0; }));
  KLineSettingModel::Fields f;
  f.kLineType = KLineType::weekKLine;
  f.kLineSecondaryIndices = std::vector{profile::ChartIndex::kdj, profile::ChartIndex::rsi};
  f.views = std::vector{profile::KLineView::currentPrice};
  stream->add(KLineSettingModel(f));
  ASSERT_TRUE(test::waitUntil([&] { return fixed->klineReq().type == KlineType::week && !fixed->isRefreshing(); }));
  f.kLineSecondaryIndices = std::vector{profile::ChartIndex::boll};
  stream->add(KLineSettingModel(f));
  test::drainEvents();
  EXPECT_EQ(fixed->chartModel()->state.secondaryIndicators, std::vector{SecondaryIndicator::MACD});
  EXPECT_FALSE(fixed->chartModel()->state.showLatestPriceLine);
}

// The previous close a chart draws: a five-day chart takes it from the day
// candle of its first day; a component's previous close of 0 is no previous
// close.
TEST_F(KlineChartSimTest, PreviousCloseOfFiveDayChartsAndOfTheComponent) {
  const QString symbol = QStringLiteral("00700.hk");
  KlineChart* five = open(symbol, core::AssetTargetType::stock, KLineType::fiveDay);
  ASSERT_TRUE(test::waitUntil([&] { return five->isPrepared() && !five->klineData().empty(); }));
  ASSERT_TRUE(test::waitUntil([&] { return five->chartModel()->state.preClose.has_value(); }));
  const QString firstDay = five->klineData().front()->time.toString(QStringLiteral("yyyy-MM-dd"));
  Json asked;
  for (const auto& r : sim->requests()) {
    const QString body = QString::fromUtf8(r.body);
    if (r.path.endsWith(QStringLiteral("/chart/kline/list")) && body.contains(u'"' + firstDay + u'"')) {
      asked = r.json().value_or(Json());
    }
  }
  ASSERT_TRUE(asked.is_object()) << "no day candle asked for " << firstDay.toStdString();
  EXPECT_EQ(asked.value("pageSize", 0), 1);
  EXPECT_EQ(asked.value("type", std::string()), "0");
  const Json answer = sim::chart::klineListBody(sim->universe(), asked, clock::defaultClock().nowUtc());
  const Json& list = answer.at("list");
  ASSERT_FALSE(list.empty());
  EXPECT_DOUBLE_EQ(*five->chartModel()->state.preClose, list.at(0).at("preClose").get<double>());
  window.reset();

  for (const double given : {0.0, 321.5}) {
    KlineChart* chart = open(symbol, core::AssetTargetType::stock, KLineType::dayKLine, std::nullopt,
                             [given](KlineChart::Params& p) { p.preClose = given; });
    ASSERT_TRUE(test::waitUntil([&] { return chart->isPrepared() && chart->chartModel()->state.preClose; }));
    const double drawn = *chart->chartModel()->state.preClose;
    if (given > 0) {
      EXPECT_DOUBLE_EQ(drawn, given);
    } else {
      const quote::QuoteModelPtr q = chart->quoteModel();
      ASSERT_TRUE(q && q->snapshot && q->snapshot->preClose);
      EXPECT_GT(drawn, 0);
      EXPECT_DOUBLE_EQ(drawn, *q->snapshot->preClose);
    }
    window.reset();
  }
}

// A page that sets the chart up and then gives it another main height sees
// the chart laid out at that height: the main area and the surface, panes
// and time axis below it.
TEST_F(KlineChartSimTest, ANewMainHeightLaysTheChartOutAgain) {
  KLineSettingModel::Fields f;
  f.kLineType = KLineType::dayKLine;
  f.kLineSecondaryIndices = std::vector{profile::ChartIndex::mavol, profile::ChartIndex::macd};
  KlineChart* chart = open(QStringLiteral("00700.hk"), core::AssetTargetType::stock, KLineType::dayKLine, std::nullopt,
                           [](KlineChart::Params& p) {
                             p.config.fixedMainHeight = true;
                             p.mainHeight = 200;
                           });
  stream->add(KLineSettingModel(f));
  window->resize(800, 900);
  const auto laidOutAt = [&](double main) {
    StockPriceChart* surface = chart->surface();
    if (!chart->isPrepared() || !surface || !surface->isVisible() || !surface->painter()) return false;
    const StockCandlePainter& painter = *surface->painter();
    return painter.mainHeight() == main && painter.indicatorRenderers().size() == 2 &&
           surface->height() == int(std::ceil(painter.maxSizeHeight()));
  };
  ASSERT_TRUE(test::waitUntil([&] { return laidOutAt(200); }));
  const int before = chart->surface()->height();
  for (const double main : {320.0, 150.0}) {
    KlineChart::Params p = chart->params();
    p.mainHeight = main;
    chart->setParams(p);
    ASSERT_TRUE(test::waitUntil([&] { return laidOutAt(main); })) << main;
    EXPECT_EQ(chart->chartModel()->state.mainHeight, main);
  }
  EXPECT_LT(chart->surface()->height(), before);
}

// A chart whose owner gives it its height and a suggested main height (the
// quote page's K-line section: main = host - 76, panes a quarter of it) keeps
// every pane inside that height when the user adds panes: the panes share the
// height instead of the surface growing past the host's bottom edge.
TEST_F(KlineChartSimTest, PanesAddedUnderAFullHeightChartShareItsHeight) {
  constexpr int kHostHeight = 560;
  KlineChart* chart = open(QStringLiteral("00700.hk"), core::AssetTargetType::stock, KLineType::dayKLine, std::nullopt,
                           [](KlineChart::Params& p) {
                             p.mainHeight = kHostHeight - 76;
                             p.secondaryRatio = 0.25;
                           });
  // Placed as the section places it: no layout, the host's rectangle.
  auto host = std::make_unique<QWidget>();
  host->resize(900, kHostHeight);
  chart->setParent(host.get());
  chart->setGeometry(0, 0, 900, kHostHeight);
  chart->show();
  host->show();
  window->hide();
  for (const std::size_t panes : {std::size_t{1}, std::size_t{2}, std::size_t{3}}) {
    KLineSettingModel::Fields f;
    f.kLineType = KLineType::dayKLine;
    std::vector<profile::ChartIndex> all{profile::ChartIndex::macd, profile::ChartIndex::kdj, profile::ChartIndex::rsi};
    f.kLineSecondaryIndices = std::vector(all.begin(), all.begin() + std::ptrdiff_t(panes));
    stream->add(KLineSettingModel(f));
    ASSERT_TRUE(test::waitUntil([&] {
      StockPriceChart* surface = chart->surface();
      return chart->isPrepared() && surface && surface->isVisible() && surface->painter() &&
             surface->painter()->indicatorRenderers().size() == panes;
    })) << panes;
    StockPriceChart* surface = chart->surface();
    // A frame with these panes, then whatever sizing it asked for.
    surface->paintArea()->repaint();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const StockCandlePainter& painter = *surface->painter();
    const QRect shown = surface->geometry().intersected(QRect(QPoint(0, 0), chart->size()));
    EXPECT_LE(surface->height(), kHostHeight) << panes;
    const double lastPaneBottom = painter.getIndicatorTop(int(panes) - 1) + painter.indicatorHeight();
    EXPECT_LE(lastPaneBottom, shown.height()) << panes;
    EXPECT_GT(painter.indicatorHeight(), 40) << panes;
  }
}

// Another security keeps nothing painted for the one before: the axes of a
// price with other decimals or another previous close are made afresh.
TEST_F(KlineChartSimTest, AnotherSecurityStartsWithAnEmptyRenderCache) {
  KlineChart* chart = open(QStringLiteral("00700.hk"), core::AssetTargetType::stock, KLineType::dayKLine);
  ASSERT_TRUE(test::waitUntil([&] {
    return chart->isPrepared() && chart->renderCacheManager() && chart->renderCacheManager()->size() > 0;
  }));
  KlineChart::Params p = chart->params();
  p.symbol = QStringLiteral("00981.hk");
  chart->setParams(p);
  EXPECT_EQ(chart->renderCacheManager()->size(), 0);
  ASSERT_TRUE(test::waitUntil([&] { return chart->isPrepared() && chart->klineReq().symbol == QStringLiteral("00981.hk"); }));
}

// Scripted pushes of the simulator's chart model at a chosen market wall time.
class KlineChartScriptedTest : public KlineChartSimTest {
protected:
  [[nodiscard]] sim::Security security(const QString& symbol) const { return *sim->universe().find(symbol); }
  int pushTrendAt(const QString& symbol, const QDateTime& wall) {
    return feed->pushKind(sim::Market::hk, sim::FeedKind::timeSharing, symbol,
                          sim::chart::trendFieldsAt(sim->universe(), security(symbol), wall));
  }
  int pushSnapshotAt(sim::Market market, const QString& symbol, const QDateTime& wall) {
    return feed->pushKind(market, sim::FeedKind::snapshot, symbol,
                          sim::chart::snapshotFieldsAt(sim->universe(), security(symbol), wall));
  }
};

// The first time-sharing point of the next trading day reloads a one-day
// chart whose first point is from the day before.
TEST_F(KlineChartScriptedTest, AOneDayChartReloadsOnTheFirstPointOfANewDay) {
  const QString symbol = QStringLiteral("00700.hk");
  KlineChart* chart = open(symbol, core::AssetTargetType::stock, KLineType::timeSharing);
  ASSERT_TRUE(test::waitUntil([&] { return chart->isPrepared() && lastRealIndex(chart->klineData()) >= 0; }));
  ASSERT_TRUE(test::waitUntil([&] { return holds(symbol, 7) && !chart->isRefreshing(); }));
  test::drainEvents();
  const QDateTime first = chart->klineData().front()->time;
  // A full reload drops the chart's subscriptions and takes them again; the
  // periodic refresh after a laid push does not.
  int changes = 0;
  const QMetaObject::Connection counting =
      QObject::connect(feed.get(), &sim::MarketFeed::subscriptionsChanged, [&](sim::Market m, int) {
        changes += m == sim::Market::hk ? 1 : 0;
      });

  // Later the same day: laid on the chart, no reload of it all.
  const int applied = chart->appliedPushes();
  ASSERT_GT(pushTrendAt(symbol, QDateTime(first.date(), QTime(11, 0, 20))), 0);
  ASSERT_TRUE(test::waitUntil([&] { return chart->appliedPushes() > applied; }));
  EXPECT_FALSE(test::waitUntil([&] { return changes > 0; }, 500));

  // 09:31 on the next day: 24 hours after the first point. Not laid: the
  // chart loads again and subscribes again.
  const int trends = requestsTo(*sim, QStringLiteral("/v3/chart/trend"));
  ASSERT_GT(pushTrendAt(symbol, QDateTime(first.date().addDays(1), QTime(9, 30, 20))), 0);
  ASSERT_TRUE(test::waitUntil([&] { return changes >= 2 && holds(symbol, 7); }));
  EXPECT_GT(requestsTo(*sim, QStringLiteral("/v3/chart/trend")), trends);
  EXPECT_FALSE(chart->klineData().empty());
  // The new day's point itself was not laid on the old day's list.
  for (const KlineVOPtr& bar : chart->baseList()) EXPECT_NE(bar->time, klineTime(first.date().addDays(1), QTime(9, 31)));
  QObject::disconnect(counting);
}

// The wall clock of this process and of the simulator in it, running from a
// chosen moment: a Shanghai lunch break.
class ShiftedClock final : public clock::Clock {
public:
  explicit ShiftedClock(qint64 offsetMs) : _offsetMs(offsetMs) {}
  [[nodiscard]] QDateTime nowUtc() const override { return real().nowUtc().addMSecs(_offsetMs); }
  [[nodiscard]] qint64 monotonicMs() const override { return real().monotonicMs(); }
  [[nodiscard]] clock::Timer singleShot(std::chrono::milliseconds delay, std::function<void()> callback) override {
    return real().singleShot(delay, std::move(callback));
  }
  [[nodiscard]] clock::Timer repeating(std::chrono::milliseconds interval, std::function<void()> callback,
                                       clock::TimerType type) override {
    return real().repeating(interval, std::move(callback), type);
  }

private:
  static clock::SystemClock& real() { return clock::SystemClock::instance(); }
  qint64 _offsetMs;
};

// `time` in `zone` on the last trading day before today.
QDateTime lastTradingDayAt(const char* zone, QTime time) {
  const QTimeZone tz(zone);
  QDate day = qorvi::test::now().toTimeZone(tz).date().addDays(-1);
  while (!sim::Universe::isTradingDay(day)) day = day.addDays(-1);
  return QDateTime(day, time, tz);
}

// A scripted chart whose clock stands at `at` when the test starts and runs on.
class KlineChartPinnedTest : public KlineChartScriptedTest {
protected:
  explicit KlineChartPinnedTest(QDateTime moment)
      : at(std::move(moment)), _clock(QDateTime::currentDateTimeUtc().msecsTo(at)) {}
  void SetUp() override {
    _scoped.emplace(_clock);
    KlineChartScriptedTest::SetUp();
  }
  void TearDown() override {
    KlineChartScriptedTest::TearDown();
    _scoped.reset();
  }
  const QDateTime at;

private:
  ShiftedClock _clock;
  std::optional<clock::ScopedDefaultClock> _scoped;
};

// 12:10 in Shanghai on the last trading day before today.
class KlineChartLunchTest : public KlineChartPinnedTest {
protected:
  KlineChartLunchTest() : KlineChartPinnedTest(lastTradingDayAt("Asia/Shanghai", QTime(12, 10))) {}
  const QDateTime& lunch = at;
};

// 09:30:20 in New York on the last trading day before today.
class KlineChartNewYorkTest : public KlineChartPinnedTest {
protected:
  KlineChartNewYorkTest() : KlineChartPinnedTest(lastTradingDayAt("America/New_York", QTime(9, 30, 20))) {}
  const QDateTime& open930 = at;
};

// On a Hong Kong machine a US chart's first reload is due at New York's first
// minute change, not twelve hours later.
TEST_F(KlineChartNewYorkTest, AUsChartCountsItsFirstReloadFromNewYorkTime) {
  const QByteArray savedZone = qgetenv("TZ");
  const bool zoneWasSet = qEnvironmentVariableIsSet("TZ");
  qputenv("TZ", "Asia/Hong_Kong");
  ::tzset();
  KlineChart* chart = open(QStringLiteral("AAPL.us"), core::AssetTargetType::stock, KLineType::dayKLine, std::nullopt,
                           [](KlineChart::Params& p) { p.market = core::MarketType::us; });
  const QDateTime started = chart->lastRefreshTime();
  if (zoneWasSet) {
    qputenv("TZ", savedZone);
  } else {
    qunsetenv("TZ");
  }
  ::tzset();
  const QDateTime wall = open930.toTimeZone(QTimeZone("America/New_York"));
  EXPECT_EQ(started.date(), wall.date()) << started.toString(Qt::ISODate).toStdString();
  EXPECT_EQ(started.time().hour(), 9) << started.toString(Qt::ISODate).toStdString();
  EXPECT_EQ(started.time().minute(), 30);
  const QDateTime nextMinute = klineTime(wall.date(), QTime(9, 31, 0));
  EXPECT_TRUE(isRefreshDue(nextMinute, started));
  EXPECT_FALSE(isRefreshDue(klineTime(wall.date(), QTime(9, 30, 40)), started));
}

// A quote in the lunch break after the Shanghai morning's last five-minute
// bar (11:30) opens the afternoon's first one, 13:05.
TEST_F(KlineChartLunchTest, AQuoteInTheLunchBreakOpensTheAfternoonsFirstBar) {
  const QString symbol = QStringLiteral("600519.sh");
  KlineChart* chart = open(symbol, core::AssetTargetType::stock, KLineType::minute5);
  ASSERT_TRUE(test::waitUntil([&] { return chart->isPrepared() && lastRealIndex(chart->klineData()) > 10; }));
  ASSERT_TRUE(test::waitUntil([&] { return !feed->subscriptions(sim::Market::hs).isEmpty() && !chart->isRefreshing(); }));
  const QDate day = lunch.date();
  // The list as loaded: the morning's bars (the subscription's first snapshot
  // may already have opened the afternoon's bar on the shown one).
  const KlineList loaded = chart->baseList();
  const int last = lastRealIndex(loaded);
  ASSERT_EQ(loaded[std::size_t(last)]->time, klineTime(day, QTime(11, 30)));
  ASSERT_TRUE(loaded[std::size_t(last) + 1]->isPlaceholder);

  const int applied = chart->appliedPushes();
  const QDateTime wall(day, QTime(12, 10, 5));
  ASSERT_GT(pushSnapshotAt(sim::Market::hs, symbol, wall), 0);
  ASSERT_TRUE(test::waitUntil([&] { return chart->appliedPushes() > applied; }));
  // Found by its time: a reload since (the window's width asks for more
  // bars once it is shown) may have moved the morning's last bar.
  const KlineList shown = chart->klineData();
  const auto morning = std::find_if(shown.begin(), shown.end(), [&](const KlineVOPtr& bar) {
    return !bar->isPlaceholder && bar->time == klineTime(day, QTime(11, 30));
  });
  ASSERT_NE(morning, shown.end());
  ASSERT_NE(morning + 1, shown.end());
  const KlineVO& opened = **(morning + 1);
  EXPECT_FALSE(opened.isPlaceholder);
  EXPECT_EQ(opened.time, klineTime(day, QTime(13, 5)))
      << opened.time.toString(Qt::ISODate).toStdString() << " placed for the quote of "
      << (chart->liveQuotes().snapshot ? chart->liveQuotes().snapshot->time.value_or(QString()).toStdString() : "none");
  ASSERT_TRUE(chart->liveQuotes().snapshot);
  EXPECT_EQ(opened.close, chart->liveQuotes().snapshot->last.value_or(kNaN));
  // The morning's last bar is as loaded.
  EXPECT_EQ((*morning)->close, loaded[std::size_t(last)]->close);
}

// The periodic reload at quote seconds 15 and 45, and once a minute otherwise.
TEST_F(KlineChartScriptedTest, QuoteSecondsFifteenAndFortyFiveReloadAndTwentyDoesNot) {
  const QString symbol = QStringLiteral("00700.hk");
  KlineChart* chart = open(symbol, core::AssetTargetType::stock, KLineType::dayKLine);
  ASSERT_TRUE(test::waitUntil([&] { return chart->isPrepared() && lastRealIndex(chart->klineData()) > 10; }));
  // The subscription's first snapshot is laid and its refresh has run.
  ASSERT_TRUE(test::waitUntil([&] { return holds(symbol, 1) && chart->appliedPushes() > 0; }));
  test::waitUntil([] { return false; }, 300);
  ASSERT_TRUE(test::waitUntil([&] { return !chart->isRefreshing(); }));
  // A minute ahead of anything the chart or the cache has seen.
  const QDateTime ahead = QDateTime::fromString(hkTimeAhead(3), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  const QDateTime minute(ahead.date(), QTime(ahead.time().hour(), ahead.time().minute()));
  const QString path = QStringLiteral("/v3/chart/kline/list");
  struct Step {
    int second;
    bool reloads;
  };
  for (const Step step : {Step{5, true}, Step{15, true}, Step{20, false}, Step{45, true}, Step{50, false}}) {
    ASSERT_TRUE(test::waitUntil([&] { return !chart->isRefreshing(); }));
    const int loads = requestsTo(*sim, path);
    const int applied = chart->appliedPushes();
    ASSERT_GT(pushSnapshotAt(sim::Market::hk, symbol, minute.addSecs(step.second)), 0);
    ASSERT_TRUE(test::waitUntil([&] { return chart->appliedPushes() > applied; })) << step.second;
    if (step.reloads) {
      EXPECT_TRUE(test::waitUntil([&] { return requestsTo(*sim, path) > loads; })) << step.second;
      EXPECT_EQ(chart->lastRefreshTime(), klineTime(minute.date(), minute.time()).addSecs(step.second))
          << chart->lastRefreshTime().toString(Qt::ISODate).toStdString() << " vs "
          << minute.addSecs(step.second).toString(Qt::ISODate).toStdString();
    } else {
      EXPECT_FALSE(test::waitUntil([&] { return requestsTo(*sim, path) > loads; }, 400)) << step.second;
    }
  }

  // Scrolled back into history: the due reload loads nothing.
  ASSERT_TRUE(test::waitUntil([&] { return !chart->isRefreshing(); }));
  chart->chartModel()->state.startIndex = 0;
  chart->chartModel()->state.endIndex = 30;
  const int loads = requestsTo(*sim, path);
  const int applied = chart->appliedPushes();
  ASSERT_GT(pushSnapshotAt(sim::Market::hk, symbol, minute.addSecs(75)), 0);
  ASSERT_TRUE(test::waitUntil([&] { return chart->appliedPushes() > applied; }));
  EXPECT_FALSE(test::waitUntil([&] { return requestsTo(*sim, path) > loads; }, 400));
}

// A push whose tail is still being computed when a reload replaces the list
// is dropped; the reload's list stays and the next push is laid normally.
TEST_F(KlineChartScriptedTest, APushAcrossAReloadIsDroppedAndTheNextOneApplies) {
  const QString symbol = QStringLiteral("00700.hk");
  KlineChart* chart = open(symbol, core::AssetTargetType::stock, KLineType::dayKLine);
  ASSERT_TRUE(test::waitUntil([&] { return chart->isPrepared() && lastRealIndex(chart->klineData()) > 10; }));
  ASSERT_TRUE(test::waitUntil([&] { return !chart->isRefreshing(); }));
  test::drainEvents();
  const QDateTime last = chart->baseList()[std::size_t(lastRealIndex(chart->baseList()))]->time;
  auto snapshot = std::make_shared<quote::SnapshotModel>();
  snapshot->symbol = symbol;
  snapshot->time = last.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 10:05:23");
  snapshot->last = 123.45;
  quote::Dispatcher push;
  push.cmd = quote::MessageRespCmd::snapshot;
  push.symbol = symbol;
  push.data = snapshot;
  // The push's tail goes to the worker; the reload starts before the answer.
  chart->handleQuoteChanged(push);
  async::spawn(chart->doRefresh());
  ASSERT_TRUE(test::waitUntil([&] { return chart->isSubscribed() && !chart->isRefreshing(); }));
  test::waitUntil([] { return false; }, 500);
  for (const KlineVOPtr& bar : chart->klineData()) EXPECT_NE(bar->close, 123.45);

  // The next push is laid as usual.
  snapshot = std::make_shared<quote::SnapshotModel>(*snapshot);
  snapshot->last = 124.5;
  push.data = snapshot;
  chart->handleQuoteChanged(push);
  const auto shows = [&](double price) {
    for (const KlineVOPtr& bar : chart->klineData()) {
      if (!bar->isPlaceholder && bar->close == price) return true;
    }
    return false;
  };
  EXPECT_TRUE(test::waitUntil([&] { return shows(124.5); }));
}

// The first push after a quiet frame is laid at once; the pushes that follow
// it within the frame are laid once, by the newest of them, on the next frame:
// its price is the last bar's close and the latest-price line's, and a price
// between them is never shown.
TEST_F(KlineChartScriptedTest, PushesOfOneFrameAreLaidOnceByTheNewest) {
  const QString symbol = QStringLiteral("00700.hk");
  KlineChart* chart = open(symbol, core::AssetTargetType::stock, KLineType::dayKLine);
  ASSERT_TRUE(test::waitUntil([&] { return chart->isPrepared() && lastRealIndex(chart->klineData()) > 10; }));
  ASSERT_TRUE(test::waitUntil([&] { return chart->isSubscribed() && !chart->isRefreshing(); }));
  int applied = chart->appliedPushes();
  while (test::waitUntil([&] { return chart->appliedPushes() != applied; }, 300)) applied = chart->appliedPushes();
  const QDateTime last = chart->baseList()[std::size_t(lastRealIndex(chart->baseList()))]->time;
  const auto lastClose = [&] {
    const KlineList shown = chart->klineData();
    const int i = lastRealIndex(shown);
    return i < 0 ? kNaN : shown[std::size_t(i)]->close;
  };
  std::vector<double> shownCloses;
  QObject::connect(chart, &KlineChart::dataChanged, chart, [&] { shownCloses.push_back(lastClose()); });
  quote::Dispatcher push;
  push.cmd = quote::MessageRespCmd::snapshot;
  push.symbol = symbol;
  std::shared_ptr<quote::SnapshotModel> newest;
  for (const double price : {121.1, 121.2, 121.3}) {
    newest = std::make_shared<quote::SnapshotModel>();
    newest->symbol = symbol;
    newest->time = last.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 10:05:23");
    newest->last = price;
    push.data = newest;
    chart->handleQuoteChanged(push);
  }
  ASSERT_TRUE(test::waitUntil([&] { return lastClose() == 121.3; }));
  test::waitUntil([] { return false; }, 300);
  // The first one at once (unless the newest overtook it), the newest on the
  // next frame.
  EXPECT_GE(chart->appliedPushes(), applied + 1);
  EXPECT_LE(chart->appliedPushes(), applied + 2);
  EXPECT_EQ(std::count(shownCloses.begin(), shownCloses.end(), 121.2), 0);
  for (const KlineVOPtr& bar : chart->klineData()) {
    EXPECT_NE(bar->close, 121.1);
    EXPECT_NE(bar->close, 121.2);
  }
  ASSERT_TRUE(chart->surface());
  ASSERT_TRUE(test::waitUntil([&] { return chart->surface()->painter() && chart->surface()->painter()->latestPrice() == 121.3; }));

  // A push after a quiet frame moves the bar and the line again.
  applied = chart->appliedPushes();
  auto next = std::make_shared<quote::SnapshotModel>(*newest);
  next->last = 122.4;
  push.data = next;
  chart->handleQuoteChanged(push);
  ASSERT_TRUE(test::waitUntil([&] { return lastClose() == 122.4; }));
  EXPECT_TRUE(test::waitUntil([&] { return chart->surface()->painter()->latestPrice() == 122.4; }));
  EXPECT_EQ(chart->appliedPushes(), applied + 1);
}

// 10:42:20 in Hong Kong on the last trading day before today.
class KlineChartMorningTest : public KlineChartPinnedTest {
protected:
  KlineChartMorningTest() : KlineChartPinnedTest(lastTradingDayAt("Asia/Hong_Kong", QTime(10, 42, 20))) {}
  const QDateTime& morning = at;
  // A one-minute chart of `symbol`, loaded and subscribed, with the pushes
  // of its subscription laid and its refresh over.
  KlineChart* openSettled(const QString& symbol) {
    KlineChart* chart = open(symbol, core::AssetTargetType::stock, KLineType::minute);
    EXPECT_TRUE(test::waitUntil([&] { return chart->isPrepared() && lastRealIndex(chart->klineData()) > 10; }));
    EXPECT_TRUE(test::waitUntil([&] { return chart->isSubscribed() && !chart->isRefreshing(); }));
    int applied = chart->appliedPushes();
    while (test::waitUntil([&] { return chart->appliedPushes() != applied; }, 300)) applied = chart->appliedPushes();
    EXPECT_TRUE(test::waitUntil([&] { return !chart->isRefreshing(); }));
    test::drainEvents();
    return chart;
  }
};

// A burst read at once is laid once, in one update of the chart, whatever its
// length: a push that closes the newest minute, one that opens the next and a
// newer one in it. Both bars land, each with the last price pushed for it.
TEST_F(KlineChartMorningTest, ABurstOfPushesIsLaidInOneUpdateAndKeepsEveryBarItMade) {
  const QString symbol = QStringLiteral("00700.hk");
  KlineChart* chart = openSettled(symbol);
  ASSERT_FALSE(HasFailure());
  const KlineList loaded = chart->baseList();
  const int last = lastRealIndex(loaded);
  ASSERT_GE(last, 0);
  ASSERT_LT(std::size_t(last) + 1, loaded.size());
  ASSERT_TRUE(loaded[std::size_t(last) + 1]->isPlaceholder);
  const QDateTime closing = loaded[std::size_t(last)]->time;
  int applied = chart->appliedPushes();
  int updates = 0;
  int installs = 0;
  QObject::connect(chart, &KlineChart::rebuilt, chart, [&] { ++updates; });
  QObject::connect(chart, &KlineChart::dataChanged, chart, [&] { ++installs; });

  struct Push {
    QDateTime at;
    double price;
  };
  // A bar's time is the end of its minute.
  const Push burst[] = {{closing.addSecs(-10), 321.1}, {closing.addSecs(5), 321.7}, {closing.addSecs(20), 321.9}};
  quote::Dispatcher push;
  push.cmd = quote::MessageRespCmd::snapshot;
  push.symbol = symbol;
  for (const Push& p : burst) {
    auto snapshot = std::make_shared<quote::SnapshotModel>();
    snapshot->symbol = symbol;
    snapshot->time = p.at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    snapshot->last = p.price;
    push.data = snapshot;
    chart->handleQuoteChanged(push);
  }
  const auto barAt = [&](const QDateTime& time) -> KlineVOPtr {
    for (const KlineVOPtr& bar : chart->klineData()) {
      if (!bar->isPlaceholder && bar->time == time) return bar;
    }
    return nullptr;
  };
  ASSERT_TRUE(test::waitUntil([&] { return chart->appliedPushes() > applied; }));
  test::waitUntil([] { return false; }, 300);
  EXPECT_EQ(chart->appliedPushes(), applied + 1);
  EXPECT_EQ(installs, 1);
  EXPECT_EQ(updates, 1);
  const KlineVOPtr closed = barAt(closing);
  const KlineVOPtr opened = barAt(closing.addSecs(60));
  ASSERT_TRUE(closed);
  ASSERT_TRUE(opened);
  EXPECT_EQ(closed->close, 321.1);
  EXPECT_EQ(opened->close, 321.9);
  EXPECT_EQ(lastRealIndex(chart->klineData()), last + 1);
  ASSERT_TRUE(chart->priceModel()->state.latestKline);
  EXPECT_EQ(chart->priceModel()->state.latestKline->close, 321.9);

  // The next push in the new minute keeps the closed bar as the burst left it.
  auto next = std::make_shared<quote::SnapshotModel>();
  next->symbol = symbol;
  next->time = closing.addSecs(40).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  next->last = 322.3;
  push.data = next;
  chart->handleQuoteChanged(push);
  ASSERT_TRUE(test::waitUntil([&] { return barAt(closing.addSecs(60)) && barAt(closing.addSecs(60))->close == 322.3; }));
  ASSERT_TRUE(barAt(closing));
  EXPECT_EQ(barAt(closing)->close, 321.1);
}

// A push on the newest bar is laid on the loop turn after it came: its
// indicators are computed on this thread, with no wait for the worker, and
// equal what a full pass over the shown bars gives.
TEST_F(KlineChartMorningTest, APushOnTheNewestBarIsLaidWithoutWaitingForTheIndicatorWorker) {
  const QString symbol = QStringLiteral("00005.hk");
  KlineChart* chart = openSettled(symbol);
  ASSERT_FALSE(HasFailure());
  const KlineBars before = *chart->priceModel()->state.klineData;
  const int last = lastRealIndex(before);
  ASSERT_GT(last, 10);
  // A frame after the last lay: this push is laid at the end of its turn.
  test::waitUntil([] { return false; }, 50);
  const int applied = chart->appliedPushes();
  quote::Dispatcher push;
  push.cmd = quote::MessageRespCmd::snapshot;
  push.symbol = symbol;
  auto snapshot = std::make_shared<quote::SnapshotModel>();
  snapshot->symbol = symbol;
  snapshot->time = before[std::size_t(last)]->time.addSecs(-25).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  snapshot->last = before[std::size_t(last)]->close + 0.35;
  push.data = snapshot;
  chart->handleQuoteChanged(push);
  QCoreApplication::sendPostedEvents(chart, QEvent::MetaCall);
  ASSERT_EQ(chart->appliedPushes(), applied + 1);
  const KlineBars shown = *chart->priceModel()->state.klineData;
  ASSERT_EQ(lastRealIndex(shown), last);
  const KlineVO& newest = *shown[std::size_t(last)];
  EXPECT_EQ(newest.close, *snapshot->last);

  indicator::IndicatorOptions options;
  options.adjustment = QString::number(chart->klineReq().candleModeValue());
  auto full = async::blockingWait(indicator::StockIndicatorUtil::calculate(
      shown.toList(), symbol, klineTypeName(chart->klineReq().type), chart->getSettingModel().indicators(), options));
  ASSERT_TRUE(full.ok());
  const KlineVO& expected = *(*full)[std::size_t(last)];
  EXPECT_FALSE(newest.ma.empty());
  EXPECT_TRUE(newest.ma == expected.ma);
  EXPECT_TRUE(newest.volumeMa == expected.volumeMa);
  ASSERT_EQ(newest.macd.has_value(), expected.macd.has_value());
  if (newest.macd) {
    EXPECT_EQ(newest.macd->diff, expected.macd->diff);
    EXPECT_EQ(newest.macd->dea, expected.macd->dea);
  }
}

// Pixels of `image` within `tolerance` of `colour` on each channel.
int countNear(const QImage& image, QColor colour, int tolerance = 12) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      n += std::abs(c.red() - colour.red()) <= tolerance && std::abs(c.green() - colour.green()) <= tolerance &&
           std::abs(c.blue() - colour.blue()) <= tolerance;
    }
  }
  return n;
}

// Day candles with MA and four panes, and a Hong Kong one-day chart, drawn on
// the simulator's bars in both themes.
TEST_F(KlineChartSimTest, RendersDayCandlesWithFourPanesAndAOneDayChartInBothThemes) {
  theme::AppTheme::Options o;
  o.defaultThemeType = &theme::pcLightTheme();
  o.defaultLightTheme = &theme::pcLightTheme();
  o.defaultDarkTheme = &theme::pcDarkTheme();
  theme::AppTheme appTheme(std::move(o));
  struct Case {
    const char* name;
    KLineType period;
    bool panes;
    QString symbol;
  };
  for (const Case& c : {Case{"day_ma_four_panes", KLineType::dayKLine, true, QStringLiteral("00700.hk")},
                        Case{"hk_one_day", KLineType::timeSharing, false, QStringLiteral("00700.hk")},
                        Case{"us_all_phases", KLineType::timeSharing, false, QStringLiteral("AAPL.us")}}) {
    for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
      appTheme.setThemeType(*type);
      KLineSettingModel::Fields f;
      f.kLineType = c.period;
      if (c.panes) {
        f.kLineSecondaryIndices =
            std::vector{profile::ChartIndex::mavol, profile::ChartIndex::macd, profile::ChartIndex::kdj,
                        profile::ChartIndex::rsi};
      }
      const bool us = c.symbol.endsWith(QStringLiteral(".us"));
      KlineChart* chart = open(c.symbol, core::AssetTargetType::stock, c.period,
                               us ? std::optional(quote::USTradePhaseType::all) : std::nullopt);
      if (us) EXPECT_EQ(chart->params().tradeSession, quote::USTradePhaseType::all);
      stream->add(KLineSettingModel(f));
      KlineChart::Params p = chart->params();
      p.theme = KLineThemeExtension::fromAppTheme(appTheme);
      p.themeType = type->name();
      chart->setParams(p);
      window->resize(1000, 640);
      ASSERT_TRUE(test::waitUntil([&] {
        return chart->isPrepared() && !chart->klineData().empty() && chart->surface() &&
               chart->surface()->isVisible() &&
               (!c.panes || chart->chartModel()->state.secondaryIndicators.size() == 4);
      }));
      ASSERT_TRUE(test::waitUntil([&] {
        const KlineList bars = chart->klineData();
        const int last = lastRealIndex(bars);
        return !c.panes || (last >= 0 && bars[std::size_t(last)]->macd.has_value());
      }));
      for (int i = 0; i < 5; ++i) test::drainEvents();
      const QImage shot = chart->grab().toImage().convertToFormat(QImage::Format_ARGB32);
      shot.save(QDir::current().filePath(QStringLiteral("kline_chart_%1_%2.png").arg(QLatin1String(c.name), type->name())));
      const KLineTheme& t = p.theme;
      // The one-day charts shade the area under their line.
      EXPECT_GT(countNear(shot, t.backgroundColor, 2), shot.width() * shot.height() / (c.panes ? 4 : 10)) << c.name;
      // Candles rise and fall; the one-day line has the colour of its move.
      const int rise = countNear(shot, t.riseColor);
      const int fall = countNear(shot, t.fallColor);
      if (c.panes) {
        EXPECT_GT(rise, 50) << c.name;
        EXPECT_GT(fall, 50) << c.name;
      } else {
        EXPECT_GT(rise + fall + countNear(shot, t.flatColor), 20) << c.name;
      }
      window.reset();
    }
  }
}

}  // namespace
}  // namespace qorvi::kline

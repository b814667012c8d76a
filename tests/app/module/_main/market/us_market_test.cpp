// The US tab against the simulated market data: its 21:30 and 22:30 timers
// on a fake clock read in Hong Kong time while the machine is in New York,
// the reloads it starts (bottom tab, reconnect with and without real-time US
// quotes), the sections' requests and rows, and an older answer landing
// after a newer one.
#include "../../../quote/http/quote_sim_fixture.h"
#include "app/core/utils/environment.h"
#include "app/module/_main/pages/market/market_routes.h"
#include "app/module/_main/pages/market/rank_list_view.h"
#include "app/module/_main/pages/market/us_market.h"
#include "app/module/_main/pages/market/us_market_sections.h"
#include "app/providers/bottom_tab_manager.h"
#include "app/providers/permission/permission_manager.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/watchers/inherited_visibility.h"
#include "app_lifecycle/app_lifecycle.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "clock/fake_clock.h"
#include "simulator/http_reply.h"
#include "state/provider_scope.h"
#include "support/test_support.h"

#include <QTest>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <algorithm>
#include <ctime>

namespace qorvi::module::main2::market {
namespace {

using app_lifecycle::AppLifecycle;
using app_lifecycle::AppLifecycleState;
using Cause = USMarket::RefreshCause;
using sim::HttpReply;
using namespace std::chrono_literals;

const QString kRankStock = QStringLiteral("/v1/rank/stock");
const QString kRankEtf = QStringLiteral("/v1/rank/etf");

QDateTime hkt(int day, int h, int m) {
  return QDateTime(QDate(2026, 12, day), QTime(h, m), clock::timeZone(clock::kHongKong)).toUTC();
}

Json stockRow(const char* symbol, double changeRate, double amount, double turnoverRate) {
  return Json{{"symbol", symbol},  {"nameCn", symbol},          {"last", 12.5},       {"change", changeRate / 10},
              {"changeRate", changeRate}, {"amount", amount}, {"turnoverRate", turnoverRate}, {"time", "2026-12-18T10:00:00"}};
}

class USMarketTest : public quote::test::QuoteSimFixture {
protected:
  static void SetUpTestSuite() {
    qputenv("TZ", "America/New_York");
    tzset();
  }
  void SetUp() override {
    QuoteSimFixture::SetUp();
    AppLifecycle::shared().setState(AppLifecycleState::resumed);
  }
  void TearDown() override {
    MarketRoutes::setObserver({});
    page.reset();
    host.reset();
    qorvi::test::drainEvents();
    AppLifecycle::shared().setState(AppLifecycleState::resumed);
    providers::PermissionManager::shared().setPermissionV2(std::nullopt);
    QuoteSimFixture::TearDown();
  }
  void build(const QDateTime& start, bool marketTabShowing = true) {
    // A page of an earlier case goes before its clock and its host.
    page.reset();
    host.reset();
    clock = std::make_unique<clock::FakeClock>(start);
    host = std::make_unique<QWidget>();
    tabs = new providers::MainTabsManager(host.get());
    if (marketTabShowing) tabs->setCurrentBottomNavbarIndex(providers::MainTabsManager::kMarketTab);
    state::ProviderScope::of(host.get()).provide(tabs);
    page.reset(new USMarket(host.get(), *clock));
    QObject::connect(page.get(), &USMarket::refreshStarted, [this](Cause cause) { causes.push_back(cause); });
    host->resize(390, 1800);
    page->resize(390, 1800);
    host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    // The sections' own first loads: the ETFs, the China concept list and the first ranking.
    hits(kRankEtf, 1);
    hits(kRankStock, 2);
    settle();
  }
  void hits(const QString& path, int n) const {
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return int(sim->requests(path).size()) >= n; }))
        << path.toStdString() << ": " << sim->requests(path).size();
  }
  static void settle() {
    QTest::qWait(200);
    qorvi::test::drainEvents();
  }
  [[nodiscard]] int count(Cause cause) const { return int(std::count(causes.begin(), causes.end(), cause)); }
  [[nodiscard]] QList<Json> bodies(const QString& path) const {
    QList<Json> out;
    for (const auto& r : sim->requests(path)) {
      Json b = r.json().value_or(Json());
      b.erase("timeMode");
      out << b;
    }
    return out;
  }
  static void setUsRealTime(bool on) {
    providers::QuotePermissionArea area;
    area.mainland.us = on ? providers::QuotePermission::level1 : providers::QuotePermission::level0;
    area.nonMainland = area.mainland;
    providers::PermissionManager::shared().setPermissionV2(area);
  }
  USMarketRanking* selectRanking(int index) {
    page->topRankings()->tabController()->setIndex(index);
    qorvi::test::drainEvents();
    USMarketRanking* r = page->topRankings()->ranking(index);
    EXPECT_TRUE(r);
    return r;
  }

  std::unique_ptr<clock::FakeClock> clock;
  std::unique_ptr<QWidget> host;
  providers::MainTabsManager* tabs = nullptr;
  std::unique_ptr<USMarket> page;
  std::vector<Cause> causes;
};

TEST_F(USMarketTest, TimersFollowHongKongEvenings) {
  struct Case {
    int hour;
    bool at2130, at2230;
  };
  for (const Case c : {Case{21, true, true}, Case{22, false, true}, Case{23, false, false}}) {
    SCOPED_TRACE(c.hour);
    causes.clear();
    build(hkt(18, c.hour, 0));
    EXPECT_EQ(page->timer2130Set(), c.at2130);
    EXPECT_EQ(page->timer2230Set(), c.at2230);
    clock->advance(95min);
    settle();
    EXPECT_EQ(count(Cause::timer), int(c.at2130) + int(c.at2230));
  }
  // The next day's first return (the market bottom tab showing) arms both again.
  AppLifecycle::shared().setState(AppLifecycleState::paused);
  EXPECT_FALSE(page->timer2230Set());
  clock->setWallTime(hkt(19, 20, 0));
  AppLifecycle::shared().setState(AppLifecycleState::resumed);
  EXPECT_TRUE(page->timer2130Set());
  EXPECT_TRUE(page->timer2230Set());
}

TEST_F(USMarketTest, ReloadsComeFromTheBottomTabAndFromAReconnectWithRealTimeQuotesOnly) {
  build(hkt(18, 10, 0), /*marketTabShowing=*/false);
  tabs->setCurrentBottomNavbarIndex(providers::MainTabsManager::kMarketTab);
  settle();
  EXPECT_EQ(count(Cause::bottomTab), 1);  // whatever inner tab is selected

  setUsRealTime(false);
  page->onChannelConnected();
  EXPECT_EQ(count(Cause::reconnected), 0);
  setUsRealTime(true);
  page->onChannelConnected();
  EXPECT_EQ(count(Cause::reconnected), 1);

  // A return within 10 s of the last refresh changes nothing; later it reloads.
  AppLifecycle::shared().setState(AppLifecycleState::inactive);
  AppLifecycle::shared().setState(AppLifecycleState::resumed);
  settle();
  EXPECT_EQ(count(Cause::resumed), 0);
  clock->advance(11s);
  AppLifecycle::shared().setState(AppLifecycleState::inactive);
  AppLifecycle::shared().setState(AppLifecycleState::resumed);
  settle();
  EXPECT_EQ(count(Cause::resumed), 1);
}

TEST_F(USMarketTest, SectionsAskForTheirListsAndShowTheirRows) {
  build(hkt(18, 10, 0));
  // The ETF categories, and the ten China-concept stocks by change rate.
  EXPECT_EQ(bodies(kRankEtf).first()["types"], Json::array({8, 15, 16, 23, 30, 47}));
  EXPECT_EQ(page->etf()->list().size(), 6u);
  const QList<Json> ranks = bodies(kRankStock);
  EXPECT_TRUE(std::any_of(ranks.begin(), ranks.end(), [](const Json& b) {
    return b.value("kind", Json()) == "C" && b["pageSize"] == 10 && b["sortField"] == "changeRate" && b["sortType"] == 1;
  }));
  EXPECT_EQ(page->chinaConcept()->rows()->rowCount(), 10);

  // Tiles: three a row; a tap opens the category with its name.
  EXPECT_EQ(USMarketETF::tileWidth(366), 118);
  QList<QVariantMap> pushed;
  MarketRoutes::setObserver([&](MarketRoutes::Kind, const QString& path, const QVariantMap& arguments) {
    if (path == u"/quotes/us-etf" || path == u"/quotes/stock-ranking") pushed << arguments;
  });
  page->etf()->tapTile(0);
  ASSERT_EQ(pushed.size(), 1);
  EXPECT_EQ(pushed[0].value(QStringLiteral("type")).toLongLong(), 8);
  EXPECT_FALSE(pushed[0].value(QStringLiteral("title")).toString().trimmed().isEmpty());

  // "fallRate" asks ascending, and its more row passes that with the intraday phase.
  USMarketRanking* fall = selectRanking(1);
  hits(kRankStock, 3);
  settle();
  const Json asked = bodies(kRankStock).last();
  EXPECT_EQ(asked["sortField"], "changeRate");
  EXPECT_EQ(asked["sortType"], 0);
  EXPECT_EQ(asked["sessionId"], 1);
  EXPECT_EQ(fall->rows()->rowCount(), 10);
  const QVariantMap more = fall->moreArguments();
  EXPECT_EQ(more.value(QStringLiteral("title")).toString(), QStringLiteral("热门股票"));
  EXPECT_EQ(more.value(QStringLiteral("defaultSortType")).value<quote::StockSortType>(), quote::StockSortType::asc);
  EXPECT_EQ(more.value(QStringLiteral("defaultPhase")).value<quote::USTradePhaseType>(), quote::USTradePhaseType::middleMarket);
  // The amount tab has no phase to pass.
  EXPECT_FALSE(selectRanking(4)->moreArguments().contains(QStringLiteral("defaultPhase")));
}

// The sections learn their market and whether the tab is on screen from
// above: the US market, visible only while the page is shown.
TEST_F(USMarketTest, TheSectionsKnowTheirMarketAndWhetherTheTabIsOnScreen) {
  build(hkt(18, 10, 0));
  for (QWidget* section : std::initializer_list<QWidget*>{page->etf(), page->chinaConcept(), page->topRankings()}) {
    EXPECT_EQ(core::Environment<core::MarketType>::of(section), core::MarketType::us);
  }
  ui::InheritedVisibility* shown = ui::InheritedVisibility::of(page->chinaConcept());
  ASSERT_NE(shown, nullptr);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return shown->visible(); }));
  page->hide();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !shown->visible(); }));
  page->show();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return shown->visible(); }));
}

TEST_F(USMarketTest, RankingRowsShowTheirFigureAndPadToTen) {
  build(hkt(18, 10, 0));
  Json four = Json::array();
  for (int i = 0; i < 4; ++i) four.push_back(stockRow(i == 0 ? "AAA.us" : i == 1 ? "BBB.us" : i == 2 ? "CCC.us" : "DDD.us", 3.45, 123000000.0, 3.45));
  sim->enqueue(kRankStock, HttpReply::quote(Json{{"total", 4}, {"list", four}}));
  USMarketRanking* amount = selectRanking(4);
  hits(kRankStock, 3);
  settle();
  ASSERT_EQ(amount->rows()->rowCount(), 4);
  EXPECT_EQ(amount->emptyRows(), 6);
  const theme::CustomColor& c = theme::AppTheme::instance().color();
  EXPECT_EQ(amount->rows()->rowTexts(0).last(), QStringLiteral("1.23亿"));
  EXPECT_EQ(amount->rows()->rowColors(0).back(), c.secondaryText);

  sim->enqueue(kRankStock, HttpReply::quote(Json{{"total", 4}, {"list", four}}));
  USMarketRanking* turnover = selectRanking(5);
  hits(kRankStock, 4);
  settle();
  EXPECT_EQ(turnover->rows()->rowTexts(0).last(), QStringLiteral("3.45%"));

  // A pre-market row shows the pre-market snapshot; the intraday tab the regular one.
  USMarketRanking* pre = selectRanking(2);
  hits(kRankStock, 5);
  settle();
  EXPECT_EQ(bodies(kRankStock).last()["sessionId"], -1);
  ASSERT_GT(pre->rows()->rowCount(), 0);
  const quote::QuoteModelPtr model = pre->list().front();
  ASSERT_TRUE(model->preSnapshot);
  const UsRankItem shown = usRankItem(*model, quote::USTradePhaseType::preMarket, page.get());
  EXPECT_EQ(shown.last, model->preSnapshot->last);
  EXPECT_EQ(shown.changeRate, model->preSnapshot->changeRate);
}

TEST_F(USMarketTest, AnOlderAnswerLandingLastChangesNothing) {
  build(hkt(18, 10, 0));
  Json slow = Json::array({stockRow("OLD.us", 9.0, 1.0, 1.0)});
  sim->enqueue(kRankStock, HttpReply::quote(Json{{"total", 1}, {"list", slow}}).after(700));
  const int before = int(sim->requests(kRankStock).size());
  async::spawn([](ChinaConcept* s) -> QCoro::Task<void> { (void)co_await s->loadData(); }(page->chinaConcept()));
  hits(kRankStock, before + 1);
  async::spawn([](ChinaConcept* s) -> QCoro::Task<void> { (void)co_await s->loadData(); }(page->chinaConcept()));
  hits(kRankStock, before + 2);
  QTest::qWait(1000);
  qorvi::test::drainEvents();
  ASSERT_EQ(page->chinaConcept()->list().size(), 10u);
  for (const auto& m : page->chinaConcept()->list()) EXPECT_NE(m->symbol, QStringLiteral("OLD.us"));
}

}  // namespace
}  // namespace qorvi::module::main2::market

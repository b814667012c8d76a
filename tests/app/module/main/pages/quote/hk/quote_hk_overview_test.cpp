// The Hong Kong overview's blocks against the simulated broker: the market
// overview's requests (the statistics body as bytes, the suspension query in
// Hong Kong's date), its states and failures; the IPO counts, "99+" and a
// failed source keeping its count; and how far the tab-wide refresh reaches
// (the simulator's recorded paths) with the BMP uses it reports.
#include "../../../../../quote/http/quote_sim_fixture.h"
#include "app/module/main/pages/quote/components/quote_bottom_bmp_tip_widget.h"
#include "app/module/main/pages/quote/hk/hk_ipo_center_container.h"
#include "app/module/main/pages/quote/hk/hk_rank_ah_container.h"
#include "app/module/main/pages/quote/hk/hk_rank_ah_view_model.h"
#include "app/module/utils/quotes/widgets/basic_market_price_notice.h"
#include "app/module/main/pages/quote/hk/hk_ipo_center_page.h"
#include "app/module/main/pages/quote/hk/hk_ipo_center_view_model.h"
#include "app/module/main/pages/quote/hk/hk_market_over_view_page.h"
#include "app/module/main/pages/quote/hk/hk_overview_container.h"
#include "app/module/main/pages/quote/hk/hk_overview_page.h"
#include "app/module/main/pages/quote/hk/market_over_view_container.h"
#include "app/module/main/pages/quote/hk/market_over_view_view_model.h"
#include "app/module/main/pages/quote/hk/quote_hk_index_container.h"
#include "app/module/main/pages/quote/hk/quote_hk_index_page.h"
#include "app/module/main/pages/quote/hk/quote_hk_index_view_model.h"
#include "app/module/utils/market/hsg/widget/market_overview.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/permission/permission_manager.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/http/fetcher/market_trading_fetch_handler.h"
#include "app/widgets/stack/tab_controller.h"
#include "clock/fake_clock.h"
#include "simulator/http_reply.h"
#include "simulator/quote_rule_routes.h"
#include "support/test_support.h"

#include <QTimeZone>
#include <gtest/gtest.h>
#include <cstdlib>
#include <ctime>
#include <source_location>

namespace qorvi::module::main {
namespace {

using sim::HttpReply;

const QString kStatistics = QStringLiteral("/v3/market/statistics");
const QString kSuspend = QStringLiteral("/qds/securities/tradestate/suspend/codes");
const QString kTradeStatus = QStringLiteral("/v3/utils/tradeStatus");
const QString kBallot = QStringLiteral("/api/makeNew/getToBeListedList");
const QString kLaunched = QStringLiteral("/api/makeNew/listedV");
const QString kBookable = QStringLiteral("/account/getIPOList/v1");
const QString kRankStock = QStringLiteral("/v3/rank/stock");
const QString kPremiumRank = QStringLiteral("/v3/rank/market/premium");
const QString kIpoRank = QStringLiteral("/v3/rank/ipo");
const QString kIndustry = QStringLiteral("/v3/rank/industry");
const QString kIndexQuote = QStringLiteral("/v3/index/quote");

class QuoteHKOverviewTest : public quote::test::QuoteSimFixture {
protected:
  void SetUp() override {
    QuoteSimFixture::SetUp();
    l10n::L10n::load(QStringLiteral("zh_CN"));
    quote::CacheManager::shared().resetForTesting();
    rules = std::make_unique<sim::QuoteRuleBook>(*sim);
  }
  void TearDown() override {
    root.reset();
    qorvi::test::drainEvents();
    providers::PermissionManager::shared().setPermissionV2(std::nullopt);
    rules.reset();
    quote::CacheManager::shared().resetForTesting();
    QuoteSimFixture::TearDown();
  }

  static void settle(const std::function<bool()>& done, std::source_location at = std::source_location::current()) {
    ASSERT_TRUE(qorvi::test::waitUntil(done, 15000)) << "waited at line " << at.line();
  }
  // Past the request layer's cache, which answers the same read again for two whole seconds.
  static void pastReadCache() { qorvi::test::waitUntil([] { return false; }, 3100); }
  [[nodiscard]] int hitsOf(const QString& path) const { return static_cast<int>(sim->requests(path).size()); }

  void setHKLevel(const char* level) {
    const sim::QuoteRuleBook::Levels levels{.hk = QString::fromLatin1(level)};
    rules->setDefaultRule(sim::QuoteRuleBook::rule(levels, levels));
    ASSERT_TRUE(wait(providers::PermissionManager::shared().fetchPermission()));
  }
  [[nodiscard]] int bmpUses() const { return rules->usageCount(QString(), QStringLiteral("HK")); }

  // The Hong Kong tab on screen, its overview's blocks answered.
  QuoteHKIndexContainer& showTab() {
    root = std::make_unique<QWidget>();
    root->resize(1600, 960);
    auto* tab = new QuoteHKIndexContainer(root.get());
    tab->resize(root->size());
    root->show();
    settle([&] { return overviewBlock() && overviewBlock()->model().statistics.value().has_value() &&
                        overviewBlock()->model().suspendCount.value().has_value() && hitsOf(kLaunched) >= 1; });
    qorvi::test::drainEvents();
    return *tab;
  }
  [[nodiscard]] MarketOverViewContainer* overviewBlock() const {
    return root ? root->findChild<MarketOverViewContainer*>() : nullptr;
  }

  std::unique_ptr<sim::QuoteRuleBook> rules;
  std::unique_ptr<QWidget> root;
};

TEST_F(QuoteHKOverviewTest, HongKongAsksForAllStatisticsAndTheSuspensionsOfTheLatestTradingDay) {
  const QStringList days = wait(quote::MarketTradingFetchHandler::fetchLastTradeDays(quote::MarketType::hk));
  ASSERT_FALSE(days.isEmpty());
  sim->clearRequests();
  MarketOverViewViewModel model(core::MarketType::hk);
  // Nothing has answered yet.
  EXPECT_FALSE(model.statistics.value().has_value());
  EXPECT_EQ(model.suspendStockCount(), QStringLiteral("--"));
  settle([&] { return model.statistics.value() && model.suspendCount.value(); });
  // The adapter adds the user's "timeMode".
  EXPECT_EQ(sim->requests(kStatistics).first().json().value_or(Json())["market"], "ALL");
  const auto suspend = sim->requests(kSuspend);
  ASSERT_EQ(suspend.size(), 1);
  const QUrlQuery& query = suspend.first().query;
  EXPECT_EQ(query.queryItemValue(QStringLiteral("market")), QStringLiteral("hk"));
  EXPECT_EQ(query.queryItemValue(QStringLiteral("date")), days.first());
  EXPECT_TRUE(query.hasQueryItem(QStringLiteral("code")));
  EXPECT_TRUE(query.queryItemValue(QStringLiteral("code")).isEmpty());
  EXPECT_GT(*model.suspendCount.value(), 0);
  EXPECT_EQ(model.suspendStockCount(), QString::number(*model.suspendCount.value()));
  const auto& s = *model.statistics.value();
  EXPECT_EQ(s.rise1 + s.rise2 + s.rise3 + s.rise4, s.rise);
  EXPECT_FALSE(s.time.isEmpty());
}

TEST_F(QuoteHKOverviewTest, WithoutTradingDaysTheSuspensionDateIsTodayInHongKong) {
  const QByteArray oldTz = qgetenv("TZ");
  qputenv("TZ", "America/New_York");
  tzset();
  clock::FakeClock clock(QDateTime(QDate(2026, 12, 17), QTime(16, 30), Qt::UTC));  // 00:30 on the 18th in Hong Kong
  sim->enqueue(kTradeStatus, HttpReply::gateway(502));
  MarketOverViewViewModel model(core::MarketType::hk, clock);
  settle([&] { return hitsOf(kSuspend) == 1; });
  EXPECT_EQ(sim->requests(kSuspend).first().query.queryItemValue(QStringLiteral("date")), QStringLiteral("2026-12-18"));
  if (oldTz.isEmpty()) {
    qunsetenv("TZ");
  } else {
    qputenv("TZ", oldTz);
  }
  tzset();
}

TEST_F(QuoteHKOverviewTest, TheUSBlockSendsNoSuspensionRequestAndShowsNoNote) {
  sim->clearRequests();
  QWidget host;
  auto* block = new MarketOverViewContainer(core::MarketType::us, QStringLiteral("quote/us"), &host);
  settle([&] { return block->model().statistics.value().has_value(); });
  qorvi::test::drainEvents();
  const auto asked = sim->requests(QStringLiteral("/v1/market/statistics"));
  ASSERT_EQ(asked.size(), 1);
  EXPECT_EQ(asked.first().json().value_or(Json())["market"], "ALL");
  EXPECT_EQ(hitsOf(kSuspend), 0);
  ASSERT_NE(block->page(), nullptr);
  EXPECT_TRUE(block->page()->suspendNote().isEmpty());
  EXPECT_TRUE(block->page()->overview()->footerText().isEmpty());
}

TEST_F(QuoteHKOverviewTest, FailuresKeepWhatWasShownAndAnEmptyTimeShowsDashes) {
  QWidget host;
  host.resize(400, 260);
  auto* block = new MarketOverViewContainer(core::MarketType::hk, QStringLiteral("quote/hk"), &host);
  block->resize(host.size());
  MarketOverViewViewModel& model = block->model();
  // Before any answer: the placeholder and "--" in the note.
  ASSERT_NE(block->page(), nullptr);
  EXPECT_EQ(block->page()->suspendNote(), QStringLiteral("注：港股市场停牌 -- 家"));
  settle([&] { return model.statistics.value() && model.suspendCount.value(); });
  qorvi::test::drainEvents();
  const auto statistics = model.statistics.value();
  const auto count = model.suspendCount.value();
  EXPECT_EQ(block->page()->overview()->footerText(), QStringLiteral("注：港股市场停牌 %1 家").arg(*count));

  pastReadCache();
  sim->enqueue(kStatistics, HttpReply::gateway(502));
  sim->enqueue(kSuspend, HttpReply::failure(QStringLiteral("500"), QStringLiteral("down")));
  sim->clearRequests();
  wait(model.refresh());
  // A gateway failure may be tried again.
  settle([&] { return hitsOf(kStatistics) >= 1 && hitsOf(kSuspend) >= 1; });
  qorvi::test::drainEvents(10);
  EXPECT_EQ(model.statistics.value(), statistics);
  EXPECT_EQ(model.suspendCount.value(), count);

  // An answer without "total" is unreadable: the count stays too.
  sim->enqueue(kSuspend, HttpReply::success(Json{{"list", Json::array()}}));
  Json empty = statistics->toJson();
  empty["time"] = "";
  sim->enqueue(kStatistics, HttpReply::quote(empty));
  pastReadCache();
  sim->clearRequests();
  model.fetchData();
  settle([&] { return model.statistics.value() && model.statistics.value()->time.isEmpty(); });
  settle([&] { return hitsOf(kSuspend) == 1; });
  qorvi::test::drainEvents(10);
  EXPECT_EQ(model.suspendCount.value(), count);
  EXPECT_EQ(block->page()->overview()->updateText(), QStringLiteral("更新：---"));
}

TEST_F(QuoteHKOverviewTest, IpoCountsComeFromTheThreeSourcesAndAFailedOneKeepsItsCount) {
  HKIpoCenterViewModel model;
  settle([&] { return hitsOf(kBallot) == 1 && hitsOf(kLaunched) == 1 && hitsOf(kBookable) == 1; });
  settle([&] { return model.listingToday.value() > 0; });
  // Signed out: no account and no trading session go with the request.
  const auto bookable = sim->requests(kBookable).first();
  EXPECT_FALSE(bookable.hasHeader("Trade-Session"));
  EXPECT_FALSE(bookable.json().value_or(Json::object()).contains("accountNo"));
  EXPECT_EQ(model.subscribable.value(), 0);
  EXPECT_EQ(model.awaitingListing.value(), 1);
  EXPECT_EQ(model.listingToday.value(), 2);
  const Json launched = sim->requests(kLaunched).first().json().value_or(Json());
  // Today in Hong Kong, whatever the machine's zone.
  const std::string today = clock::defaultClock().todayIn(clock::kHongKong).toString(Qt::ISODate).toStdString();
  EXPECT_EQ(launched.value("flag", ""), "home");
  EXPECT_EQ(launched.value("sortField", ""), "listedDate");
  EXPECT_EQ(launched.value("sortOrder", ""), "ASC");
  EXPECT_EQ(launched.value("startDate", ""), today);
  EXPECT_EQ(launched.value("endDate", ""), today);

  // 150 awaiting listing and a failed "today" source.
  Json many = Json::array();
  for (int i = 0; i < 150; ++i) many.push_back(Json{{"stockCode", QString::number(8000 + i).toStdString()}});
  sim->enqueue(kBallot, HttpReply::quote(many));
  sim->enqueue(kLaunched, HttpReply::gateway(502));
  wait(model.fetchIpoInfo());
  EXPECT_EQ(model.awaitingListing.value(), 150);
  EXPECT_EQ(model.listingToday.value(), 2);
  EXPECT_EQ(hkIpoCountText(model.awaitingListing.value()), QStringLiteral("99+"));
}

// Listing days are Hong Kong days: a machine whose date is another day still
// asks for Hong Kong's today, and the simulator answers the day's listings.
TEST_F(QuoteHKOverviewTest, TodaysListingsAreAskedForTheHongKongDate) {
  const QDateTime now = qorvi::test::now();
  const QDate hkToday = now.toTimeZone(QTimeZone("Asia/Hong_Kong")).date();
  // A zone whose date differs from Hong Kong's right now: twelve hours behind
  // UTC does, except from 12:00 to 16:00 UTC, when fourteen ahead does.
  const QByteArray zone =
      now.toTimeZone(QTimeZone("Etc/GMT+12")).date() != hkToday ? "Etc/GMT+12" : "Pacific/Kiritimati";
  const QByteArray oldTz = qgetenv("TZ");
  qputenv("TZ", zone);
  tzset();
  ASSERT_NE(qorvi::test::now().toLocalTime().date(), hkToday);
  const auto launched = wait(quote::IPOFetchHandler::getLaunched());
  if (oldTz.isEmpty()) {
    qunsetenv("TZ");
  } else {
    qputenv("TZ", oldTz);
  }
  tzset();
  ASSERT_TRUE(launched.isSuccess());
  EXPECT_EQ(launched.success(), 2);
  const Json body = onlyBody(kLaunched);
  EXPECT_EQ(body.value("startDate", ""), hkToday.toString(Qt::ISODate).toStdString());
  EXPECT_EQ(body.value("endDate", ""), hkToday.toString(Qt::ISODate).toStdString());
  // A wider window holds the recent listings too, oldest first.
  const Json window{{"flag", "home"}, {"sortField", "listedDate"}, {"sortOrder", "ASC"},
                    {"startDate", hkToday.addDays(-120).toString(Qt::ISODate).toStdString()},
                    {"endDate", hkToday.toString(Qt::ISODate).toStdString()}};
  const auto wide = wait(quote::IPOFetchHandler::getIpoInfoCount(QStringLiteral("/makeNew/listedV"), window));
  ASSERT_TRUE(wide.isSuccess());
  EXPECT_GT(wide.success(), 2);
}

TEST_F(QuoteHKOverviewTest, TheBlockShows99PlusAndItsLinkOpensTheIpoRanking) {
  Json many = Json::array();
  for (int i = 0; i < 120; ++i) many.push_back(Json{{"stockCode", QString::number(8000 + i).toStdString()}});
  sim->enqueue(kBallot, HttpReply::quote(many));
  QuoteHKIndexViewModel tab;
  QWidget host;
  host.resize(500, 82);
  ui::TabController controller(12, 0, &host);
  tab.setTabController(&controller);
  state::ProviderScope::of(&host).provide<QuoteHKIndexViewModel>(&tab);
  auto* block = new HKIpoCenterContainer(&host);
  block->resize(host.size());
  host.show();
  settle([&] { return block->model().awaitingListing.value() == 120; });
  qorvi::test::drainEvents();
  HKIpoCountsRow* counts = block->page()->counts();
  EXPECT_EQ(counts->countText(HKIpoPart::awaitingListing), QStringLiteral("99+"));
  EXPECT_EQ(counts->labelText(HKIpoPart::subscribable), QStringLiteral("可认购"));
  EXPECT_EQ(counts->labelText(HKIpoPart::awaitingListing), QStringLiteral("待上市"));
  EXPECT_EQ(counts->labelText(HKIpoPart::listingToday), QStringLiteral("今日上市"));
  // Three equal parts after the mark, each answering for itself.
  const QRectF first = counts->partRect(HKIpoPart::subscribable);
  const QRectF last = counts->partRect(HKIpoPart::listingToday);
  EXPECT_NEAR(first.width(), last.width(), 0.01);
  EXPECT_GT(first.left(), counts->iconRect().right());
  EXPECT_EQ(counts->partAt(last.center()), HKIpoPart::listingToday);
  EXPECT_FALSE(counts->partAt(counts->iconRect().center()).has_value());
  HKIpoCenterPage::showAll(block->page());
  EXPECT_EQ(controller.index(), utils::enumIndex(core::QuoteHKCategory::ipo));
}

TEST_F(QuoteHKOverviewTest, TheTabsRefreshOnTheOverviewReachesItsBlocksAndOnlyTheShownRankList) {
  setHKLevel("BMP");
  showTab();
  settle([&] { return hitsOf(kRankStock) >= 1 && hitsOf(kIndustry) >= 4; });
  pastReadCache();
  const int usesBefore = bmpUses();
  sim->clearRequests();
  wait(QuoteHKTabBar::refreshTab());
  settle([&] { return hitsOf(kStatistics) == 1 && hitsOf(kSuspend) == 1 && hitsOf(kRankStock) == 1; });
  qorvi::test::drainEvents(10);
  // The blocks: index cards, IPO counts, market overview, industry and concept lists.
  EXPECT_GE(hitsOf(kIndexQuote), 1);
  EXPECT_EQ(hitsOf(kBallot), 1);
  EXPECT_EQ(hitsOf(kLaunched), 1);
  EXPECT_EQ(hitsOf(kBookable), 1);
  EXPECT_EQ(hitsOf(kIndustry), 4);
  // Of the rank block only the hot list on screen: no market named.
  EXPECT_FALSE(sim->requests(kRankStock).first().json().value_or(Json::object()).contains("market"));
  EXPECT_EQ(hitsOf(kPremiumRank), 0);
  EXPECT_EQ(hitsOf(kIpoRank), 0);
  // The tab's button reports one BMP use of its own.
  settle([&] { return bmpUses() == usesBefore + 1; });
}

TEST_F(QuoteHKOverviewTest, OnAListSubTabTheTabsRefreshReloadsThatListOnly) {
  QuoteHKIndexContainer& tab = showTab();
  tab.model().setTabSelectTab(core::QuoteHKCategory::ahRank);
  settle([&] { return hitsOf(kPremiumRank) >= 1; });
  pastReadCache();
  sim->clearRequests();
  wait(QuoteHKTabBar::refreshTab());
  settle([&] { return hitsOf(kPremiumRank) == 1; });
  qorvi::test::drainEvents(10);
  EXPECT_EQ(hitsOf(kStatistics), 0);
  EXPECT_EQ(hitsOf(kBallot), 0);
  EXPECT_EQ(hitsOf(kRankStock), 0);
  EXPECT_EQ(hitsOf(kIndustry), 0);
  // The first page again.
  EXPECT_EQ(sim->requests(kPremiumRank).first().json().value_or(Json())["pageNum"], 1);
}

TEST_F(QuoteHKOverviewTest, ABMPUsersAHSubTabLoadsTwentyRowsNoFurtherPageAndShowsTheTip) {
  setHKLevel("BMP");
  QuoteHKIndexContainer& tab = showTab();
  tab.model().setTabSelectTab(core::QuoteHKCategory::ahRank);
  HKRankAHContainer* ah = nullptr;
  settle([&] { return (ah = root->findChild<HKRankAHContainer*>(QStringLiteral("ahRank"))) && ah->model().rowCount() > 0; });
  EXPECT_EQ(sim->requests(kPremiumRank).last().json().value_or(Json())["pageSize"], 20);
  // No further page, however the server pages.
  EXPECT_FALSE(ah->model().supportLoadMore());
  const int asked = hitsOf(kPremiumRank);
  ah->model().loadMore();
  qorvi::test::drainEvents(10);
  EXPECT_EQ(hitsOf(kPremiumRank), asked);
  ASSERT_NE(ah->bmpTip(), nullptr);
  EXPECT_TRUE(ah->bmpTip()->isShown());
}

TEST_F(QuoteHKOverviewTest, ARealTimeUserReportsNoBMPUse) {
  setHKLevel("LV2");
  showTab();
  wait(QuoteHKTabBar::refreshTab());
  settle([&] { return hitsOf(kStatistics) >= 2; });
  qorvi::test::drainEvents(10);
  EXPECT_EQ(bmpUses(), 0);
  EXPECT_EQ(hitsOf(QString::fromLatin1(sim::kQuotationUsagePath)), 0);
  // Real-time Hong Kong quotes: no quote-level notice under the overview.
  auto* page = root->findChild<HKOverviewPage*>();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->notice()->isEmptyStrip());
}

TEST_F(QuoteHKOverviewTest, AHiddenOverviewIsOutOfTheTabsRefresh) {
  QuoteHKIndexContainer& tab = showTab();
  // Another sub-tab in front: the overview's blocks leave the refresh.
  tab.model().setTabSelectTab(core::QuoteHKCategory::hketf);
  qorvi::test::drainEvents(10);
  sim->clearRequests();
  wait(QuoteHKTabBar::refreshTab());
  qorvi::test::drainEvents(10);
  EXPECT_EQ(hitsOf(kStatistics), 0);
  EXPECT_EQ(hitsOf(kBallot), 0);
  EXPECT_EQ(hitsOf(kSuspend), 0);
}

}  // namespace
}  // namespace qorvi::module::main

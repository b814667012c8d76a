// The detail page's inline panels against the simulated broker: the premium
// records and pushes of the A/H and ADR pairs, the A/B pair, both counters of
// Tencent, a warrant's owner, the industry and the US extended hours, each
// fetched by the client's own fetchers as the page loads them.
#include "../../../../../quote/live_quote_sim_fixture.h"
#include "app/core/utils/request/broker_request.h"
#include "app/core/utils/request/request_test_support.h"
#include "app/module/quotes/pages/asset_detail/panels/asset_detail_panels.h"
#include "app/module/quotes/pages/asset_detail/panels/asset_owner.h"
#include "app/module/quotes/pages/asset_detail/panels/asset_premium.h"
#include "app/module/quotes/pages/asset_detail/panels/connected_dual_counter_widget.h"
#include "app/module/quotes/pages/asset_detail/panels/industry_info_widget.h"
#include "app/module/quotes/pages/asset_detail/panels/us_pre_market.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "app/widgets/quote/batch_asset_subscribe.h"
#include "async/blocking_wait.h"
#include "clock/shifted_clock.h"
#include "simulator/http_reply.h"
#include "simulator/market_book.h"

#include <QRegularExpression>
#include <QTimeZone>
#include <algorithm>
#include <gtest/gtest.h>

namespace qorvi::module::quotes {
namespace {

namespace QuoteFetchHandler = quote::QuoteFetchHandler;

using clock::ShiftedClock;

// A New York wall time of a Wednesday, a few seconds into the minute.
QDateTime newYork(int h, int m, QDate day = QDate(2026, 12, 16)) {
  return QDateTime(day, QTime(h, m, 3), QTimeZone(clock::kNewYork)).toUTC();
}

class PanelsSimTest : public quote::test::LiveQuoteSimFixture {
protected:
  void SetUp() override {
    LiveQuoteSimFixture::SetUp();
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    main_layout::MainLayoutNavigator::shared().setActiveBarKey(QStringLiteral("home"));
    CurrentStockManager::instance().resetForTesting();
    // The broker APIs (the industry's code) on a scripted device.
    core::RequestManager::reset();
    core::BrokerRequestHooks hooks;
    headerStep.into(hooks);
    core::BrokerRequestHooks::install(hooks);
  }
  void TearDown() override {
    core::BrokerRequestHooks::install({});
    core::RequestManager::reset();
    LiveQuoteSimFixture::TearDown();
  }

  // What the page loads before it places its panels: static information and both premium records.
  static quote::QuoteModelPtr loaded(const QString& symbol) {
    async::blockingWait(QuoteFetchHandler::getSecurityStaticInfo(QStringList{symbol}));
    async::blockingWait(QuoteFetchHandler::getMarketPremium(QStringList{symbol}));
    async::blockingWait(QuoteFetchHandler::getABPremium(QStringList{symbol}));
    return quote::CacheManager::shared().getQuoteModel(symbol);
  }

  [[nodiscard]] int pricedDecimals(const QString& text) const {
    const auto m = QRegularExpression(QStringLiteral("^\\d+\\.(\\d+)$")).match(text);
    return m.hasMatch() ? static_cast<int>(m.captured(1).size()) : -1;
  }

  core::rtest::ScriptedHeaderStep headerStep;

  // The last body sent to `path` that names `symbol`.
  [[nodiscard]] Json lastBodyNaming(const QString& path, const QString& symbol) const {
    Json found;
    for (const auto& r : sim->requests(path)) {
      if (r.body.contains(symbol.toUtf8())) found = r.json().value_or(Json());
    }
    return found;
  }
};

TEST_F(PanelsSimTest, PremiumPanelsShowTheOtherListingOfEachMarket) {
  // A Hong Kong page: the A share to 2 decimals and the premium.
  const auto hk = loaded(QStringLiteral("02318.hk"));
  ASSERT_TRUE(AssetDetailPanels::showMarketPremium(*hk));
  EXPECT_FALSE(AssetDetailPanels::showADR(*hk));
  AssetPremium hkPanel(hk->symbol, false);
  EXPECT_EQ(hkPanel.counterpartSymbol(), QStringLiteral("601318.sh"));
  EXPECT_EQ(hkPanel.content().left[0].text, QStringLiteral("A股"));
  EXPECT_EQ(pricedDecimals(hkPanel.content().left[1].text), 2);
  ASSERT_EQ(hkPanel.content().right.size(), 2u);
  EXPECT_EQ(hkPanel.content().right[0].text, QStringLiteral("溢价(H/A)"));
  EXPECT_TRUE(hkPanel.content().right[1].text.endsWith(u'%'));
  // The counterpart's static information was asked for.
  ASSERT_TRUE(test::waitUntil([&] { return !lastBodyNaming(QStringLiteral("/v1/stock/basic/info"), "601318.sh").is_null(); }));

  // A Shanghai page: the H share to 3 decimals.
  const auto sh = loaded(QStringLiteral("601318.sh"));
  AssetPremium shPanel(sh->symbol, false);
  EXPECT_EQ(shPanel.content().left[0].text, QStringLiteral("H股"));
  EXPECT_EQ(pricedDecimals(shPanel.content().left[1].text), 3);

  // A US page: the Hong Kong name folded to half width, no premium; its ADR panel.
  const auto us = loaded(QStringLiteral("BABA.us"));
  ASSERT_TRUE(AssetDetailPanels::showMarketPremium(*us));
  ASSERT_TRUE(AssetDetailPanels::showADR(*us));
  EXPECT_EQ(us->marketPremium->hkName, QStringLiteral("阿里巴巴－Ｗ"));
  AssetPremium usPanel(us->symbol, false);
  EXPECT_EQ(usPanel.content().left[0].text, QStringLiteral("阿里巴巴-W"));
  EXPECT_TRUE(usPanel.content().right.empty());
  AssetPremium usAdr(us->symbol, true);
  EXPECT_EQ(usAdr.content().left[0].text, QStringLiteral("ADR换算价"));
  EXPECT_EQ(pricedDecimals(usAdr.content().left[1].text), 3);
}

TEST_F(PanelsSimTest, AnAdrTapOpensANyseListingButNotAnOtcOne) {
  auto& navigator = main_layout::MainLayoutNavigator::shared();
  navigator.setActiveBarKey(QStringLiteral("market"));
  const auto tencent = loaded(QStringLiteral("00700.hk"));
  ASSERT_TRUE(AssetDetailPanels::showADR(*tencent));
  EXPECT_EQ(tencent->marketPremium->usExchange, QStringLiteral("OTC"));
  const QString current = CurrentStockManager::instance().symbol();
  AssetPremium otc(tencent->symbol, true);
  otc.navigateTo();
  EXPECT_EQ(CurrentStockManager::instance().symbol(), current);
  EXPECT_EQ(navigator.activeBarKey(), QStringLiteral("market"));

  const auto alibaba = loaded(QStringLiteral("09988.hk"));
  ASSERT_TRUE(AssetDetailPanels::showADR(*alibaba));
  AssetPremium nyse(alibaba->symbol, true);
  nyse.navigateTo();
  EXPECT_EQ(CurrentStockManager::instance().symbol().toLower(), QStringLiteral("baba.us"));
  EXPECT_EQ(navigator.activeBarKey(), QStringLiteral("home"));
}

TEST_F(PanelsSimTest, AMarketPremiumPushRebuildsTheShownPanel) {
  const auto hk = loaded(QStringLiteral("02318.hk"));
  AssetPremium panel(hk->symbol, false);
  panel.resize(400, 33);
  panel.show();
  ASSERT_TRUE(test::waitUntil([&] { return panel.subscription()->isRegistered() && serverHolds(hk->symbol); }));
  const int before = panel.rebuilds();
  ASSERT_GT(feed->pushGenerated(sim::Market::hk, sim::FeedKind::marketPremium, hk->symbol), 0);
  ASSERT_TRUE(test::waitUntil([&] { return panel.rebuilds() > before; }));
  // The pushed record keeps naming the A share.
  EXPECT_EQ(hk->marketPremium->cnSymbol, QStringLiteral("601318.sh"));
  EXPECT_EQ(panel.content().left[0].text, QStringLiteral("A股"));
  // A security without another listing is never pushed one.
  EXPECT_EQ(feed->pushGenerated(sim::Market::hk, sim::FeedKind::marketPremium, QStringLiteral("00005.hk")), 0);
}

TEST_F(PanelsSimTest, TheABPairShowsTheOtherShareFromBothSides) {
  const auto b = loaded(QStringLiteral("900901.sh"));
  ASSERT_TRUE(AssetDetailPanels::showABPrice(*b));
  AssetABPremium bPanel(b->symbol);
  EXPECT_EQ(bPanel.counterpartSymbol(), QStringLiteral("600602.sh"));
  EXPECT_EQ(bPanel.content().left[0].text, QStringLiteral("A股"));
  EXPECT_EQ(pricedDecimals(bPanel.content().left[1].text), 2);
  EXPECT_EQ(bPanel.content().right[0].text, QStringLiteral("(B/A)比价="));
  EXPECT_EQ(pricedDecimals(bPanel.content().right[1].text), 2);

  const auto a = loaded(QStringLiteral("600602.sh"));
  ASSERT_TRUE(AssetDetailPanels::showABPrice(*a));
  AssetABPremium aPanel(a->symbol);
  EXPECT_EQ(aPanel.content().left[0].text, QStringLiteral("B股"));
  EXPECT_EQ(pricedDecimals(aPanel.content().left[1].text), 3);
  EXPECT_EQ(aPanel.content().right[0].text, QStringLiteral("(A/B)比价="));
}

TEST_F(PanelsSimTest, EachCounterOfTencentNamesTheOther) {
  const auto hkd = loaded(QStringLiteral("00700.hk"));
  const auto rmb = loaded(QStringLiteral("80700.hk"));
  ASSERT_TRUE(AssetDetailPanels::showConnectedDualCounter(*hkd));
  ASSERT_TRUE(AssetDetailPanels::showConnectedDualCounter(*rmb));
  EXPECT_EQ(quote::QuoteModelCValue::connectedDualCounter(*hkd).toLower(), QStringLiteral("80700.hk"));
  EXPECT_EQ(quote::QuoteModelCValue::connectedDualCounter(*rmb).toLower(), QStringLiteral("00700.hk"));

  ConnectedDualCounterWidget panel(quote::QuoteModelCValue::connectedDualCounter(*hkd));
  panel.resize(400, 33);
  panel.show();
  ASSERT_TRUE(test::waitUntil([&] { return panel.content().right[0].text != QStringLiteral("--"); }));
  EXPECT_EQ(panel.content().left[0].text, QStringLiteral("腾讯控股-R"));
  ASSERT_TRUE(test::waitUntil([&] { return serverHolds(QStringLiteral("80700.hk")); }));
  // A tap from the home page makes it current without positioning elsewhere.
  panel.onTap();
  EXPECT_EQ(CurrentStockManager::instance().symbol().toLower(), QStringLiteral("80700.hk"));
}

TEST_F(PanelsSimTest, AWarrantsOwnerIsShownLiveAndRefreshedByTheKey) {
  const auto& warrants = sim->universe().book().warrants();
  const auto on = std::find_if(warrants.begin(), warrants.end(), [](const sim::BookWarrant& w) {
    return !w.underlying.startsWith(QStringLiteral("HSI"), Qt::CaseInsensitive);
  });
  ASSERT_NE(on, warrants.end());
  const sim::BookWarrant& warrant = *on;
  const auto w = loaded(warrant.symbol);
  const std::optional<QString> owner = AssetDetailPanels::shownStockOwner(*w);
  ASSERT_TRUE(owner);
  EXPECT_EQ(owner->toLower(), warrant.underlying.toLower());
  base::LoadableKey key;
  AssetOwner panel(*owner, key);
  panel.resize(400, 33);
  panel.show();
  ASSERT_TRUE(test::waitUntil([&] { return panel.content().right[0].text != QStringLiteral("--"); }));
  ASSERT_TRUE(test::waitUntil([&] { return serverHolds(*owner); }));
  EXPECT_EQ(panel.subscription()->params().types, std::vector{quote::MessageReqCmd::subscribeSnapshot});
  const int before = panel.rebuilds();
  EXPECT_TRUE(async::blockingWait(key.currentState()->loadData()));
  EXPECT_GT(panel.rebuilds(), before);
}

TEST_F(PanelsSimTest, TheIndustryLoadAnswersFromTheFetchedRecord) {
  // The page's first load waits for the industry and succeeds.
  base::LoadableKey key;
  IndustryInfoWidget tencent(QStringLiteral("00700.hk"), key);
  EXPECT_TRUE(async::blockingWait(key.currentState()->loadData()));
  EXPECT_EQ(tencent.content().left[1].text, QStringLiteral("互动媒体及服务"));
  EXPECT_EQ(tencent.height(), 33);
  EXPECT_TRUE(tencent.content().right[0].text.endsWith(u'%'));

  // No industry: hidden, and the load reports it.
  IndustryInfoWidget none(QStringLiteral("00388.hk"));
  EXPECT_FALSE(async::blockingWait(none.loadData()));
  EXPECT_EQ(none.height(), 0);

  // Shown, it fetches once by itself.
  sim->clearRequests();
  IndustryInfoWidget shown(QStringLiteral("600519.sh"));
  shown.resize(400, 33);
  shown.show();
  ASSERT_TRUE(test::waitUntil([&] { return !shown.isDataEmpty(); }));
  EXPECT_EQ(shown.content().left[1].text, QStringLiteral("饮料"));
  EXPECT_EQ(sim->hits(QStringLiteral("/reference/basicSymbol/v1")), 1);
}

TEST_F(PanelsSimTest, TheUsBlockFetchesItsSessionAndAgainAfterAQuoteReset) {
  // Early in New York's pre-market, well away from its end.
  // Left alive to the end of the process: the simulator's thread may read
  // the process clock just as the scope restores it.
  auto& shifted = *new ShiftedClock(newYork(8, 0));
  clock::ScopedDefaultClock scoped(shifted);
  // Pre-market by the static information: the pre-market session is asked
  // for. (Not shown, so no state push of the simulator's own clock comes in.)
  const auto apple = loaded(QStringLiteral("AAPL.us"));
  apple->staticInfo->marketStatus = 9;
  ASSERT_TRUE(AssetDetailPanels::showUSPreMarket(*apple));
  sim->clearRequests();
  USPreMarket pre(apple);
  EXPECT_TRUE(async::blockingWait(pre.loadData()));
  EXPECT_EQ(lastBodyNaming(QStringLiteral("/v1/stock/quote"), "AAPL")["sessionId"], -1);
  ASSERT_TRUE(apple->preSnapshot && apple->preSnapshot->last);
  EXPECT_EQ(pre.header().session, QStringLiteral("盘前"));
  EXPECT_FALSE(pre.header().figures.startsWith(QStringLiteral("--")));
  EXPECT_NE(pre.items()[3].value, QStringLiteral("0"));

  // Shown, it follows the market's state as the simulator's clock has it.
  const auto msft = loaded(QStringLiteral("MSFT.us"));
  ASSERT_EQ(quote::QuoteModelCValue::marketStatus(*msft), quote::MarketStatusType::preMarketTrade);
  const int session = -1;
  sim->clearRequests();
  USPreMarket block(msft);
  block.resize(420, 36);
  block.show();
  ASSERT_TRUE(test::waitUntil([&] { return !lastBodyNaming(QStringLiteral("/v1/stock/quote"), "MSFT").is_null(); }));
  EXPECT_EQ(lastBodyNaming(QStringLiteral("/v1/stock/quote"), "MSFT")["sessionId"], session);
  ASSERT_TRUE(test::waitUntil([&] { return !block.header().figures.startsWith(QStringLiteral("--")); }));
  EXPECT_EQ(block.header().session, QStringLiteral("盘前"));
  // The time comes with the session's snapshot, which may land after its figures.
  EXPECT_TRUE(test::waitUntil([&] {
    return QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d \\d\\d/\\d\\d 美东$")).match(block.header().time).hasMatch();
  })) << block.header().time.toStdString();
  ASSERT_TRUE(test::waitUntil([&] { return block.subscription()->isRegistered() && block.bodySubscription()->isRegistered(); }));

  // A quote reset fetches the same session again.
  sim->clearRequests();
  block.bodySubscription()->params().onQuoteResetRefresh(quote::MarketType::us);
  ASSERT_TRUE(test::waitUntil([&] { return !lastBodyNaming(QStringLiteral("/v1/stock/quote"), "MSFT").is_null(); }));
  EXPECT_EQ(lastBodyNaming(QStringLiteral("/v1/stock/quote"), "MSFT")["sessionId"], session);

  // An empty answer reports false. (Its start-up load and the page's.)
  sim->enqueue(QStringLiteral("/v1/stock/quote"), sim::HttpReply::quote(Json::array()));
  sim->enqueue(QStringLiteral("/v1/stock/quote"), sim::HttpReply::quote(Json::array()));
  const auto nvda = loaded(QStringLiteral("NVDA.us"));
  nvda->staticInfo->marketStatus = 6;
  USPreMarket empty(nvda);
  EXPECT_FALSE(async::blockingWait(empty.loadData()));
}

// Around the session boundaries the block follows the market's state as the
// static information gives it, and the session it shows always has its time.
TEST_F(PanelsSimTest, TheUsBlockShowsTheSessionsTimeAtEveryBoundaryMinute) {
  struct Row {
    int h, m;
    const char* session;  // nullptr: no block
    const char* time;
  };
  const std::vector<Row> rows{
      {3, 59, "盘后", "19:59 12/15"},  // closed overnight: the last evening's after hours
      {4, 0, "盘前", "04:00 12/16"},   {9, 29, "盘前", "09:29 12/16"}, {9, 30, nullptr, ""},
      {9, 34, nullptr, ""},           {15, 59, nullptr, ""},         {16, 0, "盘后", "16:00 12/16"},
      {19, 59, "盘后", "19:59 12/16"}, {20, 0, "盘后", "19:59 12/16"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(QStringLiteral("%1:%2 New York").arg(r.h).arg(r.m, 2, 10, QLatin1Char('0')).toStdString());
    auto& shifted = *new ShiftedClock(newYork(r.h, r.m));  // left alive, as above
    clock::ScopedDefaultClock scoped(shifted);
    const auto msft = loaded(QStringLiteral("MSFT.us"));
    ASSERT_EQ(AssetDetailPanels::showUSPreMarket(*msft), r.session != nullptr);
    if (!r.session) continue;
    USPreMarket block(msft);
    block.resize(420, 36);
    block.show();
    EXPECT_TRUE(test::waitUntil([&] {
      return block.header().session == QString::fromUtf8(r.session) &&
             block.header().time == QString::fromUtf8(r.time) + QStringLiteral(" 美东");
    })) << block.header().session.toStdString() << " " << block.header().time.toStdString();
    EXPECT_FALSE(block.header().figures.startsWith(QStringLiteral("--")));
  }

  // Shown in the last seconds of the pre-market, the block goes when the
  // market opens: the server tells the new state, the page hears of it.
  // Left alive to the end of the process: the simulator's thread may read
  // the process clock just as the scope restores it.
  auto& shifted = *new ShiftedClock(newYork(9, 29).addSecs(55));
  clock::ScopedDefaultClock scoped(shifted);
  const auto aapl = loaded(QStringLiteral("AAPL.us"));
  ASSERT_TRUE(AssetDetailPanels::showUSPreMarket(*aapl));
  QWidget page;
  auto* block = new USPreMarket(aapl, std::nullopt, &page);
  int changes = 0;
  QObject::connect(block, &USPreMarket::sessionChanged, &page, [&] { ++changes; });
  page.resize(420, 36);
  page.show();
  ASSERT_TRUE(test::waitUntil([&] { return block->header().time == QStringLiteral("09:29 12/16 美东"); }));
  EXPECT_TRUE(block->isVisible());
  ASSERT_TRUE(test::waitUntil([&] { return changes == 1; }, 15000)) << block->header().session.toStdString();
  EXPECT_FALSE(AssetDetailPanels::showUSPreMarket(*aapl));
  EXPECT_FALSE(block->isVisible());
}

}  // namespace
}  // namespace qorvi::module::quotes

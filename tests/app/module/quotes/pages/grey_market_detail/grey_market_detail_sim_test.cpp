// The grey-market page against the simulated broker with a signed-in user:
// the follow state as the server answers it, the reload's answer (false when
// one section fails, the others loaded all the same), the three things that
// reload the page (the header's refresh, the return to the foreground, the
// network's return), and the page following the trading account.
#include "../asset_detail/detail_watchlist_sim_fixture.h"
#include "app/module/quotes/pages/grey_market_detail/grey_dynamic_tab_asset_detail.h"
#include "app/module/quotes/pages/grey_market_detail/grey_market_detail_page.h"
#include "app/module/utils/trade/page/trade_page_view_model.h"
#include "app/module/utils/watchlist/services/watchlist_service.h"
#include "app/providers/account_manager.h"
#include "app/providers/refresh/refresh_manager.h"
#include "app/quote/grey_market/grey_market_quote_provider.h"
#include "app/quote/service/quote_service.h"
#include "app_lifecycle/app_lifecycle.h"
#include "async/blocking_wait.h"
#include "native_bridge/connectivity_platform.h"
#include "simulator/grey_market_routes.h"
#include "simulator/http_reply.h"
#include "simulator/ipo_market_routes.h"
#include "streams/publish_subject.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace qorvi::module::quotes {
namespace {

using watchlist::WatchlistService;
using watchlist::test::settle;

const QString kMobile = QStringLiteral("86-13800000031");
const QString kAssetInfo = QStringLiteral("/assetInfo/getAssetInfo/v1");

class FakeConnectivity final : public native_bridge::ConnectivityPlatform {
public:
  QCoro::Task<native_bridge::PlatformResult<native_bridge::ReachabilityReport>> checkConnectivity() override {
    co_return native_bridge::ReachabilityReport{native_bridge::ConnectivityType::wifi};
  }
  streams::Stream<native_bridge::PlatformResult<native_bridge::ReachabilityReport>> onConnectivityChanged() override {
    return changes.stream();
  }
  streams::PublishSubject<native_bridge::PlatformResult<native_bridge::ReachabilityReport>> changes;
};

class GreyMarketDetailSimTest : public detail_test::DetailWatchlistSimTest {
protected:
  GreyMarketDetailSimTest() : DetailWatchlistSimTest(kMobile, QStringLiteral("ug"), 2031, {"G1"}) {}

  void SetUp() override {
    DetailWatchlistSimTest::SetUp();
    // The provider reads the grey service's address when made: made afresh
    // for this test's simulator.
    delete &quote::GreyMarketQuoteProvider::shared();
    // The industry's index quote comes from the market-data service.
    quote::QuoteService::shared().resetForTesting();
    starting = quote::QuoteService::initialize(quote::Env::dev);
    quote::QuoteService::syncQuoteRightConf(
        quote::QuoteRightConfig(QStringList(), {{quote::MarketType::hk, quote::QuoteLevel::realtime}}));
    connectivity = std::make_shared<FakeConnectivity>();
    native_bridge::ConnectivityPlatform::setInstance(connectivity);
    app_lifecycle::AppLifecycle::shared().setState(app_lifecycle::AppLifecycleState::resumed);
    sim->greyMarket().setGreyList(Json::array({Json{{"stockCode", "02590.HK"}, {"stockName", "极智嘉-W"}}}));
    sim->greyMarket().setQuote(QStringLiteral("2590"), sim::greyBookQuote());
  }
  void TearDown() override {
    window.reset();
    settle(100);
    quote::QuoteService::shared().resetForTesting();
    native_bridge::ConnectivityPlatform::setInstance(nullptr);
    delete &quote::GreyMarketQuoteProvider::shared();
    qorvi::test::drainEvents();
    DetailWatchlistSimTest::TearDown();
  }

  GreyDynamicTabAssetDetail* open() {
    window = std::make_unique<QWidget>();
    window->resize(480, 900);
    auto* page = new GreyMarketDetailPage(QStringLiteral("02590"), window.get());
    page->resize(480, 900);
    window->show();
    return page->content()->detail();
  }
  [[nodiscard]] int greyQuoteHits() const {
    return sim->hits(QString::fromLatin1(sim::kGreyQuotePrefix) + QStringLiteral("2590"));
  }
  // The first reload after opening has ended (its follow state and quote are in).
  void settled() {
    ASSERT_TRUE(qorvi::test::waitUntil([&] {
      return sim->hits(WatchlistService::kAssetStatusPath) >= 1 && greyQuoteHits() >= 1 && sim->hits(kAssetInfo) >= 1;
    }, 20000)) << paths().toStdString();
    settle(500);
  }

  [[nodiscard]] QString paths() const {
    QStringList out;
    for (const auto& r : sim->requests()) out << r.path;
    return out.join(u' ');
  }

  std::optional<QCoro::Task<void>> starting;
  std::shared_ptr<FakeConnectivity> connectivity;
  std::unique_ptr<QWidget> window;
};

TEST_F(GreyMarketDetailSimTest, TheFollowStateIsTheServersAndTheReloadAnswersWhetherEverySectionLoaded) {
  ASSERT_FALSE(watchlist::WatchlistManager::shared().containAsset(QStringLiteral("02590.hk")));
  // The server's watchlist holds it (every ask for it, as the page asks on each reload).
  sim::ScriptedReply followed;
  followed.match = [](const sim::RecordedRequest& r) { return r.body.contains("02590"); };
  followed.reply =
      sim::HttpReply::success({{"assetStatusResults", Json::array({{{"assetId", "02590.hk"}, {"status", 1}}})}});
  followed.times = 1000;
  sim->script(WatchlistService::kAssetStatusPath, std::move(followed));
  GreyDynamicTabAssetDetail* page = open();
  EXPECT_FALSE(page->followNotifier().value());
  settled();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return page->followNotifier().value(); }, 10000));
  EXPECT_TRUE(async::blockingWait(page->loadData(), std::chrono::seconds(20))) << paths().toStdString();

  // The dashboard's reference data fails: false, while the grey quote and the
  // follow state were still asked for.
  struct Case {
    QString path;
  } cases[] = {{kAssetInfo}, {QString::fromLatin1(sim::kGreyQuotePrefix) + QStringLiteral("2590")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    const int quotes = greyQuoteHits(), follows = sim->hits(WatchlistService::kAssetStatusPath),
              infos = sim->hits(kAssetInfo);
    sim->enqueue(c.path, sim::HttpReply::gateway(502));
    EXPECT_FALSE(async::blockingWait(page->loadData(), std::chrono::seconds(20)));
    EXPECT_GT(greyQuoteHits(), quotes);
    EXPECT_GT(sim->hits(kAssetInfo), infos);
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return sim->hits(WatchlistService::kAssetStatusPath) > follows; }, 10000));
  }
  // The shown figures stay: the book still holds the last good quote.
  EXPECT_DOUBLE_EQ(page->book()->config().referencePrice, 16.8);
  EXPECT_TRUE(async::blockingWait(page->loadData(), std::chrono::seconds(20)));
}

TEST_F(GreyMarketDetailSimTest, TheHeaderRefreshTheForegroundAndTheNetworkReloadThePage) {
  GreyDynamicTabAssetDetail* page = open();
  settled();
  (void)page;
  const auto reloads = [&](const std::function<void()>& trigger) {
    const int before = greyQuoteHits();
    trigger();
    return qorvi::test::waitUntil([&] { return greyQuoteHits() > before; }, 15000);
  };
  EXPECT_TRUE(reloads([] { async::spawn(providers::RefreshManager::shared().refresh()); })) << "header";
  settle(300);
  EXPECT_TRUE(reloads([] {
    app_lifecycle::AppLifecycle::shared().setState(app_lifecycle::AppLifecycleState::paused);
    app_lifecycle::AppLifecycle::shared().setState(app_lifecycle::AppLifecycleState::resumed);
  })) << "foreground";
  settle(300);
  EXPECT_TRUE(reloads([&] {
    connectivity->changes.add(native_bridge::ReachabilityReport{native_bridge::ConnectivityType::wifi});
  })) << "network";
  // Losing the network reloads nothing.
  settle(300);
  const int before = greyQuoteHits();
  connectivity->changes.add(native_bridge::ReachabilityReport{native_bridge::ConnectivityType::none});
  settle(800);
  EXPECT_EQ(greyQuoteHits(), before);
}

}  // namespace
}  // namespace qorvi::module::quotes

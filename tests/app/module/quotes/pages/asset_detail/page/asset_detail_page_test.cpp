// The detail page offscreen: the route's arguments, the embedding
// container's precedence, the loader's fresh pages, the tab list across
// permission notifications, the delayed-quote timer on a fake clock with the
// visibility watcher, the load-more begin after its delay and the trade
// handler's branches.
#include "app/module/quotes/pages/asset_detail/asset_detail_container.h"
#include "app/module/quotes/pages/asset_detail/asset_detail_loader.h"
#include "app/module/quotes/pages/asset_detail/asset_detail_view_model.h"
#include "app/module/quotes/pages/asset_detail/dynamic_tab_asset_detail.h"
#include "app/module/utils/quotes/detail_page_factories.h"
#include "app/module/utils/quotes/utils/quote_utils.h"
#include "app/module/utils/trade/action/trade_action_controller.h"
#include "app/module/utils/trade/page/trade_page_view_model.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/permission/permission_manager.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/grey_market/grey_market_quote_provider.h"
#include "app/quote/utils/string_extend.h"
#include "app/widgets/refresh/smart_refresher.h"
#include "app/widgets/stack/tab_controller.h"
#include "clock/fake_clock.h"
#include "fake_hot_keys_platform.h"
#include "hot_keys/hot_keys_manager.h"
#include "frame/visibility_watcher.h"
#include "navigator/route_arguments.h"
#include "support/test_support.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace qorvi::module::quotes {
namespace {

using core::AssetTargetType;
using core::MarketType;
using providers::PermissionManager;
using providers::QuotePermission;
using Tab = AssetDetailTab;

void setPermissions(QuotePermission hk, QuotePermission us = QuotePermission::level0) {
  providers::QuotePermissionArea area;
  area.mainland.hk = hk;
  area.mainland.us = us;
  area.nonMainland = area.mainland;
  PermissionManager::shared().setPermissionV2(area);
}

navigator::RouteArguments args(QVariantMap map) { return navigator::RouteArguments::of(QVariant(map)); }

TEST(AssetDetailRouteTest, OnlyTheSymbolGivesItsMarketAStockAndACachedModel) {
  const QString symbol = QStringLiteral("01234.hk");
  EXPECT_FALSE(quote::CacheManager::shared().containsQuote(symbol));
  const auto given = assetDetailArguments(args({{QStringLiteral("assetId"), symbol}}));
  EXPECT_EQ(given.assetId, symbol);
  EXPECT_EQ(given.marketType, MarketType::hk);
  EXPECT_EQ(given.targetType, AssetTargetType::stock);
  EXPECT_TRUE(given.showKLine);
  EXPECT_FALSE(given.assetList.has_value());
  EXPECT_TRUE(quote::CacheManager::shared().containsQuote(symbol));

  // A given market wins over the suffix; kinds come as names or values.
  const auto us = assetDetailArguments(args({{QStringLiteral("assetId"), symbol},
                                             {QStringLiteral("marketType"), QStringLiteral("us")},
                                             {QStringLiteral("targetType"), QStringLiteral("INDEX")},
                                             {QStringLiteral("assetList"), QStringList{symbol, "00005.hk"}}}));
  EXPECT_EQ(us.marketType, MarketType::us);
  EXPECT_EQ(us.targetType, AssetTargetType::INDEX);
  EXPECT_EQ(us.assetList, (QStringList{symbol, QStringLiteral("00005.hk")}));
  const auto typed = assetDetailArguments(args({{QStringLiteral("assetId"), symbol},
                                                {QStringLiteral("targetType"), QVariant::fromValue(AssetTargetType::warrant)},
                                                {QStringLiteral("marketType"), QVariant::fromValue(MarketType::sz)}}));
  EXPECT_EQ(typed.targetType, AssetTargetType::warrant);
  EXPECT_EQ(typed.marketType, MarketType::sz);
}

TEST(AssetDetailRouteTest, AMissingSymbolOrAnUnknownKindIsRefused) {
  EXPECT_THROW((void)assetDetailArguments(args({})), navigator::RouteArgumentError);
  EXPECT_THROW((void)assetDetailArguments(args({{QStringLiteral("assetId"), QString()}})), navigator::RouteArgumentError);
  EXPECT_THROW((void)assetDetailArguments(args({{QStringLiteral("assetId"), QStringLiteral("00700.hk")},
                                                {QStringLiteral("targetType"), QStringLiteral("share")}})),
               navigator::RouteArgumentError);
  EXPECT_THROW((void)assetDetailArguments(args({{QStringLiteral("assetId"), QStringLiteral("00700.hk")},
                                                {QStringLiteral("marketType"), QStringLiteral("mars")}})),
               navigator::RouteArgumentError);
}

class AssetDetailPageTest : public testing::Test {
protected:
  void SetUp() override {
    // The order panel registers its hot keys.
    hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(hotKeys));
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    setPermissions(QuotePermission::level2, QuotePermission::level0);
  }
  void TearDown() override {
    pages.clear();
    test::drainEvents();
    hot_keys::HotKeysManager::setInstance(nullptr);
    DetailPageFactories::bindGreyMarketDetail({});
    DetailPageFactories::bindIpoDetail({});
    quote::GreyMarketQuoteProvider::shared().states().quoteList = QList<quote::GreyMarketQuote>();
    test::drainEvents();
  }
  DynamicTabAssetDetail* page(const QString& symbol, AssetTargetType type, bool show = true) {
    DynamicTabAssetDetail::Params params;
    params.assetId = symbol;
    params.marketType = quote::StringExtend::market(symbol);
    params.targetType = type;
    auto window = std::make_unique<QWidget>();
    window->resize(480, 900);
    auto* made = new DynamicTabAssetDetail(std::move(params), window.get(), clock);
    made->resize(480, 900);
    if (show) window->show();
    pages.push_back(std::move(window));
    test::drainEvents();
    return made;
  }
  static void watch(QWidget* widget) {
    frame::VisibilityWatcher::of(widget).flush();
    test::drainEvents();
  }

  hot_keys::test::FakeHotKeysPlatform hotKeys;
  clock::FakeClock clock;
  std::vector<std::unique_ptr<QWidget>> pages;
};

TEST_F(AssetDetailPageTest, APermissionNotificationThatChangesNothingKeepsTheChosenTab) {
  DynamicTabAssetDetail* detail = page(QStringLiteral("00700.hk"), AssetTargetType::stock);
  ASSERT_EQ(detail->tabs(), (std::vector<Tab>{Tab::handicap, Tab::finance, Tab::profiles, Tab::analysis}));
  detail->tabController()->setIndex(2);
  test::drainEvents();
  ASSERT_EQ(detail->currentTab(), Tab::profiles);
  const int builds = detail->tabBuilds();
  // Every fetch notifies, changed or not.
  setPermissions(QuotePermission::level2, QuotePermission::level0);
  test::drainEvents();
  EXPECT_EQ(detail->currentTab(), Tab::profiles);
  EXPECT_EQ(detail->tabBuilds(), builds);

  // Losing ten levels drops the analysis tab; the chosen one stays chosen.
  setPermissions(QuotePermission::level0);
  test::drainEvents();
  EXPECT_EQ(detail->tabs(), (std::vector<Tab>{Tab::handicap, Tab::finance, Tab::profiles}));
  EXPECT_EQ(detail->currentTab(), Tab::profiles);
  EXPECT_GT(detail->tabBuilds(), builds);
}

TEST_F(AssetDetailPageTest, TheCurrentTabsKeyJoinsTheLoadAndAnIndexHasOnlyItsConstituents) {
  DynamicTabAssetDetail* detail = page(QStringLiteral("HSI.hk"), AssetTargetType::INDEX);
  EXPECT_EQ(detail->tabs(), (std::vector<Tab>{Tab::constituentStocks}));
  EXPECT_TRUE(detail->isIndexOrPlate());
  DynamicTabAssetDetail* stock = page(QStringLiteral("00700.hk"), AssetTargetType::stock);
  stock->tabController()->setIndex(1);
  test::drainEvents();
  ASSERT_TRUE(stock->currentTabKey().has_value());
  const auto keys = stock->loadableKeys();
  EXPECT_EQ(keys.back(), *stock->currentTabKey());
  // The finance tab's content answers its key.
  EXPECT_NE(stock->currentTabKey()->currentState(), nullptr);
}

TEST_F(AssetDetailPageTest, SelectingATabPushesItsStoredStatus) {
  DynamicTabAssetDetail* detail = page(QStringLiteral("00700.hk"), AssetTargetType::stock);
  QuoteUtils::instance().eventBus().fire(AssetDetailLoadMoreNoData(Tab::finance));
  test::drainEvents();
  detail->tabController()->setIndex(1);
  test::drainEvents();
  EXPECT_EQ(detail->coordinator().getInfo(Tab::finance).status, LoadMoreStatus::noMoreData);
  EXPECT_EQ(detail->refresher()->loadStatus(), ui::LoadStatus::noMore);
  detail->tabController()->setIndex(2);
  test::drainEvents();
  EXPECT_EQ(detail->refresher()->loadStatus(), ui::LoadStatus::idle);
}

TEST_F(AssetDetailPageTest, ADelayedMarketRefreshesEveryThirtySecondsOnlyWhileThePageIsVisible) {
  setPermissions(QuotePermission::level0);
  DynamicTabAssetDetail* detail = page(QStringLiteral("00005.hk"), AssetTargetType::stock);
  watch(detail);
  ASSERT_TRUE(detail->pageVisible());
  EXPECT_TRUE(detail->hasRefreshTimer());
  clock.advance(std::chrono::seconds(30));
  EXPECT_EQ(detail->timerRefreshes(), 1);
  // Visible again: still one timer.
  detail->handlerPermission();
  clock.advance(std::chrono::seconds(30));
  EXPECT_EQ(detail->timerRefreshes(), 2);

  detail->window()->hide();
  watch(detail);
  EXPECT_FALSE(detail->pageVisible());
  EXPECT_FALSE(detail->hasRefreshTimer());
  clock.advance(std::chrono::seconds(90));
  EXPECT_EQ(detail->timerRefreshes(), 2);

  detail->window()->show();
  watch(detail);
  EXPECT_TRUE(detail->hasRefreshTimer());
  const std::size_t before = clock.pendingTimers();
  pages.clear();
  // The page's timer went with it.
  EXPECT_LT(clock.pendingTimers(), before);
}

TEST_F(AssetDetailPageTest, ADelayedPageBuiltOutOfSightPollsNothingUntilItIsFirstShown) {
  // As on a side-bar page the user left, or in a folded pane: the page is
  // never seen, so it is never told that it went out of sight.
  setPermissions(QuotePermission::level0);
  DynamicTabAssetDetail* detail = page(QStringLiteral("00005.hk"), AssetTargetType::stock, false);
  watch(detail);
  ASSERT_FALSE(detail->pageVisible());
  EXPECT_FALSE(detail->hasRefreshTimer());
  clock.advance(std::chrono::seconds(95));
  EXPECT_EQ(detail->timerRefreshes(), 0);

  detail->window()->show();
  watch(detail);
  ASSERT_TRUE(detail->pageVisible());
  EXPECT_TRUE(detail->hasRefreshTimer());
  clock.advance(std::chrono::seconds(30));
  EXPECT_EQ(detail->timerRefreshes(), 1);
}

TEST_F(AssetDetailPageTest, ARealTimeMarketNeverStartsATimer) {
  DynamicTabAssetDetail* detail = page(QStringLiteral("00700.hk"), AssetTargetType::stock);
  watch(detail);
  detail->handlerPermission();
  EXPECT_FALSE(detail->hasRefreshTimer());
  clock.advance(std::chrono::seconds(60));
  EXPECT_EQ(detail->timerRefreshes(), 0);
}

TEST_F(AssetDetailPageTest, TheLoadMoreBeginOfTheCurrentTabLeavesHalfASecondAfterTheSignal) {
  DynamicTabAssetDetail* detail = page(QStringLiteral("00700.hk"), AssetTargetType::stock);
  std::vector<Tab> begins;
  streams::Subscription heard = QuoteUtils::instance().eventBus().on<AssetDetailLoadMoreBegin>(
      [&](const AssetDetailLoadMoreBegin& event) { begins.push_back(event.tab); });
  detail->tabController()->setIndex(2);
  detail->onLoadMore();
  clock.advance(std::chrono::milliseconds(499));
  test::drainEvents();
  EXPECT_TRUE(begins.empty());
  clock.advance(std::chrono::milliseconds(1));
  test::drainEvents();
  EXPECT_EQ(begins, std::vector<Tab>{Tab::profiles});
}

TEST_F(AssetDetailPageTest, TheButtonModeFollowsThePanelAndItsSide) {
  DynamicTabAssetDetail* detail = page(QStringLiteral("00700.hk"), AssetTargetType::stock);
  EXPECT_EQ(detail->buttonType(), core::TradeButtonType::buyAndSell);
  detail->tradePageViewModel().setPanelOpen(true);
  test::drainEvents();
  EXPECT_EQ(detail->buttonType(), core::TradeButtonType::onlyBuy);
  EXPECT_TRUE(detail->part(QStringLiteral("titleBar"))->isVisible());
  detail->actionController().pushDirection(core::TradeBuySellDirection::sell);
  EXPECT_EQ(detail->buttonType(), core::TradeButtonType::onlySell);
  detail->collapsePanel();
  test::drainEvents();
  EXPECT_EQ(detail->buttonType(), core::TradeButtonType::buyAndSell);
  EXPECT_FALSE(detail->part(QStringLiteral("titleBar"))->isVisible());
  EXPECT_EQ(detail->tradePanel(), nullptr);
}

TEST_F(AssetDetailPageTest, WithoutASignedInAccountATradePressOpensNoPanel) {
  DynamicTabAssetDetail* detail = page(QStringLiteral("00700.hk"), AssetTargetType::stock);
  detail->onTrade(true);
  test::drainEvents();
  EXPECT_FALSE(detail->tradePageViewModel().isPanelOpen());
  EXPECT_EQ(detail->tradePanel(), nullptr);
}

TEST_F(AssetDetailPageTest, InlinePanelRulesReadTheCachedRecords) {
  const QString owner = QStringLiteral("15000.hk");
  auto model = quote::CacheManager::shared().getQuoteModel(owner);
  model->staticInfo = std::make_shared<quote::SecurityStaticInfo>();
  DynamicTabAssetDetail* detail = page(owner, AssetTargetType::warrant);
  EXPECT_FALSE(detail->showStockOwner());
  EXPECT_FALSE(detail->isShowIndustryInfo());
  for (const char* excluded : {"spx.us", "SPY.US", "ndx.US", "dji.us"}) {
    model->staticInfo->stockOwner = QString::fromLatin1(excluded);
    EXPECT_FALSE(detail->showStockOwner()) << excluded;
  }
  model->staticInfo->stockOwner = QStringLiteral("00700.hk");
  EXPECT_TRUE(detail->showStockOwner());
  // A US ETF shows the industry panel.
  EXPECT_TRUE(page(QStringLiteral("SPY.us"), AssetTargetType::etf)->isShowIndustryInfo());
  EXPECT_FALSE(page(QStringLiteral("02800.hk"), AssetTargetType::etf)->isShowIndustryInfo());
}

// ---- container ------------------------------------------------------------------

TEST(AssetDetailContainerChoiceTest, GreyListThenListingHongKongThenTheDetail) {
  using C = AssetDetailContainerChoice;
  quote::QuoteModel listing(QStringLiteral("02359.hk"));
  listing.staticInfo = std::make_shared<quote::SecurityStaticInfo>();
  listing.staticInfo->securityStatus = 1;
  ASSERT_EQ(quote::QuoteModelCValue::securityStatus(listing), quote::SecurityStatusType::listing);
  quote::QuoteModel usListing(QStringLiteral("ABC.us"));
  usListing.staticInfo = listing.staticInfo;
  EXPECT_EQ(AssetDetailContainer::choose(true, &listing, true, true), C::greyMarket);
  EXPECT_EQ(AssetDetailContainer::choose(true, &listing, false, true), C::ipo);
  EXPECT_EQ(AssetDetailContainer::choose(false, &listing, true, true), C::ipo);
  EXPECT_EQ(AssetDetailContainer::choose(false, &listing, true, false), C::detail);
  EXPECT_EQ(AssetDetailContainer::choose(false, &usListing, true, true), C::detail);
  EXPECT_EQ(AssetDetailContainer::choose(false, nullptr, true, true), C::detail);
}

TEST_F(AssetDetailPageTest, TheContainerShowsTheBoundPagesAndFallsThroughUnboundOnes) {
  const QString grey = QStringLiteral("02359.hk");
  auto model = quote::CacheManager::shared().getQuoteModel(grey);
  model->staticInfo = std::make_shared<quote::SecurityStaticInfo>();
  model->staticInfo->securityStatus = 1;

  // Nothing bound: the detail page, even for a listing symbol.
  {
    AssetDetailContainer container(grey, true);
    EXPECT_EQ(container.choice(), AssetDetailContainerChoice::detail);
    EXPECT_NE(qobject_cast<AssetDetailLoader*>(container.page()), nullptr);
  }
  DetailPageFactories::bindGreyMarketDetail([](const QString& symbol, QWidget* parent) {
    auto* made = new QLabel(QStringLiteral("grey ") + symbol, parent);
    made->setObjectName(QStringLiteral("grey"));
    return made;
  });
  DetailPageFactories::bindIpoDetail([](const QString& symbol, QWidget* parent) {
    auto* made = new QLabel(QStringLiteral("ipo ") + symbol, parent);
    made->setObjectName(QStringLiteral("ipo"));
    return made;
  });
  {
    AssetDetailContainer container(grey, true);
    EXPECT_EQ(container.choice(), AssetDetailContainerChoice::ipo);
    EXPECT_EQ(container.page()->objectName(), QStringLiteral("ipo"));
    // Joining the grey list wins over the listing quote.
    quote::GreyMarketQuote quoteOf = quote::GreyMarketQuote::fromJson(Json{{"stockCode", "02359.HK"}});
    quote::GreyMarketQuoteProvider::shared().states().quoteList = QList<quote::GreyMarketQuote>{quoteOf};
    test::drainEvents();
    EXPECT_EQ(container.choice(), AssetDetailContainerChoice::greyMarket);
    EXPECT_EQ(container.page()->objectName(), QStringLiteral("grey"));
    const int builds = container.builds();
    // A quote change that keeps the choice keeps the page.
    container.viewModel().store().quoteModel = model;
    test::drainEvents();
    EXPECT_EQ(container.builds(), builds);
  }
}

TEST_F(AssetDetailPageTest, TheLoaderMakesAFreshPageForAnotherSymbolOnly) {
  AssetDetailLoader::Arguments arguments;
  arguments.assetId = QStringLiteral("00700.hk");
  arguments.marketType = MarketType::hk;
  AssetDetailLoader loader(arguments, nullptr, clock);
  EXPECT_EQ(loader.pages(), 1);
  QuoteUtils::instance().eventBus().fire(AssetDetailSwitchAsset(QStringLiteral("00700.HK"), AssetTargetType::stock));
  test::drainEvents();
  EXPECT_EQ(loader.pages(), 1);
  QuoteUtils::instance().eventBus().fire(AssetDetailSwitchAsset(QStringLiteral("00005.hk"), AssetTargetType::stock));
  test::drainEvents();
  EXPECT_EQ(loader.pages(), 2);
  EXPECT_EQ(loader.detail()->page()->params().assetId, QStringLiteral("00700.hk"));
  arguments.assetId = QStringLiteral("00005.hk");
  loader.setArguments(arguments);
  EXPECT_EQ(loader.pages(), 3);
  EXPECT_EQ(loader.detail()->page()->params().assetId, QStringLiteral("00005.hk"));
}

}  // namespace
}  // namespace qorvi::module::quotes

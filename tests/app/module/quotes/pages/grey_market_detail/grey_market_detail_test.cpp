// The grey-market page offscreen: the symbol it works on, the route and the
// bound factory, the tab list across permission notifications, what a click
// on the order book sends, the header flag, the folded dashboard, the bottom
// bar's modes, the grey tips, and the trade area across account changes.
#include "app/core/events/events.h"
#include "app/core/utils/app_utils.h"
#include "app/root/shell/layer_binding.h"
#include "app/module/quotes/pages/asset_detail/asset_detail_container.h"
#include "app/module/quotes/pages/asset_detail/header/top_stock_info.h"
#include "app/module/quotes/config/routes.h"
#include "app/module/quotes/pages/grey_market_detail/grey_dynamic_tab_asset_detail.h"
#include "app/module/quotes/pages/grey_market_detail/grey_market_detail_page.h"
#include "app/module/utils/handicap/grey/grey_trade_checker.h"
#include "app/module/utils/handicap/grey/handicap.h"
#include "app/module/utils/handicap/grey/level_pair.h"
#include "app/module/utils/quotes/dashboard/asset_dashboard.h"
#include "app/module/utils/trade/action/trade_action_controller.h"
#include "app/module/utils/trade/page/trade_page_view_model.h"
#include "app/module/utils/quotes/detail_page_factories.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/permission/permission_manager.h"
#include "app/quote/grey_market/grey_market_quote_provider.h"
#include "app/widgets/sliver/sliver_scroll_view.h"
#include "app/widgets/table/grid_view.h"
#include "app/widgets/stack/tab_controller.h"
#include "async/spawn.h"
#include "navigator/route_arguments.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "fake_hot_keys_platform.h"
#include "hot_keys/hot_keys_manager.h"
#include "support/pixel_count.h"
#include "support/test_support.h"

#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::quotes {
namespace {

using providers::PermissionManager;
using providers::QuotePermission;
using Tab = AssetDetailTab;

const QString kSymbol = QStringLiteral("02590.hk");

void setPermissions(QuotePermission hk) {
  providers::QuotePermissionArea area;
  area.mainland.hk = hk;
  area.nonMainland = area.mainland;
  PermissionManager::shared().setPermissionV2(area);
}

quote::GreyMarketQuote greyQuote() {
  // One level a side short of a price: the service quotes only the first.
  return quote::GreyMarketQuote::fromJson(Json{{"stockCode", "02590.HK"},
                                               {"offerPrice", "16.80"},
                                               {"askPrice1", "17.30"},
                                               {"askOrderShare1", "12.5k"},
                                               {"askOrderQty1", "3"},
                                               {"askOrderShare2", "2m"},
                                               {"askOrderQty2", "5"},
                                               {"bidPrice1", "17.28"},
                                               {"bidOrderShare1", "8k"},
                                               {"bidOrderQty1", "2"},
                                               {"open", "17.00"},
                                               {"high", "17.50"}});
}

providers::AccountPtr signedInAccount(const QString& no) {
  auto account = std::make_shared<providers::Account>();
  account->accountNo = no;
  account->tradeSession = QStringLiteral("session-") + no;
  account->lastLoginTime = qorvi::test::now();
  return account;
}

class GreyMarketDetailTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The order panel and the bottom bar register their hot keys.
    hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(hotKeys));
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    setPermissions(QuotePermission::level0);
    auto& states = quote::GreyMarketQuoteProvider::shared().states();
    states.quotes = quote::GreyQuoteMap{{QStringLiteral("2590"), greyQuote()}};
    states.quoteList = QList<quote::GreyMarketQuote>{greyQuote()};
  }
  void TearDown() override {
    pages.clear();
    test::drainEvents();
    providers::AccountManager::shared().updateCurrentAccount(nullptr);
    providers::AccountManager::shared().updateAccountList({});
    quote::GreyMarketHooks::install({});
    test::drainEvents();
    auto& states = quote::GreyMarketQuoteProvider::shared().states();
    states.quotes = quote::GreyQuoteMap();
    states.quoteList = QList<quote::GreyMarketQuote>();
    test::drainEvents();
    hot_keys::HotKeysManager::setInstance(nullptr);
  }
  GreyMarketDetailPage* open(const QString& assetId, int height = 900) {
    auto window = std::make_unique<QWidget>();
    window->resize(480, height);
    auto* made = new GreyMarketDetailPage(assetId, window.get());
    made->resize(480, height);
    window->show();
    pages.push_back(std::move(window));
    test::drainEvents();
    return made;
  }
  GreyDynamicTabAssetDetail* detail(const QString& assetId = kSymbol, int height = 900) {
    return open(assetId, height)->content()->detail();
  }

  // Signed in to trading with accounts A and B (A current), in grey trading hours.
  void signInForGreyTrading() {
    quote::GreyMarketHooks hooks;
    hooks.isInGreyTradeTime = []() -> QCoro::Task<bool> { co_return true; };
    quote::GreyMarketHooks::install(hooks);
    auto& accounts = providers::AccountManager::shared();
    accounts.updateAccountList({signedInAccount(QStringLiteral("A")), signedInAccount(QStringLiteral("B"))});
    accounts.updateCurrentAccount(accounts.getAccount(QStringLiteral("A")));
  }
  static bool inGreyMode(GreyDynamicTabAssetDetail* page) {
    auto* checker = qobject_cast<handicap::grey::GreyTradeChecker*>(page->part(QStringLiteral("bottomBar")));
    return checker && checker->greyTradeMode();
  }

  hot_keys::test::FakeHotKeysPlatform hotKeys;
  std::vector<std::unique_ptr<QWidget>> pages;
};

TEST_F(GreyMarketDetailTest, TheIdGetsTheHongKongSuffixOnlyWhenItHasNone) {
  struct Case {
    QString given, symbol;
  } cases[] = {{"02590", "02590.hk"}, {"02590.HK", "02590.HK"}, {"02590.hk", "02590.hk"}};
  for (const Case& c : cases) {
    GreyMarketDetailPage* page = open(c.given);
    EXPECT_EQ(page->assetId(), c.given);
    EXPECT_EQ(page->symbol(), c.symbol);
    EXPECT_EQ(page->content()->detail()->symbol(), c.symbol);
  }
}

TEST_F(GreyMarketDetailTest, TheRouteAndTheBoundFactoryMakeThePage) {
  RouterList routes;
  ASSERT_TRUE(routes.greyMarketDetail);
  QWidget host;
  QWidget* made = routes.greyMarketDetail->handler()(
      &host, navigator::RouteArguments::of(QVariant(QVariantMap{{QStringLiteral("assetId"), QStringLiteral("02590")}})));
  auto* page = qobject_cast<GreyMarketDetailPage*>(made);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->symbol(), kSymbol);
}

TEST_F(GreyMarketDetailTest, TabsFollowTheRightsAndANotificationThatChangesNothingKeepsTheChoice) {
  GreyDynamicTabAssetDetail* page = detail();
  ASSERT_EQ(page->tabs(), (std::vector<Tab>{Tab::handicap, Tab::finance, Tab::profiles}));
  page->tabController()->setIndex(2);
  test::drainEvents();
  const int builds = page->tabBuilds();
  setPermissions(QuotePermission::level0);
  test::drainEvents();
  EXPECT_EQ(page->tabBuilds(), builds);
  EXPECT_EQ(page->currentTab(), Tab::profiles);

  // Real-time quotes with ten levels add analysis in place.
  setPermissions(QuotePermission::level2);
  test::drainEvents();
  EXPECT_EQ(page->tabs(), (std::vector<Tab>{Tab::handicap, Tab::finance, Tab::profiles, Tab::analysis}));
  EXPECT_EQ(page->currentTab(), Tab::profiles);
  EXPECT_NE(page->tabContent(Tab::analysis), nullptr);
}

TEST_F(GreyMarketDetailTest, TheGreyTabListTable) {
  struct Case {
    TabRights rights;
    bool analysis;
  } cases[] = {{{true, true, true}, true}, {{false, true, true}, false}, {{true, true, false}, false},
               {{true, false, true}, false}};
  for (const Case& c : cases) {
    std::vector<Tab> want{Tab::handicap, Tab::finance, Tab::profiles};
    if (c.analysis) want.push_back(Tab::analysis);
    EXPECT_EQ(GreyDynamicTabAssetDetail::greyTabs(c.rights), want);
  }
}

TEST_F(GreyMarketDetailTest, ALevelClickSendsItsPriceAndAMissingPriceSendsZero) {
  GreyDynamicTabAssetDetail* page = detail();
  std::vector<events::HandicapPriceToTradeEvent> sent;
  streams::Subscription heard = AppUtils::instance().eventBus().on<events::HandicapPriceToTradeEvent>(
      [&](const events::HandicapPriceToTradeEvent& e) { sent.push_back(e); });
  handicap::grey::Handicap* book = page->book();
  ASSERT_NE(book, nullptr);
  EXPECT_DOUBLE_EQ(book->config().referencePrice, 16.80);
  ASSERT_EQ(book->config().asks.size(), 5u);
  EXPECT_EQ(book->config().asks[0].price, 17.30);

  page->onLevelTap(book->config().bids[0]);
  page->onLevelTap(book->config().asks[1]);
  test::drainEvents();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].eventName, QStringLiteral("toStockDetailGrey"));
  EXPECT_EQ(sent[0].assetId, kSymbol);
  EXPECT_DOUBLE_EQ(sent[0].price, 17.28);
  EXPECT_DOUBLE_EQ(sent[1].price, 0);
}

TEST_F(GreyMarketDetailTest, ANewGreyQuoteRebuildsTheBookAndTheDashboard) {
  GreyDynamicTabAssetDetail* page = detail();
  Json changed = greyQuote().toJson();
  changed["askPrice1"] = "17.40";
  changed["open"] = "17.10";
  quote::GreyMarketQuoteProvider::shared().states().quotes =
      quote::GreyQuoteMap{{QStringLiteral("2590"), quote::GreyMarketQuote::fromJson(changed)}};
  test::drainEvents();
  EXPECT_EQ(page->book()->config().asks[0].price, 17.40);
  const auto& items = page->dashboard()->state()->itemModels();
  ASSERT_EQ(items.size(), 23u);
  EXPECT_EQ(items[0].field, QuoteSnapshotField::open);
}

TEST_F(GreyMarketDetailTest, TheDashboardShowsNineCellsUntilTapped) {
  GreyDynamicTabAssetDetail* page = detail();
  AssetDashboard* board = page->dashboard();
  EXPECT_FALSE(board->state()->expanded());
  const int folded = board->sizeHint().height();
  QTest::mouseClick(board, Qt::LeftButton, {}, QPoint(board->width() / 2, 10));
  EXPECT_TRUE(board->state()->expanded());
  QTest::qWait(250);
  EXPECT_GT(board->sizeHint().height(), folded);
  // Cell 9 is in the folding grid: empty while folded, full when open.
  EXPECT_FALSE(board->cellRect(9).isEmpty());
}

TEST_F(GreyMarketDetailTest, TheHeaderFlagClearsFrom78Pixels) {
  // Short enough to scroll.
  GreyDynamicTabAssetDetail* page = detail(kSymbol, 300);
  QScrollBar* bar = page->scrollView()->verticalScrollBar();
  ASSERT_GE(bar->maximum(), 78);
  bar->setValue(77);
  EXPECT_TRUE(page->atTopNotifier().value());
  bar->setValue(78);
  EXPECT_FALSE(page->atTopNotifier().value());
  bar->setValue(10);
  EXPECT_TRUE(page->atTopNotifier().value());
}

TEST_F(GreyMarketDetailTest, TheButtonModeFollowsThePanelSideAndTheCloseButtonRearmsTheTips) {
  GreyDynamicTabAssetDetail* page = detail();
  EXPECT_EQ(page->buttonType(), core::TradeButtonType::buyAndSell);
  page->tradePageViewModel().setPanelOpen(true);
  test::drainEvents();
  EXPECT_TRUE(page->part(QStringLiteral("titleBar"))->isVisible());
  EXPECT_NE(page->tradePanel(), nullptr);
  page->actionController().pushDirection(core::TradeBuySellDirection::sell);
  EXPECT_EQ(page->buttonType(), core::TradeButtonType::onlySell);
  page->collapsePanel();
  test::drainEvents();
  EXPECT_TRUE(page->showGreyTips());
  EXPECT_EQ(page->buttonType(), core::TradeButtonType::buyAndSell);
  EXPECT_EQ(page->tradePanel(), nullptr);
}

TEST_F(GreyMarketDetailTest, WithoutASignedInAccountAPressOpensNoPanelAndAsksNoTips) {
  GreyDynamicTabAssetDetail* page = detail();
  int asked = 0;
  page->setAskTips([&](QWidget*) -> QCoro::Task<bool> {
    ++asked;
    co_return true;
  });
  async::spawn(page->onTrade(false));
  test::drainEvents();
  EXPECT_EQ(asked, 0);
  EXPECT_FALSE(page->tradePageViewModel().isPanelOpen());
}

// The header and the dashboard read the grey quote: neither subscribes the
// market feed (a grey security has none).
TEST_F(GreyMarketDetailTest, TheHeaderAndTheDashboardFollowTheGreyQuoteOnly) {
  GreyDynamicTabAssetDetail* page = detail();
  auto* header = qobject_cast<TopStockInfo*>(page->part(QStringLiteral("header")));
  ASSERT_NE(header, nullptr);
  EXPECT_TRUE(header->isGrey());
  EXPECT_EQ(header->subscription(), nullptr);
  EXPECT_EQ(page->dashboard()->subscription(), nullptr);
  // The security page's dashboard still subscribes.
  AssetDashboard listed(QStringLiteral("00700.HK"), core::MarketType::hk, core::AssetTargetType::stock);
  EXPECT_NE(listed.subscription(), nullptr);
}

// A symbol of today's grey list opened as a security detail page shows the
// grey page, through the factory the composition root binds.
TEST_F(GreyMarketDetailTest, AGreyListSymbolInTheDetailContainerIsTheGreyPage) {
  qorvi::bindDetailPageFactories();
  {
    AssetDetailContainer container(kSymbol, true);
    test::drainEvents();
    EXPECT_EQ(container.choice(), AssetDetailContainerChoice::greyMarket);
    auto* page = qobject_cast<GreyMarketDetailPage*>(container.page());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->symbol(), kSymbol);
  }
  DetailPageFactories::bindAssetDetailContainer({});
  DetailPageFactories::bindGreyMarketDetail({});
  DetailPageFactories::bindIpoDetail({});
}

// The first buy in grey trading asks the tips; an accepted answer lets later
// presses through until the panel is closed with its button; a declined one
// opens nothing and asks again next time.
TEST_F(GreyMarketDetailTest, TheGreyTipsComeBeforeTheFirstPanelAndAfterEachClose) {
  signInForGreyTrading();
  GreyDynamicTabAssetDetail* page = detail();
  ASSERT_TRUE(test::waitUntil([&] { return inGreyMode(page); }));
  int asked = 0;
  bool answer = true;
  page->setAskTips([&](QWidget*) -> QCoro::Task<bool> {
    ++asked;
    co_return answer;
  });
  async::spawn(page->onTrade(false));
  test::drainEvents();
  EXPECT_EQ(asked, 1);
  ASSERT_TRUE(page->tradePageViewModel().isPanelOpen());
  ASSERT_NE(page->tradePanel(), nullptr);
  EXPECT_EQ(page->tradePanel()->params().tradePageMode, core::TradePageMode::greyMarket);
  async::spawn(page->onTrade(false));
  async::spawn(page->onTrade(true));
  test::drainEvents();
  EXPECT_EQ(asked, 1);

  page->collapsePanel();
  test::drainEvents();
  answer = false;
  async::spawn(page->onTrade(true));
  test::drainEvents();
  EXPECT_EQ(asked, 2);
  EXPECT_FALSE(page->tradePageViewModel().isPanelOpen());
  answer = true;
  async::spawn(page->onTrade(true));
  test::drainEvents();
  EXPECT_EQ(asked, 3);
  EXPECT_TRUE(page->tradePageViewModel().isPanelOpen());
  EXPECT_EQ(page->tradePageViewModel().directionValue(), core::TradeBuySellDirection::sell);
}

// The trade area follows the trading account: another account gets a new
// panel and its own tips, a sign-out closes the panel.
TEST_F(GreyMarketDetailTest, TheOrderPanelFollowsTheTradingAccount) {
  signInForGreyTrading();
  GreyDynamicTabAssetDetail* page = detail();
  ASSERT_TRUE(test::waitUntil([&] { return inGreyMode(page); }));
  page->setAskTips([](QWidget*) -> QCoro::Task<bool> { co_return true; });
  async::spawn(page->onTrade(false));
  test::drainEvents();
  QPointer<trade::TradeActionContainer> first = page->tradePanel();
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(page->showGreyTips());
  const std::vector<Tab> tabs = page->tabs();
  page->tabController()->setIndex(1);
  test::drainEvents();

  auto& accounts = providers::AccountManager::shared();
  accounts.updateCurrentAccount(accounts.getAccount(QStringLiteral("B")));
  test::drainEvents();
  EXPECT_TRUE(page->tradePageViewModel().isPanelOpen());
  ASSERT_NE(page->tradePanel(), nullptr);
  EXPECT_NE(page->tradePanel(), first.data());
  EXPECT_TRUE(page->showGreyTips());
  // The same tabs, the same choice.
  EXPECT_EQ(page->tabs(), tabs);
  EXPECT_EQ(page->currentTab(), Tab::finance);

  accounts.updateCurrentAccount(nullptr);
  test::drainEvents();
  EXPECT_FALSE(accounts.isAccountLogin());
  EXPECT_FALSE(page->tradePageViewModel().isPanelOpen());
  EXPECT_EQ(page->tradePanel(), nullptr);
  EXPECT_FALSE(page->part(QStringLiteral("titleBar"))->isVisible());
  EXPECT_EQ(page->buttonType(), core::TradeButtonType::buyAndSell);
}

TEST_F(GreyMarketDetailTest, ThePageRendersInBothThemesWithThePanelClosedAndOpen) {
  const theme::ThemeType* themes[] = {&theme::pcLightTheme(), &theme::pcDarkTheme()};
  for (const theme::ThemeType* type : themes) {
    SCOPED_TRACE(type->name().toStdString());
    theme::AppTheme& t = theme::AppTheme::instance();
    t.setThemeType(*type);
    GreyDynamicTabAssetDetail* page = detail();
    QWidget* window = page->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    test::drainEvents();
    handicap::grey::Handicap* book = page->book();
    ASSERT_TRUE(book->isVisible());
    const auto inWindow = [&](QWidget* widget, QRectF area) {
      return QRect(widget->mapTo(window, area.topLeft().toPoint()), area.size().toSize());
    };
    {
      const QImage image = window->grab().toImage();
      // The first ask's price above the offer price in the rise colour.
      table::GridView* list = book->pairList();
      const QRect ask = inWindow(list->viewport(), list->cellRect(0, handicap::grey::LevelPair::askPrice));
      EXPECT_GT(test::countNear(image, ask, t.color().raise, 40), 5);
      // The dashboard's first cell is inked on the page's ground.
      AssetDashboard* board = page->dashboard();
      const QRect cell = inWindow(board, board->cellRect(0));
      EXPECT_LT(test::countNear(image, cell, image.pixelColor(cell.topLeft()), 10), cell.width() * cell.height());
      EXPECT_FALSE(page->part(QStringLiteral("titleBar"))->isVisible());
    }
    page->tradePageViewModel().setPanelOpen(true);
    test::drainEvents();
    QWidget* title = page->part(QStringLiteral("titleBar"));
    ASSERT_TRUE(title->isVisible());
    ASSERT_NE(page->tradePanel(), nullptr);
    const QImage image = window->grab().toImage();
    const QRect row = inWindow(title, QRectF(0, 0, title->width(), title->height()));
    const QColor ground = image.pixelColor(row.right() - 40, row.center().y());
    // "下单交易" inked on the title row.
    EXPECT_GT(row.width() * row.height() - test::countNear(image, row, ground, 30), 30);
    pages.clear();
    test::drainEvents();
  }
  theme::AppTheme::instance().setThemeType(theme::pcLightTheme());
}

}  // namespace
}  // namespace qorvi::module::quotes

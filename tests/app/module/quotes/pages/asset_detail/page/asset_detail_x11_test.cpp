// The security detail page in the real main window under Xvfb, signed in
// against the simulated broker over TLS and opened as the callers open it (a
// push of "/quotes/asset_detail" through the app controller), driven by real
// clicks through xdotool: the header, dashboard, other counter, small chart
// and order-book tab show; a click on "简况" and back switches the tab;
// scrolling to the end asks the current tab for more; the sell button without
// a trading account asks for the trade login and opens no panel; signed in to
// trading, the sell button opens the order panel on the sell side and a
// second press places one order; an index shows its constituents and the
// follow bar only.
#include "app/core/controller/app_controller.h"
#include "app/module/quotes/pages/asset_detail/asset_detail_loader.h"
#include "app/module/quotes/quote_main_window_x11_fixture.h"
#include "app/module/quotes/pages/asset_detail/bottom/asset_detail_bottom_widget.h"
#include "app/module/quotes/pages/asset_detail/dynamic_tab_asset_detail.h"
#include "app/module/quotes/pages/asset_detail/handicap/handicap.h"
#include "app/module/quotes/pages/asset_detail/header/asset_detail_tab_bar.h"
#include "app/module/quotes/pages/asset_detail/header/top_stock_info.h"
#include "app/module/quotes/pages/asset_detail/panels/connected_dual_counter_widget.h"
#include "app/module/utils/quotes/utils/quote_utils.h"
#include "app/module/utils/trade/action/trade_action.h"
#include "app/module/utils/trade/action/trade_action_container.h"
#include "app/module/utils/trade/action/trade_action_controller.h"
#include "app/module/utils/trade/page/trade_page_view_model.h"
#include "app/module/utils/trade/widgets/trade_number_field.h"
#include "app/module/utils/trade/widgets/trade_page_asset_panel.h"
#include "app/module/utils/trade/widgets/trade_button.h"
#include "app/module/utils/trade/widgets/trade_page_buy_sell_button.h"
#include "app/providers/account_manager.h"
#include "app/providers/permission/permission_manager.h"
#include "app/widgets/sliver/sliver_scroll_view.h"
#include "async/spawn.h"
#include "main_engine_fixture.h"
#include "navigator/navigator.h"
#include "simulator/demo_trade_seed.h"
#include "simulator/order_panel_routes.h"
#include "simulator/trade_book.h"
#include "simulator/trade_routes.h"

#include <QApplication>
#include <cmath>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTest>
#include <cstdio>
#include <gtest/gtest.h>

#include <X11/Xlib.h>

namespace {

using namespace qorvi;
using module::quotes::AssetDetailLoader;
using module::quotes::AssetDetailTab;
using module::quotes::DynamicTabAssetDetail;
using test::MainWindowApp;
using test::waitUntil;

const QString kAccount = QString::fromLatin1(sim::kDemoCashAccount);
const QString kNewOrder = QString::fromLatin1(sim::kNewOrderPath);

class AssetDetailX11Test : public test::QuoteMainWindowX11Test {
protected:
  static void SetUpTestSuite() {
    startSignedIn([] {
      // A cash account holding Tencent, not signed in to trading until a test does.
      sim::UserBook::BookAccount account;
      account.accountNo = kAccount;
      account.password = QStringLiteral("pw-") + kAccount;
      MainWindowApp::users().user(MainWindowApp::kMobile)->accounts.append(account);
      book = new sim::TradeBook();  // these live as long as the simulator
      sim::seedDemoTradeBook(*book, MainWindowApp::sim().universe());
      book->setCash(kAccount, QStringLiteral("HKD"), 10'000'000);
      routes = new sim::TradeRoutes(MainWindowApp::sim(), MainWindowApp::users(), *book);
      panelRoutes = new sim::OrderPanelRoutes(MainWindowApp::sim(), MainWindowApp::users(), *book);
    });
  }
  void SetUp() override {
    QuoteMainWindowX11Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    saved = providers::AccountManager::hooks();
    providers::AccountManager::Hooks hooks = saved;
    hooks.showModalTradeLogin = [](QWidget*, providers::AccountPtr) -> QCoro::Task<bool> {
      ++tradeLogins;
      co_return false;
    };
    providers::AccountManager::setHooks(hooks);
    hooked = true;
  }
  void TearDown() override {
    if (hooked) providers::AccountManager::setHooks(saved);
  }

  static DynamicTabAssetDetail* open(const QString& symbol, QVariantMap args = {}) {
    args.insert(QStringLiteral("assetId"), symbol);
    async::spawn(controller::AppController::instance()->push(QStringLiteral("/quotes/asset_detail"),
                                                            navigator::RouteArguments::of(args)));
    DynamicTabAssetDetail* page = nullptr;
    waitUntil(
        [&] {
          page = nullptr;
          for (auto* loader : MainWindowApp::view().findChildren<AssetDetailLoader*>()) {
            if (loader->isVisible() && loader->arguments().assetId == symbol && loader->detail()) {
              page = loader->detail()->page();
            }
          }
          return page != nullptr && page->isVisible();
        },
        30000);
    if (page) settle(page);
    return page;
  }
  // The page at rest: the route's slide over, its loads answered and the
  // sections above the tab bar done growing. A point taken before that may
  // lie on another part by the time the press arrives (the bar moves down by
  // the panels that come with the answers).
  static void settle(DynamicTabAssetDetail* page) {
    ASSERT_TRUE(waitUntil([&] {
      navigator::Navigator* nav = navigator::Navigator::of(page);
      return nav == nullptr || !nav->isAnimating();
    }, 5000));
    (void)window::wtest::await(page->loadData());
    const auto where = [page] {
      const QWidget* bar = page->part(QStringLiteral("tabBar"));
      const QWidget* bottom = page->part(QStringLiteral("bottomBar"));
      return std::pair{bar->mapToGlobal(QPoint()), bottom ? bottom->mapToGlobal(QPoint()) : QPoint()};
    };
    auto last = where();
    int still = 0;
    for (int i = 0; i < 100 && still < 3; ++i) {
      QTest::qWait(100);
      const auto now = where();
      still = now == last ? still + 1 : 0;
      last = now;
    }
    ASSERT_GE(still, 3) << "the page never came to rest";
  }
  static module::quotes::AssetDetailTabBar* tabBar(DynamicTabAssetDetail* page) {
    return page->part(QStringLiteral("tabBar"))->findChild<module::quotes::AssetDetailTabBar*>();
  }

  // The window manager's part: the window the user types into has the focus.
  // Away to the desktop first, so that the application hears of it anew.
  static void focusMainWindow() {
    ::Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const QString root = QString::number(DefaultRootWindow(display));
    XCloseDisplay(display);
    ASSERT_TRUE(test::xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), root}));
    ASSERT_TRUE(waitUntil([] { return QGuiApplication::focusWindow() == nullptr; }, 3000));
    const QString window = QString::number(MainWindowApp::view().window()->winId());
    ASSERT_TRUE(test::xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}));
    ASSERT_TRUE(waitUntil([] { return MainWindowApp::view().window()->isActiveWindow(); }, 5000));
  }
  [[nodiscard]] static int confirmations() {
    int n = 0;
    for (QWidget* w : MainWindowApp::view().findChildren<QWidget*>(QStringLiteral("orderConfirmRows"))) {
      n += w->isVisible() ? 1 : 0;
    }
    return n;
  }

  static inline int tradeLogins = 0;
  static inline sim::TradeBook* book = nullptr;
  static inline sim::TradeRoutes* routes = nullptr;
  static inline sim::OrderPanelRoutes* panelRoutes = nullptr;
  providers::AccountManager::Hooks saved;
  bool hooked = false;
};

TEST_F(AssetDetailX11Test, AHongKongStockShowsItsSectionsSwitchesTabsPagesAndAsksForTheTradeLogin) {
  ASSERT_TRUE(waitUntil([] { return providers::PermissionManager::shared().isDynamicQuoteEnable(core::MarketType::hk); },
                        20000));
  DynamicTabAssetDetail* page = open(QStringLiteral("00700.hk"));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->params().marketType, core::MarketType::hk);
  EXPECT_EQ(page->params().targetType, core::AssetTargetType::stock);

  // Header with a price, dashboard, the renminbi counter, small chart, order book.
  auto* header = qobject_cast<module::quotes::TopStockInfo*>(page->part(QStringLiteral("header")));
  ASSERT_NE(header, nullptr);
  ASSERT_TRUE(waitUntil([&] { return header->layout().price.text != QStringLiteral("--"); }, 20000));
  EXPECT_TRUE(page->part(QStringLiteral("dashboard"))->isVisible());
  ASSERT_TRUE(waitUntil([&] {
    auto* dual = page->part(QStringLiteral("inline"))->findChild<module::quotes::ConnectedDualCounterWidget*>();
    return dual && dual->symbol().compare(QStringLiteral("80700.hk"), Qt::CaseInsensitive) == 0;
  }, 20000));
  EXPECT_TRUE(page->part(QStringLiteral("kline"))->isVisible());
  ASSERT_EQ(page->currentTab(), AssetDetailTab::handicap);
  auto* book = page->findChild<module::quotes::Handicap*>();
  ASSERT_NE(book, nullptr);
  EXPECT_TRUE(book->isVisible());
  EXPECT_TRUE(book->composition().showsBrokers());

  // "简况" and back, by real clicks on the tab bar.
  auto* bar = tabBar(page);
  ASSERT_NE(bar, nullptr);
  const auto& tabs = page->tabs();
  const int profiles = int(std::find(tabs.begin(), tabs.end(), AssetDetailTab::profiles) - tabs.begin());
  ASSERT_LT(profiles, int(tabs.size()));
  EXPECT_EQ(bar->title(profiles), QStringLiteral("简况"));
  clickOn(bar, bar->tabRect(profiles).center().toPoint());
  ASSERT_TRUE(waitUntil([&] { return page->currentTab() == AssetDetailTab::profiles && !book->isVisible(); }, 3000));
  clickOn(bar, bar->tabRect(0).center().toPoint());
  ASSERT_TRUE(waitUntil([&] { return page->currentTab() == AssetDetailTab::handicap && book->isVisible(); }, 3000));

  // The wheel to the end: the current tab is asked for more, half a second later.
  std::vector<AssetDetailTab> begins;
  QElapsedTimer sinceEnd;
  qint64 beganAfter = -1;
  streams::Subscription heard = module::quotes::QuoteUtils::instance().eventBus().on<module::quotes::AssetDetailLoadMoreBegin>(
      [&](const module::quotes::AssetDetailLoadMoreBegin& event) {
        begins.push_back(event.tab);
        if (beganAfter < 0) beganAfter = sinceEnd.elapsed();
      });
  ui::SliverScrollView* scroll = page->scrollView();
  // Over the pinned header, which stays under the pointer while the page scrolls.
  const QPoint over = header->mapToGlobal(header->rect().center());
  ASSERT_TRUE(test::xdotool({QStringLiteral("mousemove"), QString::number(over.x()), QString::number(over.y())}));
  for (int i = 0; i < 8 && scroll->offset() < scroll->maxOffset(); ++i) {
    ASSERT_TRUE(test::xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("10"),
                               QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral("5")}));
    QTest::qWait(100);
  }
  sinceEnd.start();
  ASSERT_TRUE(waitUntil([&] { return !begins.empty(); }, 5000));
  EXPECT_EQ(begins.front(), AssetDetailTab::handicap);
  EXPECT_GE(scroll->offset(), scroll->maxOffset() - 50);
  // The delay runs from the signal, which came while the wheel turned.
  EXPECT_LE(beganAfter, 600);

  // Sell without a trading account: the trade-login check, no panel.
  auto* bottom = qobject_cast<module::quotes::AssetDetailBottomWidget*>(page->part(QStringLiteral("bottomBar")));
  ASSERT_NE(bottom, nullptr);
  ASSERT_TRUE(bottom->isVisible());
  EXPECT_EQ(bottom->options().buttonType, core::TradeButtonType::buyAndSell);
  const int logins = tradeLogins;
  auto* sell = bottom->tradeButton()->sellButton();
  clickOn(sell, sell->rect().center());
  ASSERT_TRUE(waitUntil([&] { return tradeLogins == logins + 1; }, 5000));
  QTest::qWait(200);
  EXPECT_FALSE(page->tradePageViewModel().isPanelOpen());
  EXPECT_EQ(page->tradePanel(), nullptr);
}

TEST_F(AssetDetailX11Test, SignedInToTradingSellOpensThePanelOnTheSellSideAndASecondPressPlacesOneOrder) {
  providers::AccountManager& accounts = providers::AccountManager::shared();
  ASSERT_TRUE(waitUntil([&] { return accounts.getAccount(kAccount) != nullptr; }, MainWindowApp::kStartTimeoutMs));
  ASSERT_TRUE(window::wtest::await(accounts.login(kAccount, QStringLiteral("pw-") + kAccount)).isSuccess());
  ASSERT_TRUE(accounts.isAccountLogin());
  DynamicTabAssetDetail* page = open(QStringLiteral("00700.hk"));
  ASSERT_NE(page, nullptr);
  auto* bottom = qobject_cast<module::quotes::AssetDetailBottomWidget*>(page->part(QStringLiteral("bottomBar")));
  ASSERT_NE(bottom, nullptr);
  ASSERT_FALSE(page->tradePageViewModel().isPanelOpen());

  // The first press on "卖出" reaches the button and opens the panel on the sell side.
  auto* sell = bottom->tradeButton()->sellButton();
  ASSERT_NE(sell, nullptr);
  const QPoint centre = sell->mapToGlobal(sell->rect().center());
  QWidget* under = QApplication::widgetAt(centre);
  EXPECT_TRUE(under == sell || bottom->tradeButton()->isAncestorOf(under))
      << (under ? under->metaObject()->className() : "nothing") << " lies over the sell button";
  clickOn(sell, sell->rect().center());
  ASSERT_TRUE(waitUntil([&] { return page->tradePageViewModel().isPanelOpen() && page->tradePanel() != nullptr; }, 5000));
  EXPECT_EQ(page->tradePageViewModel().directionValue(), core::TradeBuySellDirection::sell);
  EXPECT_EQ(page->buttonType(), core::TradeButtonType::onlySell);
  EXPECT_TRUE(page->part(QStringLiteral("titleBar"))->isVisible());
  module::trade::TradeAction* panel = nullptr;
  ASSERT_TRUE(waitUntil(
      [&] {
        panel = page->tradePanel()->findChild<module::trade::TradeAction*>();
        return panel && panel->isVisible() && panel->price > 0 && panel->quantity > 0;
      },
      20000));
  EXPECT_EQ(page->actionController().directionValue(), core::TradeBuySellDirection::sell);
  EXPECT_EQ(bottom->tradeButton()->buyButton(), nullptr);

  // A price on the exchange's tick, typed into the panel as the user does.
  const QString price = QString::number(std::round(panel->price / 0.2) * 0.2, 'f', 1);
  QWidget* priceField = panel->assetPanel()->priceField();
  ASSERT_NO_FATAL_FAILURE(focusMainWindow());
  clickOn(priceField, priceField->rect().center());
  ASSERT_TRUE(waitUntil([&] { return priceField->hasFocus() || priceField->isAncestorOf(QApplication::focusWidget()); }, 3000));
  ASSERT_TRUE(test::xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")}));
  ASSERT_TRUE(test::xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), price}));
  ASSERT_TRUE(waitUntil([&] { return std::abs(panel->price - price.toDouble()) < 1e-9; }, 3000)) << panel->price;

  // The second press, on the sell button alone now, submits: one order out.
  routes->clearOrderPosts();
  sell = bottom->tradeButton()->sellButton();
  ASSERT_NE(sell, nullptr);
  QTest::qWait(300);
  clickOn(sell, sell->rect().center());
  ASSERT_TRUE(waitUntil([] { return confirmations() == 1; }, 15000));
  // Enter once the confirmation has the keyboard.
  QTest::qWait(400);
  EXPECT_EQ(confirmations(), 1);
  ASSERT_TRUE(test::xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
  ASSERT_TRUE(waitUntil([] { return routes->orderPosts(kNewOrder) == 1; }, 15000));
  ASSERT_TRUE(waitUntil([&] { return !panel->isSubmitting(); }, 15000));
  QTest::qWait(500);
  EXPECT_EQ(routes->orderPosts(kNewOrder), 1);
  const QByteArray sent = MainWindowApp::sim().requests(kNewOrder).last().body;
  EXPECT_TRUE(sent.contains("\"orderSide\":\"Sell\"")) << sent.toStdString();
  EXPECT_TRUE(sent.contains("00700")) << sent.toStdString();
}

TEST_F(AssetDetailX11Test, AnIndexShowsItsConstituentsAndTheFollowBarOnly) {
  DynamicTabAssetDetail* page = open(QStringLiteral("HSI.hk"), {{QStringLiteral("targetType"), QStringLiteral("INDEX")}});
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->tabs(), std::vector<AssetDetailTab>{AssetDetailTab::constituentStocks});
  auto* bar = tabBar(page);
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->isSingleTab());
  EXPECT_FALSE(bar->underlineRect().has_value());
  QWidget* bottom = page->part(QStringLiteral("bottomBar"));
  ASSERT_NE(bottom, nullptr);
  EXPECT_NE(qobject_cast<module::quotes::IndexAssetDetailBottomWidget*>(bottom), nullptr);
  EXPECT_EQ(page->findChild<module::trade::TradePageBuySellButton*>(), nullptr);
}

}  // namespace

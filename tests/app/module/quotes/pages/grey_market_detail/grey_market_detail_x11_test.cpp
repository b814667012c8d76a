// The grey-market page in the real main window under Xvfb against the
// simulated broker over TLS, opened as callers open it (a push of
// "/quotes/grey_market_detail"), driven by real clicks through xdotool: the
// grey quote's five levels show; signed in to trading, "买入" in grey mode
// asks the grey-market notice first, then opens the order panel; a click on a
// level puts its price into the panel.
#include "app/core/controller/app_controller.h"
#include "app/module/quotes/pages/asset_detail/bottom/asset_detail_bottom_widget.h"
#include "app/module/quotes/pages/grey_market_detail/grey_dynamic_tab_asset_detail.h"
#include "app/module/quotes/pages/grey_market_detail/grey_market_detail_page.h"
#include "app/module/quotes/quote_main_window_x11_fixture.h"
#include "app/module/utils/handicap/grey/grey_trade_checker.h"
#include "app/module/utils/handicap/grey/handicap.h"
#include "app/module/utils/handicap/grey/level_pair.h"
#include "app/module/utils/trade/action/trade_action.h"
#include "app/module/utils/trade/action/trade_action_container.h"
#include "app/module/utils/trade/grey_market/trade_grey_market_dialog.h"
#include "app/module/utils/trade/page/trade_page_view_model.h"
#include "app/module/utils/trade/widgets/trade_button.h"
#include "app/module/utils/trade/widgets/trade_page_buy_sell_button.h"
#include "app/providers/account_manager.h"
#include "app/quote/grey_market/grey_market_quote_provider.h"
#include "app/widgets/table/grid_view.h"
#include "async/spawn.h"
#include "main_engine_fixture.h"
#include "navigator/navigator.h"
#include "simulator/demo_trade_seed.h"
#include "simulator/grey_market_routes.h"
#include "simulator/ipo_market_routes.h"
#include "simulator/order_panel_routes.h"
#include "simulator/trade_book.h"
#include "simulator/trade_routes.h"
#include "simulator/watchlist_book.h"

#include <QApplication>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using module::quotes::GreyDynamicTabAssetDetail;
using module::quotes::GreyMarketDetailPage;
using test::MainWindowApp;
using test::waitUntil;

const QString kAccount = QString::fromLatin1(sim::kDemoCashAccount);

class GreyMarketDetailX11Test : public test::QuoteMainWindowX11Test {
protected:
  static void SetUpTestSuite() {
    startSignedIn([] {
      sim::UserBook::BookAccount account;
      account.accountNo = kAccount;
      account.password = QStringLiteral("pw-") + kAccount;
      MainWindowApp::users().user(MainWindowApp::kMobile)->accounts.append(account);
      book = new sim::TradeBook();  // these live as long as the simulator
      sim::seedDemoTradeBook(*book, MainWindowApp::sim().universe());
      book->setCash(kAccount, QStringLiteral("HKD"), 10'000'000);
      routes = new sim::TradeRoutes(MainWindowApp::sim(), MainWindowApp::users(), *book);
      panelRoutes = new sim::OrderPanelRoutes(MainWindowApp::sim(), MainWindowApp::users(), *book);
      watchlist = new sim::WatchlistBook(MainWindowApp::sim(), MainWindowApp::users());
      watchlist->seed(QStringLiteral("u42"));
    });
  }

  static GreyDynamicTabAssetDetail* open(const QString& assetId) {
    async::spawn(controller::AppController::instance()->push(
        QStringLiteral("/quotes/grey_market_detail"),
        navigator::RouteArguments::of(QVariantMap{{QStringLiteral("assetId"), assetId}})));
    GreyDynamicTabAssetDetail* page = nullptr;
    waitUntil(
        [&] {
          page = nullptr;
          for (auto* made : MainWindowApp::view().findChildren<GreyMarketDetailPage*>()) {
            if (made->isVisible() && made->assetId() == assetId) page = made->content()->detail();
          }
          return page != nullptr && page->isVisible();
        },
        30000);
    if (!page) return nullptr;
    waitUntil([&] {
      navigator::Navigator* nav = navigator::Navigator::of(page);
      return nav == nullptr || !nav->isAnimating();
    }, 5000);
    QTest::qWait(500);
    return page;
  }

  static inline sim::TradeBook* book = nullptr;
  static inline sim::TradeRoutes* routes = nullptr;
  static inline sim::OrderPanelRoutes* panelRoutes = nullptr;
  static inline sim::WatchlistBook* watchlist = nullptr;
};

TEST_F(GreyMarketDetailX11Test, TheGreyBookShowsAndALevelClickPricesTheGreyOrderPanel) {
  // Inside the grey trading hours whatever the clock says.
  const quote::GreyMarketHooks saved = quote::GreyMarketHooks::installed();
  quote::GreyMarketHooks hooks = saved;
  hooks.isInGreyTradeTime = []() -> QCoro::Task<bool> { co_return true; };
  quote::GreyMarketHooks::install(hooks);
  providers::AccountManager& accounts = providers::AccountManager::shared();
  ASSERT_TRUE(waitUntil([&] { return accounts.getAccount(kAccount) != nullptr; }, MainWindowApp::kStartTimeoutMs));
  ASSERT_TRUE(window::wtest::await(accounts.login(kAccount, QStringLiteral("pw-") + kAccount)).isSuccess());
  // Today's grey list (the main window's simulator carries no IPO book).
  MainWindowApp::sim().greyMarket().setGreyList(
      Json::array({Json{{"stockCode", "02590.HK"}, {"stockName", "极智嘉-W"}}}));
  (void)window::wtest::await(quote::GreyMarketQuoteProvider::shared().fetchGreyMarketList());
  // The grey service streams the listing's quote once the page subscribes.
  MainWindowApp::sim().greyMarket().queueStream(
      QStringLiteral("2590"),
      sim::HttpReply::eventStream({{sim::greyMarketEvent(sim::greyBookQuote()), 0}}, sim::StreamEnd::open));

  GreyDynamicTabAssetDetail* page = open(QStringLiteral("02590"));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->symbol(), QStringLiteral("02590.hk"));
  module::handicap::grey::Handicap* greyBook = page->book();
  ASSERT_NE(greyBook, nullptr);
  ASSERT_TRUE(waitUntil([&] { return greyBook->config().asks.size() == 5 && greyBook->config().asks[0].price; }, 20000));
  EXPECT_TRUE(greyBook->isVisible());
  EXPECT_EQ(greyBook->config().bids.size(), 5u);

  // "买入" in grey mode: the notice first.
  ASSERT_TRUE(waitUntil([&] {
    auto* bar = page->findChild<module::quotes::AssetDetailBottomWidget*>();
    return bar && bar->isVisible() && page->part(QStringLiteral("bottomBar")) &&
           static_cast<module::handicap::grey::GreyTradeChecker*>(page->part(QStringLiteral("bottomBar")))->greyTradeMode();
  }, 20000)) << "in the grey list: " << quote::GreyMarketQuoteProvider::shared().states().isInGreyList(page->symbol())
             << ", list size " << quote::GreyMarketQuoteProvider::shared().states().quoteList.value().size();
  auto* bar = page->findChild<module::quotes::AssetDetailBottomWidget*>();
  auto* buy = bar->tradeButton()->buyButton();
  ASSERT_NE(buy, nullptr);
  clickOn(buy, buy->rect().center());
  ASSERT_TRUE(waitUntil([] { return module::trade::TradeGreyMarketDialog::showing(); }, 10000));
  EXPECT_FALSE(page->tradePageViewModel().isPanelOpen());
  auto dialogs = QApplication::allWidgets();
  for (QWidget* w : dialogs) {
    if (auto* notice = qobject_cast<module::trade::TradeGreyMarketDialog*>(w); notice && notice->isVisible()) {
      notice->submit();
      break;
    }
  }
  ASSERT_TRUE(waitUntil([&] { return page->tradePageViewModel().isPanelOpen() && page->tradePanel(); }, 10000));
  EXPECT_EQ(page->tradePanel()->params().tradePageMode, core::TradePageMode::greyMarket);
  EXPECT_FALSE(page->showGreyTips());

  // A click on the first ask's price puts it into the panel.
  module::trade::TradeAction* panel = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    panel = page->tradePanel()->findChild<module::trade::TradeAction*>();
    return panel && panel->isVisible();
  }, 20000));
  const double ask = *greyBook->config().asks[0].price;
  table::GridView* list = greyBook->pairList();
  const QPoint at = list->cellRect(0, module::handicap::grey::LevelPair::askPrice).center().toPoint();
  clickOn(list->viewport(), at);
  ASSERT_TRUE(waitUntil([&] { return std::abs(panel->price - ask) < 1e-9; }, 5000)) << panel->price << " vs " << ask;
  quote::GreyMarketHooks::install(saved);
}

TEST_F(GreyMarketDetailX11Test, TheFollowStateFollowsTheWatchlistOnEachReload) {
  MainWindowApp::sim().greyMarket().setGreyList(
      Json::array({Json{{"stockCode", "02590.HK"}, {"stockName", "极智嘉-W"}}}));
  (void)window::wtest::await(quote::GreyMarketQuoteProvider::shared().fetchGreyMarketList());
  GreyDynamicTabAssetDetail* page = open(QStringLiteral("02590"));
  ASSERT_NE(page, nullptr);
  const QString status = QStringLiteral("/favorite/assetStatus");
  // The page's own load asked the watchlist; the listing is not in it.
  ASSERT_TRUE(waitUntil([&] { return MainWindowApp::sim().requests(status).size() >= 1; }, 20000));
  QTest::qWait(300);
  EXPECT_FALSE(page->followNotifier().value());

  // Followed elsewhere: the next reload (the header's refresh, the return to
  // the foreground) shows the star.
  ASSERT_TRUE(watchlist->append(QStringLiteral("u42"), 1, {QStringLiteral("02590.HK")}));
  const int asked = static_cast<int>(MainWindowApp::sim().requests(status).size());
  QPointer<GreyDynamicTabAssetDetail> alive(page);
  (void)window::wtest::await(page->loadData());
  ASSERT_TRUE(alive);
  ASSERT_TRUE(waitUntil([&] { return page->followNotifier().value(); }, 10000));
  EXPECT_GT(MainWindowApp::sim().requests(status).size(), asked);
  const Json ids = MainWindowApp::sim().requests(status).last().json().value_or(Json())["assetId"];
  ASSERT_TRUE(ids.is_array() && ids.size() == 1 && ids[0].is_string());
  EXPECT_EQ(QString::fromStdString(ids[0].get<std::string>()).toLower(), QStringLiteral("02590.hk"));
}

}  // namespace

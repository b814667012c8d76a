// The side bar's trade page against the simulated broker, signed in to a
// trading account, offscreen: what the trading row shows for a fund, an
// index and another stock, the app action that switches the orders tab, and
// the page's hot keys while another page is shown.
#include "../../../utils/trade/table/order_cancel_fixture.h"
#include "app/config/deployment_settings.h"
#include "app/module/main/pages/trade/index/trade_page.h"
#include "app/module/main/pages/trade/index/trade_page_columns.h"
#include "app/module/main/pages/trade/index/trade_page_container.h"
#include "app/module/utils/base/fund_utils.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/kline/kline.h"
#include "app/module/utils/tables/trade_order_and_position/trade_order_position.h"
#include "app/module/utils/trade/action/trade_action_container.h"
#include "app/module/utils/trade/handicap/trade_page_handicap_container.h"
#include "app/module/utils/trade/page/trade_page_view_model.h"
#include "app/module/utils/watchlist/left_list/self_stock_page.h"
#include "app/module/utils/webview/desktop_web_view.h"
#include "app/quote/grey_market/grey_market_quote_provider.h"
#include "app/widgets/panel/refresh_loading_button.h"
#include "app/widgets/stack/tab_controller.h"
#include "fake_hot_keys_platform.h"
#include "hot_keys/hot_key_widget.h"
#include "hot_keys/hot_keys_manager.h"

#include <QPointer>

namespace qorvi::module::main {
namespace {

using trade::OrderCancelSim;

const QString kDefault = QStringLiteral("00700.HK");

class TradePageTest : public OrderCancelSim {
protected:
  void SetUp() override {
    hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(platform));
    OrderCancelSim::SetUp();
    CurrentStockManager::instance().resetForTesting();
    pick(QStringLiteral("00005.HK"));
    window.resize(1400, 900);
    nav->setGeometry(window.rect());
    settle(50);
    container = new TradePageContainer(home);
    container->setGeometry(home->rect());
    container->show();
    ASSERT_TRUE(qorvi::test::waitUntil([this] { return page() != nullptr && page()->pageVisible(); }, 10000));
  }
  void TearDown() override {
    delete container.data();
    settle(100);
    CurrentStockManager::instance().resetForTesting();
    OrderCancelSim::TearDown();
    hot_keys::HotKeysManager::setInstance(nullptr);
  }

  void pick(const QString& symbol, std::optional<quote::AssetTargetType> type = std::nullopt) {
    CurrentStockManager::instance().updateSelectedStock(symbol, {.addToRecentlyViewed = false, .targetType = type});
    settle(50);
  }
  [[nodiscard]] TradePage* page() const { return container ? container->page() : nullptr; }
  [[nodiscard]] QString orderSymbol() const { return page()->orderEntry()->params().assetId; }
  [[nodiscard]] QString bookSymbol() const { return page()->handicap() ? page()->handicap()->symbol() : QString(); }

  hot_keys::test::FakeHotKeysPlatform platform;
  QPointer<TradePageContainer> container;
};

TEST_F(TradePageTest, TheColumnsStandWhereTheTradeLayoutPutsThem) {
  TradePage* p = page();
  EXPECT_EQ(p->watchlist()->width(), 320);
  EXPECT_EQ(p->tradingArea()->height(), 604);
  EXPECT_EQ(p->handicapColumn()->width(), 216);
  EXPECT_EQ(p->handicapColumn()->x(), 371);
  EXPECT_EQ(p->chartColumn()->x(), 371 + 216);
  EXPECT_EQ(p->chartColumn()->width(), 1400 - 320 - 371 - 216);
  // A US security gives the trading area its taller form.
  pick(QStringLiteral("AAPL.US"));
  EXPECT_EQ(p->tradingArea()->height(), 630);
  EXPECT_EQ(orderSymbol(), QStringLiteral("AAPL.US"));
  pick(QStringLiteral("00005.HK"));
  EXPECT_EQ(p->tradingArea()->height(), 604);
}

TEST_F(TradePageTest, AFundShowsItsTradePageAndAStockBringsTheTradingRowBack) {
  TradePage* p = page();
  EXPECT_TRUE(p->tradingRow()->isVisible());
  EXPECT_EQ(p->fundPage(), nullptr);
  pick(QStringLiteral("HK0000164024"));
  ASSERT_NE(p->fundPage(), nullptr);
  EXPECT_TRUE(p->fundPage()->isVisible());
  EXPECT_FALSE(p->tradingRow()->isVisible());
  EXPECT_EQ(p->fundPage()->url(), FundUtils::getTradeUrl(QStringLiteral("HK0000164024")));
  EXPECT_TRUE(p->fundPage()->url()->endsWith(QStringLiteral("/desk_trade/HK0000164024")));
  pick(QStringLiteral("00005.HK"));
  EXPECT_TRUE(p->tradingRow()->isVisible());
  EXPECT_FALSE(p->fundPage()->isVisible());
  EXPECT_EQ(orderSymbol(), QStringLiteral("00005.HK"));
  EXPECT_EQ(bookSymbol(), QStringLiteral("00005.HK"));
}

TEST_F(TradePageTest, WhatCannotBeTradedPutsTheDefaultSecurityInThePanelAndTheBook) {
  EXPECT_EQ(config::DeploymentSettings::shared().value(config::DeploymentSettings::Value::defaultTradeSymbol), kDefault);
  EXPECT_EQ(orderSymbol(), QStringLiteral("00005.HK"));
  EXPECT_EQ(bookSymbol(), QStringLiteral("00005.HK"));
  struct Row {
    const char* name;
    const char* symbol;
    std::optional<quote::AssetTargetType> type;
  };
  const Row rows[] = {{"an index", "800000.HK", quote::AssetTargetType::INDEX},
                      {"a plate", "BK1001.HK", quote::AssetTargetType::plate}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    pick(QStringLiteral("00005.HK"));
    pick(QString::fromLatin1(row.symbol), row.type);
    EXPECT_EQ(orderSymbol(), kDefault);
    EXPECT_EQ(bookSymbol(), kDefault);
    ASSERT_NE(page()->chartColumn()->chart(), nullptr);
    EXPECT_EQ(page()->chartColumn()->chart()->assetId(), QString::fromLatin1(row.symbol));
    EXPECT_EQ(page()->chartColumn()->chart()->targetType(), *row.type);
  }
  // A grey-market item: the default security too; the chart shows the item.
  pick(QStringLiteral("00005.HK"));
  // Set just before the pick: a list the provider fetches meanwhile replaces it.
  quote::GreyMarketStates& grey = quote::GreyMarketQuoteProvider::shared().states();
  grey.quoteList = QList<quote::GreyMarketQuote>{quote::GreyMarketQuote::fromJson(Json{{"shortStockCode", "2359"}})};
  pick(QStringLiteral("02359.HK"));
  EXPECT_EQ(orderSymbol(), kDefault);
  EXPECT_EQ(bookSymbol(), kDefault);
  EXPECT_EQ(page()->chartColumn()->chart()->assetId(), QStringLiteral("02359.HK"));
  grey.quoteList = QList<quote::GreyMarketQuote>{};
}

TEST_F(TradePageTest, AnotherStockBuildsANewOrderBookPanel) {
  QPointer<trade::TradePageHandicapContainer> first = page()->handicap();
  ASSERT_NE(first, nullptr);
  pick(QStringLiteral("00005.HK"));  // the same security again keeps it
  EXPECT_EQ(page()->handicap(), first.data());
  pick(QStringLiteral("00388.HK"));
  settle(50);
  EXPECT_TRUE(first.isNull());
  ASSERT_NE(page()->handicap(), nullptr);
  EXPECT_EQ(bookSymbol(), QStringLiteral("00388.HK"));
  EXPECT_EQ(page()->chartColumn()->chart()->assetId(), QStringLiteral("00388.HK"));
}

TEST_F(TradePageTest, TheAppActionMovesTheOrdersAreaUnlessItShowsTodaysOrders) {
  trade::TradePageViewModel* vm = container->viewModel();
  ASSERT_NE(vm, nullptr);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return vm->controller() != nullptr; }, 10000));
  ui::TabController* tabs = vm->controller();
  EXPECT_EQ(tabs, page()->ordersAndPositions()->controller());
  EXPECT_EQ(tabs->index(), 0);  // opens on the stock positions
  struct Row {
    const char* name;
    int before;
    QVariant index;
    int after;
  };
  const Row rows[] = {
      {"positions, index 1", 0, 1, 1},
      {"stock orders showing: nothing", 1, 3, 1},
      {"fund positions, index as text", 2, QStringLiteral("1"), 1},
      {"fund orders, index as a number", 3, 2.0, 2},
      {"not a number: nothing", 0, QStringLiteral("x"), 0},
      {"no index: nothing", 2, QVariant(), 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    tabs->setIndex(row.before);
    QVariantMap arguments;
    if (row.index.isValid()) arguments.insert(QStringLiteral("index"), row.index);
    vm->switchTab(arguments);
    EXPECT_EQ(tabs->index(), row.after);
  }
}

TEST_F(TradePageTest, HotKeysActOnlyWhileThePageShows) {
  auto* hotKeys = qobject_cast<hot_keys::HotKeyWidget*>(container->hotKeys());
  ASSERT_NE(hotKeys, nullptr);
  EXPECT_TRUE(hotKeys->hotKeysEnabled());
  EXPECT_TRUE(page()->orderEntry()->params().isVisible);
  EXPECT_TRUE(page()->chartColumn()->chart()->options().hotKeyEnable);
  container->hide();  // another side-bar page shows
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !hotKeys->hotKeysEnabled(); }, 10000));
  EXPECT_FALSE(page()->pageVisible());
  EXPECT_FALSE(page()->orderEntry()->params().isVisible);
  EXPECT_FALSE(page()->chartColumn()->chart()->options().hotKeyEnable);
  container->show();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return hotKeys->hotKeysEnabled() && page()->pageVisible(); }, 10000));
}

TEST_F(TradePageTest, TheRefreshButtonsShowOnlyWhileTheMouseIsOverTheirColumn) {
  TradeHandicapColumn* book = page()->handicapColumn();
  TradeChartColumn* chart = page()->chartColumn();
  EXPECT_FALSE(book->header()->refreshButton()->isVisible());
  QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
  QCoreApplication::sendEvent(book, &enter);
  EXPECT_TRUE(book->header()->refreshButton()->isVisible());
  EXPECT_FALSE(chart->header()->refreshButton()->isVisible());
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(book, &leave);
  EXPECT_FALSE(book->header()->refreshButton()->isVisible());
}

}  // namespace
}  // namespace qorvi::module::main

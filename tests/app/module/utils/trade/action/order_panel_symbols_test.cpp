// What the order panel places for the security it trades: the US
// trading-session row whenever that security is a US one (also after the
// panel started on a Hong Kong one), with the chosen session in the order;
// the grey-market search in the grey modes, read-only when modifying.
#include "order_panel_fixture.h"
#include "app/module/utils/trade/grey_market/trade_page_grey_search.h"
#include "app/module/utils/trade/search/trade_page_search_container.h"
#include "app/module/utils/trade/widgets/trade_page_asset_panel.h"
#include "app/module/utils/trade/widgets/trade_row_item.h"
#include "app/module/utils/trade/widgets/us_trading_session_selector.h"

#include <QLineEdit>
#include <QTest>

namespace qorvi::module::trade {
namespace {

class OrderPanelSymbols : public OrderPanelSim {
protected:
  // The host hands the panel another security, as a watchlist click does;
  // its load is done once the security's lot size is in.
  TradeAction* switchTo(const QString& symbol, double lot) {
    TradeActionContainer::Params p = container->params();
    p.assetId = symbol;
    container->setParams(std::move(p));
    TradeAction* panel = container->panel();
    EXPECT_TRUE(qorvi::test::waitUntil(
        [&] { return panel->newAssetId.compare(symbol, Qt::CaseInsensitive) == 0 && panel->lotSize == lot; }, 8000))
        << panel->newAssetId.toStdString() << " lot " << panel->lotSize;
    settle(100);
    return panel;
  }
};

TEST_F(OrderPanelSymbols, APanelStartedInHongKongOffersTheSessionRowForAUsSecurityAndSendsTheChoice) {
  TradeAction* panel = open(QStringLiteral("00700.HK"));
  EXPECT_EQ(panel->assetPanel()->sessionRow(), nullptr);

  panel = switchTo(QStringLiteral("AAPL.US"), 1);
  TradeRowItem* row = panel->assetPanel()->sessionRow();
  ASSERT_NE(row, nullptr) << "no session row for a US security";
  EXPECT_TRUE(row->isVisible());
  EXPECT_EQ(panel->height(), TradeAction::kUsHeight);
  auto* selector = row->findChild<UsTradingSessionSelector*>();
  ASSERT_NE(selector, nullptr);
  EXPECT_EQ(selector->shown(), core::UsTradingSession::preMarketAndRegularTradingHourAndAfterMarketHour);
  // Regular hours, as the row's menu chooses them (the real-window test clicks it).
  container->viewModel()->updateUsTradingSession(core::UsTradingSession::regularTradingHour);
  EXPECT_EQ(container->viewModel()->tradingSession(), core::UsTradingSession::regularTradingHour);

  enter(QStringLiteral("185.5"), QStringLiteral("3"));
  settle(100);
  routes->clearOrderPosts();
  panel->startTrade(false);
  // The account's dollars are few: the cash warning comes first.
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return confirmations() == 1 || !tipText().isEmpty(); }, 5000));
  if (confirmations() == 0) pressOk();
  confirm();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return routes->orderPosts(kNewOrder) == 1; }, 5000));
  const Json body = lastBody(kNewOrder);
  EXPECT_EQ(body.value("stockCode", std::string()), "AAPL.US") << body.dump();
  EXPECT_EQ(body.value("tradingSessionId", std::string()), "0") << body.dump();
  finishRun();

  // Another market takes the row away; a US security again starts on all hours.
  panel = switchTo(QStringLiteral("00005.HK"), 400);
  EXPECT_EQ(panel->assetPanel()->sessionRow(), nullptr);
  EXPECT_EQ(panel->height(), TradeAction::kHeight);
  panel = switchTo(QStringLiteral("TSLA.US"), 1);
  ASSERT_NE(panel->assetPanel()->sessionRow(), nullptr);
  selector = panel->assetPanel()->sessionRow()->findChild<UsTradingSessionSelector*>();
  ASSERT_NE(selector, nullptr);
  EXPECT_EQ(selector->shown(), core::UsTradingSession::preMarketAndRegularTradingHourAndAfterMarketHour);
}

// A price and a quantity typed while the new security still loads are the
// user's: the load's last price and lot do not write over them. A load left
// alone fills both.
TEST_F(OrderPanelSymbols, APriceAndQuantityTypedWhileTheSecurityLoadsAreKept) {
  TradeAction* panel = open(QStringLiteral("00700.HK"));
  // The security's lot size comes first in its load: held, it keeps the load open.
  const QString lotPath = QStringLiteral("/account/iboss/master/product");
  sim->script(lotPath, sim::ScriptedReply{.match = [](const sim::RecordedRequest& r) {
                                              return r.json().value_or(Json()).dump().find("00005") != std::string::npos;
                                            },
                                            .delayMs = 1500,
                                            .times = -1});
  const qsizetype asked = sim->requests(lotPath).size();
  TradeActionContainer::Params p = container->params();
  p.assetId = QStringLiteral("00005.HK");
  container->setParams(std::move(p));
  panel = container->panel();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return sim->requests(lotPath).size() > asked; }, 8000));
  ASSERT_NE(panel->lotSize, 400) << "the load ended before the typing";
  TradePageAssetPanel* fields = panel->assetPanel();
  fields->priceField()->selectAll();
  QTest::keyClicks(fields->priceField(), QStringLiteral("61.25"));
  fields->amountField()->selectAll();
  QTest::keyClicks(fields->amountField(), QStringLiteral("800"));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return panel->lotSize == 400 && container->viewModel()->orderTypesReady; }, 8000));
  settle(200);
  EXPECT_EQ(container->viewModel()->priceController.text(), QStringLiteral("61.25"));
  EXPECT_EQ(container->viewModel()->amountController.text(), QStringLiteral("800"));
  EXPECT_EQ(panel->price, 61.25);
  EXPECT_EQ(panel->quantity, 800);

  // Untouched, the next load puts its own price and one lot in place.
  panel = switchTo(QStringLiteral("00700.HK"), 100);
  EXPECT_NE(container->viewModel()->priceController.text(), QStringLiteral("61.25"));
  EXPECT_EQ(container->viewModel()->amountController.text(), QStringLiteral("100"));
}

TEST_F(OrderPanelSymbols, TheGreyModesSearchTodaysGreyListReadOnlyWhenModifying) {
  for (const auto mode : {core::TradePageMode::greyMarket, core::TradePageMode::greyMarketModify}) {
    SCOPED_TRACE(int(mode));
    TradeActionContainer::Params p;
    p.assetId = QStringLiteral("02590.HK");
    p.tradePageMode = mode;
    if (mode == core::TradePageMode::greyMarketModify) {
      providers::TradeOrder order;
      order.orderId = QStringLiteral("G1");
      order.orderQty = 100;
      order.orderPrice = 17.3;
      order.orderSide = QStringLiteral("Buy");
      order.orderType = QStringLiteral("G");
      p.orderData = order;
    }
    container = new TradeActionContainer(std::move(p), home);
    home->layout()->addWidget(container);
    container->show();
    settle(100);
    TradeAction* panel = container->panel();
    ASSERT_NE(panel->greySearch(), nullptr) << "the grey modes have the grey-market search";
    EXPECT_EQ(panel->searchContainer(), nullptr);
    EXPECT_EQ(panel->findChild<TradePageSearchContainer*>(), nullptr);
    const bool modify = mode == core::TradePageMode::greyMarketModify;
    EXPECT_EQ(panel->greySearch()->field() == nullptr, modify);
    EXPECT_EQ(panel->symbolField(), panel->greySearch()->field());
    EXPECT_EQ(panel->greySearch()->assetId().compare(QStringLiteral("02590.HK"), Qt::CaseInsensitive), 0);
    delete container;
    container = nullptr;
    settle(100);
  }
}

}  // namespace
}  // namespace qorvi::module::trade

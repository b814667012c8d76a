// The order panel's own requests against the simulated broker: purchasing
// power written into the trading state's entry, the PTP flag of US symbols
// (an answer for a symbol the panel left is dropped), lot sizes from the
// product master, the market-order poll that runs only while the panel
// is on screen, and the quick-quantity row that follows the price in place.
#include "order_panel_fixture.h"
#include "app/module/utils/trade/action/buy_quick_amount_row.h"
#include "app/module/utils/trade/action/quick_amount_view_model.h"
#include "app/module/utils/trade/action/sell_quick_amount_row.h"
#include "app/module/utils/trade/widgets/trade_page_asset_panel.h"
#include "async/blocking_wait.h"

#include <QPointer>

#include <gtest/gtest.h>

namespace qorvi::module::trade {
namespace {

const QString kPower = QString::fromLatin1(sim::kPurchasingPowerLimitPath);
const QString kPtp = QString::fromLatin1(sim::kCheckHitPtpListPath);

TEST_F(OrderPanelSim, PurchasingPowerIsWrittenIntoTheAccountsEntry) {
  TradeActionViewModel vm(QStringLiteral("00700.HK"), core::TradePageMode::normal);
  book->setCash(QStringLiteral("A1"), QStringLiteral("HKD"), 123'456.5);
  sim->clearRequests();
  async::blockingWait(vm.fetchPurchasingPowerLimit());
  const auto sent = sim->requests(kPower);
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(json::qstr(Json::parse(sent[0].body.toStdString()).at("currency")), QStringLiteral("HKD"));
  EXPECT_FALSE(sent[0].header("Trade-Session").isEmpty());
  const providers::TradeInfo& info =
      TradeManager::shared().getTradeInfoByAccountNo(QStringLiteral("A1"), core::CurrencyType::HKD);
  const Json expected = book->mainAssets(QStringLiteral("A1"), QStringLiteral("HKD"));
  EXPECT_DOUBLE_EQ(info.mainAssets.purchasingPower, expected.at("purchasingPower").get<double>());
  EXPECT_DOUBLE_EQ(info.mainAssets.ledgerBalance, expected.at("ledgerBalance").get<double>());
  // A refusal changes nothing and says nothing.
  toasts.clear();
  sim->route(sim::Service::trade, kPower,
             [](const sim::RecordedRequest&) { return sim::HttpReply::failure(QStringLiteral("30001"), QStringLiteral("x")); });
  async::blockingWait(vm.fetchPurchasingPowerLimit());
  EXPECT_DOUBLE_EQ(info.mainAssets.purchasingPower, expected.at("purchasingPower").get<double>());
  EXPECT_TRUE(toasts.empty());
}

TEST_F(OrderPanelSim, PtpFlagOnlyForTheSymbolStillShown) {
  TradeActionViewModel vm(QStringLiteral("MULN.US"), core::TradePageMode::normal);
  async::blockingWait(vm.checkIsInPTPList(QStringLiteral("MULN.US")));
  EXPECT_TRUE(vm.isInPTPList);
  vm.updateAssetId(QStringLiteral("AAPL.US"), false);
  async::blockingWait(vm.checkIsInPTPList(QStringLiteral("AAPL.US")));
  EXPECT_FALSE(vm.isInPTPList);
  // The panel moves on while the answer for MULN is under way.
  vm.updateAssetId(QStringLiteral("MULN.US"), false);
  sim->route(sim::Service::trade, kPtp, [](const sim::RecordedRequest&) {
    return sim::HttpReply::success(Json{{"checkHitPtpStatus", true}}).after(300);
  });
  auto late = qorvi::test::start(vm.checkIsInPTPList(QStringLiteral("BABA.US")));
  vm.updateAssetId(QStringLiteral("AAPL.US"), false);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return late->done; }, 5000));
  EXPECT_FALSE(vm.isInPTPList);
  // Hong Kong symbols ask nothing.
  TradeActionViewModel hk(QStringLiteral("00700.HK"), core::TradePageMode::normal);
  const int before = sim->hits(kPtp);
  async::blockingWait(hk.checkIsInPTPList(QStringLiteral("00700.HK")));
  EXPECT_EQ(sim->hits(kPtp), before);
}

TEST_F(OrderPanelSim, LotSizesComeFromTheProductMaster) {
  TradeActionViewModel vm(QStringLiteral("00700.HK"), core::TradePageMode::normal);
  async::blockingWait(vm.requestLotSize(QStringLiteral("00005.HK")));
  EXPECT_EQ(vm.lotSize(QStringLiteral("00005.HK")), 400);
  async::blockingWait(vm.requestLotSize(QStringLiteral("02382.HK")));
  EXPECT_TRUE(vm.lotSizes.contains(QStringLiteral("02382.HK")));
  EXPECT_EQ(vm.lotSize(QStringLiteral("02382.HK")), std::nullopt);
}

TEST_F(OrderPanelSim, MarketOrderPollRunsOnlyWhileThePanelIsOnScreen) {
  TradeAction* panel = open(QStringLiteral("00700.HK"));
  TradeActionViewModel* vm = container->viewModel();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return vm->isPanelVisible(); }, 3000));
  sim->clearRequests();
  vm->setCurrentOrderType(tables::OrderType::MO);
  // One poll at once, then one 3 s after it completed.
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return sim->hits(kPower) == 1; }, 2000));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return sim->hits(kPower) == 2; }, 5000));
  // Another side-bar page covers the panel: no polls while hidden.
  container->hide();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !vm->isPanelVisible(); }, 3000));
  const int hidden = sim->hits(kPower);
  settle(3600);
  EXPECT_EQ(sim->hits(kPower), hidden);
  EXPECT_FALSE(vm->isPolling());
  // Back on screen: a poll at once.
  container->show();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return sim->hits(kPower) == hidden + 1; }, 2000));
  (void)panel;
}

// A new price gives the same row its new figures; the other side's row is a new one.
TEST_F(OrderPanelSim, APriceChangeUpdatesTheQuickQuantityRowInPlace) {
  TradeAction* panel = open(QStringLiteral("00700.HK"));
  // The row of the symbol's own view model (a load makes a new one).
  controller->onCurrentPriceChange(320.0);
  settle(50);
  QuickAmountViewModel* vm = container->viewModel()->quickAmountVm();
  ASSERT_NE(vm, nullptr);
  const QPointer<BuyQuickAmountRow> row = qobject_cast<BuyQuickAmountRow*>(panel->assetPanel()->quickAmountRow());
  ASSERT_NE(row, nullptr);
  const QPointer<QuickAmountWidget> cash = row->cashLine();
  const QuickAmount whole{QuickAmountType::cashCanBuy, 1};
  const QuickAmount wholeMax{QuickAmountType::maxCanBuy, 1};
  for (double price : {320.2, 12.5, 640.0}) {
    SCOPED_TRACE(price);
    controller->onCurrentPriceChange(price);
    settle(50);
    ASSERT_FALSE(row.isNull());
    EXPECT_EQ(panel->assetPanel()->quickAmountRow(), row.data());
    EXPECT_EQ(row->cashLine(), cash.data());
    EXPECT_EQ(row->cashLine()->quantityText(), vm->calcCashToBuy(whole, 100, price));
    EXPECT_EQ(row->maxLine()->quantityText(), vm->calcMaxToBuy(wholeMax, 100, price));
  }
  // A quick amount chosen now is worked out at the new price.
  QTest::mouseClick(row->cashLine(), Qt::LeftButton, {}, row->cashLine()->buttonRect(2).center().toPoint());
  settle(50);
  EXPECT_DOUBLE_EQ(double(panel->quantity), vm->calcCashToBuyAmount(QuickAmount{QuickAmountType::cashCanBuy, 2}, 100, 640.0));
  container->viewModel()->directionVm().setDirection(core::TradeBuySellDirection::sell);
  settle(50);
  EXPECT_TRUE(row.isNull());
  EXPECT_NE(qobject_cast<SellQuickAmountRow*>(panel->assetPanel()->quickAmountRow()), nullptr);
}

}  // namespace
}  // namespace qorvi::module::trade

// The order panel's own requests against the simulated broker: purchasing
// power written into the trading state's entry, the PTP flag of US symbols
// (an answer for a symbol the panel left is dropped), lot sizes from the
// product master, the market-order poll that runs only while the panel
// is on screen, the quick-quantity row that follows the price and the view
// model in place, and the symbol field's place in the panel's Tab order.
#include "order_panel_fixture.h"
#include "app/module/utils/trade/action/buy_quick_amount_row.h"
#include "app/module/utils/trade/action/quick_amount_view_model.h"
#include "app/module/utils/trade/action/sell_quick_amount_row.h"
#include "app/module/utils/trade/action/trade_direction_row.h"
#include "app/module/utils/trade/search/trade_page_search.h"
#include "app/module/utils/trade/widgets/trade_number_field.h"
#include "app/module/utils/trade/widgets/trade_page_asset_panel.h"
#include "async/blocking_wait.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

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

// A load replaces the quick-amount view model before the price moves (or
// when it does not move at all): the row takes the new one at once, in place,
// so its figures, the quantity a button sets and the highlight it draws are
// those of the symbol now shown.
TEST_F(OrderPanelSim, AReplacedQuickAmountModelReachesTheRowAtOnce) {
  sim::TradeBook::Holding held;
  held.assetCode = QStringLiteral("00700.HK");
  held.stockCode = QStringLiteral("00700.HK");
  held.stockName = QStringLiteral("腾讯控股");
  held.qty = 1200;
  held.avgPrice = 300;
  held.close = 320;
  book->setHolding(QStringLiteral("A1"), held);
  pastTheThrottle();
  reloadTradingState();
  ASSERT_TRUE(qorvi::test::waitUntil([] {
    return QuickAmountViewModel::currentAccountFigures(QStringLiteral("00700.HK")).assetQuantity == 1200;
  }, 8000));
  TradeAction* panel = open(QStringLiteral("00700.HK"));
  TradeActionViewModel* vm = container->viewModel();
  vm->directionVm().setDirection(core::TradeBuySellDirection::sell);
  settle(50);
  const QPointer<SellQuickAmountRow> row = qobject_cast<SellQuickAmountRow*>(panel->assetPanel()->quickAmountRow());
  ASSERT_FALSE(row.isNull());
  EXPECT_EQ(row->positionLine()->quantityText(), QStringLiteral("1,200"));

  // Another symbol's model at the same price and lot: nothing held there.
  vm->updateAssetId(QStringLiteral("00005.HK"), false);
  ASSERT_FALSE(row.isNull());
  EXPECT_EQ(panel->assetPanel()->quickAmountRow(), row.data());
  EXPECT_EQ(row->viewModel(), vm->quickAmountVm());
  EXPECT_EQ(row->positionLine()->quantityText(), QStringLiteral("0"));
  EXPECT_FALSE(row->positionLine()->isButtonEnabled(1));

  // And back: a button sets half of what is held now, drawn selected by the
  // current model, whose highlight the panel clears.
  vm->updateAssetId(QStringLiteral("00700.HK"), false);
  ASSERT_FALSE(row.isNull());
  EXPECT_EQ(row->positionLine()->quantityText(), QStringLiteral("1,200"));
  QTest::mouseClick(row->positionLine(), Qt::LeftButton, {}, row->positionLine()->buttonRect(2).center().toPoint());
  settle(50);
  EXPECT_DOUBLE_EQ(double(panel->quantity),
                   vm->quickAmountVm()->calcPositionToSell({QuickAmountType::positionCanSell, 2}, panel->lotSize));
  EXPECT_GT(panel->quantity, 0);
  EXPECT_TRUE(row->positionLine()->isButtonSelected(2));
  vm->entrySource()->clearQuickAmountHighlight();
  EXPECT_FALSE(row->positionLine()->isButtonSelected(2));

  // The holding grows at the broker: the trading state's reload reaches the
  // same row at an unchanged price.
  held.qty = 1500;
  book->setHolding(QStringLiteral("A1"), held);
  pastTheThrottle();
  reloadTradingState();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return row && row->positionLine()->quantityText() == QStringLiteral("1,500"); }, 8000));
  EXPECT_EQ(panel->assetPanel()->quickAmountRow(), row.data());
}

// The symbol field is the first stop of the panel's Tab order: Tab moves on
// to the next stop (the focus loss completes the code, and closes a list
// that shows), Shift+Tab comes back.
TEST_F(OrderPanelSim, TabFromTheSymbolFieldMovesThroughThePanelsOrder) {
  TradeAction* panel = open(QStringLiteral("00700.HK"));
  QLineEdit* symbol = panel->symbolField();
  ASSERT_NE(symbol, nullptr);
  auto* search = panel->findChild<TradePageSearch*>();
  ASSERT_NE(search, nullptr);
  QWidget* price = panel->assetPanel()->priceField();
  QApplication::setActiveWindow(symbol->window());
  symbol->setFocus(Qt::OtherFocusReason);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return symbol->hasFocus(); }, 2000));
  symbol->selectAll();
  QTest::keyClicks(symbol, QStringLiteral("00005"));

  // The next stop is the buy side while the side row shows, else the price.
  const auto focusOrder = [] {
    QWidget* w = QApplication::focusWidget();
    return w ? w->property("focusOrder").toInt() : -1;
  };
  const int next = panel->findChild<TradeDirectionRow*>() && panel->findChild<TradeDirectionRow*>()->isVisible()
                       ? TradeDirectionRow::kBuyFocusOrder
                       : price->property("focusOrder").toInt();
  ASSERT_GT(next, 1);
  QTest::keyClick(symbol, Qt::Key_Tab);
  EXPECT_FALSE(search->listShown());
  EXPECT_FALSE(symbol->hasFocus());
  EXPECT_EQ(focusOrder(), next);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return panel->newAssetId == QStringLiteral("00005.HK"); }, 5000));

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_TRUE(symbol->hasFocus());
  QTest::keyClick(symbol, Qt::Key_Tab);
  EXPECT_EQ(focusOrder(), next);
}

// Focus leaves the symbol field while the panel, or the active window it is
// in, is destroyed: the panel builds nothing under widgets on their way out.
TEST_F(OrderPanelSim, DestroyingThePanelOrItsActiveWindowWithFocusInTheSymbolField) {
  for (const bool wholeWindow : {true, false}) {
    SCOPED_TRACE(wholeWindow ? "window" : "panel");
    auto* top = new QWidget;
    top->resize(420, 700);
    auto* column = new QVBoxLayout(top);
    TradeActionController own;
    TradeActionContainer::Params p;
    p.assetId = QStringLiteral("00700.HK");
    p.controller = &own;
    auto* panelHost = new TradeActionContainer(std::move(p), top);
    column->addWidget(panelHost);
    top->show();
    top->activateWindow();
    QApplication::setActiveWindow(top);
    ASSERT_TRUE(QTest::qWaitForWindowActive(top, 5000));
    TradeAction* panel = panelHost->panel();
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return panel->quantity > 0; }, 8000));
    QLineEdit* symbol = panel->symbolField();
    ASSERT_NE(symbol, nullptr);
    symbol->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return symbol->hasFocus(); }, 2000));
    // A code typed: the focus loss would complete it and load it.
    QTest::keyClicks(symbol, QStringLiteral("00005"));
    QPointer<QWidget> guard(top);
    if (wholeWindow) {
      delete top;
    } else {
      delete panelHost;
      EXPECT_EQ(top->findChild<TradeAction*>(), nullptr);
      delete top;
    }
    settle(200);
    EXPECT_TRUE(guard.isNull());
  }
}

}  // namespace
}  // namespace qorvi::module::trade

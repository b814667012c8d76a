// The order-entry panel in the signed-in shell (shell_x11_fixture.h), with a
// demo cash account signed in for trading, everything driven through xdotool:
// the side bar's "trade" key shows the trade page with the panel for the
// current security; a typed code of another security picked from the list
// becomes the screen's security, so the panel, the order-book column and the
// chart all show it; a click on the best ask of the order book fills the
// price; a double
// click on Buy and Enter on the confirmation place one order, which the
// stock orders below list; the row's "改单" puts a panel in modify mode for
// it and one modification goes out; the row's "撤单" and Enter send one cancellation;
// an order whose answer is lost shows the unknown outcome, reloads today's
// orders and is never sent again, and the next Buy (Enter on the button)
// asks anew.
//
// A panel in modify mode over the chart column stands in for the modify window.
#include "trade_page_shell_fixture.h"
#include "app/module/main/pages/desktop_main_layout/indexed_stack_body.h"
#include "app/module/main/pages/desktop_main_layout/side_bar/side_bar.h"
#include "app/module/main/pages/trade/index/trade_page.h"
#include "app/module/main/pages/trade/index/trade_page_columns.h"
#include "app/module/main/pages/trade/index/trade_page_container.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/handicap/handicap_level.h"
#include "app/module/utils/kline/kline.h"
#include "app/module/utils/handicap/handicap_level_profile_adapter.h"
#include "app/module/utils/tables/trade_order_and_position/trade_order_position.h"
#include "app/module/utils/trade/handicap/trade_page_handicap.h"
#include "app/module/utils/trade/handicap/trade_page_handicap_container.h"
#include "app/module/utils/tables/table/rank_list.h"
#include "app/module/utils/tables/trade_order_list/trade_order_card.h"
#include "app/module/utils/tables/trade_order_list/trade_order_container.h"
#include "app/module/utils/tables/trade_order_list/trade_order_view_model.h"
#include "app/module/utils/trade/action/submit_row.h"
#include "app/module/utils/trade/action/trade_action.h"
#include "app/module/utils/trade/action/trade_action_container.h"
#include "app/module/utils/trade/action/trade_action_controller.h"
#include "app/module/utils/trade/search/trade_page_search.h"
#include "app/module/utils/trade/search/trade_page_search_view_model.h"
#include "app/module/utils/trade/widgets/trade_button.h"
#include "app/module/utils/trade/widgets/trade_number_field.h"
#include "app/module/utils/trade/widgets/trade_page_asset_panel.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/providers/trade_manager.h"
#include "app/widgets/table/grid_view.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "simulator/demo_trade_seed.h"
#include "simulator/order_panel_routes.h"
#include "simulator/quote_rule_routes.h"
#include "simulator/trade_routes.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qorvi::module::main {
namespace {

using providers::TradeManager;
using providers::TradeOrder;
using qorvi::test::waitUntil;
using qorvi::test::xdotool;
using trade::TradeAction;
using trade::TradeActionContainer;
using trade::TradeActionController;

const QString kNewOrder = QString::fromLatin1(sim::kNewOrderPath);
const QString kModify = QString::fromLatin1(sim::kModifyOrderPath);
const QString kCancel = QString::fromLatin1(sim::kCancelOrderPath);
const QString kLoadOrder = QString::fromLatin1(sim::kLoadOrderPath);

// The modify window's stand-in: a panel in modify mode for the order, over
// the trade page's chart column.
class ModifyStandIn final {
public:
  static void open(const QString& symbol, const TradeOrder& order) {
    TradePage* page = shownPage();
    if (page == nullptr) return;
    close();
    controller = std::make_unique<TradeActionController>();
    panel = new TradeActionContainer({.assetId = symbol,
                                      .tradePageMode = core::TradePageMode::modify,
                                      .orderData = order,
                                      .controller = controller.get()},
                                     page->tradingArea());
    const QRect chart = page->chartColumn()->geometry();
    panel->setGeometry(chart.x(), 0, 380, page->tradingArea()->height());
    panel->show();
    panel->raise();
  }
  static void close() {
    delete panel.data();
    panel = nullptr;
  }
  static TradePage* shownPage() {
    auto* body = qorvi::test::MainWindowApp::view().findChild<IndexedStackBody*>();
    auto* container = body ? qobject_cast<TradePageContainer*>(body->builtPage(QStringLiteral("trade"))) : nullptr;
    return container ? container->page() : nullptr;
  }

  static inline std::unique_ptr<TradeActionController> controller;
  static inline QPointer<TradeActionContainer> panel;
};

class OrderEntryShellX11Test : public test::TradePageShellFixture {
protected:
  static void SetUpTestSuite() {
    startTradeShell(QORVI_BINARY, QORVI_PROBE_LIBRARY);
    if (!started()) return;
    providers::AccountManager& accounts = providers::AccountManager::shared();
    ASSERT_TRUE(waitUntil([&] { return accounts.getAccount(kAccount) != nullptr; },
                          qorvi::test::MainWindowApp::kStartTimeoutMs));
    ASSERT_TRUE(window::wtest::await(accounts.login(kAccount, QStringLiteral("pw-") + kAccount)).isSuccess());
    ASSERT_TRUE(waitUntil(
        [] { return TradeManager::shared().getCurrentAccountTradeInfo().mainAssets.purchasingPower > 1e6; }, 20000));
    // The modify window's stand-in: the host page's modify panel.
    tables::TradeOrderViewModel::setOpeners(
        {.modify = [](const QString& symbol, const TradeOrder& order, bool) { ModifyStandIn::open(symbol, order); }});
  }
  static void TearDownTestSuite() {
    tables::TradeOrderViewModel::setOpeners({});
    ModifyStandIn::close();
    ModifyStandIn::controller.reset();
    stopShell();
  }

  [[nodiscard]] static int posts(const QString& path) { return routes->orderPosts(path); }
  [[nodiscard]] static QString lastOrderId() {
    const auto& orders = book->account(kAccount).todayOrders;
    return orders.isEmpty() ? QString() : json::qstr(orders.last()["orderId"]);
  }

};

TEST_F(OrderEntryShellX11Test, OrdersPlacedModifiedCancelledAndAnUnknownOutcomeThroughTheTradePage) {
  ASSERT_NO_FATAL_FAILURE(focusMainWindow());
  ASSERT_NO_FATAL_FAILURE(openTradePage());
  const l10n::L10n t = l10n::L10n::of(nullptr);

  // The screen starts on Tencent; "00005" typed into the symbol field lists
  // HSBC, and the pick makes it the screen's security: the panel, the order
  // book and the chart all show it.
  ASSERT_TRUE(waitUntil([] { return panel()->newAssetId.compare(QStringLiteral("00700.HK"), Qt::CaseInsensitive) == 0; },
                        kWaitMs));
  ASSERT_NO_FATAL_FAILURE(pickFromList(QStringLiteral("00005"), QStringLiteral("00005.HK")));
  ASSERT_TRUE(waitUntil([] { return panel()->newAssetId.compare(QStringLiteral("00005.HK"), Qt::CaseInsensitive) == 0; },
                        kWaitMs));
  EXPECT_EQ(CurrentStockManager::instance().symbol().compare(QStringLiteral("00005.HK"), Qt::CaseInsensitive), 0)
      << CurrentStockManager::instance().symbol().toStdString();
  // The quantity and the order types stay from the security before; the
  // price field, emptied when the new security's load starts, gets its last
  // price when the load ends. A click or a typed price before that is lost.
  ASSERT_TRUE(waitUntil(
      [] { return panel()->price > 0 && panel()->quantity > 0 && page()->orderEntry()->viewModel()->orderTypesReady; },
      kWaitMs));
  ASSERT_TRUE(key(QStringLiteral("Tab")));
  settle(300);
  EXPECT_EQ(page()->chartColumn()->chart()->assetId().compare(QStringLiteral("00005.HK"), Qt::CaseInsensitive), 0)
      << page()->chartColumn()->chart()->assetId().toStdString();

  // The order-book column shows the same security; a click on the best ask
  // puts its price into the price field.
  handicap::HandicapLevel* levels = nullptr;
  ASSERT_TRUE(waitUntil(
      [&] {
        trade::TradePageHandicapContainer* book = page()->handicap();
        levels = book && book->panel() && book->panel()->levelView() ? book->panel()->levelView()->level() : nullptr;
        const quote::OrderListElement* best = levels ? levels->entry(handicap::HandicapDirection::sell, 0) : nullptr;
        return best != nullptr && best->price.has_value();
      },
      kWaitMs));
  EXPECT_EQ(page()->handicap()->symbol().compare(QStringLiteral("00005.HK"), Qt::CaseInsensitive), 0);
  EXPECT_EQ(page()->handicapColumn()->symbol().compare(QStringLiteral("00005.HK"), Qt::CaseInsensitive), 0);
  table::GridView* asks = levels->askList();
  ASSERT_NE(asks, nullptr);
  const int bestRow = levels->rowsPerList() - 1;
  ASSERT_GE(asks->visibleRange().second, bestRow) << "the best ask is not in view";
  const double bestAsk = *levels->entry(handicap::HandicapDirection::sell, 0)->price;
  const QRectF bestBox = asks->rowRect(bestRow);
  clickOn(asks->viewport(), QPoint(int(bestBox.left() + bestBox.width() / 6), int(bestBox.center().y())));
  ASSERT_TRUE(waitUntil([&] { return std::abs(panel()->price - bestAsk) < 1e-9; }, kWaitMs))
      << panel()->price << " " << bestAsk;

  // Price and quantity typed; a double click on Buy, Enter on the confirmation.
  ASSERT_NO_FATAL_FAILURE(typeInto(panel()->assetPanel()->priceField(), QStringLiteral("62.35")));
  ASSERT_NO_FATAL_FAILURE(typeInto(panel()->assetPanel()->amountField(), QStringLiteral("800")));
  ASSERT_TRUE(waitUntil([] { return panel()->quantity == 800 && panel()->price == 62.35; }, 3000))
      << panel()->price << " " << panel()->quantity;
  routes->clearOrderPosts();
  trade::TradeButton* buy = panel()->submitRow()->button();
  ASSERT_TRUE(qorvi::test::clickWidget(buy, buy->rect().center(), 2));
  ASSERT_TRUE(waitUntil([] { return confirmations() == 1; }, kWaitMs));
  settle(400);
  EXPECT_EQ(confirmations(), 1);
  ASSERT_TRUE(key(QStringLiteral("Return")));
  ASSERT_TRUE(waitUntil([] { return posts(kNewOrder) == 1; }, kWaitMs));
  const QString placed = lastOrderId();
  ASSERT_FALSE(placed.isEmpty());
  ASSERT_TRUE(waitUntil([&] { return rowOf(placed) >= 0; }, kWaitMs)) << "today's orders never listed the order";
  ASSERT_TRUE(waitUntil([] { return !panel()->isSubmitting(); }, kWaitMs));
  settle(500);
  EXPECT_EQ(posts(kNewOrder), 1);
  const QByteArray sent = sim().requests(kNewOrder).last().body;
  EXPECT_TRUE(sent.contains("\"orderPrice\":62.35")) << sent.toStdString();
  EXPECT_TRUE(sent.contains("\"stockCode\":\"00005.HK\"")) << sent.toStdString();
  EXPECT_TRUE(sent.contains("\"orderQty\":800")) << sent.toStdString();

  // "改单" on its row: a panel in modify mode for the order; a new price, confirmed.
  ASSERT_NO_FATAL_FAILURE(clickChip(placed, 0));
  ASSERT_TRUE(waitUntil([] { return ModifyStandIn::panel && ModifyStandIn::panel->panel()->quantity == 800; }, kWaitMs))
      << (ModifyStandIn::panel ? ModifyStandIn::panel->panel()->quantity : -1);
  TradeAction* modify = ModifyStandIn::panel->panel();
  ASSERT_TRUE(waitUntil([&] { return modify->price == 62.35; }, kWaitMs)) << modify->price;
  ASSERT_NO_FATAL_FAILURE(typeInto(modify->assetPanel()->priceField(), QStringLiteral("62.4")));
  ASSERT_TRUE(waitUntil([&] { return modify->price == 62.4; }, 3000)) << modify->price;
  trade::TradeButton* change = modify->submitRow()->button();
  clickOn(change, change->rect().center());
  ASSERT_TRUE(waitUntil([] { return confirmations() == 1; }, kWaitMs));
  settle(300);
  ASSERT_TRUE(key(QStringLiteral("Return")));
  ASSERT_TRUE(waitUntil([] { return posts(kModify) == 1; }, kWaitMs));
  ASSERT_TRUE(waitUntil([&] { return !modify->isSubmitting(); }, kWaitMs));
  settle(500);
  EXPECT_EQ(posts(kModify), 1);
  EXPECT_EQ(posts(kNewOrder), 1);
  const Json changed = Json::parse(sim().requests(kModify).last().body.toStdString());
  EXPECT_EQ(json::qstr(changed.value("orderId", Json())), placed) << changed.dump();
  EXPECT_DOUBLE_EQ(changed.value("orderPrice", 0.0), 62.4) << changed.dump();
  ModifyStandIn::close();

  // "撤单" on its row and Enter: one cancellation.
  ASSERT_TRUE(waitUntil([&] { return rowOf(placed) >= 0; }, kWaitMs));
  settle(2500);  // the run's follow-up reload has landed
  ASSERT_NO_FATAL_FAILURE(clickChip(placed, 1));
  ASSERT_TRUE(waitUntil([] { return visibleNamed("pcPopTipsDialog") == 1; }, kWaitMs));
  settle(300);
  ASSERT_TRUE(key(QStringLiteral("Return")));
  ASSERT_TRUE(waitUntil([] { return posts(kCancel) == 1; }, kWaitMs));
  settle(800);
  EXPECT_EQ(posts(kCancel), 1);
  EXPECT_EQ(json::qstr(Json::parse(sim().requests(kCancel).last().body.toStdString()).value("orderId", Json())), placed);

  // The next order is accepted and its answer lost: the unknown outcome.
  routes->clearOrderPosts();
  book->script(kNewOrder, sim::OrderScript::acceptThenDrop());
  ASSERT_NO_FATAL_FAILURE(typeInto(panel()->assetPanel()->priceField(), QStringLiteral("62.35")));
  ASSERT_NO_FATAL_FAILURE(typeInto(panel()->assetPanel()->amountField(), QStringLiteral("1200")));
  ASSERT_TRUE(waitUntil([] { return panel()->quantity == 1200; }, 3000));
  const int loadsBefore = sim().hits(kLoadOrder);
  buy = panel()->submitRow()->button();
  clickOn(buy, buy->rect().center());
  ASSERT_TRUE(waitUntil([] { return confirmations() == 1; }, kWaitMs));
  settle(300);
  ASSERT_TRUE(key(QStringLiteral("Return")));
  ASSERT_TRUE(waitUntil([] { return visibleNamed("orderResultUnknown") == 1; }, kWaitMs));
  auto* unknown = view().findChild<QLabel*>(QStringLiteral("orderResultUnknown"));
  ASSERT_NE(unknown, nullptr);
  EXPECT_EQ(unknown->text(), t.tradePage_tips_order_result_unknown());
  EXPECT_GT(sim().hits(kLoadOrder), loadsBefore) << "today's orders were not asked for again";
  const QString lost = lastOrderId();
  ASSERT_TRUE(waitUntil([&] { return rowOf(lost) >= 0; }, kWaitMs)) << "today's orders never listed the order";
  // The values stay for the user to look at; nothing was sent again.
  EXPECT_EQ(panel()->quantity, 1200);
  settle(300);
  ASSERT_TRUE(key(QStringLiteral("Return")));
  ASSERT_TRUE(waitUntil([] { return visibleNamed("orderResultUnknown") == 0 && !panel()->isSubmitting(); }, kWaitMs));
  settle(500);
  EXPECT_EQ(posts(kNewOrder), 1);

  // A new Buy, by Enter on the button reached by Tab from the quantity,
  // asks for a new confirmation and sends one order.
  QWidget* amount = panel()->assetPanel()->amountField();
  clickOn(amount, amount->rect().center());
  ASSERT_TRUE(waitUntil([&] { return amount->hasFocus(); }, 3000));
  buy = panel()->submitRow()->button();
  ASSERT_TRUE(key(QStringLiteral("Tab")));
  ASSERT_TRUE(waitUntil([&] { return buy->hasFocus(); }, 3000)) << "Tab from the quantity did not reach Buy";
  ASSERT_TRUE(key(QStringLiteral("Return")));
  ASSERT_TRUE(waitUntil([] { return confirmations() == 1; }, kWaitMs));
  EXPECT_EQ(posts(kNewOrder), 1);
  settle(300);
  ASSERT_TRUE(key(QStringLiteral("Return")));
  ASSERT_TRUE(waitUntil([] { return posts(kNewOrder) == 2; }, kWaitMs));
  ASSERT_TRUE(waitUntil([] { return !panel()->isSubmitting(); }, kWaitMs));
  settle(500);
  EXPECT_EQ(posts(kNewOrder), 2);
}

}  // namespace
}  // namespace qorvi::module::main

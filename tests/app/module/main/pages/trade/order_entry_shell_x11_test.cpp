// The order-entry panel in the signed-in shell (shell_x11_fixture.h), with a
// demo cash account signed in for trading, everything driven through xdotool:
// the side bar's "trade" key shows the trade page with the panel for the
// current security; a typed code picked from the list loads the panel; a
// click on the best ask of the order-book column fills the price; a double
// click on Buy and Enter on the confirmation place one order, which the
// stock orders below list; the row's "改单" puts a panel in modify mode for
// it and one modification goes out; the row's "撤单" and Enter send one cancellation;
// an order whose answer is lost shows the unknown outcome, reloads today's
// orders and is never sent again, and the next Buy (Enter on the button)
// asks anew.
//
// A panel in modify mode over the chart column stands in for the modify window.
#include "../../shell_x11_fixture.h"
#include "app/module/main/pages/desktop_main_layout/indexed_stack_body.h"
#include "app/module/main/pages/desktop_main_layout/side_bar/side_bar.h"
#include "app/module/main/pages/trade/index/trade_page.h"
#include "app/module/main/pages/trade/index/trade_page_columns.h"
#include "app/module/main/pages/trade/index/trade_page_container.h"
#include "app/module/utils/handicap/handicap_level.h"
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

#include <X11/Xlib.h>

namespace qorvi::module::main {
namespace {

using providers::TradeManager;
using providers::TradeOrder;
using qorvi::test::waitUntil;
using qorvi::test::xdotool;
using trade::TradeAction;
using trade::TradeActionContainer;
using trade::TradeActionController;

const QString kAccount = QString::fromLatin1(sim::kDemoCashAccount);
const QString kNewOrder = QString::fromLatin1(sim::kNewOrderPath);
const QString kModify = QString::fromLatin1(sim::kModifyOrderPath);
const QString kCancel = QString::fromLatin1(sim::kCancelOrderPath);
const QString kLoadOrder = QString::fromLatin1(sim::kLoadOrderPath);
constexpr int kWaitMs = 15000;

// The modify window's stand-in: a panel in modify mode for the order, over
// the trade page's chart column.
class ModifyStandIn final {
public:
  static void open(const TradeOrder& order) {
    TradePage* page = shownPage();
    if (page == nullptr) return;
    close();
    controller = std::make_unique<TradeActionController>();
    panel = new TradeActionContainer({.assetId = order.stockCode.value_or(QString()),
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

class OrderEntryShellX11Test : public test::ShellX11Fixture {
protected:
  static void SetUpTestSuite() {
    startShell({QORVI_BINARY, QORVI_PROBE_LIBRARY, false, [](sim::Simulator& s, sim::UserBook& users) {
                  sim::UserBook::BookAccount account;
                  account.accountNo = kAccount;
                  account.password = QStringLiteral("pw-") + kAccount;
                  users.user(qorvi::test::MainWindowApp::kMobile)->accounts.append(account);
                  book = new sim::TradeBook();  // these live as long as the simulator
                  sim::seedDemoTradeBook(*book, s.universe());
                  book->setCash(kAccount, QStringLiteral("HKD"), 10'000'000);
                  routes = new sim::TradeRoutes(s, users, *book);
                  panelRoutes = new sim::OrderPanelRoutes(s, users, *book);
                  // Real-time Hong Kong quotes: the order book shows its levels.
                  rules = new sim::QuoteRuleBook(s);
                  const sim::QuoteRuleBook::Levels live{QStringLiteral("LV2"), QStringLiteral("LV1"), QString()};
                  rules->setRule(QStringLiteral("u42"), live, live);
                }});
    if (!started()) return;
    providers::AccountManager& accounts = providers::AccountManager::shared();
    ASSERT_TRUE(waitUntil([&] { return accounts.getAccount(kAccount) != nullptr; },
                          qorvi::test::MainWindowApp::kStartTimeoutMs));
    ASSERT_TRUE(window::wtest::await(accounts.login(kAccount, QStringLiteral("pw-") + kAccount)).isSuccess());
    ASSERT_TRUE(waitUntil(
        [] { return TradeManager::shared().getCurrentAccountTradeInfo().mainAssets.purchasingPower > 1e6; }, 20000));
    // The modify window's stand-in: the host page's modify panel.
    tables::TradeOrderViewModel::setOpeners(
        {.modify = [](const QString&, const TradeOrder& order, bool) { ModifyStandIn::open(order); }});
  }
  static void TearDownTestSuite() {
    tables::TradeOrderViewModel::setOpeners({});
    ModifyStandIn::close();
    ModifyStandIn::controller.reset();
    stopShell();
  }

  static TradePage* page() { return ModifyStandIn::shownPage(); }
  static TradeAction* panel() { return page() ? page()->orderEntry()->panel() : nullptr; }
  // Today's orders of the area below the trading row (built once its tab shows).
  static tables::TradeOrderContainer* todayOrders() {
    tables::TradeOrderPosition* area = page() ? page()->ordersAndPositions() : nullptr;
    tables::TradeStockOrderContainer* stock = area ? area->stockOrders() : nullptr;
    return stock ? stock->todayOrders() : nullptr;
  }
  static bool key(const QString& keys) { return xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60"), keys}); }
  static bool type(const QString& text) {
    return xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text});
  }
  static void settle(int ms) {
    QTest::qWait(ms);
    qorvi::test::drainEvents();
  }
  static QString rootWindowId() {
    ::Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return QString();
    const QString root = QString::number(DefaultRootWindow(display));
    XCloseDisplay(display);
    return root;
  }
  // The window manager's part: the window the user works in has the focus.
  // Away to the desktop first, so that the application hears of it anew.
  static void focusMainWindow() {
    ASSERT_TRUE(xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), rootWindowId()}));
    ASSERT_TRUE(waitUntil([] { return QGuiApplication::focusWindow() == nullptr; }, 3000));
    ASSERT_TRUE(xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), mainWindowId()}));
    ASSERT_TRUE(waitUntil([] { return view().window()->isActiveWindow(); }, 5000));
  }
  // Shows the trade page through a real click on the side bar's "trade".
  static void openTradePage() {
    auto* sideBar = view().findChild<SideBarContainer*>();
    ASSERT_NE(sideBar, nullptr);
    const int index = static_cast<int>(main_layout::MainLayoutNavigator::kBarKeys.indexOf(QStringLiteral("trade")));
    clickOn(&sideBar->tabs(), sideBar->tabs().tabRect(index).center());
    ASSERT_TRUE(waitUntil([] { return page() != nullptr && page()->isVisible() && panel() != nullptr; }, kWaitMs));
    EXPECT_EQ(main_layout::MainLayoutNavigator::shared().activeBarKey(), QStringLiteral("trade"));
  }
  // A real click into a number field, its text replaced by typing.
  static void typeInto(QWidget* field, const QString& text) {
    clickOn(field, field->rect().center());
    ASSERT_TRUE(waitUntil([&] { return field->hasFocus(); }, 3000));
    ASSERT_TRUE(key(QStringLiteral("ctrl+a")));
    ASSERT_TRUE(type(text));
    settle(200);
  }
  [[nodiscard]] static int visibleNamed(const char* name) {
    int n = 0;
    for (QWidget* w : view().findChildren<QWidget*>(QString::fromLatin1(name))) n += w->isVisible() ? 1 : 0;
    return n;
  }
  [[nodiscard]] static int confirmations() { return visibleNamed("orderConfirmRows"); }
  [[nodiscard]] static int posts(const QString& path) { return routes->orderPosts(path); }
  // Today's orders as the page's table shows them.
  [[nodiscard]] static int rowOf(const QString& orderId) {
    tables::TradeOrderViewModel* vm = todayOrders() ? todayOrders()->viewModel() : nullptr;
    if (vm == nullptr) return -1;
    for (int i = 0; i < vm->rowCount(); ++i) {
      if (vm->rows()[std::size_t(i)].orderId == orderId) return i;
    }
    return -1;
  }
  // Clicks chip `chip` (0 "改单", 1 "撤单") of the order's row.
  static void clickChip(const QString& orderId, int chip) {
    const int row = rowOf(orderId);
    ASSERT_GE(row, 0) << orderId.toStdString();
    table::GridView* grid = todayOrders()->card()->table()->view();
    // The wheel over the table brings the row into view, as the user scrolls.
    const QPoint middle = grid->viewport()->mapToGlobal(grid->viewport()->rect().center());
    for (int turn = 0; turn < 40 && grid->rowRect(row).bottom() > grid->viewport()->height(); ++turn) {
      ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QString::number(middle.x()), QString::number(middle.y()),
                           QStringLiteral("click"), QStringLiteral("5")}));
      settle(60);
    }
    ASSERT_LE(grid->rowRect(row).bottom(), grid->viewport()->height()) << "the row never came into view";
    const theme::Styles& styles = theme::AppTheme::of(grid).styles();
    const QRectF box =
        tables::RankList::chipRect(grid->cellRect(row, 0), chip, styles.rankList.cellPaddingH, styles);
    clickOn(grid->viewport(), box.center().toPoint());
  }
  [[nodiscard]] static QString lastOrderId() {
    const auto& orders = book->account(kAccount).todayOrders;
    return orders.isEmpty() ? QString() : json::qstr(orders.last()["orderId"]);
  }

  static inline sim::TradeBook* book = nullptr;
  static inline sim::TradeRoutes* routes = nullptr;
  static inline sim::OrderPanelRoutes* panelRoutes = nullptr;
  static inline sim::QuoteRuleBook* rules = nullptr;
};

TEST_F(OrderEntryShellX11Test, OrdersPlacedModifiedCancelledAndAnUnknownOutcomeThroughTheTradePage) {
  ASSERT_NO_FATAL_FAILURE(focusMainWindow());
  ASSERT_NO_FATAL_FAILURE(openTradePage());
  const l10n::L10n t = l10n::L10n::of(nullptr);

  // "700" typed into the symbol field lists Tencent; the pick loads the panel.
  auto* search = panel()->findChild<trade::TradePageSearch*>();
  ASSERT_NE(search, nullptr);
  clickOn(search, search->rect().center());
  ASSERT_TRUE(waitUntil([] { return panel()->symbolField() && panel()->symbolField()->hasFocus(); }, 3000));
  ASSERT_TRUE(type(QStringLiteral("700")));
  int hit = -1;
  ASSERT_TRUE(waitUntil(
      [&] {
        search = panel()->findChild<trade::TradePageSearch*>();
        if (search == nullptr || !search->listShown()) return false;
        const auto& rows = search->viewModel()->searchResultList();
        for (std::size_t i = 0; i < rows.size(); ++i) {
          if (rows[i].assetId.compare(QStringLiteral("00700.HK"), Qt::CaseInsensitive) == 0) hit = int(i);
        }
        return hit >= 0;
      },
      kWaitMs));
  settle(200);
  // The list card has an 18-px shadow margin around rows of 32.
  QWidget* list = search->list();
  ASSERT_NE(list, nullptr);
  clickOn(list, QPoint(18 + 60, 18 + hit * 32 + 16));
  ASSERT_TRUE(waitUntil([] { return panel()->newAssetId.compare(QStringLiteral("00700.HK"), Qt::CaseInsensitive) == 0; },
                        kWaitMs));
  ASSERT_TRUE(waitUntil([] { return panel()->quantity > 0 && page()->orderEntry()->viewModel()->orderTypesReady; }, kWaitMs));
  ASSERT_TRUE(key(QStringLiteral("Tab")));
  settle(300);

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
  EXPECT_EQ(page()->handicap()->symbol().compare(QStringLiteral("00700.HK"), Qt::CaseInsensitive), 0);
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
  ASSERT_NO_FATAL_FAILURE(typeInto(panel()->assetPanel()->priceField(), QStringLiteral("320.2")));
  ASSERT_NO_FATAL_FAILURE(typeInto(panel()->assetPanel()->amountField(), QStringLiteral("200")));
  ASSERT_TRUE(waitUntil([] { return panel()->quantity == 200 && panel()->price == 320.2; }, 3000))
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
  EXPECT_TRUE(sent.contains("\"orderPrice\":320.2")) << sent.toStdString();
  EXPECT_TRUE(sent.contains("\"orderQty\":200")) << sent.toStdString();

  // "改单" on its row: a panel in modify mode for the order; a new price, confirmed.
  ASSERT_NO_FATAL_FAILURE(clickChip(placed, 0));
  ASSERT_TRUE(waitUntil([] { return ModifyStandIn::panel && ModifyStandIn::panel->panel()->quantity == 200; }, kWaitMs))
      << (ModifyStandIn::panel ? ModifyStandIn::panel->panel()->quantity : -1);
  TradeAction* modify = ModifyStandIn::panel->panel();
  ASSERT_TRUE(waitUntil([&] { return modify->price == 320.2; }, kWaitMs)) << modify->price;
  ASSERT_NO_FATAL_FAILURE(typeInto(modify->assetPanel()->priceField(), QStringLiteral("320.4")));
  ASSERT_TRUE(waitUntil([&] { return modify->price == 320.4; }, 3000)) << modify->price;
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
  EXPECT_DOUBLE_EQ(changed.value("orderPrice", 0.0), 320.4) << changed.dump();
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
  ASSERT_NO_FATAL_FAILURE(typeInto(panel()->assetPanel()->priceField(), QStringLiteral("320.2")));
  ASSERT_NO_FATAL_FAILURE(typeInto(panel()->assetPanel()->amountField(), QStringLiteral("300")));
  ASSERT_TRUE(waitUntil([] { return panel()->quantity == 300; }, 3000));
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
  EXPECT_EQ(panel()->quantity, 300);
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

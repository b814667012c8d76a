// Today's order list page against the simulated broker's demo book: the
// filters on the page, the rows' cells, the action row per order, the cancel
// dialogue with its outcomes, and the quotes that follow the set of shown
// securities rather than every rebuild.
#include "order_list_page_fixture.h"
#include "../../../main/click_records.h"

#include "app/module/utils/trade/order_list/filter_drop_down.h"
#include "app/module/utils/trade/order_list/order_action_row.h"
#include "app/module/utils/trade/order_list/order_filter_strip.h"
#include "app/module/utils/trade/order_list/order_list_cell.h"
#include "app/module/utils/trade/order_list/status_filter.h"
#include "app/module/utils/trade/order_list/stock_filter.h"
#include "app/module/utils/trade/order_list/trade_order_list_page.h"
#include "app/module/utils/trade/table/order_loop_builder.h"
#include "app/widgets/button/qorv_button.h"
#include "app/widgets/chips/button_group.h"
#include "app/widgets/dialog/qorv_dialog_action.h"
#include "app_theme/order_list_style.h"
#include "app_theme/themes.h"
#include "simulator/demo_order_seed.h"
#include "support/pixel_count.h"

#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::trade::order_list {
namespace {

TEST_F(OrderListPageSim, SideAndStatusFiltersWithTheirTitles) {
  addOrder(QStringLiteral("X1"), QStringLiteral("00700.HK"), QStringLiteral("Buy"), QStringLiteral("IN MARKET"));
  addOrder(QStringLiteral("X2"), QStringLiteral("00700.HK"), QStringLiteral("Sell"), QStringLiteral("in_market"));
  addOrder(QStringLiteral("X3"), QStringLiteral("00700.HK"), QStringLiteral("Sell"), QStringLiteral("MARKET_CLOSE_CANCEL"));
  TradeOrderListPage* page = showPage();
  const int all = static_cast<int>(book->account("A1").todayOrders.size());
  EXPECT_EQ(shownIds(page).size(), all);
  EXPECT_EQ(page->filterTitles(), (QStringList{"订单状态", "指定代码"}));

  // "待成交": the demo orders on the exchange's book (listed, partly filled)
  // and the in-market ones in any case.
  chooseStatus(page, 0, 2);
  EXPECT_EQ(shownIds(page), (QStringList{"D0001", "D0002", "D0014", "D0015", "D0016", "D0017", "D0018", "X1", "X2"}));
  EXPECT_EQ(page->filterTitles()[0], "待成交");
  EXPECT_TRUE(page->filterHeader()->items()[0].active);
  EXPECT_FALSE(page->isFilterOpen());
  EXPECT_EQ(page->dropDown(), nullptr);

  // "待提交" holds the orders in processing and awaiting approval.
  chooseStatus(page, 0, 1);
  EXPECT_EQ(shownIds(page), (QStringList{"D0004", "D0005", "D0006"}));

  // "已完成" and "已取消": every fill that ended, every refusal and cancellation.
  chooseStatus(page, 0, 3);
  EXPECT_EQ(shownIds(page), (QStringList{"D0003", "D0007", "D0008", "D0009"}));
  chooseStatus(page, 0, 4);
  EXPECT_EQ(shownIds(page), (QStringList{"D0010", "D0011", "D0012", "D0013", "X3"}));

  // Sells among the five cancelled statuses.
  chooseStatus(page, 2, 4);
  EXPECT_EQ(shownIds(page), (QStringList{"D0010", "D0011", "D0012", "X3"}));
  EXPECT_EQ(page->filterTitles()[0], "自定义");

  // The panel opens on the page's choice; reset and confirm is all and all.
  page->tapFilterItem(0);
  ASSERT_NE(page->statusFilter(), nullptr);
  EXPECT_EQ(page->statusFilter()->directionGroup()->options().selected, "Sell");
  EXPECT_EQ(page->statusFilter()->statusGroup()->options().selected, OrderFilterStatus::kCanceled);
  QTest::mouseClick(page->statusFilter()->resetButton(), Qt::LeftButton);
  QTest::mouseClick(page->statusFilter()->confirmButton(), Qt::LeftButton);
  settle(50);
  EXPECT_EQ(page->filterTitles()[0], "订单状态");
  EXPECT_FALSE(page->filterHeader()->items()[0].active);
  EXPECT_EQ(shownIds(page).size(), all);
}

TEST_F(OrderListPageSim, AFreshlyPlacedOrderShowsUnderToBeFilled) {
  TradeOrderListPage* page = showPage();
  chooseStatus(page, 0, 2);
  const QStringList before = shownIds(page);
  providers::NewOrderRequest order;
  order.hKEXOrderType = QStringLiteral("E");
  order.orderQty = 400;
  order.orderSide = QStringLiteral("Buy");
  order.stockCode = QStringLiteral("00005.HK");
  order.orderPrice = 62.35;
  ASSERT_EQ(async::blockingWait(TradeManager::shared().requestNewOrder(order)).code, "0");
  const QString placed = json::qstr(book->account("A1").todayOrders.last()["orderId"]);
  // What the order panel's follow-up does: the trading state reloads.
  reloadTradingState();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return shownIds(page).contains(placed); }, 8000))
      << "shown: " << shownIds(page).join(u' ').toStdString();
  EXPECT_EQ(shownIds(page).size(), before.size() + 1);
  EXPECT_EQ(page->filterTitles()[0], "待成交");
}

TEST_F(OrderListPageSim, TheSecurityFilterMatchesTheSymbolExactlyAndAgainClears) {
  addOrder(QStringLiteral("X1"), QStringLiteral("00700.hk"), QStringLiteral("Buy"), QStringLiteral("FILLED"));
  TradeOrderListPage* page = showPage();
  page->tapFilterItem(1);
  StockFilter* panel = page->stockFilter();
  ASSERT_NE(panel, nullptr);
  QStringList codes;
  for (const StockItem& item : panel->items()) codes << item.code;
  QStringList sorted = codes;
  sorted.sort();
  EXPECT_EQ(codes, sorted);
  EXPECT_EQ(codes.removeDuplicates(), 0);
  const int row = static_cast<int>(codes.indexOf(QStringLiteral("00700.HK")));
  ASSERT_GE(row, 0);
  const QString name = panel->nameOf(StockItem{QStringLiteral("00700.HK")});
  QTest::mouseClick(panel->viewport(), Qt::LeftButton, {}, panel->rowRect(row).center());
  settle(50);
  EXPECT_EQ(shownIds(page), (QStringList{"D0001", "D0008", "D0017"}));
  EXPECT_EQ(page->filterTitles()[1], name);
  EXPECT_TRUE(page->filterHeader()->items()[1].active);

  page->tapFilterItem(1);
  panel = page->stockFilter();
  ASSERT_NE(panel, nullptr);
  QTest::mouseClick(panel->viewport(), Qt::LeftButton, {}, panel->rowRect(row).center());
  settle(50);
  EXPECT_EQ(page->filterTitles()[1], "指定代码");
  EXPECT_FALSE(page->filterHeader()->items()[1].active);
  EXPECT_FALSE(page->filters().stockItem.has_value());
  EXPECT_EQ(shownIds(page).size(), book->account("A1").todayOrders.size());
}

TEST_F(OrderListPageSim, StripTapsToggleAndSwitchPanelsAndTheVeilKeepsTheFilters) {
  TradeOrderListPage* page = showPage();
  OrderFilterStrip* strip = page->filterHeader();
  QTest::mouseClick(strip, Qt::LeftButton, {}, strip->itemRect(0).center().toPoint());
  EXPECT_TRUE(page->isFilterOpen());
  ASSERT_NE(page->statusFilter(), nullptr);
  EXPECT_TRUE(strip->items()[0].open);
  EXPECT_EQ(strip->itemColor(0), theme::OrderListColors::of(theme::AppTheme::instance().color()).highlight);
  // The other item switches panels.
  QTest::mouseClick(strip, Qt::LeftButton, {}, strip->itemRect(1).center().toPoint());
  settle(20);
  EXPECT_TRUE(page->isFilterOpen());
  EXPECT_EQ(page->statusFilter(), nullptr);
  ASSERT_NE(page->stockFilter(), nullptr);
  // Its own item again closes it.
  QTest::mouseClick(strip, Qt::LeftButton, {}, strip->itemRect(1).center().toPoint());
  settle(20);
  EXPECT_FALSE(page->isFilterOpen());
  EXPECT_EQ(page->dropDown(), nullptr);

  chooseStatus(page, 1, 0);
  const QStringList buys = shownIds(page);
  ASSERT_FALSE(buys.isEmpty());
  // A choice in the panel closed by the veil is dropped.
  page->tapFilterItem(0);
  StatusFilter* panel = page->statusFilter();
  QTest::mouseClick(panel->directionGroup(), Qt::LeftButton, {}, panel->directionGroup()->labelRect(2).center().toPoint());
  FilterDropDown* drop = page->dropDown();
  ASSERT_NE(drop, nullptr);
  const QRect veil = drop->veilRect();
  ASSERT_GT(veil.height(), 20);
  QTest::mouseClick(drop, Qt::LeftButton, {}, veil.center());
  settle(20);
  EXPECT_FALSE(page->isFilterOpen());
  EXPECT_EQ(page->filters().direction, "Buy");
  EXPECT_EQ(page->filterTitles()[0], "买入");
  EXPECT_EQ(shownIds(page), buys);
}

TEST_F(OrderListPageSim, CellsShowSideStatusNamePricesAndQuantities) {
  addOrder(QStringLiteral("X1"), QStringLiteral("600000.SH"), QStringLiteral("Buy"), QStringLiteral("UNDER_LISTING"));
  addOrder(QStringLiteral("X2"), QStringLiteral("00011.HK"), QStringLiteral("Sell"), QStringLiteral("UNDER_LISTING"));
  TradeOrderListPage* page = showPage();
  EXPECT_EQ(cellLines(page, "X1", 2).first, "10.50");
  EXPECT_EQ(cellLines(page, "X2", 2).first, "10.500");
  // At auction: no price of its own.
  EXPECT_EQ(cellLines(page, "D0017", 2).first, "竞价");
  EXPECT_EQ(cellLines(page, "D0001", 0).first, "买入");
  EXPECT_EQ(cellLines(page, "X2", 0).first, "卖出");
  EXPECT_EQ(cellLines(page, "D0002", 0).second, "部分成交");
  EXPECT_EQ(cellLines(page, "D0002", 3), (std::pair<QString, QString>{"1,000", "400"}));
  EXPECT_EQ(cellLines(page, "D0001", 1).second, "00700");
  EXPECT_FALSE(cellLines(page, "D0001", 1).first.isEmpty());
  EXPECT_EQ(page->orderLoop()->key(), "OrderPage");
  EXPECT_EQ(page->table()->options().rowHeight.value_or(0), 55);
  const auto& columns = page->table()->options().columns;
  ASSERT_EQ(columns.size(), 4u);
  EXPECT_EQ(columns[0].width + columns[1].width + columns[2].width + columns[3].width, 80 + 110 + 104 + 100);
  EXPECT_EQ(columns[2].title, "委托/现价");
  EXPECT_FALSE(page->table()->options().onLoadMore);
}

TEST_F(OrderListPageSim, ActionRowsPerMarketAndTheirEnabledState) {
  TradeOrderListPage* page = showPage();
  const auto actionsOf = [&](const QString& id) -> OrderActionRow* {
    page->tapRow(rowOf(page, id));
    settle(20);
    return page->expandedActions();
  };
  // Shanghai, Shenzhen and grey-market orders cannot be modified here.
  for (const char* id : {"D0014", "D0015", "D0018"}) {
    OrderActionRow* row = actionsOf(QString::fromLatin1(id));
    ASSERT_NE(row, nullptr) << id;
    EXPECT_EQ(row->buttons().size(), 3u) << id;
  }
  for (const char* id : {"D0001", "D0016"}) {
    OrderActionRow* row = actionsOf(QString::fromLatin1(id));
    ASSERT_NE(row, nullptr) << id;
    ASSERT_EQ(row->buttons().size(), 4u) << id;
    EXPECT_EQ(row->buttons()[1].title, "改单");
    EXPECT_TRUE(row->buttons()[1].enabled);
  }
  // Filled (not amendable): modify and cancel grey and deaf.
  OrderActionRow* row = actionsOf(QStringLiteral("D0003"));
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(row->buttons().size(), 4u);
  const QColor disabled = theme::OrderListColors::of(theme::AppTheme::instance().color()).disabled;
  EXPECT_EQ(row->circleColor(1), disabled);
  EXPECT_EQ(row->circleColor(2), disabled);
  EXPECT_NE(row->circleColor(0), disabled);
  EXPECT_NE(row->circleColor(3), disabled);
  QTest::mouseClick(row, Qt::LeftButton, {}, row->circleRect(2).center().toPoint());
  settle(200);
  EXPECT_EQ(dialogs(), 0);
  // One row open at a time; the open row's tap closes it.
  EXPECT_EQ(page->table()->expandedRow(), rowOf(page, "D0003"));
  page->tapRow(rowOf(page, "D0001"));
  EXPECT_EQ(page->table()->expandedRow(), rowOf(page, "D0001"));
  page->tapRow(rowOf(page, "D0001"));
  EXPECT_EQ(page->table()->expandedRow(), -1);
}

TEST_F(OrderListPageSim, TheOpenRowFollowsItsOrderAcrossReloads) {
  TradeOrderListPage* page = showPage();
  page->tapRow(rowOf(page, "D0002"));
  ASSERT_EQ(page->table()->expandedRow(), 1);
  auto& today = book->account("A1").todayOrders;
  today.removeAt(0);
  pastTheThrottle();
  ASSERT_EQ(async::blockingWait(TradeManager::shared().requestAccountOrders()), ListLoadStatus::noMore);
  settle(50);
  EXPECT_EQ(page->table()->expandedRow(), 0);
  ASSERT_NE(page->expandedActions(), nullptr);
  today.removeAt(0);
  pastTheThrottle();
  ASSERT_EQ(async::blockingWait(TradeManager::shared().requestAccountOrders()), ListLoadStatus::noMore);
  settle(50);
  EXPECT_EQ(page->table()->expandedRow(), -1);
}

TEST_F(OrderListPageSim, CancelSummaryRowsForHongKongAndUsOrders) {
  TradeOrderListPage* page = showPage();
  const auto orderById = [&](const QString& id) {
    const auto& data = page->table()->options().data;
    return data[static_cast<std::size_t>(rowOf(page, id))].value(QStringLiteral("raw")).value<TradeOrder>();
  };
  const auto labels = [](const std::vector<tables::CancelDialogs::Row>& rows) {
    QStringList out;
    for (const auto& r : rows) out << r.label;
    return out;
  };
  const auto hk = TradeOrderListPage::cancelRows(orderById("D0001"), page);
  EXPECT_EQ(labels(hk), (QStringList{"账户", "订单类型", "方向", "名称", "代码", "价格", "数量", "金额", "期限"}));
  EXPECT_EQ(hk[2].value, "买入");
  EXPECT_EQ(hk[2].valueColor, QColor(245, 67, 69));
  EXPECT_EQ(hk[5].value, "368.2");
  EXPECT_EQ(hk[6].value, "200");
  EXPECT_EQ(hk[7].value, "HKD 73,640.00");
  EXPECT_EQ(hk[7].tip, "*不包括交易费用");
  EXPECT_EQ(hk[8].value, "当日有效");
  const auto us = TradeOrderListPage::cancelRows(orderById("D0016"), page);
  EXPECT_TRUE(labels(us).contains("时段"));
  EXPECT_EQ(us[4].value, "AAPL.US");
  const auto sell = TradeOrderListPage::cancelRows(orderById("D0002"), page);
  EXPECT_EQ(sell[2].valueColor, QColor(24, 176, 120));
  EXPECT_EQ(sell[6].value, "1000");
  const auto grey = TradeOrderListPage::cancelRows(orderById("D0018"), page);
  EXPECT_EQ(grey[2].value, "暗盘买入");
}

TEST_F(OrderListPageSim, DeclinedSendsNothingAndStillReportsTheClick) {
  main::test::ClickRecords clicks;
  TradeOrderListPage* page = showPage();
  routes->clearOrderPosts();
  page->tapRow(rowOf(page, "D0001"));
  OrderActionRow* row = page->expandedActions();
  ASSERT_NE(row, nullptr);
  QTest::mouseClick(row, Qt::LeftButton, {}, row->circleRect(2).center().toPoint());
  clickWhenShown("popTipsCancel");
  settle();
  EXPECT_EQ(routes->orderPosts(kCancel), 0);
  EXPECT_TRUE(clicks.keys().contains("todayOrderCellExtendCd"));
}

TEST_F(OrderListPageSim, ADoubleActivationSendsOneCancelWithTheWholeQuantity) {
  TradeOrderListPage* page = showPage();
  routes->clearOrderPosts();
  sim->clearRequests();
  pastTheThrottle();
  page->tapRow(rowOf(page, "D0002"));
  OrderActionRow* row = page->expandedActions();
  ASSERT_NE(row, nullptr);
  row->tap(2);
  row->tap(2);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return dialogs() == 1; }, 5000));
  settle(100);
  EXPECT_EQ(dialogs(), 1);
  clickWhenShown("popTipsOk");
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return routes->orderPosts(kCancel) == 1; }, 5000));
  settle();
  EXPECT_EQ(routes->orderPosts(kCancel), 1);
  const Json body = Json::parse(sim->requests(kCancel).value(0).body.toStdString());
  EXPECT_EQ(body.at("orderQty").get<double>(), 1000.0);
  EXPECT_EQ(json::qstr(body.at("orderId")), "D0002");
  ASSERT_TRUE(qorvi::test::waitUntil(
      [&] { return std::find(shown.begin(), shown.end(), QStringLiteral("撤单已提交")) != shown.end(); }, 5000));
}

TEST_F(OrderListPageSim, ALostAnswerShowsTheUnknownTextAndIsNotResent) {
  core::RequestManager::setTimeoutMsForTesting(1500);
  TradeOrderListPage* page = showPage();
  routes->clearOrderPosts();
  pastTheThrottle();
  book->script(kCancel, sim::OrderScript::acceptThenDrop());
  page->tapRow(rowOf(page, "D0001"));
  page->expandedActions()->tap(2);
  clickWhenShown("popTipsOk");
  const QString unknown = l10n::L10n::of(nullptr).tradePage_tips_order_result_unknown();
  ASSERT_TRUE(qorvi::test::waitUntil(
      [&] { return std::find(shown.begin(), shown.end(), unknown) != shown.end(); }, 8000));
  settle(500);
  EXPECT_EQ(routes->orderPosts(kCancel), 1);
  EXPECT_EQ(std::find(shown.begin(), shown.end(), QStringLiteral("撤单已提交")), shown.end());
}

TEST_F(OrderListPageSim, NotOnlineShowsTheTipAndReloads) {
  TradeOrderListPage* page = showPage();
  pastTheThrottle();
  book->script(kCancel, sim::OrderScript::refuse(QStringLiteral("30060"), QStringLiteral("请致电客服撤单")));
  page->tapRow(rowOf(page, "D0001"));
  page->expandedActions()->tap(2);
  clickWhenShown("popTipsOk");
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return named("pcPopTipsDialog") != nullptr; }, 5000));
  EXPECT_TRUE(std::none_of(shown.begin(), shown.end(), [](const QString& s) { return s.contains("请致电客服撤单"); }));
  const int loads = sim->hits(kLoadOrder);
  auto* ok = qobject_cast<ui::QORVDialogAction*>(named("tipsOk"));
  ASSERT_NE(ok, nullptr);
  QTest::mouseClick(ok->button(), Qt::LeftButton);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return sim->hits(kLoadOrder) > loads; }, 5000));
}

TEST_F(OrderListPageSim, TradingStateNotificationsAskForNoQuotes) {
  TradeOrderListPage* page = showPage();
  settle(500);
  const int requests = page->quoteRequestCount();
  EXPECT_EQ(requests, 1);
  const int hits = quoteHits();
  for (int i = 0; i < 20; ++i) TradeManager::shared().notifyListeners();
  settle(300);
  EXPECT_EQ(page->quoteRequestCount(), requests);
  EXPECT_EQ(quoteHits(), hits);
  // Narrowing the list brings no security it has not asked for.
  chooseStatus(page, 1, 0);
  settle(300);
  EXPECT_EQ(page->quoteRequestCount(), requests);
  // The pull-down asks again.
  pastTheThrottle();
  async::blockingWait(page->handleOnRefresh());
  EXPECT_EQ(page->quoteRequestCount(), requests + 1);
}

TEST_F(OrderListPageSim, AFailedPullDownRaisesTheFailureAndKeepsTheRows) {
  TradeOrderListPage* page = showPage();
  const QStringList before = shownIds(page);
  pastTheThrottle();
  sim->enqueue(kLoadOrder, sim::HttpReply::gateway(502));
  bool raised = false;
  try {
    async::blockingWait(page->handleOnRefresh());
  } catch (const std::exception& e) {
    raised = QString::fromUtf8(e.what()) == "请求失败";
  }
  EXPECT_TRUE(raised);
  EXPECT_EQ(page->loadStatus(), ListLoadStatus::failed);
  EXPECT_EQ(shownIds(page), before);
  EXPECT_FALSE(page->table()->options().loading);
}

class OrderListPageRender : public OrderListPageSim, public testing::WithParamInterface<bool> {
protected:
  void SetUp() override {
    theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
    OrderListPageSim::SetUp();
  }
  void TearDown() override {
    OrderListPageSim::TearDown();
    theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
  }
};

TEST_P(OrderListPageRender, AnExpandedRowAndAnOpenPanel) {
  TradeOrderListPage* page = showPage();
  page->tapRow(1);
  settle(50);
  const theme::OrderListColors c = theme::OrderListColors::of(theme::AppTheme::instance().color());
  OrderActionRow* actions = page->expandedActions();
  ASSERT_NE(actions, nullptr);
  QImage shot = page->grab().toImage();
  const auto at = [&](QWidget* w, QPointF p) { return shot.pixelColor(w->mapTo(page, p.toPoint())); };
  EXPECT_EQ(at(actions, actions->circleRect(0).center() + QPointF(0, -12)).rgba(), 0xFFD2A257);
  EXPECT_EQ(at(actions, actions->circleRect(3).center() + QPointF(0, -12)).rgba(), 0xFFA18A8A);
  EXPECT_EQ(at(actions, QPointF(2, 2)), c.pageBackground);
  // The strip's titles drawn, not in the highlight, while nothing is filtered.
  OrderFilterStrip* strip = page->filterHeader();
  const QRect title0 = strip->titleRect(0).toAlignedRect();
  EXPECT_LT(qorvi::test::countNear(shot, title0, c.pageBackground, 10), title0.width() * title0.height());
  EXPECT_EQ(qorvi::test::countNear(shot, title0, c.highlight, 40), 0);

  page->tapFilterItem(0);
  settle(400);
  shot = page->grab().toImage();
  FilterDropDown* drop = page->dropDown();
  ASSERT_NE(drop, nullptr);
  EXPECT_GT(qorvi::test::countNear(shot, strip->titleRect(0).toAlignedRect(), c.highlight, 40), 5);
  // The veil darkens the table under the panel.
  const QPoint veil = drop->mapTo(page, drop->veilRect().center());
  const QColor under = shot.pixelColor(veil);
  EXPECT_LT(under.lightness(), c.pageBackground.lightness() + 1);
  EXPECT_EQ(at(drop->panel(), QPointF(4, 4)), c.pageBackground);

  page->tapFilterItem(1);
  settle(50);
  shot = page->grab().toImage();
  ASSERT_NE(page->stockFilter(), nullptr);
  EXPECT_GT(page->stockFilter()->height(), 0);
  EXPECT_LE(page->stockFilter()->height(), 220);
}

INSTANTIATE_TEST_SUITE_P(Themes, OrderListPageRender, testing::Bool());

}  // namespace
}  // namespace qorvi::module::trade::order_list

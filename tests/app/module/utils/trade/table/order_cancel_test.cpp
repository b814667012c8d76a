// The order list and its cancel action against the simulated broker's book:
// the remaining quantity on the wire, one dialogue and one request per order
// however often the button is pressed, the lost answer shown as unknown and
// not resent, and the reloads that follow on the trading state's clock.
#include "order_cancel_fixture.h"
#include "app/widgets/button/qorv_button.h"
#include "app/widgets/dialog/qorv_dialog_action.h"

#include <gtest/gtest.h>

namespace qorvi::module::trade {
namespace {

TEST_F(OrderCancelSim, ConfirmSendsTheRemainingQuantityOnceAndReloads) {
  const TradeOrder order = placedOrder();
  routes->clearOrderPosts();
  sim->clearRequests();
  pastTheThrottle();
  auto first = qorvi::test::start(OrderDataBuilder::cancelOrder(home, order));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return dialogs() == 1; }, 5000));
  EXPECT_TRUE(OrderDataBuilder::isCancelling(*order.orderId));
  // A second activation while the first dialogue runs: nothing more.
  auto second = qorvi::test::start(OrderDataBuilder::cancelOrder(home, order));
  EXPECT_TRUE(second->done);
  settle(100);
  EXPECT_EQ(dialogs(), 1);
  clickWhenShown("popTipsOk");
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return routes->orderPosts(kCancel) == 1; }, 5000));
  settle();
  const auto sent = sim->requests(kCancel);
  ASSERT_EQ(sent.size(), 1);
  const Json body = Json::parse(sent[0].body.toStdString());
  EXPECT_EQ(body.at("orderQty").get<double>(), 600.0);
  EXPECT_TRUE(sent[0].body.contains("\"orderQty\":600.0"));
  EXPECT_EQ(json::qstr(body.at("orderId")), *order.orderId);
  EXPECT_NE(std::find(shown.begin(), shown.end(), QStringLiteral("撤单已提交")), shown.end());
  // Two seconds later, on the trading state's clock, the reload.
  const int loadsBefore = sim->hits(kLoadOrder);
  clock.advance(std::chrono::milliseconds(2100));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return sim->hits(kLoadOrder) > loadsBefore; }, 5000));
  clock.advance(std::chrono::milliseconds(2100));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return first->done; }, 5000));
  EXPECT_FALSE(OrderDataBuilder::isCancelling(*order.orderId));
  EXPECT_EQ(routes->orderPosts(kCancel), 1);
}

TEST_F(OrderCancelSim, DeclinedSendsNothingAndReloadsTwoSecondsLater) {
  const TradeOrder order = placedOrder();
  routes->clearOrderPosts();
  pastTheThrottle();
  sim->clearRequests();
  auto out = qorvi::test::start(OrderDataBuilder::cancelOrder(home, order));
  clickWhenShown("popTipsCancel");
  settle();
  EXPECT_EQ(routes->orderPosts(kCancel), 0);
  // The dialogue waits 2 s on the trading state's clock, then asks for the
  // reload (which the state's own 5-s gap may skip) and ends.
  EXPECT_FALSE(out->done);
  clock.advance(std::chrono::milliseconds(1500));
  settle(200);
  EXPECT_FALSE(out->done);
  clock.advance(std::chrono::milliseconds(600));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return out->done; }, 5000));
  EXPECT_EQ(routes->orderPosts(kCancel), 0);
}

TEST_F(OrderCancelSim, ALostAnswerIsShownUnknownAndNotResent) {
  core::RequestManager::setTimeoutMsForTesting(1500);
  const TradeOrder order = placedOrder();
  routes->clearOrderPosts();
  pastTheThrottle();
  sim->clearRequests();
  book->script(kCancel, sim::OrderScript::acceptThenDrop());
  auto out = qorvi::test::start(OrderDataBuilder::cancelOrder(home, order));
  clickWhenShown("popTipsOk");
  const QString unknown = l10n::L10n::of(nullptr).tradePage_tips_order_result_unknown();
  ASSERT_TRUE(qorvi::test::waitUntil(
      [&] { return std::find(shown.begin(), shown.end(), unknown) != shown.end(); }, 8000));
  // Today's orders were looked up at once, before any delayed reload.
  EXPECT_GE(sim->hits(kLoadOrder), 1);
  EXPECT_EQ(std::find(shown.begin(), shown.end(), QStringLiteral("撤单已提交")), shown.end());
  clock.advance(std::chrono::milliseconds(2100));
  settle();
  clock.advance(std::chrono::milliseconds(2100));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return out->done; }, 5000));
  EXPECT_EQ(routes->orderPosts(kCancel), 1);
  EXPECT_EQ(sim->hits(kCancel), 1);
}

TEST_F(OrderCancelSim, ARefusalShowsTheServersMessage) {
  const TradeOrder order = placedOrder();
  pastTheThrottle();
  book->script(kCancel, sim::OrderScript::refuse(QStringLiteral("50001"), QStringLiteral("委托已成交")));
  auto out = qorvi::test::start(OrderDataBuilder::cancelOrder(home, order));
  clickWhenShown("popTipsOk");
  ASSERT_TRUE(qorvi::test::waitUntil(
      [&] {
        return std::any_of(shown.begin(), shown.end(), [](const QString& s) { return s.contains("委托已成交"); });
      },
      5000));
  clock.advance(std::chrono::milliseconds(2100));
  settle();
  clock.advance(std::chrono::milliseconds(2100));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return out->done; }, 5000));
}

TEST_F(OrderCancelSim, NotOnlineShowsTheNoticeInsteadOfAToast) {
  const TradeOrder order = placedOrder();
  pastTheThrottle();
  book->script(kCancel, sim::OrderScript::refuse(QStringLiteral("30060"), QStringLiteral("请致电客服撤单")));
  auto out = qorvi::test::start(OrderDataBuilder::cancelOrder(home, order));
  clickWhenShown("popTipsOk");
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return named("pcPopTipsDialog") != nullptr; }, 5000))
      << (shown.empty() ? QString() : shown.back()).toStdString() << " posts " << routes->orderPosts(kCancel);
  EXPECT_TRUE(std::none_of(shown.begin(), shown.end(), [](const QString& s) { return s.contains("请致电客服撤单"); }));
  // The dialogue waits for the notice before its reload.
  clock.advance(std::chrono::milliseconds(2100));
  settle(200);
  EXPECT_FALSE(out->done);
  auto* ok = qobject_cast<ui::QORVDialogAction*>(named("tipsOk"));
  ASSERT_NE(ok, nullptr);
  QTest::mouseClick(ok->button(), Qt::LeftButton);
  // Then the two reloads, each 2 s apart on the state's clock.
  ASSERT_TRUE(qorvi::test::waitUntil(
      [&] {
        clock.advance(std::chrono::milliseconds(500));
        return out->done;
      },
      10000));
  EXPECT_EQ(routes->orderPosts(kCancel), 1);
}

// The trading state removes an order above the chosen one: the bar stays on
// the chosen order and its cancel goes out with that order's id.
TEST_F(OrderCancelSim, TheChosenOrderKeepsTheBarAcrossAReloadAndIsTheOneCancelled) {
  const TradeOrder a = placedOrder();
  const TradeOrder b = placedOrder();
  const theme::AppTheme& theme = theme::AppTheme::of(home);
  const auto params = [&] {
    const std::vector<TradeOrder> orders = TradeManager::shared().getCurrentAccountTradeInfo().orderList;
    return TradeList::Params{.tableData = OrderDataBuilder::buildTableData(home, theme, orders),
                             .actions = OrderDataBuilder::buildActionList(theme),
                             .orderList = orders};
  };
  auto* list = new TradeList(params(), home);
  list->setGeometry(0, 0, 900, list->sizeHint().height());
  list->show();
  int rowOfB = -1;
  for (int r = 0; r < 2; ++r) {
    if (list->table()->params().rows[r][1].keyId == b.orderId) rowOfB = r;
  }
  ASSERT_GE(rowOfB, 0);
  list->tapRow(rowOfB);
  ASSERT_EQ(list->selectedKey(), b.orderId);

  // A leaves the book (another window cancelled it and the day rolled it off).
  auto& today = book->account("A1").todayOrders;
  today.erase(std::remove_if(today.begin(), today.end(),
                             [&](const Json& o) { return json::qstr(o["orderId"]) == *a.orderId; }),
              today.end());
  ASSERT_EQ(async::blockingWait(TradeManager::shared().requestAccountOrders()), providers::ListLoadStatus::noMore);
  list->setParams(params());
  EXPECT_EQ(list->selectedIndex(), 0);
  EXPECT_EQ(list->selectedKey(), b.orderId);

  routes->clearOrderPosts();
  sim->clearRequests();
  pastTheThrottle();
  list->tapAction(2);  // cancel
  clickWhenShown("popTipsOk");
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return routes->orderPosts(kCancel) == 1; }, 5000));
  const Json body = Json::parse(sim->requests(kCancel).value(0).body.toStdString());
  EXPECT_EQ(json::qstr(body.at("orderId")), *b.orderId);
  clock.advance(std::chrono::milliseconds(2100));
  settle();
  clock.advance(std::chrono::milliseconds(2100));
  settle();

  // B gone as well: the bar closes instead of moving to another order.
  today.clear();
  ASSERT_EQ(async::blockingWait(TradeManager::shared().requestAccountOrders()), providers::ListLoadStatus::noMore);
  list->setParams(params());
  EXPECT_EQ(list->selectedIndex(), -1);
  EXPECT_TRUE(list->isShowingEmpty());
}

}  // namespace
}  // namespace qorvi::module::trade

// The order list in a real window under Xvfb, driven with xdotool: a row
// clicked opens the bar, and a double click on "撤单" opens one dialogue and
// sends one cancellation.
#include "order_cancel_fixture.h"
#include "support/x11_tools.h"

#include <gtest/gtest.h>

namespace qorvi::module::trade {
namespace {

class OrderListX11 : public OrderCancelSim {};

TEST_F(OrderListX11, ADoubleClickOnCancelSendsOneCancellation) {
  if (!qorvi::test::haveXdotool()) GTEST_SKIP() << "xdotool missing";
  const TradeOrder order = placedOrder();
  const theme::AppTheme& theme = theme::AppTheme::of(home);
  const std::vector<TradeOrder> orders = TradeManager::shared().getCurrentAccountTradeInfo().orderList;
  auto* list = new TradeList({.tableData = OrderDataBuilder::buildTableData(home, theme, orders),
                              .actions = OrderDataBuilder::buildActionList(theme),
                              .orderList = orders},
                             home);
  list->setGeometry(0, 0, 880, list->sizeHint().height());
  list->show();
  settle(200);
  const auto clickAt = [&](QWidget* w, QPoint at, int clicks) {
    const QPoint g = w->mapToGlobal(at);
    return qorvi::test::xdotool({QStringLiteral("mousemove"), QString::number(g.x()), QString::number(g.y()),
                                 QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(clicks),
                                 QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("1")});
  };
  ASSERT_TRUE(clickAt(list->table(), QPoint(150, 15), 1));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return list->selectedIndex() == 0; }, 3000));
  ASSERT_EQ(list->actionsByMarketType().size(), 4u);

  routes->clearOrderPosts();
  pastTheThrottle();
  ASSERT_TRUE(clickAt(list, list->actionButtonRect(2).center().toPoint() + QPoint(0, -10), 2));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return dialogs() >= 1; }, 5000));
  settle(300);
  EXPECT_EQ(dialogs(), 1);
  QWidget* ok = named("popTipsOk");
  ASSERT_NE(ok, nullptr);
  ASSERT_TRUE(clickAt(ok, ok->rect().center(), 1));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return routes->orderPosts(kCancel) == 1; }, 5000));
  settle(500);
  EXPECT_EQ(routes->orderPosts(kCancel), 1);
  const Json body = Json::parse(sim->requests(kCancel).value(0).body.toStdString());
  EXPECT_EQ(json::qstr(body.at("orderId")), *order.orderId);
  clock.advance(std::chrono::milliseconds(2100));
  settle();
  clock.advance(std::chrono::milliseconds(2100));
  settle();
}

}  // namespace
}  // namespace qorvi::module::trade

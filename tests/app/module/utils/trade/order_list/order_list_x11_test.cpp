// Today's order list in a real window under Xvfb, driven with xdotool: the
// strip opens the side and status panel, a chip and "确定" filter the rows, a
// row opens its actions, and a double click on "撤单" opens one dialogue and
// sends one cancellation.
#include "order_list_page_fixture.h"

#include "app/module/utils/trade/order_list/order_action_row.h"
#include "app/module/utils/trade/order_list/order_filter_strip.h"
#include "app/widgets/table/grid_view.h"
#include "support/x11_tools.h"

#include <gtest/gtest.h>

namespace qorvi::module::trade::order_list {
namespace {

class OrderListPageX11 : public OrderListPageSim {
protected:
  bool clickAt(QWidget* w, QPoint at, int clicks = 1) {
    const QPoint g = w->mapToGlobal(at);
    return qorvi::test::xdotool({QStringLiteral("mousemove"), QString::number(g.x()), QString::number(g.y()),
                                 QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(clicks),
                                 QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("1")});
  }
};

TEST_F(OrderListPageX11, FilterBySideThenCancelAnOrderOnce) {
  if (!qorvi::test::haveXdotool()) GTEST_SKIP() << "xdotool missing";
  TradeOrderListPage* page = showPage();
  OrderFilterStrip* strip = page->filterHeader();
  ASSERT_TRUE(clickAt(strip, strip->itemRect(0).center().toPoint()));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return page->statusFilter() != nullptr; }, 3000));
  settle(400);
  StatusFilter* panel = page->statusFilter();
  ASSERT_TRUE(clickAt(panel->directionGroup(), panel->directionGroup()->labelRect(1).center().toPoint()));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return panel->direction() == "Buy"; }, 3000));
  ASSERT_TRUE(clickAt(panel->confirmButton(), panel->confirmButton()->rect().center()));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return page->dropDown() == nullptr; }, 3000));
  EXPECT_EQ(page->filterTitles()[0], "买入");
  const QStringList ids = shownIds(page);
  ASSERT_FALSE(ids.isEmpty());
  for (const QVariantMap& row : page->table()->options().data) {
    EXPECT_EQ(row.value(QStringLiteral("raw")).value<TradeOrder>().orderSide, "Buy");
  }

  // The first row is the Hong Kong order D0001: its actions, then cancel.
  ASSERT_EQ(ids.first(), "D0001");
  table::GridView* view = page->table()->view();
  ASSERT_TRUE(clickAt(view->viewport(), QPoint(200, static_cast<int>(view->bodyTop()) + 27)));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return page->expandedActions() != nullptr; }, 3000));
  settle(200);
  OrderActionRow* actions = page->expandedActions();
  ASSERT_EQ(actions->buttons().size(), 4u);
  routes->clearOrderPosts();
  pastTheThrottle();
  ASSERT_TRUE(clickAt(actions, actions->circleRect(2).center().toPoint(), 2));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return dialogs() >= 1; }, 5000));
  settle(300);
  EXPECT_EQ(dialogs(), 1);
  QWidget* ok = named("popTipsOk");
  ASSERT_NE(ok, nullptr);
  ASSERT_TRUE(clickAt(ok, ok->rect().center()));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return routes->orderPosts(kCancel) == 1; }, 5000));
  settle(500);
  EXPECT_EQ(routes->orderPosts(kCancel), 1);
  EXPECT_EQ(json::qstr(Json::parse(sim->requests(kCancel).value(0).body.toStdString()).at("orderId")), "D0001");
}

}  // namespace
}  // namespace qorvi::module::trade::order_list

// The order history in a real window under Xvfb, driven with xdotool as a
// user would: the date item opens the picker, "近1周" and "确定" reload the
// week; the status item opens its panel and the veil closes it.
#include "history_fixture.h"

#include "app/module/utils/trade/order_list/filter_drop_down.h"
#include "app/module/utils/trade/order_list/order_filter_strip.h"
#include "app/widgets/chips/button_group.h"
#include "app/widgets/date_picker/date_picker.h"
#include "support/x11_tools.h"

#include <gtest/gtest.h>

namespace qorvi::module::trade::order_list {
namespace {

class HistoryX11 : public HistorySim {
protected:
  void SetUp() override {
    HistorySim::SetUp();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 5000));
  }
  bool click(QWidget* w, QPointF at) {
    const bool ok = qorvi::test::clickWidget(w, at.toPoint());
    settle(300);
    return ok;
  }
};

TEST_F(HistoryX11, TheDateItemOpensThePickerAndAWeekReloadsTheWeek) {
  if (!qorvi::test::haveXdotool()) GTEST_SKIP() << "xdotool missing";
  addOrders(20);
  open();
  ASSERT_EQ(historyBodies().size(), 1);
  OrderFilterStrip* strip = page->strip();
  ASSERT_TRUE(click(strip, strip->itemRect(1).center()));
  ui::DatePicker* picker = nullptr;
  ASSERT_TRUE(qorvi::test::waitUntil([&] {
    picker = window.findChild<ui::DatePicker*>();
    return picker && picker->isVisible() && picker->parentWidget()->height() > 0;
  }, 5000));
  settle(500);  // slid in
  EXPECT_TRUE(strip->items().at(1).open);
  ui::ButtonGroup* chips = picker->quickChoices();
  ASSERT_TRUE(click(chips, chips->labelRect(1).center()));
  EXPECT_EQ(picker->startText(), hkToday().addDays(-7).toString(QStringLiteral("yyyy-MM-dd")));
  ASSERT_TRUE(click(picker, picker->confirmRect().center()));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return historyBodies().size() == 2; }, 5000));
  loaded();
  const Json body = historyBodies().last();
  EXPECT_EQ(json::qstr(body.at("startDate")), hkToday().addDays(-7).toString(QStringLiteral("yyyyMMdd")));
  EXPECT_EQ(json::qstr(body.at("endDate")), hkToday().toString(QStringLiteral("yyyyMMdd")));
  EXPECT_EQ(body.at("pageNo").get<int>(), 1);
  EXPECT_EQ(strip->items().at(1).title, QStringLiteral("近1周"));
  EXPECT_TRUE(strip->items().at(1).active);
  EXPECT_FALSE(strip->items().at(1).open);
  EXPECT_EQ(page->rows().size(), 7u);
  EXPECT_EQ(window.findChild<ui::DatePicker*>(), nullptr);
}

TEST_F(HistoryX11, TheStatusItemOpensItsPanelAndTheVeilClosesItSendingNothing) {
  if (!qorvi::test::haveXdotool()) GTEST_SKIP() << "xdotool missing";
  addOrders(4);
  open();
  OrderFilterStrip* strip = page->strip();
  ASSERT_TRUE(click(strip, strip->itemRect(0).center()));
  ASSERT_NE(page->dropDown(), nullptr);
  EXPECT_TRUE(strip->items().at(0).open);
  FilterDropDown* drop = page->dropDown();
  ASSERT_TRUE(click(drop, drop->veilRect().center()));
  EXPECT_EQ(page->dropDown(), nullptr);
  EXPECT_FALSE(strip->items().at(0).open);
  EXPECT_EQ(historyBodies().size(), 1);
  EXPECT_EQ(page->rows().size(), 4u);
}

}  // namespace
}  // namespace qorvi::module::trade::order_list

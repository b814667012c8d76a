// The fund order table in a real window under Xvfb, driven with xdotool: a
// click on a pending order's "撤单" opens one confirmation, Enter confirms it,
// the broker takes one cancellation and the row shows it after the reload.
#include "../../trade/table/order_cancel_fixture.h"
#include "app/module/utils/tables/fund_trade_order_list/fund_trade_order_card.h"
#include "app/module/utils/tables/fund_trade_order_list/fund_trade_order_view_model.h"
#include "app/module/utils/tables/table/rank_list.h"
#include "app/widgets/table/grid_view.h"
#include "app_theme/styles.h"
#include "hot_keys/hot_keys_manager.h"
#include "packages/hot_keys/fake_hot_keys_platform.h"
#include "simulator/demo_fund_seed.h"
#include "simulator/fund_listing.h"
#include "simulator/fund_routes.h"
#include "support/x11_tools.h"

#include <gtest/gtest.h>

namespace qorvi::module::tables {
namespace {

class FundOrdersX11 : public trade::OrderCancelSim {
protected:
  void SetUp() override {
    OrderCancelSim::SetUp();
    if (HasFatalFailure()) return;
    hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(platform));
  }
  void TearDown() override {
    hot_keys::HotKeysManager::setInstance(nullptr);
    OrderCancelSim::TearDown();
  }
  hot_keys::test::FakeHotKeysPlatform platform;
};

TEST_F(FundOrdersX11, ClickingCancelAndPressingEnterCancelsTheOrderOnce) {
  if (!qorvi::test::haveXdotool()) GTEST_SKIP() << "xdotool missing";
  sim::seedDemoFunds(sim->funds(), sim->fundListing(), QStringLiteral("A1"), clock.nowUtc().toLocalTime().date());
  FundTradeOrderViewModel vm;
  vm.init();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return vm.rowCount() == 15 && !vm.isFetching(); }, 8000));
  auto* card = new FundTradeOrderCard(&vm, true, home);
  card->setGeometry(0, 0, 880, 600);
  card->show();
  settle(300);
  int row = -1;
  for (int i = 0; i < vm.rowCount(); ++i) {
    if (vm.rows()[std::size_t(i)].orderStatus == u"Accepting") row = i;
  }
  ASSERT_GE(row, 0);
  const QString serial = vm.rows()[std::size_t(row)].serialNo;
  table::GridView* grid = card->table()->view();
  const theme::Styles& styles = theme::AppTheme::of(card).styles();
  const QPoint chip =
      RankList::chipRect(grid->cellRect(row, 0), 1, styles.rankList.cellPaddingH, styles).center().toPoint();
  const QPoint at = grid->viewport()->mapToGlobal(chip);
  sim->clearRequests();
  ASSERT_TRUE(qorvi::test::xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                                    QStringLiteral("click"), QStringLiteral("1")}));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return named("pcPopTipsDialog") != nullptr; }, 5000));
  settle(300);
  EXPECT_EQ(window.findChildren<QWidget*>(QStringLiteral("pcPopTipsDialog")).size(), 1);
  ASSERT_TRUE(qorvi::test::xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return sim->hits(QString::fromLatin1(sim::kFundOrderCancelPath)) == 1; }, 8000));
  const auto cancelled = [&] {
    for (const auto& o : vm.rows()) {
      if (o.serialNo == serial) return o.orderStatus == u"Cancelling";
    }
    return false;
  };
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !vm.isCancelling() && cancelled(); }, 8000));
  // The row paints its new status.
  int now = -1;
  for (int i = 0; i < vm.rowCount(); ++i) {
    if (vm.rows()[std::size_t(i)].serialNo == serial) now = i;
  }
  EXPECT_EQ(vm.getItemData(card->table(), 2, now).content, "撤单中");
  settle(300);
  EXPECT_EQ(sim->hits(QString::fromLatin1(sim::kFundOrderCancelPath)), 1);
  delete card;
}

}  // namespace
}  // namespace qorvi::module::tables

// The trade tab in the signed-in shell under Xvfb, driven through xdotool
// with the demo cash account signed in for trading (the tab layout's bar is
// not there yet: the test hosts the tab in a window of the main engine, with
// its bottom tabs). Positions and orders fill from the demo book; a click on
// "港股" keeps the Hong Kong records only and the counts follow; a click on
// the orders half loads today's orders and shows them; coming back to the
// trade tab reloads.
#include "../../main/demo_trade_shell_x11_fixture.h"
#include "app/module/_main/pages/trade/trade_entry.h"
#include "app/module/_main/pages/trade/trade_entry_content.h"
#include "app/module/utils/trade/table/trade_list.h"
#include "app/providers/bottom_tab_manager.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "state/provider_scope.h"

#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qorvi::module::main {
namespace {

using main2::TradeEntry;
using main2::TradeEntryContent;
using qorvi::test::waitUntil;

constexpr int kEntryWaitMs = 30000;

class TradeEntryX11Test : public test::DemoTradeShellX11Fixture {
protected:
  static void SetUpTestSuite() { startDemoTradeShell(QORVI_BINARY, QORVI_PROBE_LIBRARY); }
  static void TearDownTestSuite() { stopShell(); }

  void SetUp() override {
    DemoTradeShellX11Fixture::SetUp();
    if (!started()) GTEST_SKIP() << "no shell";
    host = std::make_unique<QWidget>();
    tabs = new providers::MainTabsManager(host.get());
    tabs->setCurrentBottomNavbarIndex(providers::MainTabsManager::kTradeTab);
    state::ProviderScope::of(host.get()).provide(tabs);
    auto* column = new QVBoxLayout(host.get());
    column->setContentsMargins(0, 0, 0, 0);
    entry = new TradeEntry(host.get());
    column->addWidget(entry);
    host->resize(460, 900);
    host->show();
  }
  void TearDown() override {
    host.reset();
    qorvi::test::drainEvents();
    DemoTradeShellX11Fixture::TearDown();
  }

  [[nodiscard]] TradeEntryContent* content() const { return entry->content(); }
  [[nodiscard]] int loads() const { return int(sim().requests(QString::fromLatin1(sim::kLoadOrderPath)).size()); }

  std::unique_ptr<QWidget> host;
  providers::MainTabsManager* tabs = nullptr;
  TradeEntry* entry = nullptr;
};

TEST_F(TradeEntryX11Test, PositionsAndOrdersByMarketWithRealClicks) {
  ASSERT_TRUE(waitUntil([&] { return content() && !content()->positions().empty() && !content()->orders().empty(); },
                        kEntryWaitMs));
  const std::size_t all = content()->positions().size();

  ui::CustomTabBar* markets = content()->marketTabBar();
  clickOn(markets, markets->tabRect(1).center().toPoint());
  ASSERT_TRUE(waitUntil([&] { return content()->filter() == core::TabBarType::hkStocks; }, 5000));
  ASSERT_FALSE(content()->positions().empty());
  EXPECT_LT(content()->positions().size(), all);
  for (const auto& p : content()->positions()) EXPECT_EQ(p.assetCode, QStringLiteral("HKD"));
  EXPECT_EQ(content()->positionsLabel(), QStringLiteral("证券持仓(%1)").arg(content()->positions().size()));

  const int before = loads();
  main2::TradeTabSwitch* halves = content()->listSwitch();
  clickOn(halves, halves->halfRect(core::TabListType::orders).center().toPoint());
  ASSERT_TRUE(waitUntil([&] { return content()->shownList() == core::TabListType::orders; }, 5000));
  EXPECT_TRUE(waitUntil([&] { return loads() > before; }, kEntryWaitMs)) << "the other list is loaded";
  for (const auto& o : content()->orders()) EXPECT_EQ(o.assetCode, QStringLiteral("HKD"));
  EXPECT_EQ(content()->ordersLabel(),
            QStringLiteral("今日订单(%1/%2)").arg(content()->filledCount()).arg(content()->orders().size()));
  EXPECT_EQ(content()->list()->objectName(), QStringLiteral("myOrderList"));
  EXPECT_EQ(content()->list()->isShowingEmpty(), content()->orders().empty());

  // Away to the market tab and back: the tab reloads.
  QTest::qWait(5500);  // past the trading state's throttle of full reloads
  const int back = loads();
  tabs->setCurrentBottomNavbarIndex(providers::MainTabsManager::kMarketTab);
  tabs->setCurrentBottomNavbarIndex(providers::MainTabsManager::kTradeTab);
  EXPECT_TRUE(waitUntil([&] { return loads() > back; }, kEntryWaitMs));
}

}  // namespace
}  // namespace qorvi::module::main

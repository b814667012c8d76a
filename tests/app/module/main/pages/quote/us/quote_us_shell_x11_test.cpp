// The US tab in the signed-in shell (shell_x11_fixture.h) against the
// simulated broker over TLS, driven through xdotool as a new user drives it:
// "美股" opens the overview with the hot-ranking card on "盘中"; "ETF" once
// shows the ETF table, twice opens the filter menu under the tab; "分类" →
// "债券型" narrows the table with one request of type 3 and closes the menu.
#include "../../../shell_x11_fixture.h"
#include "app/module/main/pages/quote/hk/hk_rank_page.h"
#include "app/module/main/pages/quote/index/quote_index_container.h"
#include "app/module/main/pages/quote/index/quote_index_page.h"
#include "app/module/main/pages/quote/index/top_tab_bar.h"
#include "app/module/main/pages/quote/us/hot_rank_container.h"
#include "app/module/main/pages/quote/us/quote_us_index_container.h"
#include "app/module/main/pages/quote/us/quote_us_index_page.h"
#include "app/module/main/pages/quote/us/us_overview_container.h"
#include "app/module/main/pages/quote/us/us_rank_containers.h"
#include "app/module/main/pages/quote/us/us_rank_view_models.h"
#include "app/widgets/menu/dt_menu_dialog.h"
#include "app/widgets/overlay/popover_overlay_util.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "support/x11_tools.h"

#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::main {
namespace {

using qorvi::test::waitUntil;
using qorvi::test::xdotool;

constexpr int kWaitMs = 30000;

class QuoteUSShellX11Test : public test::ShellX11Fixture {
protected:
  static void SetUpTestSuite() { startShell({QORVI_BINARY, QORVI_PROBE_LIBRARY, false, {}}); }
  static void TearDownTestSuite() { stopShell(); }

  static QuoteIndexPage* quoteCentre() {
    auto* container = view().findChild<QuoteIndexContainer*>();
    return container ? container->page() : nullptr;
  }
  static QuoteUSIndexPage* usPage() {
    auto* tab = view().findChild<QuoteUSIndexContainer*>();
    return tab ? tab->page() : nullptr;
  }
  template <class T>
  static T* shown() {
    for (T* w : view().findChildren<T*>()) {
      if (w->isVisible()) return w;
    }
    return nullptr;
  }
  static menu::DTMenuDialog* openMenu() {
    const auto entry = overlay::PopoverOverlayUtil::currentEntry();
    if (!entry || !entry->mounted() || !entry->widget()) return nullptr;
    return entry->widget()->findChild<menu::DTMenuDialog*>();
  }
  static void pointTo(QPoint global) {
    ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
                         QString::number(global.y())}));
  }
};

TEST_F(QuoteUSShellX11Test, ANewUserOpensTheUSTabAndNarrowsTheETFsThroughTheMenu) {
  ASSERT_NO_FATAL_FAILURE(clickSideBar(QStringLiteral("market")));
  ASSERT_TRUE(waitUntil([] { return quoteCentre() && quoteCentre()->isVisible(); }, kWaitMs));
  ui::CustomTabBar* tops = quoteCentre()->topBar()->tabBar();
  const int usIndex = static_cast<int>(tops->options().tabs.indexOf(QStringLiteral("美股")));
  ASSERT_GE(usIndex, 0);
  clickOn(tops, tops->tabRect(usIndex).center().toPoint());
  ASSERT_TRUE(waitUntil([] { return usPage() && usPage()->isVisible() && shown<USOverviewPage>(); }, kWaitMs));
  EXPECT_EQ(usPage()->tabController()->index(), 0);
  HotRankContainer* card = shown<HotRankContainer>();
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(waitUntil([&] { return card->page() != nullptr; }, kWaitMs));
  EXPECT_EQ(card->page()->tabController()->index(), 2);

  // "ETF" once: the ETF sub-tab with its table, no menu.
  QuoteUSTopBar* bar = usPage()->bar();
  const int etfTab = bar->tabOfKey(QStringLiteral("quote_us_ETF"));
  ASSERT_EQ(etfTab, QuoteUSTopBar::kETFTab);
  const QPoint etf = bar->tabRect(etfTab).center();
  clickOn(bar, etf);
  ASSERT_TRUE(waitUntil([] { return usPage()->tabController()->index() == 3; }, kWaitMs));
  ETFWidgetContainer* table = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    table = shown<ETFWidgetContainer>();
    return table && table->followsFilter() && table->model().rowCount() > 0;
  }, kWaitMs));
  EXPECT_EQ(openMenu(), nullptr);

  // Twice: the menu under the tab.
  QTest::qWait(700);  // two clicks, not a double click
  clickOn(bar, etf);
  menu::DTMenuDialog* dialog = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (dialog = openMenu()) != nullptr; }, 5000));
  qorvi::test::drainEvents();
  const QPoint tabCorner = bar->mapToGlobal(bar->etfTabRect().bottomLeft());
  const QPoint menuCorner = dialog->mapToGlobal(QPoint());
  EXPECT_LE(std::abs(menuCorner.x() - tabCorner.x()), 24) << menuCorner.x() << " vs " << tabCorner.x();
  EXPECT_LE(std::abs(menuCorner.y() - tabCorner.y()), 24) << menuCorner.y() << " vs " << tabCorner.y();

  // "分类", then "债券型" in its sub-panel.
  sim().clearRequests();
  ASSERT_NO_FATAL_FAILURE(pointTo(dialog->mapToGlobal(dialog->entryRect(0).center().toPoint())));
  ASSERT_TRUE(waitUntil([&] { return dialog->subPanelShown(); }, 5000));
  const QPoint bond = dialog->mapToGlobal(dialog->subEntryRect(0, 4).center().toPoint());
  ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(bond.x()),
                       QString::number(bond.y()), QStringLiteral("click"), QStringLiteral("1")}));
  ASSERT_TRUE(waitUntil([] { return openMenu() == nullptr; }, 5000)) << "a choice closes the menu";
  ASSERT_TRUE(waitUntil([] { return !sim().requests(QStringLiteral("/v1/etf/list")).isEmpty(); }, kWaitMs));
  QTest::qWait(500);
  const auto sent = sim().requests(QStringLiteral("/v1/etf/list"));
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent.first().json().value_or(Json::object())["type"], 3);
  EXPECT_TRUE(waitUntil([&] { return table->model().etfType() == 3; }, kWaitMs));
  EXPECT_TRUE(bar->menuClosed());
}

}  // namespace
}  // namespace qorvi::module::main

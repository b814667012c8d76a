// The global index tab in the signed-in shell (shell_x11_fixture.h), driven
// through xdotool: the quote centre's "全球指数" tab shows the twelve cards
// filled from the simulator; a panel's refresh button comes with the pointer
// and goes with it, and a click on it reloads that panel's cards only; a
// click on a card selects it in the quote centre; a double click opens the
// home page on it.
#include "../../../shell_x11_fixture.h"
#include "app/module/main/pages/quote/components/kline_overview.h"
#include "app/module/main/pages/quote/components/kline_overview_container.h"
#include "app/module/main/pages/quote/components/kline_overview_view_model.h"
#include "app/module/main/pages/quote/global_index/global_index_container.h"
#include "app/module/main/pages/quote/global_index/global_index_page.h"
#include "app/module/main/pages/quote/global_index/global_index_panels.h"
#include "app/module/main/pages/quote/index/quote_index_container.h"
#include "app/module/main/pages/quote/index/quote_index_page.h"
#include "app/module/main/pages/quote/index/quote_index_view_model.h"
#include "app/module/main/pages/quote/index/top_tab_bar.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/widgets/panel/title_panel.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "support/x11_tools.h"

#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::main {
namespace {

using qorvi::test::waitUntil;

constexpr int kWaitMs = 30000;

class GlobalIndexShellX11Test : public test::ShellX11Fixture {
protected:
  static void SetUpTestSuite() { startShell({QORVI_BINARY, QORVI_PROBE_LIBRARY, false, {}}); }
  static void TearDownTestSuite() { stopShell(); }

  static QuoteIndexContainer* centre() { return view().findChild<QuoteIndexContainer*>(); }
  static GlobalIndexContainer* tab() { return view().findChild<GlobalIndexContainer*>(); }

  // The side bar's "行情", then the top bar's global tab.
  static void openGlobalTab() {
    clickSideBar(QStringLiteral("market"));
    ASSERT_TRUE(waitUntil([] { return centre() && centre()->page() && centre()->page()->isVisible(); }, kWaitMs));
    const auto& tabs = centre()->viewModel().tabs();
    const auto it = std::find(tabs.begin(), tabs.end(), core::QuoteTabCategory::global);
    ASSERT_NE(it, tabs.end());
    ui::CustomTabBar* bar = centre()->page()->topBar()->tabBar();
    clickOn(bar, bar->tabRect(static_cast<int>(it - tabs.begin())).center().toPoint());
    ASSERT_TRUE(waitUntil([] { return tab() && tab()->isVisible(); }, kWaitMs));
  }
  static bool filled(const GlobalIndexPanel* panel) {
    for (const KLineOverviewContainer* c : panel->cards()) {
      if (c->card()->texts().last == QLatin1String("--")) return false;
    }
    return true;
  }
  static void pointAt(const QWidget* widget, QPoint local) {
    const QPoint at = widget->mapToGlobal(local);
    ASSERT_TRUE(qorvi::test::xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())}));
  }
};

TEST_F(GlobalIndexShellX11Test, ThePanelsRefreshOnHoverAndTheCardsSelectAndOpenHome) {
  openGlobalTab();
  GlobalIndexPage* page = tab()->page();
  ASSERT_TRUE(waitUntil([&] { return filled(page->hkPanel()) && filled(page->hsPanel()) && filled(page->usPanel()); },
                        kWaitMs));

  // The pointer over the Hong Kong panel's title: its button only.
  ui::TitlePanel* hk = page->hkPanel()->panel();
  ui::TitlePanel* us = page->usPanel()->panel();
  pointAt(hk, QPoint(hk->width() / 2, 16));
  ASSERT_TRUE(waitUntil([&] { return hk->refreshButton()->isVisible(); }, 5000));
  EXPECT_FALSE(us->refreshButton()->isVisible());
  const int hsFetches = page->hsPanel()->cards()[0]->model().fetches();
  ui::RefreshLoadingButton* button = hk->refreshButton();
  clickOn(button, button->rect().center());
  ASSERT_TRUE(waitUntil([&] { return page->hkPanel()->cards()[2]->model().fetches() == 2; }, kWaitMs));
  EXPECT_EQ(page->hsPanel()->cards()[0]->model().fetches(), hsFetches);
  pointAt(us, QPoint(us->width() / 2, 16));
  ASSERT_TRUE(waitUntil([&] { return !hk->refreshButton()->isVisible() && us->refreshButton()->isVisible(); }, 5000));

  // A card: a click selects it in the quote centre, a double click opens home on it.
  KLineOverview* card = page->hsPanel()->cards()[1]->card();
  clickOn(card, QPoint(card->width() / 2, card->height() / 2));
  ASSERT_TRUE(waitUntil([&] { return centre()->viewModel().selection().selectedQuoteSymbol() == QLatin1String("399001.sz"); }, 5000));
  EXPECT_EQ(main_layout::MainLayoutNavigator::shared().activeBarKey(), QStringLiteral("market"));
  ASSERT_TRUE(qorvi::test::clickWidget(card, QPoint(card->width() / 2, card->height() / 2), 2));
  ASSERT_TRUE(waitUntil([] { return main_layout::MainLayoutNavigator::shared().activeBarKey() == QLatin1String("home"); },
                        kWaitMs));
  EXPECT_EQ(CurrentStockManager::instance().symbol(), QStringLiteral("399001.sz"));
}

}  // namespace
}  // namespace qorvi::module::main

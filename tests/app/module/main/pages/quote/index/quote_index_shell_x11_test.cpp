// The quote centre in the signed-in shell (shell_x11_fixture.h), driven
// through xdotool: the side bar's "行情" shows it; the fold arrow opens the
// 372-wide pane and closes it again with the detail kept; F10 opens the
// company data for a stock and nothing for an index.
#include "../../../shell_x11_fixture.h"
#include "app/core/window/window_manager.h"
#include "app/module/main/pages/desktop_main_layout/side_bar/side_bar.h"
#include "app/module/main/pages/quote/index/mixed_detail.h"
#include "app/module/main/pages/quote/index/quote_index_container.h"
#include "app/module/main/pages/quote/index/quote_index_page.h"
#include "app/module/main/pages/quote/index/quote_index_view_model.h"
#include "app/module/main/pages/quote/index/top_tab_bar.h"
#include "app/module/utils/self_select/f10_window.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/widgets/controls/fold_icon.h"
#include "app/widgets/layout/left_center_right_keep_layout.h"
#include "support/x11_tools.h"

#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::main {
namespace {

using qorvi::test::waitUntil;
using window::WindowManager;

constexpr int kWaitMs = 30000;

class QuoteIndexShellX11Test : public test::ShellX11Fixture {
protected:
  static void SetUpTestSuite() { startShell({QORVI_BINARY, QORVI_PROBE_LIBRARY, false, {}}); }
  static void TearDownTestSuite() { stopShell(); }

  static QuoteIndexContainer* container() { return view().findChild<QuoteIndexContainer*>(); }
  static QuoteIndexPage* page() { return container() ? container()->page() : nullptr; }
  static void openMarket() {
    auto* sideBar = view().findChild<SideBarContainer*>();
    ASSERT_NE(sideBar, nullptr);
    const int index = static_cast<int>(main_layout::MainLayoutNavigator::kBarKeys.indexOf(QStringLiteral("market")));
    clickOn(&sideBar->tabs(), sideBar->tabs().tabRect(index).center());
    ASSERT_TRUE(waitUntil([] { return page() != nullptr && page()->isVisible(); }, kWaitMs));
    EXPECT_EQ(main_layout::MainLayoutNavigator::shared().activeBarKey(), QStringLiteral("market"));
  }
  static bool companyDataOpen() {
    return window::wtest::await(WindowManager::instance().windowIdFor(self_select::F10Window::kType)).has_value();
  }
  // A click on the bar's free space gives the page the keyboard first.
  static void pressF10() {
    TopTabBar* bar = page()->topBar();
    clickOn(bar, QPoint(bar->width() / 2, bar->height() / 2));
    ASSERT_TRUE(qorvi::test::xdotool({QStringLiteral("key"), QStringLiteral("F10")}));
  }
};

TEST_F(QuoteIndexShellX11Test, TheSideBarOpensTheQuoteCentreAndTheFoldArrowKeepsTheDetail) {
  openMarket();
  QuoteIndexPage* p = page();
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(p->frame()->options().showRight);
  ui::FoldIcon* fold = p->topBar()->foldIcon();
  clickOn(fold, fold->rect().center());
  ASSERT_TRUE(waitUntil([&] { return p->frame()->options().showRight; }, 5000));
  EXPECT_EQ(p->frame()->rightRect().width(), 372);
  QWidget* detail = p->detail()->stockLayer();
  clickOn(fold, fold->rect().center());
  ASSERT_TRUE(waitUntil([&] { return !p->frame()->options().showRight; }, 5000));
  EXPECT_EQ(p->detail()->stockLayer(), detail) << "folding keeps the detail";
  clickOn(fold, fold->rect().center());
  ASSERT_TRUE(waitUntil([&] { return p->frame()->options().showRight; }, 5000));
  EXPECT_EQ(p->detail()->stockLayer(), detail);
}

TEST_F(QuoteIndexShellX11Test, F10OpensTheCompanyDataForAStockAndNothingForAnIndex) {
  openMarket();
  QuoteIndexViewModel& model = container()->viewModel();
  model.updateSelectedStock(QStringLiteral("HSI.HK"));
  pressF10();
  QTest::qWait(1500);
  EXPECT_FALSE(companyDataOpen()) << "an index has no company data";
  model.updateSelectedStock(QStringLiteral("00700.HK"));
  pressF10();
  ASSERT_TRUE(waitUntil([] { return companyDataOpen(); }, 60000));
  EXPECT_TRUE(qorvi::test::MainWindowApp::closeSubWindows());
}

}  // namespace
}  // namespace qorvi::module::main

// The title-bar search box of the signed-in shell (shell_x11_fixture.h),
// typed into through xdotool with the focus on a side-bar tab: type-to-search
// fills the box, the hits open in the 320 × 400 pop-up, the keyboard opens
// one on the home page, Escape clears, and a web page holding the keyboard
// switches type-to-search off.
#include "../shell_x11_fixture.h"
#include "app/module/main/pages/app_index.h"
#include "app/module/main/pages/desktop_main_layout/desktop_main_layout.h"
#include "app/module/main/pages/desktop_main_layout/side_bar/side_bar.h"
#include "app/module/main/pages/search/search_container.h"
#include "app/module/main/pages/search/search_page.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/search/global_search_manager.h"
#include "app/module/utils/search/result_listview.h"
#include "app/module/utils/search/search_box_overlay.h"
#include "app/module/utils/search/search_result.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/providers/recently/recently_manager.h"
#include "app/widgets/stack/tab_controller.h"
#include "simulator/search_book.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <X11/Xlib.h>

namespace qorvi::module::main {
namespace {

using main_layout::MainLayoutNavigator;

class TitleBarSearchX11Test : public test::ShellX11Fixture {
protected:
  static void SetUpTestSuite() { startShell({QORVI_BINARY, QORVI_SETTINGS_PROBE_LIBRARY}); }
  static void TearDownTestSuite() { stopShell(); }
  void SetUp() override {
    ShellX11Fixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    MainLayoutNavigator::shared().setActiveBarKey(QStringLiteral("market"));
    root = view().findChild<AppIndex*>();
    ASSERT_NE(root, nullptr);
    container = root->findChild<SearchContainer*>();
    ASSERT_NE(container, nullptr);
    box = &container->page()->box();
  }
  void TearDown() override {
    GlobalSearchManager::instance().setWebInput(false);
    if (box != nullptr && !box->field()->text().isEmpty()) key(QStringLiteral("Escape"));
  }
  void focusSideBarTab() {
    // The window manager's part: the window the user clicks gets the focus.
    // Away to the desktop first, so that the application hears of it anew:
    // the first activation after sign-in may have gone unheard.
    ASSERT_TRUE(qorvi::test::xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), rootWindowId()}));
    ASSERT_TRUE(qorvi::test::waitUntil([] { return QGuiApplication::focusWindow() == nullptr; }, 3000));
    ASSERT_TRUE(qorvi::test::xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), mainWindowId()}));
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return view().window()->isActiveWindow(); }));
    SideBarTabs* tabs = &root->findChild<SideBarContainer*>()->tabs();
    const int market = static_cast<int>(MainLayoutNavigator::kBarKeys.indexOf(QStringLiteral("market")));
    clickOn(tabs, tabs->tabRect(market).center());
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return view().window()->isActiveWindow() && !box->field()->hasFocus(); }));
  }
  static QString rootWindowId() {
    ::Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return QString();
    const QString root = QString::number(DefaultRootWindow(display));
    XCloseDisplay(display);
    return root;
  }
  static bool type(const QString& text) {
    return qorvi::test::xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("0"), text});
  }
  static bool key(const QString& name) { return qorvi::test::xdotool({QStringLiteral("key"), name}); }
  [[nodiscard]] search::ResultListview* list() const {
    QWidget* panel = box->panel();
    return panel ? panel->findChild<search::ResultListview*>() : nullptr;
  }
  bool waitRows() {
    return qorvi::test::waitUntil([&] {
      return list() && !list()->loading() && list()->rowCount(search::ResultListview::composite) > 1;
    }, 8000);
  }

  AppIndex* root = nullptr;
  SearchContainer* container = nullptr;
  search::SearchBoxOverlay* box = nullptr;
};

TEST_F(TitleBarSearchX11Test, TypedCodeOpensThePopupAndTheKeyboardOpensAHit) {
  ASSERT_NO_FATAL_FAILURE(focusSideBarTab());
  ASSERT_TRUE(type(QStringLiteral("700")));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return box->field()->text() == QStringLiteral("700"); }, 5000))
      << box->field()->text().toStdString();
  EXPECT_TRUE(box->field()->hasFocus());
  ASSERT_TRUE(waitRows());
  QWidget* panel = box->panel();
  // The panel widget carries a shadow margin around the 320 × 400 list area.
  EXPECT_EQ(list()->size(), QSize(320, 400));
  EXPECT_EQ(list()->tabController()->length(), 3);
  EXPECT_EQ(panel->parentWidget()->window(), view().window());
  EXPECT_EQ(box->model().stockList().front().assetId, QStringLiteral("00700.hk"));

  ASSERT_TRUE(key(QStringLiteral("Down")));
  ASSERT_TRUE(key(QStringLiteral("Down")));
  // Two rows on from the first hit, or the last row when the list ends before.
  const int target = std::min(list()->defaultSelectIndex() + 2, list()->rowCount(search::ResultListview::composite) - 1);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return list()->selectedIndex() == target; }))
      << list()->selectedIndex() << " of " << list()->rowCount(search::ResultListview::composite);
  const auto chosen = list()->rowAt(search::ResultListview::composite, list()->selectedIndex());
  ASSERT_NE(chosen, nullptr);
  const auto* asset = dynamic_cast<const search::AssetInfoItem*>(chosen.get());
  ASSERT_NE(asset, nullptr);
  const QString symbol = asset->assetId;
  ASSERT_TRUE(key(QStringLiteral("Return")));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return CurrentStockManager::instance().symbol() == symbol; }, 5000));
  EXPECT_EQ(MainLayoutNavigator::shared().activeBarKey(), QStringLiteral("home"));
  EXPECT_EQ(providers::RecentlyManager::shared().stocks().value(0), symbol);
  EXPECT_EQ(box->field()->text(), QString());
  EXPECT_FALSE(box->isPanelOpen());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return box->field()->hasFocus(); }, 3000));
}

TEST_F(TitleBarSearchX11Test, InitialsEscapeAndAWebPageHoldingTheKeyboard) {
  ASSERT_NO_FATAL_FAILURE(focusSideBarTab());
  ASSERT_TRUE(type(QStringLiteral("txkg")));
  ASSERT_TRUE(waitRows());
  const search::AssetInfoItem first = box->model().stockList().front();
  EXPECT_EQ(first.name, QStringLiteral("腾讯控股"));
  EXPECT_EQ(first.nameHighlight, QList<QString>{QStringLiteral("腾讯控股")});

  ASSERT_TRUE(key(QStringLiteral("Escape")));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return box->field()->text().isEmpty() && !box->isPanelOpen(); }));

  // A page in a web view asked for the keyboard: typed keys stay where they are.
  ASSERT_NO_FATAL_FAILURE(focusSideBarTab());
  GlobalSearchManager::instance().setWebInput(true);
  const int searchesBefore = sim().hits(QString::fromLatin1(sim::kSearchPath));
  ASSERT_TRUE(type(QStringLiteral("700")));
  qorvi::test::waitUntil([] { return false; }, 600);
  EXPECT_EQ(box->field()->text(), QString());
  EXPECT_FALSE(box->field()->hasFocus());
  EXPECT_EQ(sim().hits(QString::fromLatin1(sim::kSearchPath)), searchesBefore);
}

}  // namespace
}  // namespace qorvi::module::main

// The self-select left list in the real main window under Xvfb, against the
// simulated broker: the test hosts it on the side bar's home page, as the
// self-select page does, and a real `qorvi multi_window` child shows it as a
// sub-window's card would. The user signs in; the left list shows the seeded
// groups; a click makes a row the current security of every window and
// records it as recently viewed; Arrow Down moves on without recording; a
// right click opens the row menu; a pull-down reloads the groups; a double
// click in the child's list brings the main window's home page forward.
#include "app/core/window/window_manager.h"
#include "app/module/main/pages/desktop_main_layout/indexed_stack_body.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/watchlist/left_list/self_stock_page.h"
#include "app/module/utils/watchlist/lists/watch_stocks_list.h"
#include "app/module/utils/watchlist/lists/watchlist_tab.h"
#include "app/module/utils/watchlist/manager/watchlist_manager.h"
#include "app/module/utils/watchlist/services/watchlist_service.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/providers/recently/recently_manager.h"
#include "app/widgets/menu/dt_menu_dialog.h"
#include "app/widgets/overlay/popover_overlay_util.h"
#include "app/widgets/refresh/smart_refresher.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app/widgets/table/grid_view.h"
#include "main_engine_fixture.h"
#include "simulator/watchlist_book.h"
#include "support/main_window_app.h"
#include "support/test_support.h"
#include "support/x11_tools.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QThread>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using module::CurrentStockManager;
using module::watchlist::SelfStockPageDefault;
using module::watchlist::WatchlistManager;
using module::watchlist::WatchlistService;
using module::watchlist::WatchlistTab;
using module::watchlist::WatchStocksListBody;
using test::MainWindowApp;
using test::waitUntil;
using test::xdotool;
using window::WindowManager;
using window::wtest::await;

constexpr int kStartTimeoutMs = MainWindowApp::kStartTimeoutMs;
const QString kUid = QStringLiteral("u42");

class WatchlistLeftListX11Test : public testing::Test {
protected:
  static void SetUpTestSuite() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    // The home page holds the left list at the self-select page's width.
    module::main::IndexedStackBody::registerPage(QStringLiteral("home"), [] {
      auto* page = new QWidget;
      auto* row = new QHBoxLayout(page);
      row->setContentsMargins(0, 0, 0, 0);
      row->setSpacing(0);
      auto* left = new SelfStockPageDefault(false);
      left->setFixedWidth(320);
      row->addWidget(left);
      row->addStretch(1);
      return page;
    });
    started = MainWindowApp::startBuilt(QORVI_BINARY, QORVI_WATCHLIST_PROBE_LIBRARY);
    if (!started) return;
    book = new sim::WatchlistBook(MainWindowApp::sim(), MainWindowApp::users());
    book->seed(kUid);
  }
  static void TearDownTestSuite() {
    if (started) MainWindowApp::closeSubWindows();
  }
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "runs under Xvfb only";
    if (!test::haveXdotool()) GTEST_SKIP() << "needs xdotool";
    ASSERT_TRUE(started);
  }

  static SelfStockPageDefault* left() { return MainWindowApp::view().findChild<SelfStockPageDefault*>(); }
  static WatchStocksListBody* allGroup() {
    SelfStockPageDefault* page = left();
    auto* tab = page ? page->findChild<WatchlistTab*>() : nullptr;
    auto* list = tab ? tab->stocks()->listOf(module::watchlist::kAllGroupId) : nullptr;
    return list ? list->body() : nullptr;
  }
  static int sent(const QString& path) {
    int n = 0;
    for (const auto& r : book->recorded()) n += r.path == path;
    return n;
  }
  static Json childList(qint64 child) {
    return await(WindowManager::instance().invokeMethod(
        window::WMethod{QStringLiteral("watchlist_probe"), QStringLiteral("common"), Json{{"action", "leftList"}}},
        child));
  }
  // No window manager here: the keyboard comes to the main window as a
  // desktop's would give it. A focus change that came while a popup was up
  // leaves the window focused but not active; the focus goes through another
  // window first then, so the main window gains it anew.
  static bool focusMain() {
    QWidget* window = MainWindowApp::view().window();
    const auto active = [window] { return QApplication::activeWindow() == window; };
    if (active()) return true;
    const auto focus = [](const QWidget* w) {
      const QString id = QString::number(w->winId());
      return xdotool({QStringLiteral("windowraise"), id}) &&
             xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), id});
    };
    if (focus(window) && waitUntil(active, 2000)) return true;
    QWidget stone;
    stone.setGeometry(0, 0, 4, 4);
    stone.show();
    if (!focus(&stone)) return false;
    waitUntil([&] { return QApplication::activeWindow() == &stone; }, 2000);
    stone.hide();
    test::drainEvents();
    return focus(window) && waitUntil(active, 5000);
  }
  // The row of `symbol` in the child's list as its probe reports it. Each
  // list orders its rows itself (a row whose quote has not come in yet sorts
  // last), so the two windows' rows can stand in different orders.
  static int childRowOf(const Json& list, const QString& symbol) {
    const Json rows = list.value("rows", Json::array());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (QString::fromStdString(rows[i].value("symbol", std::string())).compare(symbol, Qt::CaseInsensitive) == 0) {
        return int(i);
      }
    }
    return -1;
  }
  static bool pointerTo(const QWidget* w, QPoint local) {
    const QPoint at = w->mapToGlobal(local);
    const bool ok =
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()), QString::number(at.y())});
    QThread::msleep(60);
    test::drainEvents();
    return ok;
  }

  static inline bool started = false;
  static inline sim::WatchlistBook* book = nullptr;
};

TEST_F(WatchlistLeftListX11Test, TheHomePagesLeftListAnswersClicksKeysMenusPullsAndASubWindowsDoubleClick) {
  ASSERT_TRUE(MainWindowApp::signIn());
  ASSERT_TRUE(waitUntil([] { return WatchlistManager::shared().lookupGroup(100).has_value(); }, kStartTimeoutMs));
  auto& navigator = main_layout::MainLayoutNavigator::shared();
  navigator.setActiveBarKey(QStringLiteral("home"));

  // A sub-window with the left list, started first: it takes a while.
  WindowManager& windows = WindowManager::instance();
  const qint64 child =
      await(windows.createWindow(Json{{"type", "watchlist_left_list_probe"}}, window::WindowOptions{QSize(360, 720)}));
  ASSERT_TRUE(waitUntil([&] { return windows.readySubWindowIds().contains(child); }, kStartTimeoutMs));

  // The seeded groups and group 1's ten rows (nine securities, one delisted).
  ASSERT_TRUE(waitUntil([] { return left() && left()->isVisible(); }, kStartTimeoutMs));
  auto* tab = left()->findChild<WatchlistTab*>();
  ASSERT_NE(tab, nullptr);
  ASSERT_TRUE(waitUntil([&] {
    const QStringList names = tab->stocks()->topBar()->tabBar()->options().tabs;
    return names.contains(QStringLiteral("科技")) && names.contains(QStringLiteral("观察"));
  }, kStartTimeoutMs));
  ASSERT_TRUE(waitUntil([] { return allGroup() && allGroup()->rows().rowCount() == 10; }, kStartTimeoutMs));
  WatchStocksListBody* body = allGroup();
  table::GridView* view = body->view();
  EXPECT_EQ(body->rows().symbolAt(0).toLower(), QStringLiteral("00700.hk"));
  ASSERT_TRUE(focusMain());

  // A click: the row becomes the current security and the most recently
  // viewed.
  const QString first = body->rows().symbolAt(1);
  ASSERT_TRUE(test::clickWidget(view->viewport(), view->rowRect(1).center().toPoint()));
  ASSERT_TRUE(waitUntil([&] { return CurrentStockManager::instance().symbol() == first; }, 10000))
      << CurrentStockManager::instance().symbol().toStdString();
  EXPECT_EQ(view->selectedRow(), 1);
  ASSERT_TRUE(waitUntil([&] {
    return providers::RecentlyManager::shared().stocks().value(0).compare(first, Qt::CaseInsensitive) == 0;
  }));
  // The sub-window follows: its current security, and its list marks the row.
  Json seen;
  EXPECT_TRUE(waitUntil([&] { return (seen = childList(child))["current"] == first.toStdString(); }, 15000))
      << seen.dump();
  EXPECT_TRUE(waitUntil([&] {
    seen = childList(child);
    const int row = childRowOf(seen, first);
    return seen["rows"].size() == 10 && row >= 0 && seen["selected"] == row;
  }, kStartTimeoutMs)) << seen.dump();

  // Arrow Down: the next row, not recorded as recently viewed.
  const QString second = body->rows().symbolAt(2);
  ASSERT_TRUE(focusMain());
  ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("Down")}));
  ASSERT_TRUE(waitUntil([&] { return CurrentStockManager::instance().symbol() == second; }, 10000))
      << CurrentStockManager::instance().symbol().toStdString() << " same body: " << (allGroup() == body)
      << " focus: " << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none")
      << " active: " << (QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className() : "none");
  EXPECT_EQ(view->selectedRow(), 2);
  test::drainEvents();
  EXPECT_EQ(providers::RecentlyManager::shared().stocks().value(0).toLower(), first.toLower());

  // A right click opens the row menu with the detail entry.
  ASSERT_TRUE(pointerTo(view->viewport(), view->rowRect(3).center().toPoint()));
  ASSERT_TRUE(xdotool({QStringLiteral("click"), QStringLiteral("3")}));
  menu::DTMenuDialog* dialog = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    const auto entry = overlay::PopoverOverlayUtil::currentEntry();
    return entry && entry->mounted() && (dialog = entry->widget()->findChild<menu::DTMenuDialog*>()) != nullptr;
  }, 5000));
  EXPECT_GE(dialog->config().items().size(), 2u);
  overlay::PopoverOverlayUtil::dismissPopoverOverlay();
  test::drainEvents();

  // A pull-down from the top of the list: the groups are fetched again and
  // the gesture ends.
  view->setVerticalOffset(0);
  test::drainEvents();
  const int fetches = sent(WatchlistService::kGetAllGroupPath);
  const QPoint from = view->rowRect(0).center().toPoint();
  ASSERT_TRUE(pointerTo(view->viewport(), from));
  ASSERT_TRUE(xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}));
  for (int step = 1; step <= 10; ++step) ASSERT_TRUE(pointerTo(view->viewport(), from + QPoint(0, step * 16)));
  QThread::msleep(100);
  ASSERT_TRUE(xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
  ASSERT_TRUE(waitUntil([&] { return sent(WatchlistService::kGetAllGroupPath) > fetches; }, 15000))
      << "refresher " << static_cast<int>(body->refresher()->status());
  EXPECT_TRUE(waitUntil([&] { return body->refresher()->pullDistance() == 0; }, 15000));
  EXPECT_EQ(CurrentStockManager::instance().symbol(), second) << "the pull selected nothing";

  // The child's list: a double click makes its row current everywhere and
  // brings the main window's home page forward.
  navigator.setActiveBarKey(QStringLiteral("asset"));
  Json list;
  ASSERT_TRUE(waitUntil([&] { return (list = childList(child))["rows"].size() == 10; }, kStartTimeoutMs)) << list.dump();
  const Json row = list["rows"][4];
  const QString picked = QString::fromStdString(row["symbol"].get<std::string>());
  const QString childWindow = QString::fromStdString(list["id"].get<std::string>());
  ASSERT_TRUE(xdotool({QStringLiteral("windowraise"), childWindow}));
  ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(row["x"].get<int>()),
                       QString::number(row["y"].get<int>()), QStringLiteral("click"), QStringLiteral("--repeat"),
                       QStringLiteral("2"), QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")}));
  ASSERT_TRUE(waitUntil([&] { return navigator.activeBarKey() == QStringLiteral("home"); }, 15000))
      << navigator.activeBarKey().toStdString();
  EXPECT_TRUE(waitUntil([&] { return CurrentStockManager::instance().symbol() == picked; }, 10000))
      << CurrentStockManager::instance().symbol().toStdString();
  EXPECT_TRUE(waitUntil([&] { return view->selectedRow() == body->rows().rowOf(picked); }, 5000))
      << "the main window's list marks it too";
  EXPECT_TRUE(waitUntil(
      [&] {
        const int row = childRowOf(list = childList(child), picked);
        return row >= 0 && list["selected"] == row;
      },
      10000))
      << list.dump();
}

}  // namespace

// Today's order table in the real main window under Xvfb, signed in against
// the simulated broker, driven through xdotool: the row menu's "订单详情"
// opens the order-detail window (a real sub-window) showing that order with
// its deals.
#include "app/root/window/app_main.h"
#include "app/core/window/window_manager.h"
#include "app/module/utils/tables/table/rank_list.h"
#include "app/module/utils/tables/trade_order_detail/order_detail_window.h"
#include "app/module/utils/tables/trade_order_list/trade_order_card.h"
#include "app/module/utils/tables/trade_order_list/trade_order_container.h"
#include "app/module/utils/tables/trade_order_list/trade_order_view_model.h"
#include "app/module/utils/base/window_util.h"
#include "app/providers/account_manager.h"
#include "app/providers/trade_manager.h"
#include "app/providers/user_manager.h"
#include "app/widgets/menu/dt_menu_dialog.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app/widgets/table/grid_view.h"
#include "simulator/demo_order_seed.h"
#include "simulator/trade_routes.h"
#include "support/main_window_app.h"
#include "support/signed_trader.h"
#include "support/x11_tools.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using module::tables::OrderDetailWindowInfo;
using module::tables::TradeOrderContainer;
using test::MainWindowApp;
using test::waitUntil;
using window::WindowManager;

const QString kTrader = QStringLiteral("86-13800000078");
const QString kAccount = QStringLiteral("X78");

class OrderDetailX11Test : public testing::Test {
protected:
  static void SetUpTestSuite() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    started = MainWindowApp::startBuilt(QORVI_BINARY, QORVI_ORDER_DETAIL_PROBE_LIBRARY);
    if (!started) return;
    const test::SignedTrader trader = test::signInTrader(kTrader, QStringLiteral("u78"), 78, kAccount);
    book = trader.book;
    routes = trader.routes;
    started = trader.signedIn;
  }
  static void TearDownTestSuite() {
    if (started) async::blockingWait(WindowManager::closeAllSubWindow());
  }
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "runs under Xvfb only";
    if (!test::haveXdotool()) GTEST_SKIP() << "needs xdotool";
    ASSERT_TRUE(started);
  }

  static bool xdo(const QStringList& args) { return test::xdotool(args); }
  static bool clickAt(QPoint global, int button) {
    return xdo({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
                QStringLiteral("click"), QString::number(button)});
  }

  static inline bool started = false;
  static inline sim::TradeBook* book = nullptr;
  static inline sim::TradeRoutes* routes = nullptr;
};

TEST_F(OrderDetailX11Test, TheRowMenusDetailEntryOpensTheWindowWithTheOrdersDeals) {
  auto* root = MainWindowApp::view().findChild<AppMain*>();
  ASSERT_TRUE(root);
  overlay::OverlayHost* host = overlay::OverlayHost::rootOf(root);
  ASSERT_TRUE(host && host->content());
  QWidget* page = host->content();
  auto* container = new TradeOrderContainer(module::tables::OrderDateType::today, std::nullopt, false, page);
  container->setGeometry(40, 80, std::min(page->width() - 80, 1300), 480);
  container->show();
  container->raise();
  ASSERT_TRUE(waitUntil([&] { return container->viewModel() && container->viewModel()->rowCount() >= 15; }, 30000));
  auto* vm = container->viewModel();
  int row = -1;
  for (int i = 0; i < vm->rowCount(); ++i) {
    if (vm->rows()[std::size_t(i)].orderId == u"D0003") row = i;
  }
  ASSERT_GE(row, 0);
  table::GridView* grid = container->card()->table()->view();
  QTest::qWait(300);
  ASSERT_TRUE(xdo({QStringLiteral("windowraise"), QString::number(root->window()->winId())}));

  // A right click on the row, then a click on its "订单详情".
  const QPoint at = grid->viewport()->mapToGlobal(QPoint(300, int(grid->rowRect(row).center().y())));
  ASSERT_TRUE(clickAt(at, 3));
  QPointer<menu::DTMenuDialog> menu;
  ASSERT_TRUE(waitUntil([&] {
    for (QWidget* w : QApplication::allWidgets()) {
      if (auto* d = qobject_cast<menu::DTMenuDialog*>(w); d && d->isVisible()) menu = d;
    }
    return !menu.isNull();
  }, 10000));
  ASSERT_EQ(menu->config().items().size(), 2u);
  EXPECT_EQ(menu->config().items()[1].title, "订单详情");
  ASSERT_TRUE(clickAt(menu->mapToGlobal(menu->entryRect(1).center().toPoint()), 1));

  std::optional<qint64> child;
  Json state;
  ASSERT_TRUE(waitUntil([&] {
    child = async::blockingWait(WindowManager::instance().windowIdFor(OrderDetailWindowInfo::kType));
    if (!child) return false;
    try {
      state = async::blockingWait(WindowManager::instance().invokeMethod(
          window::WMethod{QStringLiteral("order_detail_probe"), QStringLiteral("common"), Json::object()}, *child));
    } catch (const std::exception&) {
      return false;
    }
    return state.value("status", std::string()) == "success";
  }, 60000)) << state.dump();
  EXPECT_EQ(state["orderNo"], "D0003");
  EXPECT_EQ(state["rows"]["订单号"], "D0003");
  ASSERT_EQ(state["deals"].size(), 2u);
  EXPECT_EQ(state["deals"][0]["corrBroker"], "6999");
  EXPECT_EQ(state["frame"]["minWidth"], 420);
  container->deleteLater();
}

}  // namespace

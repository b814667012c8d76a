// The stock position table in the real main window under Xvfb, signed in
// against the simulated broker with a demo trading account, driven through
// xdotool: a right click on a row opens its menu at the pointer; Down moves
// the selection and the current security.
#include "app/root/window/app_main.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/tables/table/rank_list.h"
#include "app/module/utils/tables/trade_position_list/trade_position_card.h"
#include "app/module/utils/tables/trade_position_list/trade_position_card_container.h"
#include "app/module/utils/tables/trade_position_list/trade_position_view_model.h"
#include "app/providers/account_manager.h"
#include "app/providers/trade_manager.h"
#include "app/widgets/menu/dt_menu_dialog.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app/widgets/table/grid_view.h"
#include "simulator/demo_trade_seed.h"
#include "simulator/trade_routes.h"
#include "support/main_window_app.h"
#include "support/x11_tools.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using module::tables::RankList;
using module::tables::TradePositionCardContainer;
using test::MainWindowApp;
using test::waitUntil;

const QString kTrader = QStringLiteral("86-13800000077");

class PositionsX11Test : public testing::Test {
protected:
  static void SetUpTestSuite() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    started = MainWindowApp::startBuilt(QORVI_BINARY, QORVI_PROBE_LIBRARY);
    if (!started) return;
    // A user with the demo cash account and its book.
    MainWindowApp::users().addUser(kTrader, QStringLiteral("u77"), 77, {QString::fromLatin1(sim::kDemoCashAccount)});
    book = new sim::TradeBook();
    sim::seedDemoTradeBook(*book, MainWindowApp::sim().universe());
    routes = new sim::TradeRoutes(MainWindowApp::sim(), MainWindowApp::users(), *book);
    providers::UserManager& users = providers::UserManager::shared();
    started = async::blockingWait(users.login(kTrader, QString::fromLatin1(sim::UserBook::kSmsCode), 1)).isSuccess() &&
              async::blockingWait(module::WindowUtil::shared().setWindowLogin()).ok();
    users.closeLoginPage();
    if (!started) return;
    const QString accountNo = QString::fromLatin1(sim::kDemoCashAccount);
    started = waitUntil([] { return !providers::AccountManager::shared().accountList().isEmpty(); }, 20000) &&
              async::blockingWait(providers::AccountManager::shared().login(accountNo, "pw-" + accountNo)).isSuccess();
    if (started) started = async::blockingWait(providers::TradeManager::shared().initialCurrentTrade(true));
  }
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "runs under Xvfb only";
    if (!test::haveXdotool()) GTEST_SKIP() << "needs xdotool";
    ASSERT_TRUE(started);
  }

  static bool xdo(const QStringList& args) { return test::xdotool(args); }

  static inline bool started = false;
  static inline sim::TradeBook* book = nullptr;
  static inline sim::TradeRoutes* routes = nullptr;
};

TEST_F(PositionsX11Test, AClickMakesARowCurrentAndARightClickOpensItsMenuAtThePointer) {
  auto* root = MainWindowApp::view().findChild<AppMain*>();
  ASSERT_TRUE(root);
  // The table on the window's page, under its providers and its overlay layers.
  overlay::OverlayHost* host = overlay::OverlayHost::rootOf(root);
  ASSERT_TRUE(host && host->content());
  QWidget* page = host->content();
  auto* container = new TradePositionCardContainer(std::nullopt, page);
  container->setGeometry(40, 80, std::min(page->width() - 80, 1300), 420);
  container->show();
  container->raise();
  ASSERT_TRUE(waitUntil([&] { return container->viewModel() && container->viewModel()->rowCount() >= 15; }, 30000));
  RankList* table = container->card()->table();
  table::GridView* grid = table->view();
  QTest::qWait(300);

  // A left click selects the first row and makes it the current security.
  const QPoint first = grid->viewport()->mapToGlobal(QPoint(120, int(grid->rowRect(0).center().y())));
  ASSERT_TRUE(xdo({QStringLiteral("windowraise"), QString::number(root->window()->winId())}));
  ASSERT_TRUE(xdo({QStringLiteral("mousemove"), QString::number(first.x()), QString::number(first.y()),
                   QStringLiteral("click"), QStringLiteral("1")}));
  auto* vm = container->viewModel();
  ASSERT_TRUE(waitUntil([&] { return vm->selectIndex() == 0; }, 5000));
  auto* current = state::maybeRead<module::CurrentStockManager>(container);
  ASSERT_TRUE(current);
  ASSERT_TRUE(waitUntil([&] { return current->symbol() == vm->getItemSymbol(0); }, 10000));

  // Down moves the selection and the current security to the next row.
  const QString wid = QString::number(root->window()->winId());
  ASSERT_TRUE(xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), wid}));
  QTest::qWait(200);
  ASSERT_TRUE(xdo({QStringLiteral("key"), QStringLiteral("Down")}));
  ASSERT_TRUE(waitUntil([&] { return vm->selectIndex() == 1; }, 5000)) << vm->selectIndex();
  EXPECT_TRUE(waitUntil([&] { return current->symbol() == vm->getItemSymbol(1); }, 10000));

  // A right click on the second row, at its name, opens its menu at the pointer.
  const QRectF row = grid->rowRect(1);
  const QPoint at = grid->viewport()->mapToGlobal(QPoint(120, int(row.center().y())));
  const auto openMenu = [&]() -> QPointer<menu::DTMenuDialog> {
    if (!xdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
              QStringLiteral("3")})) {
      return nullptr;
    }
    QPointer<menu::DTMenuDialog> shown;
    // Its layer takes the keyboard once its first frame is on screen, as a
    // user sees it: a key sent before then reaches the row under it.
    waitUntil([&] {
      for (QWidget* w : QApplication::allWidgets()) {
        if (auto* d = qobject_cast<menu::DTMenuDialog*>(w); d && d->isVisible()) shown = d;
      }
      const QWidget* keys = QApplication::focusWidget();
      return !shown.isNull() && keys && (keys == shown || keys->isAncestorOf(shown));
    }, 10000);
    return shown;
  };
  const auto closed = [](const QPointer<menu::DTMenuDialog>& m) { return m.isNull() || !m->isVisible(); };
  QPointer<menu::DTMenuDialog> menu = openMenu();
  ASSERT_TRUE(menu);
  const QPoint menuAt = menu->mapToGlobal(QPoint(0, 0));
  EXPECT_LE(std::abs(menuAt.x() - at.x()), 24) << menuAt.x() << " vs " << at.x();
  EXPECT_LE(std::abs(menuAt.y() - at.y()), 24) << menuAt.y() << " vs " << at.y();

  // Escape closes it, and so does a click beside it, which reaches nothing under it.
  ASSERT_TRUE(xdo({QStringLiteral("key"), QStringLiteral("Escape")}));
  EXPECT_TRUE(waitUntil([&] { return closed(menu); }, 5000)) << "Escape left the menu open";
  menu = openMenu();
  ASSERT_TRUE(menu);
  const QString selectedBefore = current->symbol();
  const QPoint beside = grid->viewport()->mapToGlobal(QPoint(grid->viewport()->width() - 40, int(grid->rowRect(4).center().y())));
  ASSERT_TRUE(xdo({QStringLiteral("mousemove"), QString::number(beside.x()), QString::number(beside.y()),
                   QStringLiteral("click"), QStringLiteral("1")}));
  EXPECT_TRUE(waitUntil([&] { return closed(menu); }, 5000)) << "a click beside left the menu open";
  QTest::qWait(300);
  EXPECT_EQ(current->symbol(), selectedBefore);
  delete container;
}

}  // namespace

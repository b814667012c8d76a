// The trade page in the signed-in shell (shell_x11_fixture.h), driven as a
// user drives it through xdotool: the side bar's "trade" key, the order
// panel's symbol field and its list, the number fields, the keyboard.
#pragma once

#include "../../shell_x11_fixture.h"
#include "app/module/main/pages/desktop_main_layout/indexed_stack_body.h"
#include "app/module/main/pages/desktop_main_layout/side_bar/side_bar.h"
#include "app/module/main/pages/trade/index/trade_page.h"
#include "app/module/main/pages/trade/index/trade_page_container.h"
#include "app/module/utils/tables/table/rank_list.h"
#include "app/module/utils/tables/trade_order_and_position/trade_order_position.h"
#include "app/module/utils/tables/trade_order_list/trade_order_card.h"
#include "app/module/utils/tables/trade_order_list/trade_order_container.h"
#include "app/module/utils/tables/trade_order_list/trade_order_view_model.h"
#include "app/module/utils/trade/action/trade_action.h"
#include "app/module/utils/trade/action/trade_action_container.h"
#include "app/module/utils/trade/search/trade_page_search.h"
#include "app/module/utils/trade/search/trade_page_search_view_model.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "simulator/demo_trade_seed.h"
#include "simulator/order_panel_routes.h"
#include "simulator/quote_rule_routes.h"
#include "simulator/trade_book.h"
#include "simulator/trade_routes.h"
#include "app/widgets/table/grid_view.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>

namespace qorvi::module::main::test {

class TradePageShellFixture : public ShellX11Fixture {
protected:
  static constexpr int kWaitMs = 15000;
  static inline const QString kAccount = QString::fromLatin1(sim::kDemoCashAccount);

  // From the suite's SetUpTestSuite: the shell over the demo trading book,
  // its cash account 80000001 bound to the fixture user (not signed in for
  // trading), HK$10,000,000 on it and real-time quotes; `more` adds what a
  // suite needs beyond that.
  static void startTradeShell(const char* program, const char* probeLibrary,
                              std::function<void(sim::Simulator&, sim::UserBook&)> more = {}) {
    startShell({program, probeLibrary, false, [more](sim::Simulator& s, sim::UserBook& users) {
                  sim::UserBook::BookAccount account;
                  account.accountNo = kAccount;
                  account.password = QStringLiteral("pw-") + kAccount;
                  users.user(qorvi::test::MainWindowApp::kMobile)->accounts.append(account);
                  book = new sim::TradeBook();  // these live as long as the simulator
                  sim::seedDemoTradeBook(*book, s.universe());
                  book->setCash(kAccount, QStringLiteral("HKD"), 10'000'000);
                  routes = new sim::TradeRoutes(s, users, *book);
                  panelRoutes = new sim::OrderPanelRoutes(s, users, *book);
                  // Real-time quotes: the order book shows its levels.
                  rules = new sim::QuoteRuleBook(s);
                  const sim::QuoteRuleBook::Levels live{QStringLiteral("LV2"), QStringLiteral("LV1"), QString()};
                  rules->setRule(QStringLiteral("u42"), live, live);
                  if (more) more(s, users);
                }});
  }

  static inline sim::TradeBook* book = nullptr;
  static inline sim::TradeRoutes* routes = nullptr;
  static inline sim::OrderPanelRoutes* panelRoutes = nullptr;
  static inline sim::QuoteRuleBook* rules = nullptr;

  static TradePage* page() {
    auto* body = view().findChild<IndexedStackBody*>();
    auto* container = body ? qobject_cast<TradePageContainer*>(body->builtPage(QStringLiteral("trade"))) : nullptr;
    return container ? container->page() : nullptr;
  }
  static trade::TradeAction* panel() { return page() ? page()->orderEntry()->panel() : nullptr; }
  static trade::TradePageSearch* search() { return panel() ? panel()->findChild<trade::TradePageSearch*>() : nullptr; }

  static bool key(const QString& keys) {
    return qorvi::test::xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60"), keys});
  }
  static bool type(const QString& text) {
    return qorvi::test::xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text});
  }
  static void settle(int ms) {
    QTest::qWait(ms);
    qorvi::test::drainEvents();
  }
  // The X server's root window (trade_page_shell_fixture.cpp: Xlib stays out
  // of the headers, its macros clash with the application's names).
  static QString rootWindowId();
  // The window manager's part: the window the user works in has the focus.
  // Away to the desktop first, so that the application hears of it anew.
  static void focusMainWindow() {
    ASSERT_TRUE(qorvi::test::xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), rootWindowId()}));
    ASSERT_TRUE(qorvi::test::waitUntil([] { return QGuiApplication::focusWindow() == nullptr; }, 3000));
    ASSERT_TRUE(qorvi::test::xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), mainWindowId()}));
    ASSERT_TRUE(qorvi::test::waitUntil([] { return view().window()->isActiveWindow(); }, 5000));
  }
  // Shows the trade page through a real click on the side bar's "trade".
  static void openTradePage() {
    ASSERT_NO_FATAL_FAILURE(clickSideBar(QStringLiteral("trade")));
    ASSERT_TRUE(qorvi::test::waitUntil([] { return page() != nullptr && page()->isVisible() && panel() != nullptr; },
                                       kWaitMs));
    EXPECT_EQ(main_layout::MainLayoutNavigator::shared().activeBarKey(), QStringLiteral("trade"));
  }
  // A real click into a number field, its text replaced by typing.
  static void typeInto(QWidget* field, const QString& text) {
    clickOn(field, field->rect().center());
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return field->hasFocus(); }, 3000));
    ASSERT_TRUE(key(QStringLiteral("ctrl+a")));
    ASSERT_TRUE(type(text));
    settle(200);
  }
  [[nodiscard]] static int visibleNamed(const char* name) {
    int n = 0;
    for (QWidget* w : view().findChildren<QWidget*>(QString::fromLatin1(name))) n += w->isVisible() ? 1 : 0;
    return n;
  }
  [[nodiscard]] static int confirmations() { return visibleNamed("orderConfirmRows"); }

  // Today's orders of the area below the trading row (built once its tab shows).
  static tables::TradeOrderContainer* todayOrders() {
    tables::TradeOrderPosition* area = page() ? page()->ordersAndPositions() : nullptr;
    tables::TradeStockOrderContainer* stock = area ? area->stockOrders() : nullptr;
    return stock ? stock->todayOrders() : nullptr;
  }
  // Today's orders as the page's table shows them.
  [[nodiscard]] static int rowOf(const QString& orderId) {
    tables::TradeOrderViewModel* vm = todayOrders() ? todayOrders()->viewModel() : nullptr;
    if (vm == nullptr) return -1;
    for (int i = 0; i < vm->rowCount(); ++i) {
      if (vm->rows()[std::size_t(i)].orderId == orderId) return i;
    }
    return -1;
  }
  // Clicks chip `chip` (0 "改单", 1 "撤单") of the order's row.
  static void clickChip(const QString& orderId, int chip) {
    const int row = rowOf(orderId);
    ASSERT_GE(row, 0) << orderId.toStdString();
    table::GridView* grid = todayOrders()->card()->table()->view();
    // The wheel over the table brings the row into view, as the user scrolls.
    const QPoint middle = grid->viewport()->mapToGlobal(grid->viewport()->rect().center());
    for (int turn = 0; turn < 40 && grid->rowRect(row).bottom() > grid->viewport()->height(); ++turn) {
      ASSERT_TRUE(qorvi::test::xdotool({QStringLiteral("mousemove"), QString::number(middle.x()), QString::number(middle.y()),
                           QStringLiteral("click"), QStringLiteral("5")}));
      settle(60);
    }
    ASSERT_LE(grid->rowRect(row).bottom(), grid->viewport()->height()) << "the row never came into view";
    const theme::Styles& styles = theme::AppTheme::of(grid).styles();
    const QRectF box =
        tables::RankList::chipRect(grid->cellRect(row, 0), chip, styles.rankList.cellPaddingH, styles);
    clickOn(grid->viewport(), box.center().toPoint());
  }
  // A click into the panel's symbol field and `typed` typed: the row of
  // `symbol` once the list shows it (-1 when it never did).
  static int typeIntoSymbolField(const QString& typed, const QString& symbol) {
    trade::TradePageSearch* field = search();
    if (field == nullptr) return -1;
    clickOn(field, field->rect().center());
    if (!qorvi::test::waitUntil([] { return panel()->symbolField() && panel()->symbolField()->hasFocus(); }, 3000)) {
      ADD_FAILURE() << "the symbol field never took the focus";
      return -1;
    }
    if (!type(typed)) return -1;
    int hit = -1;
    qorvi::test::waitUntil(
        [&] {
          trade::TradePageSearch* s = search();
          if (s == nullptr || !s->listShown() || s->viewModel()->searchLoading()) return false;
          const auto& rows = s->viewModel()->searchResultList();
          for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].assetId.compare(symbol, Qt::CaseInsensitive) == 0) hit = int(i);
          }
          return hit >= 0;
        },
        kWaitMs);
    if (hit < 0 && search()) {
      QStringList listed;
      for (const auto& row : search()->viewModel()->searchResultList()) listed << row.assetId;
      ADD_FAILURE() << "typed '" << search()->viewModel()->text().toStdString() << "', listed: " << listed.join(u' ').toStdString();
    }
    settle(200);
    return hit;
  }
  // `typed` in the symbol field, then a real click on the row of `symbol`.
  static void pickFromList(const QString& typed, const QString& symbol) {
    const int hit = typeIntoSymbolField(typed, symbol);
    ASSERT_GE(hit, 0) << symbol.toStdString() << " never listed for " << typed.toStdString();
    // The list card has an 18-px shadow margin around rows of 32.
    QWidget* list = search()->list();
    ASSERT_NE(list, nullptr);
    clickOn(list, QPoint(18 + 60, 18 + hit * 32 + 16));
  }
};

}  // namespace qorvi::module::main::test

// The trade page as a client meets it in the signed-in shell at 1440 × 860,
// over the demo trading book (account 80000001, fifteen positions), every
// step through xdotool:
// - signing in for trading on Tencent keeps the best asks beside the ratio
//   bar and fills the watchlist's positions group;
// - a security picked in the panel's own field becomes the screen's, so the
//   panel, the order book and the chart agree, and a US one brings its
//   trading-session row, whose choice the order carries;
// - Enter on a highlighted row trades that row, never the half-typed text;
// - the code field keeps its security after a cancelled and a sent order;
// - the modify window opened from a resting order has its market data;
// - the grey-market window finds a grey-list security through its field and
//   shows its notice until the client opts out for the day.
// Sub-windows are real `qorvi multi_window` children loading the trade
// page probe (trade_page_probe_app.cpp).
#include "trade_page_shell_fixture.h"
#include "app/core/window/window_manager.h"
#include "app/module/main/pages/trade/index/trade_page_columns.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/function/fast_trade/fast_trade_manager_window.h"
#include "app/module/utils/function/trade_grey/trade_grey_window_methods.h"
#include "app/module/utils/handicap/handicap_level.h"
#include "app/module/utils/handicap/handicap_level_profile_adapter.h"
#include "app/module/utils/kline/kline.h"
#include "app/module/utils/trade/action/submit_row.h"
#include "app/module/utils/trade/handicap/trade_page_handicap.h"
#include "app/module/utils/trade/handicap/trade_page_handicap_container.h"
#include "app/module/utils/trade/widgets/entry_select_menu.h"
#include "app/module/utils/trade/widgets/trade_button.h"
#include "app/module/utils/trade/widgets/trade_number_field.h"
#include "app/module/utils/trade/widgets/trade_page_asset_panel.h"
#include "app/module/utils/trade/widgets/trade_row_item.h"
#include "app/module/utils/trade/widgets/us_trading_session_selector.h"
#include "app/module/utils/watchlist/left_list/self_stock_page.h"
#include "app/module/utils/watchlist/lists/group_open_button.h"
#include "app/module/utils/watchlist/lists/watch_stocks_list.h"
#include "app/module/utils/watchlist/lists/watchlist_tab.h"
#include "app/module/utils/watchlist/manager/watchlist_manager.h"
#include "app/providers/account_manager.h"
#include "app/providers/trade_manager.h"
#include "app/widgets/loading/loading_controller.h"
#include "app/widgets/menu/menu_dialog_container.h"
#include "app/widgets/stack/tab_controller.h"
#include "async/blocking_wait.h"
#include "simulator/demo_trade_seed.h"
#include "simulator/demo_watchlist.h"
#include "simulator/grey_market_routes.h"
#include "simulator/order_panel_routes.h"
#include "simulator/quote_rule_routes.h"
#include "simulator/trade_routes.h"
#include "simulator/watchlist_book.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace qorvi::module::main {
namespace {

using providers::AccountManager;
using providers::TradeManager;
using qorvi::test::MainWindowApp;
using qorvi::test::waitUntil;
using window::WindowManager;

const QString kShellNewOrder = QString::fromLatin1(sim::kNewOrderPath);
constexpr int kWindowMs = 60000;

bool sameSymbol(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The object at `key`, or an empty one.
Json part(const Json& j, const char* key) {
  if (!j.is_object()) return Json::object();
  const auto it = j.find(key);
  return it != j.end() && it->is_object() ? *it : Json::object();
}

class TradePageX11Test : public test::TradePageShellFixture {
protected:
  static void SetUpTestSuite() {
    startTradeShell(QORVI_BINARY, QORVI_PROBE_LIBRARY, [](sim::Simulator& s, sim::UserBook& users) {
      book->setCash(kAccount, QStringLiteral("USD"), 1'000'000);
      // The watchlist as the demo has it, its positions group from the trading book.
      watchlist = sim::installDemoWatchlist(s, users, *book, {{QStringLiteral("u42"), true}}).release();
      // The stocks listing tomorrow trade in today's grey market.
      s.greyMarket().setGreyList(Json::array({Json{{"stockCode", "02498.HK"}, {"stockName", "速腾聚创"}},
                                              Json{{"stockCode", "02590.HK"}, {"stockName", "极智嘉-W"}}}));
    });
    if (!started()) return;
    ASSERT_TRUE(waitUntil([] { return AccountManager::shared().getAccount(kAccount) != nullptr; },
                          qorvi::test::MainWindowApp::kStartTimeoutMs));
  }
  static void TearDownTestSuite() { stopShell(); }

  static void signInForTrading() {
    AccountManager& accounts = AccountManager::shared();
    if (!accounts.isAccountLogin()) {
      ASSERT_TRUE(window::wtest::await(accounts.login(kAccount, QStringLiteral("pw-") + kAccount)).isSuccess());
    }
    ASSERT_TRUE(waitUntil(
        [] { return TradeManager::shared().getCurrentAccountTradeInfo().mainAssets.purchasingPower > 1e6; }, 20000));
  }
  // The screen's security set as a list click sets it; the panel follows.
  static void showSecurity(const QString& symbol) {
    CurrentStockManager::instance().updateSelectedStock(symbol);
    ASSERT_TRUE(waitUntil([&] { return panel() && sameSymbol(panel()->newAssetId, symbol) && panel()->price > 0; },
                          kWaitMs))
        << (panel() ? panel()->newAssetId.toStdString() : std::string("no panel"));
  }
  static void openTradePageOn(const QString& symbol) {
    // An earlier order's toast and its mask are gone.
    ASSERT_TRUE(waitUntil([] { return !ui::LoadingController::instance().isShow(); }, kWaitMs));
    ASSERT_NO_FATAL_FAILURE(focusMainWindow());
    ASSERT_NO_FATAL_FAILURE(openTradePage());
    ASSERT_NO_FATAL_FAILURE(showSecurity(symbol));
  }
  static handicap::HandicapLevel* levels() {
    trade::TradePageHandicapContainer* b = page()->handicap();
    return b && b->panel() && b->panel()->levelView() ? b->panel()->levelView()->level() : nullptr;
  }
  // The ask of `level` (0: the best) is wholly inside the visible sell list.
  static ::testing::AssertionResult askInView(int level) {
    handicap::HandicapLevel* book = levels();
    if (book == nullptr || book->askList() == nullptr) return ::testing::AssertionFailure() << "no order book";
    table::GridView* asks = book->askList();
    const QRectF box = asks->rowRect(book->rowsPerList() - 1 - level);
    const int height = asks->viewport()->height();
    if (box.top() >= 0 && box.bottom() <= height) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "卖" << level + 1 << " painted at " << box.top() << "–" << box.bottom()
                                         << ", the sell list shows 0–" << height;
  }
  // The security every part of the trading row shows.
  static void expectScreenOn(const QString& symbol) {
    EXPECT_TRUE(sameSymbol(CurrentStockManager::instance().symbol(), symbol))
        << CurrentStockManager::instance().symbol().toStdString();
    EXPECT_TRUE(sameSymbol(panel()->newAssetId, symbol)) << panel()->newAssetId.toStdString();
    EXPECT_TRUE(sameSymbol(search()->viewModel()->assetId(), symbol)) << search()->viewModel()->assetId().toStdString();
    EXPECT_TRUE(waitUntil([&] { return sameSymbol(page()->handicapColumn()->symbol(), symbol); }, kWaitMs))
        << page()->handicapColumn()->symbol().toStdString();
    EXPECT_TRUE(waitUntil([&] { return page()->handicap() && sameSymbol(page()->handicap()->symbol(), symbol); }, kWaitMs));
    EXPECT_TRUE(waitUntil([&] { return sameSymbol(page()->chartColumn()->chart()->assetId(), symbol); }, kWaitMs))
        << page()->chartColumn()->chart()->assetId().toStdString();
  }
  static std::string fieldState() {
    trade::TradePageSearchViewModel* vm = search()->viewModel();
    QWidget* focused = QApplication::focusWidget();
    return "text '" + vm->text().toStdString() + "' symbol '" + vm->assetId().toStdString() + "' focus " +
           (vm->hasFocus() ? "in the field" : "elsewhere") + " (" +
           (focused ? focused->metaObject()->className() + std::string(" ") + focused->objectName().toStdString()
                    : std::string("none")) +
           ")";
  }
  // A sub-window's state as the probe reads it.
  static Json probe(const QString& kind, Json data = Json::object()) {
    const std::optional<qint64> id = async::blockingWait(WindowManager::instance().windowIdFor(kind));
    if (!id) return Json::object();
    try {
      return async::blockingWait(WindowManager::instance().invokeMethod(
          window::WMethod{QStringLiteral("trade_page_probe"), QStringLiteral("common"), std::move(data)}, *id));
    } catch (const std::exception&) {
      return Json::object();
    }
  }
  static Json until(const QString& kind, const std::function<bool(const Json&)>& ok, int ms = kWindowMs) {
    Json state;
    waitUntil(
        [&] {
          state = probe(kind);
          return state.value("kind", std::string()) == kind.toStdString() && ok(state);
        },
        ms);
    return state;
  }

  static inline sim::WatchlistBook* watchlist = nullptr;
};

TEST_F(TradePageX11Test, SigningInForTradingKeepsTheBestAsksInViewAndListsThePositions) {
  AccountManager& accounts = AccountManager::shared();
  if (accounts.isAccountLogin()) {
    (void)accounts.handleSessionInvalid(kAccount);
    ASSERT_TRUE(waitUntil([&] { return !accounts.isAccountLogin(); }, kWaitMs));
  }
  ASSERT_NO_FATAL_FAILURE(openTradePageOn(QStringLiteral("00700.HK")));
  ASSERT_TRUE(waitUntil([] { return levels() && levels()->entry(handicap::HandicapDirection::sell, 0); }, kWaitMs));
  settle(500);
  EXPECT_TRUE(askInView(0));
  EXPECT_TRUE(askInView(1));

  ASSERT_NO_FATAL_FAILURE(signInForTrading());
  ASSERT_TRUE(waitUntil([] { return panel()->accountLoggedIn; }, kWaitMs));
  // The sign-in's reloads and whatever they bring onto the page have landed.
  settle(3000);
  ASSERT_TRUE(waitUntil([] { return levels() && levels()->entry(handicap::HandicapDirection::sell, 1); }, kWaitMs));
  EXPECT_TRUE(askInView(0));
  EXPECT_TRUE(askInView(1));

  // The positions group lists the account's holdings of a security, and the group menu says so.
  int held = 0;
  for (const sim::TradeBook::Holding& h : book->account(kAccount).positions) held += h.stockCode.isEmpty() ? 0 : 1;
  ASSERT_GE(held, 15);
  watchlist::WatchlistManager& groups = watchlist::WatchlistManager::shared();
  ASSERT_TRUE(waitUntil([&] { return groups.positionGroup() && groups.positionGroup()->count == held; }, kWaitMs))
      << (groups.positionGroup() ? groups.positionGroup()->count : -1) << " of " << held;
  auto* tab = page()->watchlist()->findChild<watchlist::WatchlistTab*>();
  ASSERT_NE(tab, nullptr);
  watchlist::GroupOpenButton* open = tab->findChild<watchlist::GroupOpenButton*>();
  ASSERT_NE(open, nullptr);
  open->refreshItems();
  QStringList titles;
  for (const auto& item : open->trigger()->items()) titles << item.title;
  EXPECT_TRUE(titles.contains(QStringLiteral("持仓(%1)").arg(held))) << titles.join(u' ').toStdString();
  const auto shown = watchlist::WatchStocksViewModel::getGroupList();
  int index = -1;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (shown[i].groupId == watchlist::kPositionGroupId) index = int(i);
  }
  ASSERT_GE(index, 0) << "no positions tab";
  tab->findChild<watchlist::WatchStocks*>()->viewModel().updateTabIndex(index);
  ASSERT_TRUE(waitUntil(
      [&] {
        watchlist::WatchStocksList* list = tab->findChild<watchlist::WatchStocks*>()->listOf(watchlist::kPositionGroupId);
        return list && list->body() && list->body()->rows().rowCount() == held;
      },
      kWaitMs));
}

// At the default window size and at the smallest the window allows, the
// orders and positions below the trading row show several whole rows inside
// the window; the order column keeps room for its whole form.
TEST_F(TradePageX11Test, TheOrdersAndPositionsShowSeveralWholeRowsAtTheDefaultAndTheSmallestSize) {
  ASSERT_NO_FATAL_FAILURE(signInForTrading());
  ASSERT_NO_FATAL_FAILURE(openTradePageOn(QStringLiteral("00700.HK")));
  QWidget* window = view().window();
  const QSize before = window->size();
  ASSERT_EQ(before, QSize(1440, 860));
  struct Row {
    QSize window;
    int rows;
  };
  for (const Row& row : {Row{{1440, 860}, 4}, Row{{1350, 832}, 3}}) {
    window->resize(row.window);
    ASSERT_TRUE(waitUntil([&] { return window->size() == row.window; }, kWaitMs));
    table::GridView* grid = nullptr;
    ASSERT_TRUE(waitUntil([&] {
      for (auto* g : page()->ordersAndPositions()->findChildren<table::GridView*>()) {
        if (g->isVisible() && g->model() && g->model()->rowCount() >= 6) grid = g;
      }
      return grid != nullptr;
    }, kWaitMs));
    settle(300);
    const QPoint origin = grid->viewport()->mapTo(window, QPoint());
    const QRect shown = QRect(origin, grid->viewport()->size()).intersected(window->rect());
    int whole = 0;
    for (int r = 0; r < grid->model()->rowCount(); ++r) whole += shown.contains(grid->rowRect(r).toAlignedRect().translated(origin));
    EXPECT_GE(whole, row.rows) << row.window.width() << " x " << row.window.height() << ": the table " << shown.height()
                               << " high";
    QWidget* order = page()->orderEntry()->parentWidget();
    EXPECT_GE(order->height(), order->minimumSizeHint().height()) << row.window.width() << " x " << row.window.height();
  }
  window->resize(before);
  ASSERT_TRUE(waitUntil([&] { return window->size() == before; }, kWaitMs));
}

TEST_F(TradePageX11Test, APickInThePanelMovesTheScreenAndAUsSecurityBringsItsSessionRow) {
  ASSERT_NO_FATAL_FAILURE(signInForTrading());
  ASSERT_NO_FATAL_FAILURE(openTradePageOn(QStringLiteral("00700.HK")));

  ASSERT_NO_FATAL_FAILURE(pickFromList(QStringLiteral("00005"), QStringLiteral("00005.HK")));
  ASSERT_TRUE(waitUntil([] { return sameSymbol(panel()->newAssetId, QStringLiteral("00005.HK")) && panel()->price > 0; },
                        kWaitMs));
  expectScreenOn(QStringLiteral("00005.HK"));
  EXPECT_EQ(panel()->assetPanel()->sessionRow(), nullptr);

  ASSERT_NO_FATAL_FAILURE(pickFromList(QStringLiteral("aapl"), QStringLiteral("AAPL.US")));
  ASSERT_TRUE(waitUntil([] { return sameSymbol(panel()->newAssetId, QStringLiteral("AAPL.US")) && panel()->price > 0; },
                        kWaitMs));
  expectScreenOn(QStringLiteral("AAPL.US"));
  trade::TradeRowItem* row = panel()->assetPanel()->sessionRow();
  ASSERT_NE(row, nullptr) << "a US security without its trading-session row";
  ASSERT_TRUE(waitUntil([&] { return row->isVisible(); }, 3000));

  // Regular hours chosen in the row's menu; the order carries them.
  auto* selector = row->findChild<trade::UsTradingSessionSelector*>();
  ASSERT_NE(selector, nullptr);
  clickOn(selector, selector->rect().center());
  ASSERT_TRUE(waitUntil([&] { return selector->isMenuOpen() && selector->menu()->panel(); }, 3000));
  QWidget* menu = selector->menu()->panel();
  settle(200);
  clickOn(menu, QPoint(menu->width() / 2, 2 + 16));
  ASSERT_TRUE(waitUntil([&] { return selector->shown() == core::UsTradingSession::regularTradingHour; }, 3000));

  ASSERT_NO_FATAL_FAILURE(typeInto(panel()->assetPanel()->amountField(), QStringLiteral("3")));
  ASSERT_TRUE(waitUntil([] { return panel()->quantity == 3; }, 3000));
  routes->clearOrderPosts();
  trade::TradeButton* buy = panel()->submitRow()->button();
  clickOn(buy, buy->rect().center());
  ASSERT_TRUE(waitUntil([] { return confirmations() == 1; }, kWaitMs));
  settle(300);
  ASSERT_TRUE(key(QStringLiteral("Return")));
  ASSERT_TRUE(waitUntil([] { return routes->orderPosts(kShellNewOrder) == 1; }, kWaitMs));
  const Json sent = Json::parse(sim().requests(kShellNewOrder).last().body.toStdString());
  EXPECT_EQ(sent.value("stockCode", std::string()), "AAPL.US") << sent.dump();
  EXPECT_EQ(sent.value("tradingSessionId", std::string()), "0") << sent.dump();
  ASSERT_TRUE(waitUntil([] { return !panel()->isSubmitting(); }, kWaitMs));
}

TEST_F(TradePageX11Test, EnterOnAHighlightedRowTradesThatRow) {
  ASSERT_NO_FATAL_FAILURE(signInForTrading());
  ASSERT_NO_FATAL_FAILURE(openTradePageOn(QStringLiteral("00700.HK")));
  // Typed text that would complete to another symbol: "5", "ts".
  for (const auto& [typed, symbol] : {std::pair{QStringLiteral("5"), QStringLiteral("00005.HK")},
                                      std::pair{QStringLiteral("ts"), QStringLiteral("TSLA.US")}}) {
    SCOPED_TRACE(typed.toStdString());
    const int hit = typeIntoSymbolField(typed, symbol);
    ASSERT_GE(hit, 0) << symbol.toStdString() << " never listed";
    for (int i = 0; i < hit; ++i) ASSERT_TRUE(key(QStringLiteral("Down")));
    ASSERT_TRUE(waitUntil([&] { return search()->viewModel()->selectIndex() == hit; }, 3000));
    ASSERT_TRUE(key(QStringLiteral("Return")));
    ASSERT_TRUE(waitUntil([&] { return sameSymbol(panel()->newAssetId, symbol) && panel()->price > 0; }, kWaitMs))
        << panel()->newAssetId.toStdString() << " " << panel()->price;
    // Leaving the field commits what it holds: the pick, not the typed text.
    settle(1500);
    EXPECT_TRUE(sameSymbol(panel()->newAssetId, symbol)) << panel()->newAssetId.toStdString();
    EXPECT_GT(panel()->price, 0);
    EXPECT_TRUE(sameSymbol(search()->viewModel()->text(), symbol)) << search()->viewModel()->text().toStdString();
  }
}

TEST_F(TradePageX11Test, TheCodeFieldKeepsItsSecurityAfterACancelledAndASentOrder) {
  ASSERT_NO_FATAL_FAILURE(signInForTrading());
  ASSERT_NO_FATAL_FAILURE(openTradePageOn(QStringLiteral("00005.HK")));
  const auto fieldShowsTheSecurity = [] {
    trade::TradePageSearchViewModel* vm = search()->viewModel();
    return sameSymbol(vm->assetId(), QStringLiteral("00005.HK")) && sameSymbol(vm->text(), QStringLiteral("00005.HK"));
  };
  ASSERT_TRUE(fieldShowsTheSecurity());
  ASSERT_NO_FATAL_FAILURE(typeInto(panel()->assetPanel()->priceField(), QStringLiteral("62.35")));
  ASSERT_NO_FATAL_FAILURE(typeInto(panel()->assetPanel()->amountField(), QStringLiteral("400")));

  // Cancelled at the confirmation.
  trade::TradeButton* buy = panel()->submitRow()->button();
  clickOn(buy, buy->rect().center());
  ASSERT_TRUE(waitUntil([] { return confirmations() == 1; }, kWaitMs));
  settle(300);
  ASSERT_TRUE(key(QStringLiteral("Escape")));
  ASSERT_TRUE(waitUntil([] { return confirmations() == 0 && !panel()->isSubmitting(); }, kWaitMs));
  settle(800);
  EXPECT_TRUE(fieldShowsTheSecurity()) << fieldState();

  // Sent, and the run's follow-up done.
  routes->clearOrderPosts();
  buy = panel()->submitRow()->button();
  clickOn(buy, buy->rect().center());
  ASSERT_TRUE(waitUntil([] { return confirmations() == 1; }, kWaitMs));
  settle(300);
  ASSERT_TRUE(key(QStringLiteral("Return")));
  ASSERT_TRUE(waitUntil([] { return routes->orderPosts(kShellNewOrder) == 1; }, kWaitMs));
  ASSERT_TRUE(waitUntil([] { return !panel()->isSubmitting(); }, kWaitMs));
  settle(3000);
  EXPECT_TRUE(fieldShowsTheSecurity()) << fieldState();
  EXPECT_TRUE(sameSymbol(panel()->newAssetId, QStringLiteral("00005.HK")));
}

TEST_F(TradePageX11Test, TheModifyWindowOfARestingOrderHasItsMarketData) {
  ASSERT_NO_FATAL_FAILURE(signInForTrading());
  ASSERT_NO_FATAL_FAILURE(openTradePageOn(QStringLiteral("00005.HK")));
  ASSERT_TRUE(MainWindowApp::closeSubWindows());
  // The demo's resting Tencent buy, in the stock orders below.
  const QString resting = QStringLiteral("D0001");
  page()->ordersAndPositions()->controller()->setIndex(1);
  ASSERT_TRUE(waitUntil([&] { return rowOf(resting) >= 0; }, kWaitMs)) << "the resting order is not listed";
  ASSERT_NO_FATAL_FAILURE(clickChip(resting, 0));

  const QString kind = function::TradeModifyManagerWindow::kType;
  Json state = until(kind, [](const Json& s) { return part(s, "panel").value("quantity", 0) > 0; });
  ASSERT_EQ(state.value("kind", std::string()), kind.toStdString()) << state.dump();
  // Its name, a book level's price and the buying power within 3 s.
  state = until(
      kind,
      [](const Json& s) {
        const Json p = part(s, "panel");
        return p.value("name", std::string()) == "腾讯控股" && p["bestAsk"].is_number() &&
               p.value("purchasingPower", 0.0) > 0;
      },
      3000);
  EXPECT_EQ(part(state, "panel").value("assetId", std::string()), "00700.HK") << state.dump();
  EXPECT_EQ(part(state, "panel").value("name", std::string()), "腾讯控股") << state.dump();
  EXPECT_TRUE(part(state, "panel")["bestAsk"].is_number()) << state.dump();
  EXPECT_GT(part(state, "panel").value("purchasingPower", 0.0), 0) << state.dump();

  // The confirmation names the security.
  (void)probe(kind, Json{{"action", "submit"}});
  state = until(kind, [](const Json& s) { return s.is_object() && s.value("confirmation", Json()).is_array(); }, kWaitMs);
  ASSERT_TRUE(state["confirmation"].is_array()) << state.dump();
  bool named = false;
  for (const Json& v : state["confirmation"]) named = named || v.get<std::string>() == "腾讯控股";
  EXPECT_TRUE(named) << state["confirmation"].dump();
  (void)probe(kind, Json{{"action", "cancel"}});
  ASSERT_TRUE(MainWindowApp::closeSubWindows());
}

TEST_F(TradePageX11Test, TheGreyWindowFindsAGreySecurityAndShowsItsNoticeUntilOptedOut) {
  ASSERT_NO_FATAL_FAILURE(signInForTrading());
  ASSERT_TRUE(MainWindowApp::closeSubWindows());
  const QString kind = function::TradeGreyManagerWindow::kType;
  async::blockingWait(function::TradeGreyManagerWindow::show(QStringLiteral("02498.HK")));
  Json state = until(kind, [](const Json& s) { return part(s, "panel").value("greySearch", false); });
  ASSERT_TRUE(part(state, "panel").value("greySearch", false)) << state.dump();
  EXPECT_FALSE(part(state, "panel").value("searchContainer", true)) << state.dump();

  // The notice shows once the window is up; ticked and acknowledged.
  state = until(kind, [](const Json& s) { return s.value("notice", false); });
  ASSERT_TRUE(state.value("notice", false)) << state.dump();
  (void)probe(kind, Json{{"action", "notice"}, {"tick", true}, {"ack", true}});
  state = until(kind, [](const Json& s) { return !s.value("notice", true); });
  ASSERT_FALSE(state.value("notice", true));

  // The field lists the grey-market security; leaving it takes the match.
  const Json field = part(part(state, "panel"), "grey")["field"];
  ASSERT_TRUE(field.is_object()) << state.dump();
  const int x = field["x"].get<int>() + field["width"].get<int>() / 2;
  const int y = field["y"].get<int>() + field["height"].get<int>() / 2;
  ASSERT_TRUE(qorvi::test::xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                                    QString::number(state["winId"].get<qint64>())}));
  ASSERT_TRUE(qorvi::test::xdotool({QStringLiteral("mousemove"), QString::number(x), QString::number(y),
                                    QStringLiteral("click"), QStringLiteral("1")}));
  state = until(kind, [](const Json& s) { return part(part(s, "panel"), "grey").value("hasFocus", false); }, 5000);
  ASSERT_TRUE(part(part(state, "panel"), "grey").value("hasFocus", false)) << state.dump();
  ASSERT_TRUE(type(QStringLiteral("2590")));
  state = until(kind, [](const Json& s) {
    for (const Json& r : part(part(s, "panel"), "grey").value("rows", Json::array())) {
      if (QString::fromStdString(r.get<std::string>()).compare(QStringLiteral("02590.HK"), Qt::CaseInsensitive) == 0) {
        return true;
      }
    }
    return false;
  });
  ASSERT_TRUE(part(part(state, "panel"), "grey").value("popup", false)) << state.dump();
  ASSERT_TRUE(key(QStringLiteral("Return")));
  state = until(kind, [](const Json& s) {
    return QString::fromStdString(part(s, "panel").value("assetId", std::string()))
               .compare(QStringLiteral("02590.HK"), Qt::CaseInsensitive) == 0;
  });
  EXPECT_TRUE(sameSymbol(QString::fromStdString(part(state, "panel").value("assetId", std::string())), QStringLiteral("02590.HK")))
      << state.dump();

  // Opted out for today: a new grey window shows no notice.
  ASSERT_TRUE(MainWindowApp::closeSubWindows());
  async::blockingWait(function::TradeGreyManagerWindow::show(QStringLiteral("02590.HK")));
  state = until(kind, [](const Json& s) { return part(s, "panel").value("greySearch", false); });
  ASSERT_TRUE(part(state, "panel").value("greySearch", false)) << state.dump();
  settle(3000);
  EXPECT_FALSE(probe(kind).value("notice", true));
  ASSERT_TRUE(MainWindowApp::closeSubWindows());
}

}  // namespace
}  // namespace qorvi::module::main

// The left list's view models and rows against the simulated broker: which
// columns sort per group, the header cycle and the headers that follow a
// landscape sort, keyboard moves and the scroll numbers, the market timer,
// lists that ignore update events while hidden, an answer overtaken by a
// removal, a group deleted under a live list, the painted rows, live rows over
// the simulator's TLS quote sockets, and the keys of painted parts.
#include "watchlist_sim_session.h"
#include "../home_window_fixture.h"
#include "../../../providers/session_test_support.h"
#include "app/core/profile/app_profile_preference.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/providers/recently/recently_manager.h"
#include "app/quote/fund/fund_service.h"
#include "app/root/quotes/watchlist_actions_binding.h"
#include "app/widgets/menu/menu_dialog_container.h"
#include "simulator/universe.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/watchlist/left_list/recently_viewed.h"
#include "app/module/utils/watchlist/left_list/self_stock_page.h"
#include "app/module/utils/watchlist/left_list/self_stock_view_model.h"
#include "app/module/utils/watchlist/lists/group_open_button.h"
#include "app/module/utils/watchlist/lists/watch_stocks_list.h"
#include "app/module/utils/watchlist/lists/watchlist_profile_builder.h"
#include "app/module/utils/watchlist/lists/watchlist_empty_state.h"
#include "app/module/utils/watchlist/lists/watchlist_menu.h"
#include "app/module/utils/watchlist/lists/watchlist_recommends.h"
#include "app/module/utils/watchlist/lists/watchlist_tab.h"
#include "app/module/utils/watchlist/services/watchlist_service.h"
#include "app/module/watchlist/pages/landscape/watch_stocks_landscape.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app/widgets/accessibility/painted_parts.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app/widgets/overlay/popover_overlay_util.h"
#include "app/widgets/menu/dt_menu_dialog.h"
#include "app/widgets/quote/visible_quote_subscription.h"
#include "app/widgets/refresh/smart_refresher.h"
#include "app/widgets/simple_table/simple_table.h"
#include "app/widgets/table/grid_view.h"
#include "app/module/utils/watchlist/lists/watch_stocks_landscape_view_model.h"
#include "app/module/utils/watchlist/lists/watch_stocks_list_view_model.h"
#include "app/module/utils/watchlist/lists/watch_stocks_view_model.h"
#include "app/module/utils/watchlist/lists/watchlist_rows_model.h"
#include "app/quote/fund/fund_model.h"
#include "app/quote/models/security_static_info.h"
#include "app/quote/models/snapshot_model.h"
#include "app/module/utils/watchlist/manager/watchlist_manager.h"
#include "app/module/utils/watchlist/utils/watchlist_utils.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/http/http_manager.h"
#include "app/quote/service/quote_service.h"
#include "app/quote/protocol/message_req_cmd.h"
#include "app/quote/socket/socket_manager.h"
#include "app/quote/socket/web_socket_channel.h"
#include "app_lifecycle/app_lifecycle.h"
#include "support/test_support.h"
#include "app/root/requests/header_step_binding.h"
#include "app/widgets/stack/tab_controller.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "async/blocking_wait.h"
#include "clock/fake_clock.h"
#include "response_cache/dio_cache_manager.h"
#include "simulator/http_reply.h"
#include "simulator/market_feed.h"
#include "simulator/user_book.h"
#include "simulator/watchlist_book.h"
#include "simulator/watchlist_row_kinds.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTest>
#include <QPainter>
#include <QImage>
#include <QLabel>
#include <QAccessible>
#include <algorithm>
#include <gtest/gtest.h>

namespace qorvi::module::watchlist {
namespace {

using test::settle;

using core::SortKey;
using providers::UserManager;
using sim::UserBook;
using sim::WatchlistBook;
using table::ColumnSortType;

const QString kMobile = QStringLiteral("86-13800000031");
const QString kHkSnapshots = QStringLiteral("/v3/stock/quote/extend");

class WatchlistLists : public module::test::HomeWindowFixture, protected test::WatchlistSimSession {
protected:
  void SetUp() override {
    HomeWindowFixture::SetUp();
    qorvi::bindRequestHeaderHost();
    quote::QuoteService::shared().resetForTesting();
    quote::QuoteService::shared().initialize(quote::Env::dev);
    quote::HttpManager::shared().init(quote::Env::dev);
    start(*sim, [](UserBook& u) { u.addUser(kMobile, QStringLiteral("ul"), 2031, {}); });
    book->seed(QStringLiteral("ul"));
    attachManager();
  }
  void TearDown() override {
    stop();
    quote::HttpManager::shared().resetForTesting();
    quote::QuoteService::shared().resetForTesting();
    settle(50);
    feed.reset();
    release();
    HomeWindowFixture::TearDown();
  }

  static WatchlistManager& manager() { return WatchlistManager::shared(); }
  static void signIn() {
    (void)manager();
    test::signIn(kMobile);
  }
  [[nodiscard]] int hits(const QString& path) const { return static_cast<int>(sim->requests(path).size()); }

  // The simulator's market sockets with this process connected to them over
  // TLS (its test CA trusted), real-time quotes in every market: the road
  // live rows take.
  void connectQuoteSockets() {
    app_lifecycle::AppLifecycle::shared().setState(app_lifecycle::AppLifecycleState::resumed);
    feed = std::make_unique<sim::MarketFeed>(*sim);
    quote::QuoteService::shared().resetForTesting();
    quote::CacheManager::shared().resetForTesting();
    quoteStart.emplace(quote::QuoteService::initialize(quote::Env::dev));
    ASSERT_TRUE(qorvi::test::waitUntil([] {
      for (const auto market : {quote::MarketType::hk, quote::MarketType::us, quote::MarketType::sh}) {
        const quote::WebSocketChannel* ch = quote::SocketManager::shared().channel(market);
        if (!ch || ch->state() != quote::ChannelConnectionState::connected) return false;
      }
      return true;
    })) << "the market sockets did not connect";
    quote::QuoteService::syncQuoteRightConf(quote::QuoteRightConfig(
        QStringList(), {{quote::MarketType::hk, quote::QuoteLevel::realtime},
                        {quote::MarketType::us, quote::QuoteLevel::realtime},
                        {quote::MarketType::sh, quote::QuoteLevel::realtime}}));
  }
  // The commands the servers hold per symbol (lower case), over every socket.
  [[nodiscard]] QHash<QString, QSet<int>> serverSubscriptions() const {
    QHash<QString, QSet<int>> out;
    for (const auto market : {sim::Market::hk, sim::Market::hs, sim::Market::us}) {
      for (const sim::FeedSubscription& sub : feed->subscriptions(market)) {
        if (!sub.symbol.isEmpty()) out[sub.symbol.toLower()].insert(sub.command());
      }
    }
    return out;
  }
  // A market time `minutesAhead` from now, newer than anything sent before.
  static QString hkTimeAhead(int minutesAhead) {
    return qorvi::test::now().addSecs(8 * 3600 + 60 * minutesAhead).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  }

  std::unique_ptr<sim::MarketFeed> feed;
  std::optional<QCoro::Task<void>> quoteStart;
  static QStringList symbols(const std::vector<AssetModel>& rows) {
    QStringList out;
    for (const auto& r : rows) out << r.symbol();
    return out;
  }

};

TEST_F(WatchlistLists, SortableColumnsFollowTheGroup) {
  signIn();
  struct Case {
    int group;
    SortKey key;
    bool sortable;
  };
  const Case cases[] = {
      {1, SortKey::Price, false},     {1, SortKey::ChangeRate, true},  {1, SortKey::Change, false},
      {1, SortKey::Amount, false},    {1, SortKey::Volume, true},      {1, SortKey::TotalMarketValue, false},
      {1, SortKey::MiniChart, false}, {2, SortKey::Price, true},       {2, SortKey::Amount, true},
      {2, SortKey::MiniChart, false}, {5, SortKey::Nav, false},        {5, SortKey::NavChange, true},
      {100, SortKey::Price, false},   {100, SortKey::ChangeRate, true}, {7, SortKey::Price, true},
  };
  for (const Case& c : cases) {
    WatchStocksListViewModel vm(c.group);
    EXPECT_EQ(vm.isKeySupportSort(c.key), c.sortable) << c.group << " " << utils::enumText(c.key).toStdString();
  }
  // The headers carry it: group 1's price header shows no sort icon.
  WatchStocksListViewModel all(1);
  EXPECT_FALSE(all.columnHeaders()[0].showSortIcon);
  EXPECT_TRUE(all.columnHeaders()[1].showSortIcon);
}

TEST_F(WatchlistLists, HeaderClicksCycleAndALandscapeSortRelabelsTheSecondColumn) {
  signIn();
  WatchStocksListViewModel list(2);
  settle();
  const std::vector<ColumnSortType> cycle{ColumnSortType::DESC, ColumnSortType::ASC, ColumnSortType::NONE};
  for (ColumnSortType expected : cycle) {
    list.sort(SortKey::Price);
    EXPECT_EQ(list.columnHeaders()[0].sortType, expected);
    EXPECT_EQ(list.columnHeaders()[1].sortType, ColumnSortType::NONE);
  }
  // NONE restores the group's own order.
  EXPECT_EQ(symbols(list.sortedList()), symbols(list.assetList()));

  WatchStocksLandscapeViewModel landscape(2);
  landscape.sort(SortKey::Volume);
  settle(50);
  EXPECT_EQ(list.columnHeaders()[1].sortKey, SortKey::Volume);
  EXPECT_EQ(list.columnHeaders()[1].sortType, ColumnSortType::DESC);
  EXPECT_EQ(WatchlistUtils::getColumnTitle(list.columnHeaders()[1].sortKey), QStringLiteral("成交量"));
  EXPECT_FALSE(list.isDefaultColumn());
  landscape.sort(SortKey::Price);
  settle(50);
  EXPECT_EQ(list.columnHeaders()[1].sortKey, SortKey::ChangeRate);
  EXPECT_EQ(list.columnHeaders()[0].sortType, ColumnSortType::DESC);
  EXPECT_TRUE(list.isDefaultColumn());
  // The list takes the landscape's order: price, highest first (once the
  // quotes are in; each load sorts again).
  QList<double> prices;
  const auto byPrice = [&] {
    prices.clear();
    for (const AssetModel& row : list.sortedList()) {
      if (row.quoteModel && row.quoteModel->snapshot && row.quoteModel->snapshot->last) {
        prices << *row.quoteModel->snapshot->last;
      }
    }
    return prices.size() >= 3 && std::is_sorted(prices.rbegin(), prices.rend());
  };
  if (!qorvi::test::waitUntil(byPrice, 5000)) {
    // The quotes came after the last load's sort: the next load sorts again.
    async::blockingWait(list.refresh());
    settle();
  }
  EXPECT_TRUE(qorvi::test::waitUntil(byPrice)) << prices.size();
  EXPECT_NE(symbols(list.sortedList()), symbols(list.assetList())) << "an order of its own";
  // Another group's sort leaves this list alone.
  WatchStocksLandscapeViewModel other(3);
  other.sort(SortKey::Amount);
  settle(50);
  EXPECT_EQ(list.columnHeaders()[1].sortKey, SortKey::ChangeRate);
}

TEST_F(WatchlistLists, HeadersResetWhenTheGroupTurnsIntoAFundGroup) {
  signIn();
  const auto tech = *manager().lookupGroup(100);
  WatchStocksListViewModel list(100);
  EXPECT_EQ(list.columnHeaders()[0].sortKey, SortKey::Price);
  // Emptied, a custom group counts as a fund group.
  manager().updateGroupAssets(tech, {});
  settle(50);
  ASSERT_TRUE(list.isFundGroup());
  EXPECT_EQ(list.columnHeaders()[0].sortKey, SortKey::Nav);
  EXPECT_EQ(list.columnHeaders()[1].sortKey, SortKey::NavChange);
  EXPECT_TRUE(list.assetList().empty());
}

TEST_F(WatchlistLists, ArrowKeysMoveTheSelectionAndScrollByTheRules) {
  signIn();
  WatchStocksListViewModel list(1);
  async::blockingWait(list.initData());
  const int n = static_cast<int>(list.sortedList().size());
  ASSERT_GE(n, 5);
  QStringList taps;
  SelfStockVieModel self([](QWidget*, bool) {},
                         [&](QWidget*, const QString& symbol, bool addToRecentlyViewed) {
                           EXPECT_FALSE(addToRecentlyViewed);
                           taps << symbol;
                         });
  int offset = 0;
  std::vector<int> jumps;
  bool focused = true;
  list.setSelfStock(&self);
  list.setScrollPort({[&] { return offset; }, [] { return 400; },
                      [&](int to) {
                        jumps.push_back(to);
                        offset = to;
                      },
                      [&] { return focused; }});
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);

  EXPECT_TRUE(list.onKeyEvent(&down));  // nothing selected: the first row
  ASSERT_EQ(taps.size(), 1);
  EXPECT_EQ(taps.last(), list.sortedList()[0].symbol());
  self.setSelectSymbol(taps.last());
  EXPECT_TRUE(list.onKeyEvent(&up));  // the first row: nothing
  EXPECT_EQ(taps.size(), 1);
  self.setSelectSymbol(list.sortedList()[static_cast<std::size_t>(n - 1)].symbol());
  list.onKeyEvent(&down);  // the last row: nothing
  EXPECT_EQ(taps.size(), 1);
  focused = false;
  self.setSelectSymbol(QString());
  EXPECT_TRUE(list.onKeyEvent(&down));  // without focus: taken, no effect
  EXPECT_EQ(taps.size(), 1);
  QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
  focused = true;
  EXPECT_FALSE(list.onKeyEvent(&other));

  // Row tops at i × 48; the bottom rule leaves the 32-high header out.
  jumps.clear();
  offset = 0;
  list.scrollToRow(3);  // fully visible: no jump
  EXPECT_TRUE(jumps.empty());
  list.scrollToRow(7);  // bottom 384 > 0 + 400 - 32
  ASSERT_EQ(jumps.size(), 1u);
  EXPECT_EQ(jumps.back(), 7 * 48 + 48 - 400 + 32);
  offset = 480;
  list.scrollToRow(2);  // above: to its top
  EXPECT_EQ(jumps.back(), 96);
}

TEST_F(WatchlistLists, TheMarketTimerFiresAtTheOpensAndHiddenListsSendNothing) {
  signIn();
  clock::FakeClock time;
  // 21:29:59 in Shanghai.
  time.setWallTime(QDateTime(QDate(2026, 12, 17), QTime(13, 29, 59), Qt::UTC));
  int updates = 0;
  auto sub = WatchlistUtils::eventBus().on<WatchGroupUpdateEvent>([&](const WatchGroupUpdateEvent&) { ++updates; });
  WatchStocksViewModel tabs(time);
  EXPECT_TRUE(tabs.timerActive());
  WatchStocksListViewModel hidden(3);
  async::blockingWait(hidden.onVisibleChange(false));
  settle();
  const int before = hits(QStringLiteral("/v1/stock/quote/extend")) + hits(kHkSnapshots);
  time.advance(std::chrono::milliseconds(999));
  settle(50);
  EXPECT_EQ(updates, 0);
  time.advance(std::chrono::milliseconds(1));
  settle(400);
  EXPECT_EQ(updates, 1);
  EXPECT_TRUE(tabs.timerActive()) << "armed again for 22:30";
  EXPECT_EQ(hits(QStringLiteral("/v1/stock/quote/extend")) + hits(kHkSnapshots), before)
      << "a hidden list ignores the update event";
  time.advance(std::chrono::hours(1));
  settle(50);
  EXPECT_EQ(updates, 2);
  tabs.dispose();
  EXPECT_FALSE(tabs.timerActive());
}

TEST_F(WatchlistLists, ASlowReloadDoesNotPutBackARowRemovedMeanwhile) {
  signIn();
  WatchStocksListViewModel list(2);
  async::blockingWait(list.initData());
  settle();
  ASSERT_TRUE(symbols(list.assetList()).contains(QStringLiteral("09988.hk")));
  // The answer of the reload started before the removal comes late.
  Json late = Json::array();
  late.push_back({{"symbol", "09988.hk"}, {"last", 88.8}, {"changeRate", 1.5}});
  sim->enqueue(kHkSnapshots, sim::HttpReply::quote(late).after(800));
  sim->enqueue(QStringLiteral("/v3/stock/quote"), sim::HttpReply::quote(late).after(800));
  async::spawn(list.updateQuote());
  settle(100);
  // Removed in another view while the reload waits.
  const auto hk = *manager().lookupGroup(2);
  QStringList kept = hk.assets;
  kept.removeAll(QStringLiteral("09988.hk"));
  manager().updateGroupAssets(hk, kept);
  settle(50);
  EXPECT_FALSE(symbols(list.assetList()).contains(QStringLiteral("09988.hk")));
  settle(1200);
  EXPECT_FALSE(symbols(list.assetList()).contains(QStringLiteral("09988.hk")));
  EXPECT_GE(list.droppedLoads(), 1);
}

TEST_F(WatchlistLists, AGroupDeletedUnderALiveListKeepsItsRows) {
  signIn();
  WatchStocksListViewModel list(100);
  async::blockingWait(list.initData());
  const QStringList before = symbols(list.sortedList());
  ASSERT_EQ(before.size(), 3);
  manager().removeGroups({*manager().lookupGroup(100)});
  settle(50);
  list.sort(SortKey::ChangeRate);
  async::blockingWait(list.updateQuote());
  async::blockingWait(list.initData());
  EXPECT_EQ(symbols(list.sortedList()), before);
  EXPECT_FALSE(manager().getGroupSortInfo(100).has_value());
}


// The controller with the manager's default groups and no trading account.
class SelfStockControllerTest : public ::testing::Test {
protected:
  void SetUp() override { WatchlistManager::shared().resetForTesting(); }
  void TearDown() override { WatchlistManager::shared().resetForTesting(); }
  static int indexOf(int groupId) {
    const auto groups = SelfStockController::shownGroups();
    for (std::size_t i = 0; i < groups.size(); ++i) {
      if (groups[i].groupId == groupId) return static_cast<int>(i);
    }
    return -1;
  }
  QWidget host;
  std::vector<int> changed;
  SelfStockVieModel vm{[](QWidget*, bool) {}, [](QWidget*, const QString&, bool) {},
                       [this](int id) { changed.push_back(id); }};
};

struct FakePage final : PositionSymbol {
  QStringList asked;
  void scrollToAsset(const QString& symbol) override { asked << symbol; }
};

TEST_F(SelfStockControllerTest, GroupSwitchesWaitForTheirTabBarAndSkipHiddenGroups) {
  ASSERT_EQ(indexOf(kPositionGroupId), -1) << "no trading account: no positions tab";
  const int groups = static_cast<int>(SelfStockController::shownGroups().size());
  vm.setPendingGroupId(kFundGroupId);
  vm.switchToGroup(kFundGroupId);  // no tab bar yet: nothing
  ui::TabController tabs(groups, 0, &host);
  vm.setGroupTabController(&tabs);
  EXPECT_EQ(tabs.index(), indexOf(kFundGroupId)) << "the pending group, once the tab bar came";
  vm.switchToGroup(kPositionGroupId);
  EXPECT_EQ(tabs.index(), indexOf(kFundGroupId));
  vm.switchToAllGroup();
  EXPECT_EQ(tabs.index(), indexOf(kAllGroupId));
  EXPECT_EQ(vm.getCurrentGroupId(), kAllGroupId);
  ASSERT_FALSE(changed.empty());
  EXPECT_EQ(changed.back(), kAllGroupId);
  // A tab beyond the shown groups reports nothing.
  ui::TabController wide(groups + 2, 0, &host);
  vm.setGroupTabController(&wide);
  changed.clear();
  wide.setIndex(groups + 1);
  EXPECT_TRUE(changed.empty());
}

TEST_F(SelfStockControllerTest, RecentlyTabsTopTabsAndPositioning) {
  vm.switchRecentlyToFund();  // before the tab view: remembered
  ui::TabController recently(2, 0, &host);
  vm.setRecentlyTabController(&recently);
  EXPECT_EQ(recently.index(), 1);

  SelfStockVieModel other{[](QWidget*, bool) {}, [](QWidget*, const QString&, bool) {}};
  ui::TabController second(2, 0, &host);
  // An index outside 0..1 is ignored when the controller arrives.
  other.changeRecentlyTab(5);
  other.setRecentlyTabController(&second);
  EXPECT_EQ(second.index(), 0);
  EXPECT_FALSE(other.pendingRecentlyIndex().has_value());

  vm.setInitialTopTabIndex(1);
  ui::TabController top(2, 0, &host);
  vm.setTopTabController(&top);
  EXPECT_EQ(top.index(), 1);
  vm.changeTopTab(0);
  EXPECT_EQ(top.index(), 0);

  // A group whose list was never built: nothing scrolls.
  vm.positionToSymbol(QStringLiteral("00700.hk"), false);
  FakePage page;
  vm.bindPositionSymbol(kAllGroupId, &page);
  vm.positionToSymbol(QStringLiteral("00700.hk"), false);
  vm.positionToSymbol(QStringLiteral("HK0000447943.hkd"), true);
  EXPECT_EQ(page.asked, QStringList{QStringLiteral("00700.hk")});
  FakePage newer;
  vm.bindPositionSymbol(kAllGroupId, &newer);
  vm.unBindPositionSymbol(kAllGroupId, &page);  // the older page going leaves the newer bound
  EXPECT_EQ(vm.boundPage(kAllGroupId), &newer);
}

TEST_F(SelfStockControllerTest, SelectionAndMiniChartToggle) {
  int notes = 0;
  vm.listen(&host, [&] { ++notes; });
  vm.setSelectSymbol(QStringLiteral("00700.hk"));
  vm.setSelectSymbol(QStringLiteral("00700.hk"));
  EXPECT_EQ(notes, 1);
  std::vector<bool> asked;
  SelfStockVieModel toggling{[&](QWidget*, bool hidden) { asked.push_back(hidden); },
                             [](QWidget*, const QString&, bool) {}};
  toggling.toggleTimeSharingHidden(&host);
  EXPECT_EQ(asked, std::vector<bool>{true});
  EXPECT_FALSE(toggling.isTimeSharingHidden()) << "the owner sets it back";
}


// Rows built from quote models as the cache holds them.
class WatchlistRowsTest : public ::testing::Test {
protected:
  static quote::QuoteModelPtr security(const QString& symbol, double last, double changeRate, int status = 0,
                                       int stockType = 1) {
    auto m = std::make_shared<quote::QuoteModel>(symbol, QStringLiteral("名字") + symbol);
    m->snapshot = std::make_shared<quote::SnapshotModel>(symbol);
    m->snapshot->last = last;
    m->snapshot->changeRate = changeRate;
    m->staticInfo = std::make_shared<quote::SecurityStaticInfo>(symbol);
    m->staticInfo->securityStatus = status;
    m->staticInfo->stockType = stockType;
    return m;
  }
  void TearDown() override { theme::AppTheme::instance().setThemeType(theme::pcLightTheme()); }

  QWidget host;
  clock::FakeClock time;
  WatchlistRowsModel rows{&host, time};
};

TEST_F(WatchlistRowsTest, PriceMovesFlashForOneSecondFromTheSecondPriceSeen) {
  auto q = security(QStringLiteral("00700.hk"), 0, 0);
  rows.setRows({AssetModel{q, nullptr}});
  q->snapshot->last = 300;
  rows.onQuoteChanged(q->symbol);  // the first price seen: no flash
  EXPECT_FALSE(rows.element(0)->content().flash.has_value());
  q->snapshot->last = 301;
  rows.onQuoteChanged(q->symbol);
  ASSERT_TRUE(rows.element(0)->content().flash.has_value());
  const auto rise = *rows.element(0)->content().flash;
  time.advance(std::chrono::milliseconds(600));
  q->snapshot->last = 299;  // within the second: restarts with the fall colours
  rows.onQuoteChanged(q->symbol);
  ASSERT_TRUE(rows.element(0)->content().flash.has_value());
  EXPECT_NE(*rows.element(0)->content().flash, rise);
  EXPECT_EQ(rows.nextFlashEnd(), time.monotonicMs() + 1000);
  time.advance(std::chrono::milliseconds(999));
  EXPECT_TRUE(rows.takeEndedFlashes().empty());
  time.advance(std::chrono::milliseconds(1));
  EXPECT_EQ(rows.takeEndedFlashes(), std::vector<int>{0});
  EXPECT_FALSE(rows.element(0)->content().flash.has_value());
  // The same price again does not flash; a re-sort keeps what was seen.
  rows.onQuoteChanged(q->symbol);
  EXPECT_FALSE(rows.element(0)->content().flash.has_value());
  rows.setRows({AssetModel{security(QStringLiteral("00005.hk"), 50, 0), nullptr}, AssetModel{q, nullptr}});
  q->snapshot->last = 298;
  EXPECT_EQ(rows.onQuoteChanged(q->symbol), 1);
  EXPECT_TRUE(rows.element(1)->content().flash.has_value());
}

TEST_F(WatchlistRowsTest, WhatARowShowsByStatusAndSettings) {
  const auto& palette = theme::AppTheme::instance().color();
  auto suspended = security(QStringLiteral("00001.hk"), 40, 1.2, 3);
  auto listing = security(QStringLiteral("00002.hk"), 0, 0, 1);
  auto delisted = security(QStringLiteral("01234.hk_tuishi_2023-06-30"), 0, 0);
  auto rising = security(QStringLiteral("00700.hk"), 300, 2.5);
  rows.setRows({AssetModel{suspended, nullptr}, AssetModel{listing, nullptr}, AssetModel{delisted, nullptr},
                AssetModel{rising, nullptr}});
  const auto s = rows.element(0)->content();
  EXPECT_TRUE(s.statusText);
  EXPECT_EQ(s.change, QStringLiteral("停牌"));
  EXPECT_EQ(s.priceColor, palette.flat);
  EXPECT_EQ(rows.element(1)->content().change, QStringLiteral("待上市"));
  const auto d = rows.element(2)->content();
  EXPECT_TRUE(d.delisted);
  EXPECT_TRUE(d.statusText);
  EXPECT_TRUE(rows.commandsOf(2).empty()) << "a delisted row asks for nothing";
  const auto r = rows.element(3)->content();
  EXPECT_FALSE(r.statusText);
  EXPECT_NE(r.priceColor, palette.flat);
  EXPECT_EQ(r.changeColor.rgb(), palette.buttonText.rgb());

  // Change background hidden: transparent box, text in the rise colour.
  rows.setFlags({false, false, true, false});
  const auto hidden = rows.element(3)->content();
  EXPECT_EQ(hidden.changeBackground.alpha(), 0);
  EXPECT_EQ(hidden.changeColor, hidden.priceColor);

  // The position mark needs all three: shown, a trade login, held.
  rows.setPositionTest([](const QString& id) { return id == QStringLiteral("00700.hk"); });
  for (const auto& [login, tagHidden, expected] :
       std::vector<std::tuple<bool, bool, bool>>{{true, false, true}, {false, false, false}, {true, true, false}}) {
    rows.setFlags({login, tagHidden, false, false});
    EXPECT_EQ(rows.element(3)->content().positionMark, expected) << login << tagHidden;
    EXPECT_FALSE(rows.element(0)->content().positionMark);
  }
}

TEST_F(WatchlistRowsTest, CommandSetsFollowTheKindAndFundsShowFourDecimals) {
  using C = quote::MessageReqCmd;
  auto warrant = security(QStringLiteral("12345.hk"), 0.2, 1, 0, 3);
  auto index = security(QStringLiteral("HSI.hk"), 20000, 1, 0, 4);
  auto stock = security(QStringLiteral("00700.hk"), 300, 1);
  auto fund = quote::FundModel::empty(QStringLiteral("HK0000447943.hkd"));
  fund->dayEndNav = 12.3;
  fund->return1Day = -0.5;
  rows.setRows({AssetModel{warrant, nullptr}, AssetModel{index, nullptr}, AssetModel{stock, nullptr},
                AssetModel{nullptr, fund}});
  EXPECT_EQ(rows.commandsOf(0), (std::vector<C>{C::subscribeSnapshot, C::subscribeWarrantQuote, C::subscribeStockStatus}));
  EXPECT_EQ(rows.commandsOf(1), (std::vector<C>{C::subscribeIndexQuote, C::subscribeStockStatus}));
  EXPECT_EQ(rows.commandsOf(2), (std::vector<C>{C::subscribeSnapshot, C::subscribeExtendSnapshot, C::subscribeStockStatus}));
  EXPECT_TRUE(rows.commandsOf(3).empty()) << "fund rows subscribe nothing";
  EXPECT_TRUE(rows.rowIdentity(3).isEmpty());
  EXPECT_TRUE(rows.isFundRow(3));
  EXPECT_EQ(rows.element(3)->content().price, QStringLiteral("12.3000"));
}

// Each kind of row painted on the list background in both themes: it draws
// something, differently per theme, and the state shows (a flash, a status
// in place of the change, a hidden change box, a delisted row without the
// line under its name).
TEST_F(WatchlistRowsTest, EveryRowStatePaintsInBothThemes) {
  auto flat = security(QStringLiteral("00005.hk"), 50, 0.8);
  auto flashing = security(QStringLiteral("00700.hk"), 300, 2.5);
  auto suspended = security(QStringLiteral("00001.hk"), 40, 1.2, 3);
  auto delisted = security(QStringLiteral("01234.hk_tuishi_2023-06-30"), 0, 0);
  auto fund = quote::FundModel::empty(QStringLiteral("HK0000447943.hkd"));
  fund->dayEndNav = 12.3;
  fund->return1Day = -0.5;
  rows.setRows({AssetModel{flat, nullptr}, AssetModel{flashing, nullptr}, AssetModel{suspended, nullptr},
                AssetModel{delisted, nullptr}, AssetModel{nullptr, fund}});
  rows.onQuoteChanged(flashing->symbol);
  flashing->snapshot->last = 301;
  rows.onQuoteChanged(flashing->symbol);
  ASSERT_TRUE(rows.element(1)->content().flash.has_value());

  const QRectF rect(0, 0, 320, WatchlistTileStyle::kRowHeight);
  const auto paint = [&](int row, bool changeBoxHidden) {
    rows.setFlags({false, false, changeBoxHidden, false});
    const auto& t = theme::AppTheme::instance();
    QImage image(rect.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(t.color().background);
    QPainter p(&image);
    table::CellPaintState state;
    state.palette = &t.color();
    state.styles = &t.styles();
    state.font = &t.font();
    rows.element(row)->paint(p, rect, state);
    return image;
  };
  const auto inked = [](const QImage& image, QRect area) {
    const QRgb back = image.pixel(1, 1);
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) {
        if (image.pixel(x, y) != back) return true;
      }
    }
    return false;
  };
  const TileLayout layout = TileLayout::of(rect, true);
  const QRect priceAndChange = layout.price.united(layout.change).toRect();
  const QRect secondLine = layout.secondLine.toRect();
  std::vector<QImage> light;
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    theme::AppTheme::instance().setThemeType(*type);
    QCoreApplication::processEvents();
    rows.invalidateAll();
    std::vector<QImage> shots;
    for (int row = 0; row < rows.rowCount(); ++row) shots.push_back(paint(row, false));
    shots.push_back(paint(0, true));
    for (std::size_t i = 0; i < shots.size(); ++i) {
      EXPECT_TRUE(inked(shots[i], shots[i].rect().adjusted(12, 4, -12, -4))) << "row " << i;
    }
    // The flash lies behind the whole row, the status stands in the change box.
    EXPECT_NE(shots[1].pixel(2, 24), shots[0].pixel(2, 24)) << "the flash";
    EXPECT_NE(shots[2], shots[0]);
    EXPECT_TRUE(inked(shots[0], secondLine));
    EXPECT_FALSE(inked(shots[3], secondLine)) << "a delisted row has no line under its name";
    EXPECT_TRUE(inked(shots[3], priceAndChange)) << "its status in the change box";
    EXPECT_NE(shots[5], shots[0]) << "the change box hidden";
    if (light.empty()) {
      light = shots;
    } else {
      for (std::size_t i = 0; i < shots.size(); ++i) EXPECT_NE(shots[i], light[i]) << "row " << i << " in the dark";
    }
  }
}


// Each theme paints something, and the two differ.
void expectBothThemesPaint(QWidget& widget, const char* what) {
  QImage light;
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    theme::AppTheme::instance().setThemeType(*type);
    QCoreApplication::processEvents();
    const QImage shot = widget.grab().toImage();
    ASSERT_FALSE(shot.isNull()) << what;
    if (light.isNull()) {
      light = shot;
    } else {
      EXPECT_NE(shot, light) << what;
    }
  }
  theme::AppTheme::instance().setThemeType(theme::pcLightTheme());
}

// Rows with no push since a theme change still take the new theme's colours.
void expectGridsFollowTheTheme(QWidget& widget, const char* what) {
  theme::AppTheme::instance().setThemeType(theme::pcDarkTheme());
  QCoreApplication::processEvents();
  const auto& palette = theme::AppTheme::instance().color();
  const auto grids = widget.findChildren<table::GridView*>();
  ASSERT_FALSE(grids.isEmpty()) << what;
  for (const table::GridView* grid : grids) {
    ASSERT_EQ(grid->spec().zebra.size(), 1u) << what;
    EXPECT_EQ(grid->spec().zebra.front(), palette.background) << what;
    EXPECT_EQ(grid->spec().separatorColor, palette.primaryDivider) << what;
    EXPECT_EQ(grid->spec().hoverColor, palette.hoverBackground) << what;
  }
  theme::AppTheme::instance().setThemeType(theme::pcLightTheme());
}

TEST_F(WatchlistLists, TheLeftListShowsTheGroupsAndTheirRowsInBothThemes) {
  signIn();
  SelfStockPageDefault left(false, home);
  left.resize(320, 700);
  left.show();
  settle(1500);
  auto* tab = left.findChild<WatchlistTab*>();
  ASSERT_NE(tab, nullptr);
  const auto names = tab->stocks()->topBar()->tabBar()->options().tabs;
  EXPECT_TRUE(names.contains(QStringLiteral("科技")));
  WatchStocksList* all = tab->stocks()->listOf(kAllGroupId);
  ASSERT_NE(all, nullptr);
  ASSERT_NE(all->body(), nullptr);
  auto* view = all->body()->view();
  EXPECT_EQ(view->model()->rowCount(), 10);
  // Group 1's price header shows no sort picture; the change header does.
  EXPECT_TRUE(all->body()->header()->firstHeader()->pictureName().isEmpty());
  EXPECT_EQ(all->body()->header()->secondHeader()->pictureName(), QStringLiteral("quxiaopaixu"));
  // A click selects the security everywhere.
  const QRectF row = view->rowRect(1);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center().toPoint());
  settle(400);
  EXPECT_EQ(CurrentStockManager::instance().symbol(), all->body()->rows().symbolAt(1));
  EXPECT_EQ(view->selectedRow(), 1);
  expectBothThemesPaint(left, "left list");
  expectGridsFollowTheTheme(left, "left list");

  // The recently viewed tab, then the landscape table of the same group.
  left.viewModel().changeTopTab(1);
  settle(400);
  auto* recently = left.findChild<RecentlyViewedContainer*>();
  ASSERT_NE(recently, nullptr);
  expectBothThemesPaint(left, "recently viewed");
  expectGridsFollowTheTheme(*recently, "recently viewed");
  // The funds sub-tab, then both sub-tabs with nothing viewed.
  left.viewModel().switchRecentlyToFund();
  settle(400);
  EXPECT_TRUE(recently->fundPage()->isVisible());
  expectBothThemesPaint(left, "recently viewed funds");
  providers::RecentlyManager::shared().onDataShared(Json{{"stocks", Json::array()}, {"funds", Json::array()}});
  settle(400);
  for (RecentlyViewedPage* page : {recently->stockPage(), recently->fundPage()}) {
    EXPECT_TRUE(page->showsEmpty());
    auto* empty = page->findChild<RecentlyViewedEmpty*>();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->text(), QStringLiteral("无最近浏览数据"));
  }
  expectBothThemesPaint(left, "recently viewed, empty");
}

// A column header in each sort state, and one that does not sort: its
// picture, its clicks, and a paint of each in both themes, each state
// drawn differently.
TEST_F(WatchlistLists, SortHeadersShowTheirStateInBothThemes) {
  struct Case {
    ColumnSortType type;
    bool sorts;
    QString picture;
  };
  const Case cases[] = {{ColumnSortType::DESC, true, QStringLiteral("jiangxu")},
                        {ColumnSortType::ASC, true, QStringLiteral("shengxu")},
                        {ColumnSortType::NONE, true, QStringLiteral("quxiaopaixu")},
                        {ColumnSortType::NONE, false, QString()}};
  QList<QImage> lights;
  for (const Case& c : cases) {
    int clicks = 0;
    WatchlistSortHeader header(QStringLiteral("涨跌幅"), WatchStocksSortInfo{SortKey::ChangeRate, c.type, c.sorts},
                               [&] { ++clicks; }, home);
    header.resize(header.sizeHint());
    header.show();
    EXPECT_EQ(header.pictureName(), c.picture);
    EXPECT_EQ(header.objectName(), QStringLiteral("btn_watch_list_sort_SortKey.ChangeRate"));
    QTest::mouseClick(&header, Qt::LeftButton, {}, header.rect().center());
    EXPECT_EQ(clicks, c.sorts ? 1 : 0) << "a header that does not sort ignores clicks";
    expectBothThemesPaint(header, "sort header");
    lights << header.grab().toImage();
  }
  for (int i = 1; i < lights.size(); ++i) EXPECT_NE(lights[i], lights[i - 1]) << "state " << i;
}

// The keys on painted parts reach automation as accessible children of the
// painting widget, at the parts' places; pressing one acts as a click there.
TEST_F(WatchlistLists, PaintedPartsAreFoundByTheirKeysAndActWhenPressed) {
  const auto press = [](QAccessibleInterface* part) {
    ASSERT_NE(part, nullptr);
    ASSERT_NE(part->actionInterface(), nullptr);
    part->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  };
  const auto globalRect = [](const QWidget& w, const QRect& r) { return QRect(w.mapToGlobal(r.topLeft()), r.size()); };
  int toggles = 0, sorts = 0, others = 0;
  WatchlistMenu::Options o;
  o.firstTitle = QStringLiteral("最新价");
  o.first = WatchStocksSortInfo{SortKey::Price, ColumnSortType::NONE, true};
  o.onSortFirst = [&] { ++sorts; };
  o.secondTitle = QStringLiteral("涨跌幅");
  o.second = WatchStocksSortInfo{SortKey::ChangeRate, ColumnSortType::NONE, false};
  o.onSortSecond = [&] { ++others; };
  o.showTimeSharingToggle = true;
  o.onToggle = [&] { ++toggles; };
  WatchlistMenu menu(o, home);
  menu.resize(320, WatchlistMenu::kHeight);
  menu.show();
  settle(50);

  QAccessibleInterface* toggle = ui::findPaintedPart(&menu, QStringLiteral("icon_watch_list_time_sharing"));
  ASSERT_NE(toggle, nullptr);
  EXPECT_EQ(toggle->rect(), globalRect(menu, menu.toggleRect()));
  EXPECT_EQ(toggle->role(), QAccessible::Button);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&menu)->childAt(toggle->rect().center().x(), toggle->rect().center().y()),
            toggle);
  press(toggle);
  EXPECT_EQ(toggles, 1);

  // Only the sorting column shows its picture, and so its key.
  QAccessibleInterface* sort = ui::findPaintedPart(&menu, QStringLiteral("icon_watch_list_sort"));
  ASSERT_NE(sort, nullptr);
  EXPECT_EQ(sort->rect(), globalRect(*menu.firstHeader(), menu.firstHeader()->iconRect().toAlignedRect()));
  EXPECT_EQ(ui::findPaintedPart(menu.secondHeader(), QStringLiteral("icon_watch_list_sort")), nullptr);
  press(sort);
  EXPECT_EQ(sorts, 1);
  EXPECT_EQ(others, 0);

  o.showTimeSharingToggle = false;
  WatchlistMenu plain(o, home);
  plain.resize(320, WatchlistMenu::kHeight);
  plain.show();
  EXPECT_EQ(ui::findPaintedPart(&plain, QStringLiteral("icon_watch_list_time_sharing")), nullptr);

  // The add button of the recommendations, once they have loaded.
  Json three = Json::array();
  for (const char* id : {"00700.hk", "03690.hk", "01810.hk"}) three.push_back({{"assetId", id}, {"assetName", id}});
  sim->enqueue(WatchlistService::kRecommendPath, sim::HttpReply::success(Json{{"recommendAssetResults", three}}));
  std::vector<std::vector<Recommend>> added;
  WatchlistRecommends recommends(
      [&](std::vector<Recommend> ticked) -> QCoro::Task<void> {
        added.push_back(std::move(ticked));
        co_return;
      },
      0, home, [](std::vector<Recommend>&) {});
  recommends.resize(320, 500);
  recommends.show();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !recommends.isLoading(); }));
  QAccessibleInterface* add = ui::findPaintedPart(&recommends, QStringLiteral("btn_fast_add_self"));
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add->rect(), globalRect(recommends, recommends.buttonRect().toRect()));
  press(add);
  settle(50);
  EXPECT_EQ(added.size(), 1u) << "pressing the key adds the ticked recommendations";
}

TEST_F(WatchlistLists, EmptyStatesRecommendationsAndLandscapeInBothThemes) {
  signIn();
  for (int group : {kPositionGroupId, kHkGroupId}) {
    WatchlistEmptyState empty(group, home);
    empty.resize(320, 400);
    empty.show();
    EXPECT_EQ(empty.text(), group == kPositionGroupId ? QStringLiteral("暂无持仓") : QStringLiteral("暂无数据"));
    expectBothThemesPaint(empty, "empty state");
    // Its text takes each theme's colour while shown (the positions' grey in all).
    auto* label = empty.findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    for (const theme::ThemeType* type : {&theme::pcDarkTheme(), &theme::pcLightTheme()}) {
      theme::AppTheme::instance().setThemeType(*type);
      settle(50);
      const QColor wanted = group == kPositionGroupId ? QColor::fromRgba(0xFF999999)
                                                      : theme::AppTheme::instance().color().secondaryText;
      EXPECT_TRUE(label->styleSheet().contains(wanted.name(QColor::HexArgb))) << label->styleSheet().toStdString();
    }
  }
  // Three recommendations: one on the left, two on the right.
  Json three = Json::array();
  for (const char* id : {"00700.hk", "03690.hk", "01810.hk"}) three.push_back({{"assetId", id}, {"assetName", id}});
  sim->enqueue(WatchlistService::kRecommendPath, sim::HttpReply::success(Json{{"recommendAssetResults", three}}));
  std::vector<std::vector<Recommend>> added;
  WatchlistRecommends recommends(
      [&](std::vector<Recommend> ticked) -> QCoro::Task<void> {
        added.push_back(std::move(ticked));
        co_return;
      },
      0, home, [](std::vector<Recommend>&) {});
  recommends.resize(320, 500);
  recommends.show();
  settle(800);
  ASSERT_FALSE(recommends.isLoading());
  EXPECT_EQ(recommends.shown().size(), 3u);
  EXPECT_EQ(recommends.leftCount(), 1);
  EXPECT_LT(recommends.itemRect(0).left(), recommends.itemRect(1).left());
  EXPECT_EQ(recommends.itemRect(1).left(), recommends.itemRect(2).left());
  for (int i = 0; i < 3; ++i) recommends.toggle(i);
  recommends.add();
  settle(50);
  ASSERT_EQ(added.size(), 1u);
  EXPECT_TRUE(added[0].empty()) << "everything unticked adds nothing";
  expectBothThemesPaint(recommends, "recommendations");
  // An empty answer, then a failure: eight of the built-in twelve.
  sim->enqueue(WatchlistService::kRecommendPath, sim::HttpReply::success(Json{{"recommendAssetResults", Json::array()}}));
  async::blockingWait(recommends.loadData(false));
  EXPECT_EQ(recommends.shown().size(), 8u);
  EXPECT_EQ(recommends.ticked().size(), 8u) << "a reload ticks everything again";
  sim->enqueue(WatchlistService::kRecommendPath, sim::HttpReply::failure(QStringLiteral("500"), QStringLiteral("busy")));
  async::blockingWait(recommends.loadData(false));
  EXPECT_EQ(recommends.shown().size(), 8u);

  WatchStocksLandscapeContainer landscape(kAllGroupId, home);
  landscape.resize(1200, 600);
  landscape.show();
  settle(600);
  auto* page = landscape.page();
  EXPECT_EQ(page->columns().front(), SortKey::MiniChart);
  EXPECT_EQ(page->columnWidth(0), 50);
  EXPECT_EQ(page->columnWidth(1), 110);
  EXPECT_FALSE(page->showsPlaceholder());
  expectBothThemesPaint(landscape, "landscape");
  manager().saveWatchSetting(std::nullopt, std::nullopt, std::nullopt, true);
  settle(300);
  EXPECT_EQ(page->columns().front(), SortKey::Price) << "no mini-chart column while hidden";
  EXPECT_EQ(page->columnWidth(0), 110);
  // Switching the group moves the list's tab; an empty group shows the placeholder.
  int changedTo = 0;
  auto sub = WatchlistUtils::eventBus().on<WatchGroupChangeEvent>([&](const WatchGroupChangeEvent& e) { changedTo = e.groupId; });
  page->chooseGroup(*manager().lookupGroup(101));
  settle(300);
  EXPECT_EQ(changedTo, 101);
  EXPECT_TRUE(page->showsPlaceholder());
  SideSelectMenu menu(QStringLiteral("选择分组"), WatchStocksLandscapeViewModel::getGroupList(), 101, {}, 1.0, home);
  menu.resize(menu.sizeHint());
  menu.show();
  expectBothThemesPaint(menu, "group drawer");
}


TEST_F(WatchlistLists, ALiveListAsksForTheRowsInViewAndNothingWhileHidden) {
  connectQuoteSockets();
  if (HasFatalFailure()) return;
  const QStringList held = sim::seedLargeAllGroup(*book, sim->universe(), QStringLiteral("ul"), 200);
  ASSERT_EQ(held.size(), 200);
  signIn();
  SelfStockVieModel self([](QWidget*, bool) {}, [](QWidget*, const QString&, bool) {});
  QWidget host(home);
  SelfStockVieModel::offer(&host, &self);
  auto vm = std::make_shared<WatchStocksListViewModel>(kAllGroupId);
  auto* list = new WatchStocksList(vm, &host);
  host.resize(320, 32 + 17 * 48);
  list->resize(host.size());
  host.show();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return list->body() && list->body()->rows().rowCount() == 200; }));
  // The body is built anew as the list reloads: asked for each time.
  const auto body = [&] { return list->body(); };
  // What the servers hold is the rows in view ± 10, each with its kind's commands.
  const auto expected = [&] {
    QHash<QString, QSet<int>> out;
    const auto [first, last] = body()->view()->visibleRange();
    for (int row = std::max(0, first - 10); row <= std::min(199, last + 10); ++row) {
      auto& codes = out[body()->rows().symbolAt(row).toLower()];
      for (const auto cmd : body()->rows().commandsOf(row)) codes.insert(quote::MessageReqCmdConvert::code(cmd));
    }
    return out;
  };
  const auto describe = [&] {
    QStringList out;
    for (const auto market : {sim::Market::hk, sim::Market::hs, sim::Market::us}) out += feed->subscriptionTexts(market);
    return out.join(u'\n').toStdString();
  };
  EXPECT_TRUE(qorvi::test::waitUntil([&] { return serverSubscriptions() == expected(); })) << "at the top\n" << describe();
  EXPECT_LE(expected().size(), 17 + 1 + 20);
  const int registrations = body()->subscription()->updateCount();
  body()->view()->setVerticalOffset(100 * 48);
  EXPECT_TRUE(qorvi::test::waitUntil([&] { return serverSubscriptions() == expected(); })) << "scrolled\n" << describe();
  EXPECT_GT(body()->subscription()->updateCount(), registrations) << "changed in place";
  host.hide();
  EXPECT_TRUE(qorvi::test::waitUntil([&] { return serverSubscriptions().isEmpty(); }))
      << "a hidden list subscribes nothing\n" << describe();
  EXPECT_FALSE(body()->subscription()->isRegistered());
  delete list;
}

// Snapshots pushed through the Hong Kong socket move the row: a move from the
// price it was built on flashes for a second, the same price again does not,
// and the row shows the last price pushed.
TEST_F(WatchlistLists, PushesOverTheQuoteSocketMoveTheRowAndFlashOnEachMove) {
  connectQuoteSockets();
  if (HasFatalFailure()) return;
  const QString symbol = QStringLiteral("00700.hk");
  for (auto& g : book->book(QStringLiteral("ul")).groups) {
    if (g.groupId != 1) continue;
    g.entries.clear();
    g.entries.append(WatchlistBook::Entry{990'001, symbol, QString()});
  }
  signIn();
  SelfStockVieModel self([](QWidget*, bool) {}, [](QWidget*, const QString&, bool) {});
  QWidget host(home);
  SelfStockVieModel::offer(&host, &self);
  auto vm = std::make_shared<WatchStocksListViewModel>(kAllGroupId);
  auto* list = new WatchStocksList(vm, &host);
  host.resize(320, 400);
  list->resize(host.size());
  host.show();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return list->body() && list->body()->rows().rowCount() == 1; }));
  const auto body = [&] { return list->body(); };
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return serverSubscriptions().value(symbol).contains(1); }))
      << "the row's snapshot is not held by the server";
  settle(300);  // the first answers laid
  // The row's price as shown, and whether it flashes.
  const auto shown = [&]() -> std::pair<double, bool> {
    const auto e = body()->rows().element(0);
    if (!e) return {0, false};
    return {QString(e->content().price).remove(u',').toDouble(), e->content().flash.has_value()};
  };
  const auto push = [&](double last, int minutes) {
    return feed->pushKind(sim::Market::hk, sim::FeedKind::snapshot, symbol,
                          {{"last", last}, {"time", hkTimeAhead(minutes).toStdString()}});
  };
  const double first = std::abs(shown().first - 612.4) < 0.01 ? 618.4 : 612.4;
  // The row was built on the loaded price: a push that moves it flashes.
  ASSERT_GE(push(first, 5), 1);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return std::abs(shown().first - first) < 0.0005; })) << shown().first;
  EXPECT_TRUE(shown().second) << "a move from the loaded price does not flash";
  // The flash ends after its second, the row staying on the last price.
  EXPECT_TRUE(qorvi::test::waitUntil([&] { return !shown().second; }, 3000));
  EXPECT_NEAR(shown().first, first, 0.0005);
  // The same price again does not flash; the next differing one does.
  ASSERT_GE(push(first, 6), 1);
  settle(400);
  EXPECT_FALSE(shown().second) << "an unchanged price flashes";
  ASSERT_GE(push(first + 1, 7), 1);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return std::abs(shown().first - (first + 1)) < 0.0005; })) << shown().first;
  EXPECT_TRUE(shown().second) << "a second, differing price does not flash";
  delete list;
}

TEST_F(WatchlistLists, EveryRowKindOfTheSimulatorShowsAndAsksAsItsKindDoes) {
  const int id = sim::seedRowKinds(*book, sim->universe(), QStringLiteral("ul"));
  signIn();
  WatchStocksListViewModel list(id);
  async::blockingWait(list.initData());
  settle(300);
  QWidget host;
  clock::FakeClock time;
  WatchlistRowsModel rows(&host, time);
  rows.setRows(list.sortedList());
  ASSERT_EQ(rows.rowCount(), 4);
  using C = quote::MessageReqCmd;
  const auto at = [&](const QString& symbol) { return rows.rowOf(symbol); };
  EXPECT_EQ(rows.element(at(sim::kSuspendedSymbol))->content().change, QStringLiteral("停牌"));
  EXPECT_EQ(rows.element(at(sim::kToBeListedSymbol))->content().change, QStringLiteral("待上市"));
  EXPECT_EQ(rows.commandsOf(at(QStringLiteral("HSI.hk"))), (std::vector<C>{C::subscribeIndexQuote, C::subscribeStockStatus}));
  int warrants = 0;
  for (int r = 0; r < rows.rowCount(); ++r) {
    const auto c = rows.commandsOf(r);
    warrants += std::find(c.begin(), c.end(), C::subscribeWarrantQuote) != c.end();
  }
  EXPECT_EQ(warrants, 1);
}

TEST_F(WatchlistLists, TheRowMenuOffersQuickDealForTradableRowsOnly) {
  const int id = sim::seedRowKinds(*book, sim->universe(), QStringLiteral("ul"));
  signIn();
  SelfStockVieModel self([](QWidget*, bool) {}, [](QWidget*, const QString&, bool) {});
  overlay::OverlayHost host;  // the menu floats in the window's root overlay
  auto* page = new QWidget;
  host.setContent(page);
  SelfStockVieModel::offer(page, &self);
  auto* list = new WatchStocksList(std::make_shared<WatchStocksListViewModel>(id), page);
  list->resize(320, 400);
  host.resize(320, 400);
  host.show();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return list->body() && list->body()->rows().rowCount() == 4; }, 10000));
  settle(300);
  WatchStocksListBody* body = list->body();
  const auto menuTitles = [&](const QString& symbol) {
    const int row = body->rows().rowOf(symbol);
    EXPECT_GE(row, 0) << symbol.toStdString();
    QTest::mouseClick(body->view()->viewport(), Qt::RightButton, {}, body->view()->rowRect(row).center().toPoint());
    menu::DTMenuDialog* dialog = nullptr;
    EXPECT_TRUE(qorvi::test::waitUntil([&] {
      const auto entry = overlay::PopoverOverlayUtil::currentEntry();
      return entry && entry->mounted() && (dialog = entry->widget()->findChild<menu::DTMenuDialog*>()) != nullptr;
    }, 3000));
    QStringList titles;
    if (dialog) {
      for (const auto& item : dialog->config().items()) titles << item.title;
    }
    overlay::PopoverOverlayUtil::dismissPopoverOverlay();
    settle(100);
    return titles;
  };
  const QString quickDeal = l10n::L10n::of(body).menu_item_fast_trade();
  const QString detail = l10n::L10n::of(body).menu_item_asset_detail();
  const QStringList index = menuTitles(QStringLiteral("HSI.hk"));
  EXPECT_TRUE(index.contains(detail)) << index.join(u'|').toStdString();
  EXPECT_FALSE(index.contains(quickDeal)) << "no quick deal for an index";
  const QStringList stock = menuTitles(sim::kSuspendedSymbol);
  EXPECT_TRUE(stock.contains(detail));
  EXPECT_TRUE(stock.contains(quickDeal)) << stock.join(u'|').toStdString();
  EXPECT_EQ(stock.size(), index.size() + 1) << "the watch entry follows in both";
}


TEST_F(WatchlistLists, ScrollingToASecurityFollowsTheRowRules) {
  sim::seedLargeAllGroup(*book, sim->universe(), QStringLiteral("ul"), 50);
  signIn();
  SelfStockVieModel self([](QWidget*, bool) {}, [](QWidget*, const QString&, bool) {});
  QWidget host(home);
  SelfStockVieModel::offer(&host, &self);
  auto* all = new WatchStocksList(std::make_shared<WatchStocksListViewModel>(kAllGroupId), &host);
  auto* tech = new WatchStocksList(std::make_shared<WatchStocksListViewModel>(100), &host);
  host.resize(640, 400);
  all->setGeometry(0, 0, 320, 400);
  tech->setGeometry(320, 0, 320, 400);
  host.show();
  ASSERT_TRUE(qorvi::test::waitUntil(
      [&] { return all->body() && all->body()->rows().rowCount() == 50 && tech->body() && tech->body()->rows().rowCount() == 3; },
      10000));
  settle(200);
  WatchStocksListBody* body = all->body();
  ASSERT_EQ(body->listHeight(), 400) << "the view with its pinned header";
  EXPECT_EQ(self.boundPage(kAllGroupId), all);
  EXPECT_EQ(self.boundPage(100), tech);
  table::GridView* view = body->view();

  // Row 10 of 50 in 400: the rows from it down fill the view, so it becomes
  // the first row under the header.
  self.positionToSymbol(body->rows().symbolAt(10), false);
  EXPECT_EQ(view->verticalOffset(), 480);
  // The last of 50: c = floor(368 / 48) = 7, row 43 asked, the list settles at its end.
  all->scrollToAsset(body->rows().symbolAt(49).toUpper());
  EXPECT_EQ(view->verticalOffset(), view->maxVerticalOffset());
  EXPECT_LE(view->maxVerticalOffset(), 43 * 48);
  // Not in the group: nothing moves.
  all->scrollToAsset(QStringLiteral("NOPE.hk"));
  EXPECT_EQ(view->verticalOffset(), view->maxVerticalOffset());
  // A group whose rows all fit stays at its top.
  tech->scrollToAsset(tech->body()->rows().symbolAt(2));
  EXPECT_EQ(tech->body()->view()->verticalOffset(), 0);

  // A hidden list does not scroll.
  view->setVerticalOffset(0);
  host.hide();
  all->scrollToAsset(body->rows().symbolAt(30));
  EXPECT_EQ(view->verticalOffset(), 0);
  delete tech;
  EXPECT_EQ(self.boundPage(100), nullptr) << "a list going unbinds itself";
  delete all;
}

TEST_F(WatchlistLists, PositioningSwitchesTabsAndScrollsAndADoubleClickBringsTheHomePage) {
  const QStringList held = sim::seedLargeAllGroup(*book, sim->universe(), QStringLiteral("ul"), 50);
  signIn();
  qorvi::bindWatchlistActions();
  SelfStockPageDefault left(false, home);
  left.resize(320, 500);
  left.show();
  auto& current = CurrentStockManager::instance();
  auto* tab = left.findChild<WatchlistTab*>();
  ASSERT_NE(tab, nullptr);
  ASSERT_TRUE(qorvi::test::waitUntil([&] {
    WatchStocksList* list = tab->stocks()->listOf(kAllGroupId);
    return list && list->body() && list->body()->rows().rowCount() == 50;
  }, 10000));
  settle(200);
  SelfStockVieModel& vm = left.viewModel();
  const auto allBody = [&] {
    WatchStocksList* list = tab->stocks()->listOf(kAllGroupId);
    return list ? list->body() : nullptr;
  };
  const auto groupIndex = [](int groupId) {
    const auto groups = SelfStockController::shownGroups();
    for (std::size_t i = 0; i < groups.size(); ++i) {
      if (groups[i].groupId == groupId) return static_cast<int>(i);
    }
    return -1;
  };
  const auto position = [&](const QString& symbol) {
    CurrentStockManager::UpdateOptions o;
    o.positioning = true;
    o.addToRecentlyViewed = false;
    current.updateSelectedStock(symbol, o);
    settle(300);
  };

  // A security of the watchlist, seen from the recently viewed tab and
  // another group: back to "自选", group 1, its row at the top.
  vm.changeTopTab(1);
  vm.switchToGroup(kHkGroupId);
  settle(200);
  ASSERT_NE(allBody(), nullptr);
  const QString row30 = allBody()->rows().symbolAt(30);
  position(row30);
  ASSERT_NE(vm.topTabController(), nullptr);
  ASSERT_NE(vm.groupTabController(), nullptr);
  EXPECT_EQ(vm.topTabController()->index(), 0);
  EXPECT_EQ(vm.groupTabController()->index(), groupIndex(kAllGroupId));
  ASSERT_NE(allBody(), nullptr);
  EXPECT_EQ(allBody()->view()->verticalOffset(), 30 * 48);
  EXPECT_EQ(allBody()->view()->selectedRow(), 30) << "the current security's row is marked";

  // A fund of the watchlist whose group list was never built: the tabs
  // switch, and the new list starts at its top.
  position(QStringLiteral("HK0000447943.hkd"));
  EXPECT_EQ(vm.topTabController()->index(), 0);
  EXPECT_EQ(vm.groupTabController()->index(), groupIndex(kFundGroupId));

  // Not in the watchlist: the recently viewed tab, stocks or funds.
  QString outside;
  for (const auto& s : sim->universe().securities(sim::Exchange::hk)) {
    if (!held.contains(s.symbol, Qt::CaseInsensitive) && !manager().containAsset(s.symbol)) {
      outside = s.symbol;
      break;
    }
  }
  ASSERT_FALSE(outside.isEmpty());
  position(QStringLiteral("LU9999999999.usd"));
  EXPECT_EQ(vm.topTabController()->index(), 1);
  ASSERT_NE(vm.recentlyTabController(), nullptr);
  EXPECT_EQ(vm.recentlyTabController()->index(), 1);
  position(outside);
  EXPECT_EQ(vm.topTabController()->index(), 1);
  EXPECT_EQ(vm.recentlyTabController()->index(), 0);

  // A double click in the main window: the security becomes current and
  // the side bar's home page comes forward.
  vm.changeTopTab(0);
  vm.switchToAllGroup();
  settle(200);
  auto& navigator = main_layout::MainLayoutNavigator::shared();
  navigator.setActiveBarKey(QStringLiteral("asset"));
  WatchStocksListBody* body = allBody();
  ASSERT_NE(body, nullptr);
  body->view()->setVerticalOffset(0);
  settle(50);
  const QPoint at = body->view()->rowRect(2).center().toPoint();
  QTest::mouseClick(body->view()->viewport(), Qt::LeftButton, {}, at);
  QTest::qWait(60);
  QTest::mouseClick(body->view()->viewport(), Qt::LeftButton, {}, at);
  settle(300);
  EXPECT_EQ(navigator.activeBarKey(), QStringLiteral("home"));
  EXPECT_EQ(current.symbol().toLower(), body->rows().symbolAt(2).toLower());
  EXPECT_EQ(providers::RecentlyManager::shared().stocks().value(0).toLower(), body->rows().symbolAt(2).toLower())
      << "a watchlist row's click records it as recently viewed";
}

TEST_F(WatchlistLists, TheGroupMenuShowsOnlyWhileTheTabsOverflowAndMovesTheTab) {
  signIn();
  SelfStockPageDefault left(false, home);
  left.resize(1400, 500);
  left.show();
  settle(1200);
  auto* tab = left.findChild<WatchlistTab*>();
  ASSERT_NE(tab, nullptr);
  WatchListTopBar* bar = tab->stocks()->topBar();
  EXPECT_FALSE(bar->overflows());
  EXPECT_FALSE(bar->openButton()->isVisible()) << "every tab fits";
  left.resize(260, 500);
  settle(300);
  ASSERT_TRUE(bar->overflows());
  GroupOpenButton* open = bar->openButton();
  ASSERT_TRUE(open->isVisible());
  EXPECT_EQ(open->objectName(), QStringLiteral("open_group_index_0"));
  const auto groups = WatchStocksViewModel::getGroupList();
  auto items = open->trigger()->items();
  ASSERT_EQ(items.size(), groups.size());
  EXPECT_TRUE(items[0].isSelect);
  EXPECT_EQ(items[0].title, groups[0].groupName() + QStringLiteral("(%1)").arg(groups[0].count));
  const int last = static_cast<int>(groups.size()) - 1;
  items[static_cast<std::size_t>(last)].onItemTap();
  settle(300);
  EXPECT_EQ(tab->stocks()->controller()->index(), last);
  ASSERT_NE(tab->stocks()->listOf(groups.back().groupId), nullptr);
  EXPECT_TRUE(tab->stocks()->listOf(groups.back().groupId)->isVisible());
  // The menu follows the tab, however it moved.
  tab->stocks()->controller()->setIndex(1);
  settle(100);
  items = open->trigger()->items();
  EXPECT_TRUE(items[1].isSelect);
  EXPECT_FALSE(items[static_cast<std::size_t>(last)].isSelect);
  EXPECT_EQ(open->objectName(), QStringLiteral("open_group_index_1"));
  expectBothThemesPaint(*bar, "top bar with the group menu");
  left.resize(1400, 500);
  settle(300);
  EXPECT_FALSE(open->isVisible()) << "widened: the tabs fit again";
}

TEST_F(WatchlistLists, AProfileBuilderRebuildsOnTheFiveValuesAndWritesOnlyChanges) {
  int builds = 0;
  profile::WatchlistProfile seen;
  WatchlistProfileBuilder::Setter set;
  WatchlistProfileBuilder builder([&](QWidget* parent, const profile::WatchlistProfile& p,
                                      WatchlistProfileBuilder::Setter setter) -> QWidget* {
    ++builds;
    seen = p;
    set = std::move(setter);
    return new QWidget(parent);
  });
  ASSERT_EQ(builds, 1);
  ASSERT_TRUE(set) << "the preference is there";
  auto* pref = profile::AppProfilePreference::shared();
  ASSERT_NE(pref, nullptr);
  int writes = 0;
  auto sub = pref->stream().listen([&](const profile::AppProfile&) { ++writes; });
  settle(20);
  writes = 0;
  set(seen);  // nothing changes: nothing written, nothing rebuilt
  settle(50);
  EXPECT_EQ(writes, 0);
  EXPECT_EQ(builds, 1);
  profile::WatchlistProfile next = seen;
  next.isTagHidden = !seen.isTagHidden.value_or(false);
  set(next);
  settle(50);
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(seen.isTagHidden, next.isTagHidden);
  EXPECT_EQ(pref->value().watchlist.isTagHidden, next.isTagHidden);
  // A change outside the watchlist's part rebuilds nothing.
  profile::AppProfile other = pref->value();
  other.hkBrokerLevel = other.hkBrokerLevel == profile::Level::ten ? profile::Level::five : profile::Level::ten;
  ASSERT_TRUE(pref->setValue(other));
  settle(50);
  EXPECT_EQ(builds, 2);
  sub.cancel();
}

TEST(WatchlistProfileBuilderAlone, WithoutThePreferenceNoSetterIsPassed) {
  ASSERT_EQ(profile::AppProfilePreference::shared(), nullptr);
  bool gotSetter = true;
  WatchlistProfileBuilder builder([&](QWidget* parent, const profile::WatchlistProfile& p,
                                      WatchlistProfileBuilder::Setter setter) -> QWidget* {
    gotSetter = static_cast<bool>(setter);
    EXPECT_EQ(p.withDefaultValue(), profile::WatchlistProfile::defaultValue());
    return new QWidget(parent);
  });
  EXPECT_FALSE(gotSetter);
}

// The recently viewed lists against the simulator: rows in the manager's
// order through its messages, a message from another window, a move that
// no longer fits the rows, series paired by symbol, keys on the funds tab.
TEST_F(WatchlistLists, RecentlyViewedRowsFollowTheManagersMessages) {
  signIn();
  auto& recently = providers::RecentlyManager::shared();
  recently.onDataShared(Json{{"stocks", Json::array({"00700.hk", "09988.hk"})}, {"funds", Json::array({"HK0000447943.hkd"})}});
  RecentlyViewedViewModel vm;
  settle(1000);
  const auto stockIds = [&] {
    QStringList out;
    for (const auto& m : vm.stockRows()) out << m->symbol.toLower();
    return out;
  };
  ASSERT_EQ(stockIds(), (QStringList{"00700.hk", "09988.hk"}));
  ASSERT_EQ(vm.fundRows().size(), 1u);
  EXPECT_FALSE(vm.fundRows()[0]->fundName.isEmpty()) << "the funds' answer was applied";
  EXPECT_TRUE(vm.stockRows()[0]->snapshot && vm.stockRows()[0]->snapshot->last) << "the quotes' answer was applied";

  // Another window's lists: both rebuilt in its order.
  recently.onDataShared(Json{{"stocks", Json::array({"03690.hk", "09988.hk", "00700.hk"})}, {"funds", Json::array()}});
  settle(1000);
  EXPECT_EQ(stockIds(), (QStringList{"03690.hk", "09988.hk", "00700.hk"}));
  EXPECT_TRUE(vm.fundRows().empty());

  // One already there moves up without a reload; a new one comes first at
  // once and then gets its mini chart.
  const int quoteAsks = hits(kHkSnapshots) + hits(QStringLiteral("/v3/stock/quote"));
  recently.add(QStringLiteral("00700.hk"));
  EXPECT_EQ(stockIds(), (QStringList{"00700.hk", "03690.hk", "09988.hk"}));
  EXPECT_EQ(hits(kHkSnapshots) + hits(QStringLiteral("/v3/stock/quote")), quoteAsks);
  recently.add(QStringLiteral("01810.hk"));
  EXPECT_EQ(stockIds().value(0), QStringLiteral("01810.hk"));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return vm.stockRows()[0]->timeSharing != nullptr; }, 5000));
  EXPECT_EQ(vm.resyncs(), 0);

  // Lists shared while the rows are still the old ones (their reload under
  // way), then a move from beyond the rows: both lists rebuilt from the manager.
  recently.onDataShared(Json{{"stocks", Json::array({"00005.hk", "00011.hk", "00700.hk", "03690.hk", "00388.hk"})},
                             {"funds", Json::array({"LU0348723411.usd"})}});
  ASSERT_EQ(vm.stockRows().size(), 4u) << "the reload has not answered yet";
  recently.add(QStringLiteral("00388.hk"));
  EXPECT_EQ(vm.resyncs(), 1);
  EXPECT_EQ(stockIds(), (QStringList{"00388.hk", "00005.hk", "00011.hk", "00700.hk", "03690.hk"}));
  ASSERT_EQ(vm.fundRows().size(), 1u);
  settle(1000);
  EXPECT_EQ(stockIds(), (QStringList{"00388.hk", "00005.hk", "00011.hk", "00700.hk", "03690.hk"}));
}

TEST_F(WatchlistLists, RecentlyViewedSeriesPairBySymbolAndNewFundsAreFetchedOnlyWhenIncomplete) {
  signIn();
  auto& recently = providers::RecentlyManager::shared();
  recently.onDataShared(Json{{"stocks", Json::array()}, {"funds", Json::array()}});
  RecentlyViewedViewModel vm;
  settle(600);
  // The series answer holds the second symbol only, and comes for all three.
  for (const auto& m : quote::CacheManager::shared().getQuoteModels({"00700.hk", "09988.hk", "03690.hk"})) {
    m->timeSharing.reset();
  }
  Json one = Json::array();
  one.push_back({{"symbol", "09988.hk"},
                 {"preClose", 80.0},
                 {"trends", Json::array({Json{{"time", "2026-12-17 09:31:00"}, {"price", 80.5}, {"change", 0.5}}})}});
  // Twice: the reload's own series fetch and the one after both reloads.
  sim->enqueue(QStringLiteral("/v3/chart/trend/mini"), sim::HttpReply::quote(one));
  sim->enqueue(QStringLiteral("/v3/chart/trend/mini"), sim::HttpReply::quote(one));
  recently.onDataShared(Json{{"stocks", Json::array({"00700.hk", "09988.hk", "03690.hk"})}, {"funds", Json::array()}});
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return vm.stockRows().size() == 3 && vm.stockRows()[1]->timeSharing; }, 5000));
  EXPECT_EQ(vm.stockRows()[0]->timeSharing, nullptr) << "no series of its own: none taken from another";
  ASSERT_TRUE(vm.stockRows()[1]->timeSharing->symbol);
  EXPECT_EQ(vm.stockRows()[1]->timeSharing->symbol->toLower(), QStringLiteral("09988.hk"));

  // A fund with a name, a NAV and a NAV change is shown as cached; one
  // missing any of them is fetched once.
  const QString kFundsPath = QStringLiteral("/fundInfo/daily/performance");
  struct Case {
    QString id;
    bool complete;
  };
  for (const Case& c : {Case{QStringLiteral("LU0348723411.usd"), true}, Case{QStringLiteral("HK0000447943.hkd"), false}}) {
    auto cached = quote::FundService::shared().getFundMode({c.id}).front();
    cached->fundName = c.complete ? QStringLiteral("已缓存基金") : QString();
    cached->dayEndNav = 1.2345;
    cached->return1Day = 0.5;
    const int before = hits(kFundsPath);
    recently.add(c.id);
    settle(600);
    ASSERT_FALSE(vm.fundRows().empty());
    EXPECT_EQ(vm.fundRows()[0]->assetId().toLower(), c.id.toLower());
    EXPECT_EQ(hits(kFundsPath) - before, c.complete ? 0 : 1) << c.id.toStdString();
  }
}

TEST_F(WatchlistLists, RecentlyViewedKeysMatchFundsByIsinAndClicksKeepTheOrder) {
  signIn();
  auto& recently = providers::RecentlyManager::shared();
  recently.onDataShared(Json{{"stocks", Json::array({"00700.hk", "09988.hk", "03690.hk"})},
                             {"funds", Json::array({"HK0000447943.hkd", "LU0348723411.usd"})}});
  SelfStockPageDefault left(false, home);
  left.resize(320, 500);
  left.show();
  settle(800);
  SelfStockVieModel& self = left.viewModel();
  self.changeTopTab(1);
  settle(800);
  auto* container = left.findChild<RecentlyViewedContainer*>();
  ASSERT_NE(container, nullptr);
  RecentlyViewedPage* stocks = container->stockPage();
  ASSERT_NE(stocks, nullptr);
  ASSERT_FALSE(stocks->showsEmpty());
  auto* view = qobject_cast<table::GridView*>(stocks->list());
  ASSERT_NE(view, nullptr);
  auto& current = CurrentStockManager::instance();

  // A click on a row makes it current without moving it to the front.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->rowRect(1).center().toPoint());
  settle(400);
  EXPECT_EQ(current.symbol().toLower(), QStringLiteral("09988.hk"));
  EXPECT_EQ(recently.stocks(), (QStringList{"00700.hk", "09988.hk", "03690.hk"}));
  EXPECT_EQ(view->selectedRow(), 1);
  // Arrow Down with the list's focus: the next row, still in place.
  view->setFocus();
  QTest::keyClick(view, Qt::Key_Down);
  settle(300);
  EXPECT_EQ(current.symbol().toLower(), QStringLiteral("03690.hk"));
  EXPECT_EQ(recently.stocks(), (QStringList{"00700.hk", "09988.hk", "03690.hk"}));
  QTest::keyClick(view, Qt::Key_Down);  // the last row: nothing
  settle(100);
  EXPECT_EQ(current.symbol().toLower(), QStringLiteral("03690.hk"));

  // The funds sub-tab: the selection given as a bare ISIN in another case.
  container->controller()->setIndex(1);
  settle(600);
  RecentlyViewedPage* funds = container->fundPage();
  ASSERT_NE(funds, nullptr);
  auto* fundView = qobject_cast<table::GridView*>(funds->list());
  ASSERT_NE(fundView, nullptr);
  current.updateSymbol(QStringLiteral("hk0000447943"));
  settle(100);
  EXPECT_EQ(container->viewModel().getSelectIndex(current.symbol()), 0);
  EXPECT_EQ(fundView->selectedRow(), 0);
  fundView->setFocus();
  QTest::keyClick(fundView, Qt::Key_Down);
  settle(300);
  EXPECT_EQ(current.symbol(), QStringLiteral("LU0348723411.usd"));
  QTest::keyClick(fundView, Qt::Key_Up);
  settle(300);
  EXPECT_EQ(current.symbol(), QStringLiteral("HK0000447943.hkd"));
  QTest::keyClick(fundView, Qt::Key_Up);  // the first row: nothing
  settle(100);
  EXPECT_EQ(current.symbol(), QStringLiteral("HK0000447943.hkd"));
  EXPECT_EQ(recently.funds(), (QStringList{"HK0000447943.hkd", "LU0348723411.usd"}));

  // No funds: that sub-tab shows its empty text, the stocks' is unaffected.
  recently.onDataShared(Json{{"stocks", Json::array({"00700.hk"})}, {"funds", Json::array()}});
  settle(800);
  EXPECT_TRUE(funds->showsEmpty());
  EXPECT_FALSE(stocks->showsEmpty());
}

TEST_F(WatchlistLists, RecentlyViewedArrowDownWithoutASelectionTakesTheFirstRowAtTheTop) {
  signIn();
  auto& recently = providers::RecentlyManager::shared();
  QStringList many;
  for (const auto& s : sim->universe().securities(sim::Exchange::hk)) {
    if (s.kind == sim::SecurityKind::stock) many << s.symbol.toLower();
    if (many.size() == 30) break;
  }
  Json list = Json::array();
  for (const QString& s : many) list.push_back(s.toStdString());
  recently.onDataShared(Json{{"stocks", list}, {"funds", Json::array()}});
  RecentlyViewedViewModel vm;
  settle(600);
  QStringList taps;
  SelfStockVieModel self([](QWidget*, bool) {}, [&](QWidget*, const QString& s, bool add) {
    EXPECT_FALSE(add);
    taps << s;
  });
  vm.setSelfStock(&self);
  int offset = 20 * 48;
  std::vector<int> jumps;
  vm.setScrollPort([&] { return offset; }, [] { return 400; },
                   [&](int to) {
                     jumps.push_back(to);
                     offset = to;
                   },
                   [] { return true; });
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
  EXPECT_TRUE(vm.onKeyEvent(&down));
  ASSERT_EQ(taps, QStringList{many[0]});
  EXPECT_EQ(jumps, std::vector<int>{0}) << "scrolled to the top";
  self.setSelectSymbol(many[0]);
  EXPECT_TRUE(vm.onKeyEvent(&up));
  EXPECT_EQ(taps.size(), 1) << "the first row: nothing";
  // A row below the view: its bottom meets the list's bottom.
  self.setSelectSymbol(many[9]);
  vm.onKeyEvent(&down);
  EXPECT_EQ(jumps.back(), 10 * 48 + 48 - 400);
}

TEST_F(WatchlistLists, TheLandscapeGroupMenuMarksTheShownGroupAndAPullReloads) {
  signIn();
  WatchStocksLandscapeContainer landscape(kAllGroupId, home);
  landscape.resize(1000, 600);
  landscape.show();
  settle(600);
  WatchStocksLandscape* page = landscape.page();
  const auto openMenu = [&]() -> SideSelectMenu* {
    page->tapCorner(WatchStocksLandscape::CornerPart::groups);
    SideSelectMenu* menu = nullptr;
    qorvi::test::waitUntil([&] {
      for (auto* m : window.findChildren<SideSelectMenu*>()) {
        if (m->isVisible()) menu = m;
      }
      return menu != nullptr;
    }, 3000);
    settle(400);  // the slide
    return menu;
  };
  // A click where the window shows something, as the pointer gives it.
  const auto clickOutside = [&] {
    const QPoint at(window.width() - 20, window.height() / 2);
    QWidget* under = window.childAt(at);
    QTest::mouseClick(under ? under : &window, Qt::LeftButton, {}, under ? under->mapFrom(&window, at) : at);
  };
  QPointer<SideSelectMenu> menu = openMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->currentGroupId(), kAllGroupId);
  EXPECT_EQ(menu->groups().size(), WatchStocksLandscapeViewModel::getGroupList().size());
  // A click outside the drawer closes it and keeps the group.
  clickOutside();
  settle(600);
  EXPECT_TRUE(menu.isNull() || !menu->isVisible());
  EXPECT_EQ(page->viewModel().groupId(), kAllGroupId);
  // Another group chosen with the mouse: the page shows it, and the menu
  // opened again marks it.
  menu = openMenu();
  ASSERT_NE(menu, nullptr);
  int tech = -1;
  for (int i = 0; i < static_cast<int>(menu->groups().size()); ++i) {
    if (menu->groups()[static_cast<std::size_t>(i)].groupId == 100) tech = i;
  }
  ASSERT_GE(tech, 0);
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->itemRect(tech).center().toPoint());
  settle(600);
  EXPECT_EQ(page->viewModel().groupId(), 100);
  EXPECT_EQ(page->table()->view()->model()->rowCount(), 1 + 3) << "the top inset and the group's three rows";
  menu = openMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->currentGroupId(), 100);
  clickOutside();
  settle(600);

  // Pulled down past its top, the table reloads the groups.
  const int fetches = hits(WatchlistService::kGetAllGroupPath);
  page->refresher()->pull(160);
  page->refresher()->release();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return hits(WatchlistService::kGetAllGroupPath) > fetches; }, 10000));
  EXPECT_TRUE(qorvi::test::waitUntil([&] { return page->refresher()->pullDistance() == 0; }, 10000));
  EXPECT_EQ(page->viewModel().refreshController().lastOutcome(), ListRefreshController::Outcome::completed);
}

// Signing in from the signed-out left list. (A sub-window, which gets the
// groups before the session, is driven in the real-window test.)
TEST_F(WatchlistLists, ASignInAfterTheTabWasBuiltSwapsTheRecommendationsForTheGroups) {
  WatchlistTab tab(home);
  tab.resize(320, 600);
  tab.show();
  settle(300);
  EXPECT_NE(tab.findChild<WatchlistRecommends*>(), nullptr) << "signed out: the recommendations";
  EXPECT_EQ(tab.stocks()->listOf(kAllGroupId), nullptr);
  signIn();
  settle(1500);
  EXPECT_EQ(tab.findChild<WatchlistRecommends*>(), nullptr);
  WatchStocksList* all = tab.stocks()->listOf(kAllGroupId);
  ASSERT_NE(all, nullptr);
  ASSERT_NE(all->body(), nullptr);
  EXPECT_EQ(all->body()->rows().rowCount(), 10);
}

}  // namespace
}  // namespace qorvi::module::watchlist

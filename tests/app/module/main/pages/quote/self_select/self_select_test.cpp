// The quote centre's self-select tab against the simulated broker: which
// groups get a sub-tab and which table, the stock table's rows, sort and BMP
// split as the recorded quote requests show them, the delisted row, the fund
// table's menu and performance request, the market-open timer in Hong Kong
// time while the process runs in New York, and the stock table with its
// quote-level notice drawn in both themes.
#include "../../../../utils/watchlist/watchlist_sim_session.h"
#include "../../../../utils/home_window_fixture.h"
#include "app/module/main/pages/quote/self_select/fund_self_list_view_model.h"
#include "app/module/main/pages/quote/self_select/quote_self_list_view_model.h"
#include "app/module/main/pages/quote/self_select/quote_self_select_container.h"
#include "app/module/main/pages/quote/self_select/quote_self_select_page.h"
#include "app/module/main/pages/quote/self_select/quote_self_select_view_model.h"
#include "app/module/main/pages/quote/self_select/stock_list_container.h"
#include "app/module/utils/quotes/quote_centre_selection.h"
#include "app/module/utils/quotes/widgets/basic_market_price_notice.h"
#include "app/module/utils/tables/table/rank_list.h"
#include "app/module/utils/watchlist/manager/watchlist_manager.h"
#include "app/module/utils/watchlist/models/watchlist_events.h"
#include "app/module/utils/watchlist/utils/watch_stocks_sort_helper.h"
#include "app/module/utils/watchlist/utils/watchlist_utils.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/quote/http/http_manager.h"
#include "app/quote/service/quote_service.h"
#include "app/root/requests/header_step_binding.h"
#include "app/root/quotes/watchlist_actions_binding.h"
#include "app/widgets/button/general_icon_button.h"
#include "app/widgets/panel/refresh_loading_button.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app_theme/app_theme.h"
#include "app_theme/quote_detail_style.h"
#include "app_theme/themes.h"
#include "clock/fake_clock.h"
#include "simulator/universe.h"
#include "state/provider_scope.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QImage>
#include <QTest>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

namespace qorvi::module::main {
namespace {

using watchlist::test::settle;
using watchlist::WatchlistManager;
using Sort = tables::RankSortType;

const QString kMobile = QStringLiteral("86-13800000075");
const QString kUid = QStringLiteral("u75");

// The quote centre as a table reaches it: records what it is asked to show.
class RecordingSelection final : public QuoteCentreSelection {
public:
  void updateSelectedStock(const QString& symbol, bool, std::optional<core::QuoteStockSource>) override {
    picked << symbol;
  }
  [[nodiscard]] QString selectedQuoteSymbol() const override { return picked.value(picked.size() - 1); }
  [[nodiscard]] std::optional<core::QuoteStockSource> source() const override { return std::nullopt; }
  [[nodiscard]] bool isDetailShown() const override { return true; }
  QStringList picked;
};

class SelfSelectTest : public module::test::HomeWindowFixture, protected watchlist::test::WatchlistSimSession {
protected:
  void SetUp() override {
    HomeWindowFixture::SetUp();
    l10n::L10n::load(QStringLiteral("zh_CN"));
    qorvi::bindRequestHeaderHost();
    quote::QuoteService::shared().resetForTesting();
    quote::QuoteService::shared().initialize(quote::Env::dev);
    quote::HttpManager::shared().init(quote::Env::dev);
    start(*sim, [](sim::UserBook& u) { u.addUser(kMobile, kUid, 2075, {}); });
    book->seed(kUid);
    attachManager();
  }
  void TearDown() override {
    watchlist::QuoteLevelUtil::setLevelTestsForTesting({}, {});
    stop();
    quote::HttpManager::shared().resetForTesting();
    quote::QuoteService::shared().resetForTesting();
    settle(50);
    release();
    HomeWindowFixture::TearDown();
  }

  static WatchlistManager& manager() { return WatchlistManager::shared(); }
  static void signIn() {
    (void)manager();
    watchlist::test::signIn(kMobile);
  }

  // Each symbol the market-data services were asked for with a time mode,
  // and the last mode it went with (-1 for null).
  [[nodiscard]] QHash<QString, int> timeModes() const {
    QHash<QString, int> out;
    for (const sim::RecordedRequest& r : sim->requests()) {
      if (r.service != sim::Service::quoteHk && r.service != sim::Service::quoteUs && r.service != sim::Service::quoteHs) continue;
      const Json body = Json::parse(r.body.toStdString(), nullptr, false);
      if (!body.is_object() || !body.contains("timeMode") || !body.contains("symbols")) continue;
      for (const Json& s : body["symbols"]) {
        if (s.is_string()) out[QString::fromStdString(s.get<std::string>()).toLower()] = body["timeMode"].is_number() ? body["timeMode"].get<int>() : -1;
      }
    }
    return out;
  }
  // Every symbol the market-data services were asked about.
  [[nodiscard]] QSet<QString> askedSymbols() const {
    QSet<QString> out;
    for (const sim::RecordedRequest& r : sim->requests()) {
      if (r.service != sim::Service::quoteHk && r.service != sim::Service::quoteUs && r.service != sim::Service::quoteHs) continue;
      const Json body = Json::parse(r.body.toStdString(), nullptr, false);
      if (!body.is_object() || !body.contains("symbols") || !body["symbols"].is_array()) continue;
      for (const Json& s : body["symbols"]) {
        if (s.is_string()) out.insert(QString::fromStdString(s.get<std::string>()).toLower());
      }
    }
    return out;
  }
  template <class VM>
  static QStringList symbols(const VM& vm) {
    QStringList out;
    for (int i = 0; i < vm.rowCount(); ++i) out << vm.getItemSymbol(i);
    return out;
  }
  static QStringList fields(const auto& columns) {
    QStringList out;
    for (const auto& c : columns) out << c.field;
    return out;
  }
  static bool sorts(const auto& columns, const char* field) {
    for (const auto& c : columns) {
      if (c.field == QLatin1String(field)) return c.sortEnable;
    }
    ADD_FAILURE() << "no column " << field;
    return false;
  }
  static int groupIdNamed(const char* name) {
    for (const auto& g : manager().data().groups) {
      if (g.groupName() == QString::fromUtf8(name)) return g.groupId;
    }
    return -1;
  }
};

TEST_F(SelfSelectTest, TabsFollowTheGroupsAndEachGroupGetsItsTable) {
  signIn();
  QuoteSelfSelectContainer container;
  container.resize(1000, 600);
  container.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&container));
  QuoteSelfSelectPage* page = container.page();
  ASSERT_NE(page, nullptr);
  // No trading account: no positions group; the stored order otherwise.
  QStringList expected;
  for (const auto& g : manager().data().groups) {
    if (g.groupId != watchlist::kPositionGroupId) expected << g.groupName();
  }
  EXPECT_EQ(page->tabBar()->options().tabs, expected);
  EXPECT_EQ(page->tabBar()->options().fontSize, 14);
  EXPECT_EQ(page->manageButton()->objectName(), QStringLiteral("btn_group_manage_set"));
  EXPECT_EQ(page->manageButton()->options().icon.glyph, char32_t(59005));
  EXPECT_NE(page->refreshButton(), nullptr);
  // The empty custom group gets the stock table, the fund group the fund table.
  const int empty = groupIdNamed("观察");
  for (const auto& [groupId, stock] : {std::pair{2, true}, std::pair{watchlist::kFundGroupId, false}, std::pair{empty, true}}) {
    page->controller()->setIndex(static_cast<int>(page->groupIds().indexOf(groupId)));
    settle(150);
    StockListContainer* list = page->listOf(groupId);
    ASSERT_NE(list, nullptr) << groupId;
    EXPECT_EQ(list->isStock(), stock) << groupId;
    EXPECT_EQ(list->stockModel() != nullptr, stock) << groupId;
    EXPECT_EQ(list->fundModel() != nullptr, !stock) << groupId;
  }
  // A rename relabels the tab; the tables stay.
  const int builds = page->pageBuilds();
  StockListContainer* fundList = page->listOf(watchlist::kFundGroupId);
  manager().updateGroupName(*manager().lookupGroup(empty), QStringLiteral("自选二"));
  settle(100);
  EXPECT_TRUE(page->tabBar()->options().tabs.contains(QStringLiteral("自选二")));
  EXPECT_EQ(page->pageBuilds(), builds);
  EXPECT_EQ(page->listOf(watchlist::kFundGroupId), fundList);
  // A language switch renames the tabs at once.
  l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhHK());
  settle(50);
  EXPECT_TRUE(page->tabBar()->options().tabs.contains(QStringLiteral("滬深")))
      << page->tabBar()->options().tabs.join(QStringLiteral(",")).toStdString();
  l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
  settle(50);
  EXPECT_TRUE(page->tabBar()->options().tabs.contains(QStringLiteral("沪深")));
  // A removed group takes its tab with it, the shown group stays shown.
  manager().removeGroups({*manager().lookupGroup(empty)});
  settle(100);
  EXPECT_FALSE(page->groupIds().contains(empty));
  EXPECT_EQ(page->tabBar()->options().tabs.size(), expected.size() - 1);
}

TEST_F(SelfSelectTest, AnEmptyGroupAsksForNothingAndAStockGroupShowsItsAssetsInOrder) {
  signIn();
  sim->clearRequests();
  const int empty = groupIdNamed("观察");
  QuoteSelfListViewModel none(empty);
  settle(400);
  EXPECT_EQ(none.rowCount(), 0);
  EXPECT_TRUE(askedSymbols().isEmpty()) << "an empty group sends no quote request";

  QuoteSelfListViewModel hk(watchlist::kHkGroupId);
  settle(600);
  const QStringList assets = manager().lookupGroup(watchlist::kHkGroupId)->assets;
  ASSERT_EQ(hk.rowCount(), assets.size());
  // No sort saved, automatic sort off: the group's order, the delisted row last.
  EXPECT_EQ(symbols(hk), assets);
  const QString delisted = assets.back();
  ASSERT_TRUE(watchlist::WatchlistUtils::isSymbolDeListed(delisted));
  EXPECT_FALSE(askedSymbols().contains(delisted.toLower())) << "a delisted symbol is never asked for";
  EXPECT_TRUE(askedSymbols().contains(assets.front().toLower()));
  hk.init();
  EXPECT_EQ(fields(hk.columns()),
            QStringList({"sortNum", "symbol", "name", "price", "changeRate", "change", "volume", "amount", "turnoverRate",
                         "perLyr", "amplitude", "totalMarketValue", "volumeRate", "bidAskRate"}));
  const int symbolColumn = 1;
  EXPECT_EQ(hk.getItemData(nullptr, symbolColumn, hk.rowCount() - 1).content, QStringLiteral("--"));
  EXPECT_NE(hk.getItemData(nullptr, symbolColumn, 0).content, QStringLiteral("--"));
  // The end of the rows reloads the quotes; the rows stay the group's, not doubled.
  sim->clearRequests();
  hk.loadMore();
  settle(600);
  EXPECT_TRUE(askedSymbols().contains(assets.front().toLower()));
  EXPECT_EQ(symbols(hk), assets);
}

TEST_F(SelfSelectTest, HeadersSortPerGroupAndTheCycleKeepsOtherGroupsApart) {
  signIn();
  // Group 1 and custom groups: price, change, amount and market value do not sort.
  const int custom = groupIdNamed("科技");
  for (const auto& [groupId, priceSorts] : {std::pair{1, false}, std::pair{2, true}, std::pair{3, true}, std::pair{custom, false}}) {
    const auto columns = QuoteSelfListViewModel::getColumns(groupId);
    for (const char* f : {"price", "change", "amount", "totalMarketValue"}) EXPECT_EQ(sorts(columns, f), priceSorts) << groupId << f;
    for (const char* f : {"changeRate", "volume", "turnoverRate", "perLyr", "amplitude", "volumeRate", "bidAskRate"}) {
      EXPECT_TRUE(sorts(columns, f)) << groupId << f;
    }
    for (const char* f : {"sortNum", "symbol", "name"}) EXPECT_FALSE(sorts(columns, f)) << f;
  }

  QuoteSelfListViewModel us(watchlist::kUsGroupId);
  QuoteSelfListViewModel hk(watchlist::kHkGroupId);
  settle(800);
  const QStringList usOrder = symbols(us);
  const QStringList hkOrder = symbols(hk);
  const auto rate = [](const QuoteSelfListViewModel& vm, int row) {
    return watchlist::WatchStocksSortHelper::stockValue(*vm.rows()[std::size_t(row)], core::SortKey::ChangeRate);
  };
  const std::vector<std::optional<Sort>> cycle{Sort::DESC, Sort::ASC, Sort::NONE, Sort::DESC};
  for (const auto& expected : cycle) {
    async::blockingWait(us.sort(QStringLiteral("changeRate")));
    const auto mark = us.getSortInfoByField(QStringLiteral("changeRate"));
    ASSERT_TRUE(mark.has_value());
    EXPECT_EQ(mark->sortType, *expected);
    EXPECT_FALSE(us.getSortInfoByField(QStringLiteral("volume")).has_value());
    if (*expected == Sort::NONE) {
      EXPECT_EQ(symbols(us), usOrder) << "no direction: the group's own order";
    } else {
      for (int i = 1; i < us.rowCount(); ++i) {
        const auto a = rate(us, i - 1), b = rate(us, i);
        if (!a || !b) continue;
        EXPECT_TRUE(*expected == Sort::DESC ? *a >= *b : *a <= *b) << i;
      }
    }
    EXPECT_EQ(symbols(hk), hkOrder) << "another group keeps its order";
  }
  // The state is the watchlist's own, shared with its pages.
  EXPECT_EQ(manager().getGroupSortInfo(watchlist::kUsGroupId)->sortType, table::ColumnSortType::DESC);
  EXPECT_FALSE(manager().getGroupSortInfo(watchlist::kHkGroupId).has_value());
  // A name no sort key has changes nothing.
  async::blockingWait(hk.sort(QStringLiteral("sortNum")));
  EXPECT_FALSE(manager().getGroupSortInfo(watchlist::kHkGroupId).has_value());
}

TEST_F(SelfSelectTest, ATapOnADelistedRowOnlyHighlightsItAndADoubleTapSelectsTwice) {
  signIn();
  QuoteSelfListViewModel hk(watchlist::kHkGroupId);
  settle(600);
  QWidget context;
  RecordingSelection centre;
  state::ProviderScope::of(&context).provide<QuoteCentreSelection>(&centre);
  const int last = hk.rowCount() - 1;
  hk.onItemTap(&context, last);
  EXPECT_EQ(hk.selectIndex(), last);
  EXPECT_TRUE(centre.picked.isEmpty()) << "the detail pane keeps what it shows";
  hk.onItemTap(&context, 0);
  EXPECT_EQ(centre.picked, QStringList{hk.getItemSymbol(0)});
  centre.picked.clear();
  hk.onItemDoubleTap(&context, 0);
  EXPECT_EQ(centre.picked, QStringList({hk.getItemSymbol(0), hk.getItemSymbol(0)}));
}

TEST_F(SelfSelectTest, ABmpUserWithTwentyFiveHongKongSymbolsGetsTwentyRealTimeAndFiveDelayed) {
  QStringList more;
  for (const auto& s : sim->universe().securities(sim::Exchange::hk)) {
    if (s.kind != sim::SecurityKind::stock || more.size() == 21) continue;
    if (!book->book(kUid).groups[1].entries.isEmpty()) {
      bool held = false;
      for (const auto& e : book->book(kUid).groups[1].entries) held = held || e.assetId.compare(s.symbol, Qt::CaseInsensitive) == 0;
      if (held) continue;
    }
    more << s.symbol.toLower();
  }
  ASSERT_EQ(more.size(), 21);
  ASSERT_TRUE(book->append(kUid, watchlist::kHkGroupId, more));
  watchlist::QuoteLevelUtil::setLevelTestsForTesting([](core::MarketType m) { return m == core::MarketType::hk; },
                                                     [](core::MarketType) { return false; });
  signIn();
  QStringList listed;
  for (const QString& id : manager().lookupGroup(watchlist::kHkGroupId)->assets) {
    if (!watchlist::WatchlistUtils::isSymbolDeListed(id)) listed << id.toLower();
  }
  ASSERT_EQ(listed.size(), 25);
  sim->clearRequests();
  QuoteSelfListViewModel hk(watchlist::kHkGroupId);
  settle(1000);
  EXPECT_TRUE(hk.bmpStocks().isSeparate);
  const QHash<QString, int> modes = timeModes();
  for (int i = 0; i < listed.size(); ++i) {
    ASSERT_TRUE(modes.contains(listed[i])) << listed[i].toStdString();
    EXPECT_EQ(modes.value(listed[i]), i < 20 ? 0 : 1) << listed[i].toStdString();
  }
  // Twenty or fewer: no split, one request at the user's level.
  watchlist::QuoteLevelUtil::setLevelTestsForTesting([](core::MarketType) { return false; },
                                                     [](core::MarketType) { return false; });
  QuoteSelfListViewModel plain(watchlist::kHkGroupId);
  EXPECT_FALSE(plain.bmpStocks().isSeparate);
}

TEST_F(SelfSelectTest, TheFundTableAsksForPerformanceAndItsMenuBuysAndRedeems) {
  qorvi::bindWatchlistActions();
  signIn();
  sim->clearRequests();
  FundSelfListViewModel funds(watchlist::kFundGroupId);
  settle(800);
  const QStringList assets = manager().lookupGroup(watchlist::kFundGroupId)->assets;
  ASSERT_FALSE(assets.isEmpty());
  EXPECT_EQ(funds.rowCount(), assets.size());
  const auto asked = sim->requests(QStringLiteral("/fundInfo/daily/performance"));
  ASSERT_EQ(asked.size(), 1);
  funds.init();
  EXPECT_EQ(funds.columns().size(), 17u);
  EXPECT_EQ(fields(funds.columns()).mid(0, 5), QStringList({"sortNum", "isin", "fundName", "dayEndNav", "NavChange"}));
  for (const char* f : {"isin", "fundName", "dayEndNav", "asset", "minimumInitial", "currency"}) EXPECT_FALSE(sorts(funds.columns(), f)) << f;
  for (const char* f : {"NavChange", "return1Yr", "returnSinceInception", "maximumManagementFee"}) EXPECT_TRUE(sorts(funds.columns(), f)) << f;
  // A row is its asset id; the menu: detail, buy, sell, watchlist.
  const QString id = funds.getItemSymbol(0);
  EXPECT_TRUE(assets.contains(id, Qt::CaseInsensitive)) << id.toStdString();
  const auto menu = funds.getMenuData(nullptr, 0);
  QStringList titles;
  for (const auto& item : menu) titles << item.title;
  EXPECT_EQ(titles.mid(0, 3), QStringList({"查看报价详情", "申购", "赎回"}));
  EXPECT_EQ(titles.size(), 4);
  // The fund table marks the saved sort on its column.
  async::blockingWait(funds.sort(QStringLiteral("NavChange")));
  ASSERT_TRUE(funds.getSortInfoByField(QStringLiteral("NavChange")).has_value());
  EXPECT_EQ(funds.getSortInfoByField(QStringLiteral("NavChange"))->sortType, Sort::DESC);
  // A failed reload keeps the rows.
  sim->route(sim::Service::api, QStringLiteral("/fundInfo/daily/performance"), [](const sim::RecordedRequest&) {
    return sim::HttpReply::failure(QStringLiteral("500"), QStringLiteral("busy"));
  });
  async::blockingWait(funds.refresh());
  EXPECT_EQ(funds.rowCount(), assets.size());
}

TEST_F(SelfSelectTest, AnAddedAssetIsFetchedThenShown) {
  signIn();
  QuoteSelfListViewModel us(watchlist::kUsGroupId);
  settle(600);
  sim->clearRequests();
  manager().addAssetsToGroups(std::nullopt, {QStringLiteral("MSFT.us")});
  watchlist::WatchlistUtils::eventBus().fire(watchlist::AddWatchlistEvent{{QStringLiteral("MSFT.us")}});
  settle(600);
  EXPECT_TRUE(askedSymbols().contains(QStringLiteral("msft.us")));
  EXPECT_TRUE(symbols(us).contains(QStringLiteral("MSFT.us"), Qt::CaseInsensitive)) << symbols(us).join(QStringLiteral(",")).toStdString() << " / " << manager().lookupGroup(watchlist::kUsGroupId)->assets.join(QStringLiteral(",")).toStdString();
  us.dispose();
  EXPECT_FALSE(us.isListening());
}

// The opens are Hong Kong times: with the process in New York the timer still
// fires at 09:30, 21:30 and 22:30 in Hong Kong.
TEST(SelfSelectTimer, FiresAtTheHongKongOpensWhateverTheMachineZone) {
  const QByteArray before = qgetenv("TZ");
  qputenv("TZ", "America/New_York");
  tzset();
  const auto hk = [](int h, int m) { return QDateTime(QDate(2026, 7, 14), QTime(h, m), QTimeZone("Asia/Hong_Kong")); };
  struct Case {
    QDateTime created;
    std::vector<qint64> gapsMinutes;  // to each following event
  };
  const Case cases[] = {
      {hk(22, 40), {10 * 60 + 50, 12 * 60, 60}},
      {hk(21, 0), {30, 60, 11 * 60, 12 * 60}},
      {hk(9, 30), {12 * 60, 60, 11 * 60}},
  };
  for (const Case& c : cases) {
    clock::FakeClock time(c.created.toUTC());
    int updates = 0;
    auto sub = watchlist::WatchlistUtils::eventBus().on<watchlist::WatchGroupUpdateEvent>(
        [&](const watchlist::WatchGroupUpdateEvent&) { ++updates; });
    QuoteSelfSelectViewModel vm(time);
    EXPECT_TRUE(vm.timerActive());
    int expected = 0;
    for (qint64 gap : c.gapsMinutes) {
      time.advance(std::chrono::minutes(gap) - std::chrono::seconds(1));
      QCoreApplication::processEvents();
      EXPECT_EQ(updates, expected) << c.created.toString().toStdString() << " one second early";
      time.advance(std::chrono::seconds(1));
      QCoreApplication::processEvents();
      EXPECT_EQ(updates, ++expected) << c.created.toString().toStdString();
    }
    vm.dispose();
    EXPECT_FALSE(vm.timerActive());
    sub.cancel();
  }
  if (before.isEmpty()) {
    qunsetenv("TZ");
  } else {
    qputenv("TZ", before);
  }
  tzset();
}

class SelfSelectRender : public SelfSelectTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SelfSelectRender, TheStockTableWithTheQuoteLevelNoticeInBothThemes) {
  theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
  signIn();
  StockListContainer list(watchlist::kHkGroupId, true);
  list.resize(1200, 500);
  list.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
  settle(800);
  ASSERT_NE(list.table(), nullptr);
  ASSERT_NE(list.notice(), nullptr);
  // Delayed Hong Kong quotes: the notice stands under the table, with its refresh button.
  EXPECT_FALSE(list.notice()->isEmptyStrip());
  EXPECT_GT(list.notice()->height(), 0);
  EXPECT_GE(list.notice()->y(), list.table()->y() + list.table()->height());
  ASSERT_NE(list.notice()->refreshButton(), nullptr);
  EXPECT_EQ(list.notice()->options().refreshGroup, StockListContainer::kRefreshGroup);
  const QStringList texts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(&list));
  for (const char* t : {"序号", "代码", "名称", "价格", "涨跌幅", "市值", "委比"}) {
    EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
  }
  // The painter splits a text into runs: read it joined.
  EXPECT_TRUE(texts.join(QString()).contains(list.notice()->noticeText())) << list.notice()->noticeText().toStdString();
  EXPECT_TRUE(texts.contains(QStringLiteral("--"))) << "the delisted row";
  // The strip paints its own background over the table's.
  const QImage shot = list.grab().toImage();
  const QColor strip = theme::QuoteDetailStyles::of(list.notice()).priceNotice.background;
  EXPECT_EQ(shot.pixelColor(list.width() * 3 / 4, list.notice()->y() + 2), strip);
  // A group without a market has no notice.
  StockListContainer all(watchlist::kAllGroupId, true);
  all.resize(800, 400);
  all.show();
  settle(200);
  EXPECT_EQ(all.notice(), nullptr);
}

TEST_P(SelfSelectRender, TheHeaderWithTheGroupTabsAndItsButtonsInBothThemes) {
  theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
  signIn();
  QuoteSelfSelectContainer container;
  container.resize(1200, 500);
  container.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&container));
  settle(300);
  QuoteSelfSelectPage* page = container.page();
  ASSERT_NE(page, nullptr);
  const auto& palette = theme::AppTheme::of(page).color();
  const QImage shot = page->grab().toImage();
  // The 1-high divider under the 32-high header, across the page.
  EXPECT_EQ(shot.pixelColor(page->width() / 2, SelfSelectHeaderStyle::kHeight), palette.primaryDivider);
  // The group-manager button right after the tabs, the refresh button at the right end.
  ui::GeneralIconButton* manage = page->manageButton();
  EXPECT_GE(manage->geometry().left(), page->tabBar()->geometry().right());
  EXPECT_GT(page->refreshButton()->geometry().left(), manage->geometry().right());
  EXPECT_GT(page->refreshButton()->geometry().right(), page->width() - 40);
  // The button's glyph has ink of its own.
  const QImage icon = manage->grab().toImage();
  int ink = 0;
  const QColor ground = icon.pixelColor(0, 0);
  for (int y = 0; y < icon.height(); ++y) {
    for (int x = 0; x < icon.width(); ++x) ink += icon.pixelColor(x, y) != ground;
  }
  EXPECT_GT(ink, 10);
  const QStringList texts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(page->tabBar()));
  for (const QString& name : page->tabBar()->options().tabs) EXPECT_TRUE(texts.join(QString()).contains(name)) << name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Themes, SelfSelectRender, ::testing::Bool());

}  // namespace
}  // namespace qorvi::module::main

// The IPO centre's view model headless against the simulated broker over TLS
// and its market feed: the first load on a fake clock, joined loads and a
// trade-account switch during one, the subscribable list's merge of names and
// duplicates, the ranking's paging, sorting and failed page, the listing
// applications' two statuses, and tab 3's live prices and subscriptions.
#include "../ipo_sim_fixture.h"
#include "app/module/ipo/view_model/ipo_center_vm.h"
#include "app/quote/socket/socket_manager.h"
#include "app/quote/socket/web_socket_channel.h"
#include "app/widgets/stack/tab_controller.h"
#include "app_lifecycle/app_lifecycle.h"
#include "async/spawn.h"
#include "clock/fake_clock.h"
#include "error_guard/error_guard.h"
#include "simulator/ipo_scripts.h"
#include "simulator/market_feed.h"
#include "support/test_support.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace qorvi::module::ipo {
namespace {

using providers::AccountManager;
using qorvi::test::waitUntil;
using quote::ipo::AvailableItem;
using table::ColumnSortType;

const QString kRank = QStringLiteral("/v3/rank/ipo");
const QString kTable = QStringLiteral("/api/makeNew/getTableDataByStatus");
const QString kList = QLatin1String(sim::kIpoListPath);
const QString kDetails = QLatin1String(sim::kIpoDetailsPath);

class IpoCentreSim : public test::IpoSimFixture {
protected:
  IpoCentreSim() : IpoSimFixture(QStringLiteral("86-13800000007"), QStringLiteral("u7"), 1007) {}

  void SetUp() override {
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    app_lifecycle::AppLifecycle::shared().setState(app_lifecycle::AppLifecycleState::resumed);
    IpoSimFixture::SetUp();
    feed = std::make_unique<sim::MarketFeed>(*sim);
  }
  void TearDown() override {
    vm.reset();
    IpoSimFixture::TearDown();
    feed.reset();
  }
  void seed() override {
    // A1 has applied for 02476; A2 has not.
    sim::IpoApplication a;
    a.accountNo = QStringLiteral("A1");
    a.code = QStringLiteral("02476");
    a.shares = 1000;
    a.amountCents = 353'530;
    a.appliedAt = sim::IpoBook::now();
    book->add(a);
  }

  IPOCenterViewModel& make() {
    vm = std::make_unique<IPOCenterViewModel>(&fake);
    return *vm;
  }
  // Runs loadData to its end.
  bool load(bool isRefresh = false) { return async::blockingWait(vm->loadData(isRefresh)); }

  [[nodiscard]] QList<Json> bodies(const QString& path) const {
    QList<Json> out;
    for (const sim::RecordedRequest& r : sim->requests(path)) out << r.json().value_or(Json());
    return out;
  }
  // The ranking request's own keys (the request layer adds "timeMode").
  [[nodiscard]] QList<Json> rankBodies() const {
    QList<Json> out = bodies(kRank);
    for (Json& b : out) b.erase("timeMode");
    return out;
  }
  [[nodiscard]] static std::pair<std::string, int> tablePage(const Json& body) {
    return {body.value("status", std::string()), body.value("pageNum", 0)};
  }

  // The socket to the simulator up, with real-time Hong Kong quotes.
  void connectQuotes() {
    ASSERT_TRUE(waitUntil([] {
      const quote::WebSocketChannel* ch = quote::SocketManager::shared().channel(quote::MarketType::hk);
      return ch && ch->state() == quote::ChannelConnectionState::connected;
    }));
    quote::QuoteService::syncQuoteRightConf(
        quote::QuoteRightConfig(QStringList(), {{quote::MarketType::hk, quote::QuoteLevel::realtime}}));
  }
  [[nodiscard]] int heldSnapshots() const {
    int n = 0;
    const QString code = QString::number(sim::subscribeCode(sim::FeedKind::snapshot));
    for (const QString& text : feed->subscriptionTexts(sim::Market::hk)) n += text.startsWith(code + u' ') ? 1 : 0;
    return n;
  }

  clock::FakeClock fake;
  std::unique_ptr<sim::MarketFeed> feed;
  std::unique_ptr<IPOCenterViewModel> vm;
};

TEST_F(IpoCentreSim, TheFirstLoadComesTwoSecondsAfterInitStateAndFillsEveryTab) {
  IPOCenterViewModel& m = make();
  m.initState(1, nullptr);
  EXPECT_EQ(m.store().tabIndex.value(), 1);
  settle(200);
  fake.advance(std::chrono::milliseconds(1999));
  settle(200);
  EXPECT_EQ(sim->hits(kList), 0);
  EXPECT_EQ(sim->hits(kRank), 0);
  fake.advance(std::chrono::milliseconds(1));
  ASSERT_TRUE(waitUntil([&] { return !m.isLoading() && sim->hits(kRank) == 1; }));
  EXPECT_EQ(sim->hits(kList), 1);
  EXPECT_EQ(sim->hits(kTable), 1);
  EXPECT_EQ(m.store().availableCount.value(), static_cast<int>(m.store().availableList->size()));
  EXPECT_FALSE(m.store().availableList->empty());
  EXPECT_EQ(m.store().rankList->size(), 20u);
  EXPECT_EQ(m.store().tableList->size(), 20u);
  EXPECT_EQ(m.store().beListedList->size(), 4u);
  // The server's default order: listing date, newest first.
  const Json first = rankBodies().front();
  EXPECT_EQ(first, (Json{{"pageNum", 1}, {"pageSize", 20}, {"sortField", "listingDate"}, {"sortType", 1}}));
  EXPECT_EQ(tablePage(bodies(kTable).front()), std::make_pair(std::string("1"), 1));
}

TEST_F(IpoCentreSim, ASecondLoadDuringOneJoinsItAndSendsNothing) {
  IPOCenterViewModel& m = make();
  sim::delayIpoList(*sim, 600);
  std::optional<bool> first, second;
  async::spawn([&]() -> QCoro::Task<void> { first = co_await m.loadData(); });
  async::spawn([&]() -> QCoro::Task<void> { second = co_await m.loadData(); });
  ASSERT_TRUE(waitUntil([&] { return first && second; }));
  EXPECT_EQ(first, second);
  EXPECT_TRUE(*first);
  EXPECT_EQ(sim->hits(kList), 1);
  EXPECT_EQ(sim->hits(kRank), 1);
  EXPECT_EQ(sim->hits(QStringLiteral("/api/makeNew/getToBeListedList")), 1);
}

TEST_F(IpoCentreSim, AnAccountSwitchDuringALoadDropsItAndLoadsForTheNewAccount) {
  IPOCenterViewModel& m = make();
  m.initState(1, nullptr);  // the account listener; the fake clock holds the first load
  const auto offer = [&]() -> std::optional<AvailableItem> {
    for (const AvailableItem& item : m.store().availableList.value()) {
      if (item.stockCode.startsWith(u"02476")) return item;
    }
    return std::nullopt;
  };
  // A1's list is held; the switch to A2 comes while it is on its way.
  sim::delayIpoList(*sim, 1500);
  std::optional<bool> outcome;
  async::spawn([&]() -> QCoro::Task<void> { outcome = co_await m.loadData(); });
  ASSERT_TRUE(waitUntil([&] { return sim->hits(kList) == 1; }));
  ASSERT_EQ(AccountManager::shared().switchToAccount(QStringLiteral("A2")), providers::AccountSwitchResult::didLogin);
  ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
  EXPECT_TRUE(*outcome);
  ASSERT_EQ(sim->hits(kList), 2);
  EXPECT_EQ(bodies(kList)[1].value("accountNo", std::string()), "A2");
  ASSERT_TRUE(offer());
  EXPECT_EQ(offer()->isEffect, QStringLiteral("1"));
  EXPECT_TRUE(offer()->orderNumber.isEmpty());
  // A1's late answer, with its application, never lands.
  settle(1800);
  ASSERT_TRUE(offer());
  EXPECT_TRUE(offer()->orderNumber.isEmpty());
  EXPECT_FALSE(m.isLoading());

  // Without a switch, a change notification joins the running load.
  sim->clearRequests();
  sim::delayIpoList(*sim, 400);
  async::spawn(m.loadData());
  ASSERT_TRUE(waitUntil([&] { return sim->hits(kList) == 1; }));
  AccountManager::shared().notifyListeners();
  ASSERT_TRUE(waitUntil([&] { return !m.isLoading(); }));
  settle(200);
  EXPECT_EQ(sim->hits(kList), 1);
}

TEST_F(IpoCentreSim, TheSubscribableListMergesDuplicatesNamesAndDetails) {
  IPOCenterViewModel& m = make();
  const auto entry = [](const char* code, const char* name, const char* effect) {
    return Json{{"stockCode", code}, {"stockName", name}, {"isEffect", effect}, {"offerPrice", 3.3}};
  };
  sim->enqueue(kList, sim::HttpReply::success(Json{
                          {"output", Json::array({entry("02476", "列表名一", "1"), entry("09860.hk", "列表名二", "1"),
                                                  entry("02476.hk", "列表名三", "0")})}}));
  // The names' answer: an empty name for 02476, a real one for 09860.
  sim->enqueue(QStringLiteral("/v4/stock/basic/info"),
               sim::HttpReply::quote(Json::array({Json{{"symbol", "02476.hk"}, {"name", ""}},
                                                  Json{{"symbol", "09860.hk"}, {"name", "明川医疗-B"}}})));
  ASSERT_TRUE(async::blockingWait(m.queryAvailableList()));
  const std::vector<AvailableItem>& list = m.store().availableList.value();
  ASSERT_EQ(list.size(), 2u);
  // The first one's place, the second one's data; the list's name kept.
  EXPECT_EQ(list[0].stockCode, QStringLiteral("02476.hk"));
  EXPECT_EQ(list[0].stockName, QStringLiteral("列表名三"));
  EXPECT_EQ(list[0].isEffect, QStringLiteral("0"));
  EXPECT_EQ(list[1].stockName, QStringLiteral("明川医疗-B"));
  EXPECT_EQ(m.store().availableCount.value(), 2);
  // Both symbols were asked for, each with ".hk" once.
  ASSERT_EQ(sim->hits(kDetails), 1);
  EXPECT_EQ(bodies(kDetails)[0]["codes"], (Json::array({"02476.hk", "09860.hk"})));
  EXPECT_EQ(list[0].ipoDetail.symbol, QStringLiteral("02476.hk"));

  // An empty list clears the tab and asks for no names or details.
  sim->clearRequests();
  sim::emptyIpoList(*sim);
  ASSERT_TRUE(async::blockingWait(m.reloadAvailableList()));
  EXPECT_TRUE(m.store().availableList->empty());
  EXPECT_EQ(m.store().availableCount.value(), 0);
  EXPECT_EQ(sim->hits(kDetails), 0);
  EXPECT_EQ(sim->hits(QStringLiteral("/v4/stock/basic/info")), 0);

  // A failed list leaves the tab as it was.
  ASSERT_TRUE(async::blockingWait(m.queryAvailableList()));
  const std::size_t shown = m.store().availableList->size();
  sim->enqueue(kList, sim::HttpReply::gateway(502));
  EXPECT_FALSE(async::blockingWait(m.queryAvailableList()));
  EXPECT_EQ(m.store().availableList->size(), shown);
}

TEST_F(IpoCentreSim, TheRankingPagesToItsLastPageAndThenAsksNoMore) {
  IPOCenterViewModel& m = make();
  ASSERT_TRUE(async::blockingWait(m.queryNewListed(true)));
  for (int page = 2; page <= 5; ++page) {
    m.loadMore();  // tab 1: nothing
    EXPECT_EQ(sim->hits(kRank), page - 1);
    m.loadMoreRankList();
    ASSERT_TRUE(waitUntil([&] { return m.rankPageNum() == page; })) << page;
  }
  EXPECT_EQ(m.store().rankList->size(), 90u);
  EXPECT_TRUE(m.rankNoMore());
  EXPECT_TRUE(m.refreshController().noMoreData());
  m.loadMoreRankList();
  settle(300);
  EXPECT_EQ(sim->hits(kRank), 5);
  // Newest first, none twice.
  QSet<QString> symbols;
  for (std::size_t i = 0; i < m.store().rankList->size(); ++i) {
    const auto& row = m.store().rankList.value()[i];
    symbols.insert(row.symbol);
    if (i > 0) EXPECT_GE(m.store().rankList.value()[i - 1].listingDate, row.listingDate);
  }
  EXPECT_EQ(symbols.size(), 90);
}

TEST_F(IpoCentreSim, OnePageLoadAtATimeAndAFailedPageIsAskedAgain) {
  IPOCenterViewModel& m = make();
  ASSERT_TRUE(async::blockingWait(m.queryNewListed(true)));
  // Scroll events in a burst: one request.
  m.loadMoreRankList();
  m.loadMoreRankList();
  m.loadMoreRankList();
  ASSERT_TRUE(waitUntil([&] { return m.rankPageNum() == 2; }));
  settle(200);
  EXPECT_EQ(sim->hits(kRank), 2);

  sim::failIpoRankPage(*sim, 3);
  m.loadMoreRankList();
  ASSERT_TRUE(waitUntil([&] { return sim->hits(kRank) == 3 && m.refreshController().loadCompletions() == 2; }));
  EXPECT_EQ(m.rankPageNum(), 2);
  EXPECT_EQ(m.store().rankList->size(), 40u);
  m.loadMoreRankList();
  ASSERT_TRUE(waitUntil([&] { return m.rankPageNum() == 3; }));
  const QList<Json> asked = bodies(kRank);
  ASSERT_EQ(asked.size(), 4);
  EXPECT_EQ(asked[2]["pageNum"], 3);
  EXPECT_EQ(asked[3]["pageNum"], 3);
  EXPECT_EQ(m.store().rankList->size(), 60u);

  // A reload drops the page in flight: its rows never join the new list.
  sim::failIpoRankPage(*sim, 4);  // keeps page 4 from landing before the reload
  sim->clearRequests();
  m.loadMoreRankList();
  ASSERT_TRUE(async::blockingWait(m.queryNewListed(true)));
  settle(300);
  EXPECT_EQ(m.store().rankList->size(), 20u);
  EXPECT_EQ(m.rankPageNum(), 1);
}

TEST_F(IpoCentreSim, SortingSendsTheColumnAndNoneSendsAnEmptyFieldAndZero) {
  IPOCenterViewModel& m = make();
  ASSERT_TRUE(async::blockingWait(m.queryNewListed(true)));
  m.sortNewListedList(QStringLiteral("price"), ColumnSortType::ASC);
  ASSERT_TRUE(waitUntil([&] { return sim->hits(kRank) == 2 && m.store().sortField.value() == u"price"; }));
  EXPECT_EQ(rankBodies()[1], (Json{{"pageNum", 1}, {"pageSize", 20}, {"sortField", "price"}, {"sortType", 0}}));
  EXPECT_EQ(m.store().sortType.value(), ColumnSortType::ASC);
  const auto& rows = m.store().rankList.value();
  for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_LE(rows[i - 1].price, rows[i].price);

  m.sortNewListedList(QStringLiteral("price"), ColumnSortType::NONE);
  ASSERT_TRUE(waitUntil([&] { return sim->hits(kRank) == 3 && m.store().sortType.value() == ColumnSortType::NONE; }));
  EXPECT_EQ(rankBodies()[2], (Json{{"pageNum", 1}, {"pageSize", 20}, {"sortField", ""}, {"sortType", 0}}));
  EXPECT_EQ(m.store().sortField.value(), QStringLiteral("price"));
  // The next page keeps the sort.
  m.loadMoreRankList();
  ASSERT_TRUE(waitUntil([&] { return sim->hits(kRank) == 4; }));
  EXPECT_EQ(bodies(kRank)[3]["sortField"], "");
  EXPECT_EQ(bodies(kRank)[3]["pageNum"], 2);
}

TEST_F(IpoCentreSim, ListingApplicationsPageThroughTheHearingThenTheRest) {
  IPOCenterViewModel& m = make();
  ASSERT_TRUE(async::blockingWait(m.queryTableList(true)));
  EXPECT_EQ(m.store().tableList->size(), 20u);
  EXPECT_EQ(m.tablePageNum(), 2);
  // Page 2 of "1" holds the last 7: page 1 of "0" follows at once.
  m.store().tabIndex = IPOCenterViewModel::kTableTab;
  m.loadMore();
  ASSERT_TRUE(waitUntil([&] { return m.store().tableList->size() == 47u; }));
  std::vector<std::pair<std::string, int>> asked;
  for (const Json& b : bodies(kTable)) asked.push_back(tablePage(b));
  EXPECT_EQ(asked, (std::vector<std::pair<std::string, int>>{{"1", 1}, {"1", 2}, {"0", 1}}));

  // A failed page is asked again; status "0" ends without a next page.
  sim::failIpoTablePage(*sim, QStringLiteral("0"), 2);
  m.loadMore();
  ASSERT_TRUE(waitUntil([&] { return sim->hits(kTable) == 4 && !m.tableNoMore() && m.refreshController().loadCompletions() == 2; }));
  EXPECT_EQ(m.store().tableList->size(), 47u);
  EXPECT_EQ(m.tablePageNum(), 2);
  m.loadMore();
  ASSERT_TRUE(waitUntil([&] { return m.store().tableList->size() == 67u; }));
  m.loadMore();
  ASSERT_TRUE(waitUntil([&] { return m.tableNoMore(); }));
  EXPECT_EQ(m.store().tableList->size(), 72u);
  std::size_t through = 0;
  for (const auto& row : m.store().tableList.value()) through += row.status == u"1" ? 1 : 0;
  EXPECT_EQ(through, 27u);
  // Every "1" row comes before every "0" row.
  EXPECT_EQ(m.store().tableList.value()[26].status, QStringLiteral("1"));
  EXPECT_EQ(m.store().tableList.value()[27].status, QStringLiteral("0"));
  const int hits = sim->hits(kTable);
  m.loadMore();
  settle(200);
  EXPECT_EQ(sim->hits(kTable), hits);
  EXPECT_TRUE(m.refreshController().noMoreData());
}

TEST_F(IpoCentreSim, AFullFirstPageOfTheHearingWaitsForTheNextLoadMore) {
  IPOCenterViewModel& m = make();
  Json rows = Json::array();
  for (int i = 0; i < 20; ++i) {
    rows.push_back(Json{{"companyName", "公司" + std::to_string(i)}, {"status", "1"}, {"applyDate", "2026-11-02"}});
  }
  sim->enqueue(kTable, sim::HttpReply::quote(Json{{"list", rows}, {"hasNextPage", false}, {"isLastPage", true}}));
  ASSERT_TRUE(async::blockingWait(m.queryTableList(true)));
  settle(200);
  EXPECT_EQ(sim->hits(kTable), 1);
  EXPECT_EQ(m.tableStatus(), QStringLiteral("0"));
  EXPECT_EQ(m.tablePageNum(), 1);
  m.loadMoreTableList();
  ASSERT_TRUE(waitUntil([&] { return sim->hits(kTable) == 2; }));
  EXPECT_EQ(tablePage(bodies(kTable)[1]), std::make_pair(std::string("0"), 1));
}

TEST_F(IpoCentreSim, TabThreeFollowsItsRowsPricesAndLeavesThemOnAnotherTab) {
  connectQuotes();
  IPOCenterViewModel& m = make();
  QWidget host;
  ui::TabController tabs(4, 1, &host);
  m.initState(1, &tabs);
  ASSERT_TRUE(async::blockingWait(m.queryNewListed(true)));
  EXPECT_EQ(heldSnapshots(), 0);

  tabs.setIndex(3);
  EXPECT_TRUE(m.isObservingQuotes());
  ASSERT_TRUE(waitUntil([&] { return heldSnapshots() == 20; }));
  // A new page's rows follow too.
  m.loadMoreRankList();
  ASSERT_TRUE(waitUntil([&] { return heldSnapshots() == 40; }));

  // A push of a listed row reaches that row only, in place.
  const QString symbol = m.store().rankList.value()[5].symbol;
  QSignalSpy rows(&m, &IPOCenterViewModel::rankRowsUpdated);
  const std::string ahead =
      qorvi::test::now().addSecs(8 * 3600 + 60).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
  ASSERT_GT(feed->pushKind(sim::Market::hk, sim::FeedKind::snapshot, symbol,
                           {{"last", 123.456}, {"change", -1.5}, {"time", ahead}}),
            0);
  ASSERT_TRUE(waitUntil([&] { return m.store().rankList.value()[5].price == 123.456; }));
  ASSERT_FALSE(rows.isEmpty());
  EXPECT_EQ(rows.last().at(0).value<QList<int>>(), QList<int>{5});
  EXPECT_EQ(m.store().rankList.value()[5].change, -1.5);

  // A snapshot of a symbol not in the list changes and tells nothing.
  int notified = 0;
  const QMetaObject::Connection counting = m.listen(&m, [&] { ++notified; });
  const std::vector<quote::ipo::IpoRankItem> before = m.store().rankList.value();
  quote::Dispatcher other;
  other.cmd = quote::MessageRespCmd::snapshot;
  other.symbol = QStringLiteral("00700.hk");
  auto pushed = std::make_shared<quote::SnapshotModel>();
  pushed->symbol = QStringLiteral("00700.hk");
  pushed->last = 1.0;
  other.data = pushed;
  m.onQuoteChanged(other);
  EXPECT_EQ(notified, 0);
  EXPECT_EQ(m.store().rankList.value(), before);
  QObject::disconnect(counting);

  // Tab 1: withdrawn; back on tab 3: the rows loaded by then.
  tabs.setIndex(1);
  EXPECT_FALSE(m.isObservingQuotes());
  ASSERT_TRUE(waitUntil([&] { return heldSnapshots() == 0; }));
  ASSERT_TRUE(async::blockingWait(m.queryNewListed(false)));
  tabs.setIndex(3);
  ASSERT_TRUE(waitUntil([&] { return heldSnapshots() == 60; }));
  m.dispose();
  ASSERT_TRUE(waitUntil([&] { return heldSnapshots() == 0; }));
}

TEST_F(IpoCentreSim, ARefreshReportsToTheRefreshControllerAndStartsTheRankingOver) {
  IPOCenterViewModel& m = make();
  ASSERT_TRUE(load());
  m.sortNewListedList(QStringLiteral("firstDayChangeRate"), ColumnSortType::DESC);
  ASSERT_TRUE(waitUntil([&] { return m.store().sortField.value() == u"firstDayChangeRate"; }));
  EXPECT_FALSE(m.refreshController().lastRefresh().has_value());
  ASSERT_TRUE(load(true));
  EXPECT_EQ(m.refreshController().lastRefresh(), true);
  EXPECT_EQ(m.store().sortField.value(), IPOCenterStore::kDefaultSortField);
  EXPECT_EQ(m.store().sortType.value(), ColumnSortType::DESC);
  // A part that fails makes the refresh a failed one; the outcome stays true.
  sim::failIpoRankPage(*sim, 1);
  ASSERT_TRUE(load(true));
  EXPECT_EQ(m.refreshController().lastRefresh(), false);
  EXPECT_EQ(m.store().rankList->size(), 20u);  // the old rows stay
}

}  // namespace
}  // namespace qorvi::module::ipo

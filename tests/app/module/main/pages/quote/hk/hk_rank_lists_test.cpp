// The Hong Kong ranking lists and the index constituent list against the
// simulator over TLS: request bodies, the paging rules, placeholder rows that
// fill in from the background refresh, the A/H page's premium and quote
// requests, the IPO ranking's units, failed and superseded pages.
#include "app/module/main/pages/quote/hk/hk_rank_ah_view_model.h"
#include "app/module/main/pages/quote/hk/hk_rank_ipo_view_model.h"
#include "app/module/main/pages/quote/hk/hk_rank_stock_view_model.h"
#include "app/module/main/pages/quote/hk/market_index_list_view_model.h"
#include "hk_rank_lists_sim.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace qorvi::module::main::test {
namespace {

using sim::HttpReply;
using tables::RankSortType;

const QString kRankStock = QStringLiteral("/v3/rank/stock");
const QString kPremiumRank = QStringLiteral("/v3/rank/market/premium");
const QString kPremium = QStringLiteral("/v3/stock/market/premium");
const QString kIpoRank = QStringLiteral("/v3/rank/ipo");
const QString kConstituent = QStringLiteral("/v3/index/constituent");

Json stockRows(int from, int count) {
  Json out = Json::array();
  for (int i = from; i < from + count; ++i) {
    out.push_back(Json{{"symbol", QStringLiteral("%1.hk").arg(1000 + i, 5, 10, QChar(u'0')).toStdString()},
                       {"changeRate", 10.0 - i}});
  }
  return out;
}

int columnOf(const tables::TableBaseViewModelBase& vm, const char* field) {
  for (int c = 0; c < vm.columnCount(); ++c) {
    if (vm.columnAt(c).field == QLatin1String(field)) return c;
  }
  return -1;
}
QString cellText(const tables::TableBaseViewModelBase& vm, const char* field, int row) {
  return vm.getItemData(nullptr, columnOf(vm, field), row).content;
}
QStringList fieldsOf(const tables::TableBaseViewModelBase& vm) {
  QStringList out;
  for (int c = 0; c < vm.columnCount(); ++c) out << vm.columnAt(c).field;
  return out;
}

// ------------------------------------------------------------ stock lists

TEST_F(HKRankListsSim, StockBodiesByBoardAndSortAndTheBmpPageSize) {
  struct Case {
    const char* name;
    std::optional<QString> market;
    providers::QuotePermission level;
    const char* body;
  };
  const Case cases[] = {
      {"all stocks", std::nullopt, providers::QuotePermission::level1,
       R"({"pageNum":1,"pageSize":50,"sortField":"changeRate","sortType":1,"types":["EQTY","TRST"]})"},
      {"main board", QStringLiteral("MAIN"), providers::QuotePermission::level1,
       R"({"pageNum":1,"pageSize":50,"sortField":"changeRate","sortType":1,"types":["EQTY"],"market":"MAIN"})"},
      {"main board, any case", QStringLiteral("main"), providers::QuotePermission::level1,
       R"({"pageNum":1,"pageSize":50,"sortField":"changeRate","sortType":1,"types":["EQTY"],"market":"main"})"},
      // Built with 50; a BMP user still asks for 20.
      {"BMP user", std::nullopt, providers::QuotePermission::bmp,
       R"({"pageNum":1,"pageSize":20,"sortField":"changeRate","sortType":1,"types":["EQTY","TRST"]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim->clearRequests();
    hkQuotes(c.level);
    HKRankStockViewModel vm(true, 50, true, c.market);
    ASSERT_TRUE(settled(vm));
    ASSERT_EQ(hits(kRankStock), 1);
    Json body = bodyOf(kRankStock);
    // The adapter puts its own time mode in place of the null sent.
    EXPECT_EQ(body["timeMode"], 0);
    body.erase("timeMode");
    EXPECT_EQ(body.dump(), Json::parse(c.body).dump());
  }
}

TEST_F(HKRankListsSim, OnlyDescendingSendsSortTypeOneAndTheThirdClickRestoresTheDefault) {
  HKRankStockViewModel vm(true, 50, true);
  ASSERT_TRUE(settled(vm));
  const std::pair<const char*, int> steps[] = {{"last", 1}, {"last", 0}, {"changeRate", 1}};
  for (int i = 0; i < 3; ++i) {
    async::blockingWait(vm.sort(QStringLiteral("last")));
    const Json body = bodyOf(kRankStock, i + 1);
    EXPECT_EQ(body["sortField"], steps[i].first) << i;
    EXPECT_EQ(body["sortType"], steps[i].second) << i;
  }
  // A sort left at no order also sends 0.
  tables::RankSortInfo none{QStringLiteral("last"), RankSortType::NONE};
  EXPECT_EQ(HKRankStockViewModel::requestBody(1, 50, none, std::nullopt)["sortType"], 0);
}

TEST(HKRankStockPaging, HasNextPageByTotalThenPagesThenTheFlag) {
  struct Case {
    const char* payload;
    int pageNum;
    int pageSize;
    bool more;
  };
  const Case cases[] = {
      {R"({"total":95})", 4, 20, true},
      {R"({"total":95})", 5, 20, false},
      {R"({"total":95,"pages":9})", 5, 20, false},  // the total decides first
      {R"({"total":95,"pages":9})", 5, 0, true},    // no page size: the pages
      {R"({"pages":3})", 2, 20, true},
      {R"({"pages":3})", 3, 20, false},
      {R"({"hasNextPage":true})", 7, 20, true},
      {R"({"hasNextPage":false})", 1, 20, false},
      {R"({})", 1, 20, false},
      {R"({"hasNextPage":"true"})", 1, 20, false},
      {R"([])", 1, 20, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HKRankStockViewModel::hasNextPage(Json::parse(c.payload), c.pageNum, c.pageSize), c.more)
        << c.payload << " page " << c.pageNum << " size " << c.pageSize;
  }
}

// A user who became BMP after the list was made: the 20 rows asked decide
// the paging, not the list's 50.
TEST_F(HKRankListsSim, PagingFollowsThePageSizeSent) {
  HKRankStockViewModel vm(true, 50, true);
  ASSERT_TRUE(settled(vm));
  hkQuotes(providers::QuotePermission::bmp);
  sim->enqueue(kRankStock, HttpReply::quote(Json{{"list", stockRows(0, 20)}, {"total", 30}}));
  async::blockingWait(vm.refresh());
  EXPECT_EQ(bodyOf(kRankStock, 1)["pageSize"], 20);
  EXPECT_EQ(vm.rowCount(), 20);
  EXPECT_TRUE(vm.hasMore());
}

TEST_F(HKRankListsSim, AFailedFurtherPageIsAskedAgainAndAFailureStillNotifies) {
  HKRankStockViewModel vm(true, 20, true);
  ASSERT_TRUE(settled(vm));
  sim->clearRequests();
  sim->enqueue(kRankStock, HttpReply::quote(Json{{"list", stockRows(0, 20)}, {"total", 95}}));
  sim->enqueue(kRankStock, HttpReply::quote(Json{{"list", stockRows(20, 20)}, {"total", 95}}));
  sim->enqueue(kRankStock, HttpReply::quote(nullptr, QStringLiteral("500"), QStringLiteral("busy")));
  async::blockingWait(vm.refresh());
  vm.loadMore();
  ASSERT_TRUE(settled(vm));
  QSignalSpy heard(&vm, &tables::TableBaseViewModelBase::changed);
  vm.loadMore();
  ASSERT_TRUE(settled(vm));
  EXPECT_GE(heard.count(), 1) << "a failed page still notifies";
  EXPECT_EQ(vm.rowCount(), 40);
  EXPECT_EQ(vm.pageNum(), 2);
  vm.loadMore();
  ASSERT_TRUE(settled(vm));
  ASSERT_EQ(hits(kRankStock), 4);
  EXPECT_EQ(bodyOf(kRankStock, 2)["pageNum"], 3);
  EXPECT_EQ(bodyOf(kRankStock, 3)["pageNum"], 3) << "the failed page is asked again";
  EXPECT_EQ(vm.rowCount(), 60);
}

TEST_F(HKRankListsSim, LoadMoreOnlyWhenTheListWasMadeWithIt) {
  HKRankStockViewModel block(false, 50, false);
  ASSERT_TRUE(settled(block));
  ASSERT_TRUE(block.hasMore());
  block.loadMore();
  ASSERT_TRUE(settled(block));
  EXPECT_EQ(hits(kRankStock), 1);
}

// A row of an uncached symbol holds the cache's own empty model: it shows
// "--" until the background refresh answers, then the same object carries
// the price.
TEST_F(HKRankListsSim, PlaceholderRowsFillInFromTheBackgroundRefresh) {
  HKRankStockViewModel vm(true, 50, true);
  vm.init();
  QString firstPrice;
  QObject::connect(&vm, &tables::TableBaseViewModelBase::rowsChanged, &vm, [&] {
    if (vm.rowCount() > 0 && firstPrice.isEmpty()) firstPrice = cellText(vm, "last", 0);
  });
  ASSERT_TRUE(settled(vm));
  ASSERT_GT(vm.rowCount(), 0);
  EXPECT_EQ(firstPrice, QStringLiteral("--"));
  const quote::QuoteModelPtr held = vm.rows()[0].quote;
  EXPECT_EQ(held.get(), quote::CacheManager::shared().getQuoteModel(vm.getItemSymbol(0)).get());
  ASSERT_TRUE(waitUntil([&] { return held->snapshot && held->snapshot->last.has_value(); }));
  EXPECT_NE(cellText(vm, "last", 0), QStringLiteral("--"));
  EXPECT_EQ(vm.rows()[0].quote.get(), held.get());
}

// Under a 涨跌幅 mark the rows stay in the mark's order as pushes move them:
// one period after pushes that invert rows the loaded rows are in order again,
// and a column pushes do not move (or a row without its value) keeps the
// server's order.
TEST_F(HKRankListsSim, PushesThatInvertRowsAreSortedAgainWithinAPeriod) {
  // Symbols the broker does not quote: the background refresh lays nothing over the pushes.
  Json rows = Json::array();
  for (int i = 1; i <= 3; ++i) {
    rows.push_back(Json{{"symbol", QStringLiteral("8880%1.hk").arg(i).toStdString()}, {"changeRate", 10.0 - i}});
  }
  sim->enqueue(kRankStock, HttpReply::quote(Json{{"list", rows}, {"total", 3}}));
  HKRankStockViewModel vm(true, 50, false);
  vm.init();
  ASSERT_TRUE(settled(vm));
  ASSERT_EQ(vm.rowCount(), 3);
  ASSERT_EQ(vm.sortInfo().sortField, QStringLiteral("changeRate"));
  ASSERT_EQ(vm.sortInfo().sortType, RankSortType::DESC);
  const auto push = [&](int row, double changeRate) {
    const quote::QuoteModelPtr& q = vm.rows()[std::size_t(row)].quote;
    if (!q->snapshot) q->snapshot = std::make_shared<quote::SnapshotModel>();
    q->snapshot->changeRate = changeRate;
    vm.onRowQuoteChanged(row);
  };
  const auto symbols = [&] {
    QStringList out;
    for (int r = 0; r < vm.rowCount(); ++r) out << vm.getItemSymbol(r);
    return out;
  };
  const QStringList loaded{QStringLiteral("88801.hk"), QStringLiteral("88802.hk"), QStringLiteral("88803.hk")};
  ASSERT_EQ(symbols(), loaded);
  push(0, 9);
  push(1, 8);
  // The last row takes the lead, the first falls below the second.
  push(2, 12);
  push(0, 7.5);
  const QStringList sorted{QStringLiteral("88803.hk"), QStringLiteral("88802.hk"), QStringLiteral("88801.hk")};
  EXPECT_TRUE(waitUntil([&] { return symbols() == sorted; },
                        int(HKRankStockViewModel::kResortPeriod.count()) * 3))
      << symbols().join(u' ').toStdString();
  EXPECT_TRUE(cellText(vm, "changeRate", 0).contains(QStringLiteral("12.00"))) << cellText(vm, "changeRate", 0).toStdString();

  // Ascending after a header click: the same rows the other way round.
  EXPECT_EQ(liveOrder({9.0, 7.0, 8.0}, {QStringLiteral("changeRate"), RankSortType::ASC}),
            (std::vector<std::size_t>{1, 2, 0}));
  // Already in order, no mark, or a value missing: nothing to do.
  EXPECT_EQ(liveOrder({9.0, 8.0, 8.0}, {QStringLiteral("changeRate"), RankSortType::DESC}), std::nullopt);
  EXPECT_EQ(liveOrder({7.0, 9.0}, {QString(), RankSortType::NONE}), std::nullopt);
  EXPECT_EQ(liveOrder({7.0, std::nullopt, 9.0}, {QStringLiteral("changeRate"), RankSortType::DESC}), std::nullopt);
}

TEST_F(HKRankListsSim, RatesFallBackToTheRecordWhileTheQuoteHasNone) {
  sim->enqueue(kRankStock, HttpReply::quote(Json{
                               {"list", Json::array({Json{{"symbol", "09999.hk"}, {"turnoverRate", 1.5},
                                                          {"min5ChangeRate", -0.25}, {"yearChangeRate", "x"}}})},
                               {"total", 1}}));
  // The background refresh must not fill the quote before the cells are read.
  sim->enqueue(QStringLiteral("/v4/stock/basic/info"), HttpReply::quote(nullptr, QStringLiteral("500"), QString()));
  HKRankStockViewModel vm(false, 50, false);
  vm.init();
  ASSERT_TRUE(settled(vm));
  ASSERT_EQ(vm.rowCount(), 1);
  EXPECT_EQ(cellText(vm, "turnoverRate", 0), QStringLiteral("1.50%"));
  EXPECT_TRUE(cellText(vm, "min5ChangeRate", 0).contains(QStringLiteral("0.25")));
  EXPECT_TRUE(cellText(vm, "yearChangeRate", 0).contains(QStringLiteral("0.00")));
  EXPECT_EQ(fieldsOf(vm).first(), QStringLiteral("symbol"));
  EXPECT_EQ(vm.pinColumnCount(), 2);
}

TEST_F(HKRankListsSim, AFreshLoadSupersedesTheAnswerInFlight) {
  HKRankStockViewModel vm(true, 50, true);
  ASSERT_TRUE(settled(vm));
  HttpReply slow = HttpReply::quote(Json{{"list", stockRows(0, 3)}, {"total", 3}});
  slow.after(600);
  sim->enqueue(kRankStock, slow);
  sim->enqueue(kRankStock, HttpReply::quote(Json{{"list", stockRows(50, 1)}, {"total", 1}}));
  const qsizetype before = sim->requests(kRankStock).size();
  async::spawn(vm.refresh());
  // The refresh's request takes the slow answer only once it reached the broker first.
  ASSERT_TRUE(waitUntil([&] { return sim->requests(kRankStock).size() > before; }, 5000));
  async::blockingWait(vm.sort(QStringLiteral("last")));
  QTest::qWait(900);
  ASSERT_EQ(vm.rowCount(), 1);
  EXPECT_EQ(vm.getItemSymbol(0), QStringLiteral("01050.hk"));
}

// A list closed while its page is out: the late answer (failed or not)
// reaches nothing and asks nothing more. A list left open asks the quotes of
// the rows that answer brought, so the closed one would too if it were reached.
TEST_F(HKRankListsSim, AListClosedWithItsPageOutIsLeftAlone) {
  struct Case {
    const char* name;
    bool fails;
    bool closes;
  };
  for (const Case c : {Case{"rows, open", false, false}, Case{"rows, closed", false, true},
                       Case{"failure, closed", true, true}}) {
    SCOPED_TRACE(c.name);
    sim->clearRequests();
    HttpReply late = c.fails ? HttpReply::quote(nullptr, QStringLiteral("500"), QStringLiteral("busy"))
                             : HttpReply::quote(Json{{"list", stockRows(0, 3)}, {"total", 3}});
    late.after(300);
    sim->enqueue(kRankStock, late);
    auto vm = std::make_unique<HKRankStockViewModel>(true, 50, true);
    int heard = 0;
    QObject witness;
    QObject::connect(vm.get(), &tables::TableBaseViewModelBase::changed, &witness, [&heard] { ++heard; });
    ASSERT_TRUE(waitUntil([&] { return hits(kRankStock) == 1; }, 5000));
    const int heardBefore = heard;
    if (c.closes) vm.reset();
    // Past the late answer and past what it would set off.
    QTest::qWait(900);
    QStringList paths;
    for (const sim::RecordedRequest& r : sim->requests()) paths << r.path;
    if (c.closes) {
      EXPECT_EQ(paths, QStringList{kRankStock}) << "a closed list asks nothing more";
      EXPECT_EQ(heard, heardBefore);
    } else {
      EXPECT_GT(paths.size(), 1) << "the open list asks the quotes of its rows: " << paths.join(u' ').toStdString();
      EXPECT_GT(heard, heardBefore);
      EXPECT_EQ(vm->rowCount(), 3);
    }
  }
}

// ------------------------------------------------------------------ A/H

TEST_F(HKRankListsSim, AhPageAsksPremiumsAndQuotesForBothLegsInOrder) {
  const Json page{{"isLastPage", false},
                  {"list", Json::array({Json{{"hkSymbol", "00939.hk"}, {"cnSymbol", "601939.sh"}, {"ahPremiumRate", 30.1}},
                                        "not a row",
                                        Json{{"hkSymbol", "01398.hk"}, {"cnSymbol", "601398.sh"}, {"ahPremiumRate", 20.5}}})}};
  sim->enqueue(kPremiumRank, HttpReply::quote(page));
  HKRankAHViewModel vm(true, 50, true);
  vm.init();
  QSignalSpy heard(&vm, &tables::TableBaseViewModelBase::changed);
  ASSERT_TRUE(settled(vm));
  EXPECT_EQ(bodyOf(kPremiumRank).dump(),
            Json::parse(R"({"pageNum":1,"pageSize":50,"sortField":"ahPremiumRate","sortType":1,"timeMode":0})").dump());
  ASSERT_EQ(vm.rowCount(), 2);
  EXPECT_TRUE(vm.hasMore());
  EXPECT_EQ(vm.getItemSymbol(1), QStringLiteral("01398.hk"));
  EXPECT_TRUE(cellText(vm, "cnSymbol", 0).startsWith(QStringLiteral("601939"))) << "the A code shows at once";
  ASSERT_TRUE(waitUntil([&] { return hits(kPremium) == 1; }));
  EXPECT_EQ(bodyOf(kPremium)["symbols"], Json::parse(R"(["00939.hk","601939.sh","01398.hk","601398.sh"])"));
  // Both fetches in: the premium of the H leg and both prices show.
  ASSERT_TRUE(waitUntil([&] { return cellText(vm, "ahPremiumRate", 0) != QStringLiteral("--"); }));
  ASSERT_TRUE(waitUntil([&] { return cellText(vm, "cnPrice", 1) != QStringLiteral("--"); }));
  EXPECT_GE(heard.count(), 2);
  EXPECT_EQ(fieldsOf(vm), (QStringList{"sortNum", "hkName", "ahPremiumRate", "hkSymbol", "hkPrice", "hkChangeRate",
                                       "cnSymbol", "cnPrice", "cnChangeRate"}));
  EXPECT_EQ(vm.pinColumnCount(), 2);
}

TEST_F(HKRankListsSim, AhAnswerThatIsNoObjectKeepsTheRows) {
  HKRankAHViewModel vm(false, 20, false);
  vm.init();
  ASSERT_TRUE(settled(vm));
  const int shown = vm.rowCount();
  ASSERT_GT(shown, 0);
  sim->enqueue(kPremiumRank, HttpReply::quote(Json::array({1, 2})));
  async::blockingWait(vm.refresh());
  EXPECT_EQ(vm.rowCount(), shown);
  EXPECT_EQ(vm.pinColumnCount(), 1);
  EXPECT_EQ(fieldsOf(vm).first(), QStringLiteral("hkName"));
  EXPECT_TRUE(HKRankAHViewModel::readPage(Json::object())->second) << "a missing isLastPage is not the last";
}

// ------------------------------------------------------------------ IPO

TEST(HKRankIpoPaging, HasMoreByTotalThenPagesThenTheLastPageFlag) {
  struct Case {
    std::int64_t total, pageNum, pageSize, pages;
    bool isLastPage;
    int rows;
    bool more;
  };
  const Case cases[] = {
      {45, 1, 20, 0, false, 20, true}, {45, 2, 20, 0, false, 20, true}, {45, 3, 20, 0, true, 5, false},
      {0, 2, 20, 3, false, 20, true},  {0, 3, 20, 3, false, 20, false}, {0, 1, 0, 0, false, 20, true},
      {0, 1, 0, 0, true, 20, false},   {45, 1, 20, 0, false, 0, false},
  };
  for (const Case& c : cases) {
    quote::ipo::IpoRankList answer;
    answer.total = c.total;
    answer.pageNum = c.pageNum;
    answer.pageSize = c.pageSize;
    answer.pages = c.pages;
    answer.isLastPage = c.isLastPage;
    answer.list.resize(std::size_t(c.rows));
    EXPECT_EQ(HKRankIpoViewModel::hasMoreAfter(answer), c.more) << c.total << "/" << c.pageNum << "/" << c.pages;
  }
}

TEST(HKRankIpoUnits, AllotmentRateAndChangeSinceListingAreShownInPercent) {
  HKRankIpoRow row;
  row.quote = std::make_shared<quote::QuoteModel>(QStringLiteral("02097.hk"));
  row.item.oneLotSuccRate = 5000;
  row.item.totalChangeRate = -1234;
  row.item.firstDayChangeRate = 12.5;
  const auto columns = HKRankIpoViewModel::getColumns(false);
  const auto cell = [&](const char* field) {
    for (const auto& c : columns) {
      if (c.field == QLatin1String(field)) return c.cellBuilder(nullptr, 0, row).content;
    }
    return QString();
  };
  EXPECT_EQ(cell("oneLotSuccRate"), QStringLiteral("50.00%"));
  EXPECT_EQ(cell("totalChangeRate"), QStringLiteral("-12.34%"));
  EXPECT_TRUE(cell("firstDayChangeRate").contains(QStringLiteral("12.50"))) << cell("firstDayChangeRate").toStdString();
  row.item.oneLotSuccRate.reset();
  EXPECT_EQ(cell("oneLotSuccRate"), QStringLiteral("0.00%"));
  QStringList fields;
  for (const auto& c : columns) fields << c.field;
  EXPECT_EQ(fields, (QStringList{"symbol", "name", "price", "firstDayChangeRate", "issuePrice", "htOneLotProfitFD",
                                 "oneLotSuccRate", "totalChangeRate", "continuousRiseDays", "listingDate"}));
  EXPECT_EQ(columns[6].width, 112);
  EXPECT_EQ(columns[7].width, 112);
  EXPECT_EQ(columns[9].width, 104);
}

TEST_F(HKRankListsSim, IpoRankingPagesOnlyWithLoadMoreAndKeepsThreeColumnsInView) {
  HKRankIpoViewModel vm(20, true, true);
  vm.init();
  ASSERT_TRUE(settled(vm));
  EXPECT_EQ(bodyOf(kIpoRank).dump(),
            Json::parse(R"({"pageNum":1,"pageSize":20,"sortField":"listingDate","sortType":1,"timeMode":0})").dump());
  ASSERT_EQ(vm.rowCount(), 20);
  EXPECT_TRUE(vm.hasMore());
  vm.loadMore();
  ASSERT_TRUE(settled(vm));
  EXPECT_EQ(vm.rowCount(), 40);
  EXPECT_EQ(vm.subscribeCommands(), std::vector<core::MessageReqCmd>{core::MessageReqCmd::subscribeSnapshot});

  HKRankIpoViewModel block(20, false, false);
  block.init();
  ASSERT_TRUE(settled(block));
  block.loadMore();
  ASSERT_TRUE(settled(block));
  EXPECT_EQ(block.rowCount(), 20);
  EXPECT_EQ(block.pinColumnCount(), 3);
  EXPECT_EQ(fieldsOf(block).mid(0, 3), (QStringList{"symbol", "name", "price"}));
}

// --------------------------------------------------------- constituents

TEST_F(HKRankListsSim, ConstituentsPageUntilTheTotalIsHeld) {
  for (int page = 0; page < 3; ++page) {
    Json list = Json::array();
    for (int i = 0; i < (page < 2 ? 50 : 20); ++i) {
      list.push_back(Json{{"symbol", QStringLiteral("%1.hk").arg(2000 + page * 50 + i, 5, 10, QChar(u'0')).toStdString()},
                          {"last", 1.0 + i}});
    }
    sim->enqueue(kConstituent, HttpReply::quote(Json{{"list", list}, {"total", 120}}));
  }
  MarketIndexListViewModel vm(QStringLiteral("HSI.HK"));
  ASSERT_TRUE(settled(vm));
  EXPECT_EQ(vm.rowCount(), 50);
  EXPECT_TRUE(vm.hasMore());
  vm.loadMore();
  ASSERT_TRUE(settled(vm));
  EXPECT_EQ(vm.rowCount(), 100);
  EXPECT_TRUE(vm.hasMore());
  vm.loadMore();
  ASSERT_TRUE(settled(vm));
  EXPECT_EQ(vm.rowCount(), 120);
  EXPECT_FALSE(vm.hasMore());
  vm.loadMore();
  ASSERT_TRUE(settled(vm));
  EXPECT_EQ(hits(kConstituent), 3);
  Json third = bodyOf(kConstituent, 2);
  third.erase("timeMode");
  EXPECT_EQ(third.dump(),
            Json::parse(R"({"symbol":"HSI.HK","sortField":"changeRate","sortType":1,"pageNum":3,"pageSize":50})").dump());
  // An answer without a total counts as none: no further page.
  sim->enqueue(kConstituent, HttpReply::quote(Json{{"list", Json::array()}}));
  async::blockingWait(vm.refresh());
  EXPECT_FALSE(vm.hasMore());
}

// A failed first page at creation: no rows, more still possible, and the
// next load-more asks page 1 (not page 2) and shows it.
TEST_F(HKRankListsSim, AFailedFirstConstituentPageIsAskedAgainAsPageOne) {
  sim->enqueue(kConstituent, HttpReply::quote(nullptr, QStringLiteral("500"), QStringLiteral("busy")));
  MarketIndexListViewModel vm(QStringLiteral("HSTECH.HK"));
  ASSERT_TRUE(settled(vm));
  EXPECT_EQ(vm.rowCount(), 0);
  EXPECT_TRUE(vm.hasMore());
  EXPECT_EQ(vm.pageNum(), 0);
  vm.loadMore();
  ASSERT_TRUE(settled(vm));
  ASSERT_EQ(hits(kConstituent), 2);
  EXPECT_EQ(bodyOf(kConstituent, 1)["pageNum"], 1);
  EXPECT_GT(vm.rowCount(), 0);
}

TEST_F(HKRankListsSim, ConstituentPageSizeIsCutForABmpUserOnHongKongIndexesOnly) {
  hkQuotes(providers::QuotePermission::bmp);
  EXPECT_EQ(MarketIndexListViewModel::requestPageSize(QStringLiteral("HSI.HK"), 50, 20), 20);
  EXPECT_EQ(MarketIndexListViewModel::requestPageSize(QStringLiteral("000300.sh"), 50, 20), 50);
  EXPECT_EQ(MarketIndexListViewModel::requestPageSize(QStringLiteral("HSTECH.hk"), 50, 0), 0);
  EXPECT_EQ(MarketIndexListViewModel::requestPageSize(QStringLiteral("HSTECH.hk"), 50, 80), 50);
  MarketIndexListViewModel vm(QStringLiteral("HSI.HK"));
  ASSERT_TRUE(settled(vm));
  EXPECT_EQ(bodyOf(kConstituent)["pageSize"], 20);
  hkQuotes(providers::QuotePermission::level1);
  EXPECT_EQ(MarketIndexListViewModel::requestPageSize(QStringLiteral("HSI.HK"), 50, 20), 50);
}

TEST_F(HKRankListsSim, ConstituentColumnsSortOnlyBeforeVolumeAndAFailedPageIsAskedAgain) {
  MarketIndexListViewModel vm(QStringLiteral("HSI.HK"));
  vm.init();
  ASSERT_TRUE(settled(vm));
  ASSERT_EQ(vm.columnCount(), 15);
  QStringList sortable;
  for (int c = 0; c < vm.columnCount(); ++c) {
    if (vm.columnAt(c).sortEnable) sortable << vm.columnAt(c).field;
  }
  EXPECT_EQ(sortable, (QStringList{"last", "changeRate", "change"}));
  EXPECT_EQ(vm.pinColumnCount(), 3);

  sim->clearRequests();
  sim->enqueue(kConstituent, HttpReply::quote(nullptr, QStringLiteral("500"), QStringLiteral("busy")));
  const int shown = vm.rowCount();
  vm.loadMore();
  ASSERT_TRUE(settled(vm));
  EXPECT_EQ(vm.rowCount(), shown);
  if (vm.hasMore()) {
    vm.loadMore();
    ASSERT_TRUE(settled(vm));
    ASSERT_EQ(hits(kConstituent), 2);
    EXPECT_EQ(bodyOf(kConstituent, 0)["pageNum"], bodyOf(kConstituent, 1)["pageNum"]);
  }
}

}  // namespace
}  // namespace qorvi::module::main::test

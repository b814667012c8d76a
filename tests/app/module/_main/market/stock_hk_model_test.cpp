// The Hong Kong tab's model against the simulated broker: the requests of a
// sweep (bodies compared as bytes), the hot tab rules, failures keeping what
// was shown, "today" in Hong Kong for the suspension count (read as the sweep
// starts, the clock may be gone by its answer), and an older answer arriving
// after a newer one.
#include "../../../quote/http/quote_sim_fixture.h"
#include "app/module/_main/pages/market/stock_hk_model.h"
#include "clock/fake_clock.h"
#include "simulator/http_reply.h"

#include <QTimeZone>
#include <gtest/gtest.h>
#include <cstdlib>
#include <ctime>

namespace qorvi::module::main2::market {
namespace {

using sim::HttpReply;
using sim::Service;

QByteArray compact(const Json& j) { return QByteArray::fromStdString(j.dump()); }

Json hotRow(const char* symbol, double changeRate) {
  return Json{{"time", "2026-12-18T10:00:00.000+08:00"}, {"symbol", symbol}, {"name", symbol},
              {"last", 10.0},                          {"changeRate", changeRate}};
}

class StockHKModelTest : public quote::test::QuoteSimFixture {
protected:
  std::unique_ptr<StockHKModel> makeModel(clock::Clock* clock = nullptr) {
    return std::make_unique<StockHKModel>([]() -> QCoro::Task<void> { co_return; }, clock);
  }
  // The bodies of the requests to `path`, in arrival order.
  [[nodiscard]] QStringList bodies(const QString& path) const {
    QStringList out;
    for (const auto& r : sim->requests(path)) out << QString::fromUtf8(r.body);
    return out;
  }
  // Waits until the answers started in the background have arrived.
  static void settle(const std::function<bool()>& done) { ASSERT_TRUE(qorvi::test::waitUntil(done, 10000)); }
};

TEST_F(StockHKModelTest, ASweepSendsItsNineRequestsAndFillsTheStates) {
  auto model = makeModel();
  const bool full = wait(model->refreshPage());
  const StockHKStates& s = model->store();
  EXPECT_TRUE(full);
  EXPECT_EQ(s.hotRankLists->value(QStringLiteral("changeRate")).size(), 10u);
  EXPECT_EQ(s.mainRankList->size(), 10u);
  EXPECT_FALSE(s.ahRankList->empty());
  EXPECT_FALSE(s.newStockList->empty());
  EXPECT_TRUE(s.marketStatistics->has_value());
  EXPECT_TRUE(s.suspendCount->has_value());
  EXPECT_FALSE(s.hotRankLoading->value(QStringLiteral("changeRate")));
  EXPECT_FALSE(s.mainRankLoading.value());

  const QStringList ranks = bodies(QStringLiteral("/v3/rank/stock"));
  ASSERT_EQ(ranks.size(), 2);
  EXPECT_TRUE(ranks.contains(QStringLiteral(
      R"({"pageNum":1,"pageSize":10,"sortField":"changeRate","sortType":1,"timeMode":0,"type":"EQTY"})")))
      << ranks.join(u'\n').toStdString();
  EXPECT_TRUE(ranks.contains(QStringLiteral(
      R"({"pageNum":1,"pageSize":10,"sortField":"changeRate","sortType":1,"timeMode":0,"type":"EQTY","market":"MAIN"})")));
  EXPECT_EQ(bodies(QStringLiteral("/v3/rank/market/premium")),
            QStringList{QStringLiteral(R"({"pageNum":1,"pageSize":10,"sortField":"ahPremiumRate","sortType":1,"timeMode":0})")});
  EXPECT_EQ(bodies(QStringLiteral("/v3/rank/ipo")),
            QStringList{QStringLiteral(R"({"pageNum":1,"pageSize":10,"sortField":"changeRate","sortType":1,"timeMode":0})")});
  ASSERT_EQ(sim->requests(QStringLiteral("/v3/market/statistics")).size(), 1);
  EXPECT_EQ(onlyBody(QStringLiteral("/v3/market/statistics")).value("market", Json()), "ALL");
  EXPECT_EQ(sim->requests(QStringLiteral("/api/makeNew/getToBeListedList")).size(), 1);
  EXPECT_EQ(sim->requests(QStringLiteral("/api/makeNew/listedV")).size(), 1);
  EXPECT_EQ(sim->requests(QStringLiteral("/account/getIPOList/v1")).size(), 1);
  const auto suspend = sim->requests(QStringLiteral("/qds/securities/tradestate/suspend/codes"));
  ASSERT_EQ(suspend.size(), 1);
  EXPECT_EQ(suspend.first().query.queryItemValue(QStringLiteral("market")), QStringLiteral("hk"));
  EXPECT_TRUE(suspend.first().query.hasQueryItem(QStringLiteral("code")));
  // The four plate rankings are not awaited; they arrive after.
  settle([&] { return !s.industryLeaders->empty() && !s.industryLaggards->empty() && !s.conceptLeaders->empty() &&
                      !s.conceptLaggards->empty(); });
  EXPECT_EQ(sim->requests(QStringLiteral("/v3/rank/industry")).size(), 4);
}

TEST_F(StockHKModelTest, HotTabsChooseTheirSortAndKeepTheirListsApart) {
  auto model = makeModel();
  const HotStockList fall = wait(model->fetchHotRankLing(QStringLiteral("fallRate")));
  EXPECT_EQ(bodies(QStringLiteral("/v3/rank/stock")).last(),
            QStringLiteral(R"({"pageNum":1,"pageSize":10,"sortField":"changeRate","sortType":0,"timeMode":0,"type":"EQTY"})"));
  ASSERT_EQ(fall.size(), 10u);
  EXPECT_LE(*fall.front().changeRate, *fall.back().changeRate);
  EXPECT_EQ(model->store().currentHotTab.value(), QStringLiteral("fallRate"));
  EXPECT_EQ(model->store().hotRankLists->value(QStringLiteral("fallRate")), fall);
  EXPECT_TRUE(model->store().hotRankLoading->contains(QStringLiteral("fallRate")));
  EXPECT_FALSE(model->store().hotRankLoading->value(QStringLiteral("fallRate")));

  (void)wait(model->fetchHotRankLing(QStringLiteral("weeklyHot")));
  EXPECT_EQ(bodies(QStringLiteral("/v3/rank/stock")).last(),
            QStringLiteral(R"({"pageNum":1,"pageSize":10,"sortField":"changeRate","sortType":1,"timeMode":0,"type":"EQTY"})"));

  // A failed request clears the flag and keeps the tab's list.
  sim->enqueue(QStringLiteral("/v3/rank/stock"), HttpReply::gateway(502));
  EXPECT_TRUE(wait(model->fetchHotRankLing(QStringLiteral("fallRate"))).empty());
  EXPECT_EQ(model->store().hotRankLists->value(QStringLiteral("fallRate")), fall);
  EXPECT_FALSE(model->store().hotRankLoading->value(QStringLiteral("fallRate")));
}

TEST_F(StockHKModelTest, AnEmptyAhListMakesTheSweepIncomplete) {
  auto model = makeModel();
  sim->enqueue(QStringLiteral("/v3/rank/market/premium"), HttpReply::quote(Json{{"list", Json::array()}}));
  EXPECT_FALSE(wait(model->refreshPage()));
  EXPECT_FALSE(model->store().mainRankList->empty());
  EXPECT_TRUE(model->store().ahRankList->empty());
}

TEST_F(StockHKModelTest, AFailedSubscribableCountKeepsItsValueWhileTheOthersUpdate) {
  auto model = makeModel();
  sim->enqueue(QStringLiteral("/account/getIPOList/v1"), HttpReply::failure(QStringLiteral("500"), QStringLiteral("down")));
  const IpoCounts counts = wait(model->initIpoInfo());
  EXPECT_FALSE(counts.subscribable.has_value());
  EXPECT_EQ(model->store().subscribableIpoCount.value(), 0);
  ASSERT_TRUE(counts.toBeListed.isSuccess());
  ASSERT_TRUE(counts.listedToday.isSuccess());
  EXPECT_EQ(model->store().toBeListedIpoCount.value(), counts.toBeListed.success());
  EXPECT_EQ(model->store().listedTodayIpoCount.value(), counts.listedToday.success());
}

// "Today" of the suspension count is Hong Kong's date, not the machine's.
TEST_F(StockHKModelTest, NoTradingDaysAsksForTodayInHongKong) {
  const QByteArray oldTz = qgetenv("TZ");
  qputenv("TZ", "America/New_York");
  tzset();
  clock::FakeClock clock(QDateTime(QDate(2026, 12, 17), QTime(16, 30), Qt::UTC));  // 00:30 HKT on the 18th
  auto model = makeModel(&clock);
  sim->enqueue(QStringLiteral("/v3/utils/tradeStatus"), HttpReply::gateway(502));
  wait(model->fetchSuspendStock());
  const auto suspend = sim->requests(QStringLiteral("/qds/securities/tradestate/suspend/codes"));
  ASSERT_EQ(suspend.size(), 1);
  EXPECT_EQ(suspend.first().query.queryItemValue(QStringLiteral("date")), QStringLiteral("2026-12-18"));
  if (oldTz.isEmpty()) qunsetenv("TZ");
  else qputenv("TZ", oldTz);
  tzset();
}

// A page's sweep runs on after the page and the clock it was given are gone:
// "today" is the Hong Kong date when the sweep started, read then.
TEST_F(StockHKModelTest, ASweepOutlivingItsClockAsksForTheDayItStartedOn) {
  auto clock = std::make_unique<clock::FakeClock>(QDateTime(QDate(2026, 12, 17), QTime(15, 59, 59), Qt::UTC));
  auto model = makeModel(clock.get());
  HttpReply slow = HttpReply::gateway(502);
  slow.delayMs = 600;
  sim->enqueue(QStringLiteral("/v3/utils/tradeStatus"), slow);
  QCoro::Task<void> sweep = model->fetchSuspendStock();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !sim->requests(QStringLiteral("/v3/utils/tradeStatus")).isEmpty(); }));
  clock->advance(std::chrono::seconds(2));  // midnight in Hong Kong passes
  clock.reset();
  wait(std::move(sweep));
  const auto suspend = sim->requests(QStringLiteral("/qds/securities/tradestate/suspend/codes"));
  ASSERT_EQ(suspend.size(), 1);
  EXPECT_EQ(suspend.first().query.queryItemValue(QStringLiteral("date")), QStringLiteral("2026-12-17"));
}

// Sweeps overlap: the first sweep's hot answer comes after the second's and
// must not put its old rows back.
TEST_F(StockHKModelTest, AnOlderAnswerArrivingLastIsDropped) {
  int hotHits = 0;
  sim->route(Service::quoteHk, QStringLiteral("/v3/rank/stock"), [&](const sim::RecordedRequest& r) {
    const Json body = r.json().value_or(Json());
    if (body.contains("market")) return HttpReply::quote(Json{{"list", Json::array({hotRow("00005.hk", 1)})}});
    ++hotHits;
    HttpReply reply = HttpReply::quote(Json{{"list", Json::array({hotRow(hotHits == 1 ? "00001.hk" : "00700.hk", 2)})}});
    if (hotHits == 1) reply.delayMs = 1500;
    return reply;
  });
  auto model = makeModel();
  QCoro::Task<bool> first = model->refreshPage();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return hotHits == 1; }));
  (void)wait(model->refreshPage());
  EXPECT_EQ(model->store().hotRankLists->value(QStringLiteral("changeRate")).front().symbol, QStringLiteral("00700.hk"));
  (void)wait(std::move(first));
  EXPECT_EQ(model->store().hotRankLists->value(QStringLiteral("changeRate")).front().symbol, QStringLiteral("00700.hk"));
  EXPECT_FALSE(model->store().hotRankLoading->value(QStringLiteral("changeRate")));
}

}  // namespace
}  // namespace qorvi::module::main2::market

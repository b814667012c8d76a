// The Stock Connect view model against the simulator's market-data services:
// what a load and a pull ask and fill, the intraday keys of both directions
// (a half day in Hong Kong too), the period charts, the rank sorts, and older
// answers landing after newer ones (the other direction's rows, an older pull).
#include "../../../quote/http/quote_sim_fixture.h"
#include "app/module/utils/finance/charts/mix_chart.h"
#include "app/module/utils/market/hsg/market_hsg_connection_vm.h"
#include "app/module/utils/market/hsg/widget/money_flow.h"
#include "app/widgets/stack/tab_controller.h"
#include "clock/fake_clock.h"
#include "simulator/http_reply.h"
#include "support/test_support.h"
#include <QTest>

#include <QTimeZone>
#include <cmath>
#include <gtest/gtest.h>

namespace qorvi::module::market::hsg {
namespace {

using sim::HttpReply;
using sim::Service;

const QString kNbTurnover = QStringLiteral("/v3/stockConnect/netTurnover");
const QString kSbTurnover = QStringLiteral("/v1/stockConnect/netTurnover");

// Minute points "yyyy-MM-dd HH:mm:ss" of `day` from `from` for `count` minutes.
Json minutes(const QString& day, QTime from, int count, const char* key, double value) {
  Json list = Json::array();
  for (int i = 0; i < count; ++i) {
    const QString t = day + u' ' + from.addSecs(60 * i).toString(QStringLiteral("HH:mm:ss"));
    list.push_back(Json{{"time", t.toStdString()}, {key, value + i}});
  }
  return list;
}

class HsgConnectionVmTest : public quote::test::QuoteSimFixture {
protected:
  std::unique_ptr<MarketHSGConnectionVM> makeModel(clock::Clock* clock = nullptr) {
    return std::make_unique<MarketHSGConnectionVM>([]() -> QCoro::Task<void> { co_return; }, clock);
  }
  [[nodiscard]] std::vector<Json> bodies(const QString& path) const {
    std::vector<Json> out;
    for (const auto& r : sim->requests(path)) out.push_back(r.json().value_or(Json()));
    return out;
  }
  [[nodiscard]] QStringList symbolsAsked(const QString& path) const {
    QStringList out;
    for (const Json& b : bodies(path)) out << QString::fromStdString(b.value("symbol", std::string()));
    return out;
  }
  // Answers the trend routes with `points` for every symbol (missing: none).
  void scriptTrends(std::map<std::string, Json> bySymbol) {
    for (const auto& [service, path] : {std::pair{Service::quoteHs, QStringLiteral("/v1/chart/trend")},
                                        std::pair{Service::quoteHk, QStringLiteral("/v3/chart/trend")}}) {
      sim->route(service, path, [bySymbol](const sim::RecordedRequest& r) {
        const std::string symbol = r.json().value_or(Json()).value("symbol", std::string());
        const auto it = bySymbol.find(symbol);
        return HttpReply::quote(it == bySymbol.end() ? Json::array() : it->second);
      });
    }
  }
};

TEST_F(HsgConnectionVmTest, AFreshModelStartsNorthboundAndEmpty) {
  auto vm = makeModel();
  const MarketHSGConnectionStore& s = vm->store();
  EXPECT_EQ(s.moneyFlowDirection.value(), Direction::NB);
  EXPECT_EQ(s.rankDirection.value(), Direction::NB);
  EXPECT_FALSE(s.northFundsOverview->has_value());
  EXPECT_FALSE(s.southFundsOverview->has_value());
  EXPECT_FALSE(s.marketStatistics->has_value());
  EXPECT_TRUE(s.netTurnoverInRankList->empty());
  EXPECT_TRUE(s.northNowChartData->empty());
  EXPECT_TRUE(s.southMonthChartData->empty());
  EXPECT_TRUE(s.conceptFallList->empty());
  EXPECT_EQ(s.southTradeDayType.value(), TradeDayType::full_day);
  EXPECT_FALSE(vm->getRankDate(1).has_value());
  EXPECT_FALSE(vm->getRankDate(7).has_value());
}

TEST_F(HsgConnectionVmTest, LoadDataFillsBothDirectionsAndTheFiveLists) {
  auto vm = makeModel();
  wait(vm->loadData());
  const MarketHSGConnectionStore& s = vm->store();
  ASSERT_TRUE(s.marketStatistics->has_value());
  EXPECT_GT((*s.marketStatistics)->rise + (*s.marketStatistics)->fall, 0);
  EXPECT_EQ(s.northNowChartData->size(), 242u);
  EXPECT_TRUE(s.southNowChartData->size() == 332u || s.southNowChartData->size() == 151u);
  ASSERT_TRUE(s.northFundsOverview->has_value());
  EXPECT_GT((*s.northFundsOverview)->shanghaiRemainingQuota, 0);
  EXPECT_GT((*s.northFundsOverview)->shenzhenRemainingQuota, 0);
  EXPECT_GT((*s.northFundsOverview)->northTurnover, 0);
  EXPECT_EQ((*s.northFundsOverview)->southRemainingQuota, 0);
  ASSERT_TRUE(s.southFundsOverview->has_value());
  EXPECT_GT((*s.southFundsOverview)->southRemainingQuota, 0);
  ASSERT_TRUE(s.northFundsDate->has_value());
  EXPECT_EQ((*s.northFundsDate)->toString(QStringLiteral("HH:mm")), QStringLiteral("09:30"));
  for (Direction d : {Direction::NB, Direction::SB}) {
    for (Period p : {Period::day, Period::week, Period::month}) {
      const ChartItems& items = vm->store().chart(d, p).value();
      ASSERT_FALSE(items.empty()) << int(d) << int(p);
      EXPECT_LE(items.size(), 30u);
      EXPECT_EQ(items.front().values.size(), d == Direction::NB ? 3u : 2u);
    }
  }
  EXPECT_EQ(s.netTurnoverInRankList->size(), 20u);
  EXPECT_EQ(s.changeRateRankList->size(), 20u);
  EXPECT_EQ(s.fallRateRankList->size(), 20u);
  EXPECT_EQ(s.tradedRankList->size(), 10u);
  EXPECT_EQ(s.shareholdingsRankList->size(), 20u);
  EXPECT_LE(s.fallRateRankList->front().changeRate, s.fallRateRankList->back().changeRate);
  EXPECT_GE(s.changeRateRankList->front().changeRate, s.changeRateRankList->back().changeRate);
  // Northbound rows are A shares.
  EXPECT_TRUE(s.netTurnoverInRankList->front().symbol.endsWith(u".sh") ||
              s.netTurnoverInRankList->front().symbol.endsWith(u".sz"));
  EXPECT_EQ(vm->getRankDate(0), s.netTurnoverInRankList->front().date);
  EXPECT_EQ(vm->getRankDate(1), s.changeRateRankList->front().time);
  EXPECT_EQ(vm->getRankDate(3), s.tradedRankList->front().date);
  // Plates of the mainland: risers above 0, fallers below.
  for (const auto& m : s.industryRiseList.value()) EXPECT_GT(m->snapshot->changeRate.value_or(0), 0);
  for (const auto& m : s.conceptFallList.value()) EXPECT_LT(m->snapshot->changeRate.value_or(0), 0);
  EXPECT_EQ(sim->requests(QStringLiteral("/v1/rank/industry")).size(), 4);
  // Both directions' intraday series, three and six period charts' balances.
  EXPECT_EQ(sim->requests(kNbTurnover).size(), 1);
  EXPECT_EQ(sim->requests(kSbTurnover).size(), 1);
  EXPECT_EQ(symbolsAsked(QStringLiteral("/v3/chart/kline/list")).count(QStringLiteral("HSI.HK")), 3);
  EXPECT_EQ(symbolsAsked(QStringLiteral("/v1/chart/kline/list")).count(QStringLiteral("000001.sh")), 3);
}

TEST_F(HsgConnectionVmTest, ASouthboundPullReloadsOnlySouthboundMoneyFlowAndReportsIt) {
  auto vm = makeModel();
  vm->store().moneyFlowDirection = Direction::SB;
  wait(vm->refresh());
  EXPECT_EQ(vm->refreshController().lastOutcome(), std::optional<bool>(true));
  EXPECT_TRUE(sim->requests(kNbTurnover).isEmpty());
  EXPECT_EQ(sim->requests(kSbTurnover).size(), 1);
  EXPECT_TRUE(sim->requests(QStringLiteral("/v3/stockConnect/connectBalance")).isEmpty());
  EXPECT_TRUE(sim->requests(QStringLiteral("/v1/chart/kline/list")).isEmpty());
  EXPECT_EQ(symbolsAsked(QStringLiteral("/v3/chart/kline/list")), QStringList(3, QStringLiteral("HSI.HK")));
  EXPECT_TRUE(vm->store().northNowChartData->empty());
  EXPECT_FALSE(vm->store().southNowChartData->empty());
  EXPECT_FALSE(vm->store().southDayChartData->empty());
  EXPECT_TRUE(vm->store().northDayChartData->empty());
  // Statistics, plates and the northbound rank lists come along.
  EXPECT_EQ(sim->requests(QStringLiteral("/v1/market/statistics")).size(), 1);
  EXPECT_EQ(sim->requests(QStringLiteral("/v1/stockConnect/rank/netTurnoverIn")).size(), 1);
  EXPECT_FALSE(vm->store().industryFallList->empty() && vm->store().industryRiseList->empty());

  // One failed part fails the pull; what was shown stays.
  const auto shown = vm->store().changeRateRankList.value();
  sim->enqueue(QStringLiteral("/v1/stockConnect/rank/changeRate"), HttpReply::gateway(502));
  wait(vm->refresh());
  EXPECT_EQ(vm->refreshController().lastOutcome(), std::optional<bool>(false));
  EXPECT_EQ(vm->store().changeRateRankList.value(), shown);
  EXPECT_EQ(vm->refreshController().reports(), 2);
}

TEST_F(HsgConnectionVmTest, IntradayKeysFollowEachSessionAndTheHalfDay) {
  const QString day = QStringLiteral("2026-12-17");
  // Net inflow each minute of the morning; Shanghai prices from 09:35 (one
  // null), no Shenzhen prices.
  Json shanghai = minutes(day, QTime(9, 35), 10, "price", 3300);
  shanghai[2]["price"] = nullptr;
  scriptTrends({{"000001.sh", shanghai}, {"HSI.HK", minutes(day, QTime(9, 30), 3, "price", 20000)}});
  sim->route(Service::quoteHk, kNbTurnover, [&](const sim::RecordedRequest&) {
    return HttpReply::quote(minutes(day, QTime(9, 30), 121, "netTurnoverIn", 1e8));
  });
  Json south = minutes(day, QTime(9, 30), 151, "netTurnoverIn", 2e8);
  for (const Json& p : minutes(day, QTime(13, 0), 10, "netTurnoverIn", 5e8)) south.push_back(p);
  sim->route(Service::quoteHs, kSbTurnover, [south](const sim::RecordedRequest&) { return HttpReply::quote(south); });

  auto vm = makeModel();
  const auto date = wait(vm->loadNetTurnoverListNB());
  ASSERT_TRUE(date.has_value());
  EXPECT_EQ(date->toString(QStringLiteral("yyyy-MM-dd HH:mm")), QStringLiteral("2026-12-17 09:30"));
  const ChartItems& nb = vm->store().northNowChartData.value();
  ASSERT_EQ(nb.size(), 242u);
  EXPECT_EQ(nb.front().label, QStringLiteral("09:30"));
  EXPECT_EQ(nb[120].label, QStringLiteral("11:30"));
  EXPECT_EQ(nb[121].label, QStringLiteral("13:00"));
  EXPECT_EQ(nb.back().label, QStringLiteral("15:00"));
  EXPECT_EQ(nb[0].values[0], 1e8);
  EXPECT_TRUE(std::isnan(nb[0].values[1]));  // no index price at 09:30
  EXPECT_EQ(nb[5].values[1], 3300);
  EXPECT_EQ(nb[7].values[1], 0);              // a null price counts as 0
  EXPECT_TRUE(std::isnan(nb[5].values[2]));  // no Shenzhen answer
  EXPECT_TRUE(std::isnan(nb[200].values[0]));
  // The trend asks for the chart's day.
  EXPECT_EQ(bodies(QStringLiteral("/v1/chart/trend")).front().value("date", std::string()), "2026-12-17");

  // A full day in Hong Kong: 332 keys, the afternoon points shown.
  (void)wait(vm->loadNetTurnoverListSB());
  EXPECT_EQ(vm->store().southTradeDayType.value(), TradeDayType::full_day);
  const ChartItems& full = vm->store().southNowChartData.value();
  ASSERT_EQ(full.size(), 332u);
  EXPECT_EQ(full[150].label, QStringLiteral("12:00"));
  EXPECT_EQ(full[151].label, QStringLiteral("13:00"));
  EXPECT_EQ(full[151].values[0], 5e8);
  EXPECT_EQ(full.back().label, QStringLiteral("16:00"));

  // A half day: 151 keys to 12:00, the afternoon points dropped.
  sim->setTradingDay(QStringLiteral("HK"), QDate(2026, 12, 17), QStringLiteral("H"));
  TradeCalendar::clear();
  (void)wait(vm->loadNetTurnoverListSB());
  EXPECT_EQ(vm->store().southTradeDayType.value(), TradeDayType::half_day);
  const ChartItems& half = vm->store().southNowChartData.value();
  ASSERT_EQ(half.size(), 151u);
  EXPECT_EQ(half.front().label, QStringLiteral("09:30"));
  EXPECT_EQ(half.back().label, QStringLiteral("12:00"));
  EXPECT_EQ(half[1].values[1], 20001);
  TradeCalendar::clear();
}

TEST_F(HsgConnectionVmTest, AnEmptyOrUnreadableIntradayAnswerKeepsTheChartAndSkipsTheOverview) {
  auto vm = makeModel();
  ASSERT_TRUE(wait(vm->loadNetTurnoverListByDirection(Direction::NB)));
  const ChartItems shown = vm->store().northNowChartData.value();
  const auto overview = vm->store().northFundsOverview.value();
  ASSERT_FALSE(shown.empty());
  sim->clearRequests();
  struct Case {
    const char* what;
    HttpReply reply;
  };
  const std::vector<Case> cases{
      {"empty", HttpReply::quote(Json::array())},
      {"failed", HttpReply::gateway(502)},
      {"unreadable time", HttpReply::quote(Json::parse(R"([{"time": "soon", "netTurnoverIn": 1}])"))},
  };
  for (const Case& c : cases) {
    sim->enqueue(kNbTurnover, c.reply);
    EXPECT_FALSE(wait(vm->loadNetTurnoverListByDirection(Direction::NB))) << c.what;
    const ChartItems& now = vm->store().northNowChartData.value();
    ASSERT_EQ(now.size(), shown.size()) << c.what;
    for (std::size_t i = 0; i < now.size(); ++i) {
      ASSERT_EQ(now[i].label, shown[i].label) << c.what;
      for (std::size_t k = 0; k < now[i].values.size(); ++k) {
        const double a = now[i].values[k], b = shown[i].values[k];
        ASSERT_TRUE(a == b || (std::isnan(a) && std::isnan(b))) << c.what << " " << i << " " << k << " " << a << " " << b;
      }
    }
  }
  EXPECT_TRUE(sim->requests(QStringLiteral("/v3/stockConnect/connectBalance")).isEmpty());
  EXPECT_EQ(vm->store().northFundsOverview.value(), overview);

  // No date: false, nothing asked, nothing changed.
  EXPECT_FALSE(wait(vm->fetchFundsOverview(Direction::SB, std::nullopt)));
  EXPECT_FALSE(wait(vm->fetchFundsOverview(Direction::NB, std::nullopt)));
  EXPECT_TRUE(sim->requests(QStringLiteral("/v1/stockConnect/connectBalance")).isEmpty());
  EXPECT_FALSE(vm->store().southFundsOverview->has_value());
  EXPECT_EQ(vm->store().northFundsOverview.value(), overview);
}

// The period charts: one balance page of 30 for the Hong Kong date, index
// closes only on balance days, days ascending.
TEST_F(HsgConnectionVmTest, PeriodChartsJoinBalancesAndClosesByDay) {
  clock::FakeClock clock(QDateTime(QDate(2026, 12, 17), QTime(16, 30), Qt::UTC));  // 00:30 on the 18th in Hong Kong
  sim->route(Service::quoteHk, QStringLiteral("/v3/stockConnect/connectBalance"), [](const sim::RecordedRequest&) {
    return HttpReply::quote(Json::parse(R"({"list": [
        {"time": "2026-12-17", "netTurnoverIn": 300},
        {"time": "2026-12-16", "netTurnoverIn": -200},
        {"time": "not a day", "netTurnoverIn": 9},
        {"time": "2026-12-15", "netTurnoverIn": 100}]})"));
  });
  sim->route(Service::quoteHs, QStringLiteral("/v1/chart/kline/list"), [](const sim::RecordedRequest& r) {
    const bool sh = r.json().value_or(Json()).value("symbol", std::string()) == "000001.sh";
    Json list = Json::array();
    list.push_back({{"date", "2026-12-17"}, {"close", sh ? 3310.5 : 10500.0}});
    list.push_back({{"date", "2026-12-14"}, {"close", 3200.0}});  // no balance that day
    if (sh) list.push_back({{"date", "2026-12-15"}, {"close", nullptr}});
    return HttpReply::quote(Json{{"list", list}});
  });
  auto vm = makeModel(&clock);
  ASSERT_TRUE(wait(vm->loadKLineData(Direction::NB, Period::week)));
  const ChartItems& items = vm->store().northWeekChartData.value();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].label, QStringLiteral("12-15"));
  EXPECT_EQ(items[2].label, QStringLiteral("12-17"));
  EXPECT_EQ(items[1].values[0], -200);
  EXPECT_EQ(items[2].values[1], 3310.5);
  EXPECT_EQ(items[2].values[2], 10500.0);
  EXPECT_TRUE(std::isnan(items[0].values[1]));
  const Json balance = onlyBody(QStringLiteral("/v3/stockConnect/connectBalance"));
  EXPECT_EQ(balance.value("date", std::string()), "2026-12-18");
  EXPECT_EQ(balance.value("pageSize", 0), 30);
  EXPECT_EQ(balance.value("period", 0), 2);
  for (const Json& b : bodies(QStringLiteral("/v1/chart/kline/list"))) {
    EXPECT_EQ(b.value("date", std::string()), "2026-12-18");
    EXPECT_EQ(b.value("pageSize", 0), 50);
    EXPECT_EQ(b.value("candleMode", -1), 0);
    EXPECT_EQ(b.value("type", -1), int(quote::KlineType::week));
  }
  // Every request failed: the chart empties, the loader still delivers true.
  sim->enqueue(QStringLiteral("/v3/stockConnect/connectBalance"), HttpReply::gateway(502));
  EXPECT_TRUE(wait(vm->loadKLineData(Direction::NB, Period::week)));
  EXPECT_TRUE(vm->store().northWeekChartData->empty());
}

TEST_F(HsgConnectionVmTest, RankSortsSendTheirFieldAndType) {
  auto vm = makeModel();
  struct Case {
    std::function<QCoro::Task<bool>()> fetch;
    QString path;
    std::string field;
    int type;
  };
  const QString fall = QStringLiteral("/v1/stockConnect/rank/changeRate");
  const std::vector<Case> cases{
      {[&] { return vm->fetchFallRateRankList(Direction::NB, QStringLiteral("changeRate"), std::nullopt); }, fall, "", 0},
      {[&] { return vm->fetchChangeRateRankList(Direction::NB, std::nullopt, std::nullopt); }, fall, "", 1},
      {[&] { return vm->fetchChangeRateRankList(Direction::NB, std::nullopt, 0); }, fall, "", 0},
      {[&] { return vm->fetchNetTurnoverInRankList(Direction::NB, QStringLiteral("netBuyingShares"), 0); },
       QStringLiteral("/v1/stockConnect/rank/netTurnoverIn"), "netBuyingShares", 0},
      {[&] { return vm->fetchShareholdingsRankList(Direction::NB, std::nullopt, 1); },
       QStringLiteral("/v1/stockConnect/rank/shareholdings"), "", 1},
  };
  for (const Case& c : cases) {
    sim->clearRequests();
    EXPECT_TRUE(wait(c.fetch()));
    const Json body = onlyBody(c.path);
    EXPECT_EQ(body.value("sortField", std::string("?")), c.field) << c.path.toStdString();
    EXPECT_EQ(body.value("sortType", -1), c.type) << c.path.toStdString();
    EXPECT_EQ(body.value("pageNum", 0), 1);
  }
}

// "南向" while the northbound lists are still on their way: the late
// northbound answers must not land under the southbound button.
TEST_F(HsgConnectionVmTest, LateNorthboundRanksAfterSwitchingSouthChangeNothing) {
  for (const char* kind : {"netTurnoverIn", "changeRate", "shareholdings"}) {
    const QString path = QStringLiteral("/v1/stockConnect/rank/") + QLatin1String(kind);
    HttpReply slow = HttpReply::quote(Json{{"list", Json::array({Json{{"symbol", "600519.sh"}, {"date", "2026-12-17"}}})}});
    slow.delayMs = 1200;
    sim->enqueue(path, slow);
    sim->enqueue(path, slow);
  }
  auto vm = makeModel();
  vm->changeRankFlow(Direction::NB);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return sim->requests(QStringLiteral("/v1/stockConnect/rank/changeRate")).size() == 2; }));
  vm->changeRankFlow(Direction::SB);
  const MarketHSGConnectionStore& s = vm->store();
  ASSERT_TRUE(qorvi::test::waitUntil([&] {
    return !s.netTurnoverInRankList->empty() && !s.fallRateRankList->empty() && !s.shareholdingsRankList->empty() &&
           !s.tradedRankList->empty() && !s.changeRateRankList->empty();
  }));
  // Wait out the delayed northbound answers.
  QTest::qWait(1500);
  const auto southOnly = [](const auto& rows) {
    return std::all_of(rows.begin(), rows.end(), [](const auto& r) { return r.symbol.endsWith(u".hk", Qt::CaseInsensitive); });
  };
  EXPECT_EQ(s.rankDirection.value(), Direction::SB);
  EXPECT_TRUE(southOnly(s.netTurnoverInRankList.value()));
  EXPECT_TRUE(southOnly(s.changeRateRankList.value()));
  EXPECT_TRUE(southOnly(s.fallRateRankList.value()));
  EXPECT_TRUE(southOnly(s.shareholdingsRankList.value()));
  EXPECT_TRUE(southOnly(s.tradedRankList.value()));
}

// A slow load's statistics answer after a newer pull's is dropped.
TEST_F(HsgConnectionVmTest, AnOlderStatisticsAnswerArrivingLastIsDropped) {
  int hits = 0;
  sim->route(Service::quoteHs, QStringLiteral("/v1/market/statistics"), [&](const sim::RecordedRequest&) {
    ++hits;
    HttpReply reply = HttpReply::quote(Json{{"rise", hits == 1 ? 1 : 2}, {"time", "2026-12-17 15:00:00"}});
    if (hits == 1) reply.delayMs = 1200;
    return reply;
  });
  auto vm = makeModel();
  QCoro::Task<bool> first = vm->fetchMarketStatistics();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return hits == 1; }));
  EXPECT_TRUE(wait(vm->fetchMarketStatistics()));
  EXPECT_EQ((*vm->store().marketStatistics)->rise, 2);
  EXPECT_TRUE(wait(std::move(first)));
  EXPECT_EQ((*vm->store().marketStatistics)->rise, 2);
}

TEST_F(HsgConnectionVmTest, TheMoneyFlowTabsSwitchTheDirectionAndAPeriodButtonLoadsItsChart) {
  auto vm = makeModel();
  vm->store().southFundsDate = QDateTime(QDate(2026, 12, 17), QTime(9, 30), QTimeZone("Asia/Hong_Kong"));
  MoneyFlowContainer card(*vm);
  card.resize(375, card.sizeHint().height());
  EXPECT_EQ(card.dateText(), QStringLiteral("更新：--"));
  card.tabController()->setIndex(1);
  EXPECT_EQ(vm->store().moneyFlowDirection.value(), Direction::SB);
  EXPECT_EQ(card.dateText(), QStringLiteral("更新：2026-12-17"));
  card.tabController()->setIndex(0);
  EXPECT_EQ(vm->store().moneyFlowDirection.value(), Direction::NB);
  EXPECT_EQ(card.sizeHint().height(), 44 + 40 + 462);

  // A period button asks the chart of its period and shows it as bars.
  NetInChart* chart = card.page(FlowType::south)->netInChart();
  ChartItems items;
  for (int i = 0; i < 5; ++i) items.emplace_back(QString::number(i), std::vector<std::optional<double>>{i - 2.0, 20000.0});
  (void)items;
  sim->clearRequests();
  chart->select(2);
  EXPECT_EQ(chart->selectedIndex(), 2);
  EXPECT_FALSE(chart->chart()->series()[0].isLine);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !vm->store().southWeekChartData->empty(); }));
  EXPECT_EQ(bodies(QStringLiteral("/v3/chart/kline/list")).front().value("type", -1), int(quote::KlineType::week));
  EXPECT_EQ(chart->chart()->chartConfig().data.size(), vm->store().southWeekChartData->size());
  // Back to the intraday line.
  chart->select(0);
  EXPECT_TRUE(chart->chart()->series()[0].isLine);
}


TEST_F(HsgConnectionVmTest, TimeKeysIncludeBothEnds) {
  const QTimeZone z("Asia/Hong_Kong");
  const QDateTime start(QDate(2026, 12, 17), QTime(9, 30), z);
  const auto keys = MarketHSGConnectionVM::getTimeKeys(start.addSecs(120), start);
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys.back(), start.addSecs(120));
  EXPECT_EQ(MarketHSGConnectionVM::getTimeKeys(start, start).size(), 1u);
  EXPECT_EQ(MarketHSGConnectionVM::parseWireTime(QStringLiteral("2026-12-17T09:31:00.000+08:00"))->time(), QTime(9, 31));
  EXPECT_FALSE(MarketHSGConnectionVM::parseWireTime(QStringLiteral("12:00")).has_value());
}

}  // namespace
}  // namespace qorvi::module::market::hsg

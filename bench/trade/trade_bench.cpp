// Cost of the trading data on the screens' paths: one position row valued
// from the quote cache with 200 of today's orders (target ≤ 2 µs and no
// allocation beyond the record), the account totals over 500 positions and
// 1,000 orders (≤ 1 ms, within 3× the same sums in doubles, measured here as
// BM_AccountTotalsDoubleBaseline), and a TradeInfo of 500 positions and 1,000
// history orders written and read back (≤ 10 ms, the share between windows).
#include "app/root/shell/layer_binding.h"
#include "app/providers/trade_manager/trade_valuation.h"
#include "app/quote/cache/cache_manager.h"

#include "allocation_counter.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

using namespace qorvi;
using namespace qorvi::providers;

QString symbolOf(int i) { return QStringLiteral("%1.HK").arg(i, 5, 10, QLatin1Char('0')); }

void warmQuotes(int count) {
  for (int i = 0; i < count; ++i) {
    auto snapshot = quote::CacheManager::shared().getSnapshot(symbolOf(i).toLower());
    snapshot->last = 12.0 + i % 7;
    snapshot->preClose = 11.0 + i % 5;
    quote::CacheManager::shared().getQuoteModel(symbolOf(i).toLower())->nameCn = QStringLiteral("腾讯控股");
  }
}

std::vector<TradeOrder> todaysOrders(int count, int symbols) {
  std::vector<TradeOrder> out;
  for (int i = 0; i < count; ++i) {
    TradeOrder o;
    o.stockCode = symbolOf(i % symbols);
    o.orderSide = i % 2 ? QStringLiteral("Buy") : QStringLiteral("Sell");
    o.clientOrderStatus = i % 3 ? QStringLiteral("FILLED") : QStringLiteral("partially_filled");
    o.totalFilledQty = 100.0 * (1 + i % 4);
    o.orderPrice = 11.5 + (i % 9) * 0.01;
    o.averagePrice = i % 5 ? std::optional<double>() : std::optional<double>(11.52);
    o.orderId = QString::number(i);
    o.dateTime = QStringLiteral("2024-03-01 10:00:00");
    out.push_back(std::move(o));
  }
  return out;
}

TradeInfo account(int positions, int orders) {
  TradeInfo info;
  for (int i = 0; i < positions; ++i) {
    TradePosition p;
    p.stockCode = symbolOf(i);
    p.stockName = QStringLiteral("名称");
    p.assetCode = symbolOf(i);
    p.totalQty = 700 + i;
    p.preQty = 500;
    p.avgPrice = 10.5;
    p.currency = i % 3 == 0 ? QStringLiteral("USD") : i % 3 == 1 ? QStringLiteral("CNY") : QStringLiteral("HKD");
    info.positionList.push_back(p);
  }
  info.orderList = todaysOrders(orders, positions);
  info.historyOrders = info.orderList;
  return info;
}

ExRateCollect rates() {
  ExRateCollect r;
  r[QStringLiteral("HKD")] = ExRate{QStringLiteral("港币"), QStringLiteral("HKD"), 1};
  r[QStringLiteral("USD")] = ExRate{QStringLiteral("美元"), QStringLiteral("USD"), 7.8};
  r[QStringLiteral("CNY")] = ExRate{QStringLiteral("人民币"), QStringLiteral("CNY"), 1.08};
  return r;
}

void BM_GetPositionInfo(benchmark::State& state) {
  warmQuotes(50);
  const std::vector<TradeOrder> orders = todaysOrders(200, 50);
  TodayFillIndex fills;
  fills.sync(QStringLiteral("A1"), orders);
  PositionQuery query;
  query.totalQuantity = 700;
  query.avgPrice = 10.5;
  query.preQty = 500;
  query.currency = QStringLiteral("HKD");
  const std::optional<QString> name = QStringLiteral("腾讯");
  std::vector<QString> symbols;
  for (int i = 0; i < 50; ++i) symbols.push_back(symbolOf(i));
  std::size_t i = 0;
  const long before = bench::allocationCount();
  for (auto _ : state) {
    PositionSnapshot row = trade_valuation::getPositionInfo(true, fills, name, symbols[i++ % symbols.size()], query);
    benchmark::DoNotOptimize(row);
  }
  state.counters["allocs/call"] = benchmark::Counter(static_cast<double>(bench::allocationCount() - before),
                                                     benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GetPositionInfo);

// The valuation alone, the quote look-up answered from a fixed record: what
// the row costs beyond the quote cache.
void BM_GetPositionInfoWithoutCache(benchmark::State& state) {
  const ValuationQuote fixed{true, 12.0, 11.0, QStringLiteral("腾讯控股"), QStringLiteral("腾讯控股")};
  setValuationQuoteLookup([&fixed](const QString&, QWidget*, bool) { return fixed; });
  BM_GetPositionInfo(state);
  bindValuationQuotes();
}
BENCHMARK(BM_GetPositionInfoWithoutCache);

void BM_AccountTotalsDecimal(benchmark::State& state) {
  warmQuotes(500);
  const TradeInfo info = account(500, 1000);
  TodayFillIndex fills;
  fills.sync(QStringLiteral("A1"), info.orderList);
  const ExRateCollect stored = rates();
  for (auto _ : state) {
    const ExRateCollect rebased = trade_valuation::getRateByCurrency(stored, core::CurrencyType::USD);
    AssetSnapshot totals = trade_valuation::getCurrentAccountAssetInfo(true, fills, info, rebased);
    benchmark::DoNotOptimize(totals);
  }
}
BENCHMARK(BM_AccountTotalsDecimal)->Unit(benchmark::kMicrosecond);

// The same sums in doubles over the same cached quotes: the reference the
// Decimal path is held to (within 3×).
void BM_AccountTotalsDoubleBaseline(benchmark::State& state) {
  warmQuotes(500);
  const TradeInfo info = account(500, 1000);
  TodayFillIndex fills;
  fills.sync(QStringLiteral("A1"), info.orderList);
  const ExRateCollect stored = rates();
  for (auto _ : state) {
    const double base = stored.at(QStringLiteral("USD")).exRate;
    double mkt = 0, profit = 0, today = 0;
    for (const TradePosition& p : info.positionList) {
      const auto model = quote::CacheManager::shared().getQuoteModel(p.stockCode->toLower());
      const double last = model->snapshot->last.value_or(0);
      const double pre = model->snapshot->preClose.value_or(0);
      const TodaySellBuy t = fills.of(*p.stockCode);
      const double rate = stored.at(p.currency == u"CNY" ? QStringLiteral("CNY") : p.currency == u"USD"
                                                                                        ? QStringLiteral("USD")
                                                                                        : QStringLiteral("HKD"))
                              .exRate /
                          base;
      mkt += last * p.totalQty * rate;
      profit += (last * p.totalQty - p.avgPrice * p.totalQty) * rate;
      today += (last * (p.preQty - *t.sellQty + *t.buyQty) - pre * p.preQty + *t.sellAmount - *t.buyAmount) * rate;
    }
    benchmark::DoNotOptimize(mkt);
    benchmark::DoNotOptimize(profit);
    benchmark::DoNotOptimize(today);
  }
}
BENCHMARK(BM_AccountTotalsDoubleBaseline)->Unit(benchmark::kMicrosecond);

void BM_TradeInfoRoundTrip(benchmark::State& state) {
  TradeInfo info = account(500, 1000);
  info.orderList.resize(200);  // today's; the history holds the 1,000
  for (auto _ : state) {
    const Json written = info.toJson();
    TradeInfo back = TradeInfo::fromJson(written);
    benchmark::DoNotOptimize(back);
  }
}
BENCHMARK(BM_TradeInfoRoundTrip)->Unit(benchmark::kMillisecond);

// The row path with the cache binding the application installs.
const bool kBound = [] {
  bindValuationQuotes();
  return true;
}();

}  // namespace

// 1,000 of today's orders: what a refilter does (the status, side and stock
// filters on a copy of the list and the stock choices) and the cells of the
// rows a screen shows (30 rows of the 18 columns), beside the plain copy of
// the list as the baseline.
#include "app/module/utils/tables/trade_order_list/order_cells.h"
#include "app/module/utils/tables/trade_order_list/trade_order_view_model.h"
#include "app/providers/l10n/l10n.h"

#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;
using module::tables::OrderDirect;
using module::tables::OrderFilterStatus;
using module::tables::TradeOrderViewModel;
using providers::TradeOrder;

constexpr int kOrders = 1000;

std::vector<TradeOrder> orders() {
  static const char* const statuses[] = {"UNDER_LISTING", "PARTIALLY_FILLED", "FILLED", "CANCEL", "REJECT",
                                         "IN_PROCESSING", "PARTIALLY_FILLED_CANCEL"};
  std::vector<TradeOrder> out;
  for (int i = 0; i < kOrders; ++i) {
    TradeOrder o;
    o.stockCode = QStringLiteral("%1").arg(i % 60 + 1, 5, 10, QLatin1Char('0'));
    o.assetCode = *o.stockCode + QStringLiteral(".HK");
    o.stockName = QStringLiteral("股票%1").arg(i % 60);
    o.orderId = QString::number(100000 + i);
    o.orderSide = i % 2 ? QStringLiteral("Sell") : QStringLiteral("Buy");
    o.orderType = QStringLiteral("E");
    o.clientOrderStatus = QString::fromLatin1(statuses[i % 7]);
    o.orderPrice = 10 + i * 0.01;
    o.orderQty = 1000;
    o.filledQty = (i % 3) * 200;
    o.averagePrice = o.orderPrice;
    o.netAmount = *o.filledQty * *o.orderPrice;
    o.ccy = QStringLiteral("HKD");
    o.amendOrCancelOrder = QStringLiteral("1");
    o.dateTime = QStringLiteral("20240102093000");
    out.push_back(std::move(o));
  }
  return out;
}

void BM_CopyOnly(benchmark::State& state) {
  const auto list = orders();
  for (auto _ : state) {
    std::vector<TradeOrder> copy = list;
    benchmark::DoNotOptimize(copy.data());
  }
}
BENCHMARK(BM_CopyOnly)->Unit(benchmark::kMicrosecond);

void BM_Refilter(benchmark::State& state) {
  const auto list = orders();
  for (auto _ : state) {
    std::vector<providers::StockSelectModel> entries;
    entries.reserve(list.size());
    for (const TradeOrder& o : list) entries.push_back({o.stockCode, o.stockName});
    auto choices = TradeOrderViewModel::stockChoices(entries);
    auto all = TradeOrderViewModel::filtered(list, std::nullopt, OrderFilterStatus::all, OrderDirect::all);
    auto open = TradeOrderViewModel::filtered(list, QStringLiteral("00007"), OrderFilterStatus::preFinish, OrderDirect::buy);
    benchmark::DoNotOptimize(choices.data());
    benchmark::DoNotOptimize(all.data());
    benchmark::DoNotOptimize(open.data());
  }
}
BENCHMARK(BM_Refilter)->Unit(benchmark::kMicrosecond);

// The texts of the rows on screen, as the painted table asks for them.
void BM_VisibleCells(benchmark::State& state) {
  l10n::L10n::load(QStringLiteral("zh_CN"));
  const auto list = orders();
  using namespace module::tables::OrderCells;
  for (auto _ : state) {
    for (int r = 0; r < 30; ++r) {
      const TradeOrder& o = list[std::size_t(r)];
      benchmark::DoNotOptimize(priceText(o, o.orderPrice));
      benchmark::DoNotOptimize(quantityText(o.orderQty));
      benchmark::DoNotOptimize(orderAmountText(o));
      benchmark::DoNotOptimize(quantityText(o.filledQty));
      benchmark::DoNotOptimize(averagePriceText(o.averagePrice));
      benchmark::DoNotOptimize(turnoverText(o.netAmount));
      benchmark::DoNotOptimize(orderTypeText(o));
      benchmark::DoNotOptimize(formatSpecDate(o.dateTime));
      benchmark::DoNotOptimize(isChangeable(o));
    }
  }
}
BENCHMARK(BM_VisibleCells)->Unit(benchmark::kMicrosecond);

}  // namespace

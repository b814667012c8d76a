// The compact order and position tables: building 1,000 order rows and 500
// position rows (target ≤ 3 ms each, valuation included), a repaint after one
// row's data changed (≤ 1 ms, one row repainted), the status look-up
// (≤ 100 ns, no allocation) and the shown order price (≤ 1 µs).
#include "app/module/utils/tables/fund_trade_order_list/fund_order_helper.h"
#include "app/module/utils/trade/table/order_data_builder.h"
#include "app/module/utils/trade/table/position_data_builder.h"
#include "app/module/utils/trade/table/trade_list.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/cache/cache_manager.h"
#include "app_theme/app_theme.h"

#include "allocation_counter.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;
using namespace qorvi::module;

QString symbolOf(int i) { return QStringLiteral("%1.HK").arg(i % 400 + 1, 5, 10, QLatin1Char('0')); }

std::vector<providers::TradeOrder> orders(int count) {
  std::vector<providers::TradeOrder> out;
  for (int i = 0; i < count; ++i) {
    providers::TradeOrder o;
    o.orderId = QString::number(i);
    o.stockCode = symbolOf(i);
    o.stockName = QStringLiteral("腾讯控股");
    o.orderType = i % 5 ? QStringLiteral("E") : QStringLiteral("O");
    o.orderPrice = 300.2 + i % 17;
    o.orderQty = 1000;
    o.orderSide = i % 2 ? QStringLiteral("Buy") : QStringLiteral("Sell");
    o.clientOrderStatus = i % 3 ? QStringLiteral("UNDER_LISTING") : QStringLiteral("partially_filled");
    o.amendOrCancelOrder = QStringLiteral("1");
    out.push_back(std::move(o));
  }
  return out;
}

std::vector<providers::TradePosition> positions(int count) {
  std::vector<providers::TradePosition> out;
  for (int i = 0; i < count; ++i) {
    providers::TradePosition p;
    p.stockCode = symbolOf(i);
    p.stockName = QStringLiteral("腾讯控股");
    p.totalQty = 1000 + i;
    p.tradeQty = 500;
    p.avgPrice = 280.5;
    p.close = 300.2;
    p.mktValue = 300200;
    p.profitRatio = 7.02;
    p.todayProfitRatio = -0.5;
    p.mktValueRatio = 0.002;
    p.currency = QStringLiteral("HKD");
    out.push_back(std::move(p));
  }
  return out;
}

void warmQuotes() {
  for (int i = 0; i < 400; ++i) {
    auto snapshot = quote::CacheManager::shared().getSnapshot(symbolOf(i).toLower());
    snapshot->last = 301.0 + i % 7;
    snapshot->preClose = 299.0;
  }
}

void BM_OrderStatus(benchmark::State& state) {
  const std::optional<QString> codes[] = {QStringLiteral("UNDER_LISTING"), QStringLiteral("filled"),
                                          QStringLiteral("PARTIALLY_FILLED_CANCEL"), QStringLiteral("REJECT_NEW")};
  std::size_t i = 0;
  const long before = bench::allocationCount();
  for (auto _ : state) {
    benchmark::DoNotOptimize(tables::OrderHelper::orderStatus(codes[i++ & 3]));
  }
  state.counters["allocs/call"] = benchmark::Counter(static_cast<double>(bench::allocationCount() - before),
                                                     benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OrderStatus);

void BM_OrderPriceString(benchmark::State& state) {
  providers::TradeOrder o = orders(1).front();
  o.orderType = QStringLiteral("E");
  for (auto _ : state) benchmark::DoNotOptimize(tables::OrderHelper::orderPriceString(o, nullptr, true));
}
BENCHMARK(BM_OrderPriceString);

void BM_BuildOrderRows(benchmark::State& state) {
  warmQuotes();
  const auto list = orders(1000);
  const theme::AppTheme& theme = theme::AppTheme::instance();
  for (auto _ : state) benchmark::DoNotOptimize(trade::OrderDataBuilder::buildTableData(nullptr, theme, list));
}
BENCHMARK(BM_BuildOrderRows)->Unit(benchmark::kMillisecond);

void BM_BuildPositionRows(benchmark::State& state) {
  warmQuotes();
  const auto list = positions(500);
  const theme::AppTheme& theme = theme::AppTheme::instance();
  for (auto _ : state) benchmark::DoNotOptimize(trade::PositionDataBuilder::buildTableData(nullptr, list, theme));
}
BENCHMARK(BM_BuildPositionRows)->Unit(benchmark::kMillisecond);

// One order's status changes: new rows go in, and the list repaints what
// changed, measured as a render of the table's dirty region.
void BM_RepaintAfterOneRowChanged(benchmark::State& state) {
  const theme::AppTheme& theme = theme::AppTheme::instance();
  auto list = orders(1000);
  trade::TradeList view({.tableData = trade::OrderDataBuilder::buildTableData(nullptr, theme, list),
                         .actions = trade::OrderDataBuilder::buildActionList(theme),
                         .orderList = list});
  view.resize(800, view.sizeHint().height());
  trade::SmallTable* table = view.table();
  QImage canvas(800, 60, QImage::Format_ARGB32_Premultiplied);
  int flip = 0;
  for (auto _ : state) {
    state.PauseTiming();
    list[500].clientOrderStatus = (++flip & 1) ? QStringLiteral("FILLED") : QStringLiteral("UNDER_LISTING");
    trade::TradeList::Params next{.tableData = trade::OrderDataBuilder::buildTableData(nullptr, theme, list),
                                  .orderList = list};
    state.ResumeTiming();
    view.setParams(std::move(next));
    // The changed row alone: what the dirty region holds.
    const QRect row = QRectF(0, table->rowTop(500), 800, table->rowHeight(500)).toAlignedRect();
    QPainter painter(&canvas);
    table->render(&painter, QPoint(), QRegion(row));
  }
}
BENCHMARK(BM_RepaintAfterOneRowChanged)->Unit(benchmark::kMicrosecond);

}  // namespace

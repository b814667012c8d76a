// A page of 100 fund orders as the fund state answers it: read from the
// answer's JSON, applied to the fund order table and shown (the table's
// rebuild and a paint of its page), beside a paint of the page unchanged as
// the baseline.
#include "app/module/utils/tables/fund_trade_order_list/fund_trade_order_view_model.h"
#include "app/module/utils/tables/table/kept_text.h"
#include "app/module/utils/tables/table/rank_list.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/table/grid_view.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;
using module::tables::RankList;
using module::tables::FundTradeOrderViewModel;
using providers::FundTradeOrder;

constexpr int kPage = 100;

Json pageJson() {
  static const char* const statuses[] = {"Accepting", "Accepted", "Confirmed", "Settling", "SettleSuccess",
                                         "Cancelling", "Cancel",   "Reject",    "Foo"};
  Json out = Json::array();
  for (int i = 0; i < kPage; ++i) {
    const bool purchase = i % 3 != 1;
    out.push_back(Json{{"accountNo", "80000001"},
                       {"ccy", i % 2 ? "USD" : "HKD"},
                       {"isin", QStringLiteral("HK%1").arg(i % 40, 10, 10, QLatin1Char('0')).toStdString()},
                       {"orderSide", purchase ? "STR" : "REDMF"},
                       {"orderTime", "2024/03/05 09:01:02"},
                       {"orderQty", purchase ? 0.0 : 1500.25},
                       {"netAmount", purchase ? 10000.5 : 0.0},
                       {"productName", "晨星亚洲收益基金"},
                       {"serialNo", "F" + std::to_string(10000 + i)},
                       {"orderStatus", statuses[i % 9]},
                       {"feePrice", 150.0075},
                       {"feeRate", 0.015}});
  }
  return out;
}

std::vector<FundTradeOrder> parse(const Json& page) {
  std::vector<FundTradeOrder> out;
  out.reserve(page.size());
  for (const Json& o : page) out.push_back(FundTradeOrder::fromJson(o));
  return out;
}

// The card's table as the fund order card configures it (the card around it
// adds bars that do not change with a page).
struct Page {
  explicit Page(bool shown = true)
      : vm(std::nullopt),
        table(&vm, RankList::Options{.needBorderRight = true, .isSupportHotKey = true, .subscribeVisibleRows = false}) {
    l10n::L10n::load(QStringLiteral("zh_CN"));
    vm.init();
    table.resize(1400, 560);
    if (shown) table.show();
    QCoreApplication::processEvents();
  }
  // The window's frame: the rows on screen painted into its backing store.
  void paint() { table.view()->viewport()->repaint(); }
  FundTradeOrderViewModel vm;
  RankList table;
};

void BM_ReadPage(benchmark::State& state) {
  const Json page = pageJson();
  for (auto _ : state) benchmark::DoNotOptimize(parse(page).data());
}
BENCHMARK(BM_ReadPage)->Unit(benchmark::kMicrosecond);

// The baseline: the page painted again with nothing new.
void BM_PaintUnchanged(benchmark::State& state) {
  Page page;
  page.vm.showPage(parse(pageJson()), providers::ListLoadStatus::canLoadMore, 1, false);
  QCoreApplication::processEvents();
  for (int i = 0; i < 3; ++i) page.paint();
  for (auto _ : state) page.paint();
}
BENCHMARK(BM_PaintUnchanged)->Unit(benchmark::kMicrosecond);

// Read, applied and rebuilt, with the cells of the 20 rows on screen made as
// the table asks for them, but not painted.
void BM_ApplyPageAndCells(benchmark::State& state) {
  Page page(false);
  const Json json = pageJson();
  for (auto _ : state) {
    page.vm.showPage(parse(json), providers::ListLoadStatus::canLoadMore, 1, false);
    QCoreApplication::processEvents();
    for (int r = 0; r < 20; ++r) {
      for (int c = 0; c < page.vm.columnCount(); ++c) benchmark::DoNotOptimize(page.vm.getItemData(&page.table, c, r));
    }
  }
}
BENCHMARK(BM_ApplyPageAndCells)->Unit(benchmark::kMicrosecond);

// Read, applied, rebuilt and painted: what a page costs the UI thread.
// The window paints its frame in the same turn (the rows were marked dirty).
[[gnu::noinline]] void showOnce(Page& page, const Json& json) {
  page.vm.showPage(parse(json), providers::ListLoadStatus::canLoadMore, 1, false);
  QCoreApplication::processEvents();
}

void BM_ApplyAndShowPage(benchmark::State& state) {
  Page page;
  const Json json = pageJson();
  // The fonts and the glyph caches are warm in a running window.
  for (int i = 0; i < 3; ++i) showOnce(page, json);
  for (auto _ : state) showOnce(page, json);
}
BENCHMARK(BM_ApplyAndShowPage)->Unit(benchmark::kMicrosecond);

// The same-run baseline of the kept texts: status and button texts laid out
// on every paint.
void BM_ApplyAndShowPageTextsUnkept(benchmark::State& state) {
  module::tables::setKeepTexts(false);
  Page page;
  const Json json = pageJson();
  for (int i = 0; i < 3; ++i) showOnce(page, json);
  for (auto _ : state) showOnce(page, json);
  module::tables::setKeepTexts(true);
}
BENCHMARK(BM_ApplyAndShowPageTextsUnkept)->Unit(benchmark::kMicrosecond);

}  // namespace

// 1,000 positions of the stock position table: the rebuild of every row
// (figures from the position calculator over cached quotes, the tab and the
// stock filters) and the sort by name, with the pinyin keys made once per row
// beside the same sort converting both names at every comparison.
#include "app/core/utils/pinyin.h"
#include "app/module/utils/tables/trade_position_list/trade_position_view_model.h"
#include "app/providers/trade_manager.h"

#include <QHash>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;
using module::tables::PositionSortHelper;
using module::tables::RankSortInfo;
using module::tables::RankSortType;
using module::tables::TradePositionModel;
using module::tables::TradePositionViewModel;

constexpr int kRows = 1000;

QString nameOf(int i) {
  static const char16_t* const heads[] = {u"腾讯", u"中国", u"招商", u"平安", u"长城", u"华夏", u"比亚迪", u"小米",
                                          u"美团", u"阿里", u"汇丰", u"重庆", u"贵州", u"宁德", u"舜宇", u"农夫"};
  static const char16_t* const tails[] = {u"控股", u"银行", u"汽车", u"集团", u"科技", u"医药", u"能源", u"地产",
                                          u"证券", u"保险", u"电子", u"食品"};
  return QString::fromUtf16(heads[i % 16]) + QString::fromUtf16(tails[(i / 16) % 12]) + QString::number(i % 7);
}

std::vector<providers::TradePosition> positions() {
  static const char* const groups[] = {"HKD", "USD", "CNY", "OTHER"};
  std::vector<providers::TradePosition> out;
  for (int i = 0; i < kRows; ++i) {
    providers::TradePosition p;
    p.stockCode = QStringLiteral("%1.HK").arg(i + 1, 5, 10, QLatin1Char('0'));
    p.stockName = nameOf(i);
    p.assetCode = QString::fromLatin1(groups[i % 4]);
    p.totalQty = 100 + i;
    p.preQty = p.totalQty;
    p.avgPrice = 10 + i * 0.01;
    p.currency = QStringLiteral("HKD");
    p.mktValueRatio = 1.0 / kRows;
    out.push_back(p);
  }
  return out;
}

// Every security quoted: the calculator computes all figures.
void installQuotes() {
  static QHash<QString, providers::ValuationQuote> quotes = [] {
    QHash<QString, providers::ValuationQuote> q;
    for (int i = 0; i < kRows; ++i) {
      providers::ValuationQuote v;
      v.hasSnapshot = true;
      v.last = 11 + i * 0.01;
      v.preClose = 10.5 + i * 0.01;
      v.name = nameOf(i);
      v.displayName = *v.name;
      q.insert(QStringLiteral("%1.hk").arg(i + 1, 5, 10, QLatin1Char('0')), v);
    }
    return q;
  }();
  providers::setValuationQuoteLookup([](const QString& symbol, QWidget*, bool) {
    return quotes.value(symbol.toLower());
  });
  providers::TradeManager::shared().setQuoteMode(true);
}

void BM_PositionRebuild(benchmark::State& state) {
  installQuotes();
  const auto list = TradePositionViewModel::inCodeOrder(positions());
  providers::TradeManager& trade = providers::TradeManager::shared();
  const RankSortInfo none{QStringLiteral("mktValueRatio"), RankSortType::NONE};
  for (auto _ : state) {
    // The "all" tab, then the Hong Kong tab with a stock chosen.
    auto all = TradePositionViewModel::makePositions(list, core::TabBarType::all, trade);
    auto shown = TradePositionViewModel::shownRows(all, std::nullopt, none);
    auto hk = TradePositionViewModel::makePositions(list, core::TabBarType::hkStocks, trade);
    auto one = TradePositionViewModel::shownRows(hk, QStringLiteral("00005.hk"), none);
    benchmark::DoNotOptimize(shown.data());
    benchmark::DoNotOptimize(one.data());
  }
  state.counters["rows"] = kRows;
  state.SetLabel("target: 1,000 rows (all tab, then a tab and a stock) <= 3 ms");
}
BENCHMARK(BM_PositionRebuild)->Unit(benchmark::kMillisecond);

std::vector<TradePositionModel> rowsWithNames() {
  installQuotes();
  return TradePositionViewModel::makePositions(positions(), core::TabBarType::all, providers::TradeManager::shared());
}

void BM_SortByNameKeysOncePerRow(benchmark::State& state) {
  const auto rows = rowsWithNames();
  // The table makes each row's key once, on the rows it holds.
  for (const auto& row : rows) (void)row.nameSortKey();
  for (auto _ : state) {
    auto sorted = rows;
    PositionSortHelper::sort(sorted, QStringLiteral("name"), PositionSortHelper::Direction::ascending);
    benchmark::DoNotOptimize(sorted.data());
  }
  state.SetLabel("target <= 2 ms for 1,000 rows (the copy of the rows included)");
}
BENCHMARK(BM_SortByNameKeysOncePerRow)->Unit(benchmark::kMillisecond);

// The same order, converting both names to their short pinyin at every
// comparison.
void BM_SortByNameConvertingEachComparison(benchmark::State& state) {
  const auto rows = rowsWithNames();
  for (auto _ : state) {
    auto sorted = rows;
    std::stable_sort(sorted.begin(), sorted.end(), [](const TradePositionModel& a, const TradePositionModel& b) {
      if (!a.name() || !b.name()) return bool(a.name()) && !b.name();
      return core::pinyinSortKey(*a.name()) < core::pinyinSortKey(*b.name());
    });
    benchmark::DoNotOptimize(sorted.data());
  }
  state.SetLabel("for comparison: keys made per comparison");
}
BENCHMARK(BM_SortByNameConvertingEachComparison)->Unit(benchmark::kMillisecond);

}  // namespace

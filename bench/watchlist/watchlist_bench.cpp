// The watchlist's main-thread costs on a 500-entry list over the five system
// groups and three custom groups (network excluded): one add and one removal,
// each a whole transaction with its single notification, share scheduling and
// disk write scheduling; containAsset and hasPosition as a painted row asks
// them; and sorting 500 quote rows on the change rate with the automatic
// market order, and 500 fund rows on the one-year return.
#include "app/module/utils/watchlist/manager/watchlist_manager.h"
#include "app/module/utils/watchlist/utils/watch_stocks_sort_helper.h"
#include "error_guard/error_guard.h"
#include "json/json.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <random>

namespace {

using namespace qorvi;
using namespace qorvi::module::watchlist;

WatchlistData bigList() {
  WatchlistData d = WatchlistData::defaults();
  d.isDefault = false;
  QStringList all, hk, us, a, funds;
  for (int i = 0; i < 200; ++i) hk.append(QStringLiteral("%1.hk").arg(i, 5, 10, QLatin1Char('0')));
  for (int i = 0; i < 150; ++i) us.append(QStringLiteral("U%1.us").arg(i));
  for (int i = 0; i < 100; ++i) a.append(QStringLiteral("%1.sh").arg(600000 + i));
  for (int i = 0; i < 50; ++i) funds.append(QStringLiteral("HK%1.hkd").arg(i, 10, 10, QLatin1Char('0')));
  all << hk << us << a;
  const auto set = [&d](int id, const QStringList& assets) {
    for (auto& g : d.groups) {
      if (g.groupId == id) g = g.copyWith(assets, static_cast<int>(assets.size()));
    }
  };
  set(1, all);
  set(2, hk);
  set(3, us);
  set(4, a);
  set(5, funds);
  WatchlistGroup positions;
  positions.groupId = kPositionGroupId;
  positions.groupType = GroupType::system;
  positions.groupAsset = GroupAssetInfoEnum::stock;
  positions.assets = hk.mid(0, 30);
  d.groups.push_back(positions);
  for (int c = 0; c < 3; ++c) {
    WatchlistGroup g;
    g.groupId = 100 + c;
    g.storedName = QStringLiteral("C%1").arg(c);
    g.groupAsset = GroupAssetInfoEnum::stock;
    g.assets = all.mid(c * 60, 60);
    g.count = static_cast<int>(g.assets.size());
    d.groups.push_back(g);
  }
  return d;
}

WatchlistManager& loaded() {
  // The main window's manager: it shares, writes the disk copy and tells the sub-windows.
  ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
  WatchlistManager& m = WatchlistManager::shared();
  m.resetForTesting();
  m.updateGroups(bigList().groups);
  QCoreApplication::processEvents();
  return m;
}

void BM_AddOneThenRemoveIt(benchmark::State& state) {
  WatchlistManager& m = loaded();
  const std::vector<WatchlistGroup> custom{*m.lookupGroup(100)};
  for (auto _ : state) {
    m.addAssetsToGroups(custom, {QStringLiteral("09999.hk")});
    m.removeAssetsFromGroup({QStringLiteral("09999.hk")}, std::nullopt, true);
    state.PauseTiming();
    QCoreApplication::processEvents();  // the scheduled share and disk write
    state.ResumeTiming();
  }
  state.SetLabel("one add + one removal per iteration");
}
BENCHMARK(BM_AddOneThenRemoveIt)->Unit(benchmark::kMicrosecond);

// A batch add of 100 ids to the defaults and a custom group, then one loop
// turn: the sub-windows hear "watchlist_manager_updated" once for all of it.
void BM_BatchAdd100EventsPerTurn(benchmark::State& state) {
  WatchlistManager& m = loaded();
  const std::vector<WatchlistGroup> custom{*m.lookupGroup(100)};
  QStringList ids;
  for (int i = 0; i < 100; ++i) ids.append(QStringLiteral("%1.hk").arg(20000 + i, 5, 10, QLatin1Char('0')));
  double events = 0;
  for (auto _ : state) {
    const quint64 before = m.updatedEventsPosted();
    m.addAssetsToGroups(custom, ids);
    QCoreApplication::processEvents();
    events = static_cast<double>(m.updatedEventsPosted() - before);
    state.PauseTiming();
    m.removeAssetsFromGroup(ids, std::nullopt, true);
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["events_per_turn"] = events;
}
BENCHMARK(BM_BatchAdd100EventsPerTurn)->Unit(benchmark::kMicrosecond);

void BM_ContainAsset(benchmark::State& state) {
  WatchlistManager& m = loaded();
  const QString hit = QStringLiteral("00150.hk");
  const QString miss = QStringLiteral("09999.HK");
  bool any = false;
  for (auto _ : state) {
    any ^= m.containAsset(hit);
    any ^= m.containAsset(miss);
  }
  benchmark::DoNotOptimize(any);
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_ContainAsset);

void BM_HasPosition(benchmark::State& state) {
  WatchlistManager& m = loaded();
  const QString hit = QStringLiteral("00010.hk");
  bool any = false;
  for (auto _ : state) any ^= m.hasPosition(hit);
  benchmark::DoNotOptimize(any);
}
BENCHMARK(BM_HasPosition);

std::vector<quote::QuoteModelPtr> quoteRows() {
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> rate(-10, 10);
  std::vector<quote::QuoteModelPtr> rows;
  const char* markets[] = {"hk", "us", "sh", "sz"};
  for (int i = 0; i < 500; ++i) {
    const QString symbol = QStringLiteral("%1.%2").arg(i).arg(QLatin1String(markets[i % 4]));
    auto m = std::make_shared<quote::QuoteModel>(symbol, symbol);
    m->snapshot = std::make_shared<quote::SnapshotModel>();
    m->snapshot->symbol = symbol;
    m->snapshot->name = symbol;
    if (i % 17 != 0) m->snapshot->changeRate = rate(rng);
    rows.push_back(m);
  }
  return rows;
}

void BM_SortStock500ChangeRateAutomatic(benchmark::State& state) {
  const auto rows = quoteRows();
  const WatchStocksSortInfo info{core::SortKey::ChangeRate, table::ColumnSortType::DESC, true};
  for (auto _ : state) {
    state.PauseTiming();
    auto copy = rows;
    state.ResumeTiming();
    WatchStocksSortHelper::sortStock(copy, true, info);
    benchmark::DoNotOptimize(copy.data());
  }
}
BENCHMARK(BM_SortStock500ChangeRateAutomatic)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SortFund500Return1Yr(benchmark::State& state) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> ret(-30, 30);
  std::vector<quote::FundModelPtr> rows;
  for (int i = 0; i < 500; ++i) {
    auto f = std::make_shared<quote::FundModel>();
    f->isin = QStringLiteral("F%1").arg(i);
    f->fundName = f->isin;
    if (i % 13 != 0) f->return1Yr = ret(rng);
    rows.push_back(f);
  }
  const WatchStocksSortInfo info{core::SortKey::Return1Yr, table::ColumnSortType::DESC, true};
  for (auto _ : state) {
    state.PauseTiming();
    auto copy = rows;
    state.ResumeTiming();
    WatchStocksSortHelper::sortFund(copy, info);
    benchmark::DoNotOptimize(copy.data());
  }
}
BENCHMARK(BM_SortFund500Return1Yr)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The share of the 500-entry watchlist as it crosses to a sub-window, taken
// apart from the channel: the main window's state written as text, read back
// and applied by another window's copy (which decodes every group). Compare
// with BM_RawStateText200KB: the same text round trip of a 200 KB state that
// carries nothing to decode.
void BM_ShareWatchlistToACopy(benchmark::State& state) {
  WatchlistManager& m = loaded();
  WatchlistManager copy;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const QByteArray text = json::toBytes(m.sharedData());
    bytes = static_cast<std::size_t>(text.size());
    const std::optional<Json> read = json::parse(QByteArrayView(text));
    copy.onDataShared(*read);
    benchmark::DoNotOptimize(copy.data().groups.size());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ShareWatchlistToACopy)->Unit(benchmark::kMicrosecond);

void BM_RawStateText200KB(benchmark::State& state) {
  Json blob = Json::object();
  Json rows = Json::array();
  while (json::toBytes(rows).size() < 200 * 1024) {
    for (int i = 0; i < 500; ++i) rows.push_back(Json{{"k", "0123456789abcdef"}, {"v", rows.size()}});
  }
  blob["rows"] = rows;
  for (auto _ : state) {
    const QByteArray text = json::toBytes(blob);
    const std::optional<Json> read = json::parse(QByteArrayView(text));
    benchmark::DoNotOptimize(read->size());
  }
}
BENCHMARK(BM_RawStateText200KB)->Unit(benchmark::kMicrosecond);

}  // namespace

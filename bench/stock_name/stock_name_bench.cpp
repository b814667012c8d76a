// StockNameUtil::displayName runs per table cell: a hit in the broker's name
// table must stay within 300 ns and allocate nothing when the code is
// lower-case already. Also measured: an upper-case code (one lower-cased
// copy), a miss that falls to the pre-loaded names, and listen = false.
#include "allocation_counter.h"
#include "app/providers/l10n/asset_name_provider.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/l10n/stock_name_util.h"
#include "state/provider_scope.h"

#include <QWidget>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

using namespace qorvi;

constexpr int kNames = 5000;

QString codeOf(int i) { return QStringLiteral("%1.hk").arg(i, 5, 10, QLatin1Char('0')); }

// A table widget under a scope that offers a provider holding kNames names.
struct Table {
  l10n::AssetNameProvider names;
  QWidget root;
  QWidget* table = nullptr;
  std::vector<QString> codes;

  Table() {
    Json layer = Json::object();
    for (int i = 0; i < kNames; ++i) {
      const std::string code = codeOf(i).toStdString();
      layer[code] = Json{{"code", code}, {"hans", "名称" + code}, {"hant", "名稱" + code}, {"type", "1"}, {"us", code}};
    }
    names.onDataShared(Json{{"persistence_layer", layer}});
    state::ProviderScope::of(&root).provide(&names);
    // A few levels below the scope, as a table sits in a page.
    QWidget* parent = &root;
    for (int depth = 0; depth < 4; ++depth) parent = new QWidget(parent);
    table = parent;
    for (int i = 0; i < 64; ++i) codes.push_back(codeOf(i * 71 % kNames));
  }
};

template <class Code>
void run(benchmark::State& state, bool listen, Code code) {
  Table t;
  l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhHK());
  std::size_t i = 0;
  // The first call of a widget starts its listening; cells after it reuse it.
  (void)l10n::StockNameUtil::displayName(code(t, 0), t.table, listen);
  const long before = bench::allocationCount();
  for (auto _ : state) {
    std::optional<QString> name = l10n::StockNameUtil::displayName(code(t, i++), t.table, listen);
    benchmark::DoNotOptimize(name);
  }
  state.counters["allocs/call"] = benchmark::Counter(static_cast<double>(bench::allocationCount() - before),
                                                     benchmark::Counter::kAvgIterations);
}

void BM_HitLowerCase(benchmark::State& s) {
  run(s, true, [](Table& t, std::size_t i) -> const QString& { return t.codes[i % t.codes.size()]; });
}
void BM_HitLowerCaseNoListen(benchmark::State& s) {
  run(s, false, [](Table& t, std::size_t i) -> const QString& { return t.codes[i % t.codes.size()]; });
}
void BM_HitUpperCase(benchmark::State& s) {
  std::vector<QString> upper;
  run(s, true, [&upper](Table& t, std::size_t i) -> const QString& {
    if (upper.empty()) {
      for (const QString& c : t.codes) upper.push_back(c.toUpper());
    }
    return upper[i % upper.size()];
  });
}
void BM_MissToPreloaded(benchmark::State& s) {
  const QString code = QStringLiteral("03056.hk");
  run(s, true, [&code](Table&, std::size_t) -> const QString& { return code; });
}

BENCHMARK(BM_HitLowerCase);
BENCHMARK(BM_HitLowerCaseNoListen);
BENCHMARK(BM_HitUpperCase);
BENCHMARK(BM_MissToPreloaded);

}  // namespace

// Accessor lookups are read from paint loops: one array read, no allocation.
#include "app/providers/l10n/intl/message_lookup.h"
#include "app/providers/l10n/l10n.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

using namespace qorvi::l10n;

static void BM_PlainAccessor(benchmark::State& state) {
  L10n::load(QStringLiteral("zh_HK"));
  const L10n l;
  for (auto _ : state) {
    const QString& t = l.quotes_table_header_price();
    benchmark::DoNotOptimize(t.constData());
  }
}
BENCHMARK(BM_PlainAccessor);

static void BM_PlainAccessorFallback(benchmark::State& state) {
  L10n::load(QStringLiteral("zh_HK"));
  const L10n l;
  for (auto _ : state) {
    const QString& t = l.quotes_profile_info_no_more_data();
    benchmark::DoNotOptimize(t.constData());
  }
}
BENCHMARK(BM_PlainAccessorFallback);

static void BM_ParameterisedFormat(benchmark::State& state) {
  L10n::load(QStringLiteral("zh_CN"));
  const L10n l;
  const QString lead = QStringLiteral("腾讯控股(00700)");
  for (auto _ : state) {
    QString t = l.tradePage_tips_content_min_price_unit(lead, 0.2, 350.0);
    benchmark::DoNotOptimize(t.constData());
  }
}
BENCHMARK(BM_ParameterisedFormat);

static void BM_LocaleSwitch(benchmark::State& state) {
  bool hk = false;
  for (auto _ : state) {
    L10n::load(hk ? QStringLiteral("zh_HK") : QStringLiteral("zh_CN"));
    hk = !hk;
  }
}
BENCHMARK(BM_LocaleSwitch);

// First load of a complete catalogue, as a sub-window does when it opens:
// the lookup built from the generated table (defaults already resolved).
static void BM_FirstLoad(benchmark::State& state, const qorvi::l10n::gen::CatalogueData* data) {
  benchmark::DoNotOptimize(MessageLookup::defaultTexts().data());
  for (auto _ : state) {
    MessageLookup lookup(*data);
    benchmark::DoNotOptimize(lookup.resolvedTexts());
  }
  state.counters["entries"] = static_cast<double>(data->count);
}
BENCHMARK_CAPTURE(BM_FirstLoad, zh_CN, &gen::kCatalogue_zh_CN)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FirstLoad, zh_HK, &gen::kCatalogue_zh_HK)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FirstLoad, en_US, &gen::kCatalogue_en_US)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

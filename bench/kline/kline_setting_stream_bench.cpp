// The stored chart settings as every chart and pad of a window follows them.
// Budgets: a write reaching 20 listeners of the settings stream (10 charts,
// 10 pads) ≤ 100 µs, before any of them rebuilds (the file write itself is
// queued to the store's thread); `toJson` + `fromJson` of a full record
// ≤ 20 µs, and the same through the stored text.
#include "app/core/profile/kline_setting_preference.h"
#include "storage/preferences.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;
using namespace qorvi::profile;
using CI = ChartIndex;

KLineSettingModel fullRecord() {
  return KLineSettingModel({.views = std::vector<KLineView>{KLineView::currentPrice, KLineView::lowAndHigh},
                            .restoration = Restoration::pre,
                            .lineType = LineType::outlet,
                            .kLineType = KLineType::dayKLine,
                            .lastPeriodKLineType = KLineType::dayKLine,
                            .landscapeDefaultKLineType = KLineType::minute60,
                            .timeSharingIndices = std::vector<CI>{CI::amount, CI::kdj, CI::macd},
                            .kLineMainIndices = std::vector<CI>{CI::boll},
                            .kLineSecondaryIndices = std::vector<CI>{CI::amount, CI::macd, CI::rsi, CI::obv},
                            .crossLine = std::vector<CrossLine>{CrossLine::followGesture}});
}

void BM_WriteReachesTwentyListeners(benchmark::State& state) {
  QTemporaryDir dir;
  auto prefs = storage::Preferences::open(dir.filePath(QStringLiteral("prefs.db"))).value();
  KLineSettingPreference pref(prefs);
  std::vector<int> delivered(20, 0);
  std::vector<streams::Subscription> listeners;
  for (int i = 0; i < 20; ++i) {
    listeners.push_back(pref.stream().listen([&delivered, i](const KLineSettingModel& m) {
      delivered[size_t(i)] += static_cast<int>(m.kLineSecondaryIndices.size());
    }));
  }
  const KLineSettingModel a = fullRecord();
  const KLineSettingModel b = a.copyWith({.lineType = LineType::filled});
  bool flip = false;
  for (auto _ : state) {
    pref.setValue((flip = !flip) ? b : a);
    benchmark::DoNotOptimize(delivered.data());
  }
  prefs->flush();
  state.counters["deliveries/write"] =
      benchmark::Counter(double(delivered[0]) / 4 * 20, benchmark::Counter::kAvgIterations);
}
// Each write also queues one file write: a bounded run keeps the final flush short.
BENCHMARK(BM_WriteReachesTwentyListeners)->Unit(benchmark::kMicrosecond)->Iterations(5000);

void BM_JsonRoundTrip(benchmark::State& state) {
  const KLineSettingModel record = fullRecord();
  for (auto _ : state) {
    auto back = KLineSettingModel::fromJson(record.toJson());
    benchmark::DoNotOptimize(back);
  }
}
BENCHMARK(BM_JsonRoundTrip)->Unit(benchmark::kMicrosecond);

void BM_StoredTextRoundTrip(benchmark::State& state) {
  const KLineSettingModel record = fullRecord();
  for (auto _ : state) {
    auto back = KLineSettingModel::fromJsonText(json::toQString(record.toJson()));
    benchmark::DoNotOptimize(back);
  }
}
BENCHMARK(BM_StoredTextRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace

// The K-line section's bar and settings fan-out. Budgets: the period bar laid
// out again for a new width ≤ 0.3 ms (the counter "layouts/resize" reads 1);
// a stored settings change reaching ten sections rebuilds each section's bar
// and pads exactly once (the counter "rebuilds/section" reads 1).
#include "app/core/profile/kline_setting_preference.h"
#include "app/module/utils/kline/kline.h"
#include "app/module/utils/kline/kline_switch.h"
#include "app/providers/l10n/l10n_provider.h"
#include "hot_keys/hot_keys_manager.h"
#include "storage/preferences.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;
using namespace qorvi::module::kline;
using profile::KLineSettingModel;
using profile::KLineSettingPreference;
using profile::KLineType;

class NoNative final : public hot_keys::HotKeysPlatform {
public:
  QCoro::Task<hot_keys::HotKeysChannelResult> register_(hot_keys::HotKey) override {
    co_return hot_keys::HotKeysChannelResult{true, {}};
  }
  QCoro::Task<hot_keys::HotKeysChannelResult> unregister(QString) override {
    co_return hot_keys::HotKeysChannelResult{true, {}};
  }
};

NoNative& platform() {
  static NoNative p;
  static const bool installed = [] {
    hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(p));
    return true;
  }();
  (void)installed;
  return p;
}

void BM_SwitchRelayoutOnWidthChange(benchmark::State& state) {
  (void)platform();
  KLineSwitch::Inputs in;
  in.currentType = KLineType::minute60;
  in.hasPhase = true;
  in.showScaleButtons = true;
  in.restorationHotKeyEnabled = true;
  KLineSwitch bar(in);
  bar.resize(700, 32);
  // Shown: a resize then lays the bar out at once.
  bar.show();
  const int passes = bar.layoutPasses();
  bool wide = false;
  for (auto _ : state) {
    bar.resize((wide = !wide) ? 560 : 760, 32);
    benchmark::DoNotOptimize(bar.elements().data());
  }
  state.counters["layouts/resize"] =
      benchmark::Counter(double(bar.layoutPasses() - passes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SwitchRelayoutOnWidthChange)->Unit(benchmark::kMicrosecond);

void BM_SettingsChangeReachesTenSections(benchmark::State& state) {
  (void)platform();
  QTemporaryDir dir;
  auto prefs = storage::Preferences::open(dir.filePath(QStringLiteral("prefs.db"))).value();
  KLineSettingPreference::attach(prefs);
  std::vector<std::unique_ptr<KLine>> sections;
  for (int i = 0; i < 10; ++i) {
    sections.push_back(std::make_unique<KLine>(QStringLiteral("00700.hk"), core::MarketType::hk,
                                               core::AssetTargetType::stock, KLine::Options{.hotKeyEnable = true}));
    sections.back()->resize(800, 460);
  }
  const KLineSettingModel a = KLineSettingModel({.kLineType = KLineType::dayKLine});
  const KLineSettingModel b = a.copyWith({.kLineType = KLineType::weekKLine});
  KLineSettingPreference::shared()->setValue(a);
  int before = 0;
  for (const auto& s : sections) before += s->rebuilds();
  bool flip = false;
  std::int64_t writes = 0;
  for (auto _ : state) {
    KLineSettingPreference::shared()->setValue((flip = !flip) ? b : a);
    ++writes;
  }
  int after = 0;
  for (const auto& s : sections) after += s->rebuilds();
  state.counters["rebuilds/section"] = double(after - before) / double(writes) / double(sections.size());
  sections.clear();
  prefs->flush();
  KLineSettingPreference::detach();
}
BENCHMARK(BM_SettingsChangeReachesTenSections)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace

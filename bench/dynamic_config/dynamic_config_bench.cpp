// Remote configuration on the start-up path and on every user event:
// applying the server's four-item set (the 26-entry function list included)
// must stay under 1 ms, reloading the four items from the cache under 2 ms.
#include "app/config/deployment_settings.h"
#include "app/providers/dynamic_config/config_new/default_configs.h"
#include "dynamic_config/all_function_processor.h"
#include "dynamic_config/dynamic_config_manager.h"
#include "dynamic_config/markdown_processor.h"
#include "dynamic_config/switch_processor.h"
#include "storage/store.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;
namespace dc = qorvi::dynamic_config;

Json record(const char* code, const Json& content) {
  return Json{{"configCode", code}, {"platform", 4}, {"defaultConfigContent", json::dump(content)}};
}

struct Fixture {
  Fixture() {
    store = *storage::Store::open(dir.filePath(QStringLiteral("cache.db")), storage::Store::Options{.cache = true});
    const Json sw = providers::defaultSwitchConfig();
    manager.registerProcessors(QStringLiteral("pcFunctions"), std::make_shared<dc::AllFunctionProcessor>(
                                                                  QStringLiteral("pcFunctions"), providers::defaultFunctionList()));
    manager.registerProcessors(
        QStringLiteral("pcContactUsInfo"),
        std::make_shared<dc::MarkDownProcessor>(QStringLiteral("pcContactUsInfo"),
                                                providers::defaultContactUsInfo(config::DeploymentSettings::defaults())));
    manager.registerProcessors(QStringLiteral("pcCaptchaSwitch"),
                               std::make_shared<dc::SwitchProcessor>(QStringLiteral("pcCaptchaSwitch"), sw));
    manager.registerProcessors(QStringLiteral("usTradeAfterTimeSwitch"),
                               std::make_shared<dc::SwitchProcessor>(QStringLiteral("usTradeAfterTimeSwitch"), sw));
    settings.cacheKeyFlag = QStringLiteral("u1");
    settings.appBuildNumber = QStringLiteral("100");
    manager.init(settings, {}, store);
    fullSet = Json{
        {"pcFunctions", record("pcFunctions", providers::defaultFunctionList())},
        {"pcContactUsInfo", record("pcContactUsInfo", providers::defaultContactUsInfo(config::DeploymentSettings::defaults()))},
        {"pcCaptchaSwitch", record("pcCaptchaSwitch", Json{{"status", "1"}})},
        {"usTradeAfterTimeSwitch", record("usTradeAfterTimeSwitch", Json{{"status", 1}})}};
  }
  QTemporaryDir dir;
  std::shared_ptr<storage::Store> store;
  dc::DynamicConfigManager manager;
  dc::DynamicSettings settings;
  Json fullSet;
};

void BM_ProcessFullSet(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f.manager.processConfig(f.fullSet));
  }
}
BENCHMARK(BM_ProcessFullSet)->Unit(benchmark::kMicrosecond);

void BM_UpdateFromCache(benchmark::State& state) {
  Fixture f;
  f.manager.processConfig(f.fullSet);
  for (auto _ : state) {
    f.manager.update(f.settings);
  }
}
BENCHMARK(BM_UpdateFromCache)->Unit(benchmark::kMicrosecond);

}  // namespace

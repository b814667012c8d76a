// The application configuration on the start-up path and on every pushed
// configuration notice: applying a 30 KB answer must stay under 2 ms, loading
// the eight instances back from the preferences under 3 ms.
#include "app/core/storage/app_storage.h"
#include "app/providers/dynamic_config/dynamic_config_manager.h"
#include "async/blocking_wait.h"
#include "storage/preferences.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;

Json cell(int i) {
  const std::string n = std::to_string(i);
  return Json{{"action", "jumpRouter"},
              {"img", "https://static.example.com/app/entrance/icon_" + n + ".png"},
              {"route", "/quotes/route-" + n},
              {"titleCn", "入口" + n},
              {"titleHk", "入口" + n},
              {"titleEn", "Entry " + n},
              {"trackInfo", Json{{"page", "market"}, {"element", "entrance"}, {"key", "entry_" + n}}}};
}

Json grid(int pages, int cells) {
  Json out = Json::array();
  for (int p = 0; p < pages; ++p) {
    Json page = Json::array();
    for (int c = 0; c < cells; ++c) page.push_back(cell(p * cells + c));
    out.push_back(page);
  }
  return out;
}

Json tabs(std::initializer_list<const char*> ids) {
  Json out = Json::array();
  for (const char* id : ids) {
    out.push_back(Json{{"tabId", id}, {"title", id}, {"titleCn", id}, {"titleHk", id}, {"titleUs", id},
                       {"trackInfo", Json{{"page", "detail"}, {"element", "tab"}, {"key", id}}}});
  }
  return out;
}

// About 30 KB of JSON text, every instance filled.
Json answer() {
  Json banners = Json::array();
  Json splash = Json::array();
  for (int i = 0; i < 20; ++i) {
    banners.push_back(Json{{"action", "jumpRouter"}, {"img", "https://static.example.com/ipo/banner_" + std::to_string(i) + ".png"},
                           {"imgDark", "https://static.example.com/ipo/banner_dark_" + std::to_string(i) + ".png"},
                           {"length", 200}, {"route", "/ipo/detail"}, {"title", "IPO banner"}, {"width", 750}});
    splash.push_back(Json{{"operateTime", 1700000000000 + i}, {"width", 1280 + 160 * i}, {"height", 800},
                          {"imgUrl", "https://static.example.com/splash/" + std::to_string(i) + ".png"},
                          {"route", "/main/activity"}, {"duration", 3}});
  }
  return Json{{"hkFastEntranceConfig", grid(4, 8)},
              {"tradeFastEntranceConfig", grid(3, 8)},
              {"hsStockTabsConfig", tabs({"handicap", "finance", "notice", "news", "profiles", "report"})},
              {"ipoCenterTopBannaer", banners},
              {"profileFastEntranceConfig", grid(2, 8)},
              {"splashConfig", splash},
              {"appServiceAgreement", Json{{"content", std::string(2000, 'x')}, {"contentMd", nullptr}}},
              {"hkStockTopListTabsConfigNew", tabs({"changeRate", "fallRate", "amount", "turnoverRate"})},
              {"hsStockHsgtRankListTabsConfigNew", tabs({"netTurnoverIn", "changeRate", "fallRate"})}};
}

struct Fixture {
  Fixture() {
    core::AppStorage::instance().setFolder(dir.path());
    manager = std::make_unique<providers::DynamicConfigManager>();
    async::blockingWait(manager->initFromSharedPreferences());
    configs = answer();
  }
  ~Fixture() { core::AppStorage::instance().preferences().value()->flush(); }
  QTemporaryDir dir;
  std::unique_ptr<providers::DynamicConfigManager> manager;
  Json configs;
};

void BM_ApplyAppConfigAnswer(benchmark::State& state) {
  Fixture f;
  state.counters["answer_bytes"] = static_cast<double>(json::dump(f.configs).size());
  for (auto _ : state) {
    benchmark::DoNotOptimize(f.manager->applyConfigs(f.configs));
  }
}
BENCHMARK(BM_ApplyAppConfigAnswer)->Unit(benchmark::kMicrosecond);

void BM_InitAppConfigFromPreferences(benchmark::State& state) {
  Fixture f;
  f.manager->applyConfigs(f.configs);
  core::AppStorage::instance().preferences().value()->flush();
  for (auto _ : state) {
    async::blockingWait(f.manager->initFromSharedPreferences());
  }
  state.counters["banners"] = static_cast<double>(f.manager->ipoTopBanners().size());
}
BENCHMARK(BM_InitAppConfigFromPreferences)->Unit(benchmark::kMicrosecond);

}  // namespace

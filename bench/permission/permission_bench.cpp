// The quote-permission questions quote rows ask per row and frame: each must
// stay within 50 ns (basic-market check, live-quote check, order-book depth
// of a symbol).
#include "app/core/storage/app_storage.h"
#include "app/providers/permission/permission_manager.h"
#include "error_guard/error_guard.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <array>
#include <benchmark/benchmark.h>

using namespace qorvi;
using core::MarketType;
using providers::PermissionManager;
using providers::QuotePermission;

namespace {

PermissionManager& manager() {
  static PermissionManager* made = [] {
    static QTemporaryDir dir;
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    core::AppStorage::instance().setFolder(dir.path());
    auto* m = new PermissionManager();
    providers::QuotePermissionArea area;
    area.nonMainland.hk = QuotePermission::level1;
    area.nonMainland.us = QuotePermission::bmp;
    area.nonMainland.hs = QuotePermission::level1;
    area.userType = QStringLiteral("2");
    m->setPermissionV2(area);
    return m;
  }();
  return *made;
}

constexpr std::array<MarketType, 4> kMarkets = {MarketType::hk, MarketType::us, MarketType::sh, MarketType::sz};

void BM_IsBMP(benchmark::State& state) {
  const PermissionManager& m = manager();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(m.isBMP(kMarkets[i++ & 3]));
  }
}
BENCHMARK(BM_IsBMP);

void BM_IsDynamicQuoteEnable(benchmark::State& state) {
  const PermissionManager& m = manager();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(m.isDynamicQuoteEnable(kMarkets[i++ & 3]));
  }
}
BENCHMARK(BM_IsDynamicQuoteEnable);

void BM_GetHandicapLevel(benchmark::State& state) {
  const PermissionManager& m = manager();
  const std::array<QString, 4> symbols = {QStringLiteral("00700.HK"), QStringLiteral("AAPL.US"),
                                          QStringLiteral("600000.SH"), QStringLiteral("000001.SZ")};
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(m.getHandicapLevel(symbols[i++ & 3]));
  }
}
BENCHMARK(BM_GetHandicapLevel);

}  // namespace

// The quote centre lists against the simulator over TLS: the quote service
// and the broker clients pointed at it, a fresh quote cache, and the user's
// Hong Kong quote level set per test.
#pragma once

#include "../../../../../quote/http/quote_sim_fixture.h"
#include "app/module/utils/tables/table/table_base_view_model.h"
#include "app/providers/permission/permission_manager.h"
#include "app/quote/cache/cache_manager.h"
#include "async/spawn.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <functional>

namespace qorvi::module::main::test {

class HKRankListsSim : public quote::test::QuoteSimFixture {
protected:
  void SetUp() override {
    QuoteSimFixture::SetUp();
    quote::CacheManager::shared().resetForTesting();
    hkQuotes(providers::QuotePermission::level1);
  }
  void TearDown() override {
    // A list's background quote refresh outlives the list: it ends here, not
    // in the next test's fresh cache.
    EXPECT_TRUE(waitUntil([] { return async::detachedRunning() == 0; }))
        << async::detachedRunning() << " spawned tasks still run";
    providers::PermissionManager::shared().setPermissionV2(std::nullopt);
    quote::CacheManager::shared().resetForTesting();
    QuoteSimFixture::TearDown();
  }

  static void hkQuotes(providers::QuotePermission level) {
    providers::Permission record;
    record.hk = level;
    providers::QuotePermissionArea area;
    area.mainland = record;
    area.nonMainland = record;
    providers::PermissionManager::shared().setPermissionV2(area);
  }

  static bool waitUntil(const std::function<bool()>& done, int ms = 8000) {
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
  }
  // Until no load of the table is out.
  static bool settled(const tables::TableBaseViewModelBase& table) {
    return waitUntil([&table] { return !table.isFetching(); });
  }

  [[nodiscard]] int hits(const QString& path) const { return int(sim->requests(path).size()); }
  // The body of the `n`-th request to `path` (from 0).
  [[nodiscard]] Json bodyOf(const QString& path, int n = 0) const {
    const auto all = sim->requests(path);
    return all.size() > n ? all[n].json().value_or(Json()) : Json();
  }
};

}  // namespace qorvi::module::main::test

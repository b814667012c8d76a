// Group 1 holding `count` securities of four markets with cached quotes
// (snapshots, static info and a day of mini points), for the list benchmarks
// that exclude the network.
#pragma once

#include "app/module/utils/watchlist/manager/watchlist_manager.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/models/chart_models.h"
#include "app/quote/models/security_static_info.h"
#include "app/quote/models/snapshot_model.h"
#include "error_guard/error_guard.h"
#include "watchlist/group_one.h"

#include <QStringList>
#include <random>

namespace qorvi::bench {

inline QStringList cachedGroupSymbols(int count) {
  QStringList out;
  const char* markets[] = {"hk", "us", "sh", "sz"};
  for (int i = 0; i < count; ++i) {
    out << (i % 4 == 0 ? QStringLiteral("%1.hk").arg(i, 5, 10, QLatin1Char('0'))
                       : QStringLiteral("S%1.%2").arg(i).arg(QLatin1String(markets[i % 4])));
  }
  return out;
}

inline void fillQuoteCache(const QStringList& ids) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> rate(-8, 8);
  for (const QString& id : ids) {
    auto m = quote::CacheManager::shared().getQuoteModel(id);
    m->name = QStringLiteral("证券") + id;
    if (!m->snapshot) m->snapshot = std::make_shared<quote::SnapshotModel>(id);
    m->snapshot->last = 10 + rate(rng) + 20;
    m->snapshot->changeRate = rate(rng);
    m->snapshot->change = rate(rng) / 4;
    m->snapshot->volume = 100000 + static_cast<qint64>(rng() % 1000000);
    m->snapshot->amount = static_cast<double>(*m->snapshot->volume) * *m->snapshot->last;
    m->staticInfo = std::make_shared<quote::SecurityStaticInfo>(id);
    m->staticInfo->stockType = 1;
    m->staticInfo->securityStatus = 0;
    quote::MiniTimeSharingModel ts;
    ts.symbol = id;
    ts.preClose = 30;
    std::vector<quote::Trend> trends;
    for (int p = 0; p < 66; ++p) {
      quote::Trend t;
      t.price = 30 + rate(rng) / 4;
      trends.push_back(t);
    }
    ts.trends = trends;
    m->timeSharing = std::make_shared<quote::MiniTimeSharingModel>(ts);
  }
}

// This process as the main window, group 1 holding `ids`, their quotes cached.
inline void loadCachedGroupOne(const QStringList& ids) {
  ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
  loadGroupOne(ids);
  fillQuoteCache(ids);
}

}  // namespace qorvi::bench

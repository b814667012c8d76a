#include "app/widgets/quote/quote_snapshot_observer.h"

#include "app/core/cacher/cacher_registry.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/transverter/model_updaters.h"

#include <QCoreApplication>
#include <QLabel>
#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace qorvi;

void settle() { QCoreApplication::processEvents(); }

TEST(QuoteSnapshotObserverTest, RebuildsOnAnnouncementsOfItsOwnSymbolInAnyCase) {
  cacher::CacherRegistry::instance().clear();
  quote::CacheManager::shared().resetForTesting();
  ui::QuoteSnapshotObserver observer(QStringLiteral("HSI.HK"), [](QWidget* host) {
    auto snapshot = quote::CacheManager::shared().getSnapshot(QStringLiteral("HSI.HK"));
    return new QLabel(QString::number(snapshot->last.value_or(0)), host);
  });
  EXPECT_EQ(observer.buildCount(), 1);

  quote::SnapshotModel fresh(QStringLiteral("hsi.hk"));
  fresh.close = 17000.5;
  quote::QuoteModelUpdater::updateIndexQuote(fresh);  // announces "hsi.hk"
  settle();
  EXPECT_EQ(observer.buildCount(), 2);
  EXPECT_EQ(qobject_cast<QLabel*>(observer.child())->text(), QStringLiteral("17000.5"));

  quote::CacheManager::shared().announceChangedSymbol(QStringLiteral("00700.HK"));
  settle();
  EXPECT_EQ(observer.buildCount(), 2);
}

TEST(QuoteSnapshotObserverTest, StopsListeningWhenRemoved) {
  auto observer = std::make_unique<ui::QuoteSnapshotObserver>(
      QStringLiteral("00700.HK"), [](QWidget* host) { return new QLabel(host); });
  quote::CacheManager::shared().announceChangedSymbol(QStringLiteral("00700.hk"));
  observer.reset();
  EXPECT_NO_FATAL_FAILURE(settle());
  EXPECT_FALSE(quote::CacheManager::shared().changedSymbolsHeard());
}

}  // namespace

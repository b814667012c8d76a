// The shared list steps against the simulator over TLS: a row's placeholder
// is the cache's own object and fills in when the background refresh answers;
// the owner hears the end once, also after a failed answer, and never after
// it was disposed or destroyed.
#include "../../../../../quote/http/quote_sim_fixture.h"
#include "app/module/main/pages/quote/components/list_quote_steps.h"
#include "app/quote/cache/cache_manager.h"
#include "state/change_notifier.h"

#include <QDeadlineTimer>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace qorvi::module::main {
namespace {

using sim::HttpReply;

const QString kTencent = QStringLiteral("00700.HK");

class ListQuoteStepsSim : public quote::test::QuoteSimFixture {
protected:
  void SetUp() override {
    QuoteSimFixture::SetUp();
    quote::CacheManager::shared().resetForTesting();
  }
  void TearDown() override {
    quote::CacheManager::shared().resetForTesting();
    QuoteSimFixture::TearDown();
  }
  static bool waitFor(QSignalSpy& spy, int count) {
    QDeadlineTimer deadline(8000);
    while (spy.count() < count && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return spy.count() >= count;
  }
};

TEST_F(ListQuoteStepsSim, PlaceholderCarriesOnlyTheSymbolAndIsTheCachedObject) {
  const quote::QuoteModelPtr row = cachedOrPlaceholder(kTencent);
  ASSERT_TRUE(row && row->snapshot && row->staticInfo);
  EXPECT_EQ(row->snapshot->symbol, kTencent);
  EXPECT_FALSE(row->snapshot->last.has_value());
  EXPECT_FALSE(row->snapshot->name.has_value());
  EXPECT_TRUE(row->staticInfo->plateCodes.empty());
  // Another list asking for the same symbol holds the same object.
  EXPECT_EQ(cachedOrPlaceholder(kTencent).get(), row.get());
  EXPECT_EQ(quote::CacheManager::shared().getQuoteModel(QStringLiteral("00700.hk")).get(), row.get());
}

TEST_F(ListQuoteStepsSim, BackgroundRefreshFillsTheHeldRowAndNotifiesTheOwnerOnce) {
  const quote::QuoteModelPtr row = cachedOrPlaceholder(kTencent);
  const std::shared_ptr<quote::SnapshotModel> snapshot = row->snapshot;
  state::ChangeNotifier owner;
  QSignalSpy heard(&owner, &state::ChangeNotifier::changed);

  refreshQuotesInBackground({kTencent}, &owner);
  EXPECT_EQ(heard.count(), 0);  // not awaited: the call returned before the answer
  ASSERT_TRUE(waitFor(heard, 1));
  QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
  EXPECT_EQ(heard.count(), 1);
  // The answer went into the object the row already held.
  EXPECT_EQ(cachedOrPlaceholder(kTencent).get(), row.get());
  EXPECT_TRUE(row->snapshot->last.has_value());
  EXPECT_FALSE(sim->requests(QStringLiteral("/v3/stock/quote")).isEmpty());
}

TEST_F(ListQuoteStepsSim, AFailedRefreshKeepsTheRowAndStillNotifies) {
  const quote::QuoteModelPtr row = cachedOrPlaceholder(kTencent);
  for (const char* path : {"/v4/stock/basic/info", "/v3/stock/quote", "/v3/stock/quote/extend"}) {
    sim->enqueue(QString::fromLatin1(path), HttpReply::quote(nullptr, QStringLiteral("500"), QStringLiteral("busy")));
  }
  state::ChangeNotifier owner;
  QSignalSpy heard(&owner, &state::ChangeNotifier::changed);
  refreshQuotesInBackground({kTencent}, &owner);
  ASSERT_TRUE(waitFor(heard, 1));
  EXPECT_FALSE(row->snapshot->last.has_value());
  EXPECT_EQ(cachedOrPlaceholder(kTencent).get(), row.get());
}

TEST_F(ListQuoteStepsSim, NothingReachesADisposedOrDestroyedOwnerAndAnEmptyListAsksNothing) {
  state::ChangeNotifier disposed;
  QSignalSpy heard(&disposed, &state::ChangeNotifier::changed);
  auto destroyed = std::make_unique<state::ChangeNotifier>();
  refreshQuotesInBackground({kTencent}, &disposed);
  refreshQuotesInBackground({QStringLiteral("09988.HK")}, destroyed.get());
  disposed.dispose();
  destroyed.reset();
  // A third owner proves both answers are in.
  state::ChangeNotifier witness;
  QSignalSpy witnessed(&witness, &state::ChangeNotifier::changed);
  refreshQuotesInBackground({kTencent, QStringLiteral("09988.HK")}, &witness);
  ASSERT_TRUE(waitFor(witnessed, 1));
  QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
  EXPECT_EQ(heard.count(), 0);

  sim->clearRequests();
  state::ChangeNotifier idle;
  QSignalSpy idleHeard(&idle, &state::ChangeNotifier::changed);
  refreshQuotesInBackground({}, &idle);
  QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
  EXPECT_EQ(idleHeard.count(), 0);
  EXPECT_TRUE(sim->requests(QStringLiteral("/v4/stock/basic/info")).isEmpty());
}

}  // namespace
}  // namespace qorvi::module::main

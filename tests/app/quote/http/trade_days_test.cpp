// The reference date of the last-trading-days query: in a pre-market phase the
// exchange's new day has begun though the latest snapshot is still the last
// session's, so the query asks from today; otherwise from the snapshot's date.
#include "quote_sim_fixture.h"

#include "app/quote/cache/cache_manager.h"
#include "app/quote/http/fetcher/market_trading_fetch_handler.h"
#include "clock/fake_clock.h"
#include "utils/enum_support.h"

#include <gtest/gtest.h>

namespace qorvi::quote::test {
namespace {

using sim::HttpReply;

// The server's market-status code of a phase.
int statusCode(MarketStatusType type) { return utils::enumIndex(type) - 1; }

class TradeDaysTest : public QuoteSimFixture {
protected:
  void SetUp() override {
    QuoteSimFixture::SetUp();
    CacheManager::shared().resetForTesting();
  }
  void TearDown() override {
    CacheManager::shared().resetForTesting();
    QuoteSimFixture::TearDown();
  }

  // The Hong Kong reference index answers with this market status and a
  // snapshot time (none: no time in the snapshot).
  void scriptReference(int marketStatus, std::optional<QString> snapshotTime) {
    sim->route(sim::Service::quoteHk, "/v4/stock/basic/info", [marketStatus](const sim::RecordedRequest&) {
      return HttpReply::quote(Json::array({{{"symbol", "HSI.HK"}, {"name", "恒生指数"}, {"stockType", 4},
                                            {"securityStatus", 0}, {"marketStatus", marketStatus}}}));
    });
    sim->route(sim::Service::quoteHk, "/v3/index/quote", [snapshotTime](const sim::RecordedRequest&) {
      Json snap{{"symbol", "HSI.HK"}, {"last", 17000.5}};
      if (snapshotTime) snap["time"] = snapshotTime->toStdString();
      return HttpReply::quote(Json::array({snap}));
    });
  }
};

TEST_F(TradeDaysTest, ReferenceDateFollowsTheMarketPhase) {
  // A Wednesday whose latest snapshot is Tuesday's close (noon UTC: the same
  // local date in nearly every zone the test may run in).
  clock::FakeClock fake(QDateTime(QDate(2026, 12, 16), QTime(12, 0), Qt::UTC));
  clock::ScopedDefaultClock scoped(fake);
  const QString today = fake.nowUtc().toLocalTime().date().toString(Qt::ISODate);
  const QString yesterdayClose = QStringLiteral("2026-12-15 16:08:00");
  const int preMarketBidding = statusCode(MarketStatusType::preMarketBidding);
  const int preMarketTrade = statusCode(MarketStatusType::preMarketTrade);
  const int trading = statusCode(MarketStatusType::trading);
  const int closed = statusCode(MarketStatusType::closed);
  struct Case {
    int status;
    std::optional<QString> time;
    QString expected;
  };
  const std::vector<Case> cases = {
      {preMarketBidding, yesterdayClose, today},
      {preMarketTrade, yesterdayClose, today},
      {trading, yesterdayClose, QStringLiteral("2026-12-15")},
      {closed, yesterdayClose, QStringLiteral("2026-12-15")},
      {closed, std::nullopt, today},
      {closed, QStringLiteral("not a time"), today},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "status " << c.status << " time " << c.time.value_or("none").toStdString());
    CacheManager::shared().resetForTesting();
    scriptReference(c.status, c.time);
    sim->clearRequests();
    (void)wait(MarketTradingFetchHandler::fetchLastTradeDays(MarketType::hk));
    const Json body = onlyBody("/v3/utils/tradeStatus");
    EXPECT_EQ(body["date"], c.expected.toStdString());
    EXPECT_EQ(sim->hits("/v3/index/quote"), 1);
  }
}

}  // namespace
}  // namespace qorvi::quote::test

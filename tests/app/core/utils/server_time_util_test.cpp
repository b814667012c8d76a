#include "app/core/utils/server_time_util.h"

#include "async/blocking_wait.h"
#include "clock/fake_clock.h"
#include "simulator/trade_time_routes.h"
#include "../../module/utils/broker_sim_fixture.h"

#include <gtest/gtest.h>

namespace qorvi::core {
namespace {

const QString kPath = QString::fromLatin1(sim::kCurrentTimePath);

class ServerTimeTest : public module::test::BrokerSimFixture {
protected:
  void SetUp() override {
    BrokerSimFixture::SetUp();
    ServerTimeUtil::reset();
  }
  void TearDown() override {
    ServerTimeUtil::reset();
    BrokerSimFixture::TearDown();
  }

  clock::FakeClock fake;
  clock::ScopedDefaultClock scoped{fake};
};

TEST_F(ServerTimeTest, OffsetFromTheRoundTripAndResyncAfterThirtyMinutes) {
  sim->tradeTime().setOffset(90'000);
  const QDateTime first = async::blockingWait(ServerTimeUtil::fetchServerTime());
  ASSERT_EQ(sim->hits(kPath), 1);
  // The fake clock stands still during the request: the offset is exact.
  EXPECT_EQ(ServerTimeUtil::offsetMs(), 90'000);
  EXPECT_EQ(first.toMSecsSinceEpoch(), fake.msSinceEpoch() + 90'000);
  EXPECT_EQ(first.timeSpec(), Qt::UTC);

  sim->tradeTime().setOffset(-5'000);
  fake.advance(std::chrono::minutes(29));
  (void)async::blockingWait(ServerTimeUtil::fetchServerTime());
  EXPECT_EQ(sim->hits(kPath), 1);
  EXPECT_EQ(ServerTimeUtil::offsetMs(), 90'000);

  fake.advance(std::chrono::minutes(1));
  const QDateTime later = async::blockingWait(ServerTimeUtil::fetchServerTime());
  EXPECT_EQ(sim->hits(kPath), 2);
  EXPECT_EQ(later.toMSecsSinceEpoch(), fake.msSinceEpoch() - 5'000);

  // getServerTime never resynchronises on age.
  fake.advance(std::chrono::hours(2));
  (void)async::blockingWait(ServerTimeUtil::getServerTime());
  EXPECT_EQ(sim->hits(kPath), 2);
  // Beijing wall time, as the market-time windows read it.
  const QDateTime beijing = async::blockingWait(ServerTimeUtil::getServerBeijingTime());
  EXPECT_EQ(beijing.toMSecsSinceEpoch(), fake.msSinceEpoch() - 5'000 + 8 * 3600 * 1000);
}

TEST_F(ServerTimeTest, AnAnswerWithoutTimeOrAFailureMakesTheLocalClockTheServerClock) {
  sim->tradeTime().setAnswer(Json(0));
  (void)async::blockingWait(ServerTimeUtil::getServerTime());
  EXPECT_EQ(ServerTimeUtil::offsetMs(), 0);
  EXPECT_TRUE(ServerTimeUtil::lastSyncMs());

  ServerTimeUtil::reset();
  sim->enqueue(kPath, sim::HttpReply::failure(QStringLiteral("500"), QStringLiteral("down")));
  (void)async::blockingWait(ServerTimeUtil::getServerTime());
  EXPECT_EQ(ServerTimeUtil::offsetMs(), 0);
  EXPECT_EQ(sim->hits(kPath), 2);
}

}  // namespace
}  // namespace qorvi::core

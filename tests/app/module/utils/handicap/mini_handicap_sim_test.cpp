// The mini order book against the simulator: the fetched book with its
// centring 100 ms later (on the view's clock), none when the view closed
// before, and a slow answer dropped once a newer book was pushed.
#include "../../../quote/live_quote_sim_fixture.h"
#include "app/module/utils/handicap/mini_handicap.h"
#include "clock/fake_clock.h"
#include "clock/shifted_clock.h"
#include "simulator/http_reply.h"
#include "simulator/market_feed.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QScrollBar>

namespace qorvi::module::handicap {
namespace {

using sim::FeedKind;
using sim::Market;

class MiniHandicapSimTest : public quote::test::LiveQuoteSimFixture {};

TEST_F(MiniHandicapSimTest, CentresOnTheBestLevels100msAfterTheAnswer) {
  clock::FakeClock clock;
  MiniHandicap view({QStringLiteral("00700.hk"), [](const QString&) { return profile::Level::ten; }}, nullptr, clock);
  view.resize(160, 200);
  view.show();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return view.book().bidList.size() >= 10; }));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return serverHolds(QStringLiteral("00700.hk"), 5); }));
  qorvi::test::drainEvents();
  // An answer with no push after its request: applied, then centred.
  bool done = false;
  [&]() -> QCoro::Task<> {
    co_await view.reloadData();
    done = true;
  }();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return done; }));
  qorvi::test::drainEvents();
  QScrollBar* bar = view.scrollArea()->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  const int before = view.centrings();
  clock.advance(std::chrono::milliseconds(99));
  EXPECT_EQ(view.centrings(), before);
  clock.advance(std::chrono::milliseconds(1));
  EXPECT_GT(view.centrings(), before);
  EXPECT_EQ(bar->value(), view.centreOffset());
}

TEST_F(MiniHandicapSimTest, ClosedWithin100msOfTheAnswerNoJump) {
  clock::FakeClock clock;
  auto view = std::make_unique<MiniHandicap>(
      MiniHandicap::Config{QStringLiteral("00700.hk"), [](const QString&) { return profile::Level::ten; }}, nullptr, clock);
  view->resize(160, 200);
  view->show();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return view->book().bidList.size() >= 10; }));
  view->hide();
  clock.advance(std::chrono::milliseconds(150));
  EXPECT_EQ(view->centrings(), 0);
  EXPECT_EQ(view->scrollArea()->verticalScrollBar()->value(), 0);
  // Gone before its time: the timer goes with it.
  view->show();
  bool done = false;
  [&]() -> QCoro::Task<> {
    co_await view->reloadData();
    done = true;
  }();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return done; }));
  view.reset();
  clock.advance(std::chrono::milliseconds(150));
}

TEST_F(MiniHandicapSimTest, AFetchAnsweredAfterANewerPushIsDropped) {
  const QString symbol = QStringLiteral("00700.hk");
  MiniHandicap view({symbol, [](const QString&) { return profile::Level::five; }});
  view.show();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !view.book().bidList.empty(); }));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return serverHolds(symbol, 5); }));
  const Json stale{{"symbol", "00700.hk"},
                   {"bidList", Json::array({{{"price", 1.0}, {"volume", 100}, {"number", 1}}})},
                   {"askList", Json::array({{{"price", 1.1}, {"volume", 100}, {"number", 1}}})}};
  sim->enqueue(QStringLiteral("/v3/order/latest"), sim::HttpReply::success(stale).after(800));
  bool done = false;
  bool ok = false;
  [&]() -> QCoro::Task<> {
    ok = co_await view.reloadData();
    done = true;
  }();
  // The subscription's own picture may still be on its way: the push below
  // is told apart from it by its time, a minute later.
  clock::ShiftedClock later(clock::defaultClock().nowUtc().addSecs(60));
  feed->setClock(&later);
  const QString notBefore = later.nowIn(clock::kHongKong).addSecs(-1).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  ASSERT_EQ(feed->pushGenerated(Market::hk, FeedKind::order, symbol, true), 1);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return view.book().time.value_or(QString()) >= notBefore; }));
  const quote::OrderModel pushed = view.book();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return done; }));
  feed->setClock(nullptr);
  EXPECT_TRUE(ok);
  EXPECT_EQ(view.book(), pushed);
  EXPECT_NE(view.book().bidList.front().price, 1.0);
}


TEST_F(MiniHandicapSimTest, TheBooksSubscriptionEndsWithTheView) {
  const QString symbol = QStringLiteral("09988.hk");
  auto view = std::make_unique<MiniHandicap>(
      MiniHandicap::Config{symbol, [](const QString&) { return profile::Level::five; }});
  view->show();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return serverHolds(symbol, 5); }));
  EXPECT_TRUE(view->subscription()->isRegistered());
  view.reset();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !serverHolds(symbol, 5); }));
}

}  // namespace
}  // namespace qorvi::module::handicap

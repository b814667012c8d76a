// The order book against the simulator's live books: the HTTP answer fills
// ten Hong Kong levels with order counts, pushes replace the book and update
// only the rows whose level changed, and a fetch answer that arrives after a
// newer push is dropped.
#include "../../../quote/live_quote_sim_fixture.h"
#include "app/module/utils/handicap/handicap_level.h"
#include "clock/shifted_clock.h"
#include "handicap_hot_keys.h"
#include "simulator/http_reply.h"
#include "simulator/market_feed.h"
#include "simulator/order_book_state.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace qorvi::module::handicap {
namespace {

using quote::MarketType;
using sim::FeedKind;
using sim::Market;

class HandicapLevelSimTest : public quote::test::LiveQuoteSimFixture {
protected:
  [[nodiscard]] bool serverHoldsOrder(const QString& symbol) const { return serverHolds(symbol, 5); }
};

int changedRows(const quote::OrderModel& a, const quote::OrderModel& b, int depth) {
  int n = 0;
  for (int i = 0; i < depth; ++i) {
    const auto at = [&](const std::vector<quote::OrderListElement>& l) {
      return i < static_cast<int>(l.size()) ? std::optional(l[static_cast<std::size_t>(i)]) : std::nullopt;
    };
    // Each side of a level is a row update of its own.
    n += int(at(a.bidList) != at(b.bidList)) + int(at(a.askList) != at(b.askList));
  }
  return n;
}

TEST_F(HandicapLevelSimTest, TenHongKongLevelsThenPushesRepaintOnlyChangedRows) {
  const QString symbol = QStringLiteral("00700.hk");
  HandicapLevel view({symbol, core::HandicapType::horizontalStock, profile::Level::ten, true, {}});
  view.resize(420, 300);
  view.show();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return view.book().bidList.size() == 10 && view.book().askList.size() == 10; }));
  EXPECT_TRUE(view.book().bidList.front().number.has_value());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return serverHoldsOrder(symbol); }));
  for (int i = 0; i < 5; ++i) {
    const quote::OrderModel before = view.book();
    const auto updates = view.rowUpdates();
    const auto pushes = view.pushesApplied();
    ASSERT_EQ(feed->pushGenerated(Market::hk, FeedKind::order, symbol), 1);
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return view.pushesApplied() > pushes; }));
    const int changed = changedRows(before, view.book(), 10);
    EXPECT_EQ(static_cast<int>(view.rowUpdates() - updates), changed);
    EXPECT_LE(changed, 20);
  }
}

TEST_F(HandicapLevelSimTest, AFetchAnsweredAfterANewerPushIsDropped) {
  const QString symbol = QStringLiteral("00700.hk");
  HandicapLevel view({symbol, core::HandicapType::horizontalStock, profile::Level::ten, true, {}});
  view.show();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return view.book().bidList.size() == 10; }));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return serverHoldsOrder(symbol); }));
  // The subscription's own picture is a push too, and may still be on its
  // way: the push below is told apart by its time, a minute later.
  clock::ShiftedClock later(clock::defaultClock().nowUtc().addSecs(60));
  feed->setClock(&later);
  // The next answer is an old book, late.
  Json stale{{"symbol", "00700.hk"},
             {"bidList", Json::array({{{"price", 1.0}, {"volume", 100}, {"number", 1}}})},
             {"askList", Json::array({{{"price", 1.1}, {"volume", 100}, {"number", 1}}})}};
  sim->enqueue(QStringLiteral("/v3/order/latest"), sim::HttpReply::success(stale).after(800));
  bool done = false;
  bool ok = false;
  auto loading = [&]() -> QCoro::Task<> {
    ok = co_await view.loadData();
    done = true;
  }();
  const QString notBefore = later.nowIn(clock::kHongKong).addSecs(-1).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  ASSERT_EQ(feed->pushGenerated(Market::hk, FeedKind::order, symbol, true), 1);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return view.book().time.value_or(QString()) >= notBefore; }));
  const quote::OrderModel pushed = view.book();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return done; }));
  feed->setClock(nullptr);
  EXPECT_TRUE(ok);  // the fetch itself succeeded
  EXPECT_EQ(view.book(), pushed);
  EXPECT_NE(view.book().bidList.front().price, 1.0);
}

}  // namespace
}  // namespace qorvi::module::handicap

// The order-book window's tick grid and paging over a scripted tape: the grid
// from the panel size, the tile positions, the fill and older-page requests,
// twins of the anchor by serial (Hong Kong) and by the whole trade (mainland),
// the end of paging, pushes, the bound on held ticks and failed pages.
#include "app/module/quotes/pages/self_select/ticks_detail_view_model.h"
#include "async/blocking_wait.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace qorvi::module::quotes {
namespace {

using quote::TradeModel;
using Page = quote::QuoteResult<std::vector<TradeModel>>;

QString secondText(int second) {
  return QStringLiteral("2026-12-18 10:%1:%2")
      .arg(second / 60 % 60, 2, 10, QLatin1Char('0'))
      .arg(second % 60, 2, 10, QLatin1Char('0'));
}

TradeModel hkTick(qint64 id, int second = -1) {
  TradeModel t;
  t.tickerId = id;
  t.time = secondText(second < 0 ? static_cast<int>(id) : second);
  t.price = 320.2;
  t.volume = 100;
  t.directionCode = QStringLiteral("B");
  return t;
}

TradeModel aTick(int second, qint64 volume, double price = 10.5) {
  TradeModel t;
  t.time = secondText(second);
  t.price = price;
  t.volume = volume;
  t.directionCode = QStringLiteral("S");
  return t;
}

struct Request {
  int pageSize = 0;
  std::optional<QString> tickerId;
  std::optional<QString> time;
};

// A server over a tape (oldest first): the newest page without a cursor, and
// from the cursor trade backwards with one (as the quote server answers).
struct Tape {
  std::vector<TradeModel> trades;
  std::vector<Request> requests;
  // Answers in place of the tape, first in first out.
  std::deque<std::function<Page()>> scripted;

  ticks::TradeListFetch fetch() {
    return [this](QString, quote::USTradePhaseType, int pageSize, std::optional<QString> tickerId,
                  std::optional<QString> time) -> QCoro::Task<Page> {
      requests.push_back({pageSize, tickerId, time});
      if (!scripted.empty()) {
        auto answer = std::move(scripted.front());
        scripted.pop_front();
        co_return answer();
      }
      int end = static_cast<int>(trades.size());
      if (tickerId || time) {
        end = -1;
        for (int i = static_cast<int>(trades.size()) - 1; i >= 0; --i) {
          const auto& t = trades[static_cast<std::size_t>(i)];
          const bool at = tickerId ? t.tickerId && QString::number(*t.tickerId) == *tickerId : t.time == time;
          if (at) {
            end = i + 1;
            break;
          }
        }
        if (end < 0) co_return app_core::Success<std::vector<TradeModel>>{{}};
      }
      std::vector<TradeModel> out;
      for (int i = end - 1; i >= 0 && static_cast<int>(out.size()) < pageSize; --i) {
        out.push_back(trades[static_cast<std::size_t>(i)]);
      }
      co_return app_core::Success<std::vector<TradeModel>>{std::move(out)};
    };
  }
};

Tape hkTape(int n) {
  Tape tape;
  for (int i = 1; i <= n; ++i) tape.trades.push_back(hkTick(i));
  return tape;
}

TEST(TicksDetailViewModelTest, GridFromThePanelAndTilePositions) {
  Tape tape = hkTape(7);
  TicksDetailViewModel vm(QStringLiteral("00700.hk"), tape.fetch(), TicksDetailViewModel::kDefaultCap, false);
  async::blockingWait(vm.initData());
  ASSERT_EQ(vm.count(), 7);
  EXPECT_FALSE(vm.hasMore());
  // 600 high, 700 wide: 20 rows, three whole columns and a partial one.
  vm.calculateRowAndColumn(700, 600);
  EXPECT_EQ(vm.rowCount(), 20);
  EXPECT_EQ(vm.visibleColumnCount(), 4);
  vm.calculateRowAndColumn(690, 600);
  EXPECT_EQ(vm.visibleColumnCount(), 3);

  // 7 ticks in 3 rows: (2, 1, 0), (5, 4, 3), then 6 alone at the bottom.
  vm.calculateRowAndColumn(700, 90);
  ASSERT_EQ(vm.rowCount(), 3);
  ASSERT_EQ(vm.columnCount(), 3);
  const std::vector<std::vector<int>> expected = {{2, 1, 0}, {5, 4, 3}, {6}};
  for (int k = 0; k < 3; ++k) {
    std::vector<int> got;
    for (int j = 0; j < vm.tilesInColumn(k); ++j) got.push_back(vm.indexAt(k, j));
    EXPECT_EQ(got, expected[static_cast<std::size_t>(k)]) << "column " << k;
  }
  // Newest first: index 0 is the tape's last trade.
  EXPECT_EQ(vm.ticks().front().tick.tickerId, 7);
}

TEST(TicksDetailViewModelTest, APanelLowerThanOneRowHasNoColumnsAndAsksNothing) {
  Tape tape = hkTape(500);
  TicksDetailViewModel vm(QStringLiteral("00700.hk"), tape.fetch(), TicksDetailViewModel::kDefaultCap, false);
  async::blockingWait(vm.initData());
  ASSERT_EQ(tape.requests.size(), 1u);
  for (const auto& [w, h] : std::vector<std::pair<double, double>>{{700, 29}, {700, 0}, {-5, -5}}) {
    vm.calculateRowAndColumn(w, h);
    test::drainEvents();
    EXPECT_EQ(vm.rowCount(), 0) << w << "x" << h;
    EXPECT_EQ(vm.columnCount(), 0);
    EXPECT_EQ(vm.tilesInColumn(0), 0);
    EXPECT_EQ(vm.indexAt(0, 0), -1);
  }
  vm.calculateRowAndColumn(0, 600);
  test::drainEvents();
  EXPECT_EQ(vm.visibleColumnCount(), 0);
  EXPECT_EQ(tape.requests.size(), 1u) << "no fill load without a whole row or any width";
}

TEST(TicksDetailViewModelTest, TheFillCheckAsksWhatTheGridLacksAndAShortFirstPageEndsPaging) {
  {
    Tape tape = hkTape(1000);
    TicksDetailViewModel vm(QStringLiteral("00700.hk"), tape.fetch(), TicksDetailViewModel::kDefaultCap, false);
    async::blockingWait(vm.initData());
    ASSERT_EQ(vm.count(), 60);
    vm.calculateRowAndColumn(700, 600);
    test::drainEvents();
    ASSERT_EQ(tape.requests.size(), 2u);
    // max(4 × 20 − 60, 60), anchored on the oldest held tick.
    EXPECT_EQ(tape.requests[1].pageSize, 60);
    EXPECT_EQ(tape.requests[1].tickerId, QStringLiteral("941"));
    EXPECT_EQ(tape.requests[1].time, secondText(941));
    // The anchor came again at the head of the page and is not repeated.
    EXPECT_EQ(vm.count(), 119);
    EXPECT_TRUE(vm.hasMore());
    // A wider panel asks the difference when it is more than a page.
    vm.calculateRowAndColumn(230 * 10, 600);
    test::drainEvents();
    EXPECT_EQ(tape.requests.back().pageSize, 10 * 20 - 119);
  }
  {
    Tape tape = hkTape(59);
    TicksDetailViewModel vm(QStringLiteral("00700.hk"), tape.fetch(), TicksDetailViewModel::kDefaultCap, false);
    async::blockingWait(vm.initData());
    EXPECT_FALSE(vm.hasMore());
    vm.calculateRowAndColumn(700, 600);
    async::blockingWait(vm.loadMore());
    test::drainEvents();
    EXPECT_EQ(tape.requests.size(), 1u);
  }
}

TEST(TicksDetailViewModelTest, OlderPagesDropOnlyTwinsAndAPageOfTwinsEndsPaging) {
  // Hong Kong: the anchor's serial and any held serial are twins.
  {
    Tape tape = hkTape(61);
    TicksDetailViewModel vm(QStringLiteral("00700.hk"), tape.fetch(), TicksDetailViewModel::kDefaultCap, false);
    async::blockingWait(vm.initData());
    tape.scripted.push_back([] {
      return Page(app_core::Success<std::vector<TradeModel>>{{hkTick(2), hkTick(5), hkTick(1)}});
    });
    async::blockingWait(vm.loadMore());
    ASSERT_EQ(vm.count(), 61);
    EXPECT_EQ(vm.ticks().back().tick.tickerId, 1);
  }
  // Mainland: several trades in the anchor's second; only one equal to a held one goes.
  {
    Tape tape;
    for (int s = 0; s < 60; ++s) tape.trades.push_back(aTick(100 + s, 200 + s));
    TicksDetailViewModel vm(QStringLiteral("600519.sh"), tape.fetch(), TicksDetailViewModel::kDefaultCap, false);
    async::blockingWait(vm.initData());
    ASSERT_EQ(vm.count(), 60);
    const TradeModel anchor = vm.ticks().back().tick;
    tape.scripted.push_back([anchor] {
      return Page(app_core::Success<std::vector<TradeModel>>{
          {anchor, aTick(100, 7), aTick(100, 9, 10.4), aTick(99, 300)}});
    });
    async::blockingWait(vm.loadMore());
    ASSERT_EQ(tape.requests.back().tickerId, std::nullopt);
    EXPECT_EQ(tape.requests.back().time, anchor.time);
    ASSERT_EQ(vm.count(), 63) << "the other trades of the anchor's second stay";
    EXPECT_EQ(vm.ticks()[60].tick.volume, 7);
    EXPECT_EQ(vm.ticks()[62].tick.time, secondText(99));
  }
  // A page of nothing but twins ends paging: no fill check asks it again.
  {
    Tape tape = hkTape(60);
    TicksDetailViewModel vm(QStringLiteral("00700.hk"), tape.fetch(), TicksDetailViewModel::kDefaultCap, false);
    async::blockingWait(vm.initData());
    ASSERT_TRUE(vm.hasMore());
    // The tape's oldest is the anchor: the server answers it alone.
    vm.calculateRowAndColumn(700, 600);
    test::drainEvents();
    EXPECT_FALSE(vm.hasMore());
    for (int i = 0; i < 5; ++i) {
      vm.calculateRowAndColumn(700, 600);
      test::drainEvents();
    }
    EXPECT_EQ(tape.requests.size(), 2u);
  }
  // An empty page too.
  {
    Tape tape = hkTape(60);
    TicksDetailViewModel vm(QStringLiteral("00700.hk"), tape.fetch(), TicksDetailViewModel::kDefaultCap, false);
    async::blockingWait(vm.initData());
    tape.scripted.push_back([] { return Page(app_core::Success<std::vector<TradeModel>>{{}}); });
    async::blockingWait(vm.loadMore());
    EXPECT_FALSE(vm.hasMore());
    async::blockingWait(vm.loadMore());
    EXPECT_EQ(tape.requests.size(), 2u);
  }
}

TEST(TicksDetailViewModelTest, PushesInsertNewTicksAndDropRepeatsAndOlderOnes) {
  Tape tape = hkTape(100);
  TicksDetailViewModel vm(QStringLiteral("00700.hk"), tape.fetch(), TicksDetailViewModel::kDefaultCap, false);
  async::blockingWait(vm.initData());
  int notified = 0;
  QObject::connect(&vm, &TicksDetailViewModel::changed, [&] { ++notified; });
  vm.onQuoteChanged(hkTick(101));
  EXPECT_EQ(vm.count(), 61);
  EXPECT_EQ(vm.latestSerial(), vm.ticks().front().serial);
  const auto latest = vm.latestSerial();
  // The same serial again, and an older trade: dropped, but the view redraws.
  vm.onQuoteChanged(hkTick(101));
  vm.onQuoteChanged(hkTick(102, 30));
  EXPECT_EQ(vm.count(), 61);
  EXPECT_EQ(vm.latestSerial(), latest);
  EXPECT_EQ(notified, 3);
  // The same second as the newest is kept.
  vm.onQuoteChanged(hkTick(103, 101));
  EXPECT_EQ(vm.count(), 62);

  // Mainland pushes have no serial: two in the newest second are both kept.
  Tape sh;
  for (int s = 0; s < 10; ++s) sh.trades.push_back(aTick(100 + s, 100));
  TicksDetailViewModel a(QStringLiteral("600519.sh"), sh.fetch(), TicksDetailViewModel::kDefaultCap, false);
  async::blockingWait(a.initData());
  a.onQuoteChanged(aTick(109, 100));
  a.onQuoteChanged(aTick(109, 100));
  EXPECT_EQ(a.count(), 12);
}

TEST(TicksDetailViewModelTest, HeldTicksStayWithinTheBoundAndPagingGoesOnAfterATrim) {
  Tape tape = hkTape(59);
  TicksDetailViewModel vm(QStringLiteral("00700.hk"), tape.fetch(), 100, false);
  async::blockingWait(vm.initData());
  ASSERT_FALSE(vm.hasMore());
  for (int i = 0; i < 200; ++i) vm.onQuoteChanged(hkTick(1000 + i));
  EXPECT_EQ(vm.count(), 100);
  EXPECT_EQ(vm.ticks().front().tick.tickerId, 1199);
  EXPECT_EQ(vm.ticks().back().tick.tickerId, 1100);
  EXPECT_TRUE(vm.hasMore()) << "the trimmed ticks are on the server still";
  // At the bound an older page adds nothing and paging stays open.
  tape.scripted.push_back([] {
    return Page(app_core::Success<std::vector<TradeModel>>{{hkTick(1100), hkTick(1099)}});
  });
  async::blockingWait(vm.loadMore());
  EXPECT_EQ(tape.requests.back().tickerId, QStringLiteral("1100"));
  EXPECT_EQ(vm.count(), 100);
  EXPECT_TRUE(vm.hasMore());
}

TEST(TicksDetailViewModelTest, FailedPagesKeepTheTicks) {
  Tape tape = hkTape(100);
  TicksDetailViewModel vm(QStringLiteral("00700.hk"), tape.fetch(), TicksDetailViewModel::kDefaultCap, false);
  async::blockingWait(vm.initData());
  ASSERT_EQ(vm.count(), 60);
  int notified = 0;
  QObject::connect(&vm, &TicksDetailViewModel::changed, [&] { ++notified; });
  tape.scripted.push_back([] { return Page(app_core::Failure(quote::QuoteError::message(QStringLiteral("busy")))); });
  async::blockingWait(vm.loadMore());
  EXPECT_EQ(vm.count(), 60);
  EXPECT_EQ(notified, 1);
  EXPECT_TRUE(vm.hasMore());
  // An error instead of an answer only ends the load.
  tape.scripted.push_back([]() -> Page { throw std::runtime_error("socket gone"); });
  async::blockingWait(vm.initData());
  EXPECT_FALSE(vm.isLoading());
  EXPECT_EQ(vm.count(), 60);
  EXPECT_EQ(notified, 1);
  // A reload replaces the held list.
  vm.onQuoteChanged(hkTick(500));
  async::blockingWait(vm.initData());
  EXPECT_EQ(vm.count(), 60);
  EXPECT_EQ(vm.ticks().front().tick.tickerId, 100);
}

}  // namespace
}  // namespace qorvi::module::quotes

// How the tick lists follow the newest tick, on the window's frame clock
// (a fake clock here): the compact list moves to pushes with the window's
// next frame, once for all pushes between two frames; the full list scrolls
// to a push animated (250 ms, ease-out, counted while it runs), and pushes
// during that scroll end it at the newest row rather than starting more; only
// the newest push shows its highlight. A window refresh reaches the compact
// list while it is on screen.
#include "app/module/utils/ticks/ticks.h"
#include "app/module/utils/ticks/ticks_detail.h"
#include "app/providers/refresh/refresh_manager.h"
#include "app/widgets/refresh/refresh_container.h"
#include "clock/fake_clock.h"
#include "frame/frame_clock.h"
#include "support/test_support.h"

#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::ticks {
namespace {

using quote::TradeModel;

TradeModel tick(qint64 id) {
  TradeModel t;
  t.tickerId = id;
  t.time = QStringLiteral("2026-12-18 10:%1:%2").arg(id / 60 % 60, 2, 10, QLatin1Char('0')).arg(id % 60, 2, 10, QLatin1Char('0'));
  t.price = 320.2;
  t.volume = 100;
  t.directionCode = QStringLiteral("B");
  t.symbol = QStringLiteral("00700.hk");
  return t;
}

// Answers `count` ticks newest first, the newest numbered 1000.
TradeListFetch pageOf(int count) {
  return [count](QString, quote::USTradePhaseType, int, std::optional<QString>,
                 std::optional<QString>) -> QCoro::Task<quote::QuoteResult<std::vector<TradeModel>>> {
    std::vector<TradeModel> out;
    for (int i = 0; i < count; ++i) out.push_back(tick(1000 - i));
    co_return app_core::Success<std::vector<TradeModel>>{std::move(out)};
  };
}

class TicksFollowTest : public testing::Test {
public:
  clock::FakeClock time;
  clock::ScopedDefaultClock useTime{time};

  // One frame of the window of `w`, and what it posted.
  void frames(QWidget& w, int n) {
    for (int i = 0; i < n; ++i) {
      time.advance(frame::FrameClock::of(&w).interval());
      QCoreApplication::processEvents();
    }
  }
};

TEST_F(TicksFollowTest, TheCompactListReachesPushesWithTheWindowsNextFrame) {
  Ticks list(QStringLiteral("00700.hk"), std::nullopt, nullptr, pageOf(100));
  list.resize(240, 200);
  list.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
  ASSERT_TRUE(test::waitUntil([&] { return list.ticks().size() == 100; }));
  test::drainEvents();
  table::GridView* view = list.view();
  ASSERT_EQ(view->verticalOffset(), view->maxVerticalOffset());
  int moves = 0;
  QObject::connect(view, &table::GridView::verticalScrolled, &list, [&] { ++moves; });
  for (qint64 id = 1001; id <= 1003; ++id) list.applyPush(tick(id));
  test::drainEvents();
  // Not before the frame: the three pushes wait for it together.
  EXPECT_EQ(moves, 0);
  EXPECT_EQ(view->maxVerticalOffset() - view->verticalOffset(), 3 * 18);
  frames(list, 1);
  EXPECT_EQ(moves, 1);
  EXPECT_EQ(view->verticalOffset(), view->maxVerticalOffset());
  EXPECT_TRUE(list.nearNewest());
  EXPECT_EQ(list.lastPushedKey(), QStringLiteral("1003"));
}

TEST_F(TicksFollowTest, TheFullListScrollsToAPushIn250msAndLaterPushesEndItAtTheNewest) {
  TicksDetail list(QStringLiteral("00700.hk"), std::nullopt, std::nullopt, nullptr, pageOf(20));
  list.resize(360, 434);  // 34 header + 400 of rows
  list.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
  ASSERT_TRUE(test::waitUntil([&] { return list.ticks().size() == 20; }));
  test::drainEvents();
  table::GridView* view = list.view();
  ASSERT_EQ(view->verticalOffset(), view->maxVerticalOffset());
  ASSERT_TRUE(list.atBottom());

  const int from = view->verticalOffset();
  list.applyPush(tick(1001));
  EXPECT_EQ(list.runningScrolls(), 1);
  // Ease-out: more than half of the way in the first half of the time.
  frames(list, 8);  // about 128 ms
  const int midway = view->verticalOffset();
  EXPECT_GT(midway - from, 20);
  EXPECT_LT(midway, view->maxVerticalOffset());
  // Two more pushes while it runs: still one scroll, ending at the newest row.
  list.applyPush(tick(1002));
  list.applyPush(tick(1003));
  EXPECT_EQ(list.runningScrolls(), 1);
  frames(list, 12);
  EXPECT_EQ(list.runningScrolls(), 0);
  EXPECT_EQ(view->verticalOffset(), view->maxVerticalOffset());
  EXPECT_EQ(view->maxVerticalOffset() - from, 3 * 40);

  // Read older rows: a push no longer moves the list.
  view->setVerticalOffset(0);
  test::drainEvents();
  ASSERT_FALSE(list.atBottom());
  list.applyPush(tick(1004));
  frames(list, 20);
  EXPECT_EQ(list.runningScrolls(), 0);
  EXPECT_EQ(view->verticalOffset(), 0);
}

// The first tick of an empty list is the list, not news; then only the
// newest push shows its highlight, for as long as it lasts.
template <class List>
void checkHighlights(TicksFollowTest& fixture, List& list, std::chrono::milliseconds lasts) {
  list.resize(360, 434);
  list.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
  test::drainEvents();
  ASSERT_TRUE(list.ticks().empty());
  table::GridView* view = list.view();
  list.applyPush(tick(1));
  EXPECT_FALSE(view->pulseOf(QStringLiteral("1")).has_value());
  list.applyPush(tick(2));
  EXPECT_TRUE(view->pulseOf(QStringLiteral("2")).has_value());
  list.applyPush(tick(3));
  EXPECT_FALSE(view->pulseOf(QStringLiteral("2")).has_value());
  EXPECT_TRUE(view->pulseOf(QStringLiteral("3")).has_value());
  const int frameCount = static_cast<int>(lasts / frame::FrameClock::of(&list).interval());
  fixture.frames(list, frameCount - 2);
  EXPECT_TRUE(view->pulseOf(QStringLiteral("3")).has_value());
  fixture.frames(list, 4);
  EXPECT_FALSE(view->pulseOf(QStringLiteral("3")).has_value());
}

TEST_F(TicksFollowTest, OnlyTheNewestPushIsHighlightedAndNotTheFirstOfAnEmptyList) {
  using std::chrono::milliseconds;
  {
    SCOPED_TRACE("compact list, 500 ms");
    Ticks list(QStringLiteral("00700.hk"), std::nullopt, nullptr, pageOf(0));
    checkHighlights(*this, list, milliseconds(500));
  }
  {
    SCOPED_TRACE("full list, 500 ms there and back");
    TicksDetail list(QStringLiteral("00700.hk"), std::nullopt, std::nullopt, nullptr, pageOf(0));
    checkHighlights(*this, list, milliseconds(1000));
  }
}

TEST(TicksRefreshTest, AWindowRefreshReloadsTheNewestTicksOnlyWhileTheListIsOnScreen) {
  std::vector<int> pageSizes;
  const TradeListFetch fetch = [&pageSizes](QString, quote::USTradePhaseType, int size, std::optional<QString>,
                                            std::optional<QString>) -> QCoro::Task<quote::QuoteResult<std::vector<TradeModel>>> {
    pageSizes.push_back(size);
    co_return app_core::Success<std::vector<TradeModel>>{{tick(1000)}};
  };
  Ticks list(QStringLiteral("00700.hk"), std::nullopt, nullptr, fetch);
  list.resize(240, 200);
  list.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
  ui::RefreshContainer* refresh = list.refreshContainer();
  ASSERT_TRUE(test::waitUntil([&] { return refresh->isRegistered() && !pageSizes.empty(); }));
  pageSizes.clear();
  QCoro::waitFor(providers::RefreshManager::shared().refresh());
  EXPECT_EQ(pageSizes, std::vector<int>{Ticks::kReloadPageSize});
  // Out of view: the refresh no longer reaches it.
  refresh->onVisibleFraction(0.0);
  QCoro::waitFor(providers::RefreshManager::shared().refresh());
  EXPECT_EQ(pageSizes.size(), 1u);
}

}  // namespace
}  // namespace qorvi::module::ticks

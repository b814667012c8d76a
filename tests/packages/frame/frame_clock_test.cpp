#include "frame/frame_clock.h"
#include "frame/ticker.h"

#include "clock/fake_clock.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace qorvi::frame {
namespace {

using std::chrono::milliseconds;

struct ClockFixture {
  clock::FakeClock time;
  std::unique_ptr<FrameClock> frames = std::make_unique<FrameClock>(time, milliseconds(16));
};

TEST(FrameClock, IdlesWithoutRunningTickersAndRunsOneTimerForMany) {
  ClockFixture f;
  std::vector<milliseconds> a, b;
  Ticker ta(*f.frames, [&](milliseconds e) { a.push_back(e); });
  Ticker tb(*f.frames, [&](milliseconds e) { b.push_back(e); });
  EXPECT_EQ(f.time.pendingTimers(), 0u);
  EXPECT_FALSE(f.frames->isRunning());

  ta.start();
  tb.start();
  EXPECT_EQ(f.time.pendingTimers(), 1u);  // one timer serves both
  f.time.advance(milliseconds(16));
  f.time.advance(milliseconds(16));
  f.time.advance(milliseconds(16));
  EXPECT_EQ(a, (std::vector<milliseconds>{milliseconds(0), milliseconds(16), milliseconds(32)}));
  EXPECT_EQ(b, a);  // the same frame time for every ticker
  EXPECT_EQ(ta.elapsed(), milliseconds(32));

  ta.stop();
  EXPECT_TRUE(f.frames->isRunning());
  tb.stop();
  EXPECT_FALSE(f.frames->isRunning());
  EXPECT_EQ(f.time.pendingTimers(), 0u);
  const auto framesSoFar = f.frames->frameCount();
  f.time.advance(milliseconds(160));
  EXPECT_EQ(f.frames->frameCount(), framesSoFar);
  EXPECT_EQ(a.size(), 3u);
}

TEST(FrameClock, RestartBeginsAgainFromZeroAndLateStartersCountFromTheirFirstFrame) {
  ClockFixture f;
  std::vector<milliseconds> a, late;
  Ticker ta(*f.frames, [&](milliseconds e) { a.push_back(e); });
  Ticker tl(*f.frames, [&](milliseconds e) { late.push_back(e); });
  ta.start();
  f.time.advance(milliseconds(48));
  tl.start();
  f.time.advance(milliseconds(32));
  EXPECT_EQ(late, (std::vector<milliseconds>{milliseconds(0), milliseconds(16)}));
  ta.start();  // starts over
  f.time.advance(milliseconds(16));
  EXPECT_EQ(a.back(), milliseconds(0));
}

TEST(FrameClock, TickersMayStopOrDestroyThemselvesAndOthersWhileTicking) {
  ClockFixture f;
  int aTicks = 0, bTicks = 0, cTicks = 0;
  std::optional<Ticker> b;
  Ticker c(*f.frames, [&](milliseconds) { ++cTicks; });
  Ticker a(*f.frames, [&](milliseconds) {
    ++aTicks;
    b.reset();  // destroys a ticker due later in this frame
    a.stop();   // and stops itself
  });
  b.emplace(*f.frames, [&](milliseconds) { ++bTicks; });
  a.start();
  b->start();
  c.start();
  f.time.advance(milliseconds(16));
  f.time.advance(milliseconds(16));
  EXPECT_EQ(aTicks, 1);
  EXPECT_EQ(bTicks, 0);
  EXPECT_EQ(cTicks, 2);
  EXPECT_EQ(f.frames->activeTickers(), 1u);
}

TEST(FrameClock, ATickerOutlivingItsClockStopsAndCannotStartAgain) {
  ClockFixture f;
  int ticks = 0;
  Ticker t(*f.frames, [&](milliseconds) { ++ticks; });
  t.start();
  f.frames.reset();
  EXPECT_FALSE(t.isActive());
  t.start();
  t.stop();
  f.time.advance(milliseconds(100));
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(f.time.pendingTimers(), 0u);
}

}  // namespace
}  // namespace qorvi::frame

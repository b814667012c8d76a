#include "app/core/utils/throttle.h"

#include "clock/fake_clock.h"

#include <gtest/gtest.h>
#include <vector>

namespace qorvi::core {
namespace {

using std::chrono::milliseconds;

// Calls at the given times (ms from the start); the times at which a call ran.
std::vector<qint64> run(const std::vector<qint64>& at) {
  clock::FakeClock time;
  std::vector<qint64> ran;
  auto throttled = Throttle::wrap(std::function<void()>([&] { ran.push_back(time.monotonicMs()); }),
                                  Throttle::kTapInterval, time);
  qint64 now = 0;
  for (qint64 t : at) {
    time.advance(milliseconds(t - now));
    now = t;
    throttled();
  }
  return ran;
}

TEST(Throttle, FirstCallRunsAndTheWindowAfterItIsDropped) {
  struct Case {
    const char* name;
    std::vector<qint64> calls;
    std::vector<qint64> ran;
  };
  const Case table[] = {
      {"two calls 200 ms apart", {0, 200}, {0}},
      {"two calls 300 ms apart", {0, 300}, {0, 300}},
      {"a dropped call does not move the reference", {0, 200, 350}, {0, 350}},
      {"a double click", {0, 100}, {0}},
      {"just inside the window", {0, 299, 600}, {0, 600}},
  };
  for (const Case& c : table) EXPECT_EQ(run(c.calls), c.ran) << c.name;
}

TEST(Throttle, CopiesShareOneGateAndResetReopensIt) {
  clock::FakeClock time;
  int count = 0;
  auto a = Throttle::wrap(std::function<void()>([&] { ++count; }), Throttle::kTapInterval, time);
  auto b = a;
  a();
  b();
  EXPECT_EQ(count, 1);

  Throttle gate(milliseconds(300), time);
  EXPECT_TRUE(gate.tryAcquire());
  EXPECT_FALSE(gate.tryAcquire());
  gate.reset();
  EXPECT_TRUE(gate.tryAcquire());
  // Nothing to wrap gives nothing back.
  EXPECT_FALSE(static_cast<bool>(Throttle::wrap(std::function<void()>(), Throttle::kTapInterval, time)));
}

}  // namespace
}  // namespace qorvi::core

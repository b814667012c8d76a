#include "app_core/view_model/my_ticker_provider.h"

#include "clock/fake_clock.h"

#include <gtest/gtest.h>

namespace qorvi::view_model {
namespace {

TEST(MyTickerProvider, MakesOneTickerAndRefusesASecond) {
  clock::FakeClock time;
  frame::FrameClock frames(time);
  MyTickerProvider provider(frames);
  EXPECT_EQ(provider.ticker(), nullptr);
  int ticks = 0;
  auto& ticker = provider.createTicker([&](std::chrono::milliseconds) { ++ticks; });
  EXPECT_EQ(provider.ticker(), &ticker);
  EXPECT_THROW(provider.createTicker([](std::chrono::milliseconds) {}), TickerAlreadyCreated);
  ticker.start();
  time.advance(frame::FrameClock::kDefaultInterval * 2);
  EXPECT_EQ(ticks, 2);
}

}  // namespace
}  // namespace qorvi::view_model

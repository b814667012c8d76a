#include "app/module/utils/kline_chart/component/chart/breathing_light_widget.h"

#include "../kline_fixture.h"
#include "clock/fake_clock.h"

#include <gtest/gtest.h>

namespace qorvi::kline {
namespace {

using std::chrono::milliseconds;

KlineVOPtr point(double price) {
  return std::make_shared<const KlineVO>(
      KlineVO::fromTrend(QDateTime(QDate(2024, 3, 4), QTime(10, 5)), price, 0, 0, price, 100, 1000, 10));
}

class BreathingLightTest : public ::testing::Test {
protected:
  BreathingLightTest() {
    auto in = testing::inputsFor(testing::listOf(testing::oneDay(KlineMarket::hk, QDate(2024, 3, 4))),
                                 KlineType::trend, theme);
    painter = std::make_unique<StockCandlePainter>(std::move(in));
    (void)testing::paintImage(*painter, QSize(800, 500));
    light.start(*painter, nullptr, nullptr);
  }

  // A push: the latest bar moves on.
  void push(double price) {
    previous = latest;
    latest = point(price);
    light.didUpdate(theme, latest, previous);
  }

  KLineTheme theme = testing::lightTheme();
  clock::FakeClock time;
  int rebuilds = 0;
  BreathingLightState light{time, [this] { ++rebuilds; }};
  std::unique_ptr<StockCandlePainter> painter;
  KlineVOPtr latest;
  KlineVOPtr previous;
};

TEST_F(BreathingLightTest, ARiseOrFallShowsItsColourForHalfASecond) {
  push(10.00);  // the first push has nothing to compare with
  EXPECT_FALSE(light.showLight());
  push(10.02);
  EXPECT_TRUE(light.showLight());
  EXPECT_EQ(light.color(), theme.riseColor);
  time.advance(milliseconds(499));
  EXPECT_TRUE(light.showLight());
  time.advance(milliseconds(1));
  EXPECT_FALSE(light.showLight());
  push(9.98);
  EXPECT_TRUE(light.showLight());
  EXPECT_EQ(light.color(), theme.fallColor);
  EXPECT_EQ(light.lastPrice(), 9.98);
}

TEST_F(BreathingLightTest, TheSamePriceOrARebuildWithoutAPushShowsNothing) {
  push(10.00);
  push(10.00);
  EXPECT_FALSE(light.showLight());
  push(10.02);
  time.advance(milliseconds(600));
  const int before = rebuilds;
  // Hover, scroll and other rebuilds hand the same bars again.
  light.didUpdate(theme, latest, previous);
  EXPECT_FALSE(light.showLight());
  EXPECT_EQ(rebuilds, before);
}

TEST_F(BreathingLightTest, APushDuringTheHalfSecondRestartsIt) {
  push(10.00);
  push(10.02);
  time.advance(milliseconds(300));
  push(10.05);
  time.advance(milliseconds(450));
  EXPECT_TRUE(light.showLight());
  time.advance(milliseconds(50));
  EXPECT_FALSE(light.showLight());
}

TEST_F(BreathingLightTest, DisposalCancelsThePendingHide) {
  push(10.00);
  push(10.02);
  const int before = rebuilds;
  light.dispose();
  time.advance(milliseconds(1000));
  EXPECT_EQ(rebuilds, before);
  EXPECT_EQ(time.pendingTimers(), 0u);
}

TEST_F(BreathingLightTest, StartTakesThePaintersPriceAndColour) {
  const auto visible = painter->visibleData();
  ASSERT_FALSE(visible.empty());
  BreathingLightState fresh(time, {});
  fresh.start(*painter, nullptr, nullptr);
  EXPECT_FALSE(fresh.showLight());
  EXPECT_TRUE(std::isnan(fresh.lastPrice()));  // no latest bar yet
  EXPECT_TRUE(fresh.color().isValid());
}

}  // namespace
}  // namespace qorvi::kline

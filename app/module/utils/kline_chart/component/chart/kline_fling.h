// The inertia after a horizontal drag: a friction slide from the release,
// stepped into whole-slot scrolls of the chart model. It lives in the chart
// model's `flingController`, so the chart's disposal stops it.
#pragma once

#include "clock/clock.h"

#include <chrono>
#include <functional>

namespace qorvi::frame {
class FrameClock;
}

namespace qorvi::kline {

class StockChartModel;
class StockPriceModel;

struct KLineFlingParams {
  static constexpr double kDrag = 0.135;
  static constexpr double kMinReleaseVelocity = 100.0;  // px/s
  static constexpr std::chrono::milliseconds kMaxDuration{1000};

  // x of the last drag update.
  double startX = 0;
  // Release velocity along x, px/s.
  double velocityX = 0;
  // One slot of scroll per this many pixels of slide: slot width − gap.
  double step = 0;

  // clamp(6 × step, 100, 120) ms.
  [[nodiscard]] std::chrono::milliseconds maxGap() const;
};

// Stops a running fling; safe from inside its own listener.
void stopFling(StockChartModel& chart);

// Starts a fling (stopping any other). No fling without a velocity or a
// usable step. `loadMore` runs when the fling ends at an edge, runs out of
// time or speed, or completes.
void startFling(StockChartModel& chart, StockPriceModel& price, frame::FrameClock& frames, clock::Clock& clock,
                const KLineFlingParams& params, std::function<void()> loadMore);

}  // namespace qorvi::kline

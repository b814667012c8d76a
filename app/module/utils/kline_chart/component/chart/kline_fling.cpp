#include "app/module/utils/kline_chart/component/chart/kline_fling.h"

#include "animation/animation_controller.h"
#include "animation/friction_simulation.h"
#include "app/module/utils/kline_chart/model/stock_chart_model.h"
#include "app/module/utils/kline_chart/model/stock_price_model.h"

#include <QObject>
#include <algorithm>
#include <cmath>
#include <memory>

namespace qorvi::kline {

std::chrono::milliseconds KLineFlingParams::maxGap() const {
  return std::chrono::milliseconds(qint64(std::clamp(6.0 * step, 100.0, 120.0)));
}

void stopFling(StockChartModel& chart) {
  auto controller = std::move(chart.state.flingController);
  if (!controller) return;
  controller->stop();
  QObject::disconnect(controller.get(), nullptr, nullptr, nullptr);
  // The listener that stops the fling runs inside the controller's signal.
  controller.release()->deleteLater();
}

void startFling(StockChartModel& chart, StockPriceModel& price, frame::FrameClock& frames, clock::Clock& clock,
                const KLineFlingParams& params, std::function<void()> loadMore) {
  stopFling(chart);
  if (!(std::abs(params.velocityX) > 0) || !std::isfinite(params.velocityX) || !std::isfinite(params.step) ||
      !(params.step > 0)) {
    return;
  }
  const animation::FrictionSimulation sim{KLineFlingParams::kDrag, params.startX, params.velocityX * 0.5};
  auto controller = std::make_unique<animation::AnimationController>(frames, std::chrono::milliseconds(0));
  struct Run {
    double lastValue;
    double distance = 0;
    qint64 lastStepMs;
    qint64 startMs;
  };
  const qint64 now = clock.monotonicMs();
  auto run = std::make_shared<Run>(Run{params.startX, 0, now, now});
  const double step = params.step;
  const qint64 maxGap = params.maxGap().count();
  const qint64 maxDuration = KLineFlingParams::kMaxDuration.count();
  const bool leftwards = params.velocityX < 0;
  auto* c = controller.get();
  auto finish = [&chart, loadMore] {
    stopFling(chart);
    if (loadMore) loadMore();
  };
  QObject::connect(c, &animation::AnimationController::valueChanged, c,
                   [&chart, &price, &clock, sim, run, step, maxGap, maxDuration, leftwards, finish](double value) {
                     const double position = sim.positionAt(value);
                     run->distance += std::abs(position - run->lastValue);
                     run->lastValue = position;
                     if (run->distance < step) return;
                     const qint64 t = clock.monotonicMs();
                     if (t - run->lastStepMs > maxGap || t - run->startMs > maxDuration) {
                       finish();
                       return;
                     }
                     run->lastStepMs = t;
                     int n = int(run->distance / step);
                     run->distance -= n * step;
                     if (leftwards) n = -n;
                     if (chart.action.doScroll(n, *price.state.klineData)) return;
                     // The edge is nearer than this frame's step: land on it.
                     const int sign = n > 0 ? 1 : -1;
                     for (int k = n - sign; k != 0; k -= sign) {
                       if (chart.action.doScroll(k, *price.state.klineData)) break;
                     }
                     finish();
                   });
  QObject::connect(c, &animation::AnimationController::statusChanged, c,
                   [loadMore](animation::AnimationStatus status) {
                     if (status == animation::AnimationStatus::completed && loadMore) loadMore();
                   });
  chart.state.flingController = std::move(controller);
  animation::run(*c, sim);
}

}  // namespace qorvi::kline

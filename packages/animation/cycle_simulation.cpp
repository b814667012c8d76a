#include "animation/cycle_simulation.h"

#include "animation/animation_controller.h"

#include <algorithm>
#include <cmath>

namespace qorvi::animation {

namespace {

double progress(double seconds, double duration) {
  if (duration <= 0.0) return 1.0;
  return std::clamp(seconds / duration, 0.0, 1.0);
}

bool near(double a, double b) { return std::abs(a - b) < CycleSimulation::kTolerance; }

}  // namespace

double CycleSimulation::position(double seconds) const {
  const double p = progress(seconds, durationSeconds);
  const double span = upperBound - lowerBound;
  return p <= 0.5 ? lowerBound + span * 2.0 * p : lowerBound + span * 2.0 * (1.0 - p);
}

double CycleSimulation::velocity(double seconds) const {
  const double p = progress(seconds, durationSeconds);
  if (near(p, 0.0) || near(p, 0.5) || near(p, 1.0)) return 0.0;
  return (position(seconds + kTolerance) - position(seconds - kTolerance)) / (2 * kTolerance);
}

void cycle(AnimationController& controller) {
  controller.stop();
  const double seconds = static_cast<double>(controller.duration().count()) / 1000.0;
  if (seconds <= 0.0) return;
  const CycleSimulation sim{0.0, 1.0, seconds};
  controller.animateWith([sim](double t) { return sim.position(t); }, [sim](double t) { return sim.isDone(t); });
}

}  // namespace qorvi::animation

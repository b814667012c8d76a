#include "animation/friction_simulation.h"

#include "animation/animation_controller.h"

#include <cmath>

namespace qorvi::animation {

namespace {

bool validDrag(double drag) { return drag > 0.0 && drag < 1.0; }

}  // namespace

double FrictionSimulation::position(double seconds) const {
  if (!validDrag(drag)) return startPosition;
  return startPosition + startVelocity * (std::pow(drag, seconds) - 1.0) / std::log(drag);
}

double FrictionSimulation::velocity(double seconds) const {
  if (!validDrag(drag)) return 0.0;
  return startVelocity * std::pow(drag, seconds);
}

double FrictionSimulation::finalPosition() const {
  if (!validDrag(drag)) return startPosition;
  return startPosition - startVelocity / std::log(drag);
}

bool FrictionSimulation::isDone(double seconds) const {
  return !std::isfinite(startVelocity) || std::abs(velocity(seconds)) < kVelocityTolerance;
}

double FrictionSimulation::fraction(double seconds) const {
  if (!validDrag(drag) || seconds <= 0.0) return validDrag(drag) ? 0.0 : 1.0;
  return 1.0 - std::pow(drag, seconds);
}

double FrictionSimulation::positionAt(double share) const {
  return startPosition + share * (finalPosition() - startPosition);
}

void run(AnimationController& controller, const FrictionSimulation& sim) {
  // At rest the slide is whole: the run ends at 1 and reports completion.
  const auto done = [sim](double t) { return !validDrag(sim.drag) || sim.isDone(t); };
  controller.animateWith([sim, done](double t) { return done(t) ? 1.0 : sim.fraction(t); }, done);
}

}  // namespace qorvi::animation

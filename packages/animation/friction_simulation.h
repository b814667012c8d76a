// A body sliding with friction: its speed falls by the drag coefficient every
// second, so it comes to rest at a finite distance. The charts fling with it.
//
// The controller runs values between 0 and 1, so run() drives it with the
// share of the whole slide covered so far (1 − drag^t) and positionAt() turns
// that share back into a position.
#pragma once

namespace qorvi::animation {

class AnimationController;

struct FrictionSimulation {
  // Below this speed (units per second) the slide counts as finished.
  static constexpr double kVelocityTolerance = 0.001;

  double drag = 0.135;
  double startPosition = 0.0;
  double startVelocity = 0.0;

  // startPosition + startVelocity × (drag^t − 1) ÷ ln drag.
  [[nodiscard]] double position(double seconds) const;
  // startVelocity × drag^t.
  [[nodiscard]] double velocity(double seconds) const;
  // Where the body comes to rest.
  [[nodiscard]] double finalPosition() const;
  [[nodiscard]] bool isDone(double seconds) const;
  // Share of the slide covered after `seconds`, 0 to 1.
  [[nodiscard]] double fraction(double seconds) const;
  // The position at a share of the slide.
  [[nodiscard]] double positionAt(double fraction) const;
};

// Stops `controller` and runs `sim` on it from 0 towards 1 (see positionAt).
// A simulation without a valid drag (outside (0, 1)) or speed ends at once.
void run(AnimationController& controller, const FrictionSimulation& sim);

}  // namespace qorvi::animation

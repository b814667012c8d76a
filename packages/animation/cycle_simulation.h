// One back-and-forth run: from the lower bound up to the upper bound at half
// the duration and back to the lower bound at its end, linearly. Table cells
// flash their colour once with it.
#pragma once

namespace qorvi::animation {

class AnimationController;

struct CycleSimulation {
  static constexpr double kTolerance = 0.001;

  double lowerBound = 0.0;
  double upperBound = 1.0;
  double durationSeconds = 0.0;

  [[nodiscard]] double position(double seconds) const;
  // Estimated over ±kTolerance; 0 at the start, the turn and the end.
  [[nodiscard]] double velocity(double seconds) const;
  [[nodiscard]] bool isDone(double seconds) const { return seconds > durationSeconds; }
};

// Stops `controller` and plays one cycle 0 → 1 → 0 over its duration. A
// controller without a duration stays where it is stopped.
void cycle(AnimationController& controller);

}  // namespace qorvi::animation
